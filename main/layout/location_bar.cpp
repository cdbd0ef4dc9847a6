// The bottom of every browser window: the location bar Label2 with its icon, the zoom box, the
// page progress bar and the status badges; above it the browsers, which end where it begins,
// optionally inside the page frame and the web tab strip. These steps run in every button mode
// after the mode's own steps.

#include <algorithm>
#include <cmath>
#include <optional>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_pass.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"

#include "main/layout/layout_window_vars.h"
namespace tavrin {

namespace layout {

namespace {

// L1.4 and L9.3: the location bar's Top for the window's state.
double locationTop(frmBrowse& f, const Pass& p)
{
    const double SH = f.ScaleHeight();
    if (p.titleOff)
        return SH - (p.maximised ? 300 : 285);
    return SH - (p.maximised ? 290 : 280);
}

// The zoom box stands 10 twips above the bar in a normal window, 15 otherwise; at its first
// placing also 15 while the bands stand above the bar.
void placeLocationParts(frmBrowse& f, const Pass& p, bool bandsAbove)
{
    f.Image19->setTop(f.Label2->Top() + 30);
    f.Combo2(2).setTop(f.Label2->Top() - (p.normal && !bandsAbove ? 10 : 15));
    f.ProgressBar1(0).setTop(f.Label2->Top());
}

} // namespace

void LocationBarStep(frmBrowse& f, Pass& p)
{
    const LayoutState& ls = f.session.layout;
    if (p.toolbar)
        f.mnubclr->setVisible(false);
    f.Image19->setVisible(f.Label2->Visible());
    f.Combo2(2).setVisible(f.Label2->Visible());
    // The bar is drawn at this height, less what the window's foot leaves it, at the pass's end
    // (FitLocationBarToWindow).
    layoutVars(f).locationHeight = p.maximised ? 315 : 310;
    f.Label2->setTop(locationTop(f, p));
    if (p.toolbar && !p.full &&
        (is(f.botsw, "z") || (is(ls.StatusBarHidden, "x") && is(f.botsw, "x"))))
        f.Label2->setTop(f.Label2->Top() - f.CoolBar1->Height());
    placeLocationParts(f, p, is(f.botsw, "x"));
    SetLocationBarBackColor(f);
    if (is(f.botsw, "x") && !p.full && ls.StatusBarHidden.isEmpty())
        f.CoolBar1->setTop(f.Label2->Top() - f.CoolBar1->Height() - 15);
}

void HeightFitSteps(frmBrowse& f, Pass& p)
{
    const LayoutState& ls = f.session.layout;
    const double SH = f.ScaleHeight();
    const bool tabs = !f.tabsw.isEmpty();
    const bool tabsX = is(f.tabsw, "x");
    const bool frame = f.mnuframe->Checked();
    const bool wallFrame = f.mnubclr->Checked();
    const bool borders = f.mnutfb->Checked();
    const bool setUp = f.mnuthfrm->Checked();
    forms::Label& loc = *f.Label2;
    forms::TabStrip& strip = f.TabStrip1(0);

    // L2: the browsers end at the location bar.
    if (p.HEIGHT != loc.Top() - p.TOP + 910) {
        const double g = p.HEIGHT - (loc.Top() - p.TOP) + (strip.Visible() ? 0 : 10);
        if (loc.Visible())
            p.HEIGHT -= g;
        else if (p.toolbar)
            p.HEIGHT = p.HEIGHT - g + LocationBarHeight(f) - 35;
    }
    // L3
    if (!tabs && p.titleOff && p.full && p.thin)
        p.HEIGHT += p.kids ? -5 : 20;
    if (p.kids && !setUp && !tabs) {
        if (p.titleOff)
            p.HEIGHT += p.normal ? -10 : 5;
        else if (p.full && p.normal)
            p.HEIGHT -= 15;
    }
    // L4 to L6
    if (p.kids && f.Picture5->Visible() && (!p.full || !f.mnufull2->Checked())) {
        p.TOP += f.Picture5->Height();
        p.HEIGHT -= f.Picture5->Height();
    }
    if (p.kids && (f.mnubins->Checked() || f.mnuitxt->Checked() || p.full))
        p.TOP += 20;
    if (p.toolbar && setUp && !borders && !p.full)
        p.TOP += tabs ? 25 : 20;
    // L7: without the thin page frame the height is worked out again.
    if (!frame) {
        if (loc.Visible()) {
            const double X = p.maximised ? (tabs ? 45 : 60) : 35;
            p.HEIGHT = SH - p.TOP - LocationBarHeight(f) - X;
        } else {
            double Y = 0;
            if (p.kids && tabsX)
                Y = p.maximised ? 15 : 30;
            else if (tabs)
                Y = p.maximised ? 45 : 65;
            else
                Y = p.maximised ? 80 : 75;
            p.HEIGHT = SH - p.TOP - Y;
            if (p.split)
                p.HEIGHT += !tabs ? 25 : p.kids ? 35 : 80;
        }
        p.HEIGHT += tabs ? 15 : 55;
    }
    // L8
    if (p.toolbar && wallFrame) {
        if (frame)
            p.HEIGHT -= tabsX ? 55 : 15;
        else if (!tabs && !p.normal)
            p.HEIGHT += 10;
    }
    if (p.kids && f.mnubins->Checked() && p.maximised) {
        if (!tabs)
            p.HEIGHT += 10;
        else if (tabsX && wallFrame && !frame)
            p.HEIGHT += 10;
    }
    // L9: the band bar at the bottom.
    if (!p.full) {
        const double coolH = f.CoolBar1->Height();
        if (p.toolbar && is(f.botsw, "x") && ls.StatusBarHidden.isEmpty()) {
            if (wallFrame)
                p.HEIGHT -= 100;
            p.HEIGHT -= coolH;
            f.CoolBar1->setTop(loc.Top() - coolH - 15);
            if (!frame)
                p.HEIGHT += 15;
        }
        if ((p.toolbar && is(f.botsw, "z")) || (is(f.botsw, "x") && is(ls.StatusBarHidden, "x"))) {
            if (!(wallFrame && frame))
                p.HEIGHT -= coolH;
            loc.setTop(locationTop(f, p) - coolH);
            placeLocationParts(f, p, false);
        }
    }
    // L10
    if (is(ls.StatusBarHidden, "x") && p.full && strip.Visible()) {
        p.HEIGHT += 10;
        p.TOP -= 10;
    }
    // L11: the page frame, first part.
    p.F = true;
    if (frame && !((p.kids && is(ls.WallpaperOn, "x")) || (p.toolbar && wallFrame))) {
        p.F = false;
        FramePageArea(f, p.TOP, p.LEFT, p.HEIGHT, p.WIDTH);
        p.TOP = layoutVars(f).wbtop1;
        p.LEFT = layoutVars(f).wbleft1;
        p.HEIGHT = layoutVars(f).wbheight1;
        p.WIDTH = layoutVars(f).wbwidth1;
    }
    // L12
    if (p.toolbar && is(f.bclrsw, "x")) {
        p.WIDTH -= 235;
        p.LEFT = 120;
        if (p.thin) {
            p.TOP += 50;
            p.HEIGHT -= 50;
        }
    }
    if (frame && !borders && wallFrame)
        p.HEIGHT -= 30;
    // L13: the web tab strip.
    strip.setVisible(false);
    f.McToolBar1(0).setVisible(false);
    for (int i : {84, 86, 88, 89, 108, 109, 110, 111, 112})
        showElement(f.ucButton1, i, false);
    if (tabsX) {
        // A window shorter than its bars: the strip keeps its height, and the browsers theirs.
        std::optional<double> kept;
        if (p.kids) {
            strip.setTop(p.TOP + 15);
            const double h = p.titleOff && p.full && p.thin ? p.HEIGHT - 45 : p.HEIGHT - 15;
            if (h >= 0)
                strip.setHeight(h);
            else
                kept = h;
        } else {
            strip.setTop(p.TOP);
            if (p.HEIGHT >= 0)
                strip.setHeight(p.HEIGHT);
            else
                kept = p.HEIGHT;
        }
        strip.setWidth(10);
        if (p.WIDTH >= 0)
            strip.setWidth(p.WIDTH);
        strip.setLeft(p.LEFT);
        if (strip.Style() != 0) {
            if (strip.Placement() == forms::tabPlacementLeft ||
                strip.Placement() == forms::tabPlacementRight)
                p.WIDTH -= 330;
            p.HEIGHT = strip.Placement() == forms::tabPlacementBottom ? strip.Height() - 313
                                                                      : strip.ClientHeight() + 125;
            p.TOP = strip.ClientTop() - 75;
        } else {
            p.TOP = strip.ClientTop();
            p.LEFT = strip.ClientLeft();
            p.HEIGHT = strip.ClientHeight();
            p.WIDTH = strip.ClientWidth();
        }
        if (kept) {
            p.HEIGHT = *kept;
            p.stripHeightKept = true;
        }
        // Fitting a caption sets its button once per character tried: the web-tab bar is drawn
        // once, when every caption is fitted.
        struct HeldBar {
            controls::McToolBar& bar;
            explicit HeldBar(controls::McToolBar& b) : bar(b) { bar.holdRedraw(); }
            ~HeldBar() { bar.releaseRedraw(); }
        } held(f.McToolBar1(0));
        f.SizeWebTabs(p.WIDTH);
        strip.setVisible(true);
        for (int n = 1; n <= browsing::kMaxTabs; ++n)
            f.FitWebTabCaption(n);
        f.ArrangeTabBarButtons();
    }
    // L14: the page frame, second part, and the status indicators.
    if (p.F && setUp) {
        if (!loc.Visible() || (p.kids && is(ls.WallpaperOn, "x")) ||
            (p.toolbar && is(ls.WallpaperOn, "x") && wallFrame)) {
            f.Frame1(0).setHeight(f.WebBrowser1->Height() + 300);
            f.Frame1(0).setVisible(false);
        } else {
            f.ProgressBar1(0).setTop(loc.Top() + 15);
            if (!tabsX) {
                p.HEIGHT -= 45;
                PlacePageFrame(f, p.TOP, p.LEFT, p.HEIGHT, p.WIDTH);
            } else {
                PlacePageFrame(f, strip.Top(), strip.Left(), strip.Height(), strip.Width());
            }
        }
    }
    if (is(ls.StatusBarHidden, "x") && (!p.full || strip.Visible()))
        p.HEIGHT += 10;
    f.Picture6(14).setTop(loc.Top() - 15);
    ArrangeStatusIndicators(f);
}

void LocationBarPaneStep(frmBrowse& f)
{
    const LayoutState& ls = f.session.layout;
    // The bar's reckoned height reaches past the room its top leaves (30 twips in a normal
    // window): it is drawn only down to the foot, and so is its pane.
    f.Label2->setHeight(std::min(LocationBarHeight(f), RoomAtWindowFoot(f, f.Label2->Top())));
    forms::PictureBox& pane = f.Picture6(14);
    if (is(f.butsw, "t") && is(f.xpsw, "x") && !(is(ls.WallpaperOn, "x") && f.mnubclr->Checked())) {
        pane.setHeight(std::min(LocationBarHeight(f), RoomAtWindowFoot(f, pane.Top())));
        pane.setLeft(0);
        // Past any window's right edge, behind the zoom box and the badges; the label itself
        // ends before them (ArrangeStatusIndicators).
        pane.setWidth(5 * forms::Screen().Width());
        pane.ZOrder(1);
        pane.setVisible(f.Label2->Visible());
        return;
    }
    pane.setVisible(false);
}

} // namespace layout

double LocationBarHeight(const frmBrowse& f)
{
    return layoutVars(f).locationHeight;
}

void SetLocationBarHeight(frmBrowse& f, double height)
{
    layoutVars(f).locationHeight = height;
    f.Label2->setHeight(height);
}

double RoomAtWindowFoot(frmBrowse& f, double top)
{
    const double tpp = forms::Screen().TwipsPerPixelY();
    double foot = f.ScaleHeight();
    const forms::CoolBar& bands = *f.CoolBar1;
    if (bands.Visible() && bands.Align() == 2 && bands.Left() < f.ScaleWidth())
        foot -= bands.Height();
    return std::max(0.0, (std::floor(foot / tpp) - std::nearbyint(top / tpp)) * tpp);
}

} // namespace tavrin
