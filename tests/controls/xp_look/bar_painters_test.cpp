#include <gtest/gtest.h>

#include "controls/xp_look/bar_painters.h"
#include "tests/controls/xp_look/painting.h"
#include "tests/support/temp_env.h"

using namespace controls::xp;
using xp_test::Canvas;
using xp_test::face;
using xp_test::kUntouched;

namespace {

Canvas paintProgress(int w, int h, int value, int orientation, int scrolling, int scheme)
{
    Canvas c(w, h);
    cProgressBarXP p;
    p.hdc = c.hdc();
    p.ClientWidth = w;
    p.ClientHeight = h;
    p.Min = 0;
    p.Max = 100;
    p.Value = std::int16_t(value);
    p.Orientation = orientation;
    p.Scrolling = scrolling;
    p.ColorScheme = scheme;
    p.DrawProgressBar();
    return c;
}

} // namespace

TEST(XpProgressPainter, HorizontalFillStopsAtWholeStepsWithWhiteGaps)
{
    test_support::TempEnv env;
    struct Case {
        int scheme;
        gdi::COLORREF bar;
    };
    const Case cases[] = {
        {1, win::GetSysColor(13)}, {2, 0x2BD228}, {3, 0x4A86E4}, {4, 0x76AE83}, {6, 0x000000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scheme);
        // Full on 105 pixels: the fill ends at 100, the last whole 10-pixel step.
        const Canvas full = paintProgress(105, 20, 100, 0, 0, k.scheme);
        EXPECT_EQ(full.at(99, 10), k.bar);
        EXPECT_EQ(full.at(100, 10), 0xFFFFFFu); // gap columns x + 2, x + 3 for x = 98
        EXPECT_EQ(full.at(101, 10), 0xFFFFFFu);
        EXPECT_EQ(full.at(102, 10), kUntouched);
        EXPECT_EQ(full.at(10, 10), 0xFFFFFFu);
        EXPECT_EQ(full.at(12, 10), k.bar);
        EXPECT_EQ(full.at(0, 10), 0x686868u);
        EXPECT_EQ(full.at(1, 1), 0x686868u);
    }
    // Smooth: no gaps.
    const Canvas smooth = paintProgress(105, 20, 100, 0, 1, 2);
    EXPECT_EQ(smooth.at(10, 10), 0x2BD228u);
    // At the minimum only the frame shows.
    const Canvas empty = paintProgress(105, 20, 0, 0, 1, 2);
    EXPECT_EQ(empty.at(5, 10), kUntouched);
    EXPECT_EQ(empty.at(0, 10), 0x686868u);
    EXPECT_EQ(empty.at(50, 1), 0xBEBEBEu);
    EXPECT_EQ(empty.at(50, 2), 0xEFEFEFu);
}

TEST(XpProgressPainter, VerticalFillsFromTheBottomSlightlyAhead)
{
    test_support::TempEnv env;
    const Canvas full = paintProgress(20, 100, 100, 1, 1, 2);
    EXPECT_EQ(full.at(9, 3), 0x2BD228u);
    // Half: 1 - 0.5 - 0.03 of 100 is row 47, moved down to row 50.
    const Canvas half = paintProgress(20, 100, 50, 1, 0, 2);
    EXPECT_EQ(half.at(9, 49), kUntouched);
    EXPECT_EQ(half.at(9, 55), 0x2BD228u);
    EXPECT_EQ(half.at(9, 58), 0xFFFFFFu); // gap rows y - 2, y - 1 for y = 60
    EXPECT_EQ(half.at(9, 59), 0xFFFFFFu);
    // Value below the minimum clamps to empty.
    const Canvas below = paintProgress(20, 100, -5, 1, 0, 2);
    EXPECT_EQ(below.at(9, 90), kUntouched);
}

namespace {

Canvas paintSlider(int tickStyle, int state, int orientation)
{
    Canvas c(120, 40);
    cSliderXP s;
    s.hdc = c.hdc();
    s.ClientWidth = 120;
    s.ClientHeight = 40;
    s.Orientation = orientation;
    s.TickStyle = tickStyle;
    s.State = state;
    s.ChannelRect = gdi::RECT{8, 10, 112, 14};
    s.ThumbRect = gdi::RECT{50, 4, 61, 25};
    s.TickCount = 3;
    s.TickPositions = {60};
    s.DrawSlider();
    return c;
}

} // namespace

