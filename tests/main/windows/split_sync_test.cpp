// The top and bottom split-screen windows follow each other: minimise and restore, and the top
// window's bars come back when the bottom one closes.

#include <algorithm>

#include "controls/toolbar/mc_toolbar.h"
#include "main/core/core_state.h"
#include "main/layout/layout_state.h"
#include "main/layout/main_window_layout.h"
#include "main/windows/popup_window_vars.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

struct SplitSync : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse* top = nullptr;
    tavrin::frmBrowse* bottom = nullptr;

    void start()
    {
        top = &h.main();
        tavrin::ToggleSplitScreen(*top);
        h.clock->advance(1000);
        ASSERT_TRUE(top->mnu2b->Checked());
        ASSERT_EQ(h.windows().size(), 2u);
        bottom = &h.last();
        ASSERT_EQ(bottom->wind2, "x");
    }
    // One tick of the user-interface loop in each window.
    void tick() { h.clock->advance(75); }
};

TEST_F(SplitSync, MinimisingOneWindowMinimisesTheOtherWithinATick)
{
    start();
    top->setWindowState(forms::vbMinimized);
    tick();
    EXPECT_EQ(bottom->WindowState(), forms::vbMinimized);
    top->setWindowState(forms::vbNormal);
    tick();
    EXPECT_EQ(bottom->WindowState(), forms::vbNormal);
    EXPECT_EQ(top->WindowState(), forms::vbNormal);
}

TEST_F(SplitSync, TheBottomWindowTakesTheHeightTheTopLeavesAndStartsAtItsEdge)
{
    start();
    tick();
    const tavrin::layout::LayoutState& ls = h.session->layout;
    const double total = ls.SplitTotalHeight;
    ASSERT_GT(total, 0);
    // The user drags the border between them: the top window becomes 1500 twips shorter.
    const double topHeight = top->Height() - 1500;
    top->setHeight(topHeight);
    tick();
    tick();
    EXPECT_EQ(ls.SplitTopHeight, topHeight);
    EXPECT_EQ(bottom->Height(), total - topHeight);
    EXPECT_EQ(bottom->Top(), topHeight - 80);
    // And the other way round: the top window fills what the bottom one leaves.
    const double bottomHeight = bottom->Height() - 900;
    bottom->setHeight(bottomHeight);
    tick();
    tick();
    EXPECT_EQ(top->Height(), total - bottomHeight);
}

TEST_F(SplitSync, ClosingTheBottomWindowGivesTheTopItsBarsFromBeforeTheSplit)
{
    h.main().mnuhide->setChecked(true);
    h.main().mnufull2->setChecked(true);
    h.main().mnutbar->setChecked(false);
    h.main().mnutbars(1).setChecked(true);
    start();
    // The split changes the top window's menus while it lasts.
    top->mnuhide->setChecked(false);
    top->mnufull2->setChecked(false);
    top->mnutbar->setChecked(true);

    forms::Unload(*bottom);
    for (int i = 0; i < 40; ++i)
        tick();
    EXPECT_FALSE(bottom->isLoaded());
    EXPECT_FALSE(top->mnu2b->Checked());
    EXPECT_EQ(h.session->core.SplitEndedNotice, "ee");
    EXPECT_EQ(top->WindowState(), forms::vbMaximized);
    EXPECT_TRUE(top->mnuhide->Checked());
    EXPECT_EQ(top->hidesw, "x");
    EXPECT_TRUE(top->mnufull2->Checked());
    EXPECT_FALSE(top->mnutbar->Checked());
    EXPECT_TRUE(top->mnutbars(1).Checked());
    // The Menu Bar came back through its own command: the bar is shown, in every button mode.
    EXPECT_TRUE(top->Picture5->Visible());
    EXPECT_TRUE(top->skipresize.isEmpty());
    EXPECT_TRUE(top->fullscr.isEmpty());
}

