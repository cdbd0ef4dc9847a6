/*
 * Drives net::UrlCache against real SQLite files and real local copies: entries go in through the
 * upserts and the visit, page and cookie writers, and come back through find, the walks and the
 * day query. Apart from the child half of the two-process test, the tests set up a TempEnv before
 * they open a store, so the default path falls inside it. Several open a second store, or a raw
 * SQLite connection, on the same file to act as another program. The recurring rule is that a row
 * and its local copy go together, with the file removed only after the row's deletion is
 * committed.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>
#include <algorithm>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "platform/net/url_cache.h"
#include "tests/support/file_modes.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"
#include "tests/support/url_cache_entries.h"

using net::UrlCache;
using net::UrlCacheEntry;

namespace {

using test_support::ScopedTimeZone;
using test_support::utc;
// Called with address, type and last access time; tests that need other fields set them on the
// returned entry. An invalid QDateTime stands for a time that is not set.
constexpr auto& entry = test_support::cacheEntry;

// Starts a new walk on each call, so the result shows the store as it is now, in walk order. Tests
// compare it by index or use it as the plain reference for the day query.
std::vector<UrlCacheEntry> walk(UrlCache& cache)
{
    std::vector<UrlCacheEntry> out;
    auto en = cache.enumerate();
    UrlCacheEntry e;
    while (en.next(e))
        out.push_back(e);
    return out;
}

using test_support::fileBytes;

} // namespace

TEST(UrlCache, OpensTheSharedStoreInTheUserCacheFolder)
{
    // Has to come before the store, because the default constructor picks its path from the
    // environment. Locals are destroyed in reverse order, so the store is also gone before the
    // environment is.
    test_support::TempEnv env;
    UrlCache cache;
    ASSERT_TRUE(cache.isOpen()) << cache.lastError().toStdString();
    EXPECT_EQ(cache.databasePath(), env.path("cache/Tavrin/urlcache.sqlite"));
    EXPECT_EQ(cache.filesFolder(), env.path("cache/Tavrin/files"));
    EXPECT_TRUE(QFileInfo::exists(cache.databasePath()));
    EXPECT_TRUE(QFileInfo(cache.filesFolder()).isDir());
    EXPECT_EQ(cache.count(), 0);
    EXPECT_TRUE(walk(cache).empty());
}

TEST(UrlCache, UpsertAndFindKeepEveryFieldAndTypeBits)
{
    test_support::TempEnv env;
    UrlCache cache;
    // The type bits must come back exactly as written: the viewer sorts on the whole value.
    const std::vector<quint32> types = {0x0,      0x1,      0x4,      0x5,       0x100001,
                                        0x200001, 0x100005, 0x300001, 0xFFFFFFFF};
    for (quint32 t : types) {
        // The type is part of the address, so each pass adds a row of its own instead of replacing
        // the last one. That is why the count afterwards must equal the number of types.
        UrlCacheEntry e =
            entry(QStringLiteral("http://a/%1").arg(t), t, utc(2026, 1, 5, 23, 30, 17));
        e.useCount = 7;
        e.hitRate = 3;
        // Larger than 32 bits can hold (the unsigned limit is 4,294,967,295), so a size narrowed
        // anywhere between the entry and the database would come back different.
        e.size = 5'000'000'000LL;
        e.lastModified = utc(2025, 12, 31, 0, 0, 1);
        e.expires = utc(2026, 2, 1, 12, 0);
        e.lastSync = utc(2026, 1, 5, 23, 31);
        e.headerInfo = QStringLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n");
        e.fileExtension = QStringLiteral("htm");
        e.title = QStringLiteral("Tïtle");
        ASSERT_TRUE(cache.upsert(e)) << cache.lastError().toStdString();
        UrlCacheEntry back;
        ASSERT_TRUE(cache.find(e.sourceUrl, &back));
        EXPECT_EQ(back, e) << "type " << t;
        EXPECT_EQ(back.entryType, t);
        // Checked on its own because QDateTime equality compares the moment, not the time spec: a
        // value handed back in local time would still pass the comparison of whole entries.
        EXPECT_EQ(back.lastAccess.timeSpec(), Qt::UTC);
    }
    EXPECT_EQ(cache.count(), static_cast<qint64>(types.size()));

    // A time that is not set must come back as invalid, not as some real date such as the epoch,
    // since callers use isValid() to tell the two apart.
    UrlCacheEntry unset = entry(QStringLiteral("http://no-times/"), 1, QDateTime());
    ASSERT_TRUE(cache.upsert(unset));
    UrlCacheEntry back;
    ASSERT_TRUE(cache.find(unset.sourceUrl, &back));
    EXPECT_FALSE(back.lastAccess.isValid());
    EXPECT_FALSE(back.expires.isValid());
    EXPECT_TRUE(back.headerInfo.isEmpty());
    EXPECT_FALSE(cache.find(QStringLiteral("http://NO-TIMES/"))); // exact match only
}

TEST(UrlCache, UpsertReplacesInPlaceAndRefusesForeignLocalFiles)
{
    test_support::TempEnv env;
    UrlCache cache;
    for (const char* u : {"a", "b", "c"})
        ASSERT_TRUE(cache.upsert(entry(QString::fromLatin1(u), 1, utc(2026, 1, 5, 9, 0))));
    // Writes the second of three addresses again with another type and hit rate. The walk must
    // still give three entries with this one at index 1, so an upsert changes the existing row and
    // does not delete and append.
    UrlCacheEntry b = entry(QStringLiteral("b"), 0x200001, utc(2026, 1, 6, 9, 0));
    b.hitRate = 9;
    ASSERT_TRUE(cache.upsert(b));
    auto all = walk(cache);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].sourceUrl, "b"); // keeps its place in the walk
    EXPECT_EQ(all[1].hitRate, 9);
    EXPECT_EQ(all[1].entryType, 0x200001u);

    // Covers the ways a name can point out of the files folder: a parent step, a subfolder, an
    // absolute path elsewhere, a bare "..", a file beside the database, a path that starts with
    // the files folder but climbs out again, and a backslash as separator. A plain prefix
    // comparison would let the last but one through.
    for (const QString& bad :
         {QStringLiteral("../escape.txt"), QStringLiteral("sub/x.txt"),
          QStringLiteral("/etc/passwd"), QStringLiteral(".."), env.path("cache/Tavrin/other.txt"),
          cache.filesFolder() + QStringLiteral("/../x.txt"), QStringLiteral("a\\b.txt")}) {
        UrlCacheEntry e = entry(QStringLiteral("http://bad/"), 1, QDateTime());
        e.localFileName = bad;
        EXPECT_FALSE(cache.upsert(e)) << bad.toStdString();
    }
    // A refused upsert must leave no row behind, not even one without its file name. An empty
    // address is refused as well, as the address is what find and deleteEntry look up.
    EXPECT_FALSE(cache.find(QStringLiteral("http://bad/")));
    EXPECT_FALSE(cache.upsert(entry(QString(), 1, QDateTime())));

    UrlCacheEntry good = entry(QStringLiteral("http://good/"), 1, QDateTime());
    good.localFileName = QStringLiteral("page.htm");
    ASSERT_TRUE(cache.upsert(good));
    UrlCacheEntry back;
    ASSERT_TRUE(cache.find(good.sourceUrl, &back));
    // A bare name goes in and an absolute path comes out. Both forms have to be accepted, or an
    // entry could not be read, changed and written back.
    EXPECT_EQ(back.localFileName, cache.filesFolder() + QStringLiteral("/page.htm"));
    ASSERT_TRUE(cache.upsert(back)); // the absolute form it hands out is accepted back
}

TEST(UrlCache, DeletingDuringTheWalkVisitsEveryOtherEntryOnce)
{
    test_support::TempEnv env;
    UrlCache cache;
    // More entries than one read-ahead batch, so the walk crosses batch borders.
    const int n = 4500;
    std::vector<UrlCacheEntry> all;
    for (int i = 0; i < n; ++i)
        all.push_back(entry(QStringLiteral("http://e/%1").arg(i), 1, utc(2026, 1, 5, 9, 0)));
    ASSERT_TRUE(cache.upsertMany(all));

    struct Case {
        const char* name;
        bool batch;
        bool throughEnumerator;
    };
    for (const Case& c : {Case{"by url", false, false}, Case{"by enumerator", false, true},
                          Case{"in a batch", true, false}}) {
        SCOPED_TRACE(c.name);
        // Optional because just one case runs inside a batch. It is begun before the walk, so that
        // in this case the reads of the walk and its deletions share one transaction.
        std::optional<UrlCache::Batch> batch;
        if (c.batch)
            batch.emplace(cache);
        QSet<QString> seen;
        int visits = 0;
        auto en = cache.enumerate();
        UrlCacheEntry e;
        while (en.next(e)) {
            ++visits;
            seen.insert(e.sourceUrl);
            // The number after the last slash decides the entry's fate. Entry 0 deletes itself, 1
            // stays and deletes 2, 3 deletes itself, 4 stays and deletes 5. Of 4500 entries 3000
            // are visited and 1500 are left.
            const int i = e.sourceUrl.section(QLatin1Char('/'), -1).toInt();
            if (i % 3 == 0) { // delete the current entry
                EXPECT_TRUE(c.throughEnumerator ? en.deleteCurrent()
                                                : cache.deleteEntry(e.sourceUrl));
            } else if (i % 3 == 1 && i + 1 < n) {
                // and an entry ahead of the walk, already read ahead: it must not show up
                cache.deleteEntry(QStringLiteral("http://e/%1").arg(i + 1));
            }
        }
        if (batch) {
            // Committed before the store is cleared and filled again below, so that the refill for
            // the next case does not run inside this case's transaction.
            EXPECT_TRUE(batch->commit());
        }
        // The set drops repeats and the counter does not, so they agree only if no address was
        // handed out twice, for instance around a batch border.
        EXPECT_EQ(visits, seen.size());
        // Every entry is visited once, except those deleted ahead of the walk, which never are.
        for (int i = 0; i < n; ++i) {
            const bool deletedAhead = i % 3 == 2;
            EXPECT_EQ(seen.contains(QStringLiteral("http://e/%1").arg(i)), !deletedAhead) << i;
        }
        EXPECT_EQ(cache.count(), n / 3); // the i % 3 == 1 entries are left
        // Re-fill for the next case.
        ASSERT_TRUE(cache.clear());
        ASSERT_TRUE(cache.upsertMany(all));
    }
}

TEST(UrlCache, WalkVisitsAllAndSkipsWhatWasDeletedAhead)
{
    test_support::TempEnv env;
    UrlCache cache;
    const int n = 10;
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(cache.upsert(entry(QStringLiteral("u%1").arg(i), 1, QDateTime())));
    QStringList order;
    auto en = cache.enumerate();
    UrlCacheEntry e;
    while (en.next(e)) {
        order << e.sourceUrl;
        if (e.sourceUrl == "u2") {
            EXPECT_TRUE(en.deleteCurrent());
        }
        if (e.sourceUrl == "u4") {
            EXPECT_TRUE(cache.deleteEntry(QStringLiteral("u5")));
        }
    }
    // u2 is listed because it was deleted after its visit, u5 is missing because it was deleted
    // before its turn. Ten entries less these two leave eight.
    EXPECT_EQ(order, QStringList({"u0", "u1", "u2", "u3", "u4", "u6", "u7", "u8", "u9"}));
    // Once the walk has ended it stays ended: next keeps returning false, and there is no current
    // entry for deleteCurrent to remove.
    EXPECT_FALSE(en.next(e));
    EXPECT_FALSE(en.deleteCurrent());
    EXPECT_EQ(cache.count(), 8);
}

// The walk deletes the entry it read, by its row: an entry another program wrote anew under
// the same address after the walk read it (a new row, never listed by the walk) stays.
TEST(UrlCache, AWalkDeletesTheRowItReadNotANewEntryUnderItsAddress)
{
    test_support::TempEnv env;
    UrlCache cache;
    ASSERT_TRUE(cache.upsert(entry(QStringLiteral("u0"), 1, QDateTime())));
    ASSERT_TRUE(cache.upsert(entry(QStringLiteral("u1"), 1, QDateTime())));
    // Opens the same default path as a second connection and plays the other program. Its delete
    // and upsert give u0 a new row, while the walk still holds the old row as its current one.
    UrlCache other;
    auto en = cache.enumerate();
    UrlCacheEntry e;
    ASSERT_TRUE(en.next(e));
    ASSERT_EQ(e.sourceUrl, QStringLiteral("u0"));
    ASSERT_TRUE(other.deleteEntry(QStringLiteral("u0")));
    UrlCacheEntry renewed = entry(QStringLiteral("u0"), 1, QDateTime());
    renewed.title = QStringLiteral("written again");
    ASSERT_TRUE(other.upsert(renewed));

    EXPECT_FALSE(en.deleteCurrent()) << "the row it read is gone already";
    UrlCacheEntry found;
    ASSERT_TRUE(cache.find(QStringLiteral("u0"), &found));
    EXPECT_EQ(found.title, QStringLiteral("written again"));
    // A deletion that found nothing does not end the walk. It moves on and can delete its next
    // entry, so of the two entries present after the rewrite one is left.
    ASSERT_TRUE(en.next(e));
    EXPECT_TRUE(en.deleteCurrent());
    EXPECT_EQ(cache.count(), 1);
}

// A walk of the types alone goes over the same entries in the same order as a full walk, and
// deletes through marks as a full walk does.
TEST(UrlCache, AWalkOfTypesMatchesAFullWalk)
{
    test_support::TempEnv env;
    UrlCache cache;
    // Of these five types only 0x200000 lacks the NORMAL_CACHE_ENTRY bit. With 3000 entries dealt
    // out in turn, 4 x 600 = 2400 get marked and 600 stay.
    const quint32 types[] = {net::kHistoryEntryType, net::kTempFileEntryType, 0x200000,
                             net::kCookieEntryType, 0x5};
    for (int i = 0; i < 3000; ++i) // more than one read-ahead
        ASSERT_TRUE(cache.upsert(entry(QStringLiteral("u%1").arg(i), types[i % 5], QDateTime())));
    std::vector<quint32> full, typesOnly;
    {
        auto en = cache.enumerate();
        UrlCacheEntry e;
        while (en.next(e))
            full.push_back(e.entryType);
    }
    auto en = cache.enumerateTypes();
    UrlCacheEntry e;
    while (en.next(e)) {
        typesOnly.push_back(e.entryType);
        // This walk fills in the type and leaves address and times empty, so its entries cannot be
        // deleted by address. Marking works because the walk itself knows which row it is on.
        EXPECT_TRUE(e.sourceUrl.isEmpty() && !e.lastAccess.isValid());
        if (e.entryType & net::NORMAL_CACHE_ENTRY)
            en.markCurrent();
    }
    EXPECT_EQ(typesOnly, full);
    ASSERT_EQ(en.markedCount(), 2400u);
    // markCurrent only notes the row; nothing is removed until this call. The walk above therefore
    // ran over an unchanged store, which is what makes its order comparable with the full walk.
    EXPECT_TRUE(en.deleteMarked());
    EXPECT_EQ(cache.count(), 600);
}

namespace {

// A trigger that makes the store refuse to delete one address, as a failing write would.
void refuseToDelete(const QString& db, const QString& url)
{
    {
        // The connection and the query live in an inner block because Qt wants no QSqlDatabase or
        // QSqlQuery object left on a connection when removeDatabase is called for it.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "refuse-test");
        raw.setDatabaseName(db);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // The trigger is stored in the database file, so it also acts on deletions made through
        // the cache's own connection. ABORT undoes the failing statement but keeps the transaction
        // and its earlier changes. The address is pasted between single quotes, so it must not
        // contain one.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON entries WHEN "
                                          "old.url = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); "
                                          "END")
                               .arg(url)));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase("refuse-test");
}

} // namespace

// Marked entries go together, with their local files once the batch is committed; what was
// not marked, what another program deleted or wrote anew under a marked address meanwhile,
// and what it added stay as they are.
TEST(UrlCache, MarkedEntriesAreDeletedTogether)
{
    test_support::TempEnv env;
    const QString db = env.path("c/urlcache.sqlite");
    UrlCache cache(db);
    const int n = 700;
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(cache.upsert(entry(QStringLiteral("u%1").arg(i), 1, QDateTime())));
    ASSERT_TRUE(cache.storePageCopy("https://copy/", "<p>copy</p>", "", utc(2026, 1, 5, 9, 0)));
    UrlCacheEntry copy;
    ASSERT_TRUE(cache.find("https://copy/", &copy));
    UrlCache other(db);

    // Held in an optional so that the batch can be committed in the middle of the walk and a new
    // one begun in its place while the enumerator goes on.
    std::optional<UrlCache::Batch> batch(std::in_place, cache);
    ASSERT_TRUE(batch->isActive());
    QStringList walked;
    auto en = cache.enumerate();
    UrlCacheEntry e;
    while (en.next(e)) {
        walked << e.sourceUrl;
        const int i = e.sourceUrl.mid(1).toInt();
        // The empty title tells the original rows from the rewritten u2, which carries a title.
        // When the walk reaches that new row it is not marked, so it can only survive if the old
        // mark does not hit it.
        const bool numbered = e.sourceUrl.startsWith('u') && e.title.isEmpty();
        if (e.sourceUrl == "https://copy/" || (numbered && i % 2 == 0))
            en.markCurrent();
        // Deletes in portions during the walk. The first 200 marks are u0 to u398, the even ones.
        // deleteMarked empties the list, so the condition does not hold again at the next,
        // unmarked entry.
        if (en.markedCount() == 200) {
            EXPECT_TRUE(en.deleteMarked());
        }
        if (i == 10) {
            // Deleted before the walk read it, and marked entries deleted by another program
            // and written anew before the marks are deleted.
            EXPECT_TRUE(cache.deleteEntry("u11"));
            // The batch has to end here, since the other store could not write while this one
            // holds a write transaction. By now u0 to u10 have been walked and u2 is among the
            // marks; u690 is still to come.
            batch->commit();
            EXPECT_TRUE(other.deleteEntry("u690") && other.deleteEntry("u2"));
            UrlCacheEntry renewed = entry("u2", 1, QDateTime());
            renewed.title = "written again";
            EXPECT_TRUE(other.upsert(renewed));
            EXPECT_TRUE(other.upsert(entry("added", 1, QDateTime())));
            batch.emplace(cache);
            ASSERT_TRUE(batch->isActive());
        }
    }
    en.markCurrent(); // after the walk: nothing to mark
    // Takes the remaining marks: 350 even entries and the page copy make 351, less the 200 deleted
    // on the way leaves 151. Marks whose row is already gone, u2 in the first portion and u690 in
    // this one, do not make the call fail.
    EXPECT_TRUE(en.deleteMarked());
    EXPECT_EQ(en.markedCount(), 0u);
    EXPECT_TRUE(en.deleteMarked()) << "no marks left: nothing to do";
    EXPECT_TRUE(QFile::exists(copy.localFileName)) << "not before the commit";
    EXPECT_TRUE(batch->commit());

    // u11 never walked; u2 walked again as the new row it is; the copy and "added" walked.
    EXPECT_EQ(walked.size(), n + 2);
    EXPECT_EQ(walked.count("u2"), 2);
    EXPECT_EQ(walked.count("added"), 1);
    EXPECT_FALSE(QFile::exists(copy.localFileName));
    EXPECT_FALSE(cache.find("https://copy/"));
    UrlCacheEntry found;
    ASSERT_TRUE(cache.find("u2", &found)) << "a new row under a marked address stays";
    EXPECT_EQ(found.title, QStringLiteral("written again"));
    EXPECT_TRUE(cache.find("added"));
    for (int i = 0; i < n; ++i) {
        // These three do not follow the even and odd rule: u2 is even but exists again, u11 is odd
        // but was deleted by address, and u690 was removed by the other store. Of the rest, the
        // odd ones remain.
        if (i == 2 || i == 11 || i == 690)
            continue;
        EXPECT_EQ(cache.find(QStringLiteral("u%1").arg(i)), i % 2 == 1) << i;
    }
}

// A deletion the store refuses fails the marked entries as a whole: none of them goes, nor
// its file, the batch reports the failure, and what the batch deleted before stays deleted.
TEST(UrlCache, ARefusedDeletionOfMarkedEntriesKeepsThemAll)
{
    test_support::TempEnv env;
    const QString db = env.path("c/urlcache.sqlite");
    UrlCache cache(db);
    for (const char* url : {"https://a/", "https://b/", "https://c/", "https://d/"})
        ASSERT_TRUE(cache.storePageCopy(url, "<p>x</p>", "", utc(2026, 1, 5, 9, 0)));
    refuseToDelete(db, "https://c/");
    // Noted before anything is deleted, because the local file names cannot be looked up once the
    // rows are gone.
    std::vector<UrlCacheEntry> before;
    {
        auto en = cache.enumerate();
        UrlCacheEntry e;
        while (en.next(e))
            before.push_back(e);
    }
    ASSERT_EQ(before.size(), 4u);

    UrlCache::Batch batch(cache);
    auto en = cache.enumerate();
    UrlCacheEntry e;
    ASSERT_TRUE(en.next(e));
    en.markCurrent();
    EXPECT_TRUE(en.deleteMarked()); // a
    while (en.next(e))
        en.markCurrent(); // b, c, d
    // Only c is refused, yet b, which comes before it, and d must stay too: the marks of one call
    // are deleted as a unit. The marks are dropped even so, and a later call would not try them
    // again.
    EXPECT_FALSE(en.deleteMarked());
    EXPECT_EQ(en.markedCount(), 0u);
    // False here means that something in the batch failed, not that the batch was undone. The
    // deletion of a, made by an earlier and successful call, is still committed and its file is
    // removed.
    EXPECT_FALSE(batch.commit());

    EXPECT_FALSE(cache.find("https://a/"));
    EXPECT_FALSE(QFile::exists(before[0].localFileName));
    for (std::size_t i = 1; i < before.size(); ++i) {
        EXPECT_TRUE(cache.find(before[i].sourceUrl)) << i;
        EXPECT_TRUE(QFile::exists(before[i].localFileName)) << i;
    }
}

TEST(UrlCache, DeleteByUrlRemovesTheLocalFile)
{
    test_support::TempEnv env;
    UrlCache cache;
    ASSERT_TRUE(cache.storePageCopy(QStringLiteral("http://site/index.html"), "<html>hi</html>",
                                    QString(), utc(2026, 1, 5, 9, 0)));
    UrlCacheEntry e;
    ASSERT_TRUE(cache.find(QStringLiteral("http://site/index.html"), &e));
    ASSERT_TRUE(QFileInfo::exists(e.localFileName));
    // The entry is kept in a local variable because its file path is needed after the row has
    // gone. The later find passes no output pointer and so leaves that copy as it is.
    EXPECT_TRUE(cache.deleteEntry(e.sourceUrl));
    EXPECT_FALSE(QFileInfo::exists(e.localFileName));
    EXPECT_FALSE(cache.find(e.sourceUrl));
    EXPECT_FALSE(cache.deleteEntry(e.sourceUrl)); // nothing left to delete
    EXPECT_FALSE(cache.deleteEntry(QStringLiteral("http://never/")));

    // In a batch the file goes once the deletion is committed.
    ASSERT_TRUE(cache.storeCookie(QStringLiteral("u"), QStringLiteral("site/"), "a\n1\n",
                                  utc(2026, 1, 5, 9, 0)));
    // The cookie's address is built from user and site, here "Cookie:u@site/", so the test can
    // look up an entry that storeCookie named by itself.
    ASSERT_TRUE(cache.find(UrlCache::cookieUrl(QStringLiteral("u"), QStringLiteral("site/")), &e));
    {
        UrlCache::Batch batch(cache);
        ASSERT_TRUE(batch.isActive());
        EXPECT_TRUE(cache.deleteEntry(e.sourceUrl));
        // Removing the file before the commit would leave an entry without its copy if the
        // transaction were rolled back, so the file must still be here.
        EXPECT_TRUE(QFileInfo::exists(e.localFileName));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_FALSE(QFileInfo::exists(e.localFileName));
}

TEST(UrlCache, BrowserRecordsVisitsPageCopiesAndCookies)
{
    test_support::TempEnv env;
    UrlCache cache;
    const QDateTime t1 = utc(2026, 1, 5, 9, 0, 5);
    const QDateTime t2 = utc(2026, 1, 6, 10, 0);
    ASSERT_TRUE(cache.recordVisit(QStringLiteral("anna"), QStringLiteral("https://a.example/x"),
                                  QStringLiteral("Page A"), t1));
    UrlCacheEntry h;
    ASSERT_TRUE(cache.find(QStringLiteral("Visited: anna@https://a.example/x"), &h));
    EXPECT_EQ(h.entryType, 0x200001u);
    EXPECT_EQ(h.lastAccess, t1);
    EXPECT_EQ(h.useCount, 1);
    EXPECT_EQ(h.title, "Page A");
    EXPECT_TRUE(h.expires > t1);
    // A second visit to the same address updates the one entry: both counters go from 1 to 2 and
    // the time moves on. An empty title does not wipe out the one already known.
    ASSERT_TRUE(cache.recordVisit(QStringLiteral("anna"), QStringLiteral("https://a.example/x"),
                                  QString(), t2));
    ASSERT_TRUE(cache.find(h.sourceUrl, &h));
    EXPECT_EQ(h.useCount, 2);
    EXPECT_EQ(h.hitRate, 2);
    EXPECT_EQ(h.lastAccess, t2);
    EXPECT_EQ(h.title, "Page A");

    // Page copies: a hostile address still gives a plain generated name in the files folder.
    const QString hostile = QStringLiteral("http://evil/../../../../etc/passwd");
    ASSERT_TRUE(cache.storePageCopy(hostile, "<p>x</p>", QStringLiteral("HTTP/1.1 200 OK"), t1));
    UrlCacheEntry p;
    ASSERT_TRUE(cache.find(hostile, &p));
    EXPECT_EQ(p.entryType, 0x1u);
    // The file's folder must be exactly the files folder, so none of the address's ".." steps may
    // reach the file name. The size of 8 checked below is the byte length of the body.
    EXPECT_EQ(QFileInfo(p.localFileName).absolutePath(), cache.filesFolder());
    EXPECT_EQ(fileBytes(p.localFileName), "<p>x</p>");
    EXPECT_EQ(p.size, 8);
    EXPECT_EQ(p.headerInfo, "HTTP/1.1 200 OK");
    ASSERT_TRUE(cache.storePageCopy(hostile, "<p>second</p>", QString(), t2));
    UrlCacheEntry p2;
    ASSERT_TRUE(cache.find(hostile, &p2));
    EXPECT_EQ(p2.localFileName, p.localFileName); // same file, new content
    EXPECT_EQ(fileBytes(p2.localFileName), "<p>second</p>");
    EXPECT_EQ(p2.useCount, 2);

    UrlCacheEntry img;
    ASSERT_TRUE(cache.storePageCopy(QStringLiteral("https://a.example/pic.GIF?x=1"), "GIF89a",
                                    QString(), t1));
    ASSERT_TRUE(cache.find(QStringLiteral("https://a.example/pic.GIF?x=1"), &img));
    // The extension comes from the path without its query and in lower case: "pic.GIF?x=1" gives
    // "gif", both in the field and at the end of the file name.
    EXPECT_EQ(img.fileExtension, "gif");
    EXPECT_TRUE(img.localFileName.endsWith(".gif"));

    ASSERT_TRUE(cache.storeCookie(QStringLiteral("anna"), QStringLiteral("a.example/"),
                                  "id\n42\na.example/\n", t1, utc(2027, 1, 1, 0, 0)));
    UrlCacheEntry c;
    ASSERT_TRUE(cache.find(QStringLiteral("Cookie:anna@a.example/"), &c));
    EXPECT_EQ(c.entryType, 0x100001u);
    EXPECT_EQ(fileBytes(c.localFileName), "id\n42\na.example/\n");
    EXPECT_EQ(c.expires, utc(2027, 1, 1, 0, 0));
    EXPECT_EQ(c.fileExtension, "txt");

    // Three files: one for the page stored twice, one for the picture and one for the cookie. A
    // visit has no local copy. Clearing the store must remove the files along with the rows.
    EXPECT_EQ(QDir(cache.filesFolder()).entryList(QDir::Files).size(), 3);
    ASSERT_TRUE(cache.clear());
    EXPECT_EQ(cache.count(), 0);
    EXPECT_TRUE(QDir(cache.filesFolder()).entryList(QDir::Files).isEmpty());
}

TEST(UrlCache, DayQueryMatchesAFullWalkFilteredByLocalDay)
{
    test_support::TempEnv env;
    for (const char* tz : {"Asia/Tokyo", "America/New_York", "Europe/Berlin", "UTC"}) {
        SCOPED_TRACE(tz);
        ScopedTimeZone zone(tz);
        // Each zone gets its own database, so no entries carry over between passes. The slash in a
        // zone name is replaced, as "Asia/Tokyo" would otherwise add another folder level to the
        // path.
        UrlCache cache(env.path(QStringLiteral("day-%1/urlcache.sqlite")
                                    .arg(QString::fromLatin1(tz).replace('/', '-'))));
        std::vector<UrlCacheEntry> all;
        // Every 37 minutes over two months, across the March clock change, plus edge times.
        QDateTime t = utc(2026, 2, 20, 0, 0);
        // 37 minutes do not divide a day evenly, so the times shift from one day to the next and
        // fall at varying distances from midnight. This gives about 2300 entries over 59 days.
        for (int i = 0; t < utc(2026, 4, 20, 0, 0); ++i, t = t.addSecs(37 * 60))
            all.push_back(entry(QStringLiteral("http://d/%1").arg(i), 1, t));
        all.push_back(entry(QStringLiteral("late"), 0x200001, utc(2026, 1, 5, 23, 30)));
        all.push_back(entry(QStringLiteral("no-time"), 1, QDateTime()));
        ASSERT_TRUE(cache.upsertMany(all));

        // 8 March and 29 March 2026 are the days the clocks go forward in New York and in Berlin,
        // so they last 23 hours there. A day taken as its start plus 24 hours would pull in
        // entries from the next one.
        std::vector<QDate> days = {QDate(2026, 1, 5),  QDate(2026, 1, 6),  QDate(2026, 3, 8),
                                   QDate(2026, 3, 29), QDate(2026, 3, 30), QDate(2026, 4, 19)};
        for (const QDate& day : days) {
            std::vector<UrlCacheEntry> expected;
            for (const auto& e : walk(cache)) {
                // The slow but plain definition of the right answer: convert each time to the zone
                // in force and compare dates. Entries without a time belong to no day.
                if (e.lastAccess.isValid() && e.lastAccess.toLocalTime().date() == day)
                    expected.push_back(e);
            }
            EXPECT_EQ(cache.entriesLastAccessedOn(day), expected) << day.toString().toStdString();
        }
        // 23:30 UTC is the next day east of UTC and the same day west of it.
        const bool east = QString::fromLatin1(tz) == "Asia/Tokyo";
        const bool west = QString::fromLatin1(tz) == "America/New_York";
        auto hasLate = [&](const QDate& d) {
            for (const auto& e : cache.entriesLastAccessedOn(d)) {
                if (e.sourceUrl == "late")
                    return true;
            }
            return false;
        };
        // In Tokyo (UTC+9) 23:30 on the 5th is 08:30 on the 6th; in New York (UTC-5) it is 18:30
        // on the 5th. Swapping the sign of the offset would fail here.
        if (east) {
            EXPECT_TRUE(hasLate(QDate(2026, 1, 6)));
            EXPECT_FALSE(hasLate(QDate(2026, 1, 5)));
        }
        if (west) {
            EXPECT_TRUE(hasLate(QDate(2026, 1, 5)));
        }
        // An invalid day gives an empty result and must not match the entry whose time is not set.
        EXPECT_TRUE(cache.entriesLastAccessedOn(QDate()).empty());
    }
}

// A day's entries of one kind carry every field as the walk reads it: times that are unset,
// texts beyond ASCII, empty texts, a local copy's absolute path and the type.
TEST(UrlCache, DayQueryOfOneKindReadsEveryFieldAsTheWalk)
{
    test_support::TempEnv env;
    // With UTC as the local zone, the plain date() of a UTC time used for the expected list is
    // also the local day the query works with.
    ScopedTimeZone zone("UTC");
    UrlCache cache(env.path(QStringLiteral("kinds/urlcache.sqlite")));
    const QDateTime noon = utc(2026, 5, 4, 12, 0);
    std::vector<UrlCacheEntry> all;
    const quint32 kinds[] = {net::kHistoryEntryType, net::kCookieEntryType, net::NORMAL_CACHE_ENTRY,
                             0x10};
    for (int i = 0; i < 40; ++i) {
        UrlCacheEntry e =
            entry(QStringLiteral("http://k/%1").arg(i), kinds[i % 4], noon.addSecs(i * 60));
        e.useCount = i;
        e.hitRate = 100 - i;
        // From i = 1 on the size is 8,589,934,592 or more, beyond 32 bits. The differing divisors
        // below leave different fields empty in different entries, and i = 0 has all the optional
        // ones empty at once.
        e.size = qint64(i) << 33;
        e.lastModified = i % 3 ? noon.addDays(-i) : QDateTime();
        e.expires = i % 2 ? noon.addDays(i) : QDateTime();
        e.lastSync = i % 5 ? noon.addSecs(-i) : QDateTime();
        e.headerInfo = i % 2 ? QStringLiteral("HTTP/1.1 200 OK\r\n") : QString();
        e.fileExtension = i % 4 ? QStringLiteral("htm") : QString();
        e.title = QStringLiteral("Seite \u00fcber %1 \u2013 \U0001F600").arg(i);
        all.push_back(e);
    }
    all.push_back(
        entry(QStringLiteral("http://k/other-day"), net::kHistoryEntryType, noon.addDays(1)));
    ASSERT_TRUE(cache.upsertMany(all));
    ASSERT_TRUE(
        cache.storePageCopy(QStringLiteral("http://k/copy.htm"), "<p>copy</p>", QString(), noon));

    struct Case {
        const char* name;
        // The filter's parts, in order, are type bits that must be present, one exact type if
        // given, and types to leave out. Each case pairs it with a predicate that says the same in
        // plain code; an empty filter lets every type through.
        UrlCache::TypeFilter filter;
        std::function<bool(quint32)> wanted;
    };
    const Case cases[] = {
        {"history",
         {net::NORMAL_CACHE_ENTRY, net::kHistoryEntryType, {}},
         [](quint32 t) { return t == net::kHistoryEntryType; }},
        {"cookies",
         {net::NORMAL_CACHE_ENTRY, net::kCookieEntryType, {}},
         [](quint32 t) { return t == net::kCookieEntryType; }},
        {"temporary files",
         {net::NORMAL_CACHE_ENTRY, std::nullopt, {net::kHistoryEntryType, net::kCookieEntryType}},
         [](quint32 t) {
             return (t & net::NORMAL_CACHE_ENTRY) && t != net::kHistoryEntryType &&
                    t != net::kCookieEntryType;
         }},
        {"every kind", {}, [](quint32) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UrlCacheEntry> expected;
        for (const auto& e : walk(cache))
            if (e.lastAccess.date() == noon.date() && c.wanted(e.entryType))
                expected.push_back(e);
        // Without this, a case that matched nothing would compare two empty lists and pass without
        // testing the filter.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(cache.entriesLastAccessedOn(noon.date(), c.filter), expected);
    }
    const std::vector<UrlCacheEntry> files = cache.entriesLastAccessedOn(
        noon.date(),
        {net::NORMAL_CACHE_ENTRY, std::nullopt, {net::kHistoryEntryType, net::kCookieEntryType}});
    // Reads the copy through the path the day query returned, which shows that the path is usable
    // as it stands and not just equal to what the walk gives.
    const auto copy = std::find_if(files.begin(), files.end(), [](const UrlCacheEntry& e) {
        return e.sourceUrl == QLatin1String("http://k/copy.htm");
    });
    ASSERT_NE(copy, files.end());
    EXPECT_EQ(fileBytes(copy->localFileName), "<p>copy</p>");
}

TEST(UrlCache, CorruptDatabaseIsMovedAsideAndRecreatedEmpty)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    // The 16 bytes are SQLite's full magic string, including its closing zero byte. With 8176
    // bytes of filler the file is 8192 bytes long, like the other case, but this one looks like a
    // database until the rest of its header is read.
    QByteArray badHeader("SQLite format 3", 16);
    badHeader += QByteArray(8176, '\x7f');
    const Case cases[] = {{"garbage", QByteArray(8192, 'Z')}, {"damaged header", badHeader}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempEnv env;
        const QString path = UrlCache::defaultDatabasePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(test_support::writeFile(path, c.content));
        // Capturing has to begin before the constructor, since the damaged file is found, moved
        // and reported on while the store opens. The message must be exactly one line.
        testing::internal::CaptureStderr();
        UrlCache cache;
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(cache.isOpen()) << cache.lastError().toStdString();
        EXPECT_NE(err.find("moved to"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(cache.count(), 0);
        const QStringList aside =
            QDir(QFileInfo(path).absolutePath())
                .entryList({QStringLiteral("urlcache.sqlite.corrupt-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        // The old file is only renamed, so its bytes must be unchanged under the new name, while
        // the new store in its place is empty and takes writes.
        EXPECT_EQ(fileBytes(QFileInfo(path).absolutePath() + '/' + aside[0]), c.content);
        ASSERT_TRUE(cache.recordVisit(QStringLiteral("u"), QStringLiteral("http://x/"), QString(),
                                      utc(2026, 1, 5, 9, 0)));
        EXPECT_EQ(cache.count(), 1);
    }
}

TEST(UrlCache, TwoOpenStoresSeeEachOthersWrites)
{
    test_support::TempEnv env;
    UrlCache writer;
    UrlCache reader;
    ASSERT_TRUE(writer.isOpen() && reader.isOpen());
    ASSERT_TRUE(writer.recordVisit(QStringLiteral("u"), QStringLiteral("http://x/"), QString(),
                                   utc(2026, 1, 5, 9, 0)));
    EXPECT_TRUE(reader.find(QStringLiteral("Visited: u@http://x/")));
    {
        // While one store writes in a transaction the other still reads the last committed state.
        UrlCache::Batch batch(writer);
        ASSERT_TRUE(batch.isActive());
        ASSERT_TRUE(writer.recordVisit(QStringLiteral("u"), QStringLiteral("http://y/"), QString(),
                                       utc(2026, 1, 5, 9, 1)));
        EXPECT_EQ(reader.count(), 1);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(reader.count(), 2);
    ASSERT_TRUE(writer.deleteEntry(QStringLiteral("Visited: u@http://y/")));
    // Only the visit to x is left by now. The other store deletes it right after this walk has
    // read it, and the walk must then end normally.
    auto en = reader.enumerate();
    UrlCacheEntry e;
    ASSERT_TRUE(en.next(e));
    EXPECT_TRUE(writer.deleteEntry(e.sourceUrl)); // the other store deletes mid-walk
    EXPECT_FALSE(en.next(e));
    EXPECT_EQ(reader.count(), 0);
}

// The other program of the two-process test below; skipped when run on its own.
TEST(UrlCacheSecondProcess, WritesVisits)
{
    const QString db = qEnvironmentVariable("NET_URLCACHE_TEST_DB");
    if (db.isEmpty())
        GTEST_SKIP() << "runs only as the second process of TwoProcessesWriteAtOnce";
    // Opens the path handed over by the parent and makes no TempEnv of its own, as both processes
    // have to work on one and the same database.
    UrlCache cache(db);
    ASSERT_TRUE(cache.isOpen());
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(cache.recordVisit(QStringLiteral("child"), QStringLiteral("http://c/%1").arg(i),
                                      QString(), utc(2026, 1, 5, 9, 0)))
            << cache.lastError().toStdString();
    }
}

TEST(UrlCache, TwoProcessesWriteAtOnce)
{
    test_support::TempEnv env;
    const QString db = env.path("shared/urlcache.sqlite");
    UrlCache cache(db);
    ASSERT_TRUE(cache.isOpen());
    QProcess child;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("NET_URLCACHE_TEST_DB"), db);
    child.setProcessEnvironment(pe);
    // Starts this same test program again, limited to the one test that does the child's part; the
    // variable set above tells that test which database to open.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=UrlCacheSecondProcess.WritesVisits")});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Start writing once the child is in its test, so that both write at the same time.
    QByteArray out;
    // gtest prints "[ RUN" as a test begins, so this waits for that marker and not merely for the
    // process to exist. The output is collected because it goes into the message if the child
    // fails.
    while (!out.contains("[ RUN") && child.waitForReadyRead(10000))
        out += child.readAllStandardOutput();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(cache.recordVisit(QStringLiteral("parent"),
                                      QStringLiteral("http://p/%1").arg(i), QString(),
                                      utc(2026, 1, 5, 9, 0)))
            << cache.lastError().toStdString();
    }
    if (!child.waitForFinished(60000))
        child.kill();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << (out + child.readAllStandardOutput()).toStdString();
    // The two sides use different users and addresses, so no row replaces another and 2 x 1000
    // must be there. A skipped child test would also exit with 0, and this count would show it.
    EXPECT_EQ(cache.count(), 2000);
    EXPECT_EQ(walk(cache).size(), 2000u);
}

// The store holds the user's history, page copies and cookies: nobody else may read them, with
// the umask most users have, and a store that an earlier version left readable is repaired when
// it is opened.
TEST(UrlCache, StoreFolderDatabaseAndCopiesArePrivate)
{
    // Set before anything is created. With 022 a file made with default rights ends up as 0644,
    // readable by everyone, so the check passes only if the store restricts the rights itself.
    test_support::ScopedUmask usual(022);
    test_support::TempEnv env;
    const QString folder = QFileInfo(UrlCache::defaultDatabasePath()).absolutePath();
    // Everything below this folder has its rights opened up further down, so the test stops here
    // if the path is not inside the temporary environment.
    ASSERT_TRUE(folder.startsWith(env.root()));
    {
        UrlCache cache;
        ASSERT_TRUE(cache.isOpen());
        ASSERT_TRUE(cache.recordVisit("u", "https://a/", "A", utc(2026, 1, 5, 9, 0)));
        ASSERT_TRUE(cache.storePageCopy("https://a/", "<p>a</p>", "", utc(2026, 1, 5, 9, 0)));
        ASSERT_TRUE(cache.storeCookie("u", "a.example/", "id=secret\n", utc(2026, 1, 5, 9, 0)));
        // Checked once with the store open, when SQLite may keep extra files beside the database,
        // and again after it has closed.
        EXPECT_EQ(test_support::notPrivate(folder), QStringList());
    }
    EXPECT_EQ(test_support::notPrivate(folder), QStringList());

    // As an earlier version left it: everything readable by all.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // The iterator lists only what lies below the folder, so the folder itself is added by hand.
    // The list is complete before any rights are changed.
    QStringList all{folder};
    while (it.hasNext())
        all << it.next();
    for (const QString& path : all)
        ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
    // Makes sure the rights were really loosened. Otherwise the last check would pass without
    // showing that opening the store repairs anything.
    ASSERT_NE(test_support::notPrivate(folder), QStringList());
    UrlCache again;
    ASSERT_TRUE(again.isOpen());
    EXPECT_EQ(test_support::notPrivate(folder), QStringList());
}

// A kill between the commit of a deletion and the removal of its copies leaves copies that no
// entry names; the sweep removes them and keeps every copy an entry still names.
TEST(UrlCache, SweepRemovesCopiesNoEntryNames)
{
    test_support::TempEnv env;
    const QString db = env.path("c/urlcache.sqlite");
    UrlCache cache(db);
    ASSERT_TRUE(cache.storePageCopy("https://gone/", "<p>gone</p>", "", utc(2026, 1, 5, 9, 0)));
    ASSERT_TRUE(cache.storePageCopy("https://kept/", "<p>kept</p>", "", utc(2026, 1, 5, 9, 0)));
    UrlCacheEntry gone, kept;
    ASSERT_TRUE(cache.find("https://gone/", &gone));
    ASSERT_TRUE(cache.find("https://kept/", &kept));
    {
        // Another program's committed deletion whose file removal never came.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "sweep-test");
        raw.setDatabaseName(db);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // Plain SQL goes past the cache's own deletion code, so the row disappears and the file
        // stays, just as after a kill between the two steps.
        ASSERT_TRUE(q.exec("DELETE FROM entries WHERE url = 'https://gone/'"));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase("sweep-test");
    ASSERT_TRUE(QFile::exists(gone.localFileName));
    // A second kind of leftover, a partly written file that never had an entry. The sweep goes by
    // whether an entry names the file, not by what the name looks like.
    ASSERT_TRUE(test_support::writeFile(cache.filesFolder() + "/half.htm.Ab12Cd", "<p>ha"));

    EXPECT_TRUE(cache.removeUnlistedFiles());
    EXPECT_FALSE(QFile::exists(gone.localFileName));
    EXPECT_FALSE(QFile::exists(cache.filesFolder() + "/half.htm.Ab12Cd"));
    EXPECT_EQ(fileBytes(kept.localFileName), QByteArray("<p>kept</p>"));

    // While another program writes, the sweep waits its time out and removes nothing.
    UrlCache other(db);
    // The open batch holds the write transaction for the rest of the test. The short busy timeout
    // set below keeps the sweep from waiting long for it.
    UrlCache::Batch writing(other);
    ASSERT_TRUE(writing.isActive());
    ASSERT_TRUE(test_support::writeFile(cache.filesFolder() + "/being-written.htm", "<p>"));
    cache.setBusyTimeout(50);
    // A file no entry names may belong to a row the other program has not committed yet. The sweep
    // must therefore give up and return false when it cannot get its turn, and leave the file
    // alone.
    EXPECT_FALSE(cache.removeUnlistedFiles());
    EXPECT_TRUE(QFile::exists(cache.filesFolder() + "/being-written.htm"));
}