TEST(XpSliderPainter, ChannelTicksAndThumbs)
{
    test_support::TempEnv env;
    const Canvas c = paintSlider(0, 0, 0);
    EXPECT_EQ(c.at(30, 10), 0x999C9Du);
    EXPECT_EQ(c.at(30, 13), 0xFFFFFFu);
    EXPECT_EQ(c.at(8, 10), 0xD5DCDDu);
    EXPECT_EQ(c.at(13, 27), 0x92A1A1u); // end tick at cl + 5, below the thumb
    EXPECT_EQ(c.at(13, 29), 0x92A1A1u); // four pixels long
    EXPECT_EQ(c.at(13, 30), kUntouched);
    EXPECT_EQ(c.at(60, 28), 0x92A1A1u); // inner tick, 3 pixels
    EXPECT_EQ(c.at(60, 29), kUntouched);
    EXPECT_EQ(c.at(50, 5), 0xCDC4B5u); // C1 along the flat end's long side
    EXPECT_EQ(c.at(50, 4), face());    // corner of the flat end
    // Style 3: no ticks, still the pointed thumb.
    const Canvas none = paintSlider(3, 0, 0);
    EXPECT_EQ(none.at(13, 27), kUntouched);
    EXPECT_EQ(none.at(50, 5), 0xCDC4B5u);
    // A style the slider does not know: only the thumb's white fill.
    const Canvas unknown = paintSlider(5, 0, 0);
    EXPECT_EQ(unknown.at(50, 5), 0xFFFFFFu);
    EXPECT_EQ(unknown.at(55, 15), 0xFFFFFFu);
    // Both sides: the rectangular thumb.
    const Canvas both = paintSlider(2, 1, 0);
    EXPECT_EQ(both.at(55, 4), 0xCDC4B5u);
    EXPECT_EQ(both.at(55, 5), 0x74CBFBu); // C11 grip row, hot
    EXPECT_EQ(both.at(50, 4), face());
    EXPECT_EQ(both.at(13, 2), 0x92A1A1u); // end tick above
    // Disabled thumb colours.
    const Canvas off = paintSlider(0, 4, 0);
    EXPECT_EQ(off.at(50, 5), 0xC6D4D6u);
}

TEST(XpStatusBarPainter, ShadesGripAndPanels)
{
    test_support::TempEnv env;
    Canvas c(100, 20);
    cStatusBarXP s;
    s.hdc = c.hdc();
    s.ClientWidth = 100;
    s.ClientHeight = 20;
    s.DrawBar();
    const gdi::COLORREF base = ShiftColor(face(), -2);
    EXPECT_EQ(c.at(30, 0), ShiftColor(base, -66));
    EXPECT_EQ(c.at(30, 3), base);
    EXPECT_EQ(c.at(30, 14), base);
    EXPECT_EQ(c.at(30, 19), ShiftColor(base, RoundHalfEven(-1.0 * 5 * 20 / 6)));
    EXPECT_EQ(c.at(30, 10), kUntouched);
    EXPECT_EQ(c.at(90, 10), face()); // grip area
    // Three dots in the bottom row: white squares with grey squares up and left.
    EXPECT_EQ(c.at(98, 18), 0xFFFFFFu);
    EXPECT_EQ(c.at(96, 16), 0xA3B4B8u);
    EXPECT_EQ(c.at(90, 18), 0xFFFFFFu);
    s.DrawPanel(40);
    EXPECT_EQ(c.at(40, 10), win::GetSysColor(win::COLOR_GRAYTEXT));
    EXPECT_EQ(c.at(41, 10), 0xFFFFFFu);
    // A bar of no height draws nothing.
    Canvas flat(100, 1);
    s.hdc = flat.hdc();
    s.ClientHeight = 0;
    s.DrawBar();
    EXPECT_EQ(flat.at(50, 0), kUntouched);
}

namespace {

cTabStripXP tabStrip(gdi::HDC hdc, int scheme)
{
    cTabStripXP t;
    t.hdc = hdc;
    t.ClientWidth = 200;
    t.ClientHeight = 100;
    t.ColorScheme = scheme;
    t.Tabs = {{gdi::RECT{2, 4, 60, 24}, QStringLiteral(""), QImage()},
              {gdi::RECT{60, 4, 120, 24}, QStringLiteral(""), QImage()}};
    return t;
}

} // namespace

