#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

namespace net {

// Entry-type bits, with the values the programs were written against.
enum CacheEntryTypeBits : quint32 {
    NORMAL_CACHE_ENTRY = 0x1,
    STICKY_CACHE_ENTRY = 0x4,
    COOKIE_CACHE_ENTRY = 0x100000,
    URLHISTORY_CACHE_ENTRY = 0x200000,
};
// What the browser writes for a visited page and for a cookie: the kind bit with the normal bit.
constexpr quint32 kHistoryEntryType = URLHISTORY_CACHE_ENTRY | NORMAL_CACHE_ENTRY; // 0x200001
constexpr quint32 kCookieEntryType = COOKIE_CACHE_ENTRY | NORMAL_CACHE_ENTRY;      // 0x100001
constexpr quint32 kTempFileEntryType = NORMAL_CACHE_ENTRY;                         // 0x1

// One entry of the URL cache. Times are UTC (an invalid QDateTime means "not set"); callers turn
// them into local time for display and day filters. Times are kept to the whole second.
struct UrlCacheEntry {
    QString sourceUrl;     // unique key
    QString localFileName; // absolute path of the entry's local copy, or empty
    qint32 useCount = 0;
    qint32 hitRate = 0;
    qint64 size = 0;
    QDateTime lastModified;
    QDateTime expires;
    QDateTime lastAccess;
    QDateTime lastSync;
    QString headerInfo;
    QString fileExtension;
    quint32 entryType = NORMAL_CACHE_ENTRY;
    QString title; // page title of a history entry; carried only

    bool operator==(const UrlCacheEntry&) const = default;
};

class UrlCache;

// Walks every entry once, in the order the entries were first added (FindFirst/FindNext).
// Deleting the current entry (or any other) during the walk is allowed: the walk goes on with
// the next entry that still exists. Entries are read in small batches, so a walk does not hold
// the database for its whole length and another process can write in between.
class UrlCacheEnumerator {
public:
    // Fills entry with the next entry; false when the walk is over (or the store failed).
    bool next(UrlCacheEntry& entry);
    // Deletes the entry last returned by next() (and its local file).
    bool deleteCurrent();
    // The same for many entries: marks the entry last returned by next(), and deleteMarked()
    // deletes every marked entry in one statement, which for hundreds of entries costs a
    // fraction of one statement each. Marks that deleteMarked() has not taken are dropped with
    // the walk.
    void markCurrent();
    std::size_t markedCount() const { return marked_.size(); }
    // Deletes the marked entries that still exist (and their local files) and clears the marks.
    // False when the store refused: then none of them is deleted, and inside a batch the
    // batch's commit reports the failure (what it deleted before stays deleted).
    bool deleteMarked();

private:
    friend class UrlCache;
    UrlCacheEnumerator(UrlCache* cache, bool typesOnly) : cache_(cache), typesOnly_(typesOnly) {}
    bool fetch();

    UrlCache* cache_;
    std::vector<std::pair<qint64, UrlCacheEntry>> batch_;
    std::size_t pos_ = 0;
    qint64 lastId_ = 0; // id of the entry last returned
    quint64 generation_ = 0;
    bool done_ = false;
    bool onEntry_ = false; // next() returned an entry that was not deleted through us yet
    bool typesOnly_ = false;
    std::vector<qint64> marked_;
};

// The per-user URL cache shared by the three programs: one SQLite database in the XDG cache
// folder ("Tavrin/urlcache.sqlite") with the local copies of pages and cookies in a "files"
// folder beside it. Two processes may use it at once. Not thread-safe: use one instance per
// thread.
class UrlCache {
public:
    // The shared per-user store.
    UrlCache();
    // A store at another path (tests, benchmarks); its files folder is "files" beside it.
    explicit UrlCache(const QString& databasePath);
    ~UrlCache();
    UrlCache(const UrlCache&) = delete;
    UrlCache& operator=(const UrlCache&) = delete;

    static QString defaultDatabasePath();

    bool isOpen() const;
    QString databasePath() const;
    QString filesFolder() const;
    QString lastError() const;

    // Adds the entry or replaces the one with the same source URL (which keeps its place in the
    // walk). entry.localFileName may be empty, a bare file name in the files folder, or an
    // absolute path inside the files folder; anything else is refused. A replaced entry's old
    // local file is removed when the new one names another file.
    bool upsert(const UrlCacheEntry& entry);
    // As upsert, with content for a local file: the store picks a safe file name (keeping the
    // entry's present file when it has one) and writes the content whole; size is set to it.
    bool upsertWithContent(UrlCacheEntry entry, const QByteArray& content);
    // Adds many entries in one transaction (bulk loads).
    bool upsertMany(const std::vector<UrlCacheEntry>& entries);

