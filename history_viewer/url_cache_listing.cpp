#include "history_viewer/url_cache_listing.h"

#include <limits>
#include <optional>

#include "platform/net/url_cache.h"

namespace lindhop {

namespace {

UrlCacheRecords* listFor(CacheList which, UrlCacheRecords& tempFiles, UrlCacheRecords& history,
                         UrlCacheRecords& cookies)
{
    switch (which) {
    case CacheList::TempFiles:
        return &tempFiles;
    case CacheList::History:
        return &history;
    case CacheList::Cookies:
        return &cookies;
    case CacheList::None:
        break;
    }
    return nullptr;
}

qint32 clampedSize(qint64 size)
{
    if (size > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (size < 0)
        return 0;
    return static_cast<qint32>(size);
}

} // namespace

CacheList listForEntryType(quint32 cacheEntryType)
{
    if ((cacheEntryType & net::NORMAL_CACHE_ENTRY) == 0)
        return CacheList::None;
    if (cacheEntryType == net::kCookieEntryType)
        return CacheList::Cookies;
    if (cacheEntryType == net::kHistoryEntryType)
        return CacheList::History;
    return CacheList::TempFiles;
}

QDateTime FileTimeToDate(const QDateTime& storedTime)
{
    if (!storedTime.isValid())
        return {};
    const QDateTime local = storedTime.toLocalTime();
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second()));
}

UrlCacheRecord recordFromEntry(const net::UrlCacheEntry& entry)
{
    UrlCacheRecord r;
    r.sourceUrl = entry.sourceUrl;
    r.localFileName = entry.localFileName;
    r.useCount = entry.useCount;
    r.hitRate = entry.hitRate;
    r.size = clampedSize(entry.size);
    r.lastModified = FileTimeToDate(entry.lastModified);
    r.expires = FileTimeToDate(entry.expires);
    r.lastAccess = FileTimeToDate(entry.lastAccess);
    r.lastSync = FileTimeToDate(entry.lastSync);
    r.headerInfo = entry.headerInfo;
    r.fileExtension = entry.fileExtension;
    return r;
}

void UrlCacheListing::EnumUrlCache(UrlCacheRecords& tempFiles, UrlCacheRecords& history,
                                   UrlCacheRecords& cookies)
{
    tempFiles.clear();
    history.clear();
    cookies.clear();
    if (!cache_.isOpen())
        return;

    const bool deleting = CacheDeleteMode == QLatin1String("x");
    // Deleting entry by entry in one transaction keeps a delete-everything walk fast; the
    // deletions still happen during the walk, each right after its record was stored.
    std::optional<net::UrlCache::Batch> batch;
    if (deleting)
        batch.emplace(cache_);

    net::UrlCacheEnumerator walk = cache_.enumerate();
    net::UrlCacheEntry entry;
    while (walk.next(entry)) {
        UrlCacheRecords* list =
            listFor(listForEntryType(entry.entryType), tempFiles, history, cookies);
        if (!list)
            continue;
        list->push_back(recordFromEntry(entry));
        if (deleting)
            walk.deleteCurrent(); // a failed deletion is passed over
    }
}

void UrlCacheListing::EnumUrlCacheOnDay(const QDate& localDay, UrlCacheRecords& tempFiles,
                                        UrlCacheRecords& history, UrlCacheRecords& cookies)
{
    tempFiles.clear();
    history.clear();
    cookies.clear();
    if (!cache_.isOpen() || !localDay.isValid())
        return;
    for (const net::UrlCacheEntry& entry : cache_.entriesLastAccessedOn(localDay)) {
        if (UrlCacheRecords* list =
                listFor(listForEntryType(entry.entryType), tempFiles, history, cookies))
            list->push_back(recordFromEntry(entry));
    }
}

bool UrlCacheListing::DeleteCacheEntry(const QString& sourceUrl)
{
    return cache_.isOpen() && cache_.deleteEntry(sourceUrl);
}

} // namespace lindhop
