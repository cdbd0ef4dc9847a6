// Speed of the URL cache over 100,000 entries: a full walk (goal under 300 ms) and the query of
// one local day holding 5,000 of them, against the full walk filtered by day that it replaces.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "platform/net/url_cache.h"

namespace {

constexpr int kEntries = 100'000;
constexpr int kOnDay = 5'000;
const QDate kDay(2026, 1, 20);

std::vector<net::UrlCacheEntry> makeEntries()
{
    std::vector<net::UrlCacheEntry> all;
    all.reserve(kEntries);
    const QDateTime other(QDate(2025, 11, 1), QTime(12, 0), Qt::LocalTime);
    const QDateTime onDay(kDay, QTime(0, 0, 30), Qt::LocalTime);
    const quint32 types[] = {net::kHistoryEntryType, net::kTempFileEntryType,
                             net::kCookieEntryType};
    for (int i = 0; i < kEntries; ++i) {
        net::UrlCacheEntry e;
        const bool day = i % (kEntries / kOnDay) == 0;
        e.entryType = types[i % 3];
        e.sourceUrl =
            e.entryType == net::kHistoryEntryType
                ? QStringLiteral("Visited: user@https://site%1.example/page/%2").arg(i % 500).arg(i)
                : QStringLiteral("https://site%1.example/item/%2.html").arg(i % 500).arg(i);
        e.useCount = i % 7;
        e.hitRate = i % 11;
        e.size = 1000 + i;
        e.lastAccess = (day ? onDay.addSecs((i / 20) % 86000) : other.addSecs(i * 60)).toUTC();
        e.lastModified = e.lastAccess;
        e.expires = e.lastAccess.addDays(20);
        e.lastSync = e.lastAccess;
        e.headerInfo = QStringLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n");
        e.fileExtension = QStringLiteral("htm");
        all.push_back(std::move(e));
    }
    return all;
}

struct Store {
    QTemporaryDir dir;
    std::unique_ptr<net::UrlCache> cache;
    Store()
    {
        cache = std::make_unique<net::UrlCache>(dir.filePath(QStringLiteral("urlcache.sqlite")));
        cache->upsertMany(makeEntries());
    }
};

Store& store()
{
    static Store s;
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
        if (n != kEntries)
            state.SkipWithError("walk did not see every entry");
        benchmark::DoNotOptimize(n);
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(BM_WalkAllEntries)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DayQuery(benchmark::State& state)
{
    net::UrlCache& cache = *store().cache;
    for (auto _ : state) {
        auto rows = cache.entriesLastAccessedOn(kDay);
        if (rows.size() != static_cast<std::size_t>(kOnDay))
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
            if (e.lastAccess.toLocalTime().date() == kDay)
                rows.push_back(e);
        }
        if (rows.size() != static_cast<std::size_t>(kOnDay))
            state.SkipWithError("filtered walk found the wrong number of entries");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_WalkFilteredByDay)->Unit(benchmark::kMillisecond);

// Deleting every entry during one walk, grouped in one batch (what a "delete all" does).
void BM_DeleteAllDuringWalk(benchmark::State& state)
{
    const auto entries = makeEntries();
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
