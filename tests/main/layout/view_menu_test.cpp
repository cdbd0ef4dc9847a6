#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "tests/main/layout/layout_window.h"

namespace {

// The View menu's lower half stands in the order of its items' indexes, a separator between
// each group: zoom, clock, scroll bars, toolbar places, tiling, always on top, the key list.
TEST(ViewMenu, TheLowerHalfKeepsItsOrderAndItsSeparators)
{
    layout_test::Window t;
    tavrin::frmBrowse& w = t.w();
    QMenu* view = w.mnuview->submenu();
    ASSERT_NE(view, nullptr);
    const QList<QAction*> actions = view->actions();
    QList<int> places;
    for (int i = 0; i <= 19; ++i) {
        ASSERT_TRUE(w.mnuatop.Exists(i)) << i;
        places << int(actions.indexOf(w.mnuatop(i).action()));
    }
    for (int i = 0; i <= 19; ++i)
        ASSERT_GE(places[i], 0) << "item " << i << " is not in the View menu";
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(places[i], places[i - 1] + 1)
            << "item " << i << " does not follow item " << i - 1;
    for (int i : {0, 3, 5, 8, 12, 16, 18})
        EXPECT_TRUE(w.mnuatop(i).action()->isSeparator()) << i;
    EXPECT_EQ(w.mnuatop(19).Caption(), QStringLiteral("List Keyboard Shortcuts"));
    EXPECT_EQ(w.mnuatop(9).Caption(),
              QStringLiteral("Toolbars At Bottom Of Screen (Above StatusBar)"));
}

// Chooses an item as a person does: its action in the menu, which raises the item's Click.
void choose(forms::Menu& item)
{
    ASSERT_NE(item.action(), nullptr);
    item.action()->trigger();
}

// The View menu's switches for full screen and the thin frame flip their check and act on it.
TEST(ViewMenu, TheFullScreenAndFrameSwitchesAnswerTheirChoice)
{
    layout_test::Window t;
    tavrin::frmBrowse& w = t.w();
    layout_test::plainWindow(w);
    w.mnuhide->setChecked(false);
    w.mnufull2->setChecked(false);
    t.size(12280, 8860);

    // Thin frame: the frame stands around the page, which sits inside it.
    choose(*w.mnuframe);
    EXPECT_TRUE(w.mnuframe->Checked());
    forms::Frame& frame = w.Frame1(0);
    EXPECT_TRUE(frame.Visible());
    EXPECT_GE(w.WebBrowser1->Top(), frame.Top());
    EXPECT_LE(w.WebBrowser1->Top() + w.WebBrowser1->Height(), frame.Top() + frame.Height());
    choose(*w.mnuframe);
    EXPECT_FALSE(w.mnuframe->Checked());

    // Auto-hide of the toolbars in full screen: the window's switch follows the check.
    choose(*w.mnuhide);
    EXPECT_TRUE(w.mnuhide->Checked());
    EXPECT_EQ(w.hidesw, QStringLiteral("x"));
    choose(*w.mnuhide);
    EXPECT_FALSE(w.mnuhide->Checked());
    EXPECT_TRUE(w.hidesw.isEmpty());

    // Title bar and menu bar off in full screen: only the check changes now; the next entry into
    // full screen takes the title bar off, and leaving puts it back.
    choose(*w.mnufull2);
    EXPECT_TRUE(w.mnufull2->Checked());
    EXPECT_TRUE(w.fullscr.isEmpty());
    EXPECT_TRUE(w.toffsw.isEmpty());
    tavrin::ToggleFullScreen(w);
    ASSERT_EQ(w.fullscr, QStringLiteral("x"));
    EXPECT_EQ(w.toffsw, QStringLiteral("x"));
    EXPECT_FALSE(w.mnutbars(0).Checked());
    tavrin::ToggleFullScreen(w);
    EXPECT_TRUE(w.fullscr.isEmpty());
    EXPECT_TRUE(w.toffsw.isEmpty());
    EXPECT_TRUE(w.mnutbars(0).Checked());
    choose(*w.mnufull2);
    EXPECT_FALSE(w.mnufull2->Checked());
    tavrin::ToggleFullScreen(w);
    EXPECT_TRUE(w.toffsw.isEmpty()) << "without the check the title bar stays in full screen";
}

// Split screen from the menu: a bottom window opens below the halved window; chosen again, the
// bottom window closes and the window is whole again.
TEST(ViewMenu, SplitScreenOpensAndClosesTheBottomWindow)
{
    layout_test::Window t;
    tavrin::frmBrowse& top = t.w();
    choose(*top.mnu2b);
    ASSERT_TRUE(top.mnu2b->Checked());
    t.ticks(14);
    const auto windows = t.session->windows();
    ASSERT_EQ(windows.size(), 2u);
    tavrin::frmBrowse& bottom = *windows[1];
    EXPECT_TRUE(bottom.Visible());
    EXPECT_TRUE(bottom.mnu2b->Checked());
    EXPECT_EQ(bottom.wind2, QStringLiteral("x"));
    EXPECT_EQ(top.WindowState(), forms::vbNormal);

    choose(*top.mnu2b);
    t.ticks(3);
    EXPECT_FALSE(bottom.isLoaded());
    EXPECT_FALSE(top.mnu2b->Checked());
    EXPECT_EQ(top.WindowState(), forms::vbMaximized);
}

} // namespace
