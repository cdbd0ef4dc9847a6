#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "cycler/window/daily_restart.h"

using namespace quorrel;

namespace {

// Runs the check at each time in turn; returns the times at which it fired.
QStringList firings(int schedule, const QStringList& times, QString armed = {})
{
    QStringList fired;
    for (const QString& t : times) {
        if (dailyRestartDue(schedule, t, armed))
            fired << t;
    }
    return fired;
}

} // namespace

TEST(DailyRestart, ArmsInTheFirstMinuteAndFiresAfterIt)
{
    QString armed;
    EXPECT_FALSE(dailyRestartDue(2, "12:00:01", armed));
    EXPECT_EQ(armed, "");
    EXPECT_FALSE(dailyRestartDue(2, "12:00:02", armed));
    EXPECT_EQ(armed, "12");
    EXPECT_FALSE(dailyRestartDue(2, "12:01:00", armed));
    EXPECT_TRUE(dailyRestartDue(2, "12:01:01", armed));
    EXPECT_EQ(armed, "");
    // A process started at 12:01:01 does not arm again before midnight.
    EXPECT_EQ(firings(2, {"12:01:01", "12:30:00", "23:59:59", "00:00:02", "00:01:01"}),
              QStringList({"00:01:01"}));
    // Started inside the arming minute.
    EXPECT_EQ(firings(1, {"00:00:30", "00:00:59", "00:01:01"}), QStringList({"00:01:01"}));
}

TEST(DailyRestart, FiresOnlyWithinTheArmedHour)
{
    // Asleep from 00:00:30 to 05:00: no restart at 05:00; the next one is the next midnight.
    EXPECT_EQ(firings(1, {"00:00:30", "05:00:00", "23:00:00", "00:00:10", "00:01:01"}),
              QStringList({"00:01:01"}));
    // Four times a day, armed at 06:00:30, next tick 07:10: it waits for noon.
    EXPECT_EQ(firings(3, {"06:00:30", "07:10:00", "12:00:05", "12:01:01"}),
              QStringList({"12:01:01"}));
    // A flag armed under another schedule does not fire once daily-at-midnight is chosen.
    EXPECT_EQ(firings(1, {"14:00:00", "15:00:00"}, "06"), QStringList());
    // No schedule: nothing arms or fires.
    EXPECT_EQ(firings(0, {"00:00:30", "00:01:01"}), QStringList());
}
