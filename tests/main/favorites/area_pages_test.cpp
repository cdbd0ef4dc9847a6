// The page tabs of the favorites area: each tab builds its own page, the same tab twice builds
// nothing again, and the button bar picks the tab the same way.

#include <gtest/gtest.h>

#include "controls/toolbar/mc_toolbar.h"
#include "main/favorites/area_page_strip.h"
#include "main/favorites/favorites_pages.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/page_visits.h"
#include "platform/vb/text_file.h"
#include "tests/main/favorites/favorites_fixture.h"

using namespace tavrin_test;

namespace {

QString firstRootKey(tavrin::frmBrowse& f)
{
    forms::TreeView& t = f.TreeView1(1);
    return t.Nodes().Count() > 0 ? t.Nodes(1).Root()->Key() : QString();
}

} // namespace

TEST(FavoritesAreaPages, EachTabBuildsItsPageAndMarksItsButton)
{
    FavoritesHarness h;
    tavrin::frmBrowse& f = h.main();
    vb::writeLines(tavrin::HistoryFile(h.data()), {});
    vb::writeLines(tavrin::StoppedPopupFile(h.data()), {});
    vb::writeLines(h.data() + "/Work.group", {"01 P1^http://p1.test/^^0^0"});

    struct Case {
        int page;
        QString root;
    };
    const Case cases[] = {{3, "Groups"},  {5, "BrowserInBrowser"}, {8, "Programs"},
                          {4, "History"}, {3, "Groups"},           {6, "History"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        f.TreeView1(1).Nodes().Clear();
        f.TabStrip1(1).Tabs(c.page).setSelected(true);
        EXPECT_EQ(f.tabnbr, c.page);
        EXPECT_EQ(firstRootKey(f), c.root);
        EXPECT_EQ(f.TreeView1(1).Nodes().Exists("Work"), c.page == 3);
        for (int b = 1; b <= 8; ++b)
            EXPECT_EQ(f.McToolBar1(1).GetButtonValue(b, 5).toBool(), b == c.page) << b;
    }

    // The page shown already is not built again.
    f.TreeView1(1).Nodes().Clear();
    tavrin::AreaPageStrip_Click(f);
    EXPECT_EQ(f.TreeView1(1).Nodes().Count(), 0);

    // While code changes the strip, a click does nothing.
    f.tabsw = "z";
    f.TabStrip1(1).Tabs(8).setSelected(true);
    EXPECT_EQ(f.tabnbr, 6);
    EXPECT_EQ(f.TreeView1(1).Nodes().Count(), 0);
    f.tabsw = "x";

    // A button of the bar selects its tab, and the tab builds the page.
    f.McToolBar1(1).Click.raise(5);
    EXPECT_EQ(f.TabStrip1(1).SelectedItem()->Index(), 5);
    EXPECT_EQ(f.tabnbr, 5);
    EXPECT_EQ(firstRootKey(f), "BrowserInBrowser");
}

TEST(FavoritesAreaPages, TheListGetsItsCaptionsAndTipsBackAfterTheGroupsPage)
{
    FavoritesHarness h;
    tavrin::frmBrowse& f = h.main();
    forms::ToolbarButton& add = f.Toolbar5->Buttons(1);
    forms::ToolbarButton& search = f.Toolbar6->Buttons(2);
    controls::ucButton& addTwin = f.ucButton1(57);
    controls::ucButton& searchTwin = f.ucButton1(68);

    f.TabStrip1(1).Tabs(3).setSelected(true);
    ASSERT_EQ(f.tabnbr, 3);
    EXPECT_EQ(add.ToolTipText(), "Create New or Save Selected Group");
    EXPECT_EQ(addTwin.Caption(), "Add Group");
    EXPECT_EQ(addTwin.tooltip, "Create New or Save Selected Group");
    EXPECT_EQ(searchTwin.Caption(), "Launch    ");
    EXPECT_EQ(searchTwin.tooltip, "Launch Selected Group");
    EXPECT_DOUBLE_EQ(f.ucButton1(83).Left(), addTwin.Left() + addTwin.Width());

    f.TabStrip1(1).Tabs(1).setSelected(true);
    ASSERT_EQ(f.tabnbr, 1);
    EXPECT_TRUE(add.Caption().startsWith("Add")) << add.Caption().toStdString();
    EXPECT_EQ(add.ToolTipText(), "Add Current Web Page To Favorites(Shift=Folder)");
    EXPECT_EQ(search.ToolTipText(), "Click To Search Favorites");
    EXPECT_EQ(addTwin.Caption(), "Add Favorite");
    EXPECT_EQ(addTwin.ToolTipText(), "Add Current Web Page To Favorites(Shift=Folder)");
    EXPECT_EQ(addTwin.tooltip, "Add Current Web Page To Favorites(Shift=Folder)");
    EXPECT_EQ(searchTwin.Caption(), search.Caption().trimmed() + "   ");
    EXPECT_EQ(searchTwin.tooltip, "Click To Search Favorites");
    EXPECT_DOUBLE_EQ(f.ucButton1(83).Left(), addTwin.Left() + addTwin.Width());

    // With the area's own browser the add twin keeps no words.
    addTwin.setCaption(QString());
    f.srchsw = "b";
    tavrin::FitFavoritesToolbarCaptions(f);
    EXPECT_TRUE(addTwin.Caption().isEmpty());
    EXPECT_EQ(addTwin.tooltip, "Add Current Web Page To Favorites(Shift=Folder)");
    f.srchsw.clear();
}

// A modifier key held on the Favorites button turns the area's own browser on, and off again.
TEST(FavoritesAreaPages, TheFavoritesButtonWithAModifierTurnsTheAreaBrowserOnAndOff)
{
    FavoritesHarness h;
    tavrin::frmBrowse& f = h.main();
    f.favsw.clear();
    f.srchsw.clear();
    tavrin::FavoritesButtonMouseDown(f, 1);
    tavrin::PressFavoritesButton(f);
    EXPECT_EQ(f.favsw, "x");
    EXPECT_EQ(f.srchsw, "b");
    EXPECT_TRUE(f.shft.isEmpty());

    tavrin::FavoritesButtonMouseDown(f, 2);
    tavrin::PressFavoritesButton(f);
    EXPECT_TRUE(f.favsw.isEmpty()) << "the area closes with its browser";
    EXPECT_TRUE(f.shft.isEmpty());

    // Without a modifier the button shows the list.
    tavrin::PressFavoritesButton(f);
    EXPECT_EQ(f.favsw, "x");
    EXPECT_TRUE(f.srchsw.isEmpty());
}
