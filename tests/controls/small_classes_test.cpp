#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "controls/common/control_error.h"
#include "controls/common/theme_state.h"
#include "controls/misc/cls_browse.h"
#include "controls/misc/cpu_usage.h"
#include "controls/misc/ctimer.h"
#include "controls/misc/registry.h"
#include "platform/vb/clock.h"
#include "tests/support/temp_env.h"

using namespace controls;

TEST(Registry, NumericTextIsStoredAsANumberAndTextKeepsItsNul)
{
    test_support::TempEnv env;
    const QString key = "Software\\Tavrin\\Test";
    WriteRegistryValue(HKEY_CURRENT_USER, key, "Width", " 12 ");
    EXPECT_EQ(RegistryRawType(HKEY_CURRENT_USER, key, "Width"), REG_DWORD);
    const QVariant n = ReadRegistryValue(HKEY_CURRENT_USER, key, "width");
    EXPECT_EQ(n.typeId(), QMetaType::Int);
    EXPECT_EQ(n.toInt(), 12);

    WriteRegistryValue(HKEY_CURRENT_USER, key, "Name", "abc ");
    EXPECT_EQ(RegistryRawType(HKEY_CURRENT_USER, key, "Name"), REG_SZ);
    EXPECT_EQ(RegistryRawData(HKEY_CURRENT_USER, key, "Name"), QByteArray("abc\0", 4));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, key, "Name").toString(), "abc");
    EXPECT_EQ(LastRegistryResult(), 0);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "software\\tavrin"));
}

TEST(Registry, ReadingOddValuesAndDeleting)
{
    test_support::TempEnv env;
    const QString key = "Software\\Tavrin\\Odd";
    SetRegistryRaw(HKEY_CURRENT_USER, key, "NoNul", REG_SZ, QByteArray("whole"));
    SetRegistryRaw(HKEY_CURRENT_USER, key, "TwoParts", REG_SZ, QByteArray("one\0two\0", 8));
    SetRegistryRaw(HKEY_CURRENT_USER, key, "Bin", REG_BINARY, QByteArray("\x01\x02", 2));
    SetRegistryRaw(HKEY_CURRENT_USER, key, "Exp", REG_EXPAND_SZ, QByteArray("%HOME%\0", 7));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, key, "NoNul").toString(), "whole");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, key, "TwoParts").toString(), "one");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, key, "Bin").toString(), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, key, "Exp").toString(), "");
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, key, "Missing").toString(), "");
    EXPECT_EQ(ReadRegistryValue(0x12345678, key, "NoNul").toString(), "");

    DeleteRegistryValue(HKEY_CURRENT_USER, key, "NoNul");
    EXPECT_EQ(RegistryRawType(HKEY_CURRENT_USER, key, "NoNul"), 0);
    EXPECT_FALSE(DeleteRegistryKey(HKEY_CURRENT_USER, "Software\\Nowhere", "Odd"));
    EXPECT_FALSE(DeleteRegistryKey(HKEY_CURRENT_USER, "Software", "Tavrin")); // has subkeys
    EXPECT_TRUE(DeleteRegistryKey(HKEY_CURRENT_USER, "Software\\Tavrin", "Odd"));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, key));
}

