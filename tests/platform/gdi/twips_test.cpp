/*
 * Checks the conversions between twips, pixels, HIMETRIC and font points at 96 pixels to the inch,
 * where one pixel is 15 twips.
 */
#include <gtest/gtest.h>

#include "platform/gdi/twips.h"

using namespace gdi;

TEST(Twips, PixelsRoundToNearestWithHalvesToEven)
{
    struct Case {
        double twips;
        int pixels;
    };
    // Exact halves go to the even neighbour: 37.5 twips are 2.5 pixels and give 2, while 52.5
    // twips are 3.5 pixels and give 4.
    const Case cases[] = {
        {0, 0},      {7, 0},    {8, 1},     {15, 1},     {22, 1},     {23, 2},   {45, 3},
        {112, 7},    {113, 8},  {37.5, 2},  {52.5, 4},   {67.5, 4},   {82.5, 6}, {-7.5, 0},
        {-22.5, -2}, {-45, -3}, {1440, 96}, {7.4999, 0}, {7.5001, 1}, {195, 13}, {2895, 193},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips << " twips";
}

TEST(Twips, RoundHalfEvenAndTheOtherUnits)
{
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    EXPECT_EQ(roundHalfEven(-2.6), -3);
    EXPECT_DOUBLE_EQ(pixelsToTwips(7), 105);
    // 16 pixels are 423 HIMETRIC (423.33) and come back as 16.
    EXPECT_EQ(pixelsToHimetric(16), 423);
    EXPECT_EQ(himetricToPixels(423), 16);
    // 32 pixels are 846.67 HIMETRIC, so this one rounds up where 423.33 rounded down.
    EXPECT_EQ(pixelsToHimetric(32), 847);
    EXPECT_EQ(himetricToPixels(847), 32);
    // Font heights from points: -(points x 20 / 15).
    EXPECT_EQ(pointsToFontHeight(8), -11);
    EXPECT_EQ(pointsToFontHeight(12), -16);
    EXPECT_EQ(pointsToFontHeight(9), -12);
}
