#include "history_viewer/url_cache_listing.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/net/url_cache.h"
#include "platform/vb/local_times.h"

namespace lindhop {

namespace {

// The page cache of a deleting walk: room for the address index of a few hundred thousand
// entries (the memory is taken only as pages are read, and given back after the walk).
constexpr int kDeleteWalkPageCacheKb = 64 * 1024;

// Entries deleted by one statement of a deleting walk: enough that the statement's own cost
// disappears, few enough that the time a batch holds the store is still checked often.
constexpr std::size_t kDeleteChunk = 1024;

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

using LocalTimes = vb::LocalTimes;

// Takes the texts of an entry that is read once and not needed after.
UrlCacheRecord recordFromEntry(net::UrlCacheEntry&& entry, LocalTimes& times)
{
    UrlCacheRecord r;
    r.sourceUrl = std::move(entry.sourceUrl);
    r.localFileName = std::move(entry.localFileName);
    r.useCount = entry.useCount;
    r.hitRate = entry.hitRate;
    r.size = clampedSize(entry.size);
    r.lastModified = times.toLocal(entry.lastModified);
    r.expires = times.toLocal(entry.expires);
    r.lastAccess = times.toLocal(entry.lastAccess);
    r.lastSync = times.toLocal(entry.lastSync);
    r.headerInfo = std::move(entry.headerInfo);
    r.fileExtension = std::move(entry.fileExtension);
    return r;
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
    LocalTimes times;
    return times.toLocal(storedTime);
}

UrlCacheRecord recordFromEntry(const net::UrlCacheEntry& entry)
{
    LocalTimes times;
    return recordFromEntry(net::UrlCacheEntry(entry), times);
}

bool UrlCacheListing::EnumUrlCache(UrlCacheRecords& tempFiles, UrlCacheRecords& history,
                                   UrlCacheRecords& cookies)
{
    tempFiles.clear();
    history.clear();
    cookies.clear();
    if (!cache_.isOpen())
        return false;

    const bool deleting = CacheDeleteMode == QLatin1String("x");
    const bool records = KeepRecords || !deleting;
    net::UrlCacheEnumerator walk = records ? cache_.enumerate() : cache_.enumerateTypes();
    // The deletions happen during the walk: each entry is marked right after it was listed and
    // deleted with up to a thousand others (kDeleteChunk); they are committed a batch at a
    // time, which keeps a delete-everything walk fast without holding the store for all of it
    // (see DeleteBatchMs).
    std::optional<net::UrlCache::Batch> batch;
    QElapsedTimer batchHeld;
    int inBatch = 0;
    auto batchFull = [&] {
        return (DeleteBatchSize > 0 && inBatch >= DeleteBatchSize) ||
               batchHeld.elapsed() >= DeleteBatchMs;
    };
    auto commitBatch = [&]() -> bool {
        if (!batch)
            return true;
        // What is marked is part of this batch: it goes before the commit, or not at all.
        const bool deleted = walk.deleteMarked();
        const bool ok = batch->commit() && deleted;
        batch.reset();
        inBatch = 0;
        if (ok && BatchCommitted)
            BatchCommitted();
        return ok;
    };

    // Deleting every entry writes all over the address index, in the walk's order rather than
    // the index's: with SQLite's default page cache (2 MB) most deletions read their index
    // pages from the file again. The walk keeps the pages it touches for its length.
    struct PageCacheForTheWalk {
        net::UrlCache& cache;
        int before = 0;
        PageCacheForTheWalk(net::UrlCache& c, bool raise) : cache(c)
        {
            if (raise) {
                before = cache.pageCacheKb();
                cache.setPageCacheKb(std::max(before, kDeleteWalkPageCacheKb));
            }
        }
        ~PageCacheForTheWalk()
        {
            if (before > 0)
                cache.setPageCacheKb(before);
        }
    } pageCache(cache_, deleting);

    // Room for every list first: growing a list of 100,000 records step by step moved each
    // record about once more, a tenth of the walk's time.
    if (const net::UrlCache::Counts n = records ? cache_.countByKind() : net::UrlCache::Counts{};
        n.normal > 0) {
        // The exact history and cookie types carry the normal bit; every other normal entry
        // is a temporary file.
        tempFiles.reserve(std::size_t(std::max<qint64>(0, n.normal - n.history - n.cookies)));
        history.reserve(std::size_t(n.history));
        cookies.reserve(std::size_t(n.cookies));
    }

    bool ok = true;
    LocalTimes times;
    net::UrlCacheEntry entry;

    while (walk.next(entry)) {
        UrlCacheRecords* list =
            listFor(listForEntryType(entry.entryType), tempFiles, history, cookies);
        if (!list)
            continue;
        if (records)
            list->push_back(recordFromEntry(std::move(entry), times));
        if (!deleting)
            continue;
        if (!batch) {
            batch.emplace(cache_);
            if (!batch->isActive()) {
                // Deleting without the batch's lock would wait on every entry in turn.
                batch.reset();
                ok = false;
                break;
            }
            batchHeld.start();
        }
        // Marked entries are deleted up to a thousand at a time, in one statement each.
        walk.markCurrent();
        ++inBatch;
        if (batchFull()) {
            if (!commitBatch()) {
                ok = false;
                break;
            }
        } else if (walk.markedCount() >= kDeleteChunk && !walk.deleteMarked()) {
            commitBatch(); // the batch has failed: this ends its transaction
            ok = false;
            break;
        }
    }
    if (!commitBatch())
        ok = false;
    return ok;
}

void UrlCacheListing::EnumUrlCacheOnDay(const QDate& localDay, UrlCacheRecords& tempFiles,
                                        UrlCacheRecords& history, UrlCacheRecords& cookies,
                                        CacheList only)
{
    tempFiles.clear();
    history.clear();
    cookies.clear();
    if (!cache_.isOpen() || !localDay.isValid())
        return;
    // The types listForEntryType puts in the one list asked for.
    net::UrlCache::TypeFilter types;
    switch (only) {
    case CacheList::History:
    case CacheList::Cookies:
        types.requiredBits = net::NORMAL_CACHE_ENTRY;
        types.exactType =
            only == CacheList::History ? net::kHistoryEntryType : net::kCookieEntryType;
        break;
    case CacheList::TempFiles:
        types.requiredBits = net::NORMAL_CACHE_ENTRY;
        types.excludedTypes = {net::kHistoryEntryType, net::kCookieEntryType};
        break;
    case CacheList::None:
        break;
    }
    std::vector<net::UrlCacheEntry> entries = cache_.entriesLastAccessedOn(localDay, types);
    if (UrlCacheRecords* list = listFor(only, tempFiles, history, cookies))
        list->reserve(entries.size());
    LocalTimes times;
    for (net::UrlCacheEntry& entry : entries) {
        if (UrlCacheRecords* list =
                listFor(listForEntryType(entry.entryType), tempFiles, history, cookies))
            list->push_back(recordFromEntry(std::move(entry), times));
    }
}

bool UrlCacheListing::DeleteCacheEntry(const QString& sourceUrl)
{
    return cache_.isOpen() && cache_.deleteEntry(sourceUrl);
}

} // namespace lindhop
