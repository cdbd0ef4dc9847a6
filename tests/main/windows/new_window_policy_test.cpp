/*
 * Checks what becomes of a page's request for a new window: it is stopped, put in a tab, or given
 * a full or popup window. Some tests let a page ask through openFrom; others call the request
 * handler directly with an empty Dispatch and look at which browser it was filled with. The answer
 * depends on menu checks and string flags of the requesting window and on state in the session,
 * and some settings outrank others. Tabs have a position in the strip and a browser number, and
 * tabmap leads from the first to the second.
 */
#include <functional>

#include "main/browsing/browsing_state.h"
#include "main/browsing/browsing_util.h"
#include "platform/win/window_calls.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::kOpener;
using windows_test::kPopup;
using windows_test::WindowsHarness;

// The two window outcomes differ in the new window's offsw, which is "x" for a popup and empty for
// a full window.
enum class Outcome { Stopped, Tab, FullWindow, PopupWindow };

// One case of the table. setUp gets the real number of the requesting browser, which is known only
// once the tab has been added, so a row must use that argument and not its own browser value.
struct PolicyRow {
    const char* name;
    std::function<void(tavrin::frmBrowse&, int)> setUp; // the window, the requesting browser
    // 1 is the first browser; 2 stands for a newly added tab, whatever number that tab receives.
    int browser;                                        // the requesting tab browser
    Outcome outcome;
};

// In the table, item 0 stops requests while AutoRefresh or AutoBrowse runs, 5 chooses the popup
// browser and 6 sends requests to tabs.
void check(tavrin::frmBrowse& m, int i, bool on)
{
    m.mnus2(i).setChecked(on);
}

// Searches the whole record, because other sounds may have been played during the same request.
bool playedSound(const media::SoundRecorder& r, const QString& path)
{
    for (const auto& p : r.plays())
        if (p.path == path)
            return true;
    return false;
}

