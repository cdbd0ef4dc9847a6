// The loop's caption, activation and always-on-top duties across windows.

#include "main/core/core_state.h"
#include "main/core/loop_duties.h"
#include "main/windows/window_chrome.h"
#include "platform/win/settings.h"
#include "platform/win/window_calls.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

TEST(CaptionAndTopmost, TheCaptionIsThePageTitleBeforeTheProgramPart)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);

    const struct {
        const char* capt;
        const char* caption;
    } rows[] = {
        {"Tavrin", "Plain - Tavrin"},
        {"Old title - Tavrin - Kids", "Plain - Tavrin - Kids"},
        {"Tavrin Tavrin Web", "Plain - Tavrin Web"},
        // Without the program's name only the title and the separator are left.
        {"Kids Browser", "Plain - "},
    };
    for (const auto& r : rows) {
        m.capt = QString::fromLatin1(r.capt);
        tavrin::UpdateWindowCaption(m);
        EXPECT_EQ(m.Caption(), r.caption) << r.capt;
        EXPECT_EQ(m.capt, r.caption) << r.capt;
    }

    // An untitled page is named by its address.
    h.web.addPage(tavrin_test::Page(QStringLiteral("http://untitled.test/"), QString()));
    m.WebBrowser1->Navigate2(QStringLiteral("http://untitled.test/"));
    h.clock->advance(2000);
    m.capt = QStringLiteral("Tavrin");
    tavrin::UpdateWindowCaption(m);
    EXPECT_TRUE(m.Caption().startsWith(QStringLiteral("http://untitled.test")))
        << m.Caption().toStdString();
    EXPECT_TRUE(m.Caption().endsWith(QStringLiteral(" - Tavrin"))) << m.Caption().toStdString();
    // Where there is no title at all the caption is still the title,
    // " - " and the program part.
    const int shown = m.websw;
    m.websw = 21; // past the last tab: no browser, no title
    m.capt = QStringLiteral("Plain - Tavrin");
    tavrin::UpdateWindowCaption(m);
    EXPECT_EQ(m.Caption(), QStringLiteral(" - Tavrin"));
    m.websw = shown;

    // The start page's file name never shows.
    m.WebBrowser1->Navigate2(QStringLiteral("about:blank"));
    h.clock->advance(500);
    m.capt = QStringLiteral("Browsehtm.htm - Tavrin");
    tavrin::UpdateWindowCaption(m);
    EXPECT_FALSE(m.Caption().contains(QStringLiteral("Browsehtm.htm - ")));
}

TEST(CaptionAndTopmost, WithTheTitleBarOffTheWindowTextIsSet)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    m.toffsw = QStringLiteral("x");
    m.capt = QStringLiteral("Tavrin");
    m.setCaption(QStringLiteral("Tavrin"));
    tavrin::UpdateWindowCaption(m);
    EXPECT_EQ(win::GetWindowText(m.hWnd()), "Plain - Tavrin");
    EXPECT_EQ(tavrin::chromeOf(m).captret, 1);
}

TEST(CaptionAndTopmost, ActivationForAGoneWindowIsTried26TimesThenLeftAlone)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.actsw = QStringLiteral("x");
    m.ahwnd = 987654; // a window that has closed
    for (int i = 1; i <= 25; ++i) {
        tavrin::ReturnActivation(m);
        ASSERT_EQ(m.actsw, "z") << i;
        ASSERT_EQ(tavrin::chromeOf(m).ActivateTries, i);
    }
    tavrin::ReturnActivation(m);
    EXPECT_TRUE(m.actsw.isEmpty());
    EXPECT_EQ(tavrin::chromeOf(m).ActivateTries, 0);
    EXPECT_EQ(m.ahwnd, 0);
}

TEST(CaptionAndTopmost, AnOpenerNotInFrontIsNotLiftedButTheRequestIsUsedUp)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    tavrin::CoreState& c = h.session->core;
    h.main().mnuopen->Click.raise();
    h.clock->advance(2000);
    tavrin::frmBrowse& w = h.last();

    // Another window's request stays for it.
    c.BringOpenerToFront = QStringLiteral("x");
    c.OpenerHwnd = m.hWnd();
    tavrin::BringOpenerToFrontDuty(w);
    EXPECT_EQ(c.BringOpenerToFront, "x");

    tavrin::BringOpenerToFrontDuty(m);
    EXPECT_TRUE(c.BringOpenerToFront.isEmpty());
    EXPECT_FALSE(win::IsTopmost(m.hWnd()));
}

TEST(CaptionAndTopmost, ASecondWindowsFirstNavigationReassertsTheTopmostWindows)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    tavrin::CoreState& c = h.session->core;
    m.mnuopen->Click.raise();
    h.clock->advance(2000);
    tavrin::frmBrowse& w = h.last();
    ASSERT_EQ(w.window2, "x");
    c.TopmostHwnds[0] = m.hWnd();

    w.fixsw = QStringLiteral("x");
    c.BringOpenerToFront = QStringLiteral("x");
    tavrin::TopmostHandOver(w);
    EXPECT_EQ(w.fixsw, "z");
    EXPECT_EQ(c.NewWindowFrontState, "x");
    EXPECT_TRUE(c.BringOpenerToFront.isEmpty());
    EXPECT_TRUE(win::IsTopmost(m.hWnd()));
    EXPECT_EQ(
        win::GetSetting(QStringLiteral("Qvlk"), QStringLiteral("Options"), QStringLiteral("Top")),
        "TRUE");

    // A main window takes no part.
    m.fixsw = QStringLiteral("x");
    tavrin::TopmostHandOver(m);
    EXPECT_EQ(m.fixsw, "x");

    // Always On Top in the second window: applied once while the state is up, again once it has
    // gone.
    w.mnuatop(17).setChecked(true);
    c.NewWindowFrontState = QStringLiteral("z");
    tavrin::ReassertAlwaysOnTop(w);
    EXPECT_TRUE(c.NewWindowFrontState.isEmpty());
    EXPECT_TRUE(tavrin::chromeOf(w).TopmostApplied.isEmpty()); // the state went in the same tick
    c.NewWindowFrontState = QStringLiteral("x");
    tavrin::ReassertAlwaysOnTop(w);
    EXPECT_EQ(tavrin::chromeOf(w).TopmostApplied, "x");
    tavrin::ReassertAlwaysOnTop(w);
    EXPECT_EQ(tavrin::chromeOf(w).TopmostApplied, "x");
    c.NewWindowFrontState.clear();
    tavrin::ReassertAlwaysOnTop(w);
    EXPECT_TRUE(tavrin::chromeOf(w).TopmostApplied.isEmpty());
}

} // namespace
