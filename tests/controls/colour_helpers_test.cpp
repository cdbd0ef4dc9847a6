/*
 * Checks the colour arithmetic, gradient painting, file icons and theme state of the controls by
 * exact pixel and number values. The gradient tests draw through a Surface laid over a small black
 * QImage and then read pixels back, either from the image as QRgb or from the surface as a colour
 * value whose red is the low byte. Tests that look at system colours set up a temporary
 * environment and then reset the colour cache, in that order, before the first look-up.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "controls/common/colour_helpers.h"
#include "controls/common/control_error.h"
#include "controls/common/surface.h"
#include "controls/common/system_colours.h"
#include "controls/common/theme_state.h"
#include "platform/win/sys_colors.h"
#include "tests/support/temp_env.h"

using namespace controls;

namespace {

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

} // namespace

TEST(ColourHelpers, BlendColorsMixesChannelsHalvesToEven)
{
    // The third argument is the first colour's weight out of 255. With 128, white keeps 127, so
    // green and blue become 255 * 127 / 255 = 127 (7F) while red is 255 in both colours and stays
    // FF.
    EXPECT_EQ(BlendColors(0x0000FF, 0xFFFFFF, 128), 0x7F7FFFu);
    EXPECT_EQ(BlendColors(0x123456, 0xABCDEF, 255), 0x123456u);
    EXPECT_EQ(BlendColors(0x123456, 0xABCDEF, 0), 0xABCDEFu);
    // System colours blend as their current colour.
    test_support::TempEnv env;
    win::resetSysColorCacheForTests();
    EXPECT_EQ(BlendColors(0x8000000F, 0xFFFFFF, 255), SystemColour(15));
    // An untranslatable value counts as -1: every channel 255.
    EXPECT_EQ(BlendColors(0x7F000000, 0x000000, 255), 0xFFFFFFu);
}

TEST(ColourHelpers, TranslateColorResolvesSystemColoursAndFailsToZero)
{
    test_support::TempEnv env;
    win::resetSysColorCacheForTests();
    const int index = 18;
    const win::ColorValue changed = 0x123456;
    ASSERT_TRUE(win::SetSysColors(1, &index, &changed));
    // The low byte of a system colour value is its index: 12 hex is 18, the entry changed above.
    EXPECT_EQ(TranslateColor(0x80000012), 0x123456u);
    EXPECT_EQ(TranslateColor(0x80000012), SystemColour(18));
    EXPECT_EQ(TranslateColor(0x00ABCDEF), 0xABCDEFu);
    // Index 255 has no system colour. The plain call answers 0, which is also black; a caller that
    // must know about the failure needs the checked one.
    EXPECT_EQ(TranslateColor(0x800000FF), 0u);
    EXPECT_EQ(TranslateColorChecked(0x800000FF), kTranslateFailed);
}

TEST(ColourHelpers, HorizontalRampFromBlackToRed)
{
    QImage img = blank(5, 1);
    Surface dc(&img);
    GradientFill(dc, 0, 0, 5, 1, 0x000000, 0x0000FF, 1);
    // Red at x is 255 * x / 4 with the fraction cut: 63.75 gives 63, 127.5 gives 127, 191.25 gives
    // 191. Both ends are exact.
    const int expected[] = {0, 63, 127, 191, 255};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(qRed(img.pixel(x, 0)), expected[x]) << "x=" << x;
}

TEST(ColourHelpers, GradientFillEdgeCases)
{
    QImage img = blank(4, 4);
    Surface dc(&img);
    // Nothing for an empty area.
    GradientFill(dc, 0, 0, 0, 4, 0xFFFFFF, 0xFFFFFF, 1);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    // One pixel wide: halves of both colours.
    GradientFill(dc, 0, 0, 1, 1, 0x0000FF, 0x000001, 1);
    // Each half is cut on its own: 255 / 2 = 127 plus 1 / 2 = 0 makes 7F. Halving the sum would
    // make 80.
    EXPECT_EQ(dc.pixel(0, 0), 0x00007Fu);
    // Direction 5 over 2 x 2: entries 0,1 / 1,2.
    GradientFill(dc, 1, 1, 2, 2, 0x000000, 0x0000FF, 5);
    // The three entries are 0, 127 and 255, and a pixel takes the one numbered by its column plus
    // its row within the area, which starts at (1, 1).
    EXPECT_EQ(qRed(img.pixel(1, 1)), 0);
    EXPECT_EQ(qRed(img.pixel(2, 1)), 127);
    EXPECT_EQ(qRed(img.pixel(1, 2)), 127);
    EXPECT_EQ(qRed(img.pixel(2, 2)), 255);
    // Direction 6: start colour at the bottom left.
    GradientFill(dc, 0, 0, 2, 2, 0x000000, 0x0000FF, 6);
    EXPECT_EQ(qRed(img.pixel(0, 1)), 0);
    EXPECT_EQ(qRed(img.pixel(1, 0)), 255);
}

TEST(ColourHelpers, PaintGradientMakesTheSecondColour)
{
    QImage img = blank(10, 10);
    Surface dc(&img);
    // Equal colours, no gradient colour, not intensified: light tint of the colour to the colour,
    // vertical (code 3) in 10 x 10 pixels = 150 x 150 twips.
    PaintGradient(dc, 0, 0, 150, 150, 0x0000FF, 0x0000FF, 3, false, "", "", 0);
    // 70 parts of red and 185 of white, which comes to B9B9FF.
    const win::ColorValue tint = BlendColors(0x0000FF, 0xFFFFFF, 70);
    EXPECT_EQ(dc.pixel(0, 0), tint);
    EXPECT_EQ(dc.pixel(0, 9), 0x0000FFu);
    // Intensified: from white.
    PaintGradient(dc, 0, 0, 150, 150, 0x0000FF, 0x0000FF, 3, false, "", "x", 0);
    EXPECT_EQ(dc.pixel(5, 0), 0xFFFFFFu);
    // Direction "2" puts the made colour at the other end.
    PaintGradient(dc, 0, 0, 150, 150, 0x0000FF, 0x0000FF, 3, false, "2", "x", 0);
    EXPECT_EQ(dc.pixel(5, 0), 0x0000FFu);
    EXPECT_EQ(dc.pixel(5, 9), 0xFFFFFFu);
    // Direction "3" paints two mirrored vertical halves whatever the code.
    PaintGradient(dc, 0, 0, 150, 150, 0x000000, 0x0000FF, 1, false, "3", "", 0);
    // Code 1 alone would run across and leave (9, 0) red. Black at both ends of the top row shows
    // that the direction overrides it; red is reached at row 4 and the lower half runs back to
    // black.
    EXPECT_EQ(dc.pixel(0, 0), 0x000000u);
    EXPECT_EQ(dc.pixel(9, 0), 0x000000u);
    EXPECT_EQ(dc.pixel(0, 4), 0x0000FFu);
    EXPECT_EQ(dc.pixel(0, 9), 0x000000u);
    // Code 0 paints nothing.
    img.fill(Qt::green);
    PaintGradient(dc, 0, 0, 150, 150, 0x000000, 0x0000FF, 0, false, "", "", 0);
    EXPECT_EQ(img.pixel(3, 3), qRgb(0, 255, 0));
}

TEST(ColourHelpers, BuildColorRamp)
{
    std::vector<win::ColorValue> ramp;
    EXPECT_EQ(BuildColorRamp(0x000000, 0x0000FF, 1, 1, ramp), 2);
    ASSERT_GE(ramp.size(), 5u);
    // The ramp runs to the second colour and back, entries 3 and 4 mirroring 1 and 0. Its midpoint
    // rounds to 128, where GradientFill cuts the same 127.5 to 127.
    EXPECT_EQ(ramp[0], 0x000000u);
    EXPECT_EQ(ramp[1], 0x000080u); // 127.5 rounds to even 128
    EXPECT_EQ(ramp[2], 0x0000FFu);
    EXPECT_EQ(ramp[3], 0x000080u);
    EXPECT_EQ(ramp[4], 0x000000u);
    try {
        BuildColorRamp(0, 0xFF, 4, 0, ramp);
        // FAIL() records the failure and leaves the test, so the checks below the catch are
        // skipped too.
        FAIL() << "repeats 0 must raise";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    // A repeat count below one stretches the run past 2 x steps without running off the ramp.
    EXPECT_EQ(BuildColorRamp(0, 0xFF, 4, 0.5, ramp), 4);
    // Entry 8 is 2 x 4 steps; it and the entry after it both hold the end colour.
    EXPECT_EQ(ramp[8], 0x0000FFu);
    EXPECT_EQ(ramp[9], 0x0000FFu);
}

TEST(ColourHelpers, FileIconPictures)
{
    test_support::TempEnv env;
    EXPECT_TRUE(GetFileIconPicture("/no/such/file.txt", 1).isNothing());
    QFile f(env.path("note.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Size code 1 gives the 16-pixel icon and 0 the 32-pixel one.
    const Picture small = GetFileIconPicture(env.path("note.txt"), 1);
    ASSERT_FALSE(small.isNothing());
    EXPECT_TRUE(IsIcon(small));
    EXPECT_EQ(small.widthPixels(), 16);
    EXPECT_EQ(GetFileIconPicture(env.path("note.txt"), 0).widthPixels(), 32);
    EXPECT_EQ(GetIEVersionText(), "Internet Explorer 0.0.0");
}

TEST(ThemeState, OnlySchemesZeroToThreeStartTheXpLook)
{
    for (const char* s : {"0", "1", "2", "3"})
        EXPECT_TRUE(XpLookStarts(s)) << s;
    for (const char* s : {"4", "", "5", "x"})
        EXPECT_FALSE(XpLookStarts(s)) << s;
    // The engine number is the scheme plus two, wrapped within 1 to 4, so scheme 3 becomes 1.
    EXPECT_EQ(XpEngineScheme("0"), 2);
    EXPECT_EQ(XpEngineScheme("1"), 3);
    EXPECT_EQ(XpEngineScheme("2"), 4);
    EXPECT_EQ(XpEngineScheme("3"), 1);
}

TEST(ThemeState, XpColourIsSetOnlyWhenLoadedAndNotEmpty)
{
    ThemeState t;
    t.XpColor[18] = "255";
    // A stored value alone does not count until XpColorsLoaded is filled as well.
    EXPECT_FALSE(t.xpColourSet(18));
    t.XpColorsLoaded = "x";
    EXPECT_TRUE(t.xpColourSet(18));
    EXPECT_EQ(t.xpColour(18), 255u);
    EXPECT_FALSE(t.xpColourSet(19));
}
