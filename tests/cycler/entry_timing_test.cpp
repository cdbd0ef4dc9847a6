/*
 * Checks how an entry's display time text turns into the moment it is due and into caption text,
 * with the current time passed in as an argument.
 */
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "cycler/engine/entry_timing.h"

using namespace quorrel;

TEST(EntryTiming, DueTimes)
{
    // The 700 ms show that due times count from the whole second: "30s" is due at 09:00:30.000.
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 0, 0, 700), Qt::UTC);
    const QDateTime start(QDate(2026, 1, 5), QTime(9, 0, 0), Qt::UTC);
    struct Case {
        const char* time;
        qint64 secs; // -1: no due time
        int captionSecs;
    };
    // A final s or S means seconds and a bare number minutes: "0.5" is due after 30 s, yet its
    // caption seconds stay 0.
    const Case cases[] = {
        {"30s", 30, 30}, {"30S", 30, 30}, {"2", 120, 0},  {"0.5", 30, 0},
        {"s", 0, 0},     {"abcs", 0, 0},  {"abc", -1, 0}, {"", -1, 0},
    };
    for (const Case& c : cases) {
        const DueTime d = dueTimeFor(c.time, now);
        if (c.secs < 0)
            EXPECT_TRUE(d.due.isNull()) << c.time;
        else
            EXPECT_EQ(d.due, start.addSecs(c.secs)) << c.time;
        EXPECT_EQ(d.secs, c.captionSecs) << c.time;
    }
    // Past midnight: the real end, on the next day.
    const DueTime late = dueTimeFor("1", QDateTime(QDate(2026, 1, 5), QTime(23, 59, 30), Qt::UTC));
    EXPECT_EQ(late.due, QDateTime(QDate(2026, 1, 6), QTime(0, 0, 30), Qt::UTC));
}

TEST(EntryTiming, IntervalCaption)
{
    EXPECT_EQ(intervalCaption("30s", 30), "   (Interval = 30 Seconds)");
    EXPECT_EQ(intervalCaption("2", 0), "   (Interval = 2 Minutes)");
}
