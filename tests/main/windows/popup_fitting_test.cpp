/*
 * Checks how a popup window is sized to the page it shows. The first two tests run the sizing
 * arithmetic alone, as tables of pixel values with the screen given in twips. The rest drive a
 * real popup, which the fixture opens from the main window and resets to a known state, so that
 * each test changes just the condition it is about.
 */
#include "main/windows/popup_fit.h"
#include "main/windows/popup_window_vars.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

// Twips per pixel: the screen is 11520 by 15360 twips, while contents and expected sizes are in
// pixels.
constexpr double kTpp = 15;
constexpr double kScreenHeight = 768 * kTpp;
constexpr double kScreenWidth = 1024 * kTpp;

TEST(PopupFit, SizesAskedForAContent)
{
    struct Row {
        int content;
        bool selfSizing;
        int height; // asked for on a 768-pixel screen
    };
    const Row rows[] = {
        {500, false, 496},  // 4 pixels less than the content
        {500, true, 500},   // a page that sizes itself gets its content
        {2000, false, 705}, // (11520 - 950) / 15 = 704.67
        {2000, true, 638},  // (11520 - 1950) / 15 = 638
        {768, false, 764},  // exactly the screen still fits
    };
    for (const Row& r : rows)
        EXPECT_EQ(tavrin::PopupFitHeight(r.content, kScreenHeight, kTpp, r.selfSizing), r.height)
            << r.content << (r.selfSizing ? " self" : "");
    // Width gives up 100 twips of the screen where height gives up 950: 15260 / 15 = 1017.33,
    // rounded to 1017.
    EXPECT_EQ(tavrin::PopupFitWidth(300, kScreenWidth, kTpp, false), 296);
    EXPECT_EQ(tavrin::PopupFitWidth(3000, kScreenWidth, kTpp, false), 1017); // (15360-100)/15
}

TEST(PopupFit, OnlyAChangeBeyondTheToleranceIsFitted)
{
    struct Row {
        int now, last, tolerance, requested, margin;
        bool fitted;
    };
    // The first two rows are far beyond requested + margin, so the tolerance alone decides them.
    // The 304 row sits exactly on both limits, 4 from the last size and 4 from the requested one.
    const Row rows[] = {
        {350, 300, 50, 0, 4, false},  // width changed by 50: not fitted
        {351, 300, 50, 0, 4, true},   // by 51: fitted
        {304, 300, 4, 300, 4, false}, // height = requested + 4: not fitted
        {305, 0, 4, 300, 4, true},    // requested + 5: fitted
        {0, 300, 4, 0, 4, false},     // a page without a body never fits
        {500, 300, 4, 0, 4, true},    // 300 -> 500 pixels
    };
    for (const Row& r : rows)
        EXPECT_EQ(tavrin::PopupSizeChanged(r.now, r.last, r.tolerance, r.requested, r.margin),
                  r.fitted)
            << r.now << " " << r.last;
}

struct FittedPopup : ::testing::Test {
    windows_test::WindowsHarness h;
    tavrin::frmBrowse* p = nullptr;
    void SetUp() override
    {
        h.main().mnus2(5).setChecked(true);
        h.openFrom(h.main());
        // A fatal failure here skips the test body, so no test runs with p still null.
        ASSERT_EQ(h.windows().size(), 2u);
        p = &h.last();
        p->resbl = false;
        p->popwin.clear();
        p->popsw1.clear();
        popupVars(*p).fitheightsw = QStringLiteral("x");
        popupVars(*p).fitwidthsw = QStringLiteral("x");
        // The size that the next page measurement is compared with; the tests count growth from
        // 300 by 300.
        popupVars(*p).lastclienth = 300;
        popupVars(*p).lastclientw = 300;
        popupVars(*p).pageheight = 0;
        popupVars(*p).pagewidth = 0;
    }
};

TEST_F(FittedPopup, AResizableOnlyPageGrowingTo500PixelsAsksFor496)
{
    // The width equals the last one, so only the height is fitted: 496 * 15 = 7440 twips, plus 600
    // around the page. The content's 500 is remembered, not the 496 asked for.
    p->FitPopupToPage(300, 500, true);
    EXPECT_EQ(p->Height(), 496 * 15 + 600);
    EXPECT_EQ(p->handsized, "x");
    EXPECT_EQ(popupVars(*p).lastclienth, 500);
}

TEST_F(FittedPopup, AZoomedOrMaximisedPopupIsNeverFitted)
{
    const double height = p->Height();
    p->Combo2(2).setText(QStringLiteral("1 1 0 %"));
    p->WebBrowser1->Document(); // the page is there
    p->PopupFittingStep();
    EXPECT_EQ(p->Height(), height);
    // Back at 1 0 0 %, so that only the maximised state can hold the fitting back.
    p->Combo2(2).setText(QStringLiteral("1 0 0 %"));
    p->setWindowState(forms::vbMaximized);
    const double maximised = p->Height();
    p->PopupFittingStep();
    EXPECT_EQ(p->Height(), maximised);
}

TEST_F(FittedPopup, AProgramOpenedPopupIgnoresDetection)
{
    p->popsw1 = QStringLiteral("x");
    // A marker: detection that runs on this page clears it, as the last call shows, so a surviving
    // "x" proves an early return.
    p->resizesw = QStringLiteral("x");
    p->DetectPopupResize();
    EXPECT_EQ(p->resizesw, "x"); // untouched: nothing was looked at
    p->popsw1.clear();
    h.session->profiles.PopupResizeDetectOff = QStringLiteral("x");
    p->DetectPopupResize();
    EXPECT_EQ(p->resizesw, "x");
    h.session->profiles.PopupResizeDetectOff.clear();
    p->popwin = QStringLiteral("zz");
    p->DetectPopupResize(); // the page has no "RESIZE" in it
    EXPECT_TRUE(p->resizesw.isEmpty());
    EXPECT_EQ(p->popwin, "x");
}

TEST_F(FittedPopup, TheTimerFlashesGoWhileLoadingAndShowsTheFinalAddressOnce)
{
    // The ticks come from the direct calls below.
    p->Timer7->setInterval(0);
    p->PopupTimerTick();
    EXPECT_EQ(popupVars(*p).PopupLoadDone, "x");
    EXPECT_TRUE(p->Combo1->Text().startsWith(QStringLiteral("http://pop.test")));
    // Text the page would never supply, to show that a tick after the load is done leaves the
    // address box alone.
    p->Combo1->setText(QStringLiteral("typed"));
    p->PopupTimerTick();
    EXPECT_EQ(p->Combo1->Text(), QStringLiteral("typed"));
    // The shared stop setting is mirrored.
    h.session->core.StopPopupsAlways = QStringLiteral("x");
    p->PopupTimerTick();
    EXPECT_TRUE(p->mnus1->Checked());
    // The caption keeps the program's name after the page's title.
    p->capt = QStringLiteral("Old - Tavrin");
    p->PopupTimerTick();
    EXPECT_EQ(p->Caption(), QStringLiteral("Popup page - Tavrin"));
}

} // namespace
