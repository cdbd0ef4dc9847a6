/*
 * Checks how gradients reach the toolbar bands, the bar panes, the bottom bar and the web tab bar.
 * Painting needs a direction and at least one gradient item: the item picks the bar, while the
 * direction and the intensify flag set the strength of the blend. Some tests set the menu items
 * and state by hand and call PaintToolbarGradients alone; others go through the commands, which
 * restyle the buttons as well. Bands are first marked with a colour that painting cannot give, so
 * an untouched band can be told from a painted one.
 */
#include <gtest/gtest.h>

#include "controls/common/colour_helpers.h"
#include "main/colours/colours_members.h"
#include "main/core/core_state.h"
#include "main/core/session.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/win/window_calls.h"
#include "tests/main/core/xp_buttons.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

struct Gradients : Window {
    Gradients()
    {
        // The order matters: the window is started, then gets its bands and buttons, and only then
        // is style 1 toggled on.
        start();
        tavrin_test::toolbarModeWithEveryXpButton(w());
        tavrin::ToggleXPStyle1(w());
    }
    tavrin::XpStyleState& s() { return tavrin::xpStyleState(w()); }
    tavrin::ToolbarState& bars() { return tavrin::toolbarState(w()); }
    forms::Band& band(int index) { return w().CoolBar1->Bands(index); }
    // Sets the check mark without running ToggleGradientItem, so nothing is painted until the test
    // asks.
    void item(int i, bool on = true) { s().mnugrad1[std::size_t(i)]->setChecked(on); }
    // A direction checked without its command (nothing restyled yet).
    void direction(int d)
    {
        bars().mnugrad[std::size_t(d)]->setChecked(true);
        // The state holds the direction as text counted from 1: item 0 is stored as "1" and item 3
        // as "4". Empty means no direction.
        s().graddir = QString::number(d + 1);
    }
    // Marks every band with a colour no painting gives.
    void markBands()
    {
        forms::BandCollection& all = w().CoolBar1->Bands();
        for (int b = 1; b <= all.Count(); ++b) {
            all.Item(b).setBackColor(0x010203);
            // Set to true because painting a band clears it, which gives a second sign besides the
            // colour.
            all.Item(b).setUseCoolbarColors(true);
        }
    }
};

// The item for all bars is on, so the missing direction is the one thing that can stop the
// painting.
TEST(ToolbarGradients, NoDirectionPaintsNothing)
{
    Gradients t;
    t.item(0);
    t.markBands();
    t.w().Picture6(0).setBackColor(0x445566);
    tavrin::PaintToolbarGradients(t.w(), QString());
    EXPECT_EQ(t.band(t.w().findbar).BackColor(), 0x010203u);
    EXPECT_TRUE(t.band(t.w().findbar).UseCoolbarColors());
}

TEST(ToolbarGradients, BandColoursBlendTowardsTheGradientColourByDirectionAndIntensify)
{
    // Directions 0 and 2 blend with weight 170, 1 and 3 with 150. Intensify takes 30 off either,
    // leaving 140 and 120.
    struct Row {
        int direction;
        bool intensify;
        int weight;
    } const rows[] = {{0, false, 170}, {2, false, 170}, {1, false, 150}, {3, false, 150},
                      {0, true, 140},  {2, true, 140},  {1, true, 120},  {3, true, 120}};
    for (const Row& r : rows) {
        for (win::ColorValue gradient : {win::ColorValue(0), win::ColorValue(0x203040)}) {
            // A new window for each case, since checked directions and painted colours would carry
            // over.
            Gradients t;
            t.direction(r.direction);
            t.s().gradint = r.intensify ? QStringLiteral("x") : QString();
            t.w().colours().gradcolr = gradient;
            t.item(1);
            t.markBands();
            // The back bar's band is blended from the colour of its pane, not from the marker
            // colour the band had.
            t.w().Picture6(4).setBackColor(0x00806040);
            tavrin::PaintToolbarGradients(t.w(), QString());
            // A gradient colour of 0 paints towards white.
            const win::ColorValue G = gradient ? gradient : 0xFFFFFF;
            EXPECT_EQ(t.band(t.w().backbar).BackColor(),
                      controls::BlendColors(0x00806040, G, r.weight))
                << r.direction << r.intensify << gradient;
            EXPECT_FALSE(t.band(t.w().backbar).UseCoolbarColors());
            // Bands whose item is off keep their colour.
            EXPECT_EQ(t.band(t.w().findbar).BackColor(), 0x010203u);
        }
    }
}

