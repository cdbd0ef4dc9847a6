#include "platform/net/url_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/vb/local_times.h"
#include "platform/vb/private_files.h"

namespace net {

namespace {

std::atomic<int> connectionCounter{0};

// Columns of a row as the queries below select them, after the id.
const char* const kColumns =
    "id, url, local_file, use_count, hit_rate, size, last_modified, expires, last_access, "
    "last_sync, header_info, file_ext, entry_type, title";

constexpr int kBatchRows = 2000;

// Days a visit stays in history when nothing else says, as a browser keeps it by default.
constexpr int kHistoryDays = 20;

// Hours either side of a local day that a day query also looks at, then filters by local
// date: wider than any UTC offset jump, so a zone change at midnight cannot drop an entry.
constexpr qint64 kDayMarginSecs = 3 * 3600;

QVariant timeToDb(const QDateTime& t)
{
    if (!t.isValid())
        return QVariant(QMetaType(QMetaType::LongLong));
    return QVariant(t.toSecsSinceEpoch());
}

// A null QString binds as SQL NULL; text columns hold "" for "none".
QString notNull(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QDateTime timeFromDb(const QVariant& v)
{
    if (v.isNull())
        return {};
    return QDateTime::fromSecsSinceEpoch(v.toLongLong(), Qt::UTC);
}

// A name we accept for a local file in the files folder: one plain component.
bool isSafeFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// A file extension for a generated name: letters and digits only, at most 8 of them.
QString safeExtension(const QString& raw, const QString& fallback)
{
    QString ext;
    for (QChar c : raw) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            ext.append(c.toLower());
        if (ext.size() == 8)
            break;
    }
    return ext.isEmpty() ? fallback : ext;
}

bool isCorruptionError(const QSqlError& e)
{
    // SQLITE_CORRUPT (11) and SQLITE_NOTADB (26).
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("11") || code == QLatin1String("26"))
        return true;
    const QString text = e.text();
    return text.contains(QLatin1String("file is not a database"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("malformed"), Qt::CaseInsensitive);
}

} // namespace

struct UrlCache::Impl {
    QString dbPath;
    QString filesDir;
    QString connName;
    QSqlDatabase db;
    bool open = false;
    QString lastError;
    int batchDepth = 0;
    // Deletions so far, and the ids of the latest ones (recentDeleted[0] was deletion number
    // recentBase): a walk drops them from what it has read ahead, or reads again when it is
    // further behind than this log reaches.
    quint64 deletions = 0;
    quint64 recentBase = 0;
    std::vector<qint64> recentDeleted;
    bool batchFailed = false;
    std::vector<QString> pendingRemovals;

    std::optional<QSqlQuery> qFind;
    std::optional<QSqlQuery> qUpsert;
    std::optional<QSqlQuery> qDelete;
    std::optional<QSqlQuery> qDeleteId;
    std::optional<QSqlQuery> qDeleteIds;
    std::optional<QSqlQuery> qWalk;
    std::optional<QSqlQuery> qWalkTypes;
    std::optional<QSqlQuery> qDay;

    QSqlQuery& prepared(std::optional<QSqlQuery>& slot, const QString& sql)
    {
        if (!slot) {
            slot.emplace(db);
            slot->setForwardOnly(true);
            slot->prepare(sql);
        }
        return *slot;
    }

    void resetQueries()
    {
        qFind.reset();
        qUpsert.reset();
        qDelete.reset();
        qDeleteId.reset();
        qDeleteIds.reset();
        qWalk.reset();
        qWalkTypes.reset();
        qDay.reset();
    }

    bool fail(const QSqlError& e)
    {
        lastError = e.text();
        if (batchDepth > 0)
            batchFailed = true;
        return false;
    }

    bool exec(const QString& sql, QSqlError* err = nullptr)
    {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            if (err)
                *err = q.lastError();
            return fail(q.lastError());
        }
        q.finish();
        return true;
    }

