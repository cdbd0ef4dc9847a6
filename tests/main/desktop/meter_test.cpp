#include <gtest/gtest.h>

#include "main/desktop/desktop_window_vars.h"
#include "main/desktop/meter.h"
#include "tests/main/desktop/desktop_fixture.h"

using desktop_test::Desktop;

namespace {

TEST(Meter, CaptionWritesBothFiguresWithThreeDigits)
{
    EXPECT_EQ(tavrin::MeterCaption(7, 42),
              QStringLiteral("CPU:            007 %   MEM:            042 %"));
    EXPECT_EQ(tavrin::MeterCaption(100, 0),
              QStringLiteral("CPU:            100 %   MEM:            000 %"));
    EXPECT_EQ(tavrin::MeterFigure(0), QStringLiteral("000"));
}

// Ticks until the meter box shows its first reading; returns how many it took.
int untilFirstReading(Desktop& d)
{
    for (int i = 1; i <= 40; ++i) {
        d.ticks(1);
        if (d.w().Check1(9).Caption().startsWith(QLatin1String("CPU:")))
            return i;
    }
    return -1;
}

// The processor counter reports the load since its previous reading, so the meter reads it
// once per reading (every 14th tick, at most once a second) and shows that figure: the period's
// exact average, without reading the system's counters on every tick.
TEST(Meter, ReadsTheProcessorCounterOncePerReadingAndShowsThePeriodsLoad)
{
    Desktop d;
    d.counters.processor = 33;
    d.memory->memoryLoad = 42;
    d.w().Check1(9).setCaption(QString());
    const int opened = d.counters.processorCalls;
    ASSERT_GT(untilFirstReading(d), 0);
    EXPECT_EQ(d.w().Check1(9).Caption(),
              QStringLiteral("CPU:            033 %   MEM:            042 %"));
    EXPECT_EQ(d.w().ProgressBar1(4).Value(), 33);
    EXPECT_EQ(d.w().ProgressBar1(5).Value(), 42);
    EXPECT_EQ(d.w().ProgressBar1(4).BarColor(), 255u);
    // The counters' own first reading (when they open) and the reading shown.
    EXPECT_LE(d.counters.processorCalls - opened, 2);

    d.counters.processor = 7;
    const int before = d.counters.processorCalls;
    d.ticks(13);
    EXPECT_EQ(d.counters.processorCalls, before); // between readings a tick reads nothing
    EXPECT_EQ(d.w().Check1(9).Caption(),
              QStringLiteral("CPU:            033 %   MEM:            042 %"));
    d.ticks(1);
    EXPECT_EQ(d.counters.processorCalls - before, 1);
    EXPECT_EQ(d.w().Check1(9).Caption(),
              QStringLiteral("CPU:            007 %   MEM:            042 %"));
    EXPECT_EQ(desktopVars(d.w()).CpuSum, 7);
}

// The counters are read no more often than the meter is drawn: a minimized window draws none,
// so it reads nothing, however many ticks go by; restored, it reads at its next tick.
TEST(Meter, AMinimizedWindowReadsNothing)
{
    Desktop d;
    ASSERT_GT(untilFirstReading(d), 0);
    d.w().setWindowState(forms::vbMinimized);
    const int before = d.counters.processorCalls;
    d.ticks(60);
    EXPECT_EQ(d.counters.processorCalls, before);
    d.w().setWindowState(forms::vbNormal);
    d.ticks(1);
    EXPECT_EQ(d.counters.processorCalls - before, 1);
}

// A further window, asked for as the "New Window" command asks.
tavrin::frmBrowse& openFurtherWindow(Desktop& d)
{
    d.w().OpenNewBrowserWindow();
    return *d.session->windows().back();
}

QString caption(int cpu, int memory)
{
    return tavrin::MeterCaption(cpu, memory);
}

// The system's counters are read once a reading for the whole process, however many windows
// there are, and every window shows that reading: the same figures, changed at the same tick. A
// window opened between readings shows the current reading at its first tick, neither an empty
// box nor a reading of its own a second later.
TEST(Meter, EveryWindowShowsTheProcesssOneReadingAndANewWindowShowsItAtOnce)
{
    Desktop d;
    d.counters.processor = 33;
    d.memory->memoryLoad = 42;
    d.memory->totalPhysical = 2048ull * 1048576;
    d.counters.committed = 61;
    tavrin::frmBrowse& first = d.w();
    tavrin::frmBrowse& second = openFurtherWindow(d);
    ASSERT_EQ(d.session->windows().size(), 2u);
    std::vector<tavrin::frmBrowse*> windows{&first, &second};
    // Past the first readings, then to the tick after a reading.
    d.ticks(30);
    const QString shown = first.Check1(9).Caption();
    ASSERT_TRUE(shown.startsWith(QLatin1String("CPU:")));
    d.counters.processor = 7;
    for (int tick = 0; tick < 20 && first.Check1(9).Caption() == shown; ++tick)
        d.ticks(1);
    ASSERT_EQ(first.Check1(9).Caption(), caption(7, 42));

    int previous = 7;
    for (int reading = 0; reading < 3; ++reading) {
        SCOPED_TRACE(reading);
        const int figure = 10 + reading;
        d.counters.processor = figure;
        const int calls = d.counters.processorCalls;
        // Until the reading every window shows the last one; one tick after it (each window's
        // loop ticks once in a tick, the reading window's somewhere among them) all show it.
        int tick = 0;
        while (d.counters.processorCalls == calls && tick < 20) {
            for (tavrin::frmBrowse* w : windows)
                EXPECT_EQ(w->Check1(9).Caption(), caption(previous, 42)) << "tick " << tick;
            d.ticks(1);
            ++tick;
        }
        EXPECT_LE(tick, 14);
        d.ticks(1);
        for (tavrin::frmBrowse* w : windows) {
            EXPECT_EQ(w->Check1(9).Caption(), caption(figure, 42));
            EXPECT_EQ(desktopVars(*w).CpuSum, figure);
            EXPECT_EQ(w->ProgressBar1(4).Value(), figure);
        }
        EXPECT_EQ(d.counters.processorCalls - calls, 1);
        previous = figure;
        // A window opened now, between readings, shows the current one at its first tick.
        if (reading == 1) {
            d.counters.processor = 99;
            const int before = d.counters.processorCalls;
            tavrin::frmBrowse& third = openFurtherWindow(d);
            ASSERT_EQ(d.session->windows().size(), 3u);
            EXPECT_NE(third.Check1(9).Caption(), caption(figure, 42));
            for (int tick = 0; tick < 3 && third.Check1(9).Caption() != caption(figure, 42); ++tick)
                d.ticks(1);
            EXPECT_EQ(third.Check1(9).Caption(), caption(figure, 42));
            EXPECT_EQ(desktopVars(third).CpuSum, figure);
            EXPECT_EQ(d.counters.processorCalls, before);
            windows.push_back(&third);
        }
    }

    // The detail notice, asked for in two windows, shows the same reading in both, the committed
    // share read once for it.
    first.meterdetail = QStringLiteral("x");
    second.meterdetail = QStringLiteral("x");
    const int committed = d.counters.committedCalls;
    d.ticks(15);
    for (tavrin::frmBrowse* w : {&first, &second}) {
        EXPECT_EQ(w->meterdetail, QStringLiteral("e"));
        ASSERT_EQ(w->List1(2).ListCount(), 7);
        EXPECT_EQ(w->List1(2).List(0), QStringLiteral("   CPU Usage: 12%  CPU's: 4"));
        EXPECT_EQ(w->List1(2).List(4), QStringLiteral("   Page File Usage: 61%"));
    }
    EXPECT_EQ(d.counters.committedCalls - committed, 1);
    EXPECT_NE(windows[2]->meterdetail, QStringLiteral("e"));
}

// The counters failing at one window's reading take the meter out of every window, not only
// out of the window that read them: no window keeps showing the last figures for good.
TEST(Meter, CountersFailingAtOneWindowsReadingLeaveNoWindowShowingTheMeter)
{
    Desktop d;
    d.counters.processor = 20;
    tavrin::frmBrowse& second = openFurtherWindow(d);
    d.ticks(30);
    ASSERT_TRUE(d.w().Check1(9).Visible());
    ASSERT_TRUE(second.Check1(9).Visible());
    ASSERT_TRUE(second.Check1(9).Caption().startsWith(QLatin1String("CPU:")));
    d.counters.failing = true;
    d.ticks(15);
    EXPECT_EQ(controls::themeState().CpuMeterUnavailable, QStringLiteral("x"));
    for (tavrin::frmBrowse* w : {&d.w(), &second}) {
        EXPECT_FALSE(w->Check1(9).Visible());
        EXPECT_FALSE(w->ProgressBar1(4).Visible());
        EXPECT_FALSE(w->ProgressBar1(5).Visible());
    }
}

TEST(Meter, FailedMemoryCallShowsZerosAndSkipsTheDetailNotice)
{
    Desktop d;
    d.counters.processor = 100;
    d.memory.reset();
    d.w().meterdetail = QStringLiteral("x");
    d.w().Check1(9).setCaption(QString());
    ASSERT_GT(untilFirstReading(d), 0);
    EXPECT_EQ(d.w().Check1(9).Caption(),
              QStringLiteral("CPU:            100 %   MEM:            000 %"));
    EXPECT_FALSE(d.w().List1(2).Visible());
    EXPECT_EQ(d.w().meterdetail, QStringLiteral("x"));
}

TEST(Meter, DetailNoticeShowsOnceAtAReadingWithTheCommittedShare)
{
    Desktop d;
    d.counters.processor = 12;
    d.counters.committed = 61;
    d.memory = media::MemoryStatus{};
    d.memory->memoryLoad = 50;
    d.memory->totalPhysical = 2048ull * 1048576;
    d.w().Check1(9).setCaption(QString());
    ASSERT_GT(untilFirstReading(d), 0);
    d.w().meterdetail = QStringLiteral("x");
    d.ticks(14);
    forms::ListBox& box = d.w().List1(2);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(d.w().meterdetail, QStringLiteral("e"));
    ASSERT_EQ(box.ListCount(), 7);
    EXPECT_EQ(box.List(0), QStringLiteral("   CPU Usage: 12%  CPU's: 4"));
    EXPECT_EQ(box.List(1), QStringLiteral("   Physical Memory Usage: 50%"));
    EXPECT_TRUE(box.List(2).startsWith(QLatin1String("   Total Physical: 2")));
    EXPECT_TRUE(box.List(2).endsWith(QLatin1String("048.0 mb")));
    EXPECT_EQ(box.List(4), QStringLiteral("   Page File Usage: 61%"));
    EXPECT_EQ(box.Width(), 2700);
    EXPECT_EQ(box.BackColor(), 0xFFFF00u);
    EXPECT_FALSE(box.FontBold());
    // The slide empties meterdetail when the box has sunk away; until then no second notice.
    box.AddItem(QStringLiteral("marker"));
    d.ticks(14);
    EXPECT_EQ(box.ListCount(), 8);
    d.ticks(200); // 15 s: the slide is long over
    EXPECT_FALSE(box.Visible());
    EXPECT_EQ(d.w().meterdetail, QString());
}

TEST(Meter, CounterFailureHidesTheMeterForGood)
{
    Desktop d;
    d.counters.processor = 20;
    d.w().Check1(9).setCaption(QString());
    ASSERT_GT(untilFirstReading(d), 0);
    d.counters.failing = true;
    d.ticks(14); // the next reading
    EXPECT_EQ(controls::themeState().CpuMeterUnavailable, QStringLiteral("x"));
    EXPECT_FALSE(d.w().Check1(9).Visible());
    EXPECT_FALSE(d.w().ProgressBar1(4).Visible());
    // The counters answering again changes nothing: no more samples, no more readings.
    d.counters.failing = false;
    const int calls = d.counters.processorCalls;
    const QString caption = d.w().Check1(9).Caption();
    d.ticks(30);
    EXPECT_EQ(d.counters.processorCalls, calls);
    EXPECT_EQ(d.w().Check1(9).Caption(), caption);
    EXPECT_FALSE(d.w().Check1(9).Visible());
}

TEST(Meter, CountersThatDoNotOpenNeverShowTheMeter)
{
    Desktop d;
    EXPECT_EQ(controls::themeState().CpuMeterUnavailable, QString());
    // A fresh process whose counters cannot be opened.
    desktop_test::ThemeReset::clear();
    d.session->desktop.cpuUsage.reset();
    d.counters.opens = false;
    d.w().Check1(9).setCaption(QString());
    d.ticks(15);
    EXPECT_EQ(controls::themeState().CpuMeterUnavailable, QStringLiteral("x"));
    EXPECT_EQ(d.w().Check1(9).Caption(), QString());
    EXPECT_FALSE(d.w().Check1(9).Visible());
}

} // namespace

