// The one layout pass of a browser window. It runs as the window's resize handler and after
// anything that shows, hides or moves a bar. Each run starts again from the window's size and
// switches: it places every bar for the button mode, works out one rectangle for the browsers,
// puts the current browser into it and hands the rectangle on to tiling, the favorites area,
// the clock and the size file.
//
// The pass may be entered again while it runs (its own size changes raise the resize event).
// skipresize1 "x" stops it at once, skipresize "b" and nores "x" leave only the bookkeeping, and
// the update lock is taken with the tag "fr" only when nobody holds it, so a nested run never
// releases a caller's lock.

#include <algorithm>
#include <cmath>

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/layout/laid_out.h"
#include "main/layout/layout_pass.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/button_modes.h"
#include "platform/forms/docking.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// A top window of a split pair is still split: its loop has yet to take the notice that the
// lower window closed.
bool splitTopWaiting(TavrinSession& session)
{
    for (frmBrowse* w : session.windows())
        if (w && w->isLoaded() && w->wind2.isEmpty() && w->mnu2b->Checked())
            return true;
    return false;
}

} // namespace

using layout::currentBrowser;
using layout::Pass;

namespace layout {

void readWindowFacts(frmBrowse& f, Pass& p)
{
    p.H = f.Height();
    p.maximised = f.WindowState() == forms::vbMaximized;
    p.normal = f.WindowState() == forms::vbNormal;
    p.split = f.mnu2b->Checked();
    p.toolbar = is(f.butsw, "t");
    p.kids = !p.toolbar;
    p.full = is(f.fullscr, "x");
    p.titleOff = is(f.toffsw, "x");
    p.thin = is(f.thinsw, "x");
}

double captionHeight()
{
    return win::GetSystemMetrics(4) * forms::Screen().TwipsPerPixelY();
}

double menuButtonHeight()
{
    return win::GetSystemMetrics(55) * forms::Screen().TwipsPerPixelY();
}

browser::WebBrowser* currentBrowser(frmBrowse& f)
{
    return f.websw <= 1 ? &*f.WebBrowser1 : f.WebBrowser9.find(f.websw);
}

} // namespace layout