    bool tryOpen(QSqlError* err)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName);
        db.setDatabaseName(dbPath);
        // Another program may be writing: wait for it rather than fail at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            *err = db.lastError();
            lastError = err->text();
            return false;
        }
        return exec(QStringLiteral("PRAGMA journal_mode=WAL"), err) &&
               exec(QStringLiteral("PRAGMA synchronous=NORMAL"), err) &&
               exec(QStringLiteral("CREATE TABLE IF NOT EXISTS entries("
                                   "id INTEGER PRIMARY KEY,"
                                   "url TEXT NOT NULL UNIQUE,"
                                   "local_file TEXT NOT NULL DEFAULT '',"
                                   "use_count INTEGER NOT NULL DEFAULT 0,"
                                   "hit_rate INTEGER NOT NULL DEFAULT 0,"
                                   "size INTEGER NOT NULL DEFAULT 0,"
                                   "last_modified INTEGER,"
                                   "expires INTEGER,"
                                   "last_access INTEGER,"
                                   "last_sync INTEGER,"
                                   "header_info TEXT NOT NULL DEFAULT '',"
                                   "file_ext TEXT NOT NULL DEFAULT '',"
                                   "entry_type INTEGER NOT NULL DEFAULT 1,"
                                   "title TEXT NOT NULL DEFAULT '')"),
                    err) &&
               exec(QStringLiteral(
                        "CREATE INDEX IF NOT EXISTS entries_last_access ON entries(last_access)"),
                    err)
               // Reading the schema back makes a damaged file show itself now, not mid-walk.
               && exec(QStringLiteral("SELECT count(*) FROM entries WHERE id < 0"), err);
    }

    void closeDb()
    {
        resetQueries();
        if (db.isValid())
            db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connName);
    }

    // Renames the damaged database (with its journal files) out of the way.
    QString moveAside()
    {
        const QString stamp =
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString suffix = QStringLiteral(".corrupt-") + stamp;
        for (int n = 2; QFileInfo::exists(dbPath + suffix); ++n)
            suffix = QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
        const QString target = dbPath + suffix;
        if (!QFile::rename(dbPath, target))
            return {};
        for (const char* journal : {"-wal", "-shm"}) {
            const QString j = dbPath + QLatin1String(journal);
            if (QFileInfo::exists(j) && !QFile::rename(j, target + QLatin1String(journal)))
                QFile::remove(j);
        }
        return target;
    }

    // The store holds the user's history, page copies and cookies: its folder, the database
    // (SQLite gives the journal files the database's mode) and every copy are the user's alone.
    // Stores made by earlier versions are repaired here, at every start of a program.
    void makeStorePrivate()
    {
        const QString folder = QFileInfo(dbPath).absolutePath();
        // The shared store's folder is the programs' own; a store that a caller placed in an
        // existing folder of its choice leaves that folder's mode alone.
        if (!QFileInfo(folder).isDir() ||
            folder == QFileInfo(UrlCache::defaultDatabasePath()).absolutePath()) {
            vb::makePrivatePath(folder);
            vb::makePrivate(folder);
        }
        // A files folder that others could not enter keeps its copies private already: the
        // copies are only walked when the folder itself was open.
        const bool filesWereOpen = QFileInfo(filesDir).isDir() && !vb::isPrivate(filesDir);
        vb::makePrivatePath(filesDir);
        if (filesWereOpen)
            vb::makeTreePrivate(filesDir);
        else
            vb::makePrivate(filesDir);
        if (!QFileInfo::exists(dbPath)) {
            // Made empty and private before SQLite opens it, so it never exists with the umask's
            // mode.
            const int fd = ::open(QFile::encodeName(dbPath).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, vb::kPrivateFileMode);
            if (fd >= 0)
                ::close(fd);
        }
        const QDir dir(folder);
        const QString base = QFileInfo(dbPath).fileName();
        for (const QString& name :
             dir.entryList({base + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
            vb::makePrivate(dir.filePath(name));
    }

    void openStore()
    {
        makeStorePrivate();
        QSqlError err;
        if (tryOpen(&err)) {
            open = true;
            return;
        }
        if (!isCorruptionError(err)) {
            std::fprintf(stderr, "URL cache: cannot open %s: %s\n", qPrintable(dbPath),
                         qPrintable(err.text()));
            closeDb();
            return;
        }
        closeDb();
        const QString aside = moveAside();
        if (aside.isEmpty()) {
            std::fprintf(stderr, "URL cache: %s is damaged (%s) and could not be moved aside\n",
                         qPrintable(dbPath), qPrintable(err.text()));
            return;
        }
        std::fprintf(stderr, "URL cache: %s was damaged (%s); moved to %s, starting empty\n",
                     qPrintable(dbPath), qPrintable(err.text()), qPrintable(aside));
        QSqlError err2;
        if (tryOpen(&err2)) {
            open = true;
            return;
        }
        std::fprintf(stderr, "URL cache: cannot create %s: %s\n", qPrintable(dbPath),
                     qPrintable(err2.text()));
        closeDb();
    }

    QString absoluteLocal(const QString& stored) const
    {
        return stored.isEmpty() ? QString() : filesDir + QLatin1Char('/') + stored;
    }

    // The stored (bare) name for a caller's local file name; false when it lies elsewhere.
    bool storedLocal(const QString& given, QString* stored) const
    {
        if (given.isEmpty()) {
            stored->clear();
            return true;
        }
        QString name = given;
        if (given.contains(QLatin1Char('/'))) {
            const QFileInfo fi(given);
            if (!fi.isAbsolute() || QDir::cleanPath(fi.absolutePath()) != QDir::cleanPath(filesDir))
                return false;
            name = fi.fileName();
        }
        if (!isSafeFileName(name))
            return false;
        *stored = name;
        return true;
    }

    void removeLocal(const QString& stored)
    {
        if (!isSafeFileName(stored))
            return; // never follow a name that points out of the files folder
        if (batchDepth > 0)
            pendingRemovals.push_back(stored);
        else
            QFile::remove(absoluteLocal(stored));
    }

    QString newLocalName(const QString& ext)
    {
        for (;;) {
            const QString name =
                QStringLiteral("%1.%2")
                    .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                    .arg(ext);
            if (!QFileInfo::exists(absoluteLocal(name)))
                return name;
        }
    }

    void readRow(const QSqlQuery& q, qint64* id, UrlCacheEntry& e) const
    {
        *id = q.value(0).toLongLong();
        e.sourceUrl = q.value(1).toString();
        e.localFileName = absoluteLocal(q.value(2).toString());
        e.useCount = q.value(3).toInt();
        e.hitRate = q.value(4).toInt();
        e.size = q.value(5).toLongLong();
        e.lastModified = timeFromDb(q.value(6));
        e.expires = timeFromDb(q.value(7));
        e.lastAccess = timeFromDb(q.value(8));
        e.lastSync = timeFromDb(q.value(9));
        e.headerInfo = q.value(10).toString();
        e.fileExtension = q.value(11).toString();
        e.entryType = static_cast<quint32>(q.value(12).toLongLong());
        e.title = q.value(13).toString();
    }

    // The connection's own SQLite handle, for the reads that go to SQLite directly; null when
    // the driver is not SQLite's or the connection is closed.
    sqlite3* sqliteHandle() const
    {
        if (!open || !db.driver())
            return nullptr;
        const QVariant h = db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3* const*>(h.constData());
    }

    // A row selected as kColumns, read straight from SQLite (the id is not needed).
    void readRow(sqlite3_stmt* st, UrlCacheEntry& e) const
    {
        const auto text = [st](int col) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
        };
        const auto time = [st](int col) {
            return sqlite3_column_type(st, col) == SQLITE_NULL
                       ? QDateTime()
                       : QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(st, col), Qt::UTC);
        };
        e.sourceUrl = text(1);
        e.localFileName = absoluteLocal(text(2));
        e.useCount = sqlite3_column_int(st, 3);
        e.hitRate = sqlite3_column_int(st, 4);
        e.size = sqlite3_column_int64(st, 5);
        e.lastModified = time(6);
        e.expires = time(7);
        e.lastAccess = time(8);
        e.lastSync = time(9);
        e.headerInfo = text(10);
        e.fileExtension = text(11);
        e.entryType = static_cast<quint32>(sqlite3_column_int64(st, 12));
        e.title = text(13);
    }

    // The stored local file of an entry; false when there is no such entry.
    bool lookup(const QString& url, qint64* id, UrlCacheEntry* entry)
    {
        QSqlQuery& q =
            prepared(qFind, QStringLiteral("SELECT %1 FROM entries WHERE url = ?").arg(kColumns));
        q.bindValue(0, url);
        if (!q.exec())
            return fail(q.lastError());
        bool found = false;
        if (q.next()) {
            UrlCacheEntry e;
            qint64 rowId = 0;
            readRow(q, &rowId, e);
            if (id)
                *id = rowId;
            if (entry)
                *entry = std::move(e);
            found = true;
        }
        q.finish();
        return found;
    }

    bool upsertOne(const UrlCacheEntry& e)
    {
        QString stored;
        if (e.sourceUrl.isEmpty()) {
            lastError = QStringLiteral("an entry needs a source URL");
            return false;
        }
        if (!storedLocal(e.localFileName, &stored)) {
            lastError = QStringLiteral("local file %1 is not in the cache's files folder")
                            .arg(e.localFileName);
            return false;
        }
        UrlCacheEntry old;
        const bool existed = lookup(e.sourceUrl, nullptr, &old);
        QSqlQuery& q = prepared(
            qUpsert,
            QStringLiteral(
                "INSERT INTO entries(url, local_file, use_count, hit_rate, size, last_modified, "
                "expires, last_access, last_sync, header_info, file_ext, entry_type, title) "
                "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(url) DO UPDATE SET "
                "local_file=excluded.local_file, use_count=excluded.use_count, "
                "hit_rate=excluded.hit_rate, size=excluded.size, "
                "last_modified=excluded.last_modified, expires=excluded.expires, "
                "last_access=excluded.last_access, last_sync=excluded.last_sync, "
                "header_info=excluded.header_info, file_ext=excluded.file_ext, "
                "entry_type=excluded.entry_type, title=excluded.title"));
        q.bindValue(0, e.sourceUrl);
        q.bindValue(1, notNull(stored));
        q.bindValue(2, e.useCount);
        q.bindValue(3, e.hitRate);
        q.bindValue(4, e.size);
        q.bindValue(5, timeToDb(e.lastModified));
        q.bindValue(6, timeToDb(e.expires));
        q.bindValue(7, timeToDb(e.lastAccess));
        q.bindValue(8, timeToDb(e.lastSync));
        q.bindValue(9, notNull(e.headerInfo));
        q.bindValue(10, notNull(e.fileExtension));
        q.bindValue(11, static_cast<qint64>(e.entryType));
        q.bindValue(12, notNull(e.title));
        if (!q.exec())
            return fail(q.lastError());
        q.finish();
        if (existed) {
            QString oldStored;
            if (storedLocal(old.localFileName, &oldStored) && !oldStored.isEmpty() &&
                oldStored != stored)
                removeLocal(oldStored);
        }
        return true;
    }

    bool deleteOne(const QString& url)
    {
        // One statement finds, deletes and names the local file.
        QSqlQuery& q = prepared(
            qDelete, QStringLiteral("DELETE FROM entries WHERE url = ? RETURNING id, local_file"));
        q.bindValue(0, url);
        return deleteReturning(q);
    }

    // The entry a walk is on, by its row: no look-up of its address in the address index.
    bool deleteRow(qint64 id)
    {
        QSqlQuery& q = prepared(
            qDeleteId, QStringLiteral("DELETE FROM entries WHERE id = ? RETURNING id, local_file"));
        q.bindValue(0, id);
        return deleteReturning(q);
    }

    // Rows a walk listed, many at once. The ids go in as one JSON array, so one prepared
    // statement serves any count; RETURNING names what was really deleted (a row another
    // program deleted since the walk read it is simply not there).
    bool deleteRows(const std::vector<qint64>& ids)
    {
        QByteArray list;
        list.reserve(qsizetype(ids.size()) * 8 + 2);
        list.append('[');
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (i > 0)
                list.append(',');
            list.append(QByteArray::number(ids[i]));
        }
        list.append(']');
        QSqlQuery& q = prepared(qDeleteIds, QStringLiteral("DELETE FROM entries WHERE id IN "
                                                           "(SELECT value FROM json_each(?)) "
                                                           "RETURNING id, local_file"));
        q.bindValue(0, QString::fromLatin1(list));
        if (!q.exec())
            return fail(q.lastError());
        takeDeleted(q);
        return true;
    }

    bool deleteReturning(QSqlQuery& q)
    {
        if (!q.exec())
            return fail(q.lastError());
        return takeDeleted(q);
    }

    // Notes each row a DELETE ... RETURNING id, local_file deleted and removes its stored file;
    // false when it deleted none.
    bool takeDeleted(QSqlQuery& q)
    {
        bool deleted = false;
        while (q.next()) {
            deleted = true;
            noteDeleted(q.value(0).toLongLong());
            const QString stored = q.value(1).toString();
            if (!stored.isEmpty())
                removeLocal(stored);
        }
        q.finish();
        return deleted;
    }

    void noteDeleted(qint64 id)
    {
        if (recentDeleted.size() >= 4096) {
            recentBase = deletions;
            recentDeleted.clear();
        }
        recentDeleted.push_back(id);
        ++deletions;
    }

    void noteAllDeleted()
    {
        recentBase = ++deletions;
        recentDeleted.clear();
    }

    bool begin()
    {
        if (batchDepth++ > 0)
            return true;
        batchFailed = false;
        // IMMEDIATE takes the write lock now, so a second process waits at the start (busy
        // timeout) instead of failing when a read turns into a write.
        if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            batchDepth = 0;
            return false;
        }
        return true;
    }

    bool end()
    {
        if (batchDepth == 0)
            return false;
        if (--batchDepth > 0)
            return true;
        bool ok = exec(QStringLiteral("COMMIT"));
        if (!ok)
            exec(QStringLiteral("ROLLBACK"));
        std::vector<QString> removals;
        removals.swap(pendingRemovals);
        if (ok) {
            for (const QString& name : removals)
                QFile::remove(absoluteLocal(name));
        }
        return ok && !batchFailed;
    }

    bool writeLocal(const QString& stored, const QByteArray& content)
    {
        QSaveFile f(absoluteLocal(stored));
        if (!f.open(QIODevice::WriteOnly) || !vb::makePrivate(f) ||
            f.write(content) != content.size() || !f.commit()) {
            lastError =
                QStringLiteral("cannot write %1: %2").arg(absoluteLocal(stored), f.errorString());
            return false;
        }
        return true;
    }
};

