#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "controls/common/theme_state.h"
#include "main/toolbar_styles/icon_state.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbar_styles/xp_button_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// A started window in toolbar mode, bands built, every caption item unchecked, 16-pixel small
// and 32-pixel large pictures, and XP style flags set by each test.
struct XPLayout : Window {
    XPLayout()
    {
        startWithBandsAndNoCaptionItems();
        tavrin::frmBrowse& f = w();
        f.mnutfb->setChecked(false);
        s().mnuthinner->setChecked(false);
        f.holdfav1 = QStringLiteral("d");
        f.ImageList2(0).ListImages().Clear();
        f.ImageList2(0).setImageHeight(16);
        f.ImageList2(1).ListImages().Clear();
        f.ImageList2(1).setImageHeight(32);
        xp().xpst.clear();
        xp().xpsth.clear();
    }
    ~XPLayout() { controls::themeState().SuspendButtonPaint.clear(); }
    tavrin::ToolbarState& s() { return tavrin::toolbarState(w()); }
    tavrin::XpStyleState& xp() { return tavrin::xpStyleState(w()); }
    controls::ucButton& b(int i) { return w().ucButton1(i); }
    // Captions from the menus (with the XP bars named on, for the full and selective words),
    // then the XP layout.
    void layout(bool xpWords = false)
    {
        tavrin::frmBrowse& f = w();
        f.xpsw = xpWords ? QStringLiteral("x") : QString();
        const QString st = xp().xpst, sth = xp().xpsth;
        tavrin::SetToolbarCaptions(f);
        xp().xpst = st;
        xp().xpsth = sth;
        tavrin::LayoutXPToolbarButtons(f);
    }
    double right(int i) { return b(i).Left() + b(i).Width(); }
};

const int FindButtons[] = {0, 1, 2, 3, 4, 5, 6, 72};
const int FullScreenButtons[] = {7, 8, 9, 10, 11, 12, 13, 14};
const int BStyleButtons[] = {15, 16, 17, 18, 19, 20};
const int UserButtons[] = {21, 22, 23, 24, 25, 26, 27};
const int BackButtons[] = {28, 30, 32, 33, 34, 35, 36, 37, 38, 39,
                           40, 41, 42, 43, 44, 73, 45, 46, 47};

TEST(XPButtonLayout, WordsBelowTheIconsInTheOfficeLookAreFivePixelsTaller)
{
    XPLayout t;
    t.xp().xpst = QStringLiteral("x");
    t.layout();
    for (const auto* bar : {&FindButtons, &FullScreenButtons})
        for (int i : *bar)
            EXPECT_EQ(t.b(i).ImageHeight(), 21) << i;
    for (int i : BStyleButtons)
        EXPECT_EQ(t.b(i).ImageHeight(), 21) << i;
    for (int i : UserButtons)
        EXPECT_EQ(t.b(i).ImageHeight(), 21) << i;
    for (int i : BackButtons)
        EXPECT_EQ(t.b(i).ImageHeight(), 21) << i;
    for (int i : {0, 7, 15, 21, 28})
        EXPECT_EQ(t.b(i).CaptionPosition(), 1) << i;
    // Arrows carry no picture of their own.
    for (int i : {82, 78, 79, 76, 29, 31, 75, 80, 81, 74, 85})
        EXPECT_EQ(t.b(i).ImageHeight(), 0) << i;
    // Without the Office look the plain small height.
    t.xp().xpst.clear();
    t.layout();
    for (int i : {0, 1, 7, 8, 15, 21, 28, 30})
        EXPECT_EQ(t.b(i).ImageHeight(), 16) << i;
}