// Rows that differ in one setting stand together, so a failing row points at the rule that broke.
// Rows with two settings fix which one wins.
TEST(NewWindowPolicy, EachSettingDecidesWhereARequestGoes)
{
    const PolicyRow rows[] = {
        {"nothing set: a full window", [](tavrin::frmBrowse&, int) {}, 1, Outcome::FullWindow},
        {"popup browser chosen", [](tavrin::frmBrowse& m, int n) { check(m, 5, true); }, 1,
         Outcome::PopupWindow},
        {"stop always", [](tavrin::frmBrowse& m, int n) { m.ToggleStopPopups(); }, 1,
         Outcome::Stopped},
        {"stop always through the shared flag",
         [](tavrin::frmBrowse& m, int n) { m.session.core.StopPopupsAlways = QStringLiteral("x"); },
         1, Outcome::Stopped},
        {"stop with AutoRefresh, none runs", [](tavrin::frmBrowse& m, int n) { check(m, 0, true); },
         1, Outcome::FullWindow},
        {"stop with AutoRefresh, tab 1 refreshes",
         [](tavrin::frmBrowse& m, int n) {
             // Both halves are needed: the row before has the stop without a refresh, a later one
             // the refresh without the stop, and each of those gets a full window.
             check(m, 0, true);
             m.refnext(n) = 1;
         },
         1, Outcome::Stopped},
        {"stop with AutoRefresh, AutoBrowse runs in tab 1",
         [](tavrin::frmBrowse& m, int n) {
             // AutoBrowse counts as running only for the first browser; the last row has the same
             // set-up with an added tab and gets its window.
             check(m, 0, true);
             m.mnuauto->setChecked(true);
         },
         1, Outcome::Stopped},
        {"AutoRefresh runs but the stop is off",
         [](tavrin::frmBrowse& m, int n) { m.refnext(n) = 1; }, 1, Outcome::FullWindow},
        {"always in a tab", [](tavrin::frmBrowse& m, int n) { check(m, 6, true); }, 1,
         Outcome::Tab},
        {"stop always wins over tabs",
         [](tavrin::frmBrowse& m, int n) {
             // With tabs alone the request would get a tab. The stop is looked at first, so no tab
             // is added.
             check(m, 6, true);
             m.ToggleStopPopups();
         },
         1, Outcome::Stopped},
        {"stop with AutoRefresh in tab browser 2",
         [](tavrin::frmBrowse& m, int n) {
             // AutoRefresh is judged by the browser that asks: n is the added tab here, and its
             // own refnext is what stops the request.
             check(m, 0, true);
             m.refnext(n) = 1;
         },
         2, Outcome::Stopped},
        {"AutoBrowse in tab 1 does not stop tab 2",
         [](tavrin::frmBrowse& m, int n) {
             check(m, 0, true);
             m.mnuauto->setChecked(true);
         },
         2, Outcome::FullWindow},
    };
    for (const PolicyRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new harness for each row, since checks and session flags would otherwise carry over
        // into the next one.
        WindowsHarness h;
        tavrin::frmBrowse& m = h.main();
        int requester = 1;
        if (row.browser >= 2) {
            m.AddRemoveWebTab(0);
            // After an add, numtabs1 holds the new tab's browser number. It has to be read before
            // anything else adds a tab.
            requester = m.numtabs1;
            ASSERT_GE(requester, 2);
            h.clock->advance(1000);
        }
        row.setUp(m, requester);
        // Counted after setUp, so that the differences below come from the request alone.
        const int tabsBefore = m.numtabs;
        const int linesBefore = h.stopped().size();
        // Drops the sounds of the set-up, which could otherwise pass for the stop sound.
        h.sounds.clear();
        h.openFrom(m, requester);

        switch (row.outcome) {
        case Outcome::Stopped:
            EXPECT_EQ(h.windows().size(), 1u);
            EXPECT_EQ(m.numtabs, tabsBefore);
            EXPECT_EQ(h.stopped().size(), linesBefore + 1);
            EXPECT_TRUE(playedSound(h.sounds, h.session->profiles.PopupStopSoundPath));
            // Set along with the stop sound; the test with sounds off shows it left empty when
            // nothing is played.
            EXPECT_EQ(m.skipsound, "x");
            // A stopped request is handed WebBrowser8, and the popup's page must not end up
            // showing there.
            EXPECT_FALSE(m.WebBrowser8->LocationURL().startsWith(kPopup));
            break;
        case Outcome::Tab:
            EXPECT_EQ(h.windows().size(), 1u);
            EXPECT_EQ(m.numtabs, tabsBefore + 1);
            EXPECT_EQ(h.tabsShowing(m, kPopup).size(), 1);
            EXPECT_EQ(h.stopped().size(), linesBefore);
            break;
        case Outcome::FullWindow:
        // Both kinds of window pass the same checks, except for offsw.
        case Outcome::PopupWindow: {
            ASSERT_EQ(h.windows().size(), 2u);
            tavrin::frmBrowse& w = h.last();
            EXPECT_TRUE(w.WebBrowser1->LocationURL().startsWith(kPopup));
            EXPECT_EQ(w.window2, "x");
            EXPECT_EQ(w.unloadsw, "x");
            EXPECT_TRUE(w.Visible());
            EXPECT_EQ(w.offsw, row.outcome == Outcome::PopupWindow ? "x" : "");
            EXPECT_EQ(m.numtabs, tabsBefore);
            EXPECT_EQ(h.stopped().size(), linesBefore);
            // A main window that asks is remembered as the opener; a popup that asks is not, as
            // the last test shows.
            EXPECT_EQ(h.session->core.OpenerHwnd, m.hWnd());
            // This flag belongs to the session and not to one window, so it must not outlast the
            // request.
            EXPECT_TRUE(h.session->browsing.SuppressHomeNavigation.isEmpty());
            break;
        }
        }
    }
}

