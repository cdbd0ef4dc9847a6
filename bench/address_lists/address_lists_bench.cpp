// The typed-address lists at their largest, 10,000 entries in Qvaddr.txt and comboaddr.txt:
//   BM_SuggestionsPerKeystroke - one keystroke in the address box: the box's Change, the
//       matching over the whole history and the refilled suggestion list (goal: < 5 ms);
//   BM_LoadAddressLists - reading both files into the history and both boxes' lists, as the
//       start does (goal: < 50 ms).
// A Tavrin main window runs on the offscreen platform with the test web engine and the virtual
// clock, in a throw-away data folder.
//   build/bin/bench_address_lists

#include <QApplication>
#include <QStringList>

#include "bench/support/bench_main.h"
#include "bench/support/tavrin_window.h"
#include "platform/browser/web_browser.h"
#include "platform/vb/text_file.h"

namespace {

constexpr int kEntries = 10000;

QStringList addresses()
{
    QStringList out;
    out.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        out << QStringLiteral("www.site%1.example.com/section%2/page").arg(i).arg(i % 37);
    return out;
}

// One main window over a data folder holding the two full lists.
struct Window : bench_support::TavrinWindow {
    Window()
    {
        const QStringList list = addresses();
        vb::writeLines(dataFolder + QStringLiteral("/Qvaddr.txt"), list);
        vb::writeLines(dataFolder + QStringLiteral("/comboaddr.txt"), list);
        load();
    }
};

// Made on first use and gone before the application object, which its window needs.
Window& window()
{
    return bench_support::lateWindow<Window>();
}

void BM_SuggestionsPerKeystroke(benchmark::State& state)
{
    Window& w = window();
    tavrin::frmBrowse& f = *w.f;
    f.Combo1->GotFocus.raise();
    // Typing "site12" and taking it back again: each step is one keystroke.
    const QString word = QStringLiteral("site12");
    QStringList steps;
    for (int n = 1; n <= word.size(); ++n)
        steps << word.left(n);
    for (int n = word.size() - 1; n >= 1; --n)
        steps << word.left(n);
    qsizetype i = 0;
    for (auto _ : state) {
        f.Combo1->setText(steps[i]);
        i = (i + 1) % steps.size();
    }
    state.counters["history"] = f.List1(1).ListCount();
    state.counters["shown"] = f.List1(0).ListCount();
}
BENCHMARK(BM_SuggestionsPerKeystroke)->Unit(benchmark::kMillisecond);

void BM_LoadAddressLists(benchmark::State& state)
{
    Window& w = window();
    tavrin::frmBrowse& f = *w.f;
    for (auto _ : state)
        f.LoadAddressLists(QString());
    state.counters["history"] = f.List1(1).ListCount();
    state.counters["box"] = f.Combo1->ListCount();
}
BENCHMARK(BM_LoadAddressLists)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench_support::useOffscreenPlatform();
    QApplication app(argc, argv);
    const int result = bench_support::runBenchmarks(argc, argv);
    bench_support::dropWindow<Window>();
    return result;
}