TEST(XPButtonLayout, CaptionsAndTooltipsMirrorTheClassicBars)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    t.layout();
    struct Case {
        int xp;
        forms::Toolbar* bar;
        int classic;
    } const cases[] = {{0, &*f.Toolbar9, 1},  {6, &*f.Toolbar9, 7},   {72, &*f.Toolbar9, 8},
                       {7, &*f.Toolbar11, 1}, {14, &*f.Toolbar11, 8}, {15, &*f.Toolbar10, 1},
                       {21, &*f.Toolbar1, 1}, {26, &*f.Toolbar1, 10}, {27, &*f.Toolbar1, 12},
                       {36, &*f.Toolbar2, 8}, {47, &*f.Toolbar2, 22}, {73, &*f.Toolbar2, 19}};
    for (const Case& c : cases) {
        EXPECT_EQ(t.b(c.xp).Caption(), c.bar->Buttons(c.classic).Caption()) << c.xp;
        EXPECT_EQ(t.b(c.xp).ToolTipText(), c.bar->Buttons(c.classic).ToolTipText()) << c.xp;
        EXPECT_EQ(t.b(c.xp).tooltip, c.bar->Buttons(c.classic).ToolTipText()) << c.xp;
    }
    // Each bar's buttons stand edge to edge in its pane, the arrows beside their buttons.
    const int findRow[] = {0, 1, 2, 3, 4, 5, 6, 82, 72};
    EXPECT_EQ(t.b(0).Left(), 0);
    for (std::size_t i = 1; i < std::size(findRow); ++i)
        EXPECT_DOUBLE_EQ(t.b(findRow[i]).Left(), t.right(findRow[i - 1])) << findRow[i];
    EXPECT_EQ(t.b(0).Container(), &f.Picture6(0));
    EXPECT_EQ(t.b(82).Container(), &f.Picture6(0));
    EXPECT_EQ(t.b(82).ButtonStyle(), 2);
    EXPECT_DOUBLE_EQ(t.b(76).Left(), t.right(25));
    EXPECT_DOUBLE_EQ(t.b(26).Left(), t.right(76));
    EXPECT_DOUBLE_EQ(t.b(79).Left(), t.right(9));
    EXPECT_EQ(t.b(21).Container(), &f.Picture6(3));
    EXPECT_EQ(t.b(15).Container(), &f.Picture6(2));
    EXPECT_EQ(t.b(7).Container(), &f.Picture6(1));
    const int backRow[] = {28, 29, 30, 31, 32, 33, 75, 34, 35, 80, 36, 37,
                           81, 38, 39, 40, 41, 42, 43, 44, 73, 45, 46, 47};
    for (std::size_t i = 1; i < std::size(backRow); ++i) {
        EXPECT_DOUBLE_EQ(t.b(backRow[i]).Left(), t.right(backRow[i - 1])) << backRow[i];
        EXPECT_EQ(t.b(backRow[i]).Container(), &f.Picture6(4)) << backRow[i];
    }
    EXPECT_EQ(
        t.b(87).ToolTipText(),
        QStringLiteral("Turn On/Off Highlight Search Words in Current Web Tab(Shift=Yellow Only)"));
    EXPECT_EQ(t.b(106).ToolTipText(), QStringLiteral("Refresh"));
    EXPECT_DOUBLE_EQ(t.b(105).Left(), t.right(74));
    EXPECT_DOUBLE_EQ(t.b(107).Left(), t.right(106));
    EXPECT_EQ(t.b(105).Top(), t.b(48).Top());
    // Painting ends as it began: on its own the layout leaves every button painting, inside a
    // restyle it leaves the restyle's suspension for the restyle to end.
    EXPECT_TRUE(controls::themeState().SuspendButtonPaint.isEmpty());
    controls::themeState().SuspendButtonPaint = QStringLiteral("x");
    tavrin::LayoutXPToolbarButtons(f);
    EXPECT_EQ(controls::themeState().SuspendButtonPaint, QStringLiteral("x"));
    controls::themeState().SuspendButtonPaint.clear();
    // Every button painted with its final look: its width is that of its words.
    EXPECT_GT(t.b(0).Width(), t.b(82).Width());
}

