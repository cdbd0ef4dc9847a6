/*
 * Plays the requests a page can make of its window, to close it, move it, size it or change its
 * bars, by raising the browser's events directly or by loading a page that opens a popup with
 * features. The outcome depends on who hosts the page: the main window and the second browser
 * stay, further windows and tabs can go, and a popup takes on the size asked for while the main
 * window keeps its own. Time moves through the harness clock, so delayed steps such as unloading
 * need an advance before they are checked.
 */
#include "main/core/start_page.h"
#include "main/windows/popup_window_vars.h"
#include "platform/forms/screen.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::kPopup;
using windows_test::WindowsHarness;

const QString kQuestion = QStringLiteral("This webpage is trying to close your browser window.");

struct Closing : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    QString startPage() { return tavrin::StartPageFile(h.data()); }
};

// No answer is scripted for the message box, since a popup has to close without asking. cancel
// comes back true even so: the program closes the window itself, hiding it first and unloading it
// later. The form is still queried after that, so unloading must not destroy it.
TEST_F(Closing, APopupWindowGoesWithoutAQuestion)
{
    m.mnus2(5).setChecked(true);
    h.openFrom(m);
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& popup = h.last();
    bool cancel = false;
    popup.WebBrowser1->WindowClosing.raise(false, cancel);
    EXPECT_TRUE(cancel);
    h.clock->advance(100);
    EXPECT_FALSE(popup.Visible());
    h.clock->advance(2000);
    EXPECT_FALSE(popup.isLoaded());
    EXPECT_TRUE(m.isLoaded());
}

TEST_F(Closing, TheMainWindowAsksAndYesShowsTheStartPage)
{
    m.WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    h.dialogs.expectMsgBox(kQuestion, dialogs::vbNo);
    bool cancel = false;
    m.WebBrowser1->WindowClosing.raise(false, cancel);
    EXPECT_TRUE(cancel);
    h.clock->advance(2000);
    EXPECT_TRUE(m.WebBrowser1->LocationURL().startsWith(QStringLiteral("http://plain.test")));

    h.dialogs.expectMsgBox(kQuestion, dialogs::vbYes);
    // Reset, or the true left by the first round would hide a handler that no longer sets it.
    cancel = false;
    m.WebBrowser1->WindowClosing.raise(false, cancel);
    EXPECT_TRUE(cancel);
    h.clock->advance(2000);
    EXPECT_TRUE(m.WebBrowser1->LocationURL().contains(QStringLiteral("Browsehtm.htm")));
    EXPECT_TRUE(m.isLoaded());
}

// The same Yes that sends the main window to its start page unloads a further window, and the main
// window stays loaded.
TEST_F(Closing, ASecondWindowAnsweredYesCloses)
{
    m.mnuopen->Click.raise();
    h.clock->advance(2000);
    tavrin::frmBrowse& w = h.last();
    h.dialogs.expectMsgBox(kQuestion, dialogs::vbYes);
    bool cancel = false;
    w.WebBrowser1->WindowClosing.raise(false, cancel);
    EXPECT_TRUE(cancel);
    h.clock->advance(100);
    EXPECT_FALSE(w.Visible());
    h.clock->advance(2000);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(m.isLoaded());
}

TEST_F(Closing, ARequestTabGoesSilentlyAndItsBrowserIsReplaced)
{
    m.mnus2(6).setChecked(true);
    h.openFrom(m);
    // numtabs1 serves as the index of the newly opened tab's browser and numtabs as the number of
    // tabs, so it is numtabs that has to drop when the tab goes.
    const int n = m.numtabs1;
    ASSERT_GE(n, 2);
    const int tabs = m.numtabs;
    browser::WebBrowser* old = m.WebBrowser9.find(n);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(m.poptab(n), "e");
    bool cancel = false;
    old->WindowClosing.raise(false, cancel);
    EXPECT_TRUE(cancel);
    h.clock->advance(1000);
    EXPECT_EQ(m.numtabs, tabs - 1);
    EXPECT_TRUE(m.poptab(n).isEmpty());
    browser::WebBrowser* fresh = m.WebBrowser9.find(n);
    ASSERT_NE(fresh, nullptr);
    // Index n is filled again with a new browser; old is just an address to compare here and is
    // not dereferenced after the close.
    EXPECT_NE(fresh, old);
}