TEST(ToolbarGradients, SpacerBandsBlendOnlyWithAllItems)
{
    Gradients t;
    // The answer must be queued before ToggleBar, which asks for the number of spacer bars while
    // it runs.
    t.dialogs.expectInputBox(QStringLiteral("Enter Number of Spacer Bars"), QStringLiteral("2"));
    tavrin::ToggleBar(t.w(), 11);
    // The spacer band indexes used below have a meaning only when both spacers were made.
    ASSERT_EQ(t.bars().blnkcnt, 2);
    t.direction(0);
    t.item(13);
    t.markBands();
    tavrin::PaintToolbarGradients(t.w(), QString());
    EXPECT_EQ(t.band(t.bars().blnkbar).BackColor(), 0x010203u);
    // Item 13 alone still paints the spacer panes.
    EXPECT_TRUE(t.w().Picture3(2).AutoRedraw());
    EXPECT_TRUE(t.w().Picture3(3).AutoRedraw());

    // Item 0 stands for all bars. Item 13 stays checked, so the spacer bands now change because of
    // item 0 alone.
    t.item(0);
    t.markBands();
    tavrin::PaintToolbarGradients(t.w(), QString());
    EXPECT_NE(t.band(t.bars().blnkbar).BackColor(), 0x010203u);
    EXPECT_FALSE(t.band(t.bars().bln2bar).UseCoolbarColors());
}

TEST(ToolbarGradients, MenuModeLeavesTheBandsAndBarPanes)
{
    Gradients t;
    t.direction(0);
    t.item(0);
    t.markBands();
    // The same set-up with an empty second argument would paint the bands; "m" limits the call to
    // the menu.
    tavrin::PaintToolbarGradients(t.w(), QStringLiteral("m"));
    EXPECT_EQ(t.band(t.w().backbar).BackColor(), 0x010203u);
    // The menu band still keeps its least height.
    EXPECT_GE(t.band(t.w().menubar).MinHeight(), 280);
}

TEST(ToolbarGradients, TheWallpaperFrameKeepsTheWindowColourAndTheBottomBar)
{
    Gradients t;
    t.direction(0);
    t.item(12);
    t.w().setBackColor(0x0000FF);
    t.w().session.layout.WallpaperOn = QStringLiteral("x");
    t.w().mnubclr->setChecked(true);
    // Cleared by hand, so finding it true after the second call proves that the bottom bar was
    // painted then and not before.
    t.w().Picture6(14).setAutoRedraw(false);
    tavrin::PaintToolbarGradients(t.w(), QString());
    EXPECT_EQ(t.w().BackColor(), 0x0000FFu);
    EXPECT_FALSE(t.w().Picture6(14).AutoRedraw());

    // The wallpaper stays on. Unchecking this item alone is enough for the window to take the
    // button face and the bottom bar to be painted.
    t.w().mnubclr->setChecked(false);
    tavrin::PaintToolbarGradients(t.w(), QString());
    EXPECT_EQ(t.w().BackColor(), 0x8000000Fu);
    EXPECT_TRUE(t.w().Picture6(14).AutoRedraw());
}

TEST(ToolbarGradients, TheBottomBarIsPaintedScreenWideWithItsGradient)
{
    Gradients t;
    t.direction(0);
    t.item(12);
    forms::PictureBox& bar = t.w().Picture6(14);
    bar.setHeight(300);
    bar.setBackColor(0x00204080);
    t.w().colours().gradcolr = 0x00FFFFFF;
    tavrin::PaintToolbarGradients(t.w(), QString());
    EXPECT_TRUE(bar.AutoRedraw());
    EXPECT_EQ(bar.Width(), forms::Screen().Width());
    const QImage image = bar.Image();
    // The rows compared below are the first and the last, so the image needs some height for them
    // to differ.
    ASSERT_GT(image.height(), 2);
    // The two ends differ: one is the bar's colour, the other the gradient colour.
    EXPECT_NE(image.pixel(5, 0), image.pixel(5, image.height() - 1));
}

