#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QTime>
#include <memory>
#include <vector>

#include "platform/net/url_cache.h"

// A URL cache filled as a heavy user's would be, for the benchmarks of the cache and of the
// programs that list it.
namespace bench_support {

inline constexpr int kCacheEntries = 100'000;
// Entries last accessed on kCacheDay (local time); the others are weeks older.
inline constexpr int kEntriesOnDay = 5'000;
inline const QDate kCacheDay(2026, 1, 20);

// History, temporary-file and cookie entries in runs of 20, so that each kind has its share of
// the day's entries; every field a listing shows is set. onDay entries (a divisor of
// kCacheEntries) are last accessed on kCacheDay; with kCacheEntries the kinds alternate entry by
// entry and the day holds the whole cache.
inline std::vector<net::UrlCacheEntry> makeCacheEntries(int onDayCount = kEntriesOnDay)
{
    std::vector<net::UrlCacheEntry> all;
    all.reserve(kCacheEntries);
    const int step = kCacheEntries / onDayCount;
    const QDateTime other(QDate(2025, 11, 1), QTime(12, 0), Qt::LocalTime);
    const QDateTime onDay(kCacheDay, QTime(0, 0, 30), Qt::LocalTime);
    const quint32 types[] = {net::kHistoryEntryType, net::kTempFileEntryType,
                             net::kCookieEntryType};
    for (int i = 0; i < kCacheEntries; ++i) {
        net::UrlCacheEntry e;
        const bool day = i % step == 0;
        e.entryType = types[(i / step) % 3];
        e.sourceUrl =
            e.entryType == net::kHistoryEntryType
                ? QStringLiteral("Visited: user@https://site%1.example/page/%2").arg(i % 500).arg(i)
            : e.entryType == net::kCookieEntryType
                ? QStringLiteral("Cookie:user@site%1.example/%2").arg(i % 500).arg(i)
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

// The entries above, made once per program.
inline const std::vector<net::UrlCacheEntry>& cacheEntries()
{
    static const std::vector<net::UrlCacheEntry> all = makeCacheEntries();
    return all;
}

// A cache of its own in a temporary folder, holding cacheEntries(), or the given entries.
struct FilledCache {
    QTemporaryDir dir;
    std::unique_ptr<net::UrlCache> cache;
    explicit FilledCache(const std::vector<net::UrlCacheEntry>& entries = cacheEntries())
    {
        cache = std::make_unique<net::UrlCache>(dir.filePath(QStringLiteral("urlcache.sqlite")));
        cache->upsertMany(entries);
    }
};

} // namespace bench_support
