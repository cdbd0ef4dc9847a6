/*
 * Switches a browser window between picture buttons, square push buttons and toolbars. The mode is
 * spread over butsw ("t" or "s"), nobutsw ("x" while the picture panel is on) and three menu
 * checks, and the commands keep these in step. Entering Toolbar mode saves the window's colours in
 * holdbc and holdfc; leaving it puts them back, so the two routines work as a pair. The commands
 * change flags and visibility first and lay the window or panel out last, and the order in which
 * butsw is set decides what a nested mode command does.
 */
#include "main/toolbars/button_modes.h"

#include "controls/common/theme_state.h"
#include "main/colours/colours_members.h"
#include "main/colours/profile_colours.h"
#include "main/colours/system_colours.h"
#include "main/colours/wallpaper_clock.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"

namespace tavrin {

namespace {

// Shared by the picture panel and Toolbar mode. The list has no Command9 or Command10.
void hideCommandButtons(frmBrowse& f)
{
    for (forms::CommandButton* b :
         {&*f.Command1, &*f.Command2, &*f.Command3, &*f.Command4, &*f.Command5, &*f.Command6,
          &*f.Command7, &*f.Command8, &*f.Command11, &*f.Command12, &*f.Command13, &*f.Command14})
        step([&] { b->setVisible(false); });
}

// An index without a picture is skipped, so callers can loop over a range with gaps.
void showImage(frmBrowse& f, int i, bool v)
{
    if (forms::Image* im = f.imgdef.find(i))
        step([&] { im->setVisible(v); });
}

void showButtonAsStep(forms::Toolbar& bar, int i, bool v)
{
    step([&] { bar.Buttons(i).setVisible(v); });
}

forms::ToolbarButton* buttonWithKey(forms::Toolbar& bar, const char* key)
{
    // Buttons count from 1 and the first match wins. A bar without the key gives nullptr, which
    // callers must test.
    const QString k = QString::fromLatin1(key);
    for (int i = 1; i <= bar.Buttons().Count(); ++i)
        if (bar.Buttons(i).Key() == k)
            return &bar.Buttons(i);
    return nullptr;
}

// Pictures or clock on the right, as the options say.
void showRightSide(frmBrowse& f)
{
    // Only the chosen one of clock and pictures is made visible; this branch leaves the other as
    // it was.
    if (!is(f.imoffsw, "x")) {
        if (f.mnuclock->Checked())
            step([&] { f.picClock->setVisible(true); });
        else
            step([&] { f.Image2->setVisible(true); });
    } else {
        step([&] { f.picClock->setVisible(false); });
        step([&] { f.Image2->setVisible(false); });
    }
}

// Leaves Toolbar mode for a picture mode. The thin frame Toolbar mode shows now is the one it
// takes again when the person comes back to it: the trip through a picture mode (F2, F3, then
// F4) gives the window back as it was, and a thin frame turned on or off since the last saved
// toolbar layout is not lost on the way.
void leaveToolbarModeForPictures(frmBrowse& f)
{
    // Must be read before LeaveToolbarMode, which can set the mnuframe check itself from the
    // profile's flag.
    toolbarState(f).ThinFrameFlag = f.mnuframe->Checked() ? QStringLiteral("x") : QString();
    LeaveToolbarMode(f);
}

} // namespace

bool InToolbarMode(const frmBrowse& f)
{
    return is(f.butsw, "t");
}

void TurnImageModeOff(frmBrowse& f)
{
    ToolbarState& s = toolbarState(f);
    // This flag makes SetImageButtonMode skip its own test and flip of the check, so the cleared
    // check leads to its off branch. It is emptied afterwards, or the next F2 would skip them too.
    s.nobutsw1 = QStringLiteral("x");
    step([&] { f.mnubut->setChecked(false); });
    SetImageButtonMode(f);
    s.nobutsw1.clear();
}

void SetImageButtonMode(frmBrowse& f)
{
    RedrawLock lock(f, "b");
    double T = 0;
    QString& rebuild = f.session.newWindows.ImagePanelRebuild;
    // The request is used up by one call. T stays 0, and leaving Toolbar mode and the check tests
    // are skipped.
    if (is(rebuild, "x")) {
        // Only the panel is laid out again, in place.
        rebuild.clear();
    } else {
        if (is(f.butsw, "t"))
            leaveToolbarModeForPictures(f);
        // Measured after Toolbar mode is left, because that step decides whether Picture5 is
        // visible. A hidden bar counts as 0.
        step([&] { T = f.Picture5->Visible() ? f.Picture5->Height() : 0; });
        if (is(f.loadsw, "e")) {
            return;
        }
        if (!is(toolbarState(f).nobutsw1, "x")) {
            // F2 never turns Image mode off.
            if (f.mnubut->Checked()) {
                return;
            }
            f.mnubut->setChecked(true);
        }
        // Without nobutsw1 the check has just been set, so this off branch serves callers that
        // cleared it and set nobutsw1, as TurnImageModeOff does.
        if (!f.mnubut->Checked()) {
            f.nobutsw.clear();
            step([&] { f.Command14->setVisible(false); });
            step([&] {
                f.Label1->setCaption(f.mnuabld->Checked() ? QStringLiteral("   Addr")
                                                          : QStringLiteral("Address"));
            });
            // F2 pressed in Square mode leaves butsw at "s", so turning the pictures off brings
            // the push buttons back. With another value they stay hidden.
            if (is(f.butsw, "s")) {
                showRightSide(f);
                for (forms::CommandButton* b :
                     {&*f.Command1, &*f.Command2, &*f.Command3, &*f.Command4, &*f.Command5,
                      &*f.Command6, &*f.Command7, &*f.Command8, &*f.Command11, &*f.Command12,
                      &*f.Command13})
                    step([&] { b->setVisible(true); });
                // The width is in twips: 1215 / 15 is 81 pixels.
                step([&] { f.Command1->setWidth(1215); });
            }
            for (int i = 0; i <= 10; ++i)
                if (forms::Label* l = f.Label3.find(i))
                    step([&] { l->setVisible(false); });
            for (int i = 0; i <= 4; ++i)
                if (forms::Label* l = f.Label5.find(i))
                    step([&] { l->setVisible(false); });
            PlaceSquareModePictures(f, T);
            step([&] { LayoutMainWindow(f); });
            return;
        }
    }
    // The other two mode commands test this flag to learn whether they must turn the picture panel
    // off.
    f.nobutsw = QStringLiteral("x");
    hideCommandButtons(f);
    // SetSquareButtonMode does its work only while this check is clear, so clearing it lets F3
    // switch back.
    step([&] { f.mnusquare->setChecked(false); });
    LayoutImagePanel(f, T);
}

void SetSquareButtonMode(frmBrowse& f)
{
    RedrawLock lock(f, "q");
    if (is(f.butsw, "t"))
        leaveToolbarModeForPictures(f);
    if (!f.mnusquare->Checked()) {
        f.mnusquare->setChecked(true);
        // Set before TurnImageModeOff, whose off branch shows the push buttons only when butsw is
        // "s".
        f.butsw = QStringLiteral("s");
        if (is(f.nobutsw, "x"))
            TurnImageModeOff(f);
        f.imgsw.clear();
        step([&] { f.Image2->setTop(120); });
        step([&] { f.mnubut->setChecked(false); });
        for (forms::CommandButton* b :
             {&*f.Command1, &*f.Command2, &*f.Command8, &*f.Command3, &*f.Command12})
            step([&] { b->setVisible(true); });
        // In full screen this command asks only for the five buttons above; otherwise these six
        // join them.
        if (!is(f.fullscr, "x"))
            for (forms::CommandButton* b : {&*f.Command5, &*f.Command6, &*f.Command11, &*f.Command7,
                                            &*f.Command4, &*f.Command13})
                step([&] { b->setVisible(true); });
        PlaceSquareModeImages(f);
        step([&] { LayoutMainWindow(f); });
    }
}

// Runs in two parts: the switch proper, skipped when byp is "mnut", and the hiding of the picture
// modes' controls, which both cases share.
void SetToolbarButtonMode(frmBrowse& f)
{
    const bool onlyHide = is(f.byp, "mnut");
    if (!onlyHide) {
        // Starts true, so a check that could not be read counts as set and the command returns.
        bool on = true;
        step([&] { on = f.mnutool1->Checked(); });
        if (on)
            return;
        // Held by name, not by a scoped object, so it must be matched by letGo at the end. The
        // return above comes before it is taken, and the "mnut" return below is on a path that
        // never takes it.
        RedrawLock::hold(f, "t");
        if (is(f.nobutsw, "x"))
            TurnImageModeOff(f);
        // Colours are saved only when coming from another mode. Saving them again while butsw is
        // "t" would replace the picture modes' colours with those of Toolbar mode.
        if (!is(f.butsw, "t")) {
            f.colours().holdbc = f.BackColor();
            if (!(f.colours().mnutchange->Checked() && is(f.xpsw, "x")))
                // Kept as the profile writes colours: signed, so a system colour reads back.
                f.colours().holdfc = ColourText(f.Label2->ForeColor());
        }
        // Set only after TurnImageModeOff: the nested SetImageButtonMode runs LeaveToolbarMode
        // when it finds "t" here.
        f.butsw = QStringLiteral("t");
        f.mnutool1->setChecked(true);
        step([&] { f.mnusquare->setChecked(false); });
        step([&] { f.mnubut->setChecked(false); });
        forms::Toolbar& bar2 = *f.Toolbar2;
        if (!is(f.fullscr, "x") || is(f.fulltool, "x")) {
            step([&] { f.Toolbar1->setVisible(true); });
            step([&] { bar2.setVisible(true); });
            step([&] {
                if (checked(f.mnutbars, 9))
                    f.Toolbar8(0).setVisible(true);
            });
            if (!f.mnularge->Checked() && !f.mnusmall->Checked() && checked(f.mnutrgt, 0)) {
                // Text on the right is applied again for the bars just shown.
                toolbarState(f).rgtsw = QStringLiteral("x");
                step([&] { f.mnutrgt(0).Click.raise(); });
            }
            // The compact strip below shows these buttons, so they are hidden again for the full
            // toolbars.
            for (int i = 24; i <= 32; ++i)
                showButtonAsStep(bar2, i, false);
            showButtonAsStep(bar2, 33, true);
            step([&] { f.ProgressBar1(2).setVisible(true); });
            step([&] { f.Combo1->ZOrder(); });
            step([&] { f.ProgressBar1(2).ZOrder(); });
            step([&] { f.Combo1->setTop(f.Toolbar1->Top() + 50); });
            step([&] {
                forms::ProgressBar& pb = f.ProgressBar1(2);
                // Centres the progress bar on the toolbar: top 400, height 600 and a bar 200 high
                // give 400 + 300 - 100 = 600.
                pb.setTop(bar2.Top() + bar2.Height() / 2 - pb.Height() / 2);
            });
        } else {
            // Full screen without its toolbars: the navigation bar alone, as a compact strip.
            step([&] { f.Toolbar1->setVisible(false); });
            step([&] {
                bar2.setTop(0);
                bar2.setVisible(true);
            });
            for (int i = 1; i <= 32; ++i)
                if (i != 11 && i != 16)
                    step([&] { bar2.Buttons(i).setCaption(QString()); });
            for (int i = 24; i <= 33; ++i)
                showButtonAsStep(bar2, i, true);
            showButtonAsStep(bar2, 35, true);
            // The address box and the progress bar are laid over placeholder buttons. Their
            // positions are read after the caption and visibility changes, since those move the
            // buttons along the bar.
            step([&] {
                if (forms::ToolbarButton* combo = buttonWithKey(bar2, "combo")) {
                    f.Combo1->ZOrder();
                    f.Combo1->setLeft(combo->Left());
                    f.Combo1->setTop(combo->Top() + 50);
                }
            });
            step([&] {
                if (forms::ToolbarButton* pbSlot = buttonWithKey(bar2, "progressbar")) {
                    forms::ProgressBar& pb = f.ProgressBar1(2);
                    pb.ZOrder();
                    pb.setLeft(pbSlot->Left());
                    pb.setTop(pbSlot->Top());
                }
            });
        }
        step([&] { f.Label1->setVisible(false); });
        // Both arrangements only place this progress bar; it ends the switch hidden.
        step([&] { f.ProgressBar1(2).setVisible(false); });
    }
    hideCommandButtons(f);
    // Picture 6 is left out here and in LeaveToolbarMode, so neither loop touches its visibility.
    for (int i = 0; i <= 15; ++i)
        if (i != 6)
            showImage(f, i, false);
    step([&] { f.Image1->setVisible(false); });
    step([&] { f.Image2->setVisible(false); });
    if (onlyHide)
        return;
    step([&] { f.picClock->setVisible(false); });
    step([&] { f.Combo1->setContainer(f); });
    SetToolbarCaptions(f);
    // Overrides a check that LeaveToolbarMode set from ProfileThinFrameFlag. butsw is "t" by now,
    // so ThinFrameFlag alone decides.
    step([&] {
        f.mnuframe->setChecked(is(f.butsw, "t") && is(toolbarState(f).ThinFrameFlag, "x"));
    });
    step([&] { LayoutMainWindow(f); });
    step([&] { LayoutMainWindow(f); });
    step([&] { f.Picture1(0).setVisible(true); });
    RedrawLock::letGo(f, "t");
}

// Undoes Toolbar mode without choosing a picture mode; the caller does that next. With loadsw "x",
// butsw and the clock are left alone.
void LeaveToolbarMode(frmBrowse& f)
{
    if (!is(f.loadsw, "x")) {
        f.butsw.clear();
        // The clock command flips its check back and shows the clock or the pictures.
        step([&] {
            // A checked clock is unchecked here and checked again by the command, so the choice
            // survives.
            f.mnuclock->setChecked(!f.mnuclock->Checked());
            ToggleClock(f);
        });
    }
    step([&] { f.Toolbar1->setVisible(false); });
    step([&] { f.Toolbar2->setVisible(false); });
    step([&] {
        f.Picture5->setContainer(f);
        f.Picture5->setAlign(1);
        f.Picture5->setVisible(checked(f.mnutbars, 1));
    });
    step([&] { f.Picture3(0).setPicture(QImage()); });
    step([&] { f.Combo1->setContainer(f); });
    step([&] {
        // The band bar is parked 500 units past the screen's right edge, not hidden. Its alignment
        // is cleared first, because an aligned control takes its place from the window's edge and
        // not from Left.
        f.CoolBar1->setAlign(0);
        f.CoolBar1->setLeft(forms::Screen().Width() + 500);
    });
    // A page still loading keeps its busy picture.
    step([&] { f.Image1->setVisible(f.tabbusy(f.websw)); });
    step([&] { f.ProgressBar1(2).setVisible(false); });
    step([&] { f.Label1->setVisible(true); });
    for (int i = 0; i <= 15; ++i)
        if (i != 6)
            showImage(f, i, true);
    showRightSide(f);
    step([&] {
        f.Combo1->setWidth(2895);
        f.Combo1->setTop(120);
        f.Combo1->setLeft(4560);
        f.Combo1->setVisible(true);
    });
    step([&] { f.mnutool1->setChecked(false); });
    if (is(f.fullscr, "x") && (f.WindowState() == forms::vbMaximized || f.mnu2b->Checked()))
        step([&] { f.ProgressBar1(1).setVisible(true); });

    // The Kids modes take back the browser-area colours of before Toolbar mode.
    const controls::ThemeState& theme = controls::themeState();
    // The window's own colour comes first, because the two labels below copy it.
    step([&] { f.setBackColor(f.colours().holdbc); });
    step([&] { f.Frame1(0).setBackColor(f.PageFrameColor); });
    step([&] { f.Label1->setBackColor(f.BackColor()); });
    step([&] { f.Label2->setBackColor(f.BackColor()); });
    step([&] { f.Picture6(14).setBackColor(f.StatusBarBackColor); });
    step([&] { ColorBottomBarButtons(f); });
    bool ok = false;
    // Reads the signed form back: -2147483641 stands for system colour 0x80000007. Text that is no
    // number, such as an empty holdfc, leaves both labels' text colours unchanged.
    const qlonglong fc = f.colours().holdfc.toLongLong(&ok);
    if (ok) {
        step([&] { f.Label1->setForeColor(win::ColorValue(fc)); });
        step([&] { f.Label2->setForeColor(win::ColorValue(fc)); });
    }
    step([&] { f.Picture5->setBackColor(f.colours().holdbc); });
    // Without a theme colour the captions use 0x80000007, the system's menu text colour.
    const win::ColorValue menuText =
        theme.XpColor[9].isEmpty() ? 0x80000007 : win::ColorValue(theme.XpColor[9].toLongLong());
    for (int i = 0; i <= 12; ++i)
        if (forms::Label* l = f.Label7.find(i))
            step([&] { l->setForeColor(menuText); });
    // Must follow the holdbc assignment above, since a theme colour takes its place.
    if (!theme.XpColor[1].isEmpty())
        step([&] { f.Picture5->setBackColor(win::ColorValue(theme.XpColor[1].toLongLong())); });

    if (is(f.session.layout.WallpaperOn, "x")) {
        step([&] { f.setAutoRedraw(false); });
        step([&] { TileFormWallpaper(f); });
    }
    // butsw can still be "t" here when loadsw was "x", and then the profile's frame choice is not
    // applied.
    if (!is(f.butsw, "t") && is(toolbarState(f).ProfileThinFrameFlag, "x"))
        step([&] { f.mnuframe->setChecked(true); });
    // Runs last so that the layout sees the final visibility, containers and checks.
    step([&] { LayoutMainWindow(f); });
}

} // namespace tavrin
