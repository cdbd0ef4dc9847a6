/*
 * Toggles toolbars, spacer bands, borders, button style and the title bar on a started window, and
 * checks that the bands, panes and buttons follow. The fixture starts the window and builds the
 * bands first, so index fields such as backbar already hold band positions when a test begins.
 * Most tests set a menu check to a known value, toggle, then read both the check and what it
 * controls. The window's locksw string is shared by the toggles: when it is empty before a call it
 * must be empty again after, and a value already there must survive.
 */
#include <gtest/gtest.h>

#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/win/window_calls.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

struct Bars : Window {
    Bars()
    {
        start();
        // Toolbar mode has to be chosen before the build, and the window started before both,
        // because the build lays out the started window's controls.
        w().butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w());
    }
    // Takes a position, not a key. Positions can shift when spacers come or go, so pass the index
    // field as it stands at that moment.
    forms::Band& band(int index) { return w().CoolBar1->Bands(index); }
    // Answers the spacer question with text.
    void spacers(const QString& answer)
    {
        // The answer is queued before the toggle, because item 11 asks its question inside the
        // ToggleBar call.
        dialogs.expectInputBox(QStringLiteral("Enter Number of Spacer Bars"), answer);
        tavrin::ToggleBar(w(), 11);
    }
};

TEST(BarVisibility, EachBandItemHidesAndShowsItsBand)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    struct Item {
        int item;
        // The address of the index field, not its value, so each check uses the position that
        // holds after the toggle.
        int* index;
    } const items[] = {{4, &w.backbar}, {5, &w.fullbar}, {6, &w.findbar}, {7, &w.userbar},
                       {8, &w.ToolBar}, {9, &w.addrbar}, {10, &w.srchbar}};
    for (const Item& i : items) {
        // Forced on so that the first toggle is a hide, whatever the window started with.
        w.mnutbars(i.item).setChecked(true);
        tavrin::ToggleBar(w, i.item);
        EXPECT_FALSE(w.mnutbars(i.item).Checked()) << i.item;
        EXPECT_FALSE(t.band(*i.index).Visible()) << i.item;
        tavrin::ToggleBar(w, i.item);
        EXPECT_TRUE(w.mnutbars(i.item).Checked()) << i.item;
        EXPECT_TRUE(t.band(*i.index).Visible()) << i.item;
    }
    // The address and search panes follow their bands.
    tavrin::ToggleBar(w, 9);
    EXPECT_FALSE(w.Picture3(0).Visible());
    tavrin::ToggleBar(w, 9);
    EXPECT_TRUE(w.Picture3(0).Visible());
    // Every item gave the window-update lock back.
    EXPECT_TRUE(w.locksw.isEmpty());
}

TEST(BarVisibility, SearchBarDoesNothingWhileCombinedWithTheAddressBar)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    // Starting unchecked makes the toggle switch combining on, which unchecks item 10 and hides
    // the search band with it.
    w.mnutbars(13).setChecked(false);
    tavrin::ToggleBar(w, 13);
    EXPECT_TRUE(w.mnutbars(13).Checked());
    EXPECT_FALSE(w.mnutbars(10).Checked());
    EXPECT_FALSE(t.band(w.srchbar).Visible());
    // With item 13 on, item 10 is refused as a whole: neither its check nor its band changes, so
    // the two still agree.
    tavrin::ToggleBar(w, 10);
    EXPECT_FALSE(w.mnutbars(10).Checked());
    EXPECT_FALSE(t.band(w.srchbar).Visible());
    // Separating the bars brings the search bar back by itself, without another toggle of item 10.
    tavrin::ToggleBar(w, 13);
    EXPECT_TRUE(w.mnutbars(10).Checked());
    EXPECT_TRUE(t.band(w.srchbar).Visible());
}

TEST(BarVisibility, SpacerAnswerThreeWithFivePresentRemovesTheTopTwo)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    t.spacers(QStringLiteral("5"));
    ASSERT_EQ(tavrin::toolbarState(w).blnkcnt, 5);
    EXPECT_TRUE(t.bandKeys().contains(QStringLiteral("bln5")));
    // The answer is the total wanted, not a number to add or remove: going from 5 to 3 drops bln5
    // and bln4 and keeps blnk, bln2 and bln3.
    t.spacers(QStringLiteral("3"));
    EXPECT_EQ(tavrin::toolbarState(w).blnkcnt, 3);
    const QStringList keys = t.bandKeys();
    for (const char* k : {"blnk", "bln2", "bln3"})
        EXPECT_TRUE(keys.contains(QLatin1String(k))) << k;
    for (const char* k : {"bln4", "bln5", "bln6"})
        EXPECT_FALSE(keys.contains(QLatin1String(k))) << k;
    // Ten standing bands plus three spacers.
    EXPECT_EQ(keys.size(), 13);
    for (int* index : {&tavrin::toolbarState(w).blnkbar, &tavrin::toolbarState(w).bln2bar,
                       &tavrin::toolbarState(w).bln3bar}) {
        // Zero marks a spacer that has no band, so the index must be positive before it is used as
        // a position.
        ASSERT_GT(*index, 0);
        EXPECT_EQ(t.band(*index).MinHeight(), 325);
    }
    EXPECT_EQ(tavrin::toolbarState(w).bln4bar, 0);
    // The standing bands are found again by their keys.
    EXPECT_EQ(t.band(w.addrbar).Key(), QStringLiteral("addr"));
    EXPECT_EQ(t.band(w.linkbar).Key(), QStringLiteral("link"));
    EXPECT_TRUE(w.locksw.isEmpty());
}

