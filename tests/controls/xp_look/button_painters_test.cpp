/*
 * Checks push buttons, check boxes and option buttons by painting chosen states on a small canvas
 * and reading single pixels. A push button is drawn in two passes: with PreDraw set only the face
 * is painted, without it only the rim, so the second pass must leave the middle as the first left
 * it. Check and option boxes are 13 pixels square, are drawn in one call and share BoxCase as
 * their input.
 */
#include <gtest/gtest.h>

#include "controls/xp_look/button_painters.h"
#include "tests/controls/xp_look/painting.h"
#include "tests/support/temp_env.h"

using namespace controls::xp;
using xp_test::Canvas;
using xp_test::face;
using xp_test::kUntouched;

namespace {

constexpr int kButtonW = 40;
constexpr int kButtonH = 20;

// The flags are positional: enabled, over, focused, down, preDraw. Callers can set several at once
// to check which one wins.
Canvas paintButton(int scheme, bool enabled, bool over, bool focused, bool down, bool preDraw)
{
    Canvas c(kButtonW, kButtonH);
    cButtonXP b;
    b.hdc = c.hdc();
    b.ClientWidth = kButtonW;
    b.ClientHeight = kButtonH;
    b.ColorScheme = scheme;
    b.Enabled = enabled;
    b.Over = over;
    b.Focused = focused;
    b.Down = down;
    b.PreDraw = preDraw;
    b.DrawButtonXP();
    return c;
}

} // namespace

TEST(XpButtonPainter, RimAndBorderFollowTheScheme)
{
    test_support::TempEnv env;
    struct Case {
        int scheme;
        gdi::COLORREF border, hotFrame, hotSide, hotBottom, focusFrame;
    };
    // Olive (3) is the only known scheme with its own rim colours; 1, 2 and 4 share one set. An
    // unknown scheme such as 9 must still draw, with each of these colours black.
    const Case cases[] = {
        {1, 0x733C00, 0x31B2FF, 0x6BCBFF, 0x0096E7, 0xE7AE8C},
        {2, 0x733C00, 0x31B2FF, 0x6BCBFF, 0x0096E7, 0xE7AE8C},
        {3, 0x066237, 0x4F91E3, 0x8BB8EB, 0x2572CF, 0x80CBB1},
        {4, 0x733C00, 0x31B2FF, 0x6BCBFF, 0x0096E7, 0xE7AE8C},
        {9, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000}, // unknown: black
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scheme);
        const Canvas hot = paintButton(k.scheme, true, true, false, false, false);
        EXPECT_EQ(hot.at(0, 8), k.border);
        EXPECT_EQ(hot.at(1, 1), k.border);                // inner corner
        EXPECT_EQ(hot.at(0, 0), face());                  // outer corner
        EXPECT_EQ(hot.at(1, 8), k.hotFrame);              // left side of the hot frame
        EXPECT_EQ(hot.at(2, 8), k.hotSide);               // side line
        EXPECT_EQ(hot.at(10, kButtonH - 2), k.hotBottom); // bottom line
        EXPECT_EQ(hot.at(10, 10), kUntouched);            // the face is the first pass's
        const Canvas focus = paintButton(k.scheme, true, false, true, false, false);
        EXPECT_EQ(focus.at(1, 8), k.focusFrame);
        // Focused but hot shows the hot rim.
        const Canvas both = paintButton(k.scheme, true, true, true, false, false);
        EXPECT_EQ(both.at(1, 8), k.hotFrame);
    }
}

TEST(XpButtonPainter, NormalAndPressedRimsShadeTheFace)
{
    test_support::TempEnv env;
    // F is the normal face colour and P the pressed one; the rims are shaded relative to these, so
    // the expectations follow the current face colour.
    const gdi::COLORREF F = ShiftColor(face(), 48);
    const gdi::COLORREF P = ShiftColor(F, -32);
    const Canvas normal = paintButton(2, true, false, false, false, false);
    EXPECT_EQ(normal.at(10, kButtonH - 2), ShiftColor(F, -48));
    EXPECT_EQ(normal.at(10, 1), ShiftColor(F, 16));
    EXPECT_EQ(normal.at(kButtonW - 2, 8), ShiftColor(F, -36));
    // Over is set too, and the pressed shades still win over the hot rim.
    const Canvas pressed = paintButton(2, true, true, false, true, false);
    EXPECT_EQ(pressed.at(10, 1), ShiftColor(P, -32));
    EXPECT_EQ(pressed.at(kButtonW - 3, 8), F);
}

