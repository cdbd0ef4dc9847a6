// Full screen: the window maximised with a compact arrangement of its bars. Three strengths:
// plain; with the title bar and menu bar off ("Title Bar/Menubar Off When FullScreen On"); and
// total full screen, which also hides the web tabs, the right-hand toolbar and the favorites
// list and brings them back when full screen ends. The layout pass works out the full-screen
// geometry whenever fullscr is "x"; these routines switch the state and the bars.

#include <cmath>

#include "controls/common/theme_state.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/nav_picture.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/screen.h"
#include "platform/media/sound.h"
#include "platform/vb/error.h"

namespace tavrin {

using layout::button;
using layout::showButton;

namespace {

void titleBarOff(frmBrowse& f)
{
    f.toffsw = QStringLiteral("x");
    f.capt = f.Caption();
    f.setCaption(QString());
    f.setBorderStyle(forms::vbBSNone);
}

// The compact toolbar hides or shows itself by the auto-hide state.
void applyAutoHide(frmBrowse& f)
{
    if (!is(f.butsw, "t") || !(is(f.hidesw, "x") || is(f.hidesw2, "x")))
        return;
    if (is(f.fullscr, "x") && f.fulltool.isEmpty() && f.WindowState() == forms::vbMaximized) {
        f.Picture6(4).setVisible(false);
        f.Toolbar2->setVisible(false);
        f.Combo1->setVisible(false);
        f.ProgressBar1(2).setVisible(false);
        f.Picture1(0).setVisible(false);
        return;
    }
    if (f.xpsw.isEmpty())
        f.Toolbar2->setVisible(true);
    if (!(f.mnuboff.Exists(2) && f.mnuboff(2).Checked())) {
        f.Combo1->setVisible(true);
        f.ProgressBar1(2).setVisible(true);
        f.Picture1(0).setVisible(true);
    }
}

// The compact strip shows pictures without captions, so that the address box and the progress
// bar find room in its one row, and the strip's own buttons (24 to 33 and 35). The Toolbar-mode
// command does the same when it finds the window in full screen; the toggle changes only the
// bar, so that the window's other Toolbar-mode settings stay as the user left them.
void useCompactButtons(frmBrowse& f)
{
    forms::Toolbar& bar = *f.Toolbar2;
    for (int i = 1; i <= 32; ++i)
        if (i != 11 && i != 16)
            if (forms::ToolbarButton* b = button(bar, i))
                b->setCaption(QString());
    for (int i = 24; i <= 33; ++i)
        showButton(bar, i, true);
    showButton(bar, 35, true);
}

// The navigation picture follows the bar size; the layout pass then places everything.
void reloadNavigationPicture(frmBrowse& f)
{
    f.WebBrowser9(0).setVisible(false);
    f.Timer1->setEnabled(false);
    const QString page = NavImagePagePath(f);
    if (is(f.butsw, "t"))
        f.WebBrowser9(0).Navigate2(page);
    LayoutMainWindow(f);
    f.Timer1->setEnabled(true);
}

void leaveKidsPanel(frmBrowse& f)
{
    const bool maxOrSplit = f.WindowState() == forms::vbMaximized || f.mnu2b->Checked();
    const double M = f.Picture5->Visible() ? f.Picture5->Height() : 0;
    f.Command1->Move(720, 120);
    f.Command2->Move(2160, 120);
    f.Command3->setTop(120);
    f.Command12->setTop(120);
    f.Command8->Move(6120, 480, 1335);
    f.Command8->setCaption(QStringLiteral("Favorites"));
    if (maxOrSplit) {
        f.Command8->Move(10520, 620);
        f.Command11->Move(10520, 1020);
    }
    auto im = [&](int i, double left, double top, double w = 0, double h = 0) {
        if (forms::Image* p = f.imgdef.find(i)) {
            if (left >= 0)
                p->setLeft(left);
            p->setTop(top);
            if (w > 0) {
                p->setWidth(w);
                p->setHeight(h);
            }
        }
    };
    if (maxOrSplit)
        im(15, 3740, 440, 495, 495);
    im(0, 240, 120);
    im(1, 3240, 120);
    f.Label1->setTop(120 + M);
    f.Combo1->setTop(120);
    f.ProgressBar1(1).setTop(480);
    if (maxOrSplit && !is(f.butsw, "t"))
        f.ProgressBar1(1).setVisible(true);
    im(8, -1, 150);
    im(2, 240, 840, 495, 495);
    im(3, 3240, 840, 495, 495);
    im(5, 5400, 840, 495, 495);
    im(9, 8160, 500, 255, 255);
    im(11, -1, 480);
    f.Image2->setTop(120);
    f.Image2->setHeight(1275);
    f.Image2->setWidth(1575);
    f.Image1->Move(7810, 900);
    if (!is(f.imoffsw, "x")) {
        const bool clock = f.mnuclock->Checked();
        f.picClock->setVisible(clock);
        f.Image2->setVisible(!clock);
    } else {
        f.picClock->setVisible(false);
        f.Image2->setVisible(false);
    }
    // The Kids panel's pictures come back only in the Kids modes: in Toolbar mode they would be
    // drawn over the band bar and the browsers.
    if (!is(f.butsw, "t"))
        for (int i : {15, 2, 3, 4, 5, 9, 7})
            layout::showElement(f.imgdef, i, true);
    f.Image19->setVisible(true);
    f.Combo2(2).setVisible(true);
    if (!is(f.session.layout.StatusBarHidden, "x"))
        f.Label2->setVisible(true);
    if (is(f.butsw, "s"))
        for (forms::CommandButton* b : {&*f.Command4, &*f.Command5, &*f.Command6, &*f.Command7,
                                        &*f.Command8, &*f.Command11, &*f.Command13})
            b->setVisible(true);
    showButton(*f.Toolbar2, 35, false);
}

} // namespace

void SetFullScreen(frmBrowse& f)
{
    if (!is(f.fullscr, "x")) {
        f.Combo1->setWidth(2895);
        f.ProgressBar1(1).setWidth(2655);
        f.Command3->setLeft(7560);
        for (int i : {8, 9})
            if (forms::Image* p = f.imgdef.find(i))
                p->setLeft(8160);
        showButton(*f.Toolbar2, 35, true);
        layout::showElement(f.imgdef, 7, false);
        f.fullscr = QStringLiteral("x");
        if (is(f.butsw, "t") && f.fulltool.isEmpty())
            useCompactButtons(f);
    } else {
        f.fullscr.clear();
        f.hidesw2.clear();
        if (f.fulltool.isEmpty()) {
            for (int i = 16; i <= 23; ++i)
                showButton(*f.Toolbar2, i, false);
            showButton(*f.Toolbar2, 34, false);
            showButton(*f.Toolbar2, 35, false);
            // The compact strip's own buttons go as well, as the Toolbar-mode switch hides them.
            for (int i = 24; i <= 32; ++i)
                showButton(*f.Toolbar2, i, false);
            // The bar goes back into the band bar (the XP look's build of the bands parks it
            // there without a band of its own), where it wraps its buttons as the band's width
            // allows; in Toolbar mode the bars take their captions from the caption menus again.
            f.Toolbar2->setContainer(*f.CoolBar1);
            f.Toolbar2->setWrappable(true);
            if (is(f.butsw, "t"))
                SetToolbarCaptions(f);
        }
        if (is(f.tabsww, "x")) {
            f.tabsw = f.tabsww;
            f.tabsww.clear();
            f.TabStrip1(0).setPlacement(layoutVars(f).tabpos.toInt());
            f.TabStrip1(0).setVisible(true);
            if (!(f.mnubackr.Exists(4) && f.mnubackr(4).Checked()))
                f.McToolBar1(0).setVisible(true);
            if (f.mnutbars.Exists(3))
                f.mnutbars(3).setChecked(true);
            f.mnutabs->setChecked(true);
        }
        if (is(f.stlsw, "x")) {
            f.stlsw.clear();
            if (f.mnutbars.Exists(2))
                f.mnutbars(2).setChecked(true);
            f.Toolbar4->setVisible(true);
            f.Toolbar3->setVisible(false);
        }
        if (is(f.favsww, "x")) {
            f.favsww.clear();
            ToggleFavoritesArea(f);
        }
        leaveKidsPanel(f);
    }
    reloadNavigationPicture(f);
}

// The title-bar and menu-bar treatment of full screen; `entering` picks the half.
void SetFullScreenBars(frmBrowse& f, bool entering)
{
    f.skipresize = QStringLiteral("b");
    if (!entering) {
        if (!is(layoutVars(f).holdthinsw, "x")) {
            f.thinsw.clear();
            f.mnuthin->setChecked(false);
        }
        if (!is(layoutVars(f).holdtoffsw, "x"))
            ShowTitleBar(f);
        f.skipresize.clear();
        return;
    }
    layoutVars(f).holdthinsw = f.thinsw;
    if (!is(layoutVars(f).statesw, "x"))
        layoutVars(f).holdtoffsw = f.toffsw;
    const bool off = f.mnufull2->Checked() || is(f.hidesw2, "x");
    if (off && f.mnutbars.Exists(0))
        f.mnutbars(0).setChecked(false);
    if (!is(f.toffsw, "x") && off && f.fulltasksw.isEmpty())
        titleBarOff(f);
    f.fullscr.clear();
    if (!is(f.butsw, "t"))
        f.skipresize.clear();
    SetFullScreen(f);
    f.skipresize.clear();
    if (is(f.butsw, "t"))
        LayoutMainWindow(f);
    applyAutoHide(f);
}

void HideBarsForFullScreen(frmBrowse& f)
{
    f.hidesw2 = QStringLiteral("x");
    f.tabsww = f.tabsw;
    layoutVars(f).tabpos = QString::number(f.TabStrip1(0).Placement());
    f.tabsw.clear();
    f.TabStrip1(0).setVisible(false);
    f.McToolBar1(0).setVisible(false);
    if (f.mnutbars.Exists(3))
        f.mnutbars(3).setChecked(false);
    f.mnutabs->setChecked(false);
    if (f.mnutbars.Exists(2) && f.mnutbars(2).Checked()) {
        f.stlsw = QStringLiteral("x");
        f.mnutbars(2).setChecked(false);
        f.Toolbar3->setVisible(false);
        f.Toolbar4->setVisible(false);
    }
    if (is(f.favsw, "x") && f.srchsw.isEmpty()) {
        f.favsw.clear();
        f.favsww = QStringLiteral("x");
        HideFavoritesAreaControls(f, {});
        // The list is away: its buttons no longer show pressed.
        for (const char* bar : {"Toolbar2", "Toolbar3", "Toolbar4", "Toolbar11"})
            PressToolbarButton(f, bar, QStringLiteral("favorites"), false);
        f.favb.clear();
    }
}

void ToggleFullScreen(frmBrowse& f)
{
    RedrawLock lock(f, "f", {.order = RedrawLock::Order::RefreshThawClear});
    const bool entering = f.fullscr.isEmpty();
    if (entering && f.WindowState() == forms::vbNormal && !f.mnu2b->Checked()) {
        f.skipresize = QStringLiteral("b");
        f.setWindowState(forms::vbMaximized);
        f.skipresize.clear();
    }
    // The taskbar is never auto-hidden here, so covering it means taking the title bar off.
    if (f.WindowState() == forms::vbMaximized && entering && !f.mnu2b->Checked() &&
        (is(f.fulltasksw, "x") || is(f.fulltasksw1, "x"))) {
        if (f.mnufull2->Checked() || is(f.fulltasksw1, "x")) {
            f.skipresize1 = QStringLiteral("x");
            layoutVars(f).holdtoffsw = f.toffsw;
            titleBarOff(f);
            f.setWindowState(forms::vbNormal);
            f.skipresize1.clear();
            layoutVars(f).statesw = QStringLiteral("x");
        }
        f.fulltasksw1.clear();
    }
    // The compact bar shows its captions below the pictures. The bars parked with the band bar
    // keep theirs: a band row measured with taller buttons would stay that tall when they come
    // back, and leaving full screen sets every bar's captions from the caption menus anyway.
    if (is(f.butsw, "t") && f.fulltool.isEmpty())
        f.Toolbar2->setTextAlignment(forms::tbrTextAlignBottom);
    // With "stay pressed" a running AutoBrowse or AutoRefresh shows on the bars it comes to.
    if (f.mnubprs->Checked()) {
        for (const char* bar : {"Toolbar1", "Toolbar2"}) {
            if (is(f.atbb, "x"))
                PressToolbarButton(f, bar, QStringLiteral("autob"), true);
            if (is(f.atrb, "x"))
                PressToolbarButton(f, bar, QStringLiteral("autor"), true);
        }
    }
    // Leaving full screen always leaves, whatever "Title Bar/Menubar Off" says now: only an
    // entry takes the title-bar treatment.
    bool barsDone = false;
    if (is(f.fullsw, "x")) {
        SetFullScreenBars(f, false);
    } else if (entering && (f.mnufull2->Checked() || is(f.hidesw2, "x") || is(f.fulltasksw, "x"))) {
        SetFullScreenBars(f, true);
        f.fullsw = QStringLiteral("x");
        barsDone = true;
    }
    if (!barsDone) {
        f.fullsw.clear();
        SetFullScreen(f);
        if (f.fullscr.isEmpty() && is(f.butsw, "t") && is(f.xpsw, "x"))
            f.xpfirst = QStringLiteral("zz");
        f.skipresize.clear();
        applyAutoHide(f);
    }
    // The full-screen buttons of every bar show the state, pressed only with "stay pressed".
    const bool press = is(f.fullscr, "x") && f.mnubprs->Checked();
    PressToolbarButton(f, "Toolbar2", QStringLiteral("fullscreen"), press);
    PressToolbarButton(f, "Toolbar11", QStringLiteral("fullscreen"), press);
    PressToolbarButton(f, "Toolbar3", QStringLiteral("fullscr"), press);
    PressToolbarButton(f, "Toolbar4", QStringLiteral("fullscr"), press);
    if (press)
        f.fulb = QStringLiteral("x");
    else
        f.fulb.clear();
    if (is(layoutVars(f).statesw, "x")) {
        f.setWindowState(forms::vbMaximized);
        layoutVars(f).statesw.clear();
    }
    if (is(f.butsw, "t") && is(f.fulltool, "x") && is(f.fullscr, "x") &&
        f.WindowState() == forms::vbMaximized) {
        f.CoolBar1->setLeft(forms::Screen().Width() + 1000);
        f.Toolbar2->setVisible(false);
        f.Picture1(0).setVisible(false);
        f.ProgressBar1(2).setVisible(false);
        f.Picture6(4).setVisible(false);
    }
}

void PressFullScreenButton(frmBrowse& f)
{
    if (is(f.butsw, "t"))
        f.CoolBar1->setVisible(true);
    const QString click = f.session.browsing.ClickSoundPath;
    if (!click.isEmpty() && !is(f.core().StartupState, "z"))
        media::playSound(click);
    f.hidesw2.clear();
    f.xpsw1 = QStringLiteral("x");
    if (f.fullscr.isEmpty() && is(f.shft, "x"))
        HideBarsForFullScreen(f);
    ToggleFullScreen(f);
    f.xpsw1.clear();
    f.shft.clear();
}

void TakeOutOfBand(frmBrowse& f, forms::Control& c)
{
    forms::BandCollection& bands = f.CoolBar1->Bands();
    for (int i = 1; i <= bands.Count(); ++i)
        if (bands.Item(i).Child() == &c)
            bands.Item(i).setChild(nullptr);
    c.setContainer(f);
}

void UseFullScreenToolbar(frmBrowse& f)
{
    for (int i : {0, 1, 2, 3, 4, 10, 11, 12, 13})
        layout::showElement(f.Picture6, i, false);
    // The compact bar stands on the window itself: the band bar goes out of sight, and
    // whatever stayed in it would go with it. The bands let go of what leaves them, so that the
    // parked band bar arranging its bands does not pull the bar back to its band's place; the
    // next build of the bands puts everything back.
    TakeOutOfBand(f, *f.Toolbar2);
    TakeOutOfBand(f, *f.Combo1);
    for (int i : {10, 11, 12, 13})
        if (forms::PictureBox* p = f.Picture6.find(i))
            TakeOutOfBand(f, *p);
    TakeOutOfBand(f, f.ProgressBar1(2));
    forms::CoolBar& cool = *f.CoolBar1;
    if (cool.Align() != 0)
        cool.setAlign(0);
    cool.setLeft(forms::Screen().Width() + 10000);
    // The menu bar goes along, docked across the top above the compact bar.
    const bool menu = f.mnutbars.Exists(1) && f.mnutbars(1).Checked();
    forms::PictureBox& menuPane = *f.Picture5;
    TakeOutOfBand(f, menuPane);
    if (menuPane.Align() != 1) {
        menuPane.setAlign(1);
        if (menu)
            menuPane.setVisible(true);
    }
    if (f.mnufull2->Checked() || is(f.hidesw2, "x") || !menu)
        menuPane.setVisible(false);
    f.Toolbar8(0).setVisible(false);
    f.Toolbar9->setVisible(false);
    f.Picture3(0).setVisible(false);
    f.Picture6(5).setVisible(false);
    f.Toolbar10->setVisible(false);
    f.Toolbar11->setVisible(false);
    forms::Toolbar& bar = *f.Toolbar2;
    showButton(bar, 34, true);
    showButton(bar, 35, true);
    bar.setAppearance(f.mnutfb->Checked() ? 1 : 0);
    // One row: the fitting drops buttons from the right end until the progress bar's place
    // fits, which a bar that wrapped its buttons onto a second row would never find.
    bar.setWrappable(false);
    // Docked across the top, below the menu bar when that shows.
    const double top = menuPane.Visible() ? menuPane.Top() + menuPane.Height() : 0;
    bar.Move(0, top, f.ScaleWidth(), bar.Height());
    // The address box, the progress bar and the busy picture stand over their placeholder
    // buttons, so they go in front of the bar that has just come onto the window.
    f.Combo1->ZOrder();
    f.ProgressBar1(2).ZOrder();
    f.Picture1(0).ZOrder();
    // The saved XP colours have a full-screen colour of their own for the navigation picture's
    // pages; they are written again when it differs from what they hold.
    if (is(controls::themeState().XpColorsLoaded, "x")) {
        QString& mode = toolbarState(f).ReentryMode;
        const QString keep = mode;
        mode = QStringLiteral("zz");
        vb::resumeNext([&] { WriteNavImagePages(f); });
        mode = keep;
    }
}

void FitFullScreenToolbar(frmBrowse& f)
{
    if (!is(f.butsw, "t") || !is(f.fullscr, "x"))
        return;
    forms::Toolbar& t = *f.Toolbar2;
    for (int i = 1; i <= 33; ++i)
        showButton(t, i, true);
    if (!f.mnutfb->Checked())
        for (int i : {6, 11, 16, 23})
            showButton(t, i, false);
    for (int i : {11, 21, 23})
        showButton(t, i, false);
    const double screenW = forms::Screen().Width();
    if (screenW < 12121)
        showButton(t, 16, false);
    const bool textRight = f.mnutrgt.Exists(0) && f.mnutrgt(0).Checked();
    if (screenW > 15360 && f.Width() > (textRight ? 14500 : 15100))
        showButton(t, 21, true);
    const bool large = layout::largeToolbarIcons(f);
    if (large)
        showButton(t, 16, false);
    auto width = [&](int i) {
        forms::ToolbarButton* b = button(t, i);
        return b ? b->Width() : 0.0;
    };
    if (forms::ToolbarButton* b = button(t, 34))
        b->setWidth(width(1));
    showButton(t, 22, false);
    if (!large && f.Width() < 13286)
        for (int i = 16; i <= 22; ++i)
            showButton(t, i, false);
    double margin = 500;
    if (large) {
        for (int i : {12, 17, 18, 19, 20, 21, 22})
            showButton(t, i, false);
    } else {
        if (forms::ToolbarButton* b35 = button(t, 35)) {
            f.Picture1(0).setHeight(b35->Height());
            f.Picture1(0).setWidth(b35->Width());
        }
        margin = std::round(f.Picture1(0).Width() + width(1) - 150);
    }
    forms::ToolbarButton* progress = layout::buttonByKey(t, QStringLiteral("progressbar"));
    for (int i = 33; i >= 1 && progress; --i) {
        if (large && i == 23)
            margin = f.Picture1(0).Width() + width(1) - 500;
        if (progress->Left() + width(1) + margin <= f.Width())
            break;
        if (i == 23)
            continue;
        showButton(t, i, false);
        if (i == 17 || i == 7) {
            showButton(t, i - 1, false);
            --i;
        }
    }
    showButton(t, 11, false);
    showButton(t, 23, false);
}

void ToggleAutoHideToolbar(frmBrowse& f)
{
    f.mnuhide->setChecked(!f.mnuhide->Checked());
    const bool compact = is(f.butsw, "t") && is(f.fullscr, "x") && f.fulltool.isEmpty();
    if (!f.mnuhide->Checked()) {
        f.hidesw.clear();
        f.hidesw2.clear();
        f.tabsww.clear();
        f.stlsw.clear();
        f.favsww.clear();
        if (compact) {
            if (is(f.xpsw, "x") && f.mnutbars.Exists(4) && f.mnutbars(4).Checked())
                f.Picture6(4).setVisible(true);
            f.Toolbar2->setVisible(true);
            f.Combo1->setVisible(true);
            f.ProgressBar1(2).setVisible(true);
            f.Picture1(0).setVisible(true);
            LayoutMainWindow(f);
        }
        return;
    }
    f.hidesw = QStringLiteral("x");
    if (compact && (f.mnu2b->Checked() || f.WindowState() != forms::vbNormal)) {
        f.Picture6(4).setVisible(false);
        f.Toolbar2->setVisible(false);
        f.Combo1->setVisible(false);
        f.ProgressBar1(2).setVisible(false);
        f.Picture1(0).setVisible(false);
        LayoutMainWindow(f);
    }
}

void ToggleFullScreenBarsOff(frmBrowse& f)
{
    f.mnufull2->setChecked(!f.mnufull2->Checked());
}

} // namespace tavrin