TEST(XPButtonLayout, SelectiveTextLeavesWordlessFindButtonsCentred)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    t.xp().xpst = QStringLiteral("x");
    f.mnutrgt(3).setChecked(true);
    t.s().mnuielook[3]->setChecked(true);
    t.layout(true);
    // The first keeps its words on the right.
    EXPECT_EQ(t.b(0).Caption(), QStringLiteral("Find "));
    EXPECT_EQ(t.b(0).CaptionPosition(), 0);
    EXPECT_EQ(t.b(0).ImageHeight(), 16);
    // "NTab" keeps its word; the others show their picture alone, centred and taller.
    EXPECT_EQ(t.b(2).Caption(), QStringLiteral("NTab "));
    EXPECT_EQ(t.b(2).CaptionPosition(), 0);
    for (int i : {1, 3, 4, 5, 6, 72}) {
        EXPECT_TRUE(t.b(i).Caption().isEmpty()) << i;
        EXPECT_EQ(t.b(i).CaptionPosition(), 1) << i;
        EXPECT_EQ(t.b(i).ImageHeight(), 21) << i;
    }
}

TEST(XPButtonLayout, ThinnerButtonsBesideTheirWordsLoseTheTrailingBlank)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    t.s().mnuthinner->setChecked(true);
    f.mnutrgt(0).setChecked(true);
    t.layout();
    EXPECT_EQ(t.b(0).Caption(), QStringLiteral("Find"));
    EXPECT_EQ(t.b(9).Caption(), QStringLiteral("Favr"));
    EXPECT_EQ(t.b(13).Caption(), QStringLiteral("Srch"));
    EXPECT_EQ(t.b(28).Caption(), QStringLiteral("Back"));
    EXPECT_EQ(t.b(30).Caption(), QStringLiteral("Forw"));
    EXPECT_EQ(t.b(72).Caption(), QStringLiteral("Exit"));
    for (int i : {0, 7, 15, 21, 28, 30})
        EXPECT_TRUE(t.b(i).thinner1) << i;
    // Without the thin layout a mirrored caption beside the picture keeps one blank.
    t.s().mnuthinner->setChecked(false);
    t.layout();
    EXPECT_EQ(t.b(9).Caption(), QStringLiteral("Favr "));
    EXPECT_EQ(t.b(13).Caption(), QStringLiteral("Srch "));
    EXPECT_FALSE(t.b(30).thinner1);
    EXPECT_TRUE(t.b(0).thinner);
}

TEST(XPButtonLayout, LargeIconsHeightsByBarAndIconSet)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    t.xp().xpst = QStringLiteral("x");
    f.mnularge1->setChecked(true);
    // The full-screen bar kept small: the small list and its 16/21 heights.
    tavrin::iconSettings(t.w()).SmallFullScreenIcons = QStringLiteral("x");
    t.layout();
    for (int i : FullScreenButtons)
        EXPECT_EQ(t.b(i).ImageHeight(), 21) << i;
    EXPECT_EQ(t.b(28).ImageHeight(), 37);
    EXPECT_EQ(t.b(30).ImageHeight(), 37);
    tavrin::iconSettings(t.w()).SmallFullScreenIcons.clear();
    t.layout();
    for (int i : FullScreenButtons)
        EXPECT_EQ(t.b(i).ImageHeight(), 37) << i;
    // Icon set "d7": the 24-pixel heights.
    f.holdfav1 = QStringLiteral("d7");
    t.layout();
    EXPECT_EQ(t.b(28).ImageHeight(), 29);
    // Thin buttons without words in set "d7" are 24 pixels, never 32.
    t.xp().xpst.clear();
    t.s().mnuthinner->setChecked(true);
    f.mnuboff(0).setChecked(true);
    f.mnuboff(1).setChecked(true);
    t.layout();
    EXPECT_EQ(t.b(28).ImageHeight(), 24);
    EXPECT_EQ(t.b(30).ImageHeight(), 24);
    EXPECT_EQ(t.b(7).ImageHeight(), 24);
    EXPECT_EQ(t.b(8).ImageHeight(), 24);
    f.holdfav1 = QStringLiteral("d");
    t.layout();
    EXPECT_EQ(t.b(28).ImageHeight(), 32);
    EXPECT_EQ(t.b(7).ImageHeight(), 32);
    tavrin::iconSettings(t.w()).LargeIconSize = 24;
    t.layout();
    EXPECT_EQ(t.b(28).ImageHeight(), 24);
}

