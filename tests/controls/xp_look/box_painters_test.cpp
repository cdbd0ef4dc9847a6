/*
 * Paints XP-look controls onto small canvases and compares single pixels with expected colours,
 * which pins each painter's geometry and palette. The tests fill a painter's public fields (device
 * context, size or bounds, scheme, state), call its draw method and read the canvas back. Colours
 * are COLORREFs, 0xBBGGRR, with blue in the high byte. Pixels expected to be kUntouched check
 * where a painter must not paint.
 */
#include <gtest/gtest.h>

#include "controls/xp_look/box_painters.h"
#include "tests/controls/xp_look/painting.h"
#include "tests/support/temp_env.h"

using namespace controls::xp;
using xp_test::Canvas;
using xp_test::face;
using xp_test::kUntouched;

namespace {

constexpr int kComboW = 80;
constexpr int kComboH = 21;

// States as the tests use them: 0 normal, 1 hot, 3 pressed, 4 disabled. Fields not set here keep
// their defaults, so these canvases show a combo box without an edit field.
Canvas paintCombo(int scheme, int state)
{
    Canvas c(kComboW, kComboH);
    cComboBoxXP p;
    p.hdc = c.hdc();
    p.ClientWidth = kComboW;
    p.ClientHeight = kComboH;
    p.ColorScheme = scheme;
    p.State = state;
    p.DrawComboBox();
    return c;
}

// The colour a two-colour gradient over the drop-down button gives at column x.
gdi::COLORREF buttonGradientAt(int x, gdi::COLORREF first, gdi::COLORREF second)
{
    Canvas ref(kComboW, kComboH);
    // The reference comes from the same gradient routine, so the expected value follows its
    // rounding. The gradient starts under the button frame at column 63, so the visible face at 64
    // is already one column into it.
    GradientColours(ref.hdc(), kComboW - 17, 2, 15, kComboH - 4, first, second, 0);
    return ref.at(x, 10);
}

} // namespace

TEST(XpComboPainter, BorderAndButtonByState)
{
    test_support::TempEnv env;
    // Blue, normal: the border is 0xC56A31 blended 80 towards white.
    const Canvas blue = paintCombo(2, 0);
    // Worked for the high byte: 0xC5 is 197, 58 short of 255, and 80 of about 255 parts of that
    // adds 18, giving 215 or 0xD7.
    EXPECT_EQ(blue.at(0, 10), 0xD79871u);
    EXPECT_EQ(blue.at(1, 10), 0xFFFFFFu);                              // the white inner frame
    EXPECT_EQ(blue.at(kComboW - 17, 10), BlendToWhite(0xC56A31, 150)); // button frame
    EXPECT_EQ(blue.at(kComboW - 16, 10), buttonGradientAt(kComboW - 16, BlendToWhite(0xC56A31, 195),
                                                          BlendToWhite(0xC56A31, 165)));
    EXPECT_EQ(blue.at(kComboW - 3, 2), 0xFFFFFFu);
    // No edit field: two white lines left of the button.
    EXPECT_EQ(blue.at(kComboW - 19, 5), 0xFFFFFFu);
    EXPECT_EQ(blue.at(kComboW - 18, 5), 0xFFFFFFu);
    EXPECT_EQ(blue.at(20, 10), kUntouched);
    // The arrow's first segment starts at (x0 - 13, yc - 1).
    EXPECT_EQ(blue.at(kComboW - 14, 9), 0x85614Du);

    // Hot makes the button frame deeper (120 towards white instead of 150) but the face paler (225
    // to 195 instead of 195 to 165).
    const Canvas hot = paintCombo(2, 1);
    EXPECT_EQ(hot.at(kComboW - 17, 10), BlendToWhite(0xC56A31, 120));
    EXPECT_EQ(hot.at(kComboW - 16, 10), buttonGradientAt(kComboW - 16, BlendToWhite(0xC56A31, 225),
                                                         BlendToWhite(0xC56A31, 195)));
    const Canvas pressed = paintCombo(2, 3);
    EXPECT_EQ(
        pressed.at(kComboW - 16, 10),
        buttonGradientAt(kComboW - 16, BlendToWhite(0xC56A31, 100), BlendToWhite(0xC56A31, 190)));
}

