/*
 * Checks tab groups, which are files with one line for each page: a two-digit number with the
 * title, the address, the tiling and two scroll positions, the last of them vertical. The first
 * test works on such lines alone. The others run the window's commands and then read back the file
 * or the tabs. A group file written by a test needs ShowGroupsPage before its node can be
 * selected, and launching, adding and removing all act on the selected node.
 */
#include <gtest/gtest.h>

#include "main/favorites/favorites_pages.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/favorites/tab_groups.h"
#include "tests/main/favorites/favorites_fixture.h"
#include "tests/support/qstring_print.h"

namespace {

using tavrin_test::FavoritesHarness;
using tavrin_test::Page;
using namespace tavrin::favorites;

TEST(TabGroupLines, RemovalRenumbers)
{
    const QStringList lines{"01 One^u1^^0^0", "02 Two^u2^^0^0", "03 Three^u3^v^5^7",
                            "04 Four^u4^^0^0", "05 Five^u5^^0^0"};
    // Later lines move up by one number, 03 to 02 and so on, while the rest of a line, such as
    // "^v^5^7", stays as it was.
    EXPECT_EQ(GroupLinesWithout(lines, "02"), (QStringList{"01 One^u1^^0^0", "02 Three^u3^v^5^7",
                                                           "03 Four^u4^^0^0", "04 Five^u5^^0^0"}));
    // Two lines with one number (an edited file): both go.
    EXPECT_EQ(GroupLinesWithout({"01 A^a", "01 B^b", "02 C^c"}, "01"), (QStringList{"01 C^c"}));
    // The number is padded to two digits. A caret would split the line in the wrong place, so in
    // the title it becomes a space and in the address %5E.
    EXPECT_EQ(GroupLine(3, "A ^ title", "http://x/?a=^", "h", 10, -3),
              "03 A   title^http://x/?a=%5E^h^10^-3");
    // The part before the "!" names the group; a key without one is that of the group itself.
    EXPECT_EQ(GroupOfKey("News!01 One^http://a/"), "News");
    EXPECT_EQ(GroupOfKey("News"), "News");
    // The name becomes part of a file path, so one with a slash in it is refused.
    EXPECT_FALSE(IsUsableGroupName("../x"));
    EXPECT_FALSE(IsUsableGroupName("a/b"));
    EXPECT_TRUE(IsUsableGroupName("My group"));
}

struct GroupsHarness : FavoritesHarness {
    GroupsHarness()
    {
        for (int i = 1; i <= 4; ++i) {
            browser::FakePage p =
                Page(QStringLiteral("http://p%1.test/").arg(i), QStringLiteral("P%1").arg(i));
            // The pages are made tall, so there is room to scroll to a saved position such as 120.
            p.size = QSize(800, 5000);
            web.addPage(p);
        }
    }
    QString groupFile(const QString& name) { return GroupFilePath(data(), name); }
    // The first address goes to the tab already there, and each later one to a new tab, which
    // websw then points to. An empty address leaves the new tab on its start page. The list must
    // hold at least one address.
    void openTabs(const QStringList& urls)
    {
        tavrin::frmBrowse& w = main();
        w.TabBrowser(1)->Navigate2(urls[0]);
        for (int i = 1; i < urls.size(); ++i) {
            w.AddRemoveWebTab(0);
            if (!urls[i].isEmpty())
                w.TabBrowser(w.websw)->Navigate2(urls[i]);
        }
        // The loads finish on the harness clock, so without this step the tabs would not show
        // their pages yet.
        clock->advance(3000);
    }
    // Index 1 is the tree of the groups page; index 0, used by the harness, is the favorites tree.
    void selectPageNode(const QString& key)
    {
        forms::TreeView& t = main().TreeView1(1);
        t.setSelectedItem(&t.Nodes(key));
    }
};

TEST(TabGroups, SaveSkipsStartPagesAndNumbersInTabOrder)
{
    GroupsHarness h;
    h.openTabs({"http://p1.test/", "", "http://p2.test/", "", "http://p3.test/"});
    ASSERT_EQ(h.main().numtabs, 5);
    h.dialogs.expectInputBox("Enter a Name for this Group", "Morning");
    tavrin::SaveTabsAsGroup(h.main());
    const QStringList lines = *vb::readLines(h.groupFile("Morning"));
    ASSERT_EQ(lines.size(), 3);
    // Tabs 1, 3 and 5 become 01, 02 and 03, so the skipped tabs leave no gap. The prefix ends
    // behind the empty tiling field and leaves the scroll positions open.
    EXPECT_TRUE(lines[0].startsWith("01 P1^http://p1.test/^^"));
    EXPECT_TRUE(lines[1].startsWith("02 P2^http://p2.test/^^"));
    EXPECT_TRUE(lines[2].startsWith("03 P3^http://p3.test/^^"));
    EXPECT_EQ(favoritesVars(h.main()).currgroup, "Morning");
    // The groups page lists it with its pages.
    forms::TreeView& t = h.main().TreeView1(1);
    ASSERT_TRUE(t.Nodes().Exists("Morning"));
    EXPECT_TRUE(t.Nodes().Exists("Morning!02 P2^http://p2.test/"));

    // A name that would leave the data folder writes nothing.
    h.dialogs.expectInputBox("Enter a Name", "../evil");
    h.dialogs.expectMsgBox("cannot be used as a group name", dialogs::vbOK);
    tavrin::SaveTabsAsGroup(h.main());
    EXPECT_FALSE(vb::FileExists(h.env.path("evil.group")));
}

TEST(TabGroups, LaunchSetsTheTabsAndRemoveRenumbers)
{
    GroupsHarness h;
    // Seven tabs against three lines make the launch close four. None of them shows a page of the
    // group, so the addresses checked below can come only from the launch.
    h.openTabs({"http://p4.test/", "http://p4.test/", "http://p4.test/", "http://p4.test/",
                "http://p4.test/", "http://p4.test/", "http://p4.test/"});
    vb::writeLines(h.groupFile("G"), {"01 P1^http://p1.test/^^0^0", "02 P2^http://p2.test/^^0^0",
                                      "03 P3^http://p3.test/^^0^0"});
    tavrin::ShowGroupsPage(h.main(), 3);
    h.selectPageNode("G");
    tavrin::LaunchGroup(h.main());
    h.clock->advance(3000);
    tavrin::frmBrowse& w = h.main();
    EXPECT_EQ(w.numtabs, 3);
    EXPECT_EQ(w.TabBrowser(1)->LocationURL(), "http://p1.test/");
    EXPECT_EQ(w.TabBrowser(2)->LocationURL(), "http://p2.test/");
    EXPECT_EQ(w.TabBrowser(3)->LocationURL(), "http://p3.test/");
    EXPECT_EQ(favoritesVars(w).currgroup, "G");
    EXPECT_EQ(w.launchsw1, ""); // no tiling saved: no scroll restore

    tavrin::ShowGroupsPage(h.main(), 3);
    h.selectPageNode("G!01 P1^http://p1.test/");
    tavrin::RemoveGroupItem(h.main());
    EXPECT_EQ(*vb::readLines(h.groupFile("G")),
              (QStringList{"01 P2^http://p2.test/^^0^0", "02 P3^http://p3.test/^^0^0"}));
}

TEST(TabGroups, TiledGroupRestoresScrollPerLine)
{
    GroupsHarness h;
    vb::writeLines(h.groupFile("T"),
                   {"01 P1^http://p1.test/^v^0^120", "02 P2^http://p2.test/^^0^0"});
    tavrin::ShowGroupsPage(h.main(), 3);
    h.selectPageNode("T");
    tavrin::LaunchGroup(h.main());
    tavrin::frmBrowse& w = h.main();
    EXPECT_EQ(w.verthorz, "v");
    // The switch is set when the launch returns, but the position arrives only once the page has
    // loaded, so the clock runs before the next check.
    EXPECT_EQ(w.launchsw1, "x");
    h.clock->advance(3000);
    EXPECT_EQ(w.tabscrolly(1), 120);
    // Line 2 carries no tiling: its position is left alone.
    w.tabscrolly(2) = 33;
    // The line holds 0 and the tab now 33, so a restore that ignored the missing tiling would
    // show.
    tavrin::RestoreGroupScrollPositions(w, 2);
    EXPECT_EQ(w.tabscrolly(2), 33);
}

TEST(TabGroups, AddPageTakesTheLastLinesTilingAndStopsAtTwenty)
{
    GroupsHarness h;
    h.openTabs({"http://p4.test/"});
    vb::writeLines(h.groupFile("G"), {"01 P1^http://p1.test/^h^0^0"});
    tavrin::ShowGroupsPage(h.main(), 3);
    h.selectPageNode("G");
    tavrin::AddPageToGroup(h.main());
    const QStringList lines = *vb::readLines(h.groupFile("G"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith("02 P4^http://p4.test/^h^")) << lines[1].toStdString();

    QStringList full;
    for (int i = 1; i <= 20; ++i)
        full << QStringLiteral("%1 X^u^^0^0").arg(i, 2, 10, QLatin1Char('0'));
    vb::writeLines(h.groupFile("Full"), full);
    tavrin::ShowGroupsPage(h.main(), 3);
    h.selectPageNode("Full");
    tavrin::AddPageToGroup(h.main());
    EXPECT_EQ(vb::readLines(h.groupFile("Full"))->size(), 20);
}

} // namespace
