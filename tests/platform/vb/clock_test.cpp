/*
 * Moves a virtual clock by hand and checks which scheduled work has run and what time it then
 * reads. Each test creates a ScopedVirtualClock first; work goes in through vb::clock() and time
 * moves through the scoped object, so both must reach the same clock.
 */
#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/vb/clock.h"

using vb::ScopedVirtualClock;

TEST(VirtualClock, RepeatingTimerFiresAnExactCountAndTimersRunInDueOrder)
{
    ScopedVirtualClock clk;
    QObject owner;
    int ticks = 0;
    std::vector<int> order;
    vb::clock().callEvery(75, &owner, [&] { ++ticks; });
    vb::clock().callLater(200, &owner, [&] { order.push_back(200); });
    vb::clock().callLater(100, &owner, [&] { order.push_back(100); });
    vb::clock().callLater(100, &owner, [&] { order.push_back(101); }); // same time: by order
    // 2025 is 27 times 75, so the last tick is due exactly where the advance ends and must still
    // run.
    clk->advance(2025);
    EXPECT_EQ(ticks, 27);
    EXPECT_EQ(order, (std::vector<int>{100, 101, 200}));
    EXPECT_EQ(clk->nowMs(), 2025);
}

TEST(VirtualClock, WorkDiesWithItsContextAndCanBeCancelledFromInside)
{
    ScopedVirtualClock clk;
    int runs = 0;
    {
        QObject gone;
        vb::clock().callLater(10, &gone, [&] { ++runs; });
    }
    QObject owner;
    vb::TimerId id = 0;
    // Captures id by reference: the callback reads it only after the assignment.
    id = vb::clock().callEvery(10, &owner, [&] {
        ++runs;
        vb::clock().cancel(id);
    });
    vb::clock().callLater(0, &owner, [&] { runs += 10; });
    clk->processDue(); // the zero-delay work runs without time moving
    EXPECT_EQ(runs, 10);
    clk->advance(100);
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(vb::clock().isActive(id));
}

TEST(VirtualClock, WallClockFollowsTheMonotonicTime)
{
    ScopedVirtualClock clk(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
    clk->advance(1500);
    EXPECT_EQ(vb::clock().currentDateTime(), QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0, 500)));
}