TEST(XpComboPainter, DisabledShowsTheGreyButtonInEveryScheme)
{
    test_support::TempEnv env;
    for (int scheme = 1; scheme <= 4; ++scheme) {
        SCOPED_TRACE(scheme);
        const Canvas c = paintCombo(scheme, 4);
        EXPECT_EQ(c.at(kComboW - 16, 10), buttonGradientAt(kComboW - 16, 0xECF1F1, 0xDEE7E7));
        EXPECT_EQ(c.at(kComboW - 14, 9), 0xC2C9C9u); // grey arrow
        // Only the outer border still depends on the scheme: Silver keeps its fixed colour, the
        // others blend their disabled base by 80.
        EXPECT_EQ(c.at(0, 10), scheme == 4 ? 0xB99D7Fu : BlendToWhite(DisabledBase(scheme), 80));
    }
}

TEST(XpComboPainter, OliveAndSilverButtonFaces)
{
    test_support::TempEnv env;
    const Canvas olive = paintCombo(3, 0);
    EXPECT_EQ(olive.at(kComboW - 17, 10), 0x7D998Eu); // olive button frame
    EXPECT_EQ(olive.at(kComboW - 10, 3), 0xBAD7CBu);  // E1 top line
    EXPECT_EQ(olive.at(kComboW - 14, 9), 0xFFFFFFu);  // white arrow
    const Canvas silver = paintCombo(4, 0);
    EXPECT_EQ(silver.at(0, 10), 0xB99D7Fu);
    EXPECT_EQ(silver.at(kComboW - 10, 3), 0xFFFFFFu);
    EXPECT_EQ(silver.at(kComboW - 10, kComboH - 4), 0xE4DAD9u); // S4
    EXPECT_EQ(silver.at(kComboW - 14, 9), 0x000000u);           // black arrow
    const Canvas silverDown = paintCombo(4, 3);
    EXPECT_EQ(silverDown.at(kComboW - 10, kComboH - 4), 0xCDB5A0u);
}

TEST(XpBorderPainter, FramesByStateAndLeavesTheReleasedBorder)
{
    test_support::TempEnv env;
    struct Case {
        int scheme, state;
        gdi::COLORREF expected;
    };
    // Enabled frames blend the scheme's base by 95, disabled ones (state 4) by 80. Scheme 1 has no
    // fixed base and takes system colour 13, or 17 when disabled. State 5 draws nothing, so the
    // border already there stays.
    const Case cases[] = {
        {2, 0, BlendToWhite(0xC56A31, 95)},
        {3, 1, BlendToWhite(0x70A093, 95)},
        {4, 3, BlendToWhite(0xB99D7F, 95)},
        {2, 4, BlendToWhite(0x99A8AC, 80)},
        {1, 0, BlendToWhite(win::GetSysColor(13), 95)},
        {1, 4, BlendToWhite(win::GetSysColor(17), 80)},
        {2, 5, kUntouched},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.scheme << "/" << k.state);
        Canvas c(30, 30);
        cTextBoxXP p;
        p.hdc = c.hdc();
        // Right and bottom are exclusive: with 20 and 25 the frame's last pixel is (19, 24).
        p.ILeft = 4, p.ITop = 5, p.IRight = 20, p.IBottom = 25;
        p.State = k.state;
        p.ColorScheme = k.scheme;
        p.DrawTextBoxXP();
        EXPECT_EQ(c.at(4, 10), k.expected);
        EXPECT_EQ(c.at(19, 24), k.expected);
        EXPECT_EQ(c.at(10, 10), kUntouched);
    }
}