TEST(XPButtonLayout, BackBarFixedWordsUnderThePictures)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    t.layout();
    EXPECT_EQ(t.b(28).Caption(), QStringLiteral("   Back  "));
    EXPECT_EQ(t.b(32).Caption(), QStringLiteral("  Stop  "));
    EXPECT_EQ(t.b(33).Caption(), QStringLiteral("Refresh"));
    EXPECT_EQ(t.b(34).Caption(), QStringLiteral(" Home "));
    EXPECT_EQ(t.b(30).Caption(), QStringLiteral("Forward"));
    // With text on the right for all bars, the classic words.
    f.mnutrgt(0).setChecked(true);
    t.layout();
    EXPECT_EQ(t.b(28).Caption(), QStringLiteral("Back "));
    EXPECT_EQ(t.b(32).Caption(), QStringLiteral("Stop "));
    EXPECT_EQ(t.b(33).Caption(), QStringLiteral("Refr "));
    EXPECT_EQ(t.b(34).Caption(), QStringLiteral("Home "));
    // Separators before FullScreen and Find follow the borders item.
    EXPECT_FALSE(t.b(35).HasSeparator());
    f.mnutfb->setChecked(true);
    t.layout();
    EXPECT_TRUE(t.b(35).HasSeparator());
    EXPECT_TRUE(t.b(43).HasSeparator());
    EXPECT_FALSE(t.b(36).HasSeparator());
}

TEST(XPButtonLayout, SelectiveBackBarButtonsWithoutWordsStandTaller)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    t.xp().xpst = QStringLiteral("x");
    f.mnutrgt(1).setChecked(true);
    t.s().mnuielook[1]->setChecked(true);
    t.layout(true);
    EXPECT_EQ(t.b(28).CaptionPosition(), 0);
    EXPECT_EQ(t.b(28).ImageHeight(), 16);
    for (int i : {30, 32, 33, 34, 36}) {
        EXPECT_TRUE(t.b(i).Caption().isEmpty()) << i;
        EXPECT_EQ(t.b(i).CaptionPosition(), 1) << i;
        EXPECT_EQ(t.b(i).ImageHeight(), 21) << i;
    }
    EXPECT_EQ(t.b(37).Caption(), QStringLiteral("Favr "));
    EXPECT_EQ(t.b(37).ImageHeight(), 16);
}

TEST(XPButtonLayout, CombinedAddressAndSearchShareTheAddressPane)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    f.mnutbars(13).setChecked(true);
    t.b(71).setLeft(4321);
    t.layout();
    for (int i : {48, 74, 105, 106, 107, 71, 85, 87})
        EXPECT_EQ(t.b(i).Container(), &f.Picture3(0)) << i;
    EXPECT_EQ(t.b(71).Left(), 4321);
    EXPECT_DOUBLE_EQ(t.b(85).Left(), t.right(71));
    EXPECT_DOUBLE_EQ(t.b(87).Left(), t.right(85));
    EXPECT_DOUBLE_EQ(t.b(105).Left(), t.right(74));
    // Apart, the search buttons go back to their own pane, placed by the search bar.
    f.mnutbars(13).setChecked(false);
    t.layout();
    for (int i : {71, 85, 87})
        EXPECT_EQ(t.b(i).Container(), &f.Picture3(1)) << i;
    EXPECT_DOUBLE_EQ(t.b(71).Left(), f.Toolbar8(1).Buttons(2).Left() + 10);
    EXPECT_DOUBLE_EQ(t.b(48).Left(), f.Toolbar8(0).Buttons(2).Left() + 10);
    EXPECT_EQ(t.b(105).Container(), &f.Picture3(0));
}

