/*
 * Checks how cache records become list rows for one chosen day, and the smaller rules around that
 * list: time texts, sort direction, the day box, preview targets and window scaling. The tests
 * call the functions directly on records built by hand, so they need neither a window nor a cache.
 * Where an expected text depends on date separators, a scoped locale is set first, so the result
 * does not vary with the machine.
 */
#include <QLocale>
#include <gtest/gtest.h>

#include "history_viewer/entry_list.h"
#include "history_viewer/window_layout.h"
#include "platform/vb/datetime.h"
#include "platform/vb/format.h"
#include "tests/history_viewer/viewer_fixtures.h"

using lindhop::EntryKind;
using lindhop::EntryRow;
using lindhop::UrlCacheRecord;
using lindhop::UrlCacheRecords;

namespace {

// Leaves the expiry unset, which is why rows built from such a record show an empty expiry text
// unless a test fills it in.
UrlCacheRecord record(const QString& url, const QDateTime& lastAccess, int hitRate = 0,
                      const QString& localFile = {})
{
    UrlCacheRecord r;
    r.sourceUrl = url;
    r.lastAccess = lastAccess;
    r.hitRate = hitRate;
    r.localFileName = localFile;
    return r;
}

// Without a time zone argument QDateTime means local time, so the day limits tested below are
// local midnights.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Keeps the row order, so comparing the result checks the order as well as the choice of rows.
QStringList rowUrls(const std::vector<EntryRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.url;
    return out;
}

} // namespace

TEST(EntryList, HistoryAddressTest)
{
    struct Case {
        const char* url;
        bool listed;
    };
    const Case cases[] = {
        {"Visited: u@https://a/x.gif", false},
        {"Visited: u@https://a/x.jpg", false},
        {"Visited: u@https://a/x.zip", false},
        {"Visited: u@https://a/x.GIF", true}, // exact case
        {"Visited: u@https://a/", true},
        {"Visited: u@http://a/page", true},
        {"Visited: u@file:///home/u/a.html", false},
        {"Visited: u@ftp://a/", false},
        {"http://no-at-sign/", true},
        {"Visited: u@http://a/@b", true}, // only the first at sign counts
        {"Visited: u@x@http://a/", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lindhop::isListedHistoryAddress(c.url), c.listed) << c.url;
}

TEST(EntryList, RowsOfEachKindForOneDay)
{
    vb::ScopedRuntimeLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate day(2024, 5, 6);
    // A day runs from its own midnight up to, but not including, the next: 00:00 on 6 May is
    // listed, 00:00 on 7 May is not.
    UrlCacheRecords temp{record("https://a/x.gif", local(2024, 5, 6, 9, 0)),
                         record("file:///tmp/a.html", local(2024, 5, 6, 0, 0)),
                         record("https://a/late", local(2024, 5, 7, 0, 0))};
    // Only the first and last records survive: the second has a refused ending, the third is a
    // file address and the fourth lies one day early.
    UrlCacheRecords history{record("Visited: u@https://a/", local(2024, 5, 6, 23, 59, 59), 4),
                            record("Visited: u@https://a/x.gif", local(2024, 5, 6, 10, 0)),
                            record("Visited: u@file:///a.html", local(2024, 5, 6, 10, 0)),
                            record("Visited: u@http://b/", local(2024, 5, 5, 10, 0)),
                            record("Visited: u@http://c/", local(2024, 5, 6, 8, 0))};
    history[0].expires = local(2024, 5, 26, 13, 4, 5);
    // The second cookie has no access time, so it belongs to no day and gets no row.
    UrlCacheRecords cookies{record("Cookie:u@a/", local(2024, 5, 6, 1, 2, 3), 2, "/c/a.txt"),
                            record("Cookie:u@b/", QDateTime(), 0, "/c/b.txt")};

    const auto h = lindhop::buildRows(EntryKind::History, day, temp, history, cookies);
    EXPECT_EQ(rowUrls(h), QStringList({"Visited: u@https://a/", "Visited: u@http://c/"}));
    ASSERT_EQ(h.size(), 2u);
    // The fields are key, address, last access, expiry, hit rate and tag. In the cookie row
    // further down the tag carries the local file name.
    EXPECT_EQ(h[0], (EntryRow{"s1", "Visited: u@https://a/", "2024/05/06 23:59:59",
                              "2024/05/26 13:04:05", "4", ""}));
    EXPECT_EQ(h[1].key, "s2") << "keys count the rows filled, not the records seen";

    const auto t = lindhop::buildRows(EntryKind::TempFiles, day, temp, history, cookies);
    EXPECT_EQ(rowUrls(t), QStringList({"https://a/x.gif", "file:///tmp/a.html"}))
        << "temporary files are listed whatever their address";
    EXPECT_TRUE(t[0].tag.isEmpty());

    const auto c = lindhop::buildRows(EntryKind::Cookies, day, temp, history, cookies);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0], (EntryRow{"s1", "Cookie:u@a/", "2024/05/06 01:02:03", "", "2", "/c/a.txt"}));

    // An unset kind or a null day gives an empty list, even though the records are there.
    EXPECT_TRUE(lindhop::buildRows(EntryKind::None, day, temp, history, cookies).empty());
    EXPECT_TRUE(lindhop::buildRows(EntryKind::History, QDate(), temp, history, cookies).empty());
}

