#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "main/core/loop_pacing.h"
#include "platform/vb/activity.h"
#include "tests/main/core/tavrin_fixture.h"

using tavrin_test::TavrinHarness;

namespace {

// A started Tavrin whose start-up has long settled: its loop and busy-picture timer rest.
struct Settled : TavrinHarness {
    int loopTicks = 0;
    int busyTicks = 0;
    Settled()
    {
        vb::MkPath(perUserFolder());
        browser::FakePage page;
        page.url = QStringLiteral("http://a.test/");
        page.title = QStringLiteral("Alpha");
        page.loadMs = 400;
        web.addPage(page);
        startAndHandOver();
        w().Timer4->Tick.connect([this] { ++loopTicks; });
        w().Timer1->Tick.connect([this] { ++busyTicks; });
        clock->advance(20000);
    }
    tavrin::frmBrowse& w() { return main(); }
    bool loopResting() { return tavrin::TimerResting(*w().Timer4); }
    bool busyResting() { return tavrin::TimerResting(*w().Timer1); }
    // The loop's ticks over ms of virtual time.
    int loopTicksOver(int ms)
    {
        const int before = loopTicks;
        clock->advance(ms);
        return loopTicks - before;
    }
    void setIconResult()
    {
        session->core.IconReadyTab[0] = 1;
        session->core.IconReadyHwnd[0] = w().hWnd();
    }
};

TEST(LoopPacing, AnIdleWindowTicksAboutOnceASecondAndItsBusyPictureNotAtAll)
{
    Settled s;
    ASSERT_TRUE(s.loopResting());
    ASSERT_TRUE(s.busyResting());
    const int busyBefore = s.busyTicks;
    const int ticks = s.loopTicksOver(11000);
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 11);
    EXPECT_EQ(s.busyTicks, busyBefore);
    EXPECT_TRUE(s.w().Timer4->Enabled());
}

// Whatever can set a flag wakes the loop, whose next tick then falls within 75 ms.
TEST(LoopPacing, APostedResultInputOrABrowserEventIsServedWithinOneTick)
{
    struct Case {
        const char* name;
        std::function<void(Settled&)> act;
    };
    const Case cases[] = {
        {"posted work",
         [](Settled& s) { vb::callLater(0, s.w().hostWidget(), [&s] { s.setIconResult(); }); }},
        {"a key press",
         [](Settled& s) {
             s.setIconResult();
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             QCoreApplication::sendEvent(s.w().hostWidget(), &key);
         }},
        {"the mouse moving over the window",
         [](Settled& s) {
             s.setIconResult();
             QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(s.w().hostWidget(), &move);
         }},
        {"a navigation of a tab",
         [](Settled& s) {
             s.setIconResult();
             s.w().WebBrowser1->Navigate2(QStringLiteral("http://a.test/"));
         }},
        {"a page's script error",
         [](Settled& s) {
             s.setIconResult();
             s.w().PageScriptError();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settled s;
        ASSERT_TRUE(s.loopResting());
        s.clock->advance(300); // somewhere between two resting ticks
        c.act(s);
        s.clock->processDue();
        EXPECT_FALSE(s.loopResting());
        s.clock->advance(75);
        EXPECT_EQ(s.session->core.IconReadyTab[0], 0);
    }
}

// Without any activity, a flag set behind the loop's back waits for the next resting tick at
// the latest; a duty of many ticks then runs at the full rate.
TEST(LoopPacing, AFlagSetWithoutActivityIsServedAtTheNextRestingTickAndItsTicksRunInFull)
{
    Settled s;
    ASSERT_TRUE(s.loopResting());
    s.w().printsw = QStringLiteral("x");
    s.w().ucButton1(8).setChecked(true);
    s.clock->advance(1100);
    EXPECT_FALSE(s.loopResting());
    EXPECT_TRUE(s.w().ucButton1(8).Checked());
    // 81 ticks of 75 ms from there.
    s.clock->advance(81 * 75 + 75);
    EXPECT_FALSE(s.w().ucButton1(8).Checked());
    EXPECT_EQ(s.w().printsw, QString());
    s.clock->advance(2000);
    EXPECT_TRUE(s.loopResting());
}

TEST(LoopPacing, ALoopItsWindowStoppedStaysStoppedWhateverHappens)
{
    Settled s;
    ASSERT_TRUE(s.loopResting());
    s.w().Timer4->setInterval(0); // as a popup window stops its loop
    vb::callLater(0, s.w().hostWidget(), [] {});
    EXPECT_EQ(s.loopTicksOver(3000), 0);
    EXPECT_EQ(s.w().Timer4->Interval(), 0);
    // Started again by the window, it ticks at its own interval (and rests again once idle).
    s.w().Timer4->setInterval(75);
    EXPECT_EQ(s.loopTicksOver(75), 1);
    EXPECT_EQ(s.loopTicksOver(75), 1);
}

TEST(LoopPacing, ANavigationWakesTheBusyPictureUntilThePageIsCompleteAndTheAddressIsBack)
{
    Settled s;
    ASSERT_TRUE(s.busyResting());
    s.w().Combo1->setText(QStringLiteral("a.test"));
    s.w().addr = QStringLiteral("a.test");
    s.w().WebBrowser1->Navigate2(QStringLiteral("http://a.test/"));
    s.clock->processDue();
    EXPECT_FALSE(s.busyResting());
    s.clock->advance(5000);
    EXPECT_EQ(s.w().WebBrowser1->ReadyState(), 4);
    // The first idle tick put the page's address into the box before the timer rested.
    EXPECT_EQ(s.w().Combo1->Text(), QStringLiteral("http://a.test/"));
    EXPECT_FALSE(s.w().tabbusy(1));
    EXPECT_TRUE(s.busyResting());
    EXPECT_TRUE(s.loopResting());
}

} // namespace