TEST(NewWindowPolicy, WithSoundsOffAStopPlaysNothingAndLeavesTheGoSoundAlone)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.ToggleStopPopups();
    // Item 0 of this menu turns the sounds off when it is checked.
    m.mnusnd(0).setChecked(true);
    browser::Dispatch d;
    m.skipsound.clear();
    h.sounds.clear();
    m.OpenNewWindowRequest(d);
    // Stopping does not mean leaving the request unanswered: it gets the browser kept for stopped
    // pages.
    EXPECT_EQ(d, m.WebBrowser8->Object());
    EXPECT_TRUE(h.sounds.plays().empty());
    EXPECT_TRUE(m.skipsound.isEmpty());
    EXPECT_EQ(h.session->core.NewWindowFrontState, "x");
}

TEST(NewWindowPolicy, TheBusyPictureBrowserIsNeverHandled)
{
    WindowsHarness h;
    browser::Dispatch d;
    // Here an empty d is the wanted result, in contrast to a stop, which fills it.
    h.main().WebBrowser9_NewWindow2(0, d);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(h.windows().size(), 1u);
}

TEST(NewWindowPolicy, ATabRequestOpensNextToTheCurrentTabWithTheRequestersRectangle)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.AddRemoveWebTab(0);
    m.AddRemoveWebTab(0);
    h.clock->advance(1000);
    // With the last tab current, "next to the current tab" and "at the end" would be the same
    // place and the test would prove nothing.
    m.TabStrip1(0).Tabs(1).setSelected(true); // tab 1 current, two tabs after it
    h.clock->advance(1000);
    m.mnus2(6).setChecked(true);
    m.mnus2(8).setChecked(true);
    // Read before the request, because the request brings another tab to the front.
    const double top = m.WebBrowser1->Top(), left = m.WebBrowser1->Left();
    const double width = m.WebBrowser1->Width(), height = m.WebBrowser1->Height();

    browser::Dispatch d;
    m.WebBrowser1_NewWindow2(d);
    // The positions are fractional and kept as whole numbers, with halves going away from zero:
    // 10.5 becomes 11.
    EXPECT_EQ(m.reqtop, std::round(top));
    EXPECT_EQ(m.reqleft, std::round(left));
    EXPECT_EQ(m.reqwidth, std::round(width));
    EXPECT_EQ(m.reqheight, std::round(height));
    const int n = m.numtabs1;
    ASSERT_GE(n, 2);
    // The position does not follow the browser number. If three tabs hold browsers 1, 2 and 3, a
    // new browser 4 placed here makes the order 1, 4, 2, 3.
    EXPECT_EQ(m.tabmap[2], n);             // right after tab 1
    EXPECT_EQ(m.SelectedTabPosition(), 2); // and current
    // Marks a tab that a page opened by itself; tabs opened from the context menu stay without it.
    EXPECT_EQ(m.poptab(n), "x");
    EXPECT_EQ(d, m.TabBrowser(n)->Object());
    EXPECT_TRUE(m.nexttabsw.isEmpty());
}

TEST(NewWindowPolicy, TwentyTabsOpenAWindowAndNeverTakeOverATab)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    // Twenty tabs is the limit, and at the limit even "always in a tab" has to fall back to a
    // window.
    while (m.numtabs < 20)
        m.AddRemoveWebTab(0);
    h.clock->advance(2000);
    m.TabStrip1(0).Tabs(1).setSelected(true);
    h.clock->advance(500);
    m.mnus2(6).setChecked(true);
    // Holds the addresses from index 0 while positions count from 1, so position p is found at p -
    // 1.
    QStringList before;
    for (int p = 1; p <= 20; ++p)
        before << m.TabBrowser(m.tabmap[std::size_t(p)])->LocationURL();
    const int prompts = h.dialogs.prompts().size();
    h.openFrom(m);
    EXPECT_EQ(m.numtabs, 20);
    ASSERT_EQ(h.windows().size(), 2u);
    EXPECT_TRUE(h.last().WebBrowser1->LocationURL().startsWith(kPopup));
    // Starts at 2 because the first tab is the one that asks, and its own page changes.
    for (int p = 2; p <= 20; ++p)
        EXPECT_EQ(m.TabBrowser(m.tabmap[std::size_t(p)])->LocationURL(), before[p - 1]) << p;
    EXPECT_EQ(h.dialogs.prompts().size(), prompts); // no "twenty tabs" message for a page's request
}

