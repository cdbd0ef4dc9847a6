#include <QImage>
#include <gtest/gtest.h>

#include "controls/common/colour_helpers.h"
#include "controls/common/surface.h"
#include "controls/toolbar/cycler_bar_drawing.h"

using namespace controls;

namespace {

win::ColorValue imagePixel(QImage& img, int x, int y)
{
    return Surface::fromQRgb(img.pixel(x, y));
}

} // namespace

TEST(CyclerBarDrawing, ModePresets)
{
    const auto five = CyclerButtonsModePreset(5);
    ASSERT_TRUE(five);
    EXPECT_EQ(*five->buttonsBackColor, 0xE1F2F2u);
    EXPECT_EQ(*five->buttonsGradientCol, 0xFFFFFFu);
    EXPECT_EQ(*five->buttonsGradient, 3);
    EXPECT_EQ(*five->hoverColor, 0x80C0FFu);
    const auto six = CyclerButtonsModePreset(6);
    EXPECT_EQ(*six->buttonsBackColor, 0x80000004u);
    EXPECT_EQ(*six->borderStyle, 1);
    const auto two = CyclerButtonsModePreset(2);
    EXPECT_EQ(*two->borderStyle, 1);
    EXPECT_FALSE(two->hoverColor);
    EXPECT_EQ(*CyclerButtonsModePreset(4)->hoverColor, 0xFF8080u);
    EXPECT_FALSE(CyclerButtonsModePreset(7)); // changes no colours
}

TEST(CyclerBarDrawing, HalvesRoundToEven)
{
    // Width 7: halves of 4 (3.5 rounds to 4); the second starts at left + 2.5, rounded to even.
    EXPECT_EQ(horizontalHalves(0, 7).firstSize, 4);
    EXPECT_EQ(horizontalHalves(0, 7).secondStart, 2);
    EXPECT_EQ(horizontalHalves(1, 7).secondStart, 4);
    EXPECT_EQ(horizontalHalves(0, 7).secondSize, 4);
    // Odd heights the same way; the second half is one pixel taller.
    EXPECT_EQ(verticalHalves(0, 5).firstSize, 2);
    EXPECT_EQ(verticalHalves(0, 5).secondStart, 2);
    EXPECT_EQ(verticalHalves(0, 5).secondSize, 4);
}

TEST(CyclerBarDrawing, GradientUsesExactlyItsTwoColours)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        Surface dc(&img);
        // Swapped: the second colour (white) comes first, at the top edge for type 3.
        PaintButtonGradient(dc, 0, 0, 10, 20, 0xE1F2F2, 0xFFFFFF, 3, true);
        // Type 0 paints nothing; equal colours a solid block.
        PaintButtonGradient(dc, 10, 0, 10, 10, 0x00FF00, 0x0000FF, 0, false);
        PaintButtonGradient(dc, 10, 10, 10, 10, 0x123456, 0x123456, 3, false);
    }
    EXPECT_EQ(imagePixel(img, 5, 0), 0xFFFFFFu);
    EXPECT_NE(imagePixel(img, 5, 19), 0xFFFFFFu);
    EXPECT_EQ(imagePixel(img, 15, 5), 0x000000u);
    EXPECT_EQ(imagePixel(img, 15, 15), 0x123456u);
}

TEST(CyclerBarDrawing, RoundedFaceStates)
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::black);
    RoundedFaceColours bar; // the mode-5 preset's colours
    {
        Surface dc(&img);
        DrawRoundedFace(dc, bar, bar.buttonsBackColor, 0, 0, 39, 29, false, false);
    }
    // At rest: the rim in ButtonsBackColor, inside white at the top.
    EXPECT_EQ(imagePixel(img, 19, 1), 0xE1F2F2u);
    EXPECT_EQ(imagePixel(img, 19, 2), 0xFFFFFFu);
    {
        Surface dc(&img);
        DrawRoundedFace(dc, bar, bar.buttonsBackColor, 0, 0, 39, 29, true, false);
    }
    // Hot: the HoverColor rim, 3 pixels, and white in the middle of a horizontal gradient.
    EXPECT_EQ(imagePixel(img, 19, 2), 0x80C0FFu);
    EXPECT_EQ(imagePixel(img, 3, 15), 0xE1F2F2u);
    {
        Surface dc(&img);
        DrawRoundedFace(dc, bar, bar.buttonsBackColor, 0, 0, 39, 29, true, true);
    }
    EXPECT_EQ(imagePixel(img, 19, 2), BlendColors(0x0000FF, 0xFFFFFF, 128));
    EXPECT_EQ(imagePixel(img, 19, 15), BlendColors(0x8000000F, 0xFFFFFF, 50));
}