TEST(XPButtonLayout, LinksBarNamesEachLinkAndTheEmptyBar)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    auto& links = t.s().LinkCaptions;
    links.fill(QString());
    t.s().LinkTips.fill(QString());
    tavrin::StyleLinksButtons(f);
    EXPECT_EQ(t.b(90).Caption(), QStringLiteral("  No Links Defined"));
    EXPECT_TRUE(t.b(90).Visible());
    for (int i = 91; i <= 104; ++i)
        EXPECT_FALSE(t.b(i).Visible()) << i;
    // The placeholder names the empty bar; it is no link.
    EXPECT_TRUE(links[1].isEmpty());

    links[1] = QStringLiteral("Alpha");
    t.s().LinkTips[1] = QStringLiteral("tip a");
    links[3] = QStringLiteral("Gamma");
    tavrin::StyleLinksButtons(f);
    // A Links-bar command restyles the bar on its own: the buttons paint again afterwards.
    EXPECT_TRUE(controls::themeState().SuspendButtonPaint.isEmpty());
    EXPECT_EQ(t.b(90).Caption(), QStringLiteral(" Alpha"));
    EXPECT_EQ(t.b(90).ToolTipText(), QStringLiteral("tip a"));
    EXPECT_EQ(t.b(90).tooltip, QStringLiteral("tip a"));
    EXPECT_FALSE(t.b(91).Visible());
    EXPECT_TRUE(t.b(92).Visible());
    EXPECT_EQ(t.b(92).Caption(), QStringLiteral(" Gamma"));
    EXPECT_DOUBLE_EQ(t.b(91).Left(), t.right(90));
    EXPECT_DOUBLE_EQ(t.b(92).Left(), t.right(91));
    for (int i = 90; i <= 104; ++i)
        EXPECT_EQ(t.b(i).CaptionPosition(), 0) << i;
}

TEST(XPButtonLayout, FavoritesAreaButtonsFollowTheirTemplate)
{
    XPLayout t;
    tavrin::frmBrowse& f = t.w();
    t.xp().xpst = QStringLiteral("x");
    f.favsw = QStringLiteral("x");
    tavrin::StyleFavoritesAreaButtons(f);
    EXPECT_EQ(t.b(57).ImageHeight(), 16);
    EXPECT_TRUE(t.b(57).OfficeXPStyle());
    for (int i = 58; i <= 68; ++i) {
        EXPECT_EQ(t.b(i).ImageHeight(), 16) << i;
        EXPECT_TRUE(t.b(i).OfficeXPStyle()) << i;
        EXPECT_TRUE(t.b(i).thinner1) << i;
    }
    EXPECT_EQ(t.b(83).ButtonStyle(), 2);
    EXPECT_DOUBLE_EQ(t.b(83).Left(), t.right(57));
    EXPECT_DOUBLE_EQ(t.b(77).Left(), t.right(61));
    EXPECT_EQ(t.b(77).Container(), &f.Picture6(8));
    // A hidden favorites area hides its buttons.
    f.favsw.clear();
    tavrin::StyleFavoritesAreaButtons(f);
    for (int i : {58, 62, 68, 77})
        EXPECT_FALSE(t.b(i).Visible()) << i;
    EXPECT_TRUE(controls::themeState().SuspendButtonPaint.isEmpty());
}

// The compact full-screen strip on a window too narrow for all of it.
struct CompactStrip : XPLayout {
    CompactStrip()
    {
        tavrin::frmBrowse& f = w();
        layout();
        f.fullscr = QStringLiteral("x");
        f.fulltool.clear();
        f.mnutfb->setChecked(true); // borders on: the box keeps its place in a wide window
        f.Combo1->Move(2000, 0, 2500, 315);
        f.ProgressBar1(2).Move(6000, 0, 900, 200);
        for (int i : {45, 46})
            b(i).setVisible(false);
    }
};

