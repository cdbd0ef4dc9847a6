// A further window is laid out while hidden and shown right after: its first pass (the one that
// builds its bands) leaves every control where a second pass would, and its show lays it out
// again only when something the pass reads changed.

#include <gtest/gtest.h>

#include <functional>

#include "main/layout/laid_out.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "tests/main/layout/pass_places.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

tavrin::frmBrowse& openFurtherWindow(WindowsHarness& h)
{
    tavrin::frmBrowse& m = h.main();
    m.favneww = QStringLiteral("http://plain.test/");
    m.shft = QStringLiteral("o");
    m.OpenNewBrowserWindow();
    m.shft.clear();
    return h.last();
}

struct Layout {
    const char* name;
    // Sets the opener (the new window takes its modes and bars) or the profile.
    std::function<void(WindowsHarness&, tavrin::frmBrowse&)> set;
};

const std::vector<Layout>& openerLayouts()
{
    static const std::vector<Layout> layouts = {
        {"toolbar mode", [](WindowsHarness&, tavrin::frmBrowse&) {}},
        {"title bar off", [](WindowsHarness&, tavrin::frmBrowse& m) { m.toffsw = "x"; }},
        {"thin edges", [](WindowsHarness&, tavrin::frmBrowse& m) { m.thinsw = "x"; }},
        {"title bar off, thin edges",
         [](WindowsHarness&, tavrin::frmBrowse& m) {
             m.toffsw = "x";
             m.thinsw = "x";
         }},
        {"image mode", [](WindowsHarness&, tavrin::frmBrowse& m) { m.mnubut->Click.raise(); }},
        {"image mode without captions",
         [](WindowsHarness&, tavrin::frmBrowse& m) {
             m.mnubut->Click.raise();
             m.mnuitxt->setChecked(true);
         }},
        {"square mode", [](WindowsHarness&, tavrin::frmBrowse& m) { m.mnusquare->Click.raise(); }},
        {"menu bar off",
         [](WindowsHarness&, tavrin::frmBrowse& m) { m.mnutbars(1).setChecked(false); }},
        {"toolbar on the right",
         [](WindowsHarness&, tavrin::frmBrowse& m) { m.mnutbars(2).setChecked(true); }},
        {"text on the right",
         [](WindowsHarness&, tavrin::frmBrowse& m) { m.mnutrgt(3).setChecked(true); }},
        {"XP bars", [](WindowsHarness&, tavrin::frmBrowse& m) { tavrin::ToggleXPStyle1(m); }},
        {"maximised",
         [](WindowsHarness& h, tavrin::frmBrowse&) {
             h.session->profiles.NewWindowMaximized = QStringLiteral("x");
         }},
    };
    return layouts;
}

QString movedByAnotherPass(tavrin::frmBrowse& w)
{
    const layout_test::PlaceMap before = layout_test::placesOf(w);
    tavrin::LayoutMainWindow(w);
    return layout_test::movedBetween(before, layout_test::placesOf(w)).join(QLatin1Char('\n'));
}

// The bands' first build comes in the window's first pass and moves the menu pane and the
// toolbars after the Kids panel's rows and the separator lines were placed from them.
TEST(FurtherWindowLayout, ItsFirstPassLeavesEveryControlWhereASecondWould)
{
    for (const Layout& l : openerLayouts()) {
        SCOPED_TRACE(l.name);
        WindowsHarness h;
        l.set(h, h.main());
        tavrin::frmBrowse& w = openFurtherWindow(h);
        ASSERT_NE(&w, &h.main());
        ASSERT_FALSE(w.Visible()) << "laid out and shown on the event loop's next turn";
        tavrin::LayoutMainWindow(w);
        EXPECT_EQ(movedByAnotherPass(w).toStdString(), "");
    }
}

// Shown as the program shows it, with or without the show's own pass: a further pass moves
// nothing.
TEST(FurtherWindowLayout, AShownWindowIsWhereAFurtherPassLeavesIt)
{
    for (const Layout& l : openerLayouts()) {
        SCOPED_TRACE(l.name);
        WindowsHarness h;
        l.set(h, h.main());
        tavrin::frmBrowse& w = openFurtherWindow(h);
        h.clock->advance(5);
        ASSERT_TRUE(w.Visible());
        EXPECT_EQ(movedByAnotherPass(w).toStdString(), "");
    }
}

// The show's own resize lays the window out again only when something the pass reads changed
// since the last whole pass. Without a title bar the show keeps the window's size, so the show
// alone decides; either way the window ends where a further pass leaves it.
TEST(FurtherWindowLayout, TheShowLaysOutAgainOnlyWhatChangedSinceThePass)
{
    struct Case {
        const char* name;
        std::function<void(tavrin::frmBrowse&)> between; // after the pass, before the show
        std::function<void(tavrin::frmBrowse&)> before;  // before the pass
        bool laidOutAgain;
    };
    const auto nothing = [](tavrin::frmBrowse&) {};
    const Case cases[] = {
        {"nothing changed", nothing, nothing, false},
        {"moved since", [](tavrin::frmBrowse& w) { w.Move(w.Left() + 300, w.Top() + 150); },
         nothing, true},
        {"resized since (the resize's run stopped at its guard)",
         [](tavrin::frmBrowse& w) {
             w.skipresize1 = QStringLiteral("x");
             w.Move(w.Left(), w.Top(), w.Width() + 600, w.Height());
             w.skipresize1.clear();
         },
         nothing, true},
        {"a run that kept only the bookkeeping",
         [](tavrin::frmBrowse& w) {
             w.skipresize = QStringLiteral("b");
             tavrin::LayoutMainWindow(w);
             w.skipresize.clear();
         },
         nothing, true},
        {"the favorites area", nothing,
         [](tavrin::frmBrowse& w) { tavrin::ToggleFavoritesArea(w); }, true},
        {"full screen", nothing, [](tavrin::frmBrowse& w) { tavrin::ToggleFullScreen(w); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowsHarness h;
        h.main().toffsw = QStringLiteral("x");
        tavrin::frmBrowse& w = openFurtherWindow(h);
        ASSERT_FALSE(w.Visible());
        c.before(w);
        tavrin::LayoutMainWindow(w);
        c.between(w);
        const unsigned long long runs = tavrin::layout::layoutRuns(w);
        tavrin::ShowLaidOutWindow(w);
        ASSERT_TRUE(w.Visible());
        EXPECT_EQ(tavrin::layout::layoutRuns(w) > runs, c.laidOutAgain);
        EXPECT_EQ(movedByAnotherPass(w).toStdString(), "");
    }
}

} // namespace
