/*
 * Checks that the layout pass is stable: a second pass at an unchanged window size must leave the
 * controls where the first put them. Each arrangement gets its own window, laid out once before
 * the arrangement is set and then taken through two sizes. At each size the places are read after
 * one pass and again after the next, and the readings are compared control by control.
 */
#include <gtest/gtest.h>

#include <functional>

#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"
#include "tests/main/layout/layout_window.h"
#include "tests/main/layout/pass_places.h"

namespace {

using Window = layout_test::Window;

struct Layout {
    const char* name;
    std::function<void(tavrin::frmBrowse&)> set;
};

// Resized without a pass, then laid out once: the pass a resize of the window runs.
void resizeAndLayOutOnce(Window& t, double width, double height)
{
    tavrin::frmBrowse& w = t.w();
    // Holds back the pass that the move would start; otherwise the first reading could follow two
    // passes and hide a control that settles only on the second.
    w.skipresize1 = QStringLiteral("x");
    w.Move(600, 600, width, height);
    w.skipresize1.clear();
    t.layout();
}

TEST(RepeatedPass, APassAfterAPassMovesNothing)
{
    const Layout layouts[] = {
        {"toolbar mode", [](tavrin::frmBrowse&) {}},
        {"toolbar mode, title bar off", [](tavrin::frmBrowse& w) { w.toffsw = "x"; }},
        {"toolbar mode, maximised",
         [](tavrin::frmBrowse& w) { w.setWindowState(forms::vbMaximized); }},
        {"toolbar mode, XP bars", [](tavrin::frmBrowse& w) { tavrin::ToggleXPStyle1(w); }},
        {"image mode", [](tavrin::frmBrowse& w) { w.mnubut->Click.raise(); }},
        {"square mode", [](tavrin::frmBrowse& w) { w.mnusquare->Click.raise(); }},
        {"favorites area", [](tavrin::frmBrowse& w) { tavrin::ToggleFavoritesArea(w); }},
        {"full screen", [](tavrin::frmBrowse& w) { tavrin::ToggleFullScreen(w); }},
        {"image mode, full screen",
         [](tavrin::frmBrowse& w) {
             w.mnubut->Click.raise();
             tavrin::ToggleFullScreen(w);
         }},
        {"toolbars at the bottom", [](tavrin::frmBrowse& w) { tavrin::ViewMenuCommand(w, 9); }},
        {"no web tabs, thin frame",
         [](tavrin::frmBrowse& w) {
             layout_test::plainWindow(w);
             // Must follow plainWindow, which unchecks this same item.
             w.mnuframe->setChecked(true);
         }},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        Window t;
        tavrin::frmBrowse& w = t.w();
        t.size(11000, 8000);
        l.set(w);
        // From 11000 x 8000 the window first grows, then shrinks by 1800 x 1400, so both
        // directions are tried.
        for (const auto& [width, height] :
             {std::pair{11600.0, 8400.0}, std::pair{9800.0, 7000.0}}) {
            resizeAndLayOutOnce(t, width, height);
            const layout_test::PlaceMap once = layout_test::placesOf(w);
            t.layout();
            // A control whose container alone changed is listed too, with two readings that print
            // alike.
            const QStringList moved = layout_test::movedBetween(once, layout_test::placesOf(w));
            EXPECT_TRUE(moved.isEmpty()) << width << "\n" << qPrintable(moved.join('\n'));
        }
    }
}

} // namespace
