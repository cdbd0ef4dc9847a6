/*
 * Checks which colours the two tab bars end up with after a recolour, depending on the random
 * colours, the user's own choices and the browser background. The Bars fixture names the two
 * toolbars and raises the recolour request before it calls ApplyMcToolBarColors. The steps of a
 * test share one window, so each starts from the colours and menu checks the steps before it left
 * behind.
 */
#include <gtest/gtest.h>

#include "main/colours/colours_members.h"
#include "main/colours/tab_bar_colours.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;

namespace {

struct Bars : ColoursHarness {
    controls::McToolBar& web() { return w().McToolBar1(0); }
    controls::McToolBar& fav() { return w().McToolBar1(1); }
    // The request is used up by the call, which leaves it empty, so it has to be raised again
    // before each recolour.
    void recolour()
    {
        core().TabStripRecolor = QStringLiteral("x");
        tavrin::ApplyMcToolBarColors(w(), QString());
    }
};

TEST(TabBarColours, AutomaticFaceFollowsRandomColours)
{
    Bars h;
    h.web().setButtonsBackColor(tavrin::kLightTabFace);
    h.fav().setButtonsBackColor(tavrin::kLightTabFace);
    h.w().mnurand->setChecked(true);
    h.recolour();
    // The high bit marks a system colour reference and the low byte is its index, here 15, the
    // button face, so the tabs follow whatever colour that index holds.
    EXPECT_EQ(h.web().ButtonsBackColor(), 0x8000000Fu);
    EXPECT_EQ(h.fav().ButtonsBackColor(), 0x8000000Fu);
    EXPECT_TRUE(h.core().TabStripRecolor.isEmpty());
    h.w().mnurand->setChecked(false);
    h.recolour();
    EXPECT_EQ(h.web().ButtonsBackColor(), tavrin::kLightTabFace);
    // A face of its own is left alone either way.
    h.web().setButtonsBackColor(0x123456);
    h.w().mnurand->setChecked(true);
    h.recolour();
    EXPECT_EQ(h.web().ButtonsBackColor(), 0x123456u);
}

TEST(TabBarColours, UserColoursAndBrowserBackground)
{
    Bars h;
    tavrin::frmBrowse& w = h.w();
    // A chosen tab button colour survives recolours, random colours included.
    w.mnutchange1(5).setChecked(true);
    h.web().setButtonsBackColor(0x00AA00);
    w.mnurand->setChecked(true);
    h.recolour();
    EXPECT_EQ(h.web().ButtonsBackColor(), 0x00AA00u);
    w.mnutchange1(5).setChecked(false);
    // A browser background in force colours the web tab buttons and the strip; the favorites
    // tab buttons take the favorites pane's colour.
    w.mnuchange(0).setChecked(true);
    w.setBackColor(0x0000AA);
    w.Picture6(8).setBackColor(0xAA0000);
    h.recolour();
    EXPECT_EQ(h.web().ButtonsBackColor(), 0x0000AAu);
    EXPECT_EQ(h.web().Backcolor(), 0x0000AAu);
    EXPECT_EQ(h.fav().ButtonsBackColor(), 0xAA0000u);
    EXPECT_EQ(h.fav().Backcolor(), 0xAA0000u);
    // No gradient chosen anywhere: white.
    EXPECT_EQ(h.web().BackGradientCol(), 0xFFFFFFu);
    EXPECT_EQ(h.fav().BackGradientCol(), 0xFFFFFFu);
    // The stored colours are decimal text: 255 is 0x0000FF and 65280 is 0x00FF00. The stored strip
    // colour wins over the browser background, which is still in force here.
    w.colours().mcstrip = QStringLiteral("255");
    w.colours().mcstripgrd = QStringLiteral("65280");
    w.colours().gradcolr = 0x111111;
    h.recolour();
    EXPECT_EQ(h.web().Backcolor(), 255u);
    EXPECT_EQ(h.web().BackGradientCol(), 65280u);
    EXPECT_EQ(h.fav().BackGradientCol(), 0x111111u);
}

TEST(TabBarColours, FlagXRepaintsOnlyWithoutARequest)
{
    Bars h;
    h.core().TabStripRecolor.clear();
    h.web().setButtonsBackColor(0x123456);
    h.web().setBackcolor(0x654321);
    tavrin::ApplyMcToolBarColors(h.w(), QStringLiteral("x"));
    EXPECT_EQ(h.web().ButtonsBackColor(), 0x123456u);
    EXPECT_EQ(h.web().Backcolor(), 0x654321u);
}

} // namespace