TEST(ToolbarGradients, DirectionCommandsAreExclusiveAndHoldTheLockOnlyWhenFree)
{
    Gradients t;
    tavrin::frmBrowse& w = t.w();
    // Starts with no direction, so every pass chooses a new one. The loop ends with 3 checked,
    // which the next call relies on to clear it.
    for (int d = 0; d <= 3; ++d) {
        tavrin::SetGradientDirection(w, d);
        EXPECT_EQ(t.s().graddir, QString::number(d + 1));
        for (int o = 0; o <= 3; ++o)
            EXPECT_EQ(t.bars().mnugrad[std::size_t(o)]->Checked(), o == d) << d << o;
        EXPECT_TRUE(w.locksw.isEmpty());
    }
    // The checked one again: no direction.
    tavrin::SetGradientDirection(w, 3);
    EXPECT_TRUE(t.s().graddir.isEmpty());

    // Under somebody else's lock the command neither takes nor releases it.
    w.locksw = QStringLiteral("zz9");
    tavrin::SetGradientDirection(w, 0);
    EXPECT_EQ(w.locksw, "zz9");
    w.locksw.clear();

    // Index 4 is the intensify switch. It flips gradint and is no direction.
    tavrin::SetGradientDirection(w, 4);
    EXPECT_EQ(t.s().gradint, "x");
    tavrin::SetGradientDirection(w, 4);
    EXPECT_TRUE(t.s().gradint.isEmpty());
}

TEST(ToolbarGradients, TurningAnItemOnReRunsTheCheckedDirection)
{
    Gradients t;
    tavrin::frmBrowse& w = t.w();
    tavrin::SetGradientDirection(w, 0);
    // A direction without an item gives the buttons no gradient, so the "x" seen later comes from
    // the item.
    ASSERT_TRUE(w.ucButton1(28).gradsw.isEmpty());
    tavrin::ToggleGradientItem(w, 1);
    EXPECT_TRUE(t.s().mnugrad1[1]->Checked());
    // Re-running must not act as a second click on the direction, which would uncheck it and empty
    // graddir.
    EXPECT_TRUE(t.bars().mnugrad[0]->Checked());
    EXPECT_EQ(t.s().graddir, "1");
    EXPECT_EQ(w.ucButton1(28).gradsw, "x");
    EXPECT_EQ(w.ucButton1(28).graddir, "1");
    EXPECT_TRUE(w.ucButton1(0).gradsw.isEmpty());
}

// No direction or item is chosen here, yet the buttons get direction "2": the tab bar does not
// depend on the gradient menu.
TEST(ToolbarGradients, TheWebTabBarTakesItsOwnGradientUnlessTheOldStyleIsChosen)
{
    Gradients t;
    tavrin::frmBrowse& w = t.w();
    w.colours().mcstrip = QStringLiteral("255");
    w.colours().mcstripgrd.clear();
    w.colours().gradcolr = 0x00112233;
    w.session.core.TabStripRecolor.clear();
    tavrin::ApplyTabStripColors(w);
    for (int i : {84, 86, 88, 89, 108, 112}) {
        controls::ucButton& b = w.ucButton1(i);
        EXPECT_EQ(b.gradsw, "x") << i;
        EXPECT_EQ(b.graddir, "2") << i;
        EXPECT_TRUE(b.gradint.isEmpty()) << i;
        EXPECT_EQ(b.gradcolr, 0x00112233u) << i;
        EXPECT_EQ(b.buttoncolor.toLongLong(), 255) << i;
        EXPECT_EQ(b.ImageHeight(), 15) << i;
    }
    EXPECT_EQ(w.McToolBar1(0).Backcolor(), 255u);
    EXPECT_EQ(w.McToolBar1(0).BackGradientCol(), 0x00112233u);
    EXPECT_EQ(w.session.core.TabStripRecolor, "x");

    w.mnubackr(4).setChecked(true);
    // The earlier call left "x" on this button. It is cleared so that a gradient given under the
    // old style would show.
    w.ucButton1(84).gradsw.clear();
    w.session.core.TabStripRecolor.clear();
    tavrin::ApplyTabStripColors(w);
    EXPECT_TRUE(w.ucButton1(84).gradsw.isEmpty());
    EXPECT_EQ(w.session.core.TabStripRecolor, "x");
}

} // namespace

namespace {

TEST(ToolbarGradients, BandsRebuildWithADirectionAndNoSpacerBands)
{
    Gradients t;
    t.direction(0);
    ASSERT_EQ(t.bars().blnkcnt, 0);
    // With xpsw empty the find band holds the classic toolbar, and with "x" the XP pane. The cast
    // gives both branches of the conditional one pointer type.
    for (const char* xp : {"", "x"}) {
        t.w().xpsw = QString::fromLatin1(xp);
        tavrin::BuildToolbarBands(t.w());
        EXPECT_EQ(t.band(t.w().findbar).Child(),
                  *xp ? static_cast<forms::Control*>(&t.w().Picture6(0)) : &*t.w().Toolbar9);
    }
}

} // namespace