UrlCache::UrlCache() : UrlCache(defaultDatabasePath()) {}

UrlCache::UrlCache(const QString& databasePath) : d(std::make_unique<Impl>())
{
    d->dbPath = QFileInfo(databasePath).absoluteFilePath();
    d->filesDir = QFileInfo(d->dbPath).absolutePath() + QStringLiteral("/files");
    d->connName = QStringLiteral("net.urlcache.%1").arg(connectionCounter.fetch_add(1));
    d->openStore();
}

UrlCache::~UrlCache()
{
    while (d->batchDepth > 0)
        d->end();
    d->closeDb();
}

QString UrlCache::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tavrin/urlcache.sqlite");
}

bool UrlCache::isOpen() const
{
    return d->open;
}
QString UrlCache::databasePath() const
{
    return d->dbPath;
}
QString UrlCache::filesFolder() const
{
    return d->filesDir;
}
QString UrlCache::lastError() const
{
    return d->lastError;
}

bool UrlCache::upsert(const UrlCacheEntry& entry)
{
    return d->open && d->upsertOne(entry);
}

bool UrlCache::upsertWithContent(UrlCacheEntry entry, const QByteArray& content)
{
    if (!d->open)
        return false;
    Batch batch(*this);
    if (!batch.isActive())
        return false;
    UrlCacheEntry old;
    QString stored;
    if (d->lookup(entry.sourceUrl, nullptr, &old) && d->storedLocal(old.localFileName, &stored) &&
        !stored.isEmpty()) {
        // Keep the entry's file name: a reader holding it still finds the page.
    } else {
        stored = d->newLocalName(safeExtension(entry.fileExtension, QStringLiteral("dat")));
    }
    if (!d->writeLocal(stored, content))
        return false;
    entry.localFileName = d->absoluteLocal(stored);
    entry.size = content.size();
    if (!d->upsertOne(entry)) {
        if (old.localFileName.isEmpty())
            QFile::remove(d->absoluteLocal(stored));
        return false;
    }
    return batch.commit();
}