TEST(EntryList, ListTimesUseTheSystemSeparators)
{
    const QDateTime t = local(2024, 1, 2, 3, 4, 5);
    {
        vb::ScopedRuntimeLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(lindhop::listTimeText(t), "2024/01/02 03:04:05");
    }
    {
        // The expected text takes its separators from the runtime, so only the field order and
        // padding are fixed here.
        vb::ScopedRuntimeLocale locale(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(lindhop::listTimeText(t),
                  "2024" + vb::dateSeparator() + "01" + vb::dateSeparator() + "02 03" +
                      vb::timeSeparator() + "04" + vb::timeSeparator() + "05");
    }
    EXPECT_EQ(lindhop::listTimeText(QDateTime()), "");
    // Every field is padded, the year too; years of other lengths are written as the pattern
    // formatter writes them.
    vb::ScopedRuntimeLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(lindhop::listTimeText(local(1999, 12, 31, 23, 59, 59)), "1999/12/31 23:59:59");
    EXPECT_EQ(lindhop::listTimeText(local(2030, 10, 9, 0, 0, 0)), "2030/10/09 00:00:00");
    // A three-digit year does not fit the fixed four-digit layout, so the result is compared with
    // the pattern formatter's own output instead of a literal.
    const QDateTime early(QDate(999, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(lindhop::listTimeText(early),
              vb::Format(early, QStringLiteral("yyyy/mm/dd hh:nn:ss")));
}

TEST(EntryList, SortDirectionRule)
{
    // Starts on column 1, ascending. Header image 1 stands for ascending and 2 for descending.
    lindhop::SortState s;
    EXPECT_EQ(s.column, 1);
    EXPECT_FALSE(s.descending);
    EXPECT_EQ(s.headerImage(), 1);
    s.columnClicked(1);
    EXPECT_TRUE(s.descending) << "the same column flips";
    EXPECT_EQ(s.headerImage(), 2);
    s.columnClicked(1);
    EXPECT_FALSE(s.descending);
    // Leaves column 1 descending, so that the ascending order on column 3 below shows a reset and
    // not a direction carried over.
    s.columnClicked(1);
    s.columnClicked(3);
    EXPECT_EQ(s.column, 3);
    EXPECT_FALSE(s.descending) << "another column sorts ascending";
    s.columnClicked(3);
    EXPECT_TRUE(s.descending);
}

TEST(EntryList, WeekdaysAndDayBox)
{
    EXPECT_EQ(lindhop::weekdayName(QDate(2024, 5, 5)), "Sunday");
    EXPECT_EQ(lindhop::weekdayName(QDate(2024, 5, 6)), "Monday");
    EXPECT_EQ(lindhop::weekdayName(QDate(2024, 5, 11)), "Saturday");
    EXPECT_EQ(lindhop::weekdayName(QDate()), "");

    // These locales differ in day and month order: 1 March is month first in the United States and
    // day first in the other two. The text must be read under the locale that wrote it, or 3/1
    // could turn into 3 January.
    for (auto lang : {QLocale(QLocale::English, QLocale::UnitedStates),
                      QLocale(QLocale::German, QLocale::Germany),
                      QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        SCOPED_TRACE(lang.name().toStdString());
        vb::ScopedRuntimeLocale locale(lang);
        // Counting back from 1 March 2024 crosses a leap day: entry 1 is 29 February and entry 30
        // is 31 January.
        const QStringList days = lindhop::lastDaysTexts(QDate(2024, 3, 1));
        ASSERT_EQ(days.size(), 31);
        // Each text reads back as its day: today first, one day back per entry.
        for (int i = 0; i < days.size(); ++i)
            EXPECT_EQ(lindhop::dayFromText(days[i]), QDate(2024, 3, 1).addDays(-i)) << days[i];
    }
    // Text that is no date gives an empty result, not some default day.
    EXPECT_FALSE(lindhop::dayFromText("Choose Date"));
    EXPECT_FALSE(lindhop::dayFromText(""));
    EXPECT_FALSE(lindhop::dayFromText("   "));
}

TEST(EntryList, PreviewTargets)
{
    // Only a history address loses its part up to the first at sign. A temporary file keeps "x@y"
    // whole, and a cookie is previewed through its local file, not its address.
    EXPECT_EQ(lindhop::previewTarget(EntryKind::History, "Visited: u@https://a/b", ""),
              "https://a/b");
    EXPECT_EQ(lindhop::previewTarget(EntryKind::TempFiles, "https://a/x@y", ""), "https://a/x@y");
    EXPECT_EQ(lindhop::previewTarget(EntryKind::Cookies, "Cookie:u@a/", "/c/a.txt"), "/c/a.txt");
    EXPECT_EQ(lindhop::previewTarget(EntryKind::None, "https://a/", ""), "");
    EXPECT_EQ(lindhop::previewTarget(EntryKind::History, "", ""), "");
}

TEST(WindowLayout, TagRoundTripAndScaling)
{
    // The order is left, top, width, height, font size. Each number is followed by a space, the
    // last one too, and a missing font size is left out altogether.
    EXPECT_EQ(lindhop::layoutTag(3720, 120, 1575, 255, 8.25), "3720 120 1575 255 8.25 ");
    EXPECT_EQ(lindhop::layoutTag(0, 3410, 11535, 3520, std::nullopt), "0 3410 11535 3520 ");

    const auto full = lindhop::parseLayoutTag("3720 120 1575 255 8.25 ");
    EXPECT_DOUBLE_EQ(full.left, 3720);
    EXPECT_DOUBLE_EQ(full.fontSize, 8.25);
    const auto noFont = lindhop::parseLayoutTag("0 3410 11535 3520 ");
    EXPECT_DOUBLE_EQ(noFont.height, 3520);
    EXPECT_DOUBLE_EQ(noFont.fontSize, 0) << "a missing number counts as 0";
    const auto empty = lindhop::parseLayoutTag("");
    EXPECT_DOUBLE_EQ(empty.width, 0);

    // Left and width take the first factor, top and height the second: 3720 * 2 = 7440 and 255 *
    // 1.5 = 382.5.
    const auto s = lindhop::scaledLayout(full, 2.0, 1.5);
    EXPECT_DOUBLE_EQ(s.left, 7440);
    EXPECT_DOUBLE_EQ(s.top, 180);
    EXPECT_DOUBLE_EQ(s.width, 3150);
    EXPECT_DOUBLE_EQ(s.height, 382.5);
    EXPECT_DOUBLE_EQ(s.fontSize, 8.25 * 1.5) << "fonts scale by the smaller factor";
}
