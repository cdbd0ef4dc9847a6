// The popup-window timer's upkeep of the window: its frame, its caption without a title bar and
// the auto-hiding toolbar.

#include "controls/button/uc_button.h"
#include "main/colours/colours_members.h"
#include "main/core/core_state.h"
#include "main/windows/popup_window_vars.h"
#include "main/windows/window_chrome.h"
#include "platform/win/window_calls.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

struct PopupTimer : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse* w = nullptr;

    void SetUp() override
    {
        h.main().mnus2(5).setChecked(true);
        h.openFrom(h.main());
        ASSERT_EQ(h.windows().size(), 2u);
        w = &h.last();
        ASSERT_EQ(w->offsw, "x");
    }
    // Puts the pointer at client pixel (x, y) of the popup.
    bool pointerAt(int x, int y)
    {
        win::POINT origin{0, 0};
        if (!win::ClientToScreen(w->hWnd(), &origin))
            return false;
        win::SetCursorPos(origin.x + x, origin.y + y);
        win::POINT now{};
        return win::GetCursorPos(&now) && now.x == origin.x + x && now.y == origin.y + y;
    }
};

TEST_F(PopupTimer, AFixedWindowLosesAMaximiseButtonThatCameBackWithinATick)
{
    w->resbl = false;
    w->setMaxButton(true);
    w->setBorderStyle(forms::vbSizable);
    w->PopupTimerTick();
    EXPECT_FALSE(w->MaxButton());
    EXPECT_NE(w->BorderStyle(), forms::vbSizable);

    // A resizable one keeps both.
    w->resbl = true;
    w->setMaxButton(true);
    w->setBorderStyle(forms::vbSizable);
    w->PopupTimerTick();
    EXPECT_TRUE(w->MaxButton());
    EXPECT_EQ(w->BorderStyle(), forms::vbSizable);
}

TEST_F(PopupTimer, WithoutTitleBarTheCaptionGoesToTheWindowText)
{
    w->toffsw = QStringLiteral("x");
    w->capt = QStringLiteral("x - Tavrin - Pop");
    w->PopupTimerTick();
    EXPECT_EQ(w->capt, "Popup page - Tavrin - Pop");
    EXPECT_EQ(win::GetWindowText(w->hWnd()), "Popup page - Tavrin - Pop");
    EXPECT_EQ(tavrin::chromeOf(*w).captret, 1);
}

TEST_F(PopupTimer, TheHiddenToolbarShowsAtTheTopEdgeAndHidesBelowIt)
{
    w->t5hide = QStringLiteral("x");
    w->cbosw.clear();
    if (!pointerAt(20, -5))
        GTEST_SKIP() << "this display cannot place the pointer";
    w->PopupTimerTick();
    EXPECT_TRUE(w->Toolbar5->Visible());
    EXPECT_TRUE(w->Combo1->Visible());
    EXPECT_TRUE(w->ProgressBar1(3).Visible());

    ASSERT_TRUE(pointerAt(20, 40));
    w->PopupTimerTick();
    EXPECT_FALSE(w->Toolbar5->Visible());
    EXPECT_FALSE(w->Combo1->Visible());

    // With the address box in use the toolbar stays.
    ASSERT_TRUE(pointerAt(20, -5));
    w->PopupTimerTick();
    w->cbosw = QStringLiteral("x");
    ASSERT_TRUE(pointerAt(20, 40));
    w->PopupTimerTick();
    EXPECT_TRUE(w->Toolbar5->Visible());
}

