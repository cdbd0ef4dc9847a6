/*
 * Tests how the listing turns a URL cache into three record lists, by a full walk or for one local
 * day, and how a walk deletes. Each test builds its own cache, fills it in a known order and
 * compares the lists, the entries left in the store and the return values. An entry's type picks
 * its list, and its times are converted to the process time zone. A non-empty CacheDeleteMode
 * makes EnumUrlCache delete in committed batches, which the tests watch through the BatchCommitted
 * callback.
 */
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "history_viewer/url_cache_listing.h"
#include "platform/net/url_cache.h"
#include "tests/history_viewer/viewer_fixtures.h"
#include "tests/support/temp_env.h"

using lindhop::CacheList;
using lindhop::UrlCacheListing;
using lindhop::UrlCacheRecords;
using net::UrlCacheEntry;
using viewer_test::entry;
using viewer_test::ScopedTimeZone;
using viewer_test::utc;

namespace {

// The three output lists in one value, so a test can compare them or pick one through a pointer to
// member.
struct Lists {
    UrlCacheRecords temp, history, cookies;
};

// Runs a full walk into fresh lists and drops its result; tests that check success or failure call
// EnumUrlCache themselves.
Lists walk(UrlCacheListing& listing)
{
    Lists l;
    listing.EnumUrlCache(l.temp, l.history, l.cookies);
    return l;
}

QStringList sourceUrls(const UrlCacheRecords& records)
{
    QStringList out;
    for (const auto& r : records)
        out << r.sourceUrl;
    return out;
}

} // namespace