TEST(NewWindowPolicy, ContextMenuTabReusesAFreshTabWithoutPopupMark)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    // Gives the first tab a page, so that the fresh tab to be reused has to be another one.
    m.WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    m.ToggleStopPopups(); // the context-menu tab comes before every stop
    // opentab is the setting and lbyp the mark that this request came from the context menu. The
    // mark serves one request and is empty afterwards. It is set by hand here; a later test goes
    // through the mouse and menu calls.
    m.opentab = QStringLiteral("x");
    m.lbyp = QStringLiteral("zz");
    const int tabs = m.numtabs;
    browser::Dispatch d;
    m.WebBrowser1_NewWindow2(d);
    EXPECT_TRUE(m.lbyp.isEmpty());
    ASSERT_GE(m.numtabs1, 2);
    // The count stays the same although the request got a browser, which is how reuse is told from
    // an add.
    EXPECT_EQ(m.numtabs, tabs); // a fresh tab was reused
    EXPECT_EQ(d, m.TabBrowser(m.numtabs1)->Object());
    EXPECT_TRUE(m.poptab(m.numtabs1).isEmpty());
    EXPECT_EQ(h.windows().size(), 1u);
}

// "Open link in new window" from the page's menu with "Open New Window in a New Tab" on, when
// every tab shows a page: one new tab, shown and current, and no window; the add finishes, so
// a tiled window is not left with its drawing locked.
TEST(NewWindowPolicy, ContextMenuTabWithNoFreshTabAddsOneShownTabAndNoWindow)
{
    // Runs once with a single browser shown and once tiled, where adding a tab locks the drawing
    // for a while.
    for (const char* tiling : {"", "v"}) {
        SCOPED_TRACE(*tiling ? "tiled" : "one browser shown");
        WindowsHarness h;
        tavrin::frmBrowse& m = h.main();
        for (int p = 1; p <= m.numtabs; ++p)
            m.TabBrowser(m.tabmap[std::size_t(p)])
                ->Navigate2(QStringLiteral("http://plain.test/?%1").arg(p));
        h.clock->advance(2000);
        // A precondition: one fresh tab left over would be reused, and the add under test would
        // never happen.
        for (int p = 1; p <= m.numtabs; ++p)
            ASSERT_FALSE(tavrin::browsing::isFreshTag(m.TabStrip1(0).Tabs(p).Tag())) << p;
        m.verthorz = QString::fromLatin1(tiling);
        m.opentab = QStringLiteral("x");
        m.lbyp = QStringLiteral("zz");
        const int tabs = m.numtabs;

        browser::Dispatch d;
        m.WebBrowser1_NewWindow2(d);
        EXPECT_EQ(h.windows().size(), 1u);
        ASSERT_EQ(m.numtabs, tabs + 1);
        const int n = m.numtabs1;
        ASSERT_GE(n, 2);
        EXPECT_EQ(m.tabmap[std::size_t(tabs + 1)], n);
        // The new tab comes last in the strip and is the current one.
        EXPECT_EQ(m.SelectedTabPosition(), tabs + 1);
        EXPECT_EQ(d, m.TabBrowser(n)->Object());
        EXPECT_TRUE(m.poptab(n).isEmpty());
        // These flags are raised only while a tab is being added; one left behind would show that
        // the add broke off halfway.
        EXPECT_TRUE(m.vertbyp.isEmpty());
        EXPECT_TRUE(m.locksw.isEmpty());
        EXPECT_TRUE(m.opensw.isEmpty());
        // Windows can lock the drawing of just one window at a time, so zero means that nothing is
        // left locked.
        EXPECT_EQ(win::lockedWindow(), 0);
    }
}