TEST_F(PopupTimer, TheXPGoButtonFlashesOnlyWhereTheXPStripReplacesTheToolbar)
{
    // With the classic toolbar the XP Go button has no strip to stand in: shown, it would
    // cover the toolbar's Back button. The popup's indicator is button 54, the second
    // browser's in the main window 63.
    tavrin::frmBrowse& m = h.main();
    for (const char* xp : {"", "x"}) {
        controls::ucButton* popupGo = w->XPButton(54);
        controls::ucButton* secondGo = m.XPButton(63);
        ASSERT_TRUE(popupGo && secondGo);
        w->xpsw = QString::fromLatin1(xp);
        m.xpsw = QString::fromLatin1(xp);
        popupVars(*w).PopupBlink.clear();
        popupVars(m).PopupBlink.clear();
        popupGo->setVisible(false);
        secondGo->setVisible(false);
        w->PopupTimerTick();
        m.SecondBrowserTimerDuties();
        EXPECT_EQ(popupGo->Visible(), *xp != 0) << "xpsw '" << xp << "'";
        EXPECT_EQ(secondGo->Visible(), *xp != 0) << "xpsw '" << xp << "'";
    }
}

TEST_F(PopupTimer, AStalledPageEndsAtItsDeadlineOnTheMonotonicClockOnly)
{
    browser::FakePage dead = tavrin_test::Page(QStringLiteral("http://dead.test/"), QString());
    dead.stalls = true;
    h.web.addPage(dead);
    w->Timer7->setInterval(0); // ticks by hand
    w->WebBrowser1->Navigate2(QStringLiteral("http://dead.test/"));
    h.clock->advance(200);
    ASSERT_NE(w->WebBrowser1->ReadyState(), 4);
    ASSERT_FALSE(w->WebBrowser1->Busy());
    w->ProgressBar1(3).setValue(0);
    // The wall clock put two hours ahead is no time passed for the load.
    h.clock->setDateTime(h.clock->currentDateTime().addSecs(2 * 3600));
    w->PopupTimerTick();
    EXPECT_TRUE(w->tabdone(1).isEmpty());
    // While it waits, the Go button flashes: enabled on every other tick.
    QList<bool> go;
    for (int i = 0; i < 4; ++i) {
        w->PopupTimerTick();
        go << w->Toolbar5->Buttons(QStringLiteral("go")).Enabled();
    }
    EXPECT_EQ(go, (QList<bool>{go[0], !go[0], go[0], !go[0]}));
    // Past its deadline the load counts as done: the flashing stops.
    h.clock->advance(6000);
    w->PopupTimerTick();
    EXPECT_EQ(w->tabdone(1), "x");
    for (int i = 0; i < 2; ++i) {
        w->PopupTimerTick();
        EXPECT_TRUE(w->Toolbar5->Buttons(QStringLiteral("go")).Enabled());
    }
}

TEST(PopupRecolour, EveryPopupOpenTakesTheRequestAndALaterOneDoesNot)
{
    WindowsHarness h;
    h.main().mnus2(5).setChecked(true);
    h.openFrom(h.main());
    h.openFrom(h.main());
    ASSERT_EQ(h.windows().size(), 3u);
    tavrin::frmBrowse& first = *h.windows()[1];
    tavrin::frmBrowse& second = *h.windows()[2];
    for (tavrin::frmBrowse* p : {&first, &second})
        p->Timer7->setInterval(0);
    h.session->core.PopupRecolorRequest = QStringLiteral("x");
    first.PopupTimerTick();
    EXPECT_EQ(first.colours().colorsw3, "x");
    for (int i = 0; i < 3; ++i)
        first.PopupTimerTick();
    second.PopupTimerTick(); // within five ticks of the first
    EXPECT_EQ(second.colours().colorsw3, "x");
    first.PopupTimerTick(); // the fifth: the request is over
    EXPECT_TRUE(h.session->core.PopupRecolorRequest.isEmpty());
    EXPECT_TRUE(first.colours().colorsw3.isEmpty());

    h.openFrom(h.main());
    ASSERT_EQ(h.windows().size(), 4u);
    tavrin::frmBrowse& later = h.last();
    later.Timer7->setInterval(0);
    later.PopupTimerTick();
    EXPECT_TRUE(later.colours().colorsw3.isEmpty());
}

} // namespace