TEST_F(Closing, AnOrdinaryTabAsksAndYesRemovesIt)
{
    m.AddRemoveWebTab(0);
    const int n = m.numtabs1;
    h.clock->advance(1000);
    const int tabs = m.numtabs;
    h.dialogs.expectMsgBox(kQuestion, dialogs::vbNo);
    bool cancel = false;
    m.WebBrowser9(n).WindowClosing.raise(false, cancel);
    EXPECT_TRUE(cancel);
    // The clock stands still here and below, so the answer must have taken effect by the time
    // raise returns.
    EXPECT_EQ(m.numtabs, tabs);
    h.dialogs.expectMsgBox(kQuestion, dialogs::vbYes);
    m.WebBrowser9(n).WindowClosing.raise(false, cancel);
    EXPECT_EQ(m.numtabs, tabs - 1);
}

TEST_F(Closing, TheSecondBrowserIsNeverClosed)
{
    m.WebBrowser2->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    h.dialogs.expectMsgBox(kQuestion, dialogs::vbNo);
    bool cancel = false;
    m.WebBrowser2->WindowClosing.raise(false, cancel);
    EXPECT_TRUE(cancel);
    h.clock->advance(2000);
    EXPECT_TRUE(m.WebBrowser2->LocationURL().startsWith(QStringLiteral("http://plain.test")));
    // Even a Yes leaves this browser in place: like the main one, it goes to the start page.
    h.dialogs.expectMsgBox(kQuestion, dialogs::vbYes);
    m.WebBrowser2->WindowClosing.raise(false, cancel);
    h.clock->advance(2000);
    EXPECT_TRUE(m.WebBrowser2->LocationURL().contains(QStringLiteral("Browsehtm.htm")));
}

TEST(PageFeatures, APageInTheMainWindowNeverMovesOrSizesIt)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    const double l = m.Left(), t = m.Top(), w = m.Width(), ht = m.Height();
    m.WebBrowser1->WindowSetLeft.raise(0);
    m.WebBrowser1->WindowSetTop.raise(0);
    m.WebBrowser1->WindowSetWidth.raise(200);
    m.WebBrowser1->WindowSetHeight.raise(100);
    m.WebBrowser1->WindowSetResizable.raise(false);
    m.WebBrowser1->OnToolBar.raise(false);
    EXPECT_EQ(m.Left(), l);
    EXPECT_EQ(m.Top(), t);
    EXPECT_EQ(m.Width(), w);
    EXPECT_EQ(m.Height(), ht);
    EXPECT_TRUE(m.offsw.isEmpty());
    EXPECT_EQ(popupVars(m).pagewidth, 0);
    // The status bar request is only recorded.
    m.WebBrowser1->OnStatusBar.raise(true);
    EXPECT_EQ(m.stbr, "x");
}

TEST(PageFeatures, APopupFollowsThePageButStaysOnTheScreen)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.mnus2(5).setChecked(true);
    h.openFrom(m);
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& p = h.last();
    p.resbl = false;
    p.WebBrowser1->WindowSetWidth.raise(300);
    // Pages ask in pixels and forms measure in twips, 15 to a pixel: 300 becomes 4500 + 245 = 4745
    // wide, and 200 becomes 3000 + 600 = 3600 high.
    EXPECT_EQ(p.Width(), 300 * 15 + 245);
    p.WebBrowser1->WindowSetHeight.raise(200);
    EXPECT_EQ(p.Height(), 200 * 15 + 600);
    p.WebBrowser1->WindowSetLeft.raise(10);
    p.WebBrowser1->WindowSetTop.raise(20);
    const forms::ScreenRect area = forms::Screen().WorkArea();
    // 10 and 20 pixels are 150 and 300 twips, unless the work area begins further in.
    EXPECT_EQ(p.Left(), std::max(area.Left, 150.0));
    EXPECT_EQ(p.Top(), std::max(area.Top, 300.0));

    // Far off the screen and larger than it: pulled back inside.
    p.WebBrowser1->WindowSetWidth.raise(100000 / 15);
    p.WebBrowser1->WindowSetLeft.raise(-5000);
    p.WebBrowser1->WindowSetTop.raise(50000);
    EXPECT_LE(p.Width(), area.Width);
    EXPECT_GE(p.Left(), area.Left);
    EXPECT_LE(p.Left() + p.Width(), area.Left + area.Width);
    EXPECT_LE(p.Top() + p.Height(), area.Top + area.Height);
}