bool UrlCache::upsertMany(const std::vector<UrlCacheEntry>& entries)
{
    if (!d->open)
        return false;
    Batch batch(*this);
    if (!batch.isActive())
        return false;
    bool ok = true;
    for (const UrlCacheEntry& e : entries)
        ok = d->upsertOne(e) && ok;
    return batch.commit() && ok;
}

bool UrlCache::find(const QString& sourceUrl, UrlCacheEntry* entry)
{
    return d->open && d->lookup(sourceUrl, nullptr, entry);
}

UrlCacheEnumerator UrlCache::enumerate()
{
    return UrlCacheEnumerator(this, false);
}

UrlCacheEnumerator UrlCache::enumerateTypes()
{
    return UrlCacheEnumerator(this, true);
}

std::vector<UrlCacheEntry> UrlCache::entriesLastAccessedOn(const QDate& localDay)
{
    return entriesLastAccessedOn(localDay, TypeFilter());
}

std::vector<UrlCacheEntry> UrlCache::entriesLastAccessedOn(const QDate& localDay,
                                                           const TypeFilter& types)
{
    std::vector<UrlCacheEntry> out;
    if (!d->open || !localDay.isValid())
        return out;
    const qint64 from = localDay.startOfDay().toSecsSinceEpoch() - kDayMarginSecs;
    const qint64 to = localDay.addDays(1).startOfDay().toSecsSinceEpoch() + kDayMarginSecs;
    // Every value is bound; only the number of excluded types changes the statement.
    QString sql =
        QStringLiteral("SELECT %1 FROM entries WHERE last_access >= ? AND last_access < ?")
            .arg(kColumns);
    if (types.requiredBits != 0)
        sql += QStringLiteral(" AND (entry_type & ?) = ?");
    if (types.exactType)
        sql += QStringLiteral(" AND entry_type = ?");
    for (std::size_t i = 0; i < types.excludedTypes.size(); ++i)
        sql += QStringLiteral(" AND entry_type <> ?");
    sql += QStringLiteral(" ORDER BY id");
    // The local day of each entry from offsets kept an hour at a time: asking the system for
    // each entry's local time was a third of the cost of listing a day of many entries.
    vb::LocalTimes times;
    const auto keep = [&](UrlCacheEntry&& e) {
        if (e.lastAccess.isValid() && times.localDate(e.lastAccess.toSecsSinceEpoch()) == localDay)
            out.push_back(std::move(e));
    };
    if (sqlite3* handle = d->sqliteHandle()) {
        // Straight from SQLite on the same connection: a day can hold tens of thousands of rows,
        // and reading them through Qt SQL (every value copied into the driver's row cache, then
        // handed out as a variant) was half the cost of listing them.
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st, nullptr) !=
            SQLITE_OK) {
            d->lastError = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(st);
            return out;
        }
        int arg = 1;
        sqlite3_bind_int64(st, arg++, from);
        sqlite3_bind_int64(st, arg++, to);
        if (types.requiredBits != 0) {
            sqlite3_bind_int64(st, arg++, qint64(types.requiredBits));
            sqlite3_bind_int64(st, arg++, qint64(types.requiredBits));
        }
        if (types.exactType)
            sqlite3_bind_int64(st, arg++, qint64(*types.exactType));
        for (quint32 t : types.excludedTypes)
            sqlite3_bind_int64(st, arg++, qint64(t));
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            UrlCacheEntry e;
            d->readRow(st, e);
            keep(std::move(e));
        }
        if (rc != SQLITE_DONE) {
            d->lastError = QString::fromUtf8(sqlite3_errmsg(handle));
            out.clear();
        }
        sqlite3_finalize(st);
        return out;
    }
    const bool plain = types.requiredBits == 0 && !types.exactType && types.excludedTypes.empty();
    std::optional<QSqlQuery> own;
    QSqlQuery* q = nullptr;
    if (plain) {
        q = &d->prepared(d->qDay, sql);
    } else {
        own.emplace(d->db);
        own->setForwardOnly(true);
        own->prepare(sql);
        q = &*own;
    }
    int arg = 0;
    q->bindValue(arg++, from);
    q->bindValue(arg++, to);
    if (types.requiredBits != 0) {
        q->bindValue(arg++, qint64(types.requiredBits));
        q->bindValue(arg++, qint64(types.requiredBits));
    }
    if (types.exactType)
        q->bindValue(arg++, qint64(*types.exactType));
    for (quint32 t : types.excludedTypes)
        q->bindValue(arg++, qint64(t));
    if (!q->exec()) {
        d->fail(q->lastError());
        return out;
    }
    while (q->next()) {
        UrlCacheEntry e;
        qint64 id = 0;
        d->readRow(*q, &id, e);
        keep(std::move(e));
    }
    q->finish();
    return out;
}

