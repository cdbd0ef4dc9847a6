/*
 * Drives the menu captions (Label7) and the pane that holds them (Picture5) by raising their
 * events directly. A click leads through MenuOfMenuLabel to a popup, which a hook catches so that
 * its menu or its position can be read. Other tests follow the pane as the button mode moves it
 * between the band bar and the window, the four Line2 controls that frame the caption under the
 * pointer, and the centring of the captions. Caption numbers run from 0 to 12 with 4 left out, so
 * loops over them must skip it.
 */
#include <gtest/gtest.h>

#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/menu_bar.h"
#include "platform/forms/menu.h"

#include "tests/main/toolbars/toolbar_window.h"
#include <QAction>
#include <QMenu>

using toolbars_test::Window;

namespace {

struct MenuBar : Window {
    MenuBar() { start(); }
    // The hook is set through a free function and its lambdas hold references to a test's locals,
    // so it must not stay set after the test ends.
    ~MenuBar() { forms::setPopupMenuHook(nullptr); }
    bool frameShown()
    {
        // The frame counts as shown only when all four of its lines are visible; one hidden line
        // is enough for false.
        for (int k = 0; k <= 3; ++k)
            if (!w().Line2(k).Visible())
                return false;
        return true;
    }
};

TEST(MenuBar, EachCaptionPopsUpItsMenu)
{
    MenuBar t;
    tavrin::frmBrowse& w = t.w();
    QString popped;
    forms::setPopupMenuHook([&](forms::Menu& m, QPoint) { popped = m.Caption(); });
    const struct {
        int label;
        const char* menu;
    } table[] = {{0, "&Browser"},     {1, "&File"},    {2, "&Search"},    {3, "&Colors"},
                 {5, "&View"},        {6, "Bu&ttons"}, {7, "&Options"},   {8, "&AutoBrowse"},
                 {9, "Auto&Refresh"}, {10, "Ho&me"},   {11, "&Profiles"}, {12, "H&istory"}};
    for (const auto& row : table) {
        // Emptied for each row, so a click that pops up nothing cannot pass on the previous row's
        // caption.
        popped.clear();
        w.Label7(row.label).Click.raise();
        EXPECT_EQ(popped, QString::fromLatin1(row.menu)) << row.label;
        EXPECT_EQ(w.Label7(row.label).ForeColor(), 0x80000007u) << row.label;
    }
    EXPECT_EQ(tavrin::MenuOfMenuLabel(w, 4), nullptr);
}

// A caption a person clicks drops a menu with something to choose: none of the twelve is empty,
// and the Browser menu holds the window's desktop services.
TEST(MenuBar, EveryCaptionsMenuHasItemsToChoose)
{
    MenuBar t;
    tavrin::frmBrowse& w = t.w();
    // Gathers the texts of the visible entries that are not separators. A menu without a submenu
    // gives an empty list, which the test counts as empty.
    const auto choosable = [](forms::Menu& m) {
        QStringList texts;
        if (m.hasSubmenu())
            for (QAction* a : m.submenu()->actions())
                if (a->isVisible() && !a->isSeparator())
                    texts << a->text();
        return texts;
    };
    for (int i = 0; i <= 12; ++i) {
        if (i == 4) // no caption (EachCaptionPopsUpItsMenu)
            continue;
        forms::Menu* m = tavrin::MenuOfMenuLabel(w, i);
        ASSERT_NE(m, nullptr) << i;
        EXPECT_FALSE(choosable(*m).isEmpty()) << m->Caption().toStdString() << " is empty";
    }
    const QStringList browserMenu = choosable(*tavrin::MenuOfMenuLabel(w, 0));
    EXPECT_EQ(browserMenu,
              (QStringList{"Work Offline", "Browser To System Tray Always When Minimized",
                           "Close And Save Current Session(s) For Next Browser Startup"}));
    // The desktop services must stand in the Browser menu alone, so none of them may also turn up
    // in the File menu.
    for (const QString& moved : browserMenu)
        EXPECT_FALSE(choosable(*w.mnufile).contains(moved)) << moved.toStdString();
}

// The pane is the window's only menu bar: in every button mode the window shows no bar of its
// own above the client area, and the twelve menus are the full menu's items, in the bar's order.
TEST(MenuBar, ThePaneIsTheOnlyMenuBarInEveryMode)
{
    MenuBar t;
    tavrin::frmBrowse& w = t.w();
    const QStringList order{"&Browser",     "&File",    "&Search",   "&Colors",
                            "&View",        "Bu&ttons", "&Options",  "&AutoBrowse",
                            "Auto&Refresh", "Ho&me",    "&Profiles", "H&istory"};
    // Separators and hidden actions are not filtered out here, so an extra entry of either kind
    // would break the comparison too.
    QStringList inFull;
    for (QAction* a : tavrin::toolbarState(w).mnupopup->submenu()->actions())
        inFull << a->text();
    EXPECT_EQ(inFull, order);

    // The first row has no setter because the window starts in toolbar mode. The last row returns
    // to that mode from a docked pane, which checks that the pane goes back into its band.
    const struct {
        const char* mode;
        void (*set)(tavrin::frmBrowse&);
    } modes[] = {{"toolbar", nullptr},
                 {"square", tavrin::SetSquareButtonMode},
                 {"image", tavrin::SetImageButtonMode},
                 {"toolbar again", tavrin::SetToolbarButtonMode}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        if (m.set)
            m.set(w);
        EXPECT_FALSE(w.hasMenuBar());
        EXPECT_EQ(w.hostWidget()->y(), 0);
        // The pane shows its captions (a profile's load hides it for the Kids modes first).
        EXPECT_TRUE(w.Picture5->Visible());
        for (int i : {0, 1, 12})
            EXPECT_TRUE(w.Label7(i).widget()->isVisible()) << i;
        if (w.butsw == QStringLiteral("t")) {
            EXPECT_EQ(w.Picture5->Container(), &*w.CoolBar1);
            EXPECT_TRUE(w.CoolBar1->Bands(w.menubar).Visible());
            EXPECT_EQ(w.CoolBar1->Bands(w.menubar).Child(), &*w.Picture5);
        } else {
            // Docked across the top of the window, where the menu bar would be.
            EXPECT_EQ(w.Picture5->Container(), &w);
            EXPECT_EQ(w.Picture5->Top(), 0);
        }
    }
}

TEST(MenuBar, TheFrameMovesFromCaptionToCaptionAndHidesWhileAButtonIsHeld)
{
    MenuBar t;
    tavrin::frmBrowse& w = t.w();
    tavrin::SetSquareButtonMode(w);
    forms::Label& file = w.Label7(1);
    forms::Label& colors = w.Label7(3);
    // Button 0 means that no button is held, the state in which a move over a caption shows the
    // frame.
    w.Label7(0).MouseMove.raise(0, 0, 10, 10);
    EXPECT_TRUE(t.frameShown());
    colors.MouseMove.raise(0, 0, 10, 10);
    EXPECT_TRUE(t.frameShown());
    // The frame is drawn a little outside the caption. With left 300, top 45, width 600 and height
    // 195, the lines give X1 275, Y1 -5, lower edge 240 and right edge 900. The last Y2 is 245,
    // taken from the height alone without the top.
    EXPECT_EQ(w.Line2(0).X1(), colors.Left() - 25);
    EXPECT_EQ(w.Line2(0).Y1(), colors.Top() - 50);
    EXPECT_EQ(w.Line2(2).Y1(), colors.Top() + colors.Height());
    EXPECT_EQ(w.Line2(3).X1(), colors.Left() + colors.Width());
    EXPECT_EQ(w.Line2(3).Y2(), colors.Height() + 50);

    file.MouseDown.raise(1, 0, 10, 10);
    EXPECT_FALSE(t.frameShown());
    EXPECT_EQ(file.BorderStyle(), 1);
    // With button 1 still down, moves over the pressed caption or over another one must not bring
    // the frame back.
    file.MouseMove.raise(1, 0, 20, 10);
    colors.MouseMove.raise(1, 0, 20, 10);
    EXPECT_FALSE(t.frameShown());
    file.MouseUp.raise(1, 0, 20, 10);
    EXPECT_EQ(file.BorderStyle(), 0);
    // The release only takes the border off; the frame waits for the next move without a button.
    EXPECT_FALSE(t.frameShown());
    file.MouseMove.raise(0, 0, 20, 10);
    EXPECT_TRUE(t.frameShown());
    // A move over the pane itself hides it.
    w.Picture5->MouseMove.raise(0, 0, 5, 5);
    EXPECT_FALSE(t.frameShown());
}

TEST(MenuBar, WithTheToolbarsAtTheBottomTheMenuOpensBelowThePanesRealPlace)
{
    MenuBar t;
    tavrin::frmBrowse& w = t.w();
    ASSERT_EQ(w.butsw, QStringLiteral("t"));
    QPoint at;
    forms::setPopupMenuHook([&](forms::Menu&, QPoint p) { at = p; });
    // The first click, with botsw empty, gives the position that the later ones are measured
    // against.
    w.botsw.clear();
    w.Label7(1).Click.raise();
    const QPoint top = at;
    w.botsw = QStringLiteral("x");
    w.CoolBar1->setTop(6000);
    w.Label7(1).Click.raise();
    // Control positions are in twips, 15 to a pixel, while the popup point is in pixels: 6000 / 15
    // puts the menu 400 pixels lower.
    EXPECT_EQ(at.y() - top.y(), 6000 / 15);
    // Not in full screen only.
    w.fullscr = QStringLiteral("x");
    w.Label7(1).Click.raise();
    EXPECT_EQ(at.y(), top.y());
    w.fullscr.clear();
}

TEST(MenuBar, CaptionsSitAt45InAPaneOfNormalHeight)
{
    MenuBar t;
    tavrin::frmBrowse& w = t.w();
    w.Picture5->setHeight(370);
    // Both are moved off their places first, so that the values below can only come from
    // CenterMenuLabels.
    w.Label7(2).setTop(200);
    w.Image3->setTop(300);
    tavrin::CenterMenuLabels(w);
    for (int i : {0, 1, 2, 3, 5, 12})
        EXPECT_EQ(w.Label7(i).Top(), 45) << i;
    EXPECT_EQ(w.Image3->Top(), 25);
    // Outside Toolbar mode nothing moves.
    tavrin::SetSquareButtonMode(w);
    w.Label7(2).setTop(200);
    tavrin::CenterMenuLabels(w);
    EXPECT_EQ(w.Label7(2).Top(), 200);
}

} // namespace