TEST(Registry, NumberOutsideThirtyTwoBitsRaisesOverflowAndWritesNothing)
{
    test_support::TempEnv env;
    try {
        WriteRegistryValue(HKEY_CURRENT_USER, "Software\\Tavrin", "Big", "4294967296");
        FAIL() << "overflow expected";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(RegistryRawType(HKEY_CURRENT_USER, "Software\\Tavrin", "Big"), 0);
}

TEST(CpuUsage, UnavailableCountersGiveZero)
{
    test_support::TempEnv env;
    ThemeState state;
    clsCPUUsage meter(state, std::make_unique<ProcUsageCounters>(env.path("no-proc")));
    EXPECT_EQ(state.CpuMeterUnavailable, "x");
    EXPECT_EQ(meter.Usage(), 0);
    state.CpuUsageMode = "x";
    EXPECT_EQ(meter.Usage(), 0);
}

TEST(CpuUsage, ReadsProcessorLoadAndCommittedMemory)
{
    test_support::TempEnv env;
    QDir().mkpath(env.path("proc"));
    auto write = [&](const char* name, const QByteArray& text) {
        QFile f(env.path(QString("proc/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("stat", "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 1 2 3 4\n");
    write("meminfo", "MemTotal: 1000 kB\nCommitLimit:     2000 kB\nCommitted_AS:     500 kB\n");
    ThemeState state;
    clsCPUUsage meter(state, std::make_unique<ProcUsageCounters>(env.path("proc")));
    EXPECT_EQ(state.CpuMeterUnavailable, "");
    EXPECT_GT(state.ProcessorCount, 0);
    EXPECT_EQ(meter.Usage(), 25); // committed memory
    state.CpuUsageMode = "x";
    // 100 more busy ticks of 400: 25 %.
    write("stat", "cpu  150 0 150 1100 0 0 0 0 0 0\n");
    EXPECT_EQ(meter.Usage(), 25);
    // No time passed: nothing to divide by, the load reads 0.
    EXPECT_EQ(meter.Usage(), 0);
}

TEST(CTimer, TicksOnTheClockAndStopsAtZero)
{
    vb::ScopedVirtualClock clock;
    CTimer t;
    int ticks = 0;
    QObject::connect(&t, &CTimer::ThatTime, [&] { ++ticks; });
    t.setInterval(0); // stopped timer: nothing
    EXPECT_EQ(MTimer::runningCount(), 0);
    t.setInterval(10);
    t.setInterval(10); // same interval: still one timer
    EXPECT_EQ(MTimer::runningCount(), 1);
    clock->advance(35);
    EXPECT_EQ(ticks, 3);
    t.setInterval(0);
    clock->advance(100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(MTimer::runningCount(), 0);
}

TEST(CTimer, TheTableRefusesOneTooManyAndNamesItsRealLimit)
{
    vb::ScopedVirtualClock clock;
    std::vector<std::unique_ptr<CTimer>> timers;
    int ticks = 0;
    for (int i = 0; i < MTimer::kMaxTimers; ++i) {
        timers.push_back(std::make_unique<CTimer>());
        QObject::connect(timers.back().get(), &CTimer::ThatTime, [&] { ++ticks; });
        timers.back()->setInterval(5);
    }
    CTimer extra;
    try {
        extra.setInterval(5);
        FAIL() << "the 101st timer must be refused";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.code(), 13651);
        EXPECT_EQ(e.description(), "No more than 100 timers allowed per class");
    }
    EXPECT_EQ(extra.Interval(), 0);
    clock->advance(5);
    EXPECT_EQ(ticks, 100);
    timers.clear();
    EXPECT_EQ(MTimer::runningCount(), 0);
}

TEST(ClsBrowse, TitlebarFalseRemovesTheTitleBarOfARealForm)
{
    QWidget form;
    form.resize(200, 100);
    form.show();
    clsBrowse styler;
    // Unbound: nothing changes, nothing raised.
    EXPECT_FALSE(styler.setTitlebar(false));
    styler.setClient(&form);
    EXPECT_TRUE(styler.Titlebar());
    EXPECT_TRUE(styler.setTitlebar(false));
    EXPECT_FALSE(styler.Titlebar());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.isVisible());
    // Either caption bit makes Titlebar read True again.
    SetWindowLong(styler.hwnd(), GWL_STYLE, GetWindowLong(styler.hwnd(), GWL_STYLE) | WS_BORDER);
    EXPECT_TRUE(styler.Titlebar());
    EXPECT_TRUE(styler.setTitlebar(true));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowTitleHint));

    styler.setMaxButton(false);
    EXPECT_FALSE(styler.MaxButton());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    styler.setSizable(false);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    styler.setTopMost(true);
    EXPECT_TRUE(styler.TopMost());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}
