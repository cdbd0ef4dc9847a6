/*
 * Writes log files by hand, selects a page of the favorites strip and checks the tree that the
 * selection builds. HistoryPages prepares the strip and makes log lines and node keys; the file
 * must be in place before choose(), since the tree is filled at that moment. The root holds the
 * days, a day holds sites, and a site holds the visited addresses. Nodes are looked up by key, so
 * the checks depend on how the keys are put together.
 */
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "main/profiles/history_tree.h"
#include "main/profiles/page_visits.h"
#include "platform/forms/screen.h"
#include "platform/vb/datetime.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

struct HistoryPages : tavrin_test::ProfileHarness {
    HistoryPages()
    {
        startAndHandOver();
        clock->advance(1000);
        vb::Kill(tavrin::HistoryFile(d));
        // The favorites area's page strip with its eight pages.
        forms::TabStrip& strip = main().TabStrip1(1);
        for (const char* c :
             {"Favorites", "Browser", "Groups", "History", "Search", "Popup's", "Tools", "Links"})
            if (strip.Tabs().Count() < 8)
                strip.Tabs().Add(0, QString(), QString::fromLatin1(c));
    }
    QString day(int back)
    {
        return vb::Now().date().addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString line(int back, const QString& title, const QString& address)
    {
        return day(back) + QStringLiteral("  10:00:00    Kid  ") + title + QStringLiteral(" -- ") +
               address;
    }
    void choose(int page) { main().TabStrip1(1).Tabs(page).setSelected(true); }
    forms::TreeView& tree() { return main().TreeView1(1); }
    // The key of a day node. With a site appended it is the key of that site's node, while an
    // entry is keyed by the day, a caret and the address, without the prefix.
    QString dayKey(int back)
    {
        return QStringLiteral("Date>") + tavrin::HistoryDay(vb::Now().date().addDays(-back));
    }
    bool has(const QString& key) { return tree().Nodes().Exists(key); }
};

TEST(HistoryTree, SiteOfAnAddress)
{
    // The scheme, a leading www and the last label are dropped, so news.example.com gives
    // news.example. A drive path and a bare www leave nothing, and the file address gives its
    // first folder.
    const std::pair<const char*, const char*> cases[] = {
        {"http://www.example.com/a/b", "example"}, {"http://news.example.com/", "news.example"},
        {"https://example.com", "example"},        {"C:\\pages\\local.htm", ""},
        {"file:///home/u/page.htm", "home"},       {"http://www/", ""},
    };
    for (const auto& [address, site] : cases)
        EXPECT_EQ(tavrin::HistorySite(QString::fromLatin1(address)), QString::fromLatin1(site))
            << address;
}

TEST(HistoryTree, TenDaysBySiteFirstVisitOfADayOnly)
{
    HistoryPages w;
    // The offsets 0 and 9 are the ends of the ten-day window and 10 is just outside. The second
    // visit to a.com on the same day is dropped, so the title stays Home and not Home again.
    vb::writeLines(tavrin::HistoryFile(w.d),
                   {w.line(0, QStringLiteral("Home"), QStringLiteral("http://www.a.com/")),
                    w.line(0, QStringLiteral("Home again"), QStringLiteral("http://www.a.com/")),
                    w.line(1, QStringLiteral("Home"), QStringLiteral("http://www.a.com/")),
                    w.line(9, QStringLiteral("Old"), QStringLiteral("http://b.org/")),
                    w.line(10, QStringLiteral("Too old"), QStringLiteral("http://c.org/")),
                    w.line(0, QStringLiteral("Local"), QStringLiteral("C:\\x\\page.htm")),
                    w.line(0, QStringLiteral("Two  blanks"), QStringLiteral("http://d.org/")),
                    QStringLiteral("no separators at all")});
    w.choose(tavrin::kHistoryPage);
    forms::TreeView& t = w.tree();
    EXPECT_TRUE(t.Visible());
    EXPECT_TRUE(t.Enabled());
    forms::Node& root = t.Nodes(QStringLiteral("History"));
    EXPECT_EQ(root.Text(), QStringLiteral(" History"));
    EXPECT_TRUE(root.Expanded());
    // The file has visits on just three of these days, so a day without visits gets a node as
    // well.
    EXPECT_EQ(root.Children(), 11); // ten days and the end marker
    EXPECT_TRUE(t.Nodes(w.dayKey(0)).Text().startsWith(QStringLiteral("01 - ")));
    EXPECT_TRUE(t.Nodes(w.dayKey(9)).Text().startsWith(QStringLiteral("10 - ")));
    EXPECT_FALSE(w.has(w.dayKey(10)));

    const QString today = tavrin::HistoryDay(vb::Now().date());
    const QString yesterday = tavrin::HistoryDay(vb::Now().date().addDays(-1));
    // One entry per address and day, under its site; under both days when seen on both.
    forms::Node& entry = t.Nodes(today + QStringLiteral("^http://www.a.com/"));
    EXPECT_EQ(entry.Text(), QStringLiteral("Home (http://www.a.com/)"));
    EXPECT_EQ(entry.Parent()->Key(), w.dayKey(0) + QStringLiteral("a"));
    EXPECT_EQ(t.Nodes(w.dayKey(0) + QStringLiteral("a")).Children(), 1);
    EXPECT_TRUE(w.has(yesterday + QStringLiteral("^http://www.a.com/")));
    EXPECT_TRUE(w.has(w.dayKey(9) + QStringLiteral("b")));
    EXPECT_FALSE(w.has(w.dayKey(0) + QStringLiteral("c")));
    // A local path sits right under its day; a title with a double blank adds nothing.
    EXPECT_EQ(t.Nodes(today + QStringLiteral("^C:\\x\\page.htm")).Parent()->Key(), w.dayKey(0));
    // Double blanks set the fields of a line apart, so a title that contains one no longer fits
    // the layout.
    EXPECT_FALSE(w.has(w.dayKey(0) + QStringLiteral("d")));
    EXPECT_TRUE(w.has(w.dayKey(0) + QStringLiteral("Z\\")));

    // A visit logged while the page shows is added at once under today.
    w.web.addPage(tavrin_test::Page(QStringLiteral("http://www.new.com/"), QStringLiteral("New")));
    w.main().WebBrowser1->Navigate2(QStringLiteral("http://www.new.com/"));
    w.clock->advance(1000);
    // choose() is not called again, so the node was added by the visit itself and not by selecting
    // the page.
    EXPECT_TRUE(w.has(today + QStringLiteral("^http://www.new.com/")));
    EXPECT_EQ(t.Nodes(today + QStringLiteral("^http://www.new.com/")).Parent()->Key(),
              w.dayKey(0) + QStringLiteral("new"));
}

TEST(HistoryTree, StoppedPopupsPageAndBoldDays)
{
    HistoryPages w;
    vb::writeLines(tavrin::StoppedPopupFile(w.d), {w.line(0, QStringLiteral("http://pop.ads.com/x"),
                                                          QStringLiteral("http://pop.ads.com/x"))});
    w.main().mnusnd(4).setChecked(true);
    w.choose(tavrin::kStoppedPopupsPage);
    forms::TreeView& t = w.tree();
    EXPECT_EQ(t.Nodes(QStringLiteral("History")).Text(), QStringLiteral(" Popup's Stopped"));
    EXPECT_TRUE(t.Nodes(QStringLiteral("History")).Bold());
    // Three days back has no entry in the file, yet its day is bold too, so boldness does not
    // depend on visits.
    EXPECT_TRUE(t.Nodes(w.dayKey(3)).Bold());
    const QString today = tavrin::HistoryDay(vb::Now().date());
    // Title and address are equal here and the text shows them once, whereas an entry with a title
    // of its own gets the address added in parentheses.
    EXPECT_EQ(t.Nodes(today + QStringLiteral("^http://pop.ads.com/x")).Text(),
              QStringLiteral("http://pop.ads.com/x"));
    // Without a file the tree stays empty and disabled.
    vb::Kill(tavrin::StoppedPopupFile(w.d));
    // Moving to another page and back builds the tree again, now that the file is gone.
    w.choose(1);
    w.choose(tavrin::kStoppedPopupsPage);
    EXPECT_EQ(t.Nodes().Count(), 0);
    EXPECT_FALSE(t.Enabled());
}

// Building either page shows the hourglass and then gives back the pointer the user chose, the
// alternate one included, whether the file was there or not.
TEST(HistoryTree, BuildingAPageGivesBackTheAlternatePointer)
{
    HistoryPages w;
    vb::writeLines(tavrin::HistoryFile(w.d),
                   {w.line(0, QStringLiteral("Home"), QStringLiteral("http://www.a.com/"))});
    w.main().mnufarw->Click.raise();
    ASSERT_TRUE(w.main().mnufarw->Checked());
    const int alternate = forms::Screen().MousePointer();
    // If the alternate pointer were equal to the default, a plain reset to the default would pass
    // unnoticed.
    ASSERT_NE(alternate, int(forms::vbDefault));
    w.choose(tavrin::kHistoryPage);
    EXPECT_TRUE(w.has(w.dayKey(0) + QStringLiteral("a")));
    EXPECT_EQ(forms::Screen().MousePointer(), alternate);
    vb::Kill(tavrin::StoppedPopupFile(w.d));
    w.choose(tavrin::kStoppedPopupsPage);
    EXPECT_EQ(forms::Screen().MousePointer(), alternate);
}

} // namespace
