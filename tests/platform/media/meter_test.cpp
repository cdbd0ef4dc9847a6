/*
 * Feeds a SystemMeter made-up processor and memory figures and checks the percentages and byte
 * counts it derives from them. A test writes stat or meminfo into a folder that stands in for
 * /proc, hands that folder to the meter, and may rewrite the file between calls. Processor usage
 * depends on the order of calls, since one reading is the base for the next, while memory figures
 * need only a single reading. The last test reads the machine's own files, so it can check only
 * ranges.
 */
#include "platform/media/meter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

using media::SystemMeter;

// The tests declare it before the meter, so it is destroyed after the meter that reads its files.
class FakeProc {
public:
    FakeProc() { QDir().mkpath(env_.path("proc")); }
    QString root() const { return env_.path("proc"); }
    void write(const QString& name, const QByteArray& text)
    {
        // A fatal assertion needs a function that returns void; on failure it leaves only this
        // function, and the calling test goes on.
        ASSERT_TRUE(test_support::writeFile(env_.path("proc/" + name), text));
    }
    void remove(const QString& name) { QFile::remove(env_.path("proc/" + name)); }

private:
    test_support::TempEnv env_;
};

// user nice system idle iowait irq softirq steal guest guest_nice
QByteArray stat(quint64 user, quint64 system, quint64 idle, quint64 iowait)
{
    // The cpu line holds running totals, with nice and the later columns at zero to keep the sums
    // simple. The two cpuN lines are what makes processorCount() return 2.
    return QStringLiteral("cpu  %1 0 %2 %3 %4 0 0 0 0 0\n"
                          "cpu0 1 0 1 1 0 0 0 0 0 0\n"
                          "cpu1 1 0 1 1 0 0 0 0 0 0\n"
                          "intr 12345 0 0\nctxt 999\nbtime 1700000000\n")
        .arg(user)
        .arg(system)
        .arg(idle)
        .arg(iowait)
        .toLatin1();
}

TEST(SystemMeter, ProcessorUsageComesFromTheDifferenceOfTwoReadings)
{
    FakeProc proc;
    proc.write("stat", stat(1000, 500, 8000, 500));
    SystemMeter meter(proc.root());
    EXPECT_EQ(meter.processorCount(), 2);

    // This first call has nothing to compare with and sets the base; the next line makes the
    // second reading.
    ASSERT_TRUE(meter.processorUsage().has_value());
    EXPECT_EQ(*meter.processorUsage(), 0.0); // same figures again: no time passed

    // 400 ticks passed, 100 of them busy (60 user + 40 system), 300 idle incl. waiting.
    proc.write("stat", stat(1060, 540, 8250, 550));
    const auto usage = meter.processorUsage();
    ASSERT_TRUE(usage.has_value());
    EXPECT_DOUBLE_EQ(*usage, 25.0);

    // Fully busy period.
    proc.write("stat", stat(1160, 540, 8250, 550));
    // Only the user count grew, by 100, so 100 of 100 ticks were busy.
    EXPECT_DOUBLE_EQ(*meter.processorUsage(), 100.0);
}

TEST(SystemMeter, FirstReadingIsZeroAndCountersGoingBackAreNotMisread)
{
    FakeProc proc;
    proc.write("stat", stat(5000, 5000, 1000, 0));
    SystemMeter meter(proc.root());
    EXPECT_EQ(*meter.processorUsage(), 0.0);
    proc.write("stat", stat(10, 10, 10, 0)); // a reset counter
    // User, system and idle all shrank, so there is no usable difference: the meter gives 0 and
    // takes the small figures as its new base.
    EXPECT_EQ(*meter.processorUsage(), 0.0);
    proc.write("stat", stat(20, 10, 20, 0));
    // Against that base user and idle each grew by 10, so 10 of 20 ticks were busy.
    EXPECT_DOUBLE_EQ(*meter.processorUsage(), 50.0);
}

TEST(SystemMeter, MissingOrGarbledFilesAreUnavailable)
{
    FakeProc proc;
    SystemMeter meter(proc.root());
    // With no files the results are empty rather than 0, which would read as an idle machine.
    EXPECT_FALSE(meter.processorUsage().has_value());
    EXPECT_FALSE(meter.committedMemoryUsage().has_value());
    EXPECT_FALSE(meter.memoryStatus().has_value());
    // The count has no unavailable form; without a stat file it is still at least 1.
    EXPECT_GE(meter.processorCount(), 1);

    // A field that is not a number spoils the reading, and so does a file without a cpu line.
    proc.write("stat", "cpu  12 x 7\n");
    EXPECT_FALSE(meter.processorUsage().has_value());
    proc.write("stat", "intr 1 2 3\n");
    EXPECT_FALSE(meter.processorUsage().has_value());

    // The lines are well formed, but a total of zero cannot be the divisor of a percentage.
    proc.write("meminfo", "MemTotal:       0 kB\nCommitLimit:   0 kB\nCommitted_AS:  5 kB\n");
    EXPECT_FALSE(meter.memoryStatus().has_value());
    EXPECT_FALSE(meter.committedMemoryUsage().has_value());
    proc.write("meminfo", "garbage\n");
    EXPECT_FALSE(meter.memoryStatus().has_value());
}

