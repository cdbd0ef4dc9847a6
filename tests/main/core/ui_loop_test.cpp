/*
 * Runs the started program on a test clock and checks what a counted number of passes of the main
 * window's loop does to the window and the session. Several tests set a flag or mailbox field by
 * hand, let ticks go by and look for that field being emptied, so the field is both the request
 * and the sign that it was served. Two tests call RunUiLoopTick directly to get a single pass. The
 * first About box test moves the clock by milliseconds instead of ticks, because that box closes
 * by its own timer.
 */
#include <gtest/gtest.h>

#include "main/core/core_window_vars.h"
#include "tests/main/core/tavrin_fixture.h"

using tavrin_test::TavrinHarness;

namespace {

struct Shown : TavrinHarness {
    Shown()
    {
        // The folder has to be there before the program starts, so it is made ahead of
        // startAndHandOver.
        vb::MkPath(perUserFolder());
        startAndHandOver();
    }
    tavrin::frmBrowse& w() { return main(); }
};

TEST(UiLoop, SearchBoxShowsItsHintWhileEmptyAndUnfocused)
{
    Shown s;
    forms::ComboBox& box = s.w().Combo2(1);
    box.setText(QString());
    // A non-empty txtsw holds the hint back, so this tick leaves the empty box empty. Once txtsw
    // is cleared, the next tick puts the hint in.
    s.w().txtsw = QStringLiteral("x");
    s.ticks(1);
    EXPECT_EQ(box.Text(), QString());
    s.w().txtsw.clear();
    s.ticks(1);
    EXPECT_EQ(box.Text(), QStringLiteral("Enter Search Here"));
    EXPECT_EQ(box.ToolTipText(),
              QStringLiteral("Enter Search Here, or drag and drop text onto search box."));
    box.setText(QStringLiteral("cats"));
    s.ticks(1);
    EXPECT_EQ(box.ToolTipText(), QStringLiteral("cats"));
}

TEST(UiLoop, SearchPaneNamesTheFixedEngineOrTheDefaultOfTheList)
{
    Shown s;
    s.ticks(1);
    EXPECT_EQ(s.w().Picture6(11).ToolTipText(),
              QStringLiteral("Current Search Engine = Google -- Click to change Search Engine"));
    vb::writeLines(s.data() + QStringLiteral("/BrowseSearch.txt"),
                   {QStringLiteral("Google^http://www.google.com"),
                    QStringLiteral("Yahoo^http://www.yahoo.com^<==")});
    // With the host emptied, the next tick takes the engine from the rewritten list. Yahoo wins
    // although Google stands first, because its line carries the third field <==.
    s.session->core.SearchEngineHost.clear();
    s.ticks(1);
    EXPECT_EQ(s.session->core.SearchEngineName, QStringLiteral("Yahoo"));
    EXPECT_EQ(s.w().Picture6(11).ToolTipText(),
              QStringLiteral("Current Search Engine = Yahoo -- Click to change Search Engine"));
    EXPECT_EQ(coreVars(s.w()).LastSearchHost, s.session->core.SearchEngineHost);
}

TEST(UiLoop, PrintButtonsStayPressedFor81Ticks)
{
    Shown s;
    s.w().printsw = QStringLiteral("x");
    for (int i : {8, 36}) {
        s.w().ucButton1(i).setButtonStyle(1);
        s.w().ucButton1(i).setChecked(true);
    }
    // The release falls exactly on tick 81. After 80 ticks button 8 is still down and printsw
    // still set; one more releases both buttons, puts the style back from 1 to 0 and empties
    // printsw.
    s.ticks(80);
    EXPECT_TRUE(s.w().ucButton1(8).Checked());
    EXPECT_EQ(s.w().printsw, QStringLiteral("x"));
    s.ticks(1);
    EXPECT_FALSE(s.w().ucButton1(8).Checked());
    EXPECT_FALSE(s.w().ucButton1(36).Checked());
    EXPECT_EQ(s.w().ucButton1(36).ButtonStyle(), 0);
    EXPECT_EQ(s.w().printsw, QString());
}

TEST(UiLoop, DeferredTabSwitchWaitsForTheSixthTick)
{
    Shown s;
    s.w().wsw1 = 3;
    // Five ticks leave wsw1 at 3 and the sixth sets it to 0. The delay count returns to 0 as well,
    // so the next request starts its wait from the beginning.
    s.ticks(5);
    EXPECT_EQ(s.w().wsw1, 3);
    s.ticks(1);
    EXPECT_EQ(s.w().wsw1, 0);
    EXPECT_EQ(coreVars(s.w()).TabSwitchDelay, 0);
    EXPECT_EQ(s.session->browsing.NoRedrawLock, QString());
}

TEST(UiLoop, HistoryChoiceIsServedByTheOpenerOrAnyWindow)
{
    Shown s;
    s.session->browsing.HistoryGoUrl = QStringLiteral("http://a.test/");
    s.session->core.HistoryOpenerHwnd = 12345; // another window
    s.ticks(1);
    EXPECT_EQ(s.session->browsing.HistoryGoUrl, QStringLiteral("http://a.test/"));
    s.session->core.HistoryOpenerHwnd = 0; // the opener has closed
    s.ticks(1);
    EXPECT_EQ(s.session->browsing.HistoryGoUrl, QString());
}

TEST(UiLoop, AClosingWindowDoesOnlyTheShutdownDuties)
{
    Shown s;
    forms::Unload(s.w());
    // Both flags are set after the unload, so only a closing window's ticks see them. Neither is
    // acted on, while the shutdown count rises by one a tick to 5.
    s.w().printsw = QStringLiteral("x");
    s.w().dragsw = QStringLiteral("x");
    s.ticks(5);
    EXPECT_EQ(coreVars(s.w()).PrintPressTicks, 0);
    EXPECT_EQ(s.w().dragsw, QStringLiteral("x"));
    EXPECT_EQ(coreVars(s.w()).ShutdownTicks, 5);
}

TEST(UiLoop, SystemColoursAppliedFlagLastsOneTick)
{
    Shown s;
    s.session->core.SysColorsApplied = QStringLiteral("x");
    s.ticks(1);
    EXPECT_EQ(s.session->core.SysColorsApplied, QString());
}

TEST(UiLoop, SiteIconResultGoesOnlyToTheWindowItNames)
{
    Shown s;
    auto& core = s.session->core;
    core.IconReadyTab[0] = 1;
    // One more than the window's own handle names some other window, so the slot keeps its 1. Once
    // the handles match, the tick takes the result and sets the slot to 0.
    core.IconReadyHwnd[0] = s.w().hWnd() + 1;
    s.ticks(1);
    EXPECT_EQ(core.IconReadyTab[0], 1);
    core.IconReadyHwnd[0] = s.w().hWnd();
    s.ticks(1);
    EXPECT_EQ(core.IconReadyTab[0], 0);
}

// The frame behind the web tabs stands 35 twips higher in full screen with tabs, unless the
// page frame carries the wallpaper.
TEST(UiLoop, PageFrameOverTheTabsStandsHigherInFullScreenWithoutWallpaper)
{
    for (const char* wallpaper : {"", "x"}) {
        SCOPED_TRACE(wallpaper);
        Shown s;
        tavrin::frmBrowse& w = s.w();
        w.fullscr = QStringLiteral("x");
        w.butsw = QStringLiteral("i");
        s.session->layout.WallpaperOn = QString::fromLatin1(wallpaper);
        forms::TabStrip& strip = w.TabStrip1(0);
        strip.setStyle(0);
        strip.setVisible(true);
        // Hidden first, so that the assertion below proves the pass itself brought the frame up.
        w.Frame1(0).setVisible(false);
        w.RunUiLoopTick();
        ASSERT_TRUE(w.Frame1(0).Visible());
        // With the strip at 1000, the frame stands at 965 without wallpaper and at 1000 with it.
        EXPECT_EQ(w.Frame1(0).Top(), *wallpaper ? strip.Top() : strip.Top() - 35);
    }
}

// After a Browser In Browser file was saved, the page of those files lists them again when it
// is the page on show; with no favorites area open its list stays out of sight.
TEST(UiLoop, ASavedBrowserInBrowserFileListsItsPageAgain)
{
    Shown s;
    tavrin::frmBrowse& w = s.w();
    ASSERT_GE(w.TabStrip1(1).Tabs().Count(), 5);
    w.TabStrip1(1).Tabs(5).setSelected(true);
    w.favsw.clear();
    w.favsw1.clear();
    // Made visible on purpose: only then does finding it hidden afterwards show that the pass did
    // it.
    w.TreeView1(1).setVisible(true);
    w.byp = QStringLiteral("loadfav");
    w.RunUiLoopTick();
    EXPECT_TRUE(w.byp.isEmpty());
    EXPECT_FALSE(w.TreeView1(1).Visible());
}

TEST(AboutBox, ShowsForTwoSixSecondTicksOrUntilAKey)
{
    Shown s;
    s.w().ShowSplashForm();
    ASSERT_TRUE(s.session->hasSplash());
    EXPECT_TRUE(s.session->splash().Visible());
    EXPECT_EQ(s.session->splash().Timer1->Interval(), 6000);
    s.clock->advance(6000);
    EXPECT_TRUE(s.session->hasSplash());
    // F1 again keeps the one window and restarts its interval; the next tick is its second.
    s.w().ShowSplashForm();
    s.clock->advance(5999);
    EXPECT_TRUE(s.session->hasSplash());
    s.clock->advance(1);
    EXPECT_FALSE(s.session->hasSplash());
    // The main window is untouched by the About box.
    EXPECT_TRUE(s.w().isLoaded());

    s.w().ShowSplashForm();
    int key = 13;
    s.session->splash().KeyPress.raise(key);
    EXPECT_FALSE(s.session->hasSplash());
}

TEST(AboutBox, RecordsTheButtonFaceInForceWhenShown)
{
    Shown s;
    // Index 15 is the button face in the system colour table. The colour changes after the start,
    // so a value remembered from the start would not match.
    const int face = 15;
    const win::ColorValue now = 0x123456;
    ASSERT_TRUE(win::SetSysColors(1, &face, &now));
    ASSERT_EQ(win::GetSysColor(15), now);
    s.w().ShowSplashForm();
    EXPECT_EQ(s.session->core.OriginalButtonFace, now);
}

} // namespace