TEST(PageFeatures, BarRequestsCollectInFurtherWindowsAndForcedResizableWins)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.mnuopen->Click.raise();
    h.clock->advance(2000);
    tavrin::frmBrowse& w = h.last();
    // Cleared so that the letters checked below come from these two requests alone.
    w.fullscr.clear();
    w.WebBrowser1->OnToolBar.raise(false);
    w.WebBrowser1->OnFullScreen.raise(true);
    EXPECT_EQ(w.fullscr, "zx");
    // With this profile setting the page's wish for a fixed size is overruled, and resbl ends up
    // true.
    h.session->profiles.ForcePopupResizable = QStringLiteral("x");
    w.WebBrowser1->WindowSetResizable.raise(false);
    EXPECT_TRUE(w.resbl);
    EXPECT_EQ(w.offsw, "s");
    EXPECT_EQ(popupVars(w).fitwidthsw, "x");
}

// The engine asks for the window before or after the page's note of its features comes: the
// popup looks the same either way, with the toolbar the page asked for.
TEST(PageFeatures, APopupHasTheBarsItsPageAskedForWhicheverComesFirst)
{
    // A snapshot of the popup's look; the defaulted comparison covers every member and compares
    // the sizes exactly.
    struct Shape {
        QString t5hide, stbr;
        bool resbl = false, toolbarShown = false;
        double width = 0, height = 0;
        bool operator==(const Shape&) const = default;
    };
    const struct {
        const char* features;
        bool toolbarShown;
    } pages[] = {{"width=420,height=320,toolbar=yes", true},
                 {"width=420,height=320,toolbar=no,resizable=yes", false}};
    for (const auto& page : pages) {
        std::optional<Shape> first;
        // The largest delay ends 50 ms before the wait for the note does, so the note still
        // counts.
        for (int noteMs : {-1, 0, browser::kOpenerNoteWaitMs - 50}) {
            WindowsHarness h;
            browser::FakePage opener = tavrin_test::Page(QString::fromLatin1(windows_test::kOpener),
                                                         QStringLiteral("Opener"));
            opener.popupUrl = QString::fromLatin1(kPopup);
            opener.popupFeatures = QString::fromLatin1(page.features);
            opener.popupNoteMs = noteMs;
            // This has to win over the opener the harness registered at the same address, which
            // names no features.
            h.web.addPage(opener);
            tavrin::frmBrowse& m = h.main();
            m.mnus2(5).setChecked(true);
            h.openFrom(m);
            ASSERT_EQ(h.windows().size(), 2u);
            tavrin::frmBrowse& p = h.last();
            ASSERT_EQ(p.offsw, "x");
            const Shape shape{p.t5hide,  p.stbr,    p.resbl, p.Toolbar5->Visible(),
                              p.Width(), p.Height()};
            EXPECT_EQ(shape.toolbarShown, page.toolbarShown) << page.features << " " << noteMs;
            // The first timing sets the pattern for the others. first lives inside the page loop,
            // so shapes of different pages are never compared.
            if (!first)
                first = shape;
            else
                EXPECT_TRUE(shape == *first) << page.features << " " << noteMs;
        }
    }
}

// The window holding the tab keeps its width; the request shows in the tab's poptab entry as "x",
// where a tab opened by a page request has "e".
TEST(PageFeatures, ASizeRequestOfATabOnlyMarksIt)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.AddRemoveWebTab(0);
    const int n = m.numtabs1;
    const double w = m.Width();
    m.WebBrowser9(n).WindowSetWidth.raise(100);
    EXPECT_EQ(m.poptab(n), "x");
    EXPECT_EQ(m.Width(), w);
}

} // namespace