TEST(XpTabStripPainter, RejectsIndexesOutsideTheTabs)
{
    test_support::TempEnv env;
    for (auto [current, last] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{-1, 0}}) {
        Canvas c(200, 100);
        cTabStripXP t = tabStrip(c.hdc(), 2);
        t.CurrentItem = current;
        t.LastItem = last;
        EXPECT_FALSE(t.DrawTabStrip());
        EXPECT_EQ(c.at(1, 50), kUntouched);
    }
}

TEST(XpTabStripPainter, HotTabSelectedTabAndBody)
{
    test_support::TempEnv env;
    // The pointer over tab 1 while tab 0 is selected and was the last: only tab 1 and the body.
    Canvas c(200, 100);
    cTabStripXP t = tabStrip(c.hdc(), 2);
    t.Selected = 0;
    t.LastItem = 0;
    t.CurrentItem = 1;
    EXPECT_TRUE(t.DrawTabStrip());
    EXPECT_EQ(c.at(80, 4), 0x288BE6u); // hot top line
    EXPECT_EQ(c.at(80, 5), 0x3CC7FFu);
    EXPECT_EQ(c.at(30, 12), kUntouched); // the selected tab is not redrawn
    EXPECT_EQ(c.at(1, 50), 0x9C9B91u);   // body border
    EXPECT_EQ(c.at(199, 50), 0xD0E0E3u);
    EXPECT_EQ(c.at(30, 24), 0xFFFFFFu); // white under the selected tab
    // Once the mouse has left, the clean flag draws the tab without the hot lines.
    Canvas clean(200, 100);
    t.hdc = clean.hdc();
    t.CleanItem = 1;
    t.DrawTabStrip();
    EXPECT_EQ(clean.at(80, 4), 0xB4A791u);
    // Olive: its own hot colour and border.
    Canvas olive(200, 100);
    cTabStripXP o = tabStrip(olive.hdc(), 3);
    o.Selected = 0, o.LastItem = 0, o.CurrentItem = 1;
    o.DrawTabStrip();
    EXPECT_EQ(olive.at(80, 5), 0x5896E3u);
    EXPECT_EQ(olive.at(61, 15), 0x9CAC9Bu);
    // The selected tab under the mouse stands out by two pixels, hot.
    Canvas sel(200, 100);
    cTabStripXP s = tabStrip(sel.hdc(), 2);
    s.Selected = 0, s.LastItem = 0, s.CurrentItem = 0;
    s.DrawTabStrip();
    EXPECT_EQ(sel.at(30, 2), 0x288BE6u);
    EXPECT_EQ(sel.at(30, 12), 0xFFFFFFu);
    EXPECT_EQ(sel.at(80, 12), kUntouched);
}

TEST(XpDataControlPainter, ArrowsByStateAndHotButton)
{
    test_support::TempEnv env;
    auto paint = [](int button, bool down, bool enabled) {
        Canvas c(200, 24);
        cAdodc a;
        a.hdc = c.hdc();
        a.ClientWidth = 200;
        a.ClientHeight = 24;
        a.cButton = button;
        a.Down = down;
        a.Enabled = enabled;
        a.ColorScheme = 2;
        a.DrawAdodc();
        return c;
    };
    const int yc = 11;
    const Canvas normal = paint(-1, false, true);
    EXPECT_EQ(normal.at(10, yc), 0x000000u); // first arrow's tip
    EXPECT_EQ(normal.at(7, yc), 0x000000u);  // its bar
    EXPECT_EQ(normal.at(0, yc), win::GetSysColor(win::COLOR_ACTIVEBORDER));
    EXPECT_EQ(normal.at(1, yc), 0xFFFFFFu);
    EXPECT_EQ(normal.at(100, yc), kUntouched);
    const Canvas grey = paint(-1, false, false);
    EXPECT_EQ(grey.at(10, yc), 0x99A8ACu);
    EXPECT_EQ(grey.at(200 - 34, yc), 0x99A8ACu);
    const Canvas pressed = paint(2, true, true);
    EXPECT_EQ(pressed.at(200 - 34, yc), 0xFFFFFFu); // the pressed button's arrow turns white
    EXPECT_EQ(pressed.at(200 - 40, 4), BlendToWhite(0xC56A31, 100));
    EXPECT_EQ(pressed.at(10, yc), 0x000000u);
    const Canvas hot = paint(0, false, true);
    EXPECT_EQ(hot.at(4, 4), BlendToWhite(0xC56A31, 200));
    EXPECT_EQ(hot.at(2, 4), BlendToWhite(0xC56A31, 95));
}
