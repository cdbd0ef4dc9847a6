/*
 * Checks which XP toolbar look a popup browser window gets from the window that opened it. The
 * fixture puts the main window in toolbar mode, builds its bands, switches one of styles 5 to 8 on
 * and opens a popup. The tests then read the popup's own style state and its strip buttons,
 * numbered 49 to 57.
 */
#include <gtest/gtest.h>

#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

// The main window in toolbar mode with an XP style, then a popup-browser window opened.
struct PopupStrip : WindowsHarness {
    // Takes styles 5 to 8, since style - 5 is passed on as an index from 0 to 3.
    tavrin::frmBrowse& popupIn(int style)
    {
        tavrin::frmBrowse& m = main();
        m.butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(m);
        tavrin::ToggleXPStyle5To8(m, style - 5);
        m.mnus2(5).setChecked(true);
        openFrom(m);
        // A fatal ASSERT needs a function returning void, so the window count is checked with
        // EXPECT.
        EXPECT_EQ(windows().size(), 2u);
        return last();
    }
};

TEST(PopupXPStrip, StyleFiveShowsAsStyleOne)
{
    PopupStrip h;
    tavrin::frmBrowse& p = h.popupIn(5);
    ASSERT_EQ(p.offsw, "x");
    EXPECT_EQ(p.xpsw, "x");
    // Style 5 gives ordinary main-window buttons the variant "x"; here it is empty, which makes
    // the strip look like style 1.
    EXPECT_TRUE(tavrin::xpStyleState(p).xpsw2.isEmpty());
    for (int i = 49; i <= 57; ++i) {
        controls::ucButton& b = p.ucButton1(i);
        EXPECT_TRUE(b.xp5.isEmpty()) << i;
        EXPECT_FALSE(b.UseParentColour()) << i;
        EXPECT_FALSE(b.OfficeXPStyle()) << i;
        EXPECT_TRUE(b.Visible()) << i;
    }
    EXPECT_FALSE(p.Toolbar5->Visible());
    EXPECT_TRUE(p.Picture6(7).Visible());
    // The Go arrow stands between 52 and 53.
    controls::ucButton& arrow = p.ucButton1(74);
    EXPECT_EQ(arrow.ButtonStyle(), 2);
    EXPECT_DOUBLE_EQ(arrow.Left(), p.ucButton1(52).Left() + p.ucButton1(52).widthTwips());
    EXPECT_DOUBLE_EQ(p.ucButton1(53).Left(), arrow.Left() + arrow.widthTwips());
}

TEST(PopupXPStrip, StyleEightGivesTheVariantAndTheHighColourLook)
{
    PopupStrip h;
    tavrin::frmBrowse& p = h.popupIn(8);
    EXPECT_EQ(tavrin::xpStyleState(p).xpsw2, "4");
    for (int i = 49; i <= 57; ++i) {
        controls::ucButton& b = p.ucButton1(i);
        EXPECT_EQ(b.xp5, "4") << i;
        EXPECT_TRUE(b.HiColourDisplay()) << i;
        EXPECT_TRUE(b.OfficeXPStyle()) << i;
    }
}

TEST(PopupXPStrip, StyleSixDrawsOnThePaneColour)
{
    PopupStrip h;
    tavrin::frmBrowse& p = h.popupIn(6);
    EXPECT_EQ(tavrin::xpStyleState(p).xpsw2, "x");
    EXPECT_TRUE(p.ucButton1(49).UseParentColour());
    EXPECT_TRUE(p.ucButton1(56).UseParentColour());
}

} // namespace