TEST(BarVisibility, SpacerAnswersOutOfRangeOrUnchangedChangeNothing)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    t.spacers(QStringLiteral("2"));
    ASSERT_EQ(tavrin::toolbarState(w).blnkcnt, 2);
    // The whole key list is kept, so a change in order would show as well as a change in number.
    const QStringList before = t.bandKeys();
    // 7 and 10 are too many, 2 is the present count, -1 is negative and x is no number.
    for (const char* answer : {"7", "10", "2", "-1", "x"}) {
        t.spacers(QString::fromLatin1(answer));
        EXPECT_EQ(tavrin::toolbarState(w).blnkcnt, 2) << answer;
        EXPECT_EQ(t.bandKeys(), before) << answer;
    }
    t.dialogs.expectInputBoxCancel(QStringLiteral("Enter Number of Spacer Bars"));
    tavrin::ToggleBar(w, 11);
    EXPECT_EQ(t.bandKeys(), before);
}

TEST(BarVisibility, BordersOffThenOnBringsBackOnlyTheFirstSeparator)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    // Outside toolbar mode no layout pass follows, which places the buttons by its own rules.
    w.butsw = QStringLiteral("i");
    // All five are shown first, so that finding them hidden later proves the toggle hid them.
    for (int i : {6, 11, 16, 21, 23})
        w.Toolbar2->Buttons(i).setVisible(true);
    w.mnutfb->setChecked(true);
    tavrin::ToggleToolbarBorders(w);
    EXPECT_FALSE(w.CoolBar1->BandBorders());
    EXPECT_EQ(w.Toolbar3->Appearance(), 0);
    for (int i : {6, 11, 16, 21, 23})
        EXPECT_FALSE(w.Toolbar2->Buttons(i).Visible()) << i;
    tavrin::ToggleToolbarBorders(w);
    EXPECT_TRUE(w.mnutfb->Checked());
    EXPECT_TRUE(w.CoolBar1->BandBorders());
    EXPECT_EQ(w.Toolbar7->Appearance(), 1);
    // Off and on again is not a full round trip: 11, 16, 21 and 23 were visible before and stay
    // hidden.
    EXPECT_TRUE(w.Toolbar2->Buttons(6).Visible());
    for (int i : {11, 16, 21, 23})
        EXPECT_FALSE(w.Toolbar2->Buttons(i).Visible()) << i;
    // "Stay pressed" shows the borders button pressed while the borders are on.
    EXPECT_EQ(w.Toolbar10->Buttons(QStringLiteral("borders")).Value(),
              w.mnubprs->Checked() ? forms::tbrPressed : forms::tbrUnpressed);
}

TEST(BarVisibility, FlatAndStandardStyles)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    w.mnubprs->setChecked(true);
    w.mnutflat->setChecked(true);
    tavrin::ToggleToolbarsFlat(w);
    EXPECT_EQ(w.Toolbar2->Style(), forms::tbrStandard);
    EXPECT_EQ(w.Toolbar8(0).Style(), forms::tbrStandard);
    forms::ToolbarButton& style = w.Toolbar10->Buttons(QStringLiteral("style"));
    EXPECT_EQ(style.Style(), forms::tbrCheck);
    // The button is pressed for the standard look and released for the flat one.
    EXPECT_EQ(style.Value(), forms::tbrPressed);
    tavrin::ToggleToolbarsFlat(w);
    EXPECT_EQ(w.Toolbar2->Style(), forms::tbrFlat);
    EXPECT_EQ(w.Toolbar6->Style(), forms::tbrFlat);
    EXPECT_EQ(style.Value(), forms::tbrUnpressed);
    EXPECT_TRUE(w.locksw.isEmpty());
}

TEST(BarVisibility, AnOuterLockIsNeitherTakenNorReleased)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    // A value of its own, so that both clearing the lock and overwriting it would be noticed.
    w.locksw = QStringLiteral("t");
    tavrin::ToggleBar(w, 4);
    tavrin::ToggleToolbarsFlat(w);
    tavrin::ToggleToolbarBorders(w);
    EXPECT_EQ(w.locksw, QStringLiteral("t"));
}

TEST(BarVisibility, TitleBarOffInAMainWindowStopsNothing)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    // The same start as the popup test below except for offsw, which is what makes that window
    // switch its frame on.
    w.resbl = false;
    w.shft.clear();
    w.mnutbars(0).setChecked(true);
    tavrin::ToggleBar(w, 0);
    // toffsw is "x" while the title bar is off and empty while it is on; the caption is emptied
    // and filled along with it.
    EXPECT_EQ(w.toffsw, QStringLiteral("x"));
    EXPECT_TRUE(w.Caption().isEmpty());
    EXPECT_TRUE(w.shft.isEmpty());
    tavrin::ToggleBar(w, 0);
    EXPECT_TRUE(w.toffsw.isEmpty());
    EXPECT_FALSE(w.Caption().isEmpty());
}

TEST(BarVisibility, TitleBarOffInAPopupWindowSwitchesItsResizableFrameOn)
{
    Bars t;
    tavrin::frmBrowse& w = t.w();
    // As a popup-browser window that cannot be sized: its toolbar's Stop with Shift gives it the
    // resizable frame, the only way left to size it without a title bar.
    w.offsw = QStringLiteral("x");
    // False here, so the true read after the toggle can only come from the toggle.
    w.resbl = false;
    w.shft.clear();
    w.mnutbars(0).setChecked(true);
    tavrin::ToggleBar(w, 0);
    EXPECT_EQ(w.toffsw, QStringLiteral("x"));
    EXPECT_TRUE(w.resbl);
    EXPECT_TRUE(w.shft.isEmpty());
}

} // namespace
