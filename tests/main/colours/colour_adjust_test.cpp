/*
 * Tests the window that edits system colours one swatch at a time. Each test opens it through its
 * menu item, changes swatches or option boxes, then compares the result with the shared colour
 * table that win::GetSysColor reads. A swatch change stays in the window until Command1 applies it
 * to the table, and Command3 takes that apply back. Colour dialog answers are queued on the
 * harness before the action that asks for them.
 */
#include <gtest/gtest.h>

#include "main/colours/colour_adjust.h"
#include "main/colours/colour_dialogs.h"
#include "main/colours/colours_members.h"
#include "main/colours/frm_browse8.h"
#include "platform/forms/menu.h"
#include "platform/win/sys_colors.h"
#include "tests/main/colours/colours_fixture.h"

using tavrin_test::ColoursHarness;
using tavrin_test::rightClickSwatch;

namespace {

struct Adjust : ColoursHarness {
    tavrin::frmBrowse8* dialog = nullptr;
    Adjust()
    {
        w().colours().mnuranda->Click.raise();
        dialog = tavrin::ColorAdjustDialog();
    }
    // The window is looked up afresh, since a test that closed it would leave the field dangling,
    // and it is unloaded here while the base harness is still alive.
    ~Adjust()
    {
        if (tavrin::frmBrowse8* d = tavrin::ColorAdjustDialog())
            forms::Unload(*d);
    }
};

TEST(ColorAdjust, SwatchesShowTheColoursInForceAndTheDesktopCannotChange)
{
    Adjust h;
    ASSERT_NE(h.dialog, nullptr);
    tavrin::frmBrowse8& d = *h.dialog;
    EXPECT_EQ(d.Caption(), QStringLiteral("Color Adjust - Tavrin"));
    // Swatch numbers are not system colour numbers throughout: swatch 21 shows colour 27, while
    // swatch 2 further down shows colour 2.
    EXPECT_EQ(d.Picture1(21).BackColor(), win::GetSysColor(27));
    EXPECT_EQ(d.Picture1(5).ToolTipText(), QStringLiteral("Window background color"));
    EXPECT_EQ(d.SwatchLabel(20).Caption(), QStringLiteral("Button Border HightLight"));
    EXPECT_FALSE(d.Picture1(1).Enabled());
    // A restore (Resize) forgets swatch changes that were not applied.
    h.dialogs.expectColor(0x010203);
    d.SwatchClick(2);
    EXPECT_EQ(d.Picture1(2).BackColor(), 0x010203u);
    d.Resize.raise();
    EXPECT_EQ(d.Picture1(2).BackColor(), win::GetSysColor(2));
}

TEST(ColorAdjust, ApplyUndoUndo)
{
    Adjust h;
    tavrin::frmBrowse8& d = *h.dialog;
    const win::ColorValue before2 = win::GetSysColor(2);
    const win::ColorValue desktop = win::GetSysColor(1);
    d.Picture1(2).setBackColor(0x0A0B0C);
    // The disabled desktop swatch is given a colour too, so that the check on system colour 1
    // proves Apply skips it.
    d.Picture1(1).setBackColor(0x111111);
    d.Command1->Click.raise();
    EXPECT_EQ(win::GetSysColor(2), 0x0A0B0Cu);
    EXPECT_EQ(win::GetSysColor(1), desktop);
    EXPECT_TRUE(h.w().mnurand->Checked());
    EXPECT_FALSE(h.w().mnurand1(0).Checked());
    EXPECT_EQ(h.core().TabStripRecolor, QStringLiteral("x"));

    d.Command3->Click.raise();
    EXPECT_EQ(win::GetSysColor(2), before2);
    EXPECT_EQ(d.Picture1(2).BackColor(), before2);
    // The second Undo has nothing to take back.
    win::ColorValue v = 0x222222;
    const int index = 2;
    // The table is changed directly, outside the window, so a second restore would show: colour 2
    // would go back to before2 instead of staying 0x222222.
    win::SetSysColors(1, &index, &v);
    d.Command3->Click.raise();
    EXPECT_EQ(win::GetSysColor(2), 0x222222u);
}

TEST(ColorAdjust, CopyAndPasteThroughTheSharedClipboard)
{
    Adjust h;
    tavrin::frmBrowse8& d = *h.dialog;
    d.Picture1(4).setBackColor(0x445566);
    // The menu items are raised without a swatch number; the right button's release picks swatch 4
    // as the one they act on, so it has to come first.
    d.SwatchMouseUp(4, forms::vbRightButton);
    d.mnucopy->Click.raise();
    EXPECT_EQ(tavrin::ColorClipboard(), 0x445566u);
    d.SwatchMouseUp(7, forms::vbRightButton);
    d.mnupaste->Click.raise();
    EXPECT_EQ(d.Picture1(7).BackColor(), 0x445566u);
    // The desktop swatch takes no paste.
    d.SwatchMouseUp(1, forms::vbRightButton);
    d.mnupaste->Click.raise();
    EXPECT_NE(d.Picture1(1).BackColor(), 0x445566u);
}

// The click that ends a right click opens no colour dialog after the menu's choice (an
// unexpected dialog fails the test); the next left click does.
TEST(ColorAdjust, TheClickThatEndsARightClickOpensNoColourDialog)
{
    Adjust h;
    tavrin::frmBrowse8& d = *h.dialog;
    d.Picture1(4).setBackColor(0x445566);
    rightClickSwatch(d, 4, &*d.mnucopy);
    EXPECT_EQ(tavrin::ColorClipboard(), 0x445566u);
    rightClickSwatch(d, 7, &*d.mnupaste);
    EXPECT_EQ(d.Picture1(7).BackColor(), 0x445566u);
    // A menu left without a choice must swallow the closing Click just the same.
    rightClickSwatch(d, 7, nullptr);
    EXPECT_TRUE(h.dialogs.shown().isEmpty());

    h.dialogs.expectColor(0x010203);
    d.Picture1(7).Click.raise();
    EXPECT_EQ(d.Picture1(7).BackColor(), 0x010203u);
    // Let go beside the swatch: no click comes, the next left click opens the dialog.
    rightClickSwatch(d, 7, &*d.mnucopy, false);
    h.dialogs.expectColor(0x040506);
    d.Picture1(7).Click.raise();
    EXPECT_EQ(d.Picture1(7).BackColor(), 0x040506u);
    EXPECT_TRUE(h.dialogs.unexpected().isEmpty());
}

TEST(ColorAdjust, KeepWindowColoursWhileRandomIsOffOnlyRecordsTheOption)
{
    Adjust h;
    tavrin::frmBrowse8& d = *h.dialog;
    const win::ColorValue window = win::GetSysColor(5);
    d.Check3->setValue(1);
    EXPECT_EQ(h.colours().KeepWindowColors, QStringLiteral("x"));
    EXPECT_EQ(win::GetSysColor(5), window);
    EXPECT_FALSE(h.w().mnurand->Checked());
    d.Check2->setValue(1);
    EXPECT_EQ(h.colours().MenuBarLikeToolbars, QStringLiteral("x"));
}

} // namespace
