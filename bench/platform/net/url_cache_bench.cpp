// Speed of the URL cache over 100,000 entries: a full walk (goal under 300 ms) and the query of
// one local day holding 5,000 of them, against the full walk filtered by day that it replaces.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/url_cache_fill.h"
#include "platform/net/url_cache.h"

namespace {

using bench_support::kCacheDay;
using bench_support::kCacheEntries;
using bench_support::kEntriesOnDay;

bench_support::FilledCache& store()
{
    static bench_support::FilledCache s;
    return s;
}

void BM_WalkAllEntries(benchmark::State& state)
{
    net::UrlCache& cache = *store().cache;
    for (auto _ : state) {
        auto en = cache.enumerate();
        net::UrlCacheEntry e;
        int n = 0;
        while (en.next(e))
            ++n;
        if (n != kCacheEntries)
            state.SkipWithError("walk did not see every entry");
        benchmark::DoNotOptimize(n);
    }
    state.counters["entries"] = kCacheEntries;
}
BENCHMARK(BM_WalkAllEntries)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DayQuery(benchmark::State& state)
{
    net::UrlCache& cache = *store().cache;
    for (auto _ : state) {
        auto rows = cache.entriesLastAccessedOn(kCacheDay);
        if (rows.size() != static_cast<std::size_t>(kEntriesOnDay))
            state.SkipWithError("day query found the wrong number of entries");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DayQuery)->Unit(benchmark::kMillisecond);

// The reference the day query replaces: a full walk keeping the entries of the local day.
void BM_WalkFilteredByDay(benchmark::State& state)
{
    net::UrlCache& cache = *store().cache;
    for (auto _ : state) {
        std::vector<net::UrlCacheEntry> rows;
        auto en = cache.enumerate();
        net::UrlCacheEntry e;
        while (en.next(e)) {
            if (e.lastAccess.toLocalTime().date() == kCacheDay)
                rows.push_back(e);
        }
        if (rows.size() != static_cast<std::size_t>(kEntriesOnDay))
            state.SkipWithError("filtered walk found the wrong number of entries");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_WalkFilteredByDay)->Unit(benchmark::kMillisecond);

// Deleting every entry during one walk, grouped in one batch (what a "delete all" does).
void BM_DeleteAllDuringWalk(benchmark::State& state)
{
    const auto& entries = bench_support::cacheEntries();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        net::UrlCache cache(dir.filePath(QStringLiteral("urlcache.sqlite")));
        cache.upsertMany(entries);
        state.ResumeTiming();
        {
            net::UrlCache::Batch batch(cache);
            auto en = cache.enumerate();
            net::UrlCacheEntry e;
            while (en.next(e))
                cache.deleteEntry(e.sourceUrl);
        }
        if (cache.count() != 0)
            state.SkipWithError("entries left after deleting all");
    }
}
BENCHMARK(BM_DeleteAllDuringWalk)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench_support::runBenchmarks(argc, argv);
}
