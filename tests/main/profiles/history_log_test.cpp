/*
 * Sends page visits through a running browser window and reads back the history file to pin which
 * visits become lines and how a line looks. LoggingWindow brings the window up and clears the
 * file, and visit() then loads fake pages under a virtual clock. The session remembers recent
 * visits, so the order of visits within a test decides whether a later one is written.
 */
#include <gtest/gtest.h>

#include "main/profiles/frm_browse7.h"
#include "main/profiles/page_visits.h"
#include "platform/browser/fake_engine.h"
#include "platform/vb/clock.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

struct LoggingWindow : tavrin_test::ProfileHarness {
    LoggingWindow()
    {
        startAndHandOver();
        clock->advance(1000);
        // The file is deleted after startup has settled, so the lines a test counts come from its
        // own visits.
        vb::Kill(tavrin::HistoryFile(d));
    }
    void visit(const QString& url, const QString& title)
    {
        // The page has to be registered before the navigation so that the engine can serve its
        // title; the second of virtual time afterwards lets the load complete and be logged.
        web.addPage(tavrin_test::Page(url, title));
        main().WebBrowser1->Navigate2(url);
        clock->advance(1000);
    }
    QStringList history() { return vb::readLines(tavrin::HistoryFile(d)).value_or(QStringList()); }
};

TEST(HistoryLog, LineLayoutWithAndWithoutAProfile)
{
    vb::ScopedVirtualClock clock;
    EXPECT_EQ(tavrin::HistoryLine(QString(), QStringLiteral("T"), QStringLiteral("http://a/")),
              QStringLiteral("2026-01-05  09:00:00      T -- http://a/"));
    // Four blanks follow the time, then the profile name, then two blanks, so without a profile
    // the title comes after 4 + 0 + 2 = 6 blanks.
    EXPECT_EQ(tavrin::HistoryLine(QStringLiteral("Kid"), QStringLiteral("T"), QStringLiteral("u")),
              QStringLiteral("2026-01-05  09:00:00    Kid  T -- u"));
}

TEST(HistoryLog, ControlCharactersBecomeBlanks)
{
    // Each control character becomes one blank and runs are not merged: eight characters go in and
    // eight come out, CR LF giving two blanks.
    EXPECT_EQ(tavrin::LogText(QStringLiteral("a\r\nb\tc\x01") + QChar(0x2028)),
              QStringLiteral("a  b c  "));
}

TEST(HistoryLog, VisitsAreAppendedOnce)
{
    LoggingWindow w;
    w.visit(QStringLiteral("http://one.test/"), QStringLiteral("One"));
    w.visit(QStringLiteral("http://two.test/"), QStringLiteral("Two"));
    w.visit(QStringLiteral("http://one.test/"), QStringLiteral("One"));
    const QStringList h = w.history();
    ASSERT_EQ(h.size(), 2);
    EXPECT_TRUE(h[0].endsWith(QStringLiteral("      One -- http://one.test/")));
    EXPECT_TRUE(h[1].endsWith(QStringLiteral("      Two -- http://two.test/")));
    // The same address with another title is a new visit.
    w.visit(QStringLiteral("http://one.test/?"), QStringLiteral("One"));
    EXPECT_EQ(w.history().size(), 3);
}

TEST(HistoryLog, TitleWithLineBreaksStaysOneLine)
{
    LoggingWindow w;
    w.visit(QStringLiteral("http://f.test/"),
            QStringLiteral("Hi\r\n2020-01-01  00:00:00    Admin  Fake -- http://x/"));
    const QStringList h = w.history();
    ASSERT_EQ(h.size(), 1);
    EXPECT_TRUE(h[0].contains(QStringLiteral("Hi  2020-01-01")));
}

TEST(HistoryLog, RepeatMemoryHoldsFiftyVisits)
{
    LoggingWindow w;
    tavrin::frmBrowse& f = w.main();
    // The memory works on the browser's page as the logger reads it.
    w.visit(QStringLiteral("http://first.test/"), QStringLiteral("First"));
    for (int i = 0; i < 49; ++i)
        w.visit(QStringLiteral("http://p%1.test/").arg(i), QStringLiteral("P%1").arg(i));
    EXPECT_EQ(w.session->profiles.RecentVisits.size(), 50);
    w.visit(QStringLiteral("http://first.test/"), QStringLiteral("First"));
    EXPECT_EQ(w.history().size(), 50); // still remembered: not logged again
    // P50 pushes out the oldest visit, First. The repeat just before did not renew First's place,
    // so it is forgotten by now and logged again: 50 + 1 + 1 = 52 lines.
    w.visit(QStringLiteral("http://p50.test/"), QStringLiteral("P50"));
    w.visit(QStringLiteral("http://first.test/"), QStringLiteral("First"));
    EXPECT_EQ(w.history().size(), 52);
    (void)f;
}