TEST(XPButtonLayout, CompactStripHidesWhatReachesIntoTheBoxOrTheProgressBar)
{
    CompactStrip t;
    tavrin::frmBrowse& f = t.w();
    ASSERT_EQ(f.WindowState(), 0);
    ASSERT_GE(f.Width(), 7200);
    t.b(0).setUseParentColour(true); // style 6 left it on; only style 2 counts here
    tavrin::LayoutXPButtons(f);
    controls::themeState().SuspendButtonPaint.clear();

    const double boxLeft = f.Combo1->Left();
    EXPECT_EQ(boxLeft, 2000);
    EXPECT_FALSE(t.b(0).UseParentColour());
    EXPECT_TRUE(t.b(28).Caption().isEmpty());
    int shown = 0, hidden = 0;
    for (int i : {28, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 73}) {
        const bool fits = t.right(i) <= boxLeft;
        EXPECT_EQ(t.b(i).Visible(), fits) << i;
        EXPECT_TRUE(t.b(i).Caption().isEmpty()) << i;
        EXPECT_EQ(t.b(i).CaptionPosition(), 1) << i;
        EXPECT_FALSE(t.b(i).UseParentColour()) << i;
        (fits ? shown : hidden)++;
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    // The arrows of Refresh, FullScreen and Favorites are left out of the row.
    EXPECT_DOUBLE_EQ(t.b(34).Left(), t.right(33));
    EXPECT_DOUBLE_EQ(t.b(36).Left(), t.right(35));
    EXPECT_DOUBLE_EQ(t.b(38).Left(), t.right(37));
    EXPECT_DOUBLE_EQ(t.b(73).Left(), t.right(44));
    // Go, the User buttons and Exit follow the box; the normal state narrows the box by 50.
    EXPECT_EQ(f.Combo1->Width(), 2450);
    EXPECT_DOUBLE_EQ(t.b(48).Left(), 2000 + 2450);
    EXPECT_EQ(t.b(48).Container(), &f.Picture6(4));
    EXPECT_DOUBLE_EQ(t.b(21).Left(), t.right(48));
    EXPECT_DOUBLE_EQ(t.b(47).Left(), t.right(27));
    const double barLeft = f.ProgressBar1(2).Left();
    for (int i : {48, 21, 22, 23, 24, 25, 26, 27})
        EXPECT_EQ(t.b(i).Visible(), t.right(i) <= barLeft) << i;
    EXPECT_EQ(t.b(47).Visible(), t.right(47) <= barLeft + 100);
    EXPECT_EQ(f.ProgressBar1(2).Width(), 850);
}

TEST(XPButtonLayout, CompactStripExitMayReachALittleIntoTheProgressBar)
{
    CompactStrip t;
    tavrin::frmBrowse& f = t.w();
    // Find where Exit ends, then put the bar 60 twips short of it: Exit still shows.
    tavrin::LayoutXPButtons(f);
    const double exitEnd = t.right(47);
    f.Combo1->Move(2000, 0, 2500, 315);
    f.ProgressBar1(2).Move(exitEnd - 60, 0, 900, 200);
    tavrin::LayoutXPButtons(f);
    controls::themeState().SuspendButtonPaint.clear();
    EXPECT_DOUBLE_EQ(t.right(47), exitEnd);
    EXPECT_TRUE(t.b(47).Visible());
    EXPECT_TRUE(t.b(27).Visible());
    f.ProgressBar1(2).Move(exitEnd - 160, 0, 900, 200);
    f.Combo1->Move(2000, 0, 2500, 315);
    tavrin::LayoutXPButtons(f);
    controls::themeState().SuspendButtonPaint.clear();
    EXPECT_FALSE(t.b(47).Visible());
}

TEST(XPButtonLayout, CompactStripWithLargeIconsOfSetD7)
{
    CompactStrip t;
    tavrin::frmBrowse& f = t.w();
    f.mnularge1->setChecked(true);
    f.holdfav1 = QStringLiteral("d7");
    f.Combo1->setTop(500);
    tavrin::LayoutXPButtons(f);
    controls::themeState().SuspendButtonPaint.clear();
    EXPECT_EQ(t.b(28).ImageHeight(), 24);
    EXPECT_EQ(f.Combo1->Top(), 450);
    EXPECT_EQ(t.b(30).ImageHeight(), 24);
    EXPECT_EQ(t.b(48).ImageHeight(), 24);
    // With the full toolbars kept in full screen nothing moves.
    f.fulltool = QStringLiteral("x");
    tavrin::LayoutXPButtons(f);
    EXPECT_EQ(f.Combo1->Top(), 450);
}

} // namespace