TEST(XpFramePainter, ClearsTheOldBorderAndDrawsARoundedOne)
{
    test_support::TempEnv env;
    const gdi::COLORREF back = face();
    const gdi::COLORREF border = win::GetSysColor(win::COLOR_ACTIVEBORDER);
    // 8.25 points: caption height 11, border from row 6.
    Canvas empty(60, 40);
    cFrameXP f;
    f.hdc = empty.hdc();
    f.ClientWidth = 60;
    f.ClientHeight = 40;
    // Clearing has to come before the border is drawn: the border's top row 6 lies inside the
    // cleared rows 0 to 7 and would be wiped otherwise.
    f.DrawFrame();
    EXPECT_EQ(empty.at(30, 3), back);       // the 8-pixel band is cleared
    EXPECT_EQ(empty.at(30, 8), kUntouched); // ... and no more
    EXPECT_EQ(empty.at(30, 6), border);     // border top at round(11 / 2)
    EXPECT_EQ(empty.at(0, 6), back);        // rounded corner
    EXPECT_EQ(empty.at(1, 7), border);
    EXPECT_EQ(empty.at(0, 20), border);
    EXPECT_EQ(empty.at(1, 20), back); // the standard border's second column is cleared
    EXPECT_EQ(empty.at(30, 39), border);

    Canvas titled(60, 40);
    f.hdc = titled.hdc();
    f.FrameCaption = QStringLiteral("Op");
    f.DrawFrame();
    EXPECT_EQ(titled.at(50, 9), back); // the caption band is T high
    // The caption is written from x 9 in the fore colour (smoothed at its edges).
    int inked = 0;
    // Only rows 0 to 5 are scanned, since the border's top line at row 6 would count as ink.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 30; ++x)
            if (titled.at(x, y) != back) {
                ++inked;
                EXPECT_GE(x, 9);
            }
    EXPECT_GT(inked, 5);
}

TEST(XpListViewPainter, HeaderRowsHotAndPressedItems)
{
    test_support::TempEnv env;
    Canvas c(100, 30);
    cListViewXP lv;
    lv.hdc = c.hdc();
    lv.Width = 100;
    lv.CleanHeaders(20);
    EXPECT_EQ(c.at(50, 5), face());
    EXPECT_EQ(c.at(50, 21), kUntouched);
    lv.DrawDownBorder(20);
    // The shading takes the last four rows of the header, 16 to 19 for a height of 20, and darkens
    // downwards from this base; row 15 above keeps the cleared colour.
    const gdi::COLORREF base = ShiftColor(face(), -2);
    EXPECT_EQ(c.at(50, 16), base);
    EXPECT_EQ(c.at(50, 19), ShiftColor(base, -45)); // s = 3, row i = 3
    EXPECT_EQ(c.at(50, 15), face());
    // A header of no height shades nothing and does not fail.
    Canvas flat(100, 30);
    lv.hdc = flat.hdc();
    lv.DrawDownBorder(0);
    EXPECT_EQ(flat.at(50, 0), kUntouched);

    Canvas hot(100, 30);
    lv.hdc = hot.hdc();
    lv.ILeft = 10, lv.ITop = 0, lv.IRight = 50, lv.IBottom = 20;
    lv.State = 1;
    lv.DrawListView();
    EXPECT_EQ(hot.at(30, 5), 0xFFFFFFu);
    EXPECT_EQ(hot.at(30, 17), 0x00A9F8u);
    EXPECT_EQ(hot.at(30, 18), 0x47C2FCu);
    EXPECT_EQ(hot.at(30, 19), 0x1FB3F8u);
    EXPECT_EQ(hot.at(9, 5), 0xFFFFFFu); // widened by one pixel
    EXPECT_EQ(hot.at(8, 5), kUntouched);
    Canvas pressed(100, 30);
    lv.hdc = pressed.hdc();
    lv.State = 3;
    lv.DrawListView();
    EXPECT_EQ(pressed.at(30, 5), 0xD8DFDEu);
    EXPECT_EQ(pressed.at(9, 5), 0x97A5A5u);
    // Despite its name this paints: a grey and a white line at IRight - 3 and IRight - 2, 47 and
    // 48 here, on the canvas assigned last.
    lv.SetTextParams();
    EXPECT_EQ(pressed.at(47, 8), win::GetSysColor(win::COLOR_GRAYTEXT));
    EXPECT_EQ(pressed.at(48, 8), 0xFFFFFFu);
}