// The tab the link opens in is the current tab once its page has loaded: the address box, the
// location line and the tab's caption follow that page, not the start page the tab was added
// with.
TEST(NewWindowPolicy, ContextMenuTabShowsItsPageInTheAddressBoxLocationLineAndCaption)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    for (int p = 1; p <= m.numtabs; ++p)
        m.TabBrowser(m.tabmap[std::size_t(p)])
            ->Navigate2(QStringLiteral("http://plain.test/?%1").arg(p));
    h.clock->advance(2000);
    m.opentab = QStringLiteral("x");
    // The person right-clicks the page once it is there; the page's request follows the menu.
    m.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch, QString url) {
        // The handler runs for every page this browser completes, so it acts only on the page that
        // makes the request.
        if (url.startsWith(kOpener)) {
            m.PageMouseDown(1);
            // A failing ASSERT returns from the lambda only; the test goes on and then fails at
            // the tab checks.
            ASSERT_TRUE(m.PageContextMenu());
        }
    });
    const int tabs = m.numtabs;
    h.openFrom(m);

    ASSERT_EQ(h.windows().size(), 1u);
    ASSERT_EQ(m.numtabs, tabs + 1);
    const int n = m.tabmap[std::size_t(tabs + 1)];
    // tabsShowing gives positions in the strip, whereas websw below holds a browser number, hence
    // n there.
    ASSERT_EQ(h.tabsShowing(m, kPopup), QList<int>{tabs + 1});
    EXPECT_EQ(m.SelectedTabPosition(), tabs + 1);
    EXPECT_EQ(m.websw, n);
    EXPECT_TRUE(m.Combo1->Text().startsWith(kPopup)) << m.Combo1->Text().toStdString();
    EXPECT_TRUE(m.Label2->Caption().contains(kPopup)) << m.Label2->Caption().toStdString();
    EXPECT_TRUE(m.Label2->Caption().contains(QStringLiteral("Popup page")));
    forms::Tab& tab = m.TabStrip1(0).Tabs(tabs + 1);
    // The tag keeps the whole title, while the caption is cut to the tab's width, so only its
    // beginning can be compared.
    EXPECT_EQ(tab.Tag(), QStringLiteral("Popup page"));
    EXPECT_TRUE(tab.Caption().startsWith(QStringLiteral("Popup p"))) // fitted to the tab
        << tab.Caption().toStdString();
}

TEST(NewWindowPolicy, ContextMenuTabWithTwentyUsedTabsOpensAWindowQuietly)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    while (m.numtabs < 20)
        m.AddRemoveWebTab(0);
    // Every tab gets a page of its own, which leaves neither a fresh tab to reuse nor room for
    // another.
    for (int p = 1; p <= 20; ++p)
        m.TabBrowser(m.tabmap[std::size_t(p)])
            ->Navigate2(QStringLiteral("http://plain.test/?%1").arg(p));
    h.clock->advance(2000);
    const int prompts = h.dialogs.prompts().size();
    m.opentab = QStringLiteral("x");
    m.lbyp = QStringLiteral("zz");
    browser::Dispatch d;
    m.WebBrowser1_NewWindow2(d);
    EXPECT_EQ(m.numtabs, 20);
    ASSERT_EQ(h.windows().size(), 2u);
    // The page gets the new window's browser, although the setting asked for a tab.
    EXPECT_EQ(d, h.last().WebBrowser1->Object());
    // A page's request must not raise the message that a person gets for adding one tab too many.
    EXPECT_EQ(h.dialogs.prompts().size(), prompts);
    EXPECT_TRUE(m.vertbyp.isEmpty());
}

TEST(NewWindowPolicy, APopupWindowNeverOpensTabsAndIsNoOpener)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.mnus2(5).setChecked(true);
    h.openFrom(m);
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& popup = h.last();
    ASSERT_EQ(popup.offsw, "x");
    // Checked in the popup itself, where a main window would answer with a tab.
    popup.mnus2(6).setChecked(true);
    const int tabs = popup.numtabs;
    h.openFrom(popup);
    ASSERT_EQ(h.windows().size(), 3u);
    EXPECT_EQ(h.last().offsw, "x"); // the first main window's choice holds
    EXPECT_EQ(popup.numtabs, tabs);
    // The first request had stored the main window here, so zero shows that the popup's request
    // cleared it and did not merely leave it alone.
    EXPECT_EQ(h.session->core.OpenerHwnd, 0);
}

} // namespace
