/*
 * Exercises the registry helpers, the usage meter, the interval timer and the form styler through
 * their public calls, checking return values, stored state and raised errors. The registry and
 * meter tests first create a TempEnv, and the meter tests take from it the paths they hand to the
 * counters. The timer tests run on a virtual clock, so ticks come from explicit advances and not
 * from waiting. The styler tests bind a real QWidget, then read its window flags or send it mouse
 * events directly.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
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

namespace {

// Reads through the win layer, beneath the helpers under test, so the stored type is seen before
// ReadRegistryValue converts anything. A value that can't be read gives 0, which the tests use to
// mean "not there".
int storedType(const QString& key, const QString& name)
{
    const auto v = win::readRegistryValue(win::HKEY_CURRENT_USER, key, name);
    return v ? int(v->type) : 0;
}

} // namespace

TEST(Registry, NumericTextIsStoredAsANumberAndTextKeepsItsNul)
{
    test_support::TempEnv env;
    const QString key = "Software\\Tavrin\\Test";
    // The blanks around 12 must not stop it from counting as a number. The read below asks for
    // "width" in lower case, so value names have to match without regard to case.
    WriteRegistryValue(win::HKEY_CURRENT_USER, key, "Width", " 12 ");
    EXPECT_EQ(storedType(key, "Width"), win::REG_DWORD);
    const QVariant n = ReadRegistryValue(win::HKEY_CURRENT_USER, key, "width");
    EXPECT_EQ(n.typeId(), QMetaType::Int);
    EXPECT_EQ(n.toInt(), 12);

    // The trailing blank is dropped and a NUL is added: "abc " is stored as the four characters a,
    // b, c, NUL. Reading cuts the NUL off again.
    WriteRegistryValue(win::HKEY_CURRENT_USER, key, "Name", "abc ");
    EXPECT_EQ(storedType(key, "Name"), win::REG_SZ);
    EXPECT_EQ(win::readRegistryValue(win::HKEY_CURRENT_USER, key, "Name")->text,
              QString("abc") + QChar(0));
    EXPECT_EQ(ReadRegistryValue(win::HKEY_CURRENT_USER, key, "Name").toString(), "abc");
    EXPECT_EQ(LastRegistryResult(), 0);
    EXPECT_TRUE(RegistryKeyExists(win::HKEY_CURRENT_USER, "software\\tavrin"));
}

TEST(Registry, ReadingOddValuesAndDeleting)
{
    test_support::TempEnv env;
    const QString key = "Software\\Tavrin\\Odd";
    // Writes with an explicit type, which WriteRegistryValue would choose by itself from the text.
    // ASSERT_TRUE returns from the lambda only, so after a failed write the test still goes on.
    const auto put = [&](const char* name, win::RegValue v) {
        ASSERT_TRUE(win::writeRegistryValue(win::HKEY_CURRENT_USER, key, name, v));
    };
    put("NoNul", win::RegValue::Text("whole"));
    // Reading stops at the first NUL, so "two" is lost; a text without any NUL comes back whole.
    put("TwoParts", win::RegValue::Text(QString("one") + QChar(0) + "two" + QChar(0)));
    put("Bin", win::RegValue{win::REG_BINARY, {}, 0, QByteArray("\x01\x02", 2)});
    put("Exp", win::RegValue{win::REG_EXPAND_SZ, "%HOME%", 0, {}});
    put("Multi", win::RegValue{win::REG_MULTI_SZ, "a", 0, {}});
    EXPECT_EQ(ReadRegistryValue(win::HKEY_CURRENT_USER, key, "NoNul").toString(), "whole");
    EXPECT_EQ(ReadRegistryValue(win::HKEY_CURRENT_USER, key, "TwoParts").toString(), "one");
    // Types other than plain text and number read as empty text, the same as a missing value or a
    // missing key, so a caller can't tell these cases apart.
    for (const char* other : {"Bin", "Exp", "Multi", "Missing"})
        EXPECT_EQ(ReadRegistryValue(win::HKEY_CURRENT_USER, key, other).toString(), "") << other;
    EXPECT_EQ(ReadRegistryValue(win::HKEY_CURRENT_USER, "Software\\Nowhere", "NoNul").toString(),
              "");

    DeleteRegistryValue(win::HKEY_CURRENT_USER, key, "NoNul");
    EXPECT_EQ(storedType(key, "NoNul"), 0);
    // The order matters: the refusal for Tavrin depends on Odd still being beneath it, so Odd is
    // deleted last.
    EXPECT_FALSE(DeleteRegistryKey(win::HKEY_CURRENT_USER, "Software\\Nowhere", "Odd"));
    EXPECT_FALSE(DeleteRegistryKey(win::HKEY_CURRENT_USER, "Software", "Tavrin")); // has subkeys
    EXPECT_TRUE(DeleteRegistryKey(win::HKEY_CURRENT_USER, "Software\\Tavrin", "Odd"));
    EXPECT_FALSE(RegistryKeyExists(win::HKEY_CURRENT_USER, key));
}

TEST(Registry, NumberOutsideThirtyTwoBitsRaisesOverflowAndWritesNothing)
{
    test_support::TempEnv env;
    try {
        // 4294967296 is 2^32, one more than the largest unsigned 32-bit number, 4294967295.
        WriteRegistryValue(win::HKEY_CURRENT_USER, "Software\\Tavrin", "Big", "4294967296");
        FAIL() << "overflow expected";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(storedType("Software\\Tavrin", "Big"), 0);
}

TEST(CpuUsage, UnavailableCountersGiveZero)
{
    test_support::TempEnv env;
    ThemeState state;
    // Nothing creates this folder, so the counters find no files to read. The meter must still
    // construct, mark itself unavailable in the shared state and return 0 in both modes.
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
    // Opening with WriteOnly truncates, so a second call replaces the file. QFile closes when the
    // lambda ends, so the text is on disk before the meter reads it.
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
    // With the mode empty the result is Committed_AS over CommitLimit: 500 / 2000 = 25 %. Dividing
    // by MemTotal would give 50.
    EXPECT_EQ(meter.Usage(), 25); // committed memory
    state.CpuUsageMode = "x";
    // 100 more busy ticks of 400: 25 %.
    write("stat", "cpu  150 0 150 1100 0 0 0 0 0 0\n");
    // The load is taken between two readings, not since the start of the counters: 300 busy of
    // 1400 ticks in total would give only 21.
    EXPECT_EQ(meter.Usage(), 25);
    // No time passed: nothing to divide by, the load reads 0.
    EXPECT_EQ(meter.Usage(), 0);
}

TEST(CTimer, TicksOnTheClockAndStopsAtZero)
{
    vb::ScopedVirtualClock clock;
    CTimer t;
    int ticks = 0;
    t.ThatTime.connect([&] { ++ticks; });
    t.setInterval(0); // stopped timer: nothing
    EXPECT_EQ(MTimer::runningCount(), 0);
    t.setInterval(10);
    t.setInterval(10); // same interval: still one timer
    EXPECT_EQ(MTimer::runningCount(), 1);
    // Ticks fall at 10, 20 and 30; the remaining 5 are too short for a fourth.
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
    // Fills the table shared by all CTimer objects, so a timer left running elsewhere would make
    // this loop fail early.
    for (int i = 0; i < MTimer::kMaxTimers; ++i) {
        timers.push_back(std::make_unique<CTimer>());
        timers.back()->ThatTime.connect([&] { ++ticks; });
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
    // The refused interval isn't kept, so the extra timer still reads as stopped.
    EXPECT_EQ(extra.Interval(), 0);
    clock->advance(5);
    EXPECT_EQ(ticks, 100);
    // Destroying a running timer must free its place in the table; none of them is stopped by
    // hand.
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
    // Qt hides a window when setWindowFlags changes its flags, so a visible form has to be shown
    // again after the change.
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
    // Equal minimum and maximum sizes leave the user no room to resize the form.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    styler.setTopMost(true);
    EXPECT_TRUE(styler.TopMost());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(ClsBrowse, DragAndSystemMenuReactOnlyToTheirButtonOnTheFormsOwnSurface)
{
    // The overrides only count, so the inherited mouse handling is tested without starting a
    // window move or opening a menu.
    struct Recording : clsBrowse {
        int drags = 0, menus = 0;
        void DragWindow() override { ++drags; }
        void ShowSysMenu(int, int) override { ++menus; }
    } styler;
    QWidget form;
    form.resize(200, 100);
    auto* child = new QWidget(&form);
    // The child covers the right half, x from 100 to 199, so the point (10, 10) used below is bare
    // form surface.
    child->setGeometry(100, 0, 100, 100);
    styler.setClient(&form);
    styler.AutoDrag = true;
    styler.AutoSysMenu = true;
    auto mouse = [](QWidget* w, QEvent::Type type, Qt::MouseButton b, QPoint at) {
        QMouseEvent ev(type, QPointF(at), w->mapToGlobal(QPointF(at)), b,
                       type == QEvent::MouseButtonPress ? Qt::MouseButtons(b) : Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    };
    // Dragging belongs to the left press and the menu to the right release. The swapped pairs come
    // first and must leave both counts at 0.
    mouse(&form, QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
    mouse(&form, QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10});
    EXPECT_EQ(styler.drags, 0);
    EXPECT_EQ(styler.menus, 0);
    mouse(&form, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    mouse(&form, QEvent::MouseButtonRelease, Qt::RightButton, {10, 10});
    EXPECT_EQ(styler.drags, 1);
    EXPECT_EQ(styler.menus, 1);
    // On the child control: nothing.
    mouse(child, QEvent::MouseButtonPress, Qt::LeftButton, {10, 10});
    mouse(child, QEvent::MouseButtonRelease, Qt::RightButton, {10, 10});
    EXPECT_EQ(styler.drags, 1);
    EXPECT_EQ(styler.menus, 1);
    // The styler is declared before the form and so outlives it; it is unbound while the form
    // still exists.
    styler.setClient(nullptr);
}