TEST(HistoryLog, StoppedLoggingStillRemembers)
{
    LoggingWindow w;
    // While this is checked nothing is written, yet the visit still enters the memory, so the same
    // page counts as a repeat after the option is cleared.
    w.main().mnusthist->setChecked(true);
    w.visit(QStringLiteral("http://q.test/"), QStringLiteral("Q"));
    EXPECT_TRUE(w.history().isEmpty());
    w.main().mnusthist->setChecked(false);
    w.visit(QStringLiteral("http://q.test/"), QStringLiteral("Q"));
    EXPECT_TRUE(w.history().isEmpty());
}

TEST(HistoryLog, OwnPagesAreNotLoggedButLookalikesAre)
{
    LoggingWindow w;
    w.main().WebBrowser1->Navigate2(w.d + QStringLiteral("/Browsehtm.htm"));
    w.clock->advance(1000);
    w.main().WebBrowser1->Navigate2(w.d + QStringLiteral("/webblock.htm"));
    w.clock->advance(1000);
    w.main().WebBrowser1->Navigate2(QStringLiteral("about:blank"));
    w.clock->advance(1000);
    EXPECT_TRUE(w.history().isEmpty());
    // The name of an own page at the end of a query must not hide a visit, so the exclusion cannot
    // be a plain search for that text in the address.
    w.visit(QStringLiteral("http://e.test/?next=webblock.htm"), QStringLiteral("Sly"));
    ASSERT_EQ(w.history().size(), 1);
    EXPECT_TRUE(w.history()[0].endsWith(QStringLiteral("Sly -- http://e.test/?next=webblock.htm")));
}

TEST(HistoryLog, ARefreshedPageIsNotLoggedAgainEvenWithANewTitle)
{
    LoggingWindow w;
    w.visit(QStringLiteral("http://clock.test/"), QStringLiteral("09:00"));
    // The page's title changes on the server: the reload completes with "09:01".
    w.web.addPage(tavrin_test::Page(QStringLiteral("http://clock.test/"), QStringLiteral("09:01")));
    w.main().RefreshCurrentTab();
    w.clock->advance(1000);
    ASSERT_EQ(w.history().size(), 1);
    EXPECT_TRUE(w.main().refsw.isEmpty());
    // The Refresh is spent on that one page: the next visit is logged.
    w.visit(QStringLiteral("http://next.test/"), QStringLiteral("Next"));
    ASSERT_EQ(w.history().size(), 2);
    EXPECT_TRUE(w.history()[1].endsWith(QStringLiteral("Next -- http://next.test/")));
}

TEST(HistoryLog, BlankTitleIsNotLogged)
{
    LoggingWindow w;
    w.visit(QStringLiteral("http://b.test/"), QStringLiteral(" "));
    EXPECT_TRUE(w.history().isEmpty());
}

} // namespace

namespace {

TEST(HistoryLog, VisitsOfOneRunAreListedByTheHistoryDisplayOfTheNext)
{
    LoggingWindow w;
    w.visit(QStringLiteral("http://one.test/"), QStringLiteral("One"));
    w.visit(QStringLiteral("http://two.test/"), QStringLiteral("Two"));
    forms::Unload(w.main()); // the user closes Tavrin
    w.ticks(30);
    w.newSession();
    // The window is started again on the same object, which does not repeat the deletion in the
    // LoggingWindow constructor, so the lines of the first run are still there to be listed.
    w.startAndHandOver();
    tavrin::ShowHistoryDisplay(w.main());
    tavrin::frmBrowse7& display = w.session->historyDisplay();
    QStringList addresses;
    for (int i = 1; i <= display.ListView1->ListItems().Count(); ++i)
        addresses << display.ListView1->ListItems(i).SubItems(3);
    addresses.sort();
    EXPECT_EQ(addresses, (QStringList{QStringLiteral("http://one.test/"),
                                      QStringLiteral("http://two.test/")}));
}

} // namespace