TEST(XpButtonPainter, DisabledButtonKeepsItsFaceUnderAGreyRim)
{
    test_support::TempEnv env;
    const gdi::COLORREF F = ShiftColor(face(), 48);
    // Over, focused and down are all set to show that a disabled button ignores them.
    const Canvas c = paintButton(2, false, true, true, true, false);
    EXPECT_EQ(c.at(0, 8), ShiftColor(F, -84));
    EXPECT_EQ(c.at(kButtonW - 2, 8), face()); // the face-coloured frame's right side
    EXPECT_EQ(c.at(1, 1), ShiftColor(F, -72));
    EXPECT_EQ(c.at(10, 10), kUntouched);
    EXPECT_EQ(c.at(1, 8), kUntouched);
}

TEST(XpButtonPainter, FirstPassPaintsOnlyTheFace)
{
    test_support::TempEnv env;
    const gdi::COLORREF F = ShiftColor(face(), 48);
    const gdi::COLORREF P = ShiftColor(F, -32);
    const Canvas normal = paintButton(2, true, false, false, false, true);
    EXPECT_EQ(normal.at(5, 0), kUntouched);
    // The face darkens by 25 * y / height. Row 10 gives -12.5, which rounds half to even to -12,
    // not -13; row 19 gives -23.75, so -24.
    EXPECT_EQ(normal.at(5, 10), ShiftColor(F, RoundHalfEven(-25.0 * 10 / kButtonH)));
    EXPECT_EQ(normal.at(0, 19), ShiftColor(F, RoundHalfEven(-25.0 * 19 / kButtonH)));
    // Pressed runs the other way, 25 * (height - y) / height: -25 at row 0 and -1.25, rounded to
    // -1, at row 19.
    const Canvas pressed = paintButton(2, true, false, false, true, true);
    EXPECT_EQ(pressed.at(5, 0), ShiftColor(P, -25)); // darkest at the top
    EXPECT_EQ(pressed.at(5, 19), ShiftColor(P, RoundHalfEven(-25.0 / kButtonH)));
    const Canvas silver = paintButton(4, true, false, false, false, true);
    EXPECT_EQ(silver.at(5, 0), 0xFFFFFFu);
    EXPECT_EQ(silver.at(5, kButtonH - 1), 0xD7C3C6u);
    // Silver uses fixed end colours instead of shifts, and pressing puts the normal bottom colour
    // at the top.
    const Canvas silverDown = paintButton(4, true, false, false, true, true);
    EXPECT_EQ(silverDown.at(5, 0), 0xD7C3C6u);
}

namespace {

// For a check box, value is 0 for empty, 1 for checked and 2 for grayed; an option button takes
// anything but 0 as selected.
struct BoxCase {
    bool enabled, over, down;
    int value;
};

// The default 60 x 17 leaves room around the 13-pixel box, so both its alignment (0 left, 1 right)
// and its vertical centring show.
Canvas paintCheck(const BoxCase& k, int alignment, int w = 60, int h = 17)
{
    Canvas c(w, h);
    cCheckBoxXP b;
    b.hdc = c.hdc();
    b.ClientWidth = w;
    b.ClientHeight = h;
    b.Enabled = k.enabled;
    b.Over = k.over;
    b.Down = k.down;
    b.Value = k.value;
    b.Alignment = alignment;
    b.DrawCheckBox();
    return c;
}

} // namespace

TEST(XpCheckBoxPainter, BoxSitsLeftOrFlushRightAndIsCentred)
{
    // Flush right puts the 13-pixel box at columns 60 - 13 = 47 to 59; centring gives (17 - 13) /
    // 2 = 2, so rows 2 to 14.
    const Canvas right = paintCheck({true, false, false, 0}, 1);
    EXPECT_EQ(right.at(47, 2), 0x80511Cu);
    EXPECT_EQ(right.at(59, 14), 0x80511Cu);
    EXPECT_EQ(right.at(46, 8), kUntouched);
    EXPECT_EQ(right.at(47, 1), kUntouched);
    EXPECT_EQ(right.at(47, 15), kUntouched);
    const Canvas left = paintCheck({true, false, false, 0}, 0);
    EXPECT_EQ(left.at(0, 2), 0x80511Cu);
    EXPECT_EQ(left.at(12, 14), 0x80511Cu);
    EXPECT_EQ(left.at(13, 8), kUntouched);
}

