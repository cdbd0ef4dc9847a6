// Lindhop over a cache of 100,000 entries, 5,000 of them last accessed on the chosen day:
// refreshing the list of that day (goal under 500 ms) and "Delete All History Items" (goal
// under 2 s); and over a cache whose 100,000 entries all fall on the day: its 33,334 history rows
// listed and drawn (goal under 300 ms). The window runs on the offscreen platform with the test
// engine in its preview.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench/support/bench_main.h"
#include "bench/support/url_cache_fill.h"
#include "bench/support/view_timing.h"
#include "history_viewer/history_window.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/net/url_cache.h"

namespace {

using bench_support::kCacheDay;
using bench_support::kCacheEntries;
using Store = bench_support::FilledCache;

// The preview browser runs on the test engine: the benchmarks measure the list, not a browser.
browser::FakeWeb& fakeWeb()
{
    static browser::FakeWeb web;
    return web;
}

// Refreshing the day's list for one kind: 0 history, 1 temporary files, 2 cookies.
void BM_RefreshDayList(benchmark::State& state)
{
    static Store store;
    lindhop::Form1 form(*store.cache);
    forms::Load(form);
    forms::OptionButton* options[] = {&*form.Option1, &*form.Option2, &*form.Option3};
    options[state.range(0)]->setValue(true);
    for (auto _ : state) {
        form.RefreshEntryList(kCacheDay);
        if (form.ListView1->ListItems().Count() == 0)
            state.SkipWithError("the day listed nothing");
    }
    state.counters["rows"] = form.ListView1->ListItems().Count();
    forms::Unload(form);
}
BENCHMARK(BM_RefreshDayList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A day that holds the whole cache: its history is 33,334 rows. Timed from the refresh (what
// choosing the day or the kind runs) until the shown window's list has drawn its first screen of
// rows and the paint reached the window.
void BM_ListWholeDay(benchmark::State& state)
{
    static Store store(bench_support::makeCacheEntries(kCacheEntries));
    lindhop::Form1 form(*store.cache);
    forms::Load(form);
    form.Option1->setValue(true);
    form.Show();
    QAbstractScrollArea* list = form.ListView1->tree();
    bench_support::PaintWatch watch(list->viewport());
    bench_support::WaitLoop loop;
    bool rowsShown = false;
    watch.onPaintStarts = [&] { rowsShown = form.ListView1->ListItems().Count() > 0; };
    watch.onPainted = [&] { loop.poke(); };
    bench_support::runEventsFor(50); // the first show's paints
    for (auto _ : state) {
        rowsShown = false;
        const int before = watch.paints();
        const std::int64_t start = bench_support::nowNs();
        form.RefreshEntryList(kCacheDay);
        const std::int64_t end =
            loop.run([&] { return watch.paints() > before && rowsShown; }, 30000, 0);
        if (end == 0) {
            state.SkipWithError("the list was not drawn");
            break;
        }
        state.SetIterationTime(double(end - start) / 1e9);
    }
    const int rows = form.ListView1->ListItems().Count();
    state.counters["rows"] = rows;
    forms::Unload(form);
}
BENCHMARK(BM_ListWholeDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// "Delete All History Items", answered Yes: every entry goes during one walk.
void BM_DeleteAll(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Store>();
        auto form = std::make_unique<lindhop::Form1>(*store->cache);
        forms::Load(*form);
        dialogs::ScriptedDialogs answers;
        answers.expectMsgBox(QStringLiteral("All Internet History items will be deleted"),
                             dialogs::vbYes);
        state.ResumeTiming();

        form->Command1->Click.raise();

        state.PauseTiming();
        if (store->cache->count() != 0)
            state.SkipWithError("entries left after deleting all");
        forms::Unload(*form);
        form.reset();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAll)->Unit(benchmark::kMillisecond)->Iterations(2);

// The parts of a delete-all: one reading walk into the three lists, for comparison.
void BM_WalkIntoLists(benchmark::State& state)
{
    static Store store;
    lindhop::UrlCacheListing listing(*store.cache);
    for (auto _ : state) {
        lindhop::UrlCacheRecords tempFiles, history, cookies;
        listing.EnumUrlCache(tempFiles, history, cookies);
        if (tempFiles.size() + history.size() + cookies.size() != std::size_t(kCacheEntries))
            state.SkipWithError("the walk missed entries");
    }
}
BENCHMARK(BM_WalkIntoLists)->Unit(benchmark::kMillisecond);

// The store's own walk without the lists, as the reference for the one above.
void BM_StoreWalkOnly(benchmark::State& state)
{
    static Store store;
    for (auto _ : state) {
        auto walk = store.cache->enumerate();
        net::UrlCacheEntry e;
        int n = 0;
        while (walk.next(e))
            ++n;
        if (n != kCacheEntries)
            state.SkipWithError("the walk missed entries");
    }
}
BENCHMARK(BM_StoreWalkOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    browser::ScopedEngineFactory engines(
        [] { return std::make_unique<browser::FakeEngine>(&fakeWeb()); });
    return bench_support::runBenchmarks(argc, argv);
}
