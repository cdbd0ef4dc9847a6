/*
 * Checks how a full-screen window slides its bars in and out as the pointer moves. The fixture
 * holds a maximised window whose string flags switch auto-hide on, and pointAt() sets the pointer
 * and runs the three duties in a fixed order. The duties read and change that window's flags and
 * controls, so a call starts from what the call before it left behind. A change of window state
 * can alter the flags, so arm() has to follow it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "main/desktop/sliding_bars.h"
#include "main/layout/main_window_layout.h"
#include "platform/win/window_calls.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

using desktop_test::AnnaRunning;

namespace {

// A maximised window in full screen with its toolbars auto-hiding.
struct AutoHide : AnnaRunning {
    // arm() comes last because maximising can run a layout pass that changes the flags it sets.
    AutoHide()
    {
        w().setWindowState(forms::vbMaximized);
        session->profiles.SlideSoundPath = QStringLiteral("/s/slide.wav");
        arm();
    }
    // Full screen with auto-hide (a layout pass may have changed the flags).
    void arm()
    {
        tavrin::frmBrowse& f = w();
        f.butsw = QStringLiteral("t");
        f.fullscr = QStringLiteral("x");
        f.hidesw = QStringLiteral("x");
        f.fulltool.clear();
        f.coolfirst.clear();
        f.coolsw.clear();
        f.cbosw.clear();
        f.xpsw.clear();
    }
    // The pointer at a client position, then the three duties as one tick runs them.
    void pointAt(int x, int y)
    {
        // Converting the screen origin to client coordinates gives the negated client origin: with
        // the client area at screen (100, 50), zero becomes (-100, -50) and x 300 lands on screen
        // x 400.
        win::POINT zero{0, 0};
        win::ScreenToClient(w().hWnd(), &zero);
        win::SetCursorPos(x - zero.x, y - zero.y);
        tavrin::SlidingToolbarDuty(w());
        tavrin::FullScreenAutoHide(w());
        tavrin::SlidingFavoritesBarTick(w());
    }
    bool barsShown() { return w().Toolbar2->Visible() && w().Combo1->Visible(); }
    int slideSounds() const
    {
        int n = 0;
        for (const auto& r : sounds.plays())
            n += r.path == QStringLiteral("/s/slide.wav");
        return n;
    }
};

TEST(FullScreenAutoHide, BarsDropAtTheTopEdgeRiseBelowTheThresholdAndHoldBetween)
{
    AutoHide a;
    a.pointAt(300, 400);
    EXPECT_FALSE(a.barsShown());
    a.pointAt(300, 2);
    EXPECT_TRUE(a.barsShown());
    EXPECT_TRUE(a.w().ProgressBar1(2).Visible());
    // Between the top band and the threshold nothing changes.
    const int threshold =
        int(std::lround(a.w().Toolbar2->Height() / 15)) + (a.w().mnufull2->Checked() ? 25 : 40);
    // The limit is inclusive: with a toolbar height of 900 and mnufull2 unchecked it is 60 + 40 =
    // 100, so the bars stay at 100 and go at 101.
    a.pointAt(300, threshold);
    EXPECT_TRUE(a.barsShown());
    a.pointAt(300, threshold + 1);
    EXPECT_FALSE(a.barsShown());
    a.pointAt(300, 10);
    EXPECT_FALSE(a.barsShown());
}

TEST(FullScreenAutoHide, AFocusedAddressBoxKeepsTheBarsButTheyStillShow)
{
    AutoHide a;
    a.pointAt(300, 400);
    // Set once the bars have gone, to cover both halves: the flag does not stop them showing at 0,
    // but it stops them hiding at 500.
    a.w().cbosw = QStringLiteral("x");
    a.pointAt(300, 0);
    EXPECT_TRUE(a.barsShown());
    a.pointAt(300, 500);
    EXPECT_TRUE(a.barsShown());
}

TEST(FullScreenAutoHide, ASplitWindowHidesLikeAMaximisedOneAndANormalOneNever)
{
    AutoHide a;
    a.w().setWindowState(forms::vbNormal);
    a.arm();
    a.w().Toolbar2->setVisible(true);
    a.pointAt(300, 400);
    EXPECT_TRUE(a.w().Toolbar2->Visible());
    a.w().mnu2b->setChecked(true);
    a.pointAt(300, 400);
    EXPECT_FALSE(a.w().Toolbar2->Visible());
    a.w().mnu2b->setChecked(false);
}

TEST(FullScreenAutoHide, TheSlideSoundPlaysOncePerShowingAndOnlyForAnActiveWindow)
{
    AutoHide a;
    a.pointAt(300, 400);
    win::SetForegroundWindow(a.w().hWnd());
    // Activation can arrive late and the sound depends on it, so wait before moving the pointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return win::GetActiveWindow() == a.w().hWnd(); }, 5000));
    a.pointAt(300, 0);
    // The bars are already down here, so this tick adds no sound; they must hide before it plays
    // again.
    a.pointAt(300, 1);
    EXPECT_EQ(a.slideSounds(), 1);
    a.pointAt(300, 400);
    a.pointAt(300, 0);
    EXPECT_EQ(a.slideSounds(), 2);
    EXPECT_EQ(a.session->desktop.SlideSoundPlayed, QStringLiteral("x"));

    // Another window has the activation: the bars still slide, silently.
    a.pointAt(300, 400);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 5000));
    a.pointAt(300, 0);
    EXPECT_EQ(a.slideSounds(), 2);
}

TEST(SlidingFavorites, WithNoWidthSetTheAreaClosesPast170)
{
    AutoHide a;
    a.w().holdpos = 0;
    a.w().favsw1 = QStringLiteral("x");
    a.w().TreeView1(0).setVisible(true);
    a.pointAt(170, 300);
    EXPECT_EQ(a.w().favsw1, QStringLiteral("x"));
    // 170 is still inside; 171 is the first position that closes the area and clears favsw1.
    a.pointAt(171, 300);
    EXPECT_EQ(a.w().favsw1, QString());
    EXPECT_FALSE(a.w().TreeView1(0).Visible());
}

TEST(SlidingToolbar, AFixedRightToolbarNeverHides)
{
    AutoHide a;
    a.w().mnutbars(2).setChecked(true);
    a.w().Toolbar4->setVisible(true);
    a.session->desktop.MouseMovePos = {500, 300};
    a.pointAt(10, 300);
    EXPECT_TRUE(a.w().Toolbar4->Visible());
    a.w().mnutbars(2).setChecked(false);
    // The pointer is where it was before, so the unchecked menu item alone makes the toolbar hide.
    a.pointAt(10, 300);
    EXPECT_FALSE(a.w().Toolbar4->Visible());
}

} // namespace
