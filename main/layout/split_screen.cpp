// Split screen, top and bottom: the window is maximised, halved and kept as the top window, and
// a second window of the same form opens below it. Both stay in the normal state in their
// full-screen layout; the layout pass pins their outer edges and the loop keeps their heights
// complementary. Closing either ends the split and the top window becomes one maximised window
// with the bars it had before.

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_bands.h"
#include "platform/forms/screen.h"
#include "platform/media/sound.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// The creation lock of a split ("2"): the flag is held and let go on its own here, the window
// frozen and thawed across both windows of the split.
constexpr RedrawLock::Options kCreationFlag{.take = RedrawLock::Take::Seize, .freeze = false};

void releaseCreationLock(frmBrowse& f)
{
    layout::LayoutState& ls = f.session.layout;
    RedrawLock::letGo(f, "2", kCreationFlag);
    ls.SplitCreateState.clear();
    f.Refresh();
    // Thawed whoever froze it: the bottom window ends the lock its top window took.
    win::LockWindowUpdate(0);
}

// Starts the bottom window: a further window opened as every other one, so that it takes the
// profile, its tabs and the top window's hand-over; its first navigation sees SplitSecondPending
// and makes it the lower half. False when it could not be started.
bool startBottomWindow(frmBrowse& top)
{
    TavrinSession& s = top.session;
    if (s.layout.StartSplitBottomWindow)
        return s.layout.StartSplitBottomWindow(top);
    const std::size_t before = s.windows().size();
    top.OpenNewBrowserWindow();
    const auto windows = s.windows();
    return windows.size() > before && windows.back()->isLoaded();
}

} // namespace

