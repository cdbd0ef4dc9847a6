#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace net {
class UrlCache;
struct UrlCacheEntry;
} // namespace net

// Lindhop's view of the URL cache: one walk over every entry sorts the entries into three lists
// (temporary files, history, cookies) and, in delete mode, deletes each entry it meets.
namespace lindhop {

// One cache entry as the viewer keeps it. Times are local, to the whole second; a time the
// store does not have stays invalid.
struct UrlCacheRecord {
    QString sourceUrl;
    QString localFileName;
    qint32 useCount = 0;
    qint32 hitRate = 0;
    qint32 size = 0; // byte count; 2^31 bytes or more read as the largest 32-bit value
    QDateTime lastModified;
    QDateTime expires;
    QDateTime lastAccess;
    QDateTime lastSync;
    QString headerInfo;
    QString fileExtension;

    bool operator==(const UrlCacheRecord&) const = default;
};

using UrlCacheRecords = std::vector<UrlCacheRecord>;

// Which list an entry of the given type goes to. Only the exact cookie and history values
// count as such: a cookie carrying any further flag is a temporary file. Entries without the
// normal bit belong to no list and are never deleted.
enum class CacheList { None, TempFiles, History, Cookies };
CacheList listForEntryType(quint32 cacheEntryType);

// A stored (UTC) time as the local calendar date and time of day, milliseconds dropped.
// An invalid time stays invalid.
QDateTime FileTimeToDate(const QDateTime& storedTime);

// The record of one entry, every field filled.
UrlCacheRecord recordFromEntry(const net::UrlCacheEntry& entry);

// The walker over one cache store. The window and the clean run each hold one.
class UrlCacheListing {
public:
    explicit UrlCacheListing(net::UrlCache& cache) : cache_(cache) {}

    // "x": every entry that the walk puts in a list is also deleted, in the batch during which
    // its record was stored. "": the cache is only read. Callers set it just before a deleting walk
    // and clear it just after.
    QString CacheDeleteMode;
    // False: a deleting walk keeps no records, the lists stay empty, and the walk reads only
    // each entry's type, which is all it needs to choose what it deletes. For a caller that
    // throws the lists away: reading every entry whole was most of the cost of deleting all.
    bool KeepRecords = true;

    // A deleting walk commits its deletions in batches: a walk that is stopped keeps what it
    // deleted, and the other programs' writes wait for one batch at most, not for the whole
    // walk. A batch ends once it has held the store for DeleteBatchMs, or at DeleteBatchSize
    // entries when that is above 0. A batch is bounded by time rather than by count because
    // each commit writes again every index page its deletions touched: the cache's address
    // order is not its walk order, so small batches wrote most of the address index anew at
    // every commit (200 commits of 500 entries took three times as long as one).
    int DeleteBatchMs = 250;
    int DeleteBatchSize = 0;
    // Called after each batch of deletions is committed (progress).
    std::function<void()> BatchCommitted;

    // Empties the three lists, then walks every entry in the cache's order and appends each to
    // its list. A store that cannot be read leaves what was gathered so far. False when the
    // store is not open, or, in delete mode, when a batch of deletions could not be written
    // (the store busy past its timeout, a write error): the walk then stops there, and the
    // batches written before stay deleted.
    bool EnumUrlCache(UrlCacheRecords& tempFiles, UrlCacheRecords& history,
                      UrlCacheRecords& cookies);

    // The same three lists restricted to the entries last accessed on that local day, found
    // through the store's day index instead of a full walk. Never deletes. With only set, the
    // other two lists stay empty and the store does not read their entries at all.
    void EnumUrlCacheOnDay(const QDate& localDay, UrlCacheRecords& tempFiles,
                           UrlCacheRecords& history, UrlCacheRecords& cookies,
                           CacheList only = CacheList::None);

    // Deletes the entry with that source URL (and its local copy); false when there was none or
    // the store refused.
    bool DeleteCacheEntry(const QString& sourceUrl);

private:
    net::UrlCache& cache_;
};

} // namespace lindhop