TEST(UrlCacheListing, EntryTypeDecidesTheList)
{
    struct Case {
        quint32 type;
        CacheList list;
    };
    // Without the bit 0x1 an entry is on no list. With it, only the exact values 0x100001 and
    // 0x200001 mean cookie and history; a further flag, as in 0x100005, or both kinds at once, as
    // in 0x300001, puts it with the temporary files.
    const Case cases[] = {
        {0x100001, CacheList::Cookies},
        {0x200001, CacheList::History},
        {0x1, CacheList::TempFiles},
        {0x100005, CacheList::TempFiles}, // a sticky cookie is not "exactly a cookie"
        {0x200005, CacheList::TempFiles},
        {0x300001, CacheList::TempFiles},
        {0x100000, CacheList::None}, // no normal bit
        {0x200000, CacheList::None},
        {0x4, CacheList::None},
        {0x0, CacheList::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lindhop::listForEntryType(c.type), c.list) << std::hex << c.type;
}

TEST(UrlCacheListing, WalkSortsEntriesIntoThreeListsInCacheOrder)
{
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    ASSERT_TRUE(cache.isOpen());
    const QDateTime t = utc(2024, 5, 6, 10, 0);
    // Kinds are mixed on purpose, so each list must keep the cache's order across the gaps. Of the
    // nine, three are temporary, two history, two cookies, and two lack the normal bit.
    const struct {
        const char* url;
        quint32 type;
    } input[] = {
        {"Cookie:u@a.example/", 0x100001}, {"Visited: u@https://a/", 0x200001},
        {"https://a/page.html", 0x1},      {"Cookie:u@sticky.example/", 0x100005},
        {"https://hidden.example/", 0x4},  {"Visited: u@http://b/", 0x200001},
        {"Cookie:u@b.example/", 0x100001}, {"https://c/x.css", 0x1},
        {"ie:no-normal-bit", 0x200000},
    };
    // Stored one at a time, which fixes the order the walk is expected to follow.
    for (const auto& in : input)
        ASSERT_TRUE(cache.upsert(entry(in.url, in.type, t)));

    UrlCacheListing listing(cache);
    Lists l = walk(listing);
    EXPECT_EQ(sourceUrls(l.temp),
              QStringList({"https://a/page.html", "Cookie:u@sticky.example/", "https://c/x.css"}));
    EXPECT_EQ(sourceUrls(l.history),
              QStringList({"Visited: u@https://a/", "Visited: u@http://b/"}));
    EXPECT_EQ(sourceUrls(l.cookies), QStringList({"Cookie:u@a.example/", "Cookie:u@b.example/"}));
    EXPECT_EQ(cache.count(), 9) << "a reading walk deletes nothing";

    // A second walk starts from empty lists, not from what the caller passed in.
    Lists again = walk(listing);
    EXPECT_EQ(again.temp.size(), 3u);
    EXPECT_EQ(again.history.size(), 2u);
    EXPECT_EQ(again.cookies.size(), 2u);
}

// Both with the records kept and without them (the walk then reads only the types): the same
// entries go, with their copies.
TEST(UrlCacheListing, DeleteModeDeletesEveryNormalEntryAndStillFillsTheLists)
{
    for (const bool keepRecords : {true, false}) {
        SCOPED_TRACE(keepRecords ? "records kept" : "no records");
        test_support::TempEnv env;
        net::UrlCache cache(env.path("cache/urlcache.sqlite"));
        const QDateTime t = utc(2024, 5, 6, 10, 0);
        ASSERT_TRUE(cache.storeCookie("u", "a.example/", "id=1\n", t));
        ASSERT_TRUE(cache.recordVisit("u", "https://a/", "A", t));
        ASSERT_TRUE(cache.storePageCopy("https://a/", "<html>a</html>", "", t));
        ASSERT_TRUE(cache.upsert(entry("Cookie:u@sticky/", 0x100005, t)));
        ASSERT_TRUE(cache.upsert(entry("group:no-normal-bit", 0x200000, t)));
        ASSERT_TRUE(cache.upsert(entry("sticky-only", 0x4, t)));
        UrlCacheEntry cookie, page;
        ASSERT_TRUE(cache.find(net::UrlCache::cookieUrl("u", "a.example/"), &cookie));
        ASSERT_TRUE(cache.find("https://a/", &page));
        // The files must exist beforehand, or finding them missing after the walk would prove
        // nothing.
        ASSERT_TRUE(QFile::exists(cookie.localFileName) && QFile::exists(page.localFileName));

        UrlCacheListing listing(cache);
        // A non-empty text turns deleting on for the walks that follow, until it is cleared.
        listing.CacheDeleteMode = "x";
        listing.KeepRecords = keepRecords;
        Lists l = walk(listing);
        listing.CacheDeleteMode.clear();

        // Four entries have the normal bit: the cookie, the visit, the page copy and the sticky
        // cookie. The last two make up the temporary files. All four are deleted in both rounds,
        // but listed only when records are kept.
        EXPECT_EQ(l.cookies.size(), keepRecords ? 1u : 0u);
        EXPECT_EQ(l.history.size(), keepRecords ? 1u : 0u);
        EXPECT_EQ(l.temp.size(), keepRecords ? 2u : 0u);
        EXPECT_EQ(cache.count(), 2) << "only the entries without the normal bit stay";
        EXPECT_TRUE(cache.find("group:no-normal-bit"));
        EXPECT_TRUE(cache.find("sticky-only"));
        EXPECT_FALSE(QFile::exists(cookie.localFileName)) << "a deleted entry takes its copy along";
        EXPECT_FALSE(QFile::exists(page.localFileName));

        // The flag back off: the next walk only reads, and fills the lists whatever the
        // records flag says.
        ASSERT_TRUE(cache.upsert(entry("https://b/", 0x1, t)));
        Lists after = walk(listing);
        EXPECT_EQ(sourceUrls(after.temp), QStringList{"https://b/"});
        EXPECT_TRUE(after.history.empty() && after.cookies.empty());
        // The two entries without the normal bit plus the new one, which the reading walk must not
        // touch.
        EXPECT_EQ(cache.count(), 3);
    }
}

// A delete-everything walk commits as it goes: what it deleted is gone for every program
// before the walk ends (a walk that is stopped keeps it), and another program can write between
// two batches instead of waiting for the whole walk.
TEST(UrlCacheListing, DeleteWalkCommitsInBatches)
{
    for (const bool keepRecords : {true, false}) {
        SCOPED_TRACE(keepRecords ? "records kept" : "no records");
        test_support::TempEnv env;
        const QString db = env.path("cache/urlcache.sqlite");
        net::UrlCache cache(db);
        std::vector<UrlCacheEntry> entries;
        for (int i = 0; i < 25; ++i)
            entries.push_back(
                entry(QStringLiteral("https://e/%1").arg(i), 0x1, utc(2024, 5, 6, 12, 0)));
        ASSERT_TRUE(cache.upsertMany(entries));

        net::UrlCache other(db);
        // A second connection to the same file with a short wait: if the walk still held the store
        // in its callback, the write would fail after 100 ms instead of blocking the test.
        other.setBusyTimeout(100);
        std::vector<qint64> seenByOther;
        int writesByOther = 0;
        UrlCacheListing listing(cache);
        listing.DeleteBatchSize = 10;
        listing.DeleteBatchMs = 60'000; // batches by count alone here
        // Runs after each commit, so the second connection counts what is really in the file at
        // that moment, then adds an entry of its own. A successful write adds 1 to writesByOther.
        listing.BatchCommitted = [&] {
            seenByOther.push_back(other.count());
            // An entry no walk deletes (no normal bit), written while the walk goes on.
            writesByOther += other.upsert(entry(QStringLiteral("kept:%1").arg(writesByOther),
                                                0x200000, utc(2024, 5, 6, 12, 0)));
        };
        listing.CacheDeleteMode = QStringLiteral("x");
        listing.KeepRecords = keepRecords;
        Lists l;
        EXPECT_TRUE(listing.EnumUrlCache(l.temp, l.history, l.cookies));
        listing.CacheDeleteMode.clear();

        EXPECT_EQ(l.temp.size(), keepRecords ? 25u : 0u);
        // The count is taken before the write: 25 - 10 = 15, then 15 + 1 - 10 = 6, then 6 + 1 - 5
        // = 2. The third write leaves the final 3.
        EXPECT_EQ(seenByOther, (std::vector<qint64>{15, 6, 2}));
        EXPECT_EQ(writesByOther, 3);
        EXPECT_EQ(cache.count(), 3);
    }
}

// A batch ends by the time it has held the store, not after a few hundred entries: each commit
// writes again every index page its deletions touched, so a large cache deleted in small
// batches took three times as long as in one.
TEST(UrlCacheListing, DeleteWalkBatchesAreBoundedByTimeHeld)
{
    struct Case {
        const char* what;
        int batchMs;
        int batchSize;
        int entries;
        int commits;
    };
    // A batch ends at whichever bound is reached first. Zero milliseconds is used up after one
    // entry, so five entries take five commits; a size of 4 splits ten entries into 4, 4 and 2.
    const Case cases[] = {
        {"no count bound by default: 1,200 entries in one batch", 60'000, -1, 1200, 1},
        {"no time to hold the store: a commit after each entry", 0, 0, 5, 5},
        {"a count bound as well", 60'000, 4, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempEnv env;
        net::UrlCache cache(env.path("cache/urlcache.sqlite"));
        std::vector<UrlCacheEntry> entries;
        for (int i = 0; i < c.entries; ++i)
            entries.push_back(
                entry(QStringLiteral("https://e/%1").arg(i), 0x1, utc(2024, 5, 6, 12, 0)));
        ASSERT_TRUE(cache.upsertMany(entries));

        UrlCacheListing listing(cache);
        // A negative value leaves the listing's own default in place, which is what the first case
        // tests for the size.
        if (c.batchMs >= 0)
            listing.DeleteBatchMs = c.batchMs;
        if (c.batchSize >= 0)
            listing.DeleteBatchSize = c.batchSize;
        int commits = 0;
        listing.BatchCommitted = [&] { ++commits; };
        listing.CacheDeleteMode = QStringLiteral("x");
        Lists l;
        EXPECT_TRUE(listing.EnumUrlCache(l.temp, l.history, l.cookies));
        EXPECT_EQ(l.temp.size(), std::size_t(c.entries));
        EXPECT_EQ(commits, c.commits);
        EXPECT_EQ(cache.count(), 0);
    }
}

// A deletion the store refuses stops the walk with a failure: the batches committed before
// stay deleted, the entries of the refused batch all stay, and so does everything after.
TEST(UrlCacheListing, ARefusedDeletionStopsTheWalkWithTheStoreWhole)
{
    struct Case {
        const char* what;
        int batchSize;
        int entries;
        int refused;
        int deleted; // -1: only what is checked below
    };
    // Entries count from 0. With batches of 100, entries 0 to 199 are committed; number 250 falls
    // in the third batch, which is undone as a whole, so 200 are gone. A batch size of 0 sets no
    // bound by count.
    const Case cases[] = {
        {"batches by count", 100, 600, 250, 200},
        {"one long batch, deleted in parts", 0, 1500, 900, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempEnv env;
        const QString db = env.path("cache/urlcache.sqlite");
        net::UrlCache cache(db);
        std::vector<UrlCacheEntry> entries;
        for (int i = 0; i < c.entries; ++i)
            entries.push_back(
                entry(QStringLiteral("https://e/%1").arg(i), 0x1, utc(2024, 5, 6, 12, 0)));
        ASSERT_TRUE(cache.upsertMany(entries));
        {
            // The inner block destroys the query and the connection object before
            // removeDatabase(), which Qt requires: a connection still in use must not be removed.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "refuse-test");
            raw.setDatabaseName(db);
            ASSERT_TRUE(raw.open());
            QSqlQuery q(raw);
            // The trigger is stored in the database file, so it also fires for the cache's own
            // connection. It aborts the deletion of one address and lets the others through.
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON entries "
                                              "WHEN old.url = 'https://e/%1' BEGIN SELECT "
                                              "RAISE(ABORT, 'refused'); END")
                                   .arg(c.refused)));
            q.finish();
            raw.close();
        }
        QSqlDatabase::removeDatabase("refuse-test");

        UrlCacheListing listing(cache);
        listing.DeleteBatchSize = c.batchSize;
        listing.DeleteBatchMs = 60'000;
        listing.CacheDeleteMode = QStringLiteral("x");
        Lists l;
        EXPECT_FALSE(listing.EnumUrlCache(l.temp, l.history, l.cookies));
        listing.CacheDeleteMode.clear();

        // What is gone is the start of the walk, listed, and the refused entry is not part of it.
        int gone = 0;
        // Counts the missing entries from the start up to the first one still there. Together with
        // the total below this shows there is no hole further on: entries minus this number must
        // all be left.
        while (gone < c.entries && !cache.find(QStringLiteral("https://e/%1").arg(gone)))
            ++gone;
        EXPECT_LT(gone, c.refused);
        // Records are listed as they are read, before their batch is committed, so the list can
        // hold entries that are still in the store: in the first case at least 250 listed against
        // 200 deleted.
        EXPECT_GE(l.temp.size(), std::size_t(c.refused));
        EXPECT_EQ(cache.count(), c.entries - gone) << "only a start of the walk is deleted";
        if (c.deleted >= 0) {
            EXPECT_EQ(gone, c.deleted);
        }
    }
}

// Deleting every entry writes all over the address index, out of its order: the walk keeps the
// store's pages in memory while it runs, so that no page is read from the file twice, and gives
// the memory back after.
TEST(UrlCacheListing, DeleteWalkKeepsTheStoresPagesForItsLength)
{
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    ASSERT_TRUE(cache.upsert(entry("https://e/1", 0x1, utc(2024, 5, 6, 12, 0))));
    const int before = cache.pageCacheKb();
    // A positive size is needed for the comparison at the end to mean anything.
    ASSERT_GT(before, 0);
    UrlCacheListing listing(cache);
    int during = 0;
    // The larger size holds only while the walk runs, so it is read from inside the callback. One
    // entry is enough for one commit, and so for one call.
    listing.BatchCommitted = [&] { during = cache.pageCacheKb(); };
    listing.CacheDeleteMode = QStringLiteral("x");
    Lists l;
    EXPECT_TRUE(listing.EnumUrlCache(l.temp, l.history, l.cookies));
    EXPECT_GE(during, 32 * 1024);
    EXPECT_EQ(cache.pageCacheKb(), before);

    // A reading walk leaves the store as it is.
    listing.CacheDeleteMode.clear();
    during = 0;
    EXPECT_TRUE(listing.EnumUrlCache(l.temp, l.history, l.cookies));
    EXPECT_EQ(cache.pageCacheKb(), before);
}

TEST(UrlCacheListing, EmptyCacheGivesEmptyListsInBothModes)
{
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    UrlCacheListing listing(cache);
    Lists l;
    // A leftover record in each list shows that the walk clears what the caller passes in, even
    // when it finds nothing.
    l.temp.push_back({});
    l.history.push_back({});
    l.cookies.push_back({});
    listing.EnumUrlCache(l.temp, l.history, l.cookies);
    EXPECT_TRUE(l.temp.empty() && l.history.empty() && l.cookies.empty());
    // The same lists again in delete mode: with nothing to delete the walk must still end with
    // them empty.
    listing.CacheDeleteMode = "x";
    listing.EnumUrlCache(l.temp, l.history, l.cookies);
    EXPECT_TRUE(l.temp.empty() && l.history.empty() && l.cookies.empty());
}

TEST(UrlCacheListing, RecordCarriesEveryFieldInLocalTime)
{
    ScopedTimeZone tz("UTC-2"); // two hours east of UTC, no daylight saving
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    UrlCacheEntry e = entry("https://a/x.png", 0x1, utc(2024, 3, 1, 23, 30, 15));
    e.useCount = 3;
    e.hitRate = 7;
    e.size = 12345;
    e.lastModified = utc(2024, 2, 1, 8, 0, 1);
    e.expires = utc(2024, 4, 1, 0, 0, 0);
    e.lastSync = utc(2024, 3, 1, 12, 0, 0);
    e.headerInfo = "HTTP/1.1 200 OK";
    e.fileExtension = "png";
    // Stored with content, which gives the entry a local file; the second entry is stored without
    // any, so its file name stays empty.
    ASSERT_TRUE(cache.upsertWithContent(e, QByteArray(12345, 'p')));
    UrlCacheEntry big = entry("https://a/big.iso", 0x1, utc(2024, 3, 1, 1, 0));
    // 2^32 does not fit the record's 32-bit size. Cutting off the upper bits would give 0, so the
    // record is expected to hold the largest value, 2147483647.
    big.size = qint64(1) << 32;
    ASSERT_TRUE(cache.upsert(big));

    UrlCacheListing listing(cache);
    Lists l = walk(listing);
    ASSERT_EQ(l.temp.size(), 2u);
    const lindhop::UrlCacheRecord& r = l.temp[0];
    EXPECT_EQ(r.sourceUrl, "https://a/x.png");
    EXPECT_FALSE(r.localFileName.isEmpty());
    EXPECT_TRUE(QFileInfo(r.localFileName).isAbsolute());
    EXPECT_EQ(r.useCount, 3);
    EXPECT_EQ(r.hitRate, 7);
    EXPECT_EQ(r.size, 12345);
    // 23:30:15 UTC on 1 March is 01:30:15 on 2 March two hours further east, so the date moves
    // along with the hour.
    EXPECT_EQ(r.lastAccess, QDateTime(QDate(2024, 3, 2), QTime(1, 30, 15)));
    EXPECT_EQ(r.lastAccess.date(), QDate(2024, 3, 2)) << "the local calendar day";
    EXPECT_EQ(r.lastAccess.time(), QTime(1, 30, 15));
    EXPECT_EQ(r.lastModified, QDateTime(QDate(2024, 2, 1), QTime(10, 0, 1)));
    EXPECT_EQ(r.expires, QDateTime(QDate(2024, 4, 1), QTime(2, 0, 0)));
    EXPECT_EQ(r.lastSync, QDateTime(QDate(2024, 3, 1), QTime(14, 0, 0)));
    EXPECT_EQ(r.headerInfo, "HTTP/1.1 200 OK");
    EXPECT_EQ(r.fileExtension, "png");

    const lindhop::UrlCacheRecord& b = l.temp[1];
    EXPECT_EQ(b.size, std::numeric_limits<qint32>::max());
    EXPECT_TRUE(b.headerInfo.isEmpty());
    EXPECT_TRUE(b.localFileName.isEmpty());
    EXPECT_FALSE(b.expires.isValid()) << "a time the store does not have stays unset";
}

TEST(UrlCacheListing, FileTimeToDateDropsMillisecondsAndKeepsUnsetTimes)
{
    ScopedTimeZone tz("UTC0");
    // 999 ms tells cutting from rounding: rounding would give 12:00:01, but 12:00:00 is expected.
    // The zone is UTC, so the hour does not shift.
    QDateTime withMs(QDate(2024, 1, 1), QTime(12, 0, 0, 999), Qt::UTC);
    EXPECT_EQ(lindhop::FileTimeToDate(withMs), QDateTime(QDate(2024, 1, 1), QTime(12, 0, 0)));
    // An unset time must stay unset and not become some default date.
    EXPECT_FALSE(lindhop::FileTimeToDate(QDateTime()).isValid());
}

// 23:30 UTC is already the next day east of UTC and still the same day west of it; the walk
// and the day query agree on it.
TEST(UrlCacheListing, LastAccessIsALocalDay)
{
    struct Case {
        const char* tz;
        QDate expectedDay;
    };
    // The sign in these zone names is reversed: in "UTC-9" it is 08:30 on the 7th, in "UTC+5"
    // 18:30 on the 6th.
    const Case cases[] = {
        {"UTC-9", QDate(2024, 5, 7)}, // east
        {"UTC0", QDate(2024, 5, 6)},
        {"UTC+5", QDate(2024, 5, 6)}, // west
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        ScopedTimeZone tz(c.tz);
        test_support::TempEnv env;
        net::UrlCache cache(env.path("cache/urlcache.sqlite"));
        ASSERT_TRUE(cache.recordVisit("u", "https://late/", "", utc(2024, 5, 6, 23, 30)));
        // A page copy at the same moment puts a record in a second list, so the day query is
        // checked for more than history.
        ASSERT_TRUE(cache.storePageCopy("https://late/", "x", "", utc(2024, 5, 6, 23, 30)));
        UrlCacheListing listing(cache);

        Lists l = walk(listing);
        ASSERT_EQ(l.history.size(), 1u);
        EXPECT_EQ(l.history[0].lastAccess.date(), c.expectedDay);

        Lists onDay;
        listing.EnumUrlCacheOnDay(c.expectedDay, onDay.temp, onDay.history, onDay.cookies);
        // Whole records are compared, so the day query has to fill the same fields as the walk.
        EXPECT_EQ(onDay.history, l.history);
        EXPECT_EQ(onDay.temp, l.temp);
        // The days on either side must be empty, which catches a range that is one day off or
        // includes both of its ends.
        for (int step : {-1, 1}) {
            Lists other;
            listing.EnumUrlCacheOnDay(c.expectedDay.addDays(step), other.temp, other.history,
                                      other.cookies);
            EXPECT_TRUE(other.history.empty() && other.temp.empty()) << step;
        }
    }
}

TEST(UrlCacheListing, DayQueryMatchesAFilteredWalk)
{
    ScopedTimeZone tz("UTC-3");
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    std::vector<UrlCacheEntry> many;
    const quint32 types[] = {0x1, 0x100001, 0x200001, 0x100005, 0x200000};
    // One entry every 1531 seconds, with the five types in turn. In this zone, three hours east of
    // UTC, they run from 03:00 on 5 May to 15:37 on 8 May, so many fall near midnight.
    for (int i = 0; i < 200; ++i)
        many.push_back(entry(QString("e%1").arg(i), types[i % 5],
                             utc(2024, 5, 5, 0, 0).addSecs(qint64(i) * 1531)));
    ASSERT_TRUE(cache.upsertMany(many));
    UrlCacheListing listing(cache);
    Lists all = walk(listing);
    // The first and last day have no entries, so the loop also covers empty days before and after
    // the data.
    for (QDate day(2024, 5, 4); day <= QDate(2024, 5, 9); day = day.addDays(1)) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // The reference result: the records of the full walk whose local date is this day, in the
        // walk's order.
        auto onDay = [&](const UrlCacheRecords& list) {
            UrlCacheRecords out;
            for (const auto& r : list)
                if (r.lastAccess.date() == day)
                    out.push_back(r);
            return out;
        };
        Lists q;
        listing.EnumUrlCacheOnDay(day, q.temp, q.history, q.cookies);
        EXPECT_EQ(q.temp, onDay(all.temp));
        EXPECT_EQ(q.history, onDay(all.history));
        EXPECT_EQ(q.cookies, onDay(all.cookies));
        // One list asked for: the same records in it, the other two empty (types with further
        // flags and without the normal bit included in the store).
        const struct {
            CacheList only;
            const UrlCacheRecords Lists::*list;
        } kinds[] = {{CacheList::TempFiles, &Lists::temp},
                     {CacheList::History, &Lists::history},
                     {CacheList::Cookies, &Lists::cookies}};
        for (const auto& k : kinds) {
            Lists one;
            // With the extra argument only one kind is filled in.
            listing.EnumUrlCacheOnDay(day, one.temp, one.history, one.cookies, k.only);
            EXPECT_EQ(one.*k.list, q.*k.list) << int(k.only);
            // If the sum of all three sizes equals the size of the chosen list, the other two are
            // empty.
            EXPECT_EQ(one.temp.size() + one.history.size() + one.cookies.size(),
                      (one.*k.list).size())
                << int(k.only);
        }
    }
}