qint64 UrlCache::count()
{
    if (!d->open)
        return 0;
    QSqlQuery q(d->db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM entries")) || !q.next()) {
        d->fail(q.lastError());
        return 0;
    }
    return q.value(0).toLongLong();
}

UrlCache::Counts UrlCache::countByKind()
{
    Counts out;
    if (!d->open)
        return out;
    // Filters rather than GROUP BY: no sort of every row by type.
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE entry_type & %1), "
                               "count(*) FILTER (WHERE entry_type = %2), "
                               "count(*) FILTER (WHERE entry_type = %3) FROM entries")
                    .arg(NORMAL_CACHE_ENTRY)
                    .arg(kHistoryEntryType)
                    .arg(kCookieEntryType)) ||
        !q.next()) {
        d->fail(q.lastError());
        return out;
    }
    out.all = q.value(0).toLongLong();
    out.normal = q.value(1).toLongLong();
    out.history = q.value(2).toLongLong();
    out.cookies = q.value(3).toLongLong();
    return out;
}

bool UrlCache::deleteEntry(const QString& sourceUrl)
{
    return d->open && d->deleteOne(sourceUrl);
}

bool UrlCache::clear()
{
    if (!d->open)
        return false;
    if (!d->exec(QStringLiteral("DELETE FROM entries")))
        return false;
    d->noteAllDeleted();
    if (d->batchDepth > 0)
        d->pendingRemovals.clear();
    const QDir files(d->filesDir);
    for (const QString& name : files.entryList(QDir::Files | QDir::Hidden | QDir::System))
        d->removeLocal(name);
    return true;
}