namespace {

// The bars sit on the blank runs of the caption, measured in the box's own font: never over a
// label or a figure, and the whole caption fits inside the box, which ends inside the window.
TEST(Meter, BarsCoverOnlyTheBlankRunsAndTheCaptionFits)
{
    Desktop d;
    d.counters.processor = 100;
    d.memory->memoryLoad = 100;
    d.w().Check1(9).setCaption(QString());
    ASSERT_GT(untilFirstReading(d), 0);
    tavrin::frmBrowse& w = d.w();
    forms::CheckBox& meter = w.Check1(9);
    ASSERT_TRUE(meter.Visible());
    const QString caption = meter.Caption();
    const double text = meter.Left() + meter.CaptionLeft();
    auto endOf = [&](const QString& head) {
        return text + meter.CaptionTextWidth(caption.left(caption.indexOf(head) + head.size()));
    };
    auto startOf = [&](const QString& part, int from = 0) {
        return text + meter.CaptionTextWidth(caption.left(caption.indexOf(part, from)));
    };
    const forms::ProgressBar& cpu = w.ProgressBar1(4);
    const forms::ProgressBar& mem = w.ProgressBar1(5);
    EXPECT_GT(cpu.Width(), 0);
    EXPECT_GT(mem.Width(), 0);
    EXPECT_GE(cpu.Left(), endOf(QStringLiteral("CPU:")));
    EXPECT_LE(cpu.Left() + cpu.Width(), startOf(QStringLiteral("100 %")));
    EXPECT_GE(mem.Left(), endOf(QStringLiteral("MEM:")));
    const int memFigure = caption.indexOf(QStringLiteral("100 %"), caption.indexOf("MEM:"));
    EXPECT_LE(mem.Left() + mem.Width(), startOf(QStringLiteral("100 %"), memFigure));
    // Bars inside the box's height, the caption inside its width, the box inside the window.
    EXPECT_GE(cpu.Top(), meter.Top());
    EXPECT_LE(cpu.Top() + cpu.Height(), meter.Top() + meter.Height());
    EXPECT_LE(text + meter.CaptionTextWidth(caption), meter.Left() + meter.Width());
    EXPECT_GE(meter.Width(), 3000);
    EXPECT_LE(meter.Left() + meter.Width(), w.ScaleWidth());
}

} // namespace