namespace {

// The menu-bar pane's height as the pass reads it (M): nothing while the pane is hidden.
double menuPaneHeight(frmBrowse& f)
{
    return f.Picture5->Visible() ? f.Picture5->Height() : 0;
}

// The layout pass's lock ("fr"): taken at one of two points of the pass, each checking that it
// is free with conditions of its own, and let go with a repaint at its end.
constexpr RedrawLock::Options kLayoutLock{.take = RedrawLock::Take::Seize,
                                          .order = RedrawLock::Order::ClearRefreshThaw};

// Z: the end of every run that got past the first guard.
void releaseLayoutLock(frmBrowse& f)
{
    RedrawLock::letGo(f, "fr", kLayoutLock);
}

void takeLayoutLock(frmBrowse& f)
{
    RedrawLock::hold(f, "fr", kLayoutLock);
}

// A1 to A17: guards and bookkeeping. False when the run ends here (the lock is released by the
// caller through step Z unless the first guard returned).
enum class Entry { Return, End, Popup, Main };

Entry enterPass(frmBrowse& f, Pass& p)
{
    CoreState& core = f.core();
    layout::LayoutState& ls = f.session.layout;
    // A1: a window minimised with "to the tray" on goes there.
    MinimizeToTray(f);
    if (is(f.skipresize1, "x"))
        return Entry::Return;
    if (f.locksw.isEmpty() && ls.SplitCreateState.isEmpty() && f.offsw.isEmpty() &&
        f.skipresize.isEmpty())
        takeLayoutLock(f);
    const int state = f.WindowState();
    if (ls.MaximizedSizeTaken.isEmpty() && state == forms::vbMaximized) {
        ls.MaximizedHeight = f.Height();
        ls.MaximizedTop = f.Top();
        ls.MaximizedSizeTaken = QStringLiteral("x");
    }
    // A5: the window count follows minimising and restoring.
    if (state == forms::vbMinimized &&
        (layoutVars(f).laststate.isEmpty() || is(layoutVars(f).laststate, "0") ||
         is(layoutVars(f).laststate, "2")))
        --core.OpenWindowCount;
    if (state != forms::vbMinimized && is(layoutVars(f).laststate, "1")) {
        ++core.OpenWindowCount;
        p.restored = true;
    }
    // A6: random system colours are the user's own again while every window is minimised.
    if (f.mainWindow().mnurand->Checked() && f.loadsw.isEmpty()) {
        if (state == forms::vbMinimized && core.OpenWindowCount == 0 &&
            layoutVars(f).colorsbacksw.isEmpty()) {
            RestoreSystemColors(f.session);
            layoutVars(f).colorsbacksw = QStringLiteral("x");
        } else if (state != forms::vbMinimized && is(layoutVars(f).laststate, "1")) {
            ApplyRandomSystemColors(f.session);
            layoutVars(f).colorsbacksw.clear();
        }
    }
    layoutVars(f).laststate = QString::number(state);
    // A8, A9: the menu-bar pane.
    if ((is(f.nobutsw, "x") || is(f.butsw, "s")) && f.mnutbars.Exists(1) &&
        !f.mnutbars(1).Checked())
        f.Picture5->setVisible(false);
    p.M = menuPaneHeight(f);
    if (f.mnutbars.Exists(3) && f.mnutbars(3).Checked())
        f.tabsw = QStringLiteral("x");
    if (browser::WebBrowser* b = currentBrowser(f)) {
        p.TOP = b->Top();
        p.LEFT = b->Left();
        p.HEIGHT = b->Height();
        p.WIDTH = b->Width();
    }
    layout::readWindowFacts(f, p);
    if (p.maximised) {
        p.dH = ls.MaximizedHeight - f.Height();
        p.dT = ls.MaximizedTop - f.Top();
    }
    if (is(f.unl1, "x")) {
        f.Hide();
        return Entry::End;
    }
    if (is(f.skipresize, "b"))
        return Entry::End;
    if (is(core.StartupState, "x"))
        f.skipresize = QStringLiteral("b");
    // A16: on narrow screens three toolbar buttons make room.
    if (forms::Screen().Width() < 12121) {
        layout::showButton(*f.Toolbar1, 9, false);
        layout::showButton(*f.Toolbar2, 11, false);
        layout::showButton(*f.Toolbar2, 16, false);
    }
    if (is(f.offsw, "x") && is(f.window2, "x")) {
        if (state != forms::vbMinimized && !p.restored)
            LayoutPopupWindow(f);
        return Entry::End;
    }
    return Entry::Main;
}

// B1 to B13: preparation of the main path. False when the run ends here.
bool prepareMainPath(frmBrowse& f, Pass& p)
{
    CoreState& core = f.core();
    layout::LayoutState& ls = f.session.layout;
    const double screenW = forms::Screen().Width();
    if (p.full && is(f.fulltool, "x") && p.toolbar && f.coolfirst.isEmpty() && f.coolsw.isEmpty())
        f.CoolBar1->setLeft(screenW + 1000);
    if (p.full && f.fulltool.isEmpty() && p.toolbar)
        UseFullScreenToolbar(f);
    ShowImageButtons(f);
    f.Command16->setVisible(false);
    // B4: the form's background.
    if (p.kids || f.mnubclr->Checked()) {
        TileFormWallpaper(f);
    } else {
        // A wallpaper tiled in another mode is drawing on the form: clearing the picture takes
        // it away with the drawing, so the plain colour shows.
        f.setAutoRedraw(true);
        f.setPicture(QImage());
        f.Cls();
        if (!(f.mnuchange.Exists(0) && f.mnuchange(0).Checked() && is(f.xpsw, "x"))) {
            f.setBackColor(0x80000004);
            f.Frame1(0).setBackColor(f.PageFrameColor);
        }
        // The location text colour the profile or the Colors menu chose, else the built-in.
        bool chosen = false;
        const qint64 text = f.session.profiles.StatusTextColor.trimmed().toLongLong(&chosen);
        f.Label2->setForeColor(chosen ? win::ColorValue(quint32(text)) : ls.StatusTextColor);
        f.Picture6(14).setBackColor(f.StatusBarBackColor);
        ColorBottomBarButtons(f);
    }
    // B5: the menu bar's wallpaper.
    if (is(ls.WallpaperSuppressed, "x") || (p.kids && is(ls.WallpaperOn, "x")))
        TileMenuBarWallpaper(f);
    else
        f.Picture5->setPicture(QImage());
    // B6: the split partner learns of minimising and restoring.
    if (p.split) {
        if (f.WindowState() == forms::vbMinimized) {
            core.SplitStateSync = QStringLiteral("x");
            layoutVars(f).windowsw = QStringLiteral("x");
        } else if (is(core.SplitStateSync, "n") && p.normal) {
            core.SplitStateSync = QStringLiteral("m");
            layoutVars(f).windowsw = QStringLiteral("x");
        }
    }
    if (is(f.nores, "x")) {
        f.skipresize.clear();
        return false;
    }
    // B8: a split pair moves only at its inner edges.
    if (p.split && is(layoutVars(f).fset, "x") && p.normal &&
        !is(layoutVars(f).windowsw, "bypass")) {
        const bool bottom = is(f.wind2, "x");
        (bottom ? ls.SplitBottomHeight : ls.SplitTopHeight) = f.Height();
        layoutVars(f).windowsw = QStringLiteral("x");
        if (bottom && f.Top() != layoutVars(f).wtp) {
            layoutVars(f).wtp = f.Top();
            layoutVars(f).wht = f.Height();
        }
        if (!bottom && f.Height() != layoutVars(f).wht)
            layoutVars(f).wht = f.Height();
    }
    if (p.split && is(layoutVars(f).fset, "x")) {
        const QString keep = f.skipresize1;
        f.skipresize1 = QStringLiteral("x");
        f.Move(layoutVars(f).wlt, layoutVars(f).wtp, layoutVars(f).wwd, layoutVars(f).wht);
        f.skipresize1 = keep;
    }
    // B9: the split partner closed: back to the geometry from before the split. The notice
    // that the lower window has just closed ("e") is the top window's to act on while it is
    // still split: its loop makes it one whole window again. Taken here first (a pass of the
    // top window, which stays in the normal state while split, or of any other window, before
    // the top window's next tick) the split would never end and the window would stay half high.
    const bool topStillSplit = is(core.SplitEndedNotice, "e") && splitTopWaiting(f.session);
    if ((is(core.SplitEndedNotice, "e") || is(core.SplitEndedNotice, "ee")) && p.normal &&
        !topStillSplit) {
        core.SplitEndedNotice.clear();
        const QString keep = f.skipresize1;
        f.skipresize1 = QStringLiteral("x");
        f.Move(f.holdlt, f.holdtp, f.holdwd, f.holdht);
        f.skipresize1 = keep;
        p.H = f.Height();
    }
    if (p.normal && f.newwidth > f.Width())
        f.newwidth = f.ScaleWidth() - 1000;
    if (f.WindowState() == forms::vbMinimized) {
        f.skipresize.clear();
        return false;
    }
    if (p.restored && f.fullscr.isEmpty()) {
        f.skipresize.clear();
        PaintToolbarGradients(f, QStringLiteral("m"));
        return false;
    }
    if (f.locksw.isEmpty() && ls.SplitCreateState.isEmpty())
        takeLayoutLock(f);
    ResetKidsButtonPositions(f);
    return true;
}

// The height of the web-tab bar's one row of buttons: 22 pixels, the row the browser rectangle
// leaves for it. The strip's own tabs (style 0) stand in a taller row here; the bar then takes
// that row's height, so that none of the strip's tabs shows under it.
int webTabRowPixels(forms::TabStrip& strip)
{
    constexpr int kRow = 22;
    if (strip.Style() != 0 || strip.Placement() == forms::tabPlacementLeft ||
        strip.Placement() == forms::tabPlacementRight)
        return kRow;
    const double row = strip.Placement() == forms::tabPlacementBottom
                           ? strip.Top() + strip.Height() - strip.ClientTop() - strip.ClientHeight()
                           : strip.ClientTop() - strip.Top();
    return std::max(kRow, int(std::lround(row / forms::Screen().TwipsPerPixelY())));
}

// F1 to F20: the browsers into the rectangle, and the hand-offs.
void finishMainPath(frmBrowse& f, Pass& p)
{
    CoreState& core = f.core();
    if (browser::WebBrowser* b = currentBrowser(f)) {
        b->setTop(p.TOP);
        b->setLeft(p.LEFT);
    }
    // A strip that kept its earlier height had the frame's 10 twips taken then; taking them again
    // would shrink the browsers on every pass of a window shorter than its bars.
    if (is(f.tabsw, "x") && f.mnuframe->Checked() && !p.stripHeightKept) {
        f.TabStrip1(0).setHeight(f.TabStrip1(0).Height() - 10);
        p.HEIGHT -= 10;
    }
    // F3: hidden tabs keep their parked Left; a height that would be negative is not applied.
    auto size = [&](browser::WebBrowser& b) {
        b.setTop(p.TOP);
        if (p.HEIGHT >= 0)
            b.setHeight(p.HEIGHT);
        if (p.WIDTH >= 0)
            b.setWidth(p.WIDTH);
    };
    size(*f.WebBrowser1);
    for (int n = 2; n <= browsing::kMaxTabs; ++n)
        if (browser::WebBrowser* b = f.WebBrowser9.find(n))
            size(*b);
    layoutVars(f).topf = p.TOP;
    layoutVars(f).leftf = p.LEFT;
    layoutVars(f).heightf = p.HEIGHT;
    layoutVars(f).widthf = p.WIDTH;
    f.currentBrowserWidth = p.WIDTH;
    if (is(f.verthorz, "v"))
        TileBrowsersVertically(f, p.TOP, p.LEFT, p.HEIGHT, p.WIDTH);
    else if (is(f.verthorz, "h"))
        TileBrowsersHorizontally(f, p.TOP, p.LEFT, p.HEIGHT, p.WIDTH);
    if (f.Visible())
        f.FocusCurrentBrowser();
    if (is(f.favsw, "x")) {
        f.passsw = QStringLiteral("x");
        ToggleFavoritesArea(f);
        p.LEFT = layoutVars(f).wbleft1;
        p.WIDTH = layoutVars(f).wbwidth1;
        f.passsw.clear();
    }
    SaveWindowSize(f);
    if (core.StartupState.isEmpty())
        PlaceTabBarClock(f, p.TOP, p.HEIGHT, p.WIDTH, p.LEFT);
    if (is(core.StartupState, "x")) {
        const double w = f.Width(), h = f.Height();
        RestoreWindowSize(f);
        // The resize events of the restore only kept the bookkeeping: lay out once more at the
        // restored size when this pass is over.
        p.relayout = f.Width() != w || f.Height() != h;
        core.StartupState.clear();
        if (!core.StartupColorScheme.isEmpty()) {
            core.StartupColorScheme = QStringLiteral("LOAD_LOAD") + core.StartupColorScheme;
            RestoreSavedSystemColors(f);
        }
    }
    // F12: Toolbar-mode colours.
    if (p.toolbar && !f.mnubclr->Checked() &&
        !(f.mnuchange.Exists(0) && f.mnuchange(0).Checked() && is(f.xpsw, "x"))) {
        f.setBackColor(f.mnurand->Checked() ? 0x80000004 : 0x8000000F);
        if (!(f.mnutchange1.Exists(2) && f.mnutchange1(2).Checked()))
            f.Frame1(0).setBackColor(f.BackColor());
        if (!(f.mnutchange1.Exists(1) && f.mnutchange1(1).Checked())) {
            f.Picture6(14).setBackColor(f.BackColor());
            ColorBottomBarButtons(f);
        }
    }
    // F14, F15: the location-bar pane follows the location bar.
    if (p.kids && is(f.butsw, "s"))
        PlaceSquareButtons(f);
    f.Picture6(14).setTop(f.Label2->Top() - 15);
    layout::LocationBarPaneStep(f);
    f.ProgressBar1(0).setTop(f.Picture6(14).Top() + 45);
    f.skipresize.clear();
    if (f.fullscr.isEmpty()) {
        layout::showElement(f.Line1, 0, false);
        layout::showElement(f.Line1, 1, false);
    }
    // F17: with the large classic "d7" icons the navigation bar and the pictures, list and
    // meter placed on it come in front of the bands beside them, in this order.
    if (p.toolbar && f.xpsw.isEmpty() && is(f.holdfav1, "d7") && layout::largeToolbarIcons(f)) {
        forms::Control* front[] = {&*f.Toolbar2,          &*f.Command16,         f.Picture1.find(0),
                                   f.Picture1.find(1),    f.WebBrowser9.find(0), &*f.Combo1,
                                   f.ProgressBar1.find(2)};
        for (forms::Control* c : front)
            if (c)
                vb::resumeNext([&] { c->ZOrder(); });
    }
    // F18: a full-screen window the user brought back to the normal state leaves full screen.
    // A nested pass may have left it already; toggling then would enter it again.
    if (p.full && is(f.fullscr, "x") && p.normal && !p.split && layoutVars(f).statesw.isEmpty()) {
        f.skipresize1 = QStringLiteral("x");
        ToggleFullScreen(f);
        f.skipresize1.clear();
        LayoutMainWindow(f);
    }
    // F19: the web-tab button bar covers the strip and draws the tabs.
    forms::TabStrip& strip = f.TabStrip1(0);
    controls::McToolBar& bar = f.McToolBar1(0);
    bar.setWidth(strip.Width());
    bar.setLeft(strip.Left());
    if (const int rowHeight = webTabRowPixels(strip); bar.ButtonsHeight() != rowHeight)
        bar.setButtonsHeight(rowHeight);
    bar.setTop(strip.Placement() == forms::tabPlacementBottom
                   ? strip.Top() + strip.Height() - bar.Height()
                   : strip.Top());
    if (is(f.tabsw, "x") && !(f.mnubackr.Exists(4) && f.mnubackr(4).Checked()) && !bar.Visible()) {
        bar.setVisible(true);
        // The captions fitted while the bar was hidden were fitted to the strip's tabs, which
        // are wider than the bar's buttons: they are fitted again to the buttons that show.
        for (int n = 1; n <= browsing::kMaxTabs; ++n)
            f.FitWebTabCaption(n);
    }
    // The bars docked at the sides stand below the bars the pass showed, hid or resized at
    // the top (and above those at the bottom).
    forms::redockSideControls(f);
    PaintToolbarGradients(f, QStringLiteral("m"));
}

// What the steps before the band step read of the bars that the band step places: the menu-bar
// pane, which the Kids panel's rows stand below, and the two toolbars that the separator lines
// and the compact full-screen bar follow.
struct BandAnchors {
    double menu, top1, height1, top2, height2;
    bool shown1, shown2;
    bool operator==(const BandAnchors&) const = default;
};

BandAnchors bandAnchors(frmBrowse& f)
{
    const forms::Toolbar& t1 = *f.Toolbar1;
    const forms::Toolbar& t2 = *f.Toolbar2;
    return {menuPaneHeight(f), t1.Top(),     t1.Height(), t2.Top(),
            t2.Height(),       t1.Visible(), t2.Visible()};
}

// The steps up to the band step: the Kids panel and the toolbars, the rectangle they leave, the
// location bar.
void stepsBeforeBands(frmBrowse& f, Pass& p)
{
    layout::KidsPanelSteps(f, p);
    layout::ToolbarButtonSteps(f, p);
    layout::KidsClockStep(f, p);
    layout::ToolbarListSteps(f, p);
    layout::KidsCorrectionSteps(f, p);
    layout::ToolbarRectangleStep(f, p);
    layout::LocationBarStep(f, p);
}

} // namespace