bool UrlCache::removeUnlistedFiles()
{
    if (!d->open)
        return false;
    // The write lock keeps out a writer that has put a copy in the folder and not yet
    // committed the entry that names it.
    Batch batch(*this);
    if (!batch.isActive())
        return false;
    QSet<QString> listed;
    {
        QSqlQuery q(d->db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT local_file FROM entries WHERE local_file <> ''")))
            return d->fail(q.lastError());
        while (q.next())
            listed.insert(q.value(0).toString());
    }
    const QDir files(d->filesDir);
    for (const QString& name : files.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!listed.contains(name))
            d->removeLocal(name); // after the commit, as every removal in a batch
    }
    return batch.commit();
}

int UrlCache::removeSetAsideStores(int* failed)
{
    const QFileInfo db(d->dbPath);
    const QDir dir(db.absolutePath());
    int removed = 0;
    int notRemoved = 0;
    const QString pattern = db.fileName() + QStringLiteral(".corrupt-*");
    for (const QString& name :
         dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (QFile::remove(dir.filePath(name)))
            ++removed;
        else
            ++notRemoved;
    }
    if (failed)
        *failed = notRemoved;
    return removed;
}

void UrlCache::setBusyTimeout(int milliseconds)
{
    if (d->open)
        d->exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, milliseconds)));
}