// The person closes the lower window by its close button while its page is still loading: the
// page's events that were on their way reach no window (the closed window does not come back
// half-built, with one web tab for its six), and the top window becomes one whole window again.
TEST_F(SplitSync, ClosingTheBottomWindowWhileItsPageLoadsLeavesItClosedAndTheTopWhole)
{
    start();
    tick();
    ASSERT_EQ(bottom->numtabs, 6);
    bottom->WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    forms::Unload(*bottom, forms::vbFormControlMenu);
    ASSERT_FALSE(bottom->isLoaded());
    for (int i = 0; i < 40; ++i)
        tick();
    EXPECT_FALSE(bottom->isLoaded());
    const auto windows = h.windows();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](tavrin::frmBrowse* w) { return w->isLoaded(); }),
              1);
    EXPECT_FALSE(top->mnu2b->Checked());
    EXPECT_EQ(top->WindowState(), forms::vbMaximized);
    EXPECT_EQ(h.session->core.SplitEndedNotice, "ee");
}

// The lower window is closed while the start pages of its other web tabs are being filled in,
// a few ms apart, after its first page (here from a handler the filling itself sets off): the
// filling stops there and does not bring the closed window back.
TEST_F(SplitSync, ClosingTheBottomWindowWhileItsStartPagesFillLeavesItClosed)
{
    top = &h.main();
    tavrin::ToggleSplitScreen(*top);
    ASSERT_EQ(h.windows().size(), 2u);
    bottom = &h.last();
    ASSERT_TRUE(bottom->isLoaded());
    bool closed = false;
    bottom->WebBrowser9(2).BeforeNavigate2.connect(
        [&](browser::Dispatch, QString, int, QString, QByteArray, QString, bool&) {
            if (!closed && tavrin::popupVars(*bottom).StartPageFillRunning) {
                closed = true;
                forms::Unload(*bottom, forms::vbFormControlMenu);
            }
        });
    for (int i = 0; i < 60; ++i)
        tick();
    ASSERT_TRUE(closed) << "the start pages were not filled in";
    EXPECT_FALSE(bottom->isLoaded());
    EXPECT_FALSE(top->mnu2b->Checked());
    EXPECT_EQ(top->WindowState(), forms::vbMaximized);
}

// The lower window closed, the top window is laid out again (the window manager moves or sizes
// it) before its loop's next tick: the notice that the split ended is still the top window's
// to act on, and the window becomes whole.
TEST_F(SplitSync, ALayoutOfTheTopWindowBeforeItsTickLeavesTheEndOfTheSplitToIt)
{
    start();
    tick();
    forms::Unload(*bottom, forms::vbFormControlMenu);
    ASSERT_EQ(h.session->core.SplitEndedNotice, "e");
    tavrin::LayoutMainWindow(*top);
    for (int i = 0; i < 40; ++i)
        tick();
    EXPECT_FALSE(top->mnu2b->Checked());
    EXPECT_EQ(top->WindowState(), forms::vbMaximized);
    EXPECT_EQ(h.session->core.SplitEndedNotice, "ee");
}

TEST_F(SplitSync, TheBottomWindowsTabAndAddressBoxLookAsTheTopWindows)
{
    start();
    bottom->WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    const controls::McToolBar& bar = bottom->McToolBar1(0);
    ASSERT_GE(bar.Button_Count(), 1);
    // The picture left of the caption, as on the top window's tabs, not centred over it.
    EXPECT_EQ(bar.button(1).IconAlignment, 2);
    EXPECT_EQ(bar.button(1).IconAlignment, top->McToolBar1(0).button(1).IconAlignment);
    // The tab's caption follows its page.
    EXPECT_EQ(bar.button(1).Caption, "Plain");
    EXPECT_EQ(bottom->TabStrip1(0).Tabs(1).Caption(), "Plain");
    // The address shows from its start.
    EXPECT_EQ(bottom->Combo1->Text(), "http://plain.test/");
    EXPECT_EQ(bottom->Combo1->SelStart(), 0);
}

} // namespace