void LayoutMainWindow(frmBrowse& f)
{
    if (layout::showKeepsLayout(f))
        return;
    layout::countLayoutRun(f);
    Pass p;
    const Entry e = enterPass(f, p);
    if (e == Entry::Return)
        return;
    if (e == Entry::Main && prepareMainPath(f, p)) {
        layout::readWindowFacts(f, p);
        const Pass start = p;
        stepsBeforeBands(f, p);
        const BandAnchors read = bandAnchors(f);
        layout::ToolbarBandSteps(f, p);
        // The bands' first build in a window (and a bar the band step shows, hides or resizes)
        // moves the menu pane and the toolbars after the steps before it placed the Kids panel's
        // rows and the separator lines from them. Those steps run again from the bars' new
        // places, as the next pass would, so that one pass leaves every control where a second
        // one would; a pass that finds the bars where they were runs them once.
        if (p.toolbar && bandAnchors(f) != read) {
            p = start;
            p.M = menuPaneHeight(f);
            layout::readWindowFacts(f, p);
            stepsBeforeBands(f, p);
            layout::ToolbarBandSteps(f, p);
        }
        layout::HeightFitSteps(f, p);
        layout::ToolbarXPNavigationStep(f, p);
        finishMainPath(f, p);
        layout::recordWholePass(f);
    }
    releaseLayoutLock(f);
    if (p.relayout)
        LayoutMainWindow(f);
}

} // namespace tavrin