void ToggleSplitScreen(frmBrowse& f)
{
    CoreState& core = f.core();
    layout::LayoutState& ls = f.session.layout;
    forms::Screen().setMousePointer(forms::vbHourglass);
    if (f.locksw.isEmpty() && ls.SplitSecondPending.isEmpty()) {
        f.Refresh();
        ls.SplitCreateState = QStringLiteral("2");
        RedrawLock::hold(f, "2", {.take = RedrawLock::Take::Seize});
    }
    f.skipresize = QStringLiteral("b");
    if (!f.mnu2b->Checked() && !f.fulltool.isEmpty())
        f.holdfulltool = f.fulltool;
    f.fulltool.clear();
    if (f.mnubprs->Checked()) {
        PressToolbarButton(f, "Toolbar2", QStringLiteral("split"), true);
        PressToolbarButton(f, "Toolbar11", QStringLiteral("split"), true);
    }
    f.splb = QStringLiteral("x");

    if (f.mnu2b->Checked()) {
        // Ending only asks: the bottom window closes on its next tick.
        core.SplitCloseRequest = QStringLiteral("x");
        if (!is(f.locksw, "2"))
            return;
        releaseCreationLock(f);
        forms::Screen().setMousePointer(forms::vbDefault);
        return;
    }

    const bool top = ls.SplitSecondPending.isEmpty();
    f.wind2.clear();
    core.SplitEndedNotice.clear();
    if (!top) {
        f.wind2 = QStringLiteral("x");
        f.nores = QStringLiteral("x");
        f.setHeight(ls.SplitHalfHeight);
        f.setWidth(ls.SplitWindowWidth);
    }
    f.mnu2b->setChecked(true);
    f.Picture1(0).setVisible(false);
    if (top) {
        if (f.WindowState() != forms::vbMaximized)
            f.setWindowState(forms::vbMaximized);
        ls.SplitTotalHeight = f.Height();
        if (is(f.fullscr, "x")) {
            f.nores = QStringLiteral("x");
            f.Hide();
            ToggleFullScreen(f);
            f.Show();
            f.nores.clear();
        }
    }
    const double width = std::round(f.Width()), height = std::round(f.Height());
    f.nores = QStringLiteral("x");
    if (top)
        ls.SplitWindowWidth = width;
    f.setWindowState(forms::vbNormal);
    if (top) {
        f.setHeight(std::round(height / 2));
        ls.SplitHalfHeight = f.Height();
        f.setTop(-60);
    } else {
        f.setTop(f.Height() - 80);
    }
    f.setWidth(width);
    f.setLeft(-60);
    layoutVars(f).holdtoff = true;
    if (is(f.toffsw, "x")) {
        if (top)
            layoutVars(f).holdtoff = checkedLoadingForm(f.mnutbars, 0);
        ShowTitleBar(f);
    }
    if (top) {
        layoutVars(f).holdhide = f.mnuhide->Checked();
        layoutVars(f).holdfull2 = f.mnufull2->Checked();
        layoutVars(f).holdtbar = f.mnutbar->Checked();
        layoutVars(f).holdthin = f.mnuthin->Checked();
        layoutVars(f).holdmbar1 =
            checkedLoadingForm(f.mnutbars, 1) ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (!ls.CompactSplitScreen.isEmpty()) {
        f.hidesw = QStringLiteral("x");
        f.mnuhide->setChecked(true);
        f.mnufull2->setChecked(true);
        if (f.mnutbars.Exists(0))
            f.mnutbars(0).setChecked(false);
    } else {
        if (f.mnutbars.Exists(0))
            f.mnutbars(0).setChecked(true);
        f.hidesw.clear();
        f.hidesw2.clear();
        f.tabsww.clear();
        f.stlsw.clear();
        f.favsww.clear();
        f.mnuhide->setChecked(false);
        f.mnufull2->setChecked(false);
    }
    f.mnutbar->setChecked(false);
    if (!is(f.butsw, "t") && checkedLoadingForm(f.mnutbars, 1)) {
        f.Picture5->setVisible(false);
        f.Refresh();
        f.mnutbars(1).setChecked(false);
    }
    f.nores.clear();
    if (!top && is(f.butsw, "t")) {
        // The bottom window took toolbar mode from the top one while hidden, which leaves the
        // address box on the form; only a layout outside full screen puts the bars into their
        // bands, and this window goes to full screen first. Built now, the bands hold the bars
        // that the compact bar takes out of them, as the top window's bands did.
        BuildToolbarBands(f);
    }
    if (!is(f.fullscr, "x")) {
        f.fullscr.clear();
        f.fullsw.clear();
        f.skipresize.clear();
        f.coolsw1 = QStringLiteral("x");
        ToggleFullScreen(f);
        f.Refresh();
        if (top && is(f.nobutsw, "x"))
            if (forms::Image* im = f.imgdef.find(12))
                im->Move(3900, 250, 245, 245);
    }
    layoutVars(f).wtp = f.Top();
    layoutVars(f).wwd = f.Width();
    layoutVars(f).wht = f.Height();
    layoutVars(f).wlt = f.Left();
    layoutVars(f).fset = QStringLiteral("x");
    if (top) {
        ls.SplitTopHeight = ls.SplitTopHeightSeen = f.Height();
        ls.SplitSecondPending = QStringLiteral("x");
        ls.SplitTopHwnd = f.hWnd();
        f.skipresize.clear();
        const bool started = startBottomWindow(f);
        // The flag goes; the window stays frozen until the bottom window ends the creation.
        RedrawLock::letGo(f, "2", kCreationFlag);
        if (!started) {
            // The bottom window did not come: the top window is one window again and nothing
            // stays held for a partner that will never answer.
            ls.SplitSecondPending.clear();
            if (!ls.SplitCreateState.isEmpty())
                releaseCreationLock(f);
            core.SplitEndedNotice = QStringLiteral("e");
            EndSplitScreen(f);
        }
    } else {
        ls.SplitBottomHwnd = f.hWnd();
        ls.SplitBottomHeight = ls.SplitBottomHeightSeen = f.Height();
        if (is(ls.SplitCreateState, "2"))
            releaseCreationLock(f);
    }
    forms::Screen().setMousePointer(forms::vbDefault);
}

void PressSplitScreenButton(frmBrowse& f)
{
    const QString click = f.session.browsing.ClickSoundPath;
    if (!click.isEmpty())
        media::playSound(click);
    if (is(f.wind2, "x") && !f.mnu2b->Checked())
        return;
    layout::LayoutState& ls = f.session.layout;
    const QString keep = ls.CompactSplitScreen;
    if (is(f.shft, "x"))
        ls.CompactSplitScreen = is(keep, "x") ? QString() : QStringLiteral("x");
    ToggleSplitScreen(f);
    ls.CompactSplitScreen = keep;
    f.shft.clear();
}

void EndSplitScreen(frmBrowse& f)
{
    CoreState& core = f.core();
    for (forms::Toolbar* bar : {&*f.Toolbar2, &*f.Toolbar11})
        if (forms::ToolbarButton* b = layout::buttonByKey(*bar, QStringLiteral("split"))) {
            b->setStyle(forms::tbrDefault);
            b->setValue(forms::tbrUnpressed);
        }
    if (controls::ucButton* b = f.ucButton1.find(39)) {
        b->setChecked(false);
        b->setButtonStyle(0);
    }
    forms::Screen().setMousePointer(forms::vbHourglass);
    RedrawLock lock(f, "e", {.order = RedrawLock::Order::RefreshClearThaw});
    f.splb.clear();
    f.mnu2b->setChecked(false);
    if (is(f.fullscr, "x")) {
        f.mnuthin->setChecked(true);
        f.fullsw = QStringLiteral("x");
        f.nores = QStringLiteral("x");
        ToggleFullScreen(f);
        f.nores.clear();
        for (QString* s : {&f.thinsw, &f.toffsw, &layoutVars(f).holdthinsw,
                           &layoutVars(f).holdtoffsw, &f.fullscr, &f.fullsw})
            s->clear();
    }
    if (f.mnutbars.Exists(0))
        f.mnutbars(0).setChecked(layoutVars(f).holdtoff);
    f.mnuhide->setChecked(layoutVars(f).holdhide);
    f.mnuthin->setChecked(layoutVars(f).holdthin);
    f.mnufull2->setChecked(layoutVars(f).holdfull2);
    f.mnutbar->setChecked(layoutVars(f).holdtbar);
    if (f.mnutbars.Exists(1))
        f.mnutbars(1).setChecked(is(layoutVars(f).holdmbar1, "True"));
    // The Menu Bar goes back through its own command, which shows the bar (its band in Toolbar
    // mode) in place; the layout pass below places the rest.
    if (f.mnutbars.Exists(1) && f.mnutbars(1).Checked()) {
        f.mnutbars(1).setChecked(false);
        f.skipresize = QStringLiteral("b");
        ToggleBar(f, 1);
        f.skipresize.clear();
    }
    for (QString* s : {&f.hidesw, &f.hidesw2, &f.stlsw, &f.tabsww, &f.favsww})
        s->clear();
    if (f.mnuhide->Checked())
        f.hidesw = QStringLiteral("x");
    if (f.mnutbars.Exists(0) && !f.mnutbars(0).Checked()) {
        f.toffsw = QStringLiteral("x");
        f.capt = f.Caption();
        f.setCaption(QString());
        f.setBorderStyle(forms::vbBSNone);
    }
    if (f.mnuthin->Checked())
        f.thinsw = QStringLiteral("x");
    layoutVars(f).fset.clear();
    f.nores = QStringLiteral("x");
    f.setWindowState(forms::vbMaximized);
    f.Combo1->setVisible(true);
    f.nores.clear();
    LayoutMainWindow(f);
    core.SplitEndedNotice = QStringLiteral("ee");
    lock.release();
    forms::Screen().setMousePointer(forms::vbDefault);
    f.fulltool = f.holdfulltool;
}

bool FollowSplitPartner(frmBrowse& f)
{
    CoreState& core = f.core();
    layout::LayoutState& ls = f.session.layout;
    const bool bottom = is(f.wind2, "x");
    if (!is(layoutVars(f).windowsw, "x")) {
        // Following the partner is no change of this window's own: the layout pass it causes
        // must not mark this window as the one the partner waits for, or the partner's next
        // change would be missed for a tick and taken back by the window that made it.
        if (is(core.SplitStateSync, "x")) {
            f.setWindowState(forms::vbMinimized);
            core.SplitStateSync = QStringLiteral("n");
            layoutVars(f).windowsw.clear();
            return true;
        }
        if (is(core.SplitStateSync, "m")) {
            f.setWindowState(forms::vbNormal);
            core.SplitStateSync.clear();
            layoutVars(f).windowsw.clear();
            return true;
        }
        if (f.WindowState() == forms::vbNormal) {
            if (bottom && ls.SplitTopHeight != ls.SplitTopHeightSeen) {
                f.nores = QStringLiteral("x");
                f.setHeight(ls.SplitTotalHeight - ls.SplitTopHeight);
                f.setTop(ls.SplitTopHeight - 80);
                ls.SplitTopHeightSeen = ls.SplitTopHeight;
                f.nores.clear();
                layoutVars(f).wtp = f.Top();
                layoutVars(f).wht = f.Height();
                LayoutMainWindow(f);
            } else if (!bottom && ls.SplitBottomHeight != ls.SplitBottomHeightSeen) {
                f.nores = QStringLiteral("x");
                f.setHeight(ls.SplitTotalHeight - ls.SplitBottomHeight);
                ls.SplitBottomHeightSeen = ls.SplitBottomHeight;
                f.nores.clear();
                layoutVars(f).wht = f.Height();
                LayoutMainWindow(f);
            }
        }
    }
    if (layoutVars(f).windowsw.isEmpty() && f.WindowState() == forms::vbNormal &&
        f.Top() != layoutVars(f).wtp) {
        layoutVars(f).windowsw = QStringLiteral("bypass");
        LayoutMainWindow(f);
    }
    layoutVars(f).windowsw.clear();
    if (bottom && is(core.SplitCloseRequest, "x")) {
        core.SplitCloseRequest.clear();
        forms::Screen().setMousePointer(forms::vbHourglass);
        forms::Unload(f);
        return true;
    }
    if (!bottom && is(core.SplitEndedNotice, "e"))
        EndSplitScreen(f);
    return false;
}

void ToggleFavoritesAreaBrowser(frmBrowse& f, int)
{
    f.favsww.clear();
    // An area that shows favorites is closed first, so that the toggle below opens it again
    // with the browser instead of closing it.
    if (f.srchsw.isEmpty() && is(f.favsw, "x"))
        f.favsw.clear();
    if (!is(f.srchsw, "b"))
        f.srchsw = QStringLiteral("x");
    ToggleFavoritesArea(f);
}

} // namespace tavrin