void UrlCache::setEraseDeleted(bool on)
{
    if (d->open)
        d->exec(on ? QStringLiteral("PRAGMA secure_delete = ON")
                   : QStringLiteral("PRAGMA secure_delete = OFF"));
}

bool UrlCache::emptyJournal()
{
    if (!d->open)
        return false;
    // A prepared read left unfinished holds the journal as it was: none is needed here.
    d->resetQueries();
    QSqlQuery q(d->db);
    if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        return d->fail(q.lastError());
    // The row: busy (1 when another program's read or write stopped it), the journal's pages
    // and the pages copied.
    if (!q.next() || q.value(0).toInt() != 0) {
        d->lastError = QStringLiteral("another program kept the journal in use");
        return false;
    }
    return true;
}

void UrlCache::setPageCacheKb(int kilobytes)
{
    // A negative cache_size counts kibibytes rather than pages.
    if (d->open)
        d->exec(QStringLiteral("PRAGMA cache_size = -%1").arg(std::max(1, kilobytes)));
}

int UrlCache::pageCacheKb()
{
    if (!d->open)
        return 0;
    QSqlQuery q(d->db);
    if (!q.exec(QStringLiteral("PRAGMA cache_size")) || !q.next())
        return 0;
    const qint64 v = q.value(0).toLongLong();
    // Positive: pages of the store's page size.
    if (v >= 0) {
        QSqlQuery p(d->db);
        const qint64 page =
            p.exec(QStringLiteral("PRAGMA page_size")) && p.next() ? p.value(0).toLongLong() : 4096;
        return int(v * page / 1024);
    }
    return int(-v);
}

UrlCache::Batch::Batch(UrlCache& cache) : cache_(&cache), active_(cache.d->open && cache.d->begin())
{
}

UrlCache::Batch::~Batch()
{
    commit();
}

bool UrlCache::Batch::commit()
{
    if (!active_)
        return false;
    active_ = false;
    return cache_->d->end();
}

bool UrlCache::recordVisit(const QString& user, const QString& address, const QString& title,
                           const QDateTime& when)
{
    if (!d->open)
        return false;
    Batch batch(*this);
    if (!batch.isActive())
        return false;
    const QString url = historyUrl(user, address);
    UrlCacheEntry e;
    if (d->lookup(url, nullptr, &e)) {
        ++e.useCount;
        ++e.hitRate;
        if (!title.isEmpty())
            e.title = title;
    } else {
        e.sourceUrl = url;
        e.useCount = 1;
        e.hitRate = 1;
        e.title = title;
        e.lastModified = when;
        e.expires = when.addDays(kHistoryDays);
    }
    e.entryType = kHistoryEntryType;
    e.lastAccess = when;
    e.lastSync = when;
    return d->upsertOne(e) && batch.commit();
}

namespace {

// A page copy or cookie written (again) at `when`: one more use, and every time stamp is now.
void markStored(UrlCacheEntry& e, quint32 entryType, const QDateTime& when)
{
    ++e.useCount;
    ++e.hitRate;
    e.entryType = entryType;
    e.lastModified = when;
    e.lastAccess = when;
    e.lastSync = when;
}

} // namespace