TEST(SystemMeter, MemoryFiguresFromMeminfo)
{
    FakeProc proc;
    proc.write("meminfo", "MemTotal:        8000000 kB\n"
                          "MemFree:         1000000 kB\n"
                          "MemAvailable:    2000000 kB\n"
                          "Buffers:          100000 kB\n"
                          "Cached:          1500000 kB\n"
                          "SwapTotal:       4000000 kB\n"
                          "SwapFree:        3000000 kB\n"
                          "CommitLimit:     8000000 kB\n"
                          "Committed_AS:    6000000 kB\n"
                          "HugePages_Total:       0\n");
    SystemMeter meter(proc.root());
    const auto s = meter.memoryStatus();
    ASSERT_TRUE(s.has_value());
    // Available memory is MemAvailable, not MemFree: (8000000 - 2000000) / 8000000 is 75 percent.
    EXPECT_EQ(s->memoryLoad, 75);
    EXPECT_EQ(s->totalPhysical, 8000000ull * 1024);
    EXPECT_EQ(s->availablePhysical, 2000000ull * 1024);
    // The page file figures are SwapTotal and SwapFree. The file counts in kB and the meter in
    // bytes, hence the factor 1024.
    EXPECT_EQ(s->totalPageFile, 4000000ull * 1024);
    EXPECT_EQ(s->availablePageFile, 3000000ull * 1024);
    EXPECT_EQ(s->commitLimit, 8000000ull * 1024);
    EXPECT_EQ(s->committed, 6000000ull * 1024);
    EXPECT_DOUBLE_EQ(*meter.committedMemoryUsage(), 75.0);
}

TEST(SystemMeter, OldKernelsAndOvercommitGiveSensibleFigures)
{
    FakeProc proc;
    // No MemAvailable line and no swap; more promised than the limit.
    proc.write("meminfo", "MemTotal:        1000 kB\n"
                          "MemFree:          100 kB\n"
                          "Buffers:           50 kB\n"
                          "Cached:           250 kB\n"
                          "CommitLimit:      500 kB\n"
                          "Committed_AS:     900 kB\n");
    SystemMeter meter(proc.root());
    const auto s = meter.memoryStatus();
    ASSERT_TRUE(s.has_value());
    // Without MemAvailable the meter adds MemFree, Buffers and Cached: 100 + 50 + 250. That leaves
    // 600 of 1000 kB in use, a load of 60.
    EXPECT_EQ(s->availablePhysical, 400ull * 1024);
    EXPECT_EQ(s->memoryLoad, 60);
    EXPECT_EQ(s->totalPageFile, 0u);
    EXPECT_EQ(s->availablePageFile, 0u);
    // 900 of 500 kB would be 180 percent; the result is capped at 100.
    EXPECT_DOUBLE_EQ(*meter.committedMemoryUsage(), 100.0);
}

// The load comes from the first line however long the rest of the file is (a busy machine's
// interrupt line runs to thousands of figures), and only the named memory keys count: a key
// that merely ends like one ("SwapCached") is not taken for it.
TEST(SystemMeter, ReadsOnlyTheLinesItNeedsWhateverSurroundsThem)
{
    FakeProc proc;
    QByteArray interrupts = "intr 99";
    for (int i = 0; i < 5000; ++i)
        interrupts += " " + QByteArray::number(i);
    auto longStat = [&](quint64 user, quint64 idle) {
        return stat(user, 0, idle, 0) + interrupts + "\nsoftirq 1 2 3\n";
    };
    proc.write("stat", longStat(100, 100));
    proc.write("meminfo", "MemTotal:        1000 kB\n"
                          "MemFree:          100 kB\n"
                          "SwapCached:       999 kB\n"
                          "Buffers:           50 kB\n"
                          "Cached:           250 kB\n"
                          "Committed_AS:     300 kB\n"
                          "CommitLimit:      600 kB\n"
                          "Cached2:          777 kB\n");
    SystemMeter meter(proc.root());
    EXPECT_EQ(*meter.processorUsage(), 0.0);
    proc.write("stat", longStat(130, 170));
    // User grew by 30 and idle by 70 since the last reading.
    EXPECT_DOUBLE_EQ(*meter.processorUsage(), 30.0);
    // The line for all processors is found where it stands, even after other lines.
    proc.write("stat", "btime 1\n" + longStat(230, 170));
    EXPECT_DOUBLE_EQ(*meter.processorUsage(), 100.0);
    const auto s = meter.memoryStatus();
    ASSERT_TRUE(s.has_value());
    // This is 100 + 50 + 250 again; taking SwapCached or Cached2 for Cached would give 1149 or
    // 927.
    EXPECT_EQ(s->availablePhysical, 400ull * 1024);
    EXPECT_EQ(s->memoryLoad, 60);
    EXPECT_DOUBLE_EQ(*meter.committedMemoryUsage(), 50.0);
}

TEST(SystemMeter, TheRealProcFilesCanBeRead)
{
    SystemMeter meter;
    ASSERT_TRUE(meter.processorUsage().has_value());
    // Both readings may fall within the same tick, so 0 is a valid result here.
    const auto second = meter.processorUsage();
    ASSERT_TRUE(second.has_value());
    EXPECT_GE(*second, 0.0);
    EXPECT_LE(*second, 100.0);
    // The files stay open between readings: each reading starts again from the top.
    for (int i = 0; i < 3; ++i) {
        const auto s = meter.memoryStatus();
        ASSERT_TRUE(s.has_value());
        EXPECT_GT(s->totalPhysical, 0u);
        EXPECT_LE(s->availablePhysical, s->totalPhysical);
        ASSERT_TRUE(meter.committedMemoryUsage().has_value());
        ASSERT_TRUE(meter.processorUsage().has_value());
    }
    EXPECT_GE(meter.processorCount(), 1);
}

} // namespace