TEST(UrlCacheListing, DeleteCacheEntryReportsWhetherItDeleted)
{
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    ASSERT_TRUE(cache.storePageCopy("https://a/", "<p>a</p>", "", utc(2024, 1, 1, 1, 0)));
    UrlCacheListing listing(cache);
    EXPECT_TRUE(listing.DeleteCacheEntry("https://a/"));
    EXPECT_FALSE(cache.find("https://a/"));
    // The entry is gone by now, so a second deletion reports false, just as an empty address does.
    EXPECT_FALSE(listing.DeleteCacheEntry("https://a/"));
    EXPECT_FALSE(listing.DeleteCacheEntry(""));
}

// Local times stay exact across the clock changes of a zone with summer time, for entries
// every few minutes around both changes.
TEST(UrlCacheListing, LocalTimesAcrossClockChanges)
{
    // Central European time with its rules spelled out: one hour ahead of UTC, two in summer,
    // changing on the last Sundays of March and October. In 2024 both changes come at 01:00 UTC,
    // on 31 March and 27 October.
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    std::vector<UrlCacheEntry> many;
    for (const QDateTime& change : {utc(2024, 3, 31, 1, 0), utc(2024, 10, 27, 1, 0)}) {
        // 81 entries, 7 minutes apart, reach 4 hours 40 minutes to each side of the change. The
        // extra 13 seconds keep them off the exact moment of it.
        for (int i = -40; i <= 40; ++i) {
            UrlCacheEntry e = entry(QString("t%1-%2").arg(change.date().month()).arg(i), 0x1,
                                    change.addSecs(qint64(i) * 7 * 60 + 13));
            // Half an hour later, so for the last four entries before a change the expiry falls
            // behind it. The two times then need different offsets, and one worked out for the
            // last access can't be reused.
            e.expires = e.lastAccess.addSecs(30 * 60);
            many.push_back(e);
        }
    }
    ASSERT_TRUE(cache.upsertMany(many));
    UrlCacheListing listing(cache);
    Lists l = walk(listing);
    ASSERT_EQ(l.temp.size(), many.size());
    // Entries were stored in the order of the vector, so record i belongs to entry i.
    for (std::size_t i = 0; i < many.size(); ++i) {
        // Qt's own conversion is the reference. In March 00:53:13 UTC becomes 01:53:13, but
        // 01:07:13 UTC becomes 03:07:13, as the hour between is skipped.
        const QDateTime expected = many[i].lastAccess.toLocalTime();
        EXPECT_EQ(l.temp[i].lastAccess.date(), expected.date()) << l.temp[i].sourceUrl;
        EXPECT_EQ(l.temp[i].lastAccess.time(), expected.time()) << l.temp[i].sourceUrl;
        EXPECT_EQ(l.temp[i].expires.time(), many[i].expires.toLocalTime().time());
    }
}