    // The entry with that source URL (exact match), or nothing.
    bool find(const QString& sourceUrl, UrlCacheEntry* entry = nullptr);

    UrlCacheEnumerator enumerate();
    // A walk that reads only each entry's type (every other field stays empty): for a walk
    // that deletes entries by their type and shows nothing of them. Reading the texts of every
    // entry was most of the cost of deleting all of them.
    UrlCacheEnumerator enumerateTypes();
    // The entries whose last access falls on that day in local time, in walk order: the same
    // entries a full walk filtered by local day gives, found through an index.
    std::vector<UrlCacheEntry> entriesLastAccessedOn(const QDate& localDay);
    // Which entry types a day's query returns: those with every bit of requiredBits, equal to
    // exactType when it is set, and none of excludedTypes. The store leaves the others out
    // before any of their fields is read.
    struct TypeFilter {
        quint32 requiredBits = 0;
        std::optional<quint32> exactType;
        std::vector<quint32> excludedTypes;
    };
    std::vector<UrlCacheEntry> entriesLastAccessedOn(const QDate& localDay,
                                                     const TypeFilter& types);
    qint64 count();
    // How many entries there are: all of them, those with the normal bit, and those of exactly
    // the history and the cookie type. One pass over the store, for callers that sort a walk's
    // entries by type and want room for them first.
    struct Counts {
        qint64 all = 0;
        qint64 normal = 0;
        qint64 history = 0;
        qint64 cookies = 0;
    };
    Counts countByKind();

    // Deletes the entry with that source URL and its local file. False when there is none.
    bool deleteEntry(const QString& sourceUrl);
    // Deletes every entry and every local file.
    bool clear();

    // Removes every file in the files folder that no entry names: copies left behind when a
    // program ended between committing a deletion and removing the deleted entries' files, and
    // temporary files of writes that never finished. Runs under the store's write lock, so no
    // copy that another program is about to enter is touched. False when the lock could not be
    // had (see setBusyTimeout) or the store could not be read; nothing is removed then.
    bool removeUnlistedFiles();
    // Removes the damaged stores that opening set aside (<database>.corrupt-*, with their
    // journal files): they hold the history they had. Returns how many files were removed;
    // failures are counted in *failed when given.
    int removeSetAsideStores(int* failed = nullptr);

    // How long a write waits for another program's write to end before it fails (milliseconds;
    // 5000 when the store opens).
    void setBusyTimeout(int milliseconds);
    // The most of the store's pages this connection keeps in memory (kilobytes; SQLite's 2000
    // when the store opens). A walk that writes all over the store (deleting every entry touches
    // every page of the address index) reads pages again and again from the file when they do
    // not fit; it raises this for the walk and sets it back after.
    void setPageCacheKb(int kilobytes);
    int pageCacheKb();

    // Deletions of this connection from now on overwrite what they take out with zeros in the
    // store (its free space would otherwise still hold the deleted addresses and titles).
    void setEraseDeleted(bool on);
    // Moves every change kept in the store's write-ahead journal (<database>-wal) into the
    // store and empties the journal file: until then the journal still holds the pages as
    // they were before a deletion. Waits for other programs' reads and writes up to the busy
    // timeout; false, with lastError, when they did not let it finish. Not while a walk of this
    // connection is under way.
    bool emptyJournal();

    // Groups writes (deletions during a walk, many upserts) into one transaction; committed when
    // the batch ends. Local files of deleted entries go after the commit.
    class Batch {
    public:
        explicit Batch(UrlCache& cache);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // False when the transaction could not start (store closed, or busy past the timeout).
        bool isActive() const { return active_; }
        bool commit();

    private:
        UrlCache* cache_;
        bool active_;
    };

    // What the browser records ------------------------------------------------------------
    // A history entry "Visited: <user>@<address>" (type 0x200001); a second visit counts up.
    bool recordVisit(const QString& user, const QString& address, const QString& title,
                     const QDateTime& when);
    // A temporary-files entry (type 0x1) for the address whose local file holds the page.
    bool storePageCopy(const QString& address, const QByteArray& html, const QString& headers,
                       const QDateTime& when);
    // A cookie entry "Cookie:<user>@<domainAndPath>" (type 0x100001) whose local file holds the
    // cookie's lines.
    bool storeCookie(const QString& user, const QString& domainAndPath,
                     const QByteArray& cookieLines, const QDateTime& when,
                     const QDateTime& expires = {});

    static QString historyUrl(const QString& user, const QString& address)
    {
        return QStringLiteral("Visited: ") + user + QLatin1Char('@') + address;
    }
    static QString cookieUrl(const QString& user, const QString& domainAndPath)
    {
        return QStringLiteral("Cookie:") + user + QLatin1Char('@') + domainAndPath;
    }

private:
    friend class UrlCacheEnumerator;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace net
