// The popup-window timer's upkeep of the window: its frame, its caption without a title bar and
// the auto-hiding toolbar.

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

} // namespace
