/*
 * Checks the XP look's drawing helpers in two groups. The colour helpers and the corner region are
 * pure calls compared with worked values; the line, frame, fill and gradient helpers draw on a
 * Canvas, whose pixels are then read back. Each Canvas begins filled with kUntouched, so a pixel
 * that still has that colour proves the helper stayed out of it.
 */
#include <gtest/gtest.h>

#include "controls/xp_look/functions.h"
#include "tests/controls/xp_look/painting.h"
#include "tests/support/temp_env.h"

using namespace controls::xp;
using xp_test::Canvas;

namespace {

gdi::COLORREF rgb(int r, int g, int b)
{
    // A COLORREF keeps red in the low byte and blue in the third, so rgb(202, 217, 240) is
    // 0xF0D9CA.
    return gdi::COLORREF(r) | (gdi::COLORREF(g) << 8) | (gdi::COLORREF(b) << 16);
}

} // namespace

TEST(XpPrimitives, ShiftColorMovesRedGreenByTheAmountAndBlueInProportion)
{
    struct Case {
        gdi::COLORREF colour;
        int amount;
        gdi::COLORREF expected;
    };
    // Red and green move by the full amount and stop at 0 and 255, while blue moves by amount *
    // blue / 192. For blue 96 and -48 that is -24, giving 72; at blue 192 the step equals the
    // amount.
    const Case cases[] = {
        {0xFFFFFF, 16, 0xFFFFFF},
        {0x000000, -32, 0x000000},
        {rgb(200, 100, 96), -48, rgb(152, 52, 72)},
        {rgb(10, 20, 0), 30, rgb(40, 50, 0)}, // no blue stays no blue
        {rgb(250, 5, 192), 10, rgb(255, 15, 202)},
        {rgb(1, 2, 3), 0, rgb(1, 2, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftColor(c.colour, c.amount), c.expected)
            << std::hex << c.colour << " by " << std::dec << c.amount;
}

TEST(XpPrimitives, BlendToWhiteRunsFromTheColourToWhite)
{
    // Each channel goes amount/255 of its way to 255: red 0x31 is 49, and 49 + 206 * 190 / 255
    // gives 202.
    for (gdi::COLORREF c : {0x000000u, 0xC56A31u, 0x123456u, 0xFFFFFFu}) {
        EXPECT_EQ(BlendToWhite(c, 255), 0xFFFFFFu);
        EXPECT_EQ(BlendToWhite(c, 0), c);
    }
    // The colour dialog's selection ring: 0xC56A31 by 190.
    EXPECT_EQ(BlendToWhite(0xC56A31, 190), rgb(202, 217, 240));
}

TEST(XpPrimitives, SplitWordsAndTriVertex)
{
    int hi = -1, lo = -1;
    SplitWords(32, hi, lo);
    EXPECT_EQ(lo, 32);
    EXPECT_EQ(hi, 0);
    // The low word is read as signed, so 0xFFFF is -1, and the rounded high word makes up for it:
    // 4 * 65536 - 1 is 0x3FFFF again.
    SplitWords(0x0003FFFF, hi, lo);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, 4); // 3.99998 rounds to 4
    gdi::TRIVERTEX v;
    RgbToTriVertex(v, rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(v.Red, 0x1200);
    EXPECT_EQ(v.Green, 0x3400);
    EXPECT_EQ(v.Blue, 0x5600);
    EXPECT_EQ(v.Alpha, 0);
}

TEST(XpPrimitives, OleToRgbTranslatesOnlySystemColours)
{
    test_support::TempEnv env;
    EXPECT_EQ(OleToRgb(0x8000000F), win::GetSysColor(15));
    EXPECT_EQ(OleToRgb(0x00C56A31), 0xC56A31u);
}

TEST(XpPrimitives, RoundWindowCornersTakesThreePixelsAtEachCorner)
{
    const QRegion r = RoundedCornersRegion(gdi::RECT{0, 0, 10, 10});
    // A QRegion iterates over rectangles that don't overlap, so their areas add up to the pixel
    // count: 100 less 3 at each of 4 corners.
    int pixels = 0;
    for (const QRect& rect : r)
        pixels += rect.width() * rect.height();
    EXPECT_EQ(pixels, 88);
    for (QPoint gone :
         {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(9, 0), QPoint(8, 0), QPoint(9, 1),
          QPoint(0, 9), QPoint(1, 9), QPoint(0, 8), QPoint(9, 9), QPoint(8, 9), QPoint(9, 8)})
        EXPECT_FALSE(r.contains(gone)) << gone.x() << "," << gone.y();
    for (QPoint kept : {QPoint(1, 1), QPoint(2, 0), QPoint(0, 2), QPoint(5, 5), QPoint(8, 8)})
        EXPECT_TRUE(r.contains(kept)) << kept.x() << "," << kept.y();
}

TEST(XpPrimitives, LinesLeaveOutTheirEndPointAndFramesStayInside)
{
    Canvas c(10, 10);
    DrawLine(1, 1, 5, 1, c.hdc(), 0x0000FF);
    EXPECT_EQ(c.at(1, 1), 0x0000FFu);
    EXPECT_EQ(c.at(4, 1), 0x0000FFu);
    EXPECT_EQ(c.at(5, 1), xp_test::kUntouched);
    FrameRectColor(gdi::RECT{2, 3, 8, 9}, 0x00FF00, c.hdc());
    EXPECT_EQ(c.at(2, 3), 0x00FF00u);
    EXPECT_EQ(c.at(7, 8), 0x00FF00u);
    EXPECT_EQ(c.at(8, 8), xp_test::kUntouched);
    EXPECT_EQ(c.at(4, 5), xp_test::kUntouched);
    FillRectColor(gdi::RECT{0, 0, 2, 2}, 0x8000000F, c.hdc());
    EXPECT_EQ(c.at(1, 1), xp_test::face());
    EXPECT_EQ(c.at(2, 2), xp_test::kUntouched);
}

TEST(XpPrimitives, GradientRectRunsByMode)
{
    Canvas c(5, 5);
    GradientColours(c.hdc(), 0, 0, 5, 5, 0x000000, 0x0000FF, 0);
    EXPECT_EQ(c.at(0, 2), 0x000000u);
    EXPECT_EQ(c.at(4, 2), 0x0000FFu);
    EXPECT_EQ(c.at(4, 0), c.at(4, 4)); // columns are even in mode 0
    Canvas v(5, 5);
    GradientColours(v.hdc(), 0, 0, 5, 5, 0x000000, 0x0000FF, 1);
    EXPECT_EQ(v.at(2, 0), 0x000000u);
    EXPECT_EQ(v.at(2, 4), 0x0000FFu);
}