TEST(XpCheckBoxPainter, MarkAndGrayedFillByState)
{
    struct Case {
        BoxCase box;
        gdi::COLORREF frame, mark; // mark 0: none
        gdi::COLORREF grayed;
    };
    // The disabled row also sets over and down, which must not matter. The normal state's grayed
    // fill is paler than its mark, while hot and pressed use the mark's colour for both.
    const Case cases[] = {
        {{true, false, false, 1}, 0x80511C, 0x21A121, 0x72C173},
        {{true, true, false, 1}, 0x80511C, 0x21A121, 0x21A121},
        {{true, true, true, 1}, 0x80511C, 0x1A8A1C, 0x1A8A1C},
        {{false, true, true, 1}, 0xBBC8CA, 0, 0xBBC8CA},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.box.enabled << k.box.over << k.box.down);
        const Canvas checked = paintCheck(k.box, 0);
        EXPECT_EQ(checked.at(0, 8), k.frame);
        // Inner area from (3, 5): the first column of the mark runs rows 7 to 9, the last 5 to 7.
        if (k.mark) {
            EXPECT_EQ(checked.at(3, 7), k.mark);
            EXPECT_EQ(checked.at(3, 9), k.mark);
            EXPECT_NE(checked.at(3, 10), k.mark);
            EXPECT_EQ(checked.at(9, 5), k.mark);
            EXPECT_NE(checked.at(9, 8), k.mark);
        } else {
            EXPECT_EQ(checked.at(3, 7), 0xFFFFFFu); // a disabled box shows no mark
        }
        BoxCase grayedBox = k.box;
        grayedBox.value = 2;
        const Canvas grayed = paintCheck(grayedBox, 0);
        // 7 x 7 from (3, 5) to (9, 11).
        EXPECT_EQ(grayed.at(3, 5), k.grayed);
        EXPECT_EQ(grayed.at(9, 11), k.grayed);
        EXPECT_NE(grayed.at(10, 11), k.grayed);
        EXPECT_NE(grayed.at(2, 5), k.grayed);
    }
    // The hot box lights its inner area.
    const Canvas hot = paintCheck({true, true, false, 0}, 0);
    EXPECT_EQ(hot.at(6, 8), 0xE3E7E7u);
    const Canvas normal = paintCheck({true, false, false, 0}, 0);
    EXPECT_NE(hot.at(1, 8), normal.at(1, 8)); // an orange face, not the grey one
}

namespace {

Canvas paintOption(const BoxCase& k, int alignment)
{
    Canvas c(40, 13);
    cOptionButtonXP b;
    b.hdc = c.hdc();
    b.ClientWidth = 40;
    b.ClientHeight = 13;
    b.Enabled = k.enabled;
    b.Over = k.over;
    b.Down = k.down;
    b.Value = k.value != 0;
    b.Alignment = alignment;
    b.DrawOptionButton();
    return c;
}

} // namespace

TEST(XpOptionButtonPainter, RingDotAndCorners)
{
    test_support::TempEnv env;
    const Canvas sel = paintOption({true, true, false, 1}, 0);
    // The ring's darkest pixels, mirrored top and bottom, left and right.
    EXPECT_EQ(sel.at(6, 0), 0x825623u);
    EXPECT_EQ(sel.at(6, 12), 0x825623u);
    EXPECT_EQ(sel.at(0, 6), 0x825623u);
    EXPECT_EQ(sel.at(12, 6), 0x825623u);
    EXPECT_EQ(sel.at(3, 0), 0xCED9D5u);
    EXPECT_EQ(sel.at(2, 11), 0xB6B09Eu); // row 11 repeats row 1
    // Hot and selected: the white inner area shows under the dot's blank corners.
    EXPECT_EQ(sel.at(4, 4), 0xFFFFFFu);
    EXPECT_EQ(sel.at(6, 6), 0x35B938u);
    EXPECT_EQ(sel.at(5, 4), 0xA0DEACu);
    EXPECT_EQ(sel.at(5, 3), 0xB3E3F7u); // the glow above the inner area
    EXPECT_EQ(sel.at(0, 0), face());
    EXPECT_EQ(sel.at(14, 2), face()); // the corner groups reach past the box
    EXPECT_EQ(sel.at(15, 2), kUntouched);
    // A disabled option button that is selected keeps its dot in grey, unlike a disabled check
    // box, which drops its mark.
    const Canvas off = paintOption({false, false, false, 1}, 0);
    EXPECT_EQ(off.at(4, 4), 0xB6C0C1u); // every dot cell grey when disabled
    EXPECT_EQ(off.at(6, 0), 0xBBC9CBu);
    EXPECT_EQ(off.at(5, 3), 0xFFFFFFu);
    const Canvas right = paintOption({true, false, false, 0}, 1);
    // Right alignment starts the ring at 40 - 13 = 27, so its top middle is 27 + 6 = 33 and its
    // right edge 27 + 12 = 39.
    EXPECT_EQ(right.at(33, 0), 0x825623u);
    EXPECT_EQ(right.at(39, 6), 0x825623u);
}