bool UrlCache::storePageCopy(const QString& address, const QByteArray& html, const QString& headers,
                             const QDateTime& when)
{
    if (!d->open)
        return false;
    UrlCacheEntry e;
    if (!d->lookup(address, nullptr, &e)) {
        e.sourceUrl = address;
        e.fileExtension =
            safeExtension(QFileInfo(QUrl(address).path()).suffix(), QStringLiteral("htm"));
    }
    e.headerInfo = headers;
    markStored(e, kTempFileEntryType, when);
    return upsertWithContent(std::move(e), html);
}

bool UrlCache::storeCookie(const QString& user, const QString& domainAndPath,
                           const QByteArray& cookieLines, const QDateTime& when,
                           const QDateTime& expires)
{
    if (!d->open)
        return false;
    UrlCacheEntry e;
    const QString url = cookieUrl(user, domainAndPath);
    if (!d->lookup(url, nullptr, &e)) {
        e.sourceUrl = url;
        e.fileExtension = QStringLiteral("txt");
    }
    markStored(e, kCookieEntryType, when);
    e.expires = expires;
    return upsertWithContent(std::move(e), cookieLines);
}

// Enumerator -----------------------------------------------------------------------------------

bool UrlCacheEnumerator::fetch()
{
    batch_.clear();
    pos_ = 0;
    UrlCache::Impl& d = *cache_->d;
    if (!d.open)
        return false;
    generation_ = d.deletions;
    // A walk of types reads two columns; the others read whole entries.
    QSqlQuery& q =
        typesOnly_
            ? d.prepared(d.qWalkTypes, QStringLiteral("SELECT id, entry_type FROM entries WHERE "
                                                      "id > ? ORDER BY id LIMIT %1")
                                           .arg(kBatchRows))
            : d.prepared(d.qWalk,
                         QStringLiteral("SELECT %1 FROM entries WHERE id > ? ORDER BY id LIMIT %2")
                             .arg(kColumns)
                             .arg(kBatchRows));
    q.bindValue(0, lastId_);
    if (!q.exec())
        return d.fail(q.lastError());
    batch_.reserve(kBatchRows);
    while (q.next()) {
        auto& [id, entry] = batch_.emplace_back();
        if (typesOnly_) {
            id = q.value(0).toLongLong();
            entry.entryType = static_cast<quint32>(q.value(1).toLongLong());
        } else {
            d.readRow(q, &id, entry);
        }
    }
    q.finish();
    return !batch_.empty();
}

bool UrlCacheEnumerator::next(UrlCacheEntry& entry)
{
    if (done_)
        return false;
    UrlCache::Impl& d = *cache_->d;
    if (generation_ != d.deletions) {
        // Entries read ahead may have been deleted since: drop them, or read again from where
        // the walk is when the log of deletions does not reach back far enough.
        if (generation_ >= d.recentBase) {
            for (std::size_t i = generation_ - d.recentBase; i < d.recentDeleted.size(); ++i) {
                const qint64 id = d.recentDeleted[i];
                if (id <= lastId_)
                    continue; // the current entry or one already walked
                auto it = std::lower_bound(
                    batch_.begin() + static_cast<std::ptrdiff_t>(pos_), batch_.end(), id,
                    [](const auto& row, qint64 key) { return row.first < key; });
                if (it != batch_.end() && it->first == id)
                    batch_.erase(it);
            }
            generation_ = d.deletions;
        } else {
            batch_.clear();
            pos_ = 0;
        }
    }
    if (pos_ >= batch_.size() && !fetch()) {
        done_ = true;
        onEntry_ = false;
        return false;
    }
    lastId_ = batch_[pos_].first;
    entry = std::move(batch_[pos_++].second);
    onEntry_ = true;
    return true;
}

bool UrlCacheEnumerator::deleteCurrent()
{
    if (!onEntry_)
        return false;
    // The row the walk read: an entry another program has since replaced under the same
    // address is a new row, which this walk has not listed and so leaves alone.
    const bool ok = cache_->d->open && cache_->d->deleteRow(lastId_);
    onEntry_ = false;
    return ok;
}

void UrlCacheEnumerator::markCurrent()
{
    if (!onEntry_)
        return;
    marked_.push_back(lastId_);
    onEntry_ = false;
}

bool UrlCacheEnumerator::deleteMarked()
{
    if (marked_.empty())
        return true;
    std::vector<qint64> ids;
    ids.swap(marked_);
    return cache_->d->open && cache_->d->deleteRows(ids);
}

} // namespace net
