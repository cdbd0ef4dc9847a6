#include <gtest/gtest.h>

#include <cmath>

#include "main/colours/colours_members.h"
#include "main/desktop/clock.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_state.h"
#include "tests/main/desktop/desktop_fixture.h"

using desktop_test::Desktop;

namespace {

TEST(Clock, HandsAtThreeOClockAndHalfPastOne)
{
    const double W = 1000;
    auto h = tavrin::ClockHands(QTime(3, 0, 0), W);
    EXPECT_NEAR(h[0].dx, 200, 0.01); // hour: right
    EXPECT_NEAR(h[0].dy, 0, 0.01);
    EXPECT_EQ(h[0].width, 3);
    for (int i : {1, 2}) { // minute and second: up
        EXPECT_NEAR(h[std::size_t(i)].dx, 0, 0.01);
        EXPECT_NEAR(h[std::size_t(i)].dy, -300, 0.01);
    }
    EXPECT_EQ(h[1].width, 2);
    EXPECT_EQ(h[2].width, 1);

    // 13:30: the hour hand halfway between one (position 5) and two (position 10).
    h = tavrin::ClockHands(QTime(13, 30, 0), W);
    const float a = tavrin::DialAngle(7.5);
    EXPECT_NEAR(h[0].dx, 200 * std::cos(a), 0.05);
    EXPECT_NEAR(h[0].dy, -200 * std::sin(a), 0.05);
    EXPECT_GT(h[0].dx, 0);
    EXPECT_LT(h[0].dy, 0);
    EXPECT_NEAR(h[1].dy, 300, 0.01); // minute hand down
}

TEST(Clock, TwoTicksInOneSecondDrawTheHandsOnce)
{
    Desktop d;
    tavrin::frmBrowse& w = d.w();
    forms::PictureBox& box = *w.picClock;
    box.Move(0, 0, 1500, 1500);
    tavrin::DrawClockFace(w);
    tavrin::DrawClockHands(w);
    // A mark the next drawing would clear.
    box.PSet(30, 30, 0x123456);
    const long long marked = box.Point(30, 30);
    tavrin::DrawClockHands(w);
    EXPECT_EQ(box.Point(30, 30), marked);
    d.clock->advance(1000);
    tavrin::DrawClockHands(w);
    EXPECT_NE(box.Point(30, 30), marked);
}

// With a gradient direction and "All Items" the face lies on the gradient of the clock's back
// colour: its colour at the top, lighter towards the middle; without, it is one flat colour.
TEST(Clock, TheFaceTakesTheGradientWhenTheClockIsAGradientItem)
{
    for (const bool gradient : {false, true}) {
        SCOPED_TRACE(gradient);
        Desktop d;
        tavrin::frmBrowse& w = d.w();
        forms::Menu* direction = tavrin::toolbarState(w).mnugrad[0];
        forms::Menu* allItems = tavrin::xpStyleState(w).mnugrad1[0];
        ASSERT_TRUE(direction && allItems);
        direction->setChecked(gradient);
        allItems->setChecked(gradient);
        w.colours().mnubclk->setChecked(true);
        forms::PictureBox& box = *w.picClock;
        box.Move(0, 0, 1500, 1500);
        box.setBackColor(0x0000FF);
        tavrin::DrawClockFace(w);
        const long long top = box.Point(15, 0);
        const long long middle = box.Point(15, 750);
        EXPECT_EQ(top, 0x0000FF);
        if (gradient)
            EXPECT_NE(middle, top);
        else
            EXPECT_EQ(middle, top);
    }
}

TEST(Clock, TooltipCarriesDateAndTime)
{
    Desktop d;
    tavrin::SetClockToolTip(d.w());
    const QString tip = d.w().picClock->ToolTipText();
    EXPECT_TRUE(tip.startsWith(QLatin1String(" ")));
    EXPECT_TRUE(tip.contains(QLatin1String("2026 --"))) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QLatin1String(" ")));
}

} // namespace
