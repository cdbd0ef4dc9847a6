// Toolbar mode: the band bar CoolBar1 with the toolbars at the top (or bottom) of the window,
// the address box, the search box, the progress bar and the navigation picture; in full screen
// the navigation toolbar Toolbar2 becomes the compact full-screen bar unless the profile keeps
// the full toolbars, which then auto-hide. These steps place them, hide and show toolbar buttons
// by their index, and work out the browser rectangle that the bars leave.

#include <algorithm>

#include "controls/common/theme_state.h"
#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/layout_pass.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_button_layout.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/docking.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace layout {

// Buttons count from 1 and the first one with the key wins. A bar without the key gives null,
// which callers have to test for.
forms::ToolbarButton* buttonByKey(forms::Toolbar& bar, const QString& key)
{
    for (int i = 1; i <= bar.Buttons().Count(); ++i)
        if (bar.Buttons(i).Key() == key)
            return &bar.Buttons(i);
    return nullptr;
}

bool largeToolbarIcons(frmBrowse& f)
{
    return f.mnularge->Checked() || f.mnularge1->Checked();
}

namespace {

// A negative width becomes 0, and a button the bar does not have is ignored.
void setButtonWidth(forms::Toolbar& bar, int i, double w)
{
    if (forms::ToolbarButton* b = button(bar, i))
        b->setWidth(std::max(0.0, w));
}

} // namespace

// The address box width of the compact full-screen bar.
double CompactAddressWidth(bool maxOrSplit, bool large)
{
    // Large icons get the narrower box in both window states.
    if (maxOrSplit)
        return large ? 2500 : 4260;
    return large ? 1500 : 2910;
}

// Sets the buttons, then lays the address box, progress bar and navigation picture over
// placeholder buttons whose widths are made to match. The order matters: positions are read from
// the placeholders only after the widths before them are set.
void ToolbarButtonSteps(frmBrowse& f, Pass& p)
{
    forms::Toolbar& t2 = *f.Toolbar2;
    const bool large = largeToolbarIcons(f);
    // T1
    if (p.toolbar && p.full && large) {
        showButton(t2, 15, !p.normal);
        for (int i : {22, 23, 33, 10, 17, 18, 19, 20})
            showButton(t2, i, false);
    }
    showButton(t2, 33, false);
    if (p.full)
        if (forms::ToolbarButton* b = button(t2, 22); b && b->Visible()) {
            b->setVisible(false);
            showButton(t2, 33, true);
        }
    if (!p.toolbar)
        return;
    // T2
    forms::ProgressBar& progress = f.ProgressBar1(2);
    progress.setHeight(135);
    progress.setVisible(true);
    if (!p.full || is(f.fulltool, "x")) {
        f.Picture1(0).setHeight(495);
        setButtonWidth(t2, 24, 0);
        // The box takes its left edge from the placeholder before the width is worked out, since
        // the width is what remains to the right of that edge.
        if (forms::ToolbarButton* combo = buttonByKey(*f.Toolbar1, QStringLiteral("combo")))
            f.Combo1->setLeft(combo->Left());
        double w = f.ScaleWidth() - f.Combo1->Left() - 400 - buttonWidth(f.Toolbar8(0), 2) -
                   buttonWidth(*f.Toolbar1, 9) - buttonWidth(*f.Toolbar1, 10) -
                   buttonWidth(*f.Toolbar1, 11);
        // The condition is the whole "or", so either menu item gives 405. With a window of 15000,
        // a left edge of 3000 and four buttons of 600, the box gets 15000 - 3000 - 400 - 2400 -
        // 405 = 8795.
        w -= checkedLoadingForm(f.mnutrgt, 0) || f.mnusmall->Checked() ? 405 : 495;
        w = std::max(0.0, w);
        setButtonWidth(*f.Toolbar1, 7, w);
        f.Combo1->setWidth(w);
    } else {
        // The compact bar: the placeholder is widened and the toolbar fitted before any button
        // position is read below.
        const double L = CompactAddressWidth(p.maxOrSplit(), large);
        setButtonWidth(t2, 24, L);
        f.Combo1->setWidth(L);
        FitFullScreenToolbar(f);
        // Button positions are relative to the toolbar, so the menu bar's height is added while
        // that bar shows.
        const double menu = f.Picture5->Visible() ? p.M : 0;
        if (forms::ToolbarButton* combo = buttonByKey(t2, QStringLiteral("combo"))) {
            f.Combo1->setTop(combo->Top() + (large ? 150 : 40) + menu);
            f.Combo1->setLeft(combo->Left());
        }
        progress.setTop(120 + menu);
        // With large icons the bar is centred on the toolbar instead. The toolbar's own top is
        // used, so the menu height is not added.
        if (large)
            progress.setTop(t2.Top() + t2.Height() / 2 - progress.Height() / 2);
        if (forms::ToolbarButton* pb = buttonByKey(t2, QStringLiteral("progressbar")))
            progress.setLeft(pb->Left());
        // Button 35 needs its width now, because the progress bar's width below leaves room for
        // it.
        if (forms::ToolbarButton* b35 = button(t2, 35)) {
            b35->setVisible(true);
            b35->setWidth(buttonWidth(t2, 3));
        }
        // The progress bar takes what is left up to button 35 and a margin of 100: 15000 - 9000 -
        // 500 - 100 = 5400. Giving button 34 the same width moves button 35 to the right end.
        const double w2 =
            std::max(0.0, f.ScaleWidth() - progress.Left() - buttonWidth(t2, 35) - 100);
        setButtonWidth(t2, 34, w2);
        progress.setWidth(w2);
        if (!f.mnutfb->Checked()) {
            f.Combo1->setTop(f.Combo1->Top() - 25);
            if (p.maxOrSplit())
                f.Combo2(1).setTop(f.Combo1->Top());
        }
        // Read only now, after button 34 has its final width. A button taller than 495 holds a
        // picture of 495 by 495 set in from its corner; a lower one is filled by the picture.
        if (forms::ToolbarButton* b35 = button(t2, 35)) {
            forms::PictureBox& nav = f.Picture1(0);
            if (b35->Height() > 495)
                nav.Move(b35->Left() + 20, b35->Top() + 75, 495, 495);
            else
                nav.Move(b35->Left(), b35->Top() + (f.mnutfb->Checked() ? 25 : 0), b35->Width(),
                         b35->Height());
            nav.setTop(nav.Top() + menu);
        }
    }
    // T3
    SetProgressBarBackColor(progress, win::ColorValue(f.ProgressBackColor.toLongLong()));
    // The colours are kept as decimal text, and text that is not a number converts to 0.
    SetProgressBarColor(progress, win::ColorValue(f.ProgressBarColor.toLongLong()));
}

// Only visibility is restored here; the auto-hide marks hidesw and hidesw2 stay as they are.
void ToolbarListSteps(frmBrowse& f, Pass& p)
{
    // T4: the drop-down widths belong to the address and search boxes themselves.
    // T5: an auto-hidden full-screen toolbar comes back once the window is no longer maximised.
    if (p.toolbar && p.full && (is(f.hidesw, "x") || is(f.hidesw2, "x")) && p.normal) {
        f.Toolbar2->setVisible(true);
        f.Combo1->setVisible(true);
        f.ProgressBar1(2).setVisible(true);
        f.Picture1(0).setVisible(true);
        if (is(f.xpsw, "x") && checkedLoadingForm(f.mnutbars, 4))
            f.Picture6(4).setVisible(true);
    }
}

// Starts from the full height and corrects it bar by bar, so TOP and HEIGHT are only right at the
// end. ToolbarBandSteps sets both afresh when the band bar is in use.
void ToolbarRectangleStep(frmBrowse& f, Pass& p)
{
    showElement(f.Line1, 0, false);
    showElement(f.Line1, 1, false);
    if (!p.toolbar)
        return;
    // True while the full-screen toolbar is under auto-hide, whichever of the two marks is set.
    const bool AF = p.full && (is(f.hidesw, "x") || is(f.hidesw2, "x"));
    const bool borders = f.mnutfb->Checked();
    const double lineEnd = f.ScaleWidth() + 100;
    for (int i : {0, 1})
        if (forms::Line* l = f.Line1.find(i)) {
            l->setX1(0);
            l->setX2(lineEnd);
            l->setVisible(borders && !(AF && p.maxOrSplit()));
        }
    p.TOP = 0;
    p.HEIGHT = p.H;
    // With H 9000, dH 0 and dT 60 the height is 9000 - 30 + 60 + 25 = 9055. Under auto-hide the 60
    // goes to TOP instead and the height is 8995.
    if (p.titleOff && p.thin && p.full && p.maxOrSplit()) {
        p.HEIGHT = p.dH != 0 ? p.H : p.H - 30;
        if (p.dT != 0) {
            if (!is(f.hidesw, "x") && !is(f.hidesw2, "x"))
                p.HEIGHT += p.dT;
            else
                p.TOP += p.dT;
        }
        p.HEIGHT += 25;
    }
    forms::Toolbar& above = p.full ? *f.Toolbar2 : *f.Toolbar1;
    const double y = above.Top() + above.Height();
    if (forms::Line* l = f.Line1.find(0)) {
        l->setY1(y + 10);
        l->setY2(y + 10);
    }
    if (forms::Line* l = f.Line1.find(1)) {
        l->setY1(y + 5);
        l->setY2(y + 5);
    }
    if (!borders) {
        // An auto-hidden toolbar takes no room, so the page starts at the very top, and a dT shift
        // made above is dropped as well.
        if (p.full && AF && p.maxOrSplit()) {
            p.TOP = 0;
        } else {
            p.TOP = y + 20;
            p.HEIGHT += 25;
        }
    }
    // With borders the visible line decides TOP, replacing the earlier value: 1010 + 35 = 1045, or
    // 1030 when tabsw is empty. It must come after the line has been moved.
    if (forms::Line* l = f.Line1.find(0); l && l->Visible())
        p.TOP = l->Y1() + 35;
    if (f.tabsw.isEmpty())
        p.TOP -= 15;
    // T6.6: the caption allowance.
    const double d = 285 - captionHeight();
    // The allowance is measured against a caption of 285: one that high changes nothing, one of
    // 375 takes 90 off the height.
    if (!p.titleOff)
        p.HEIGHT += d;
    else if (!p.full)
        p.HEIGHT += 300;
    else if (checkedLoadingForm(f.mnutbars, 1))
        p.HEIGHT -= 285;
    if (f.Toolbar1->Visible())
        p.HEIGHT -= f.Toolbar1->Height();
    // The toolbar's height is taken off even while auto-hide has it out of sight. The auto-hide
    // branch at the end adds t2h back in each of its cases, so the two have to be changed
    // together.
    if (f.Toolbar2->Visible() || is(f.hidesw, "x") || is(f.hidesw2, "x"))
        p.HEIGHT -= f.Toolbar2->Height();
    // The same amount goes onto TOP and off HEIGHT, so the bottom edge stays where it was.
    if (f.mnubclr->Checked()) {
        const double w = p.thin ? 75 : 125;
        p.TOP += w;
        p.HEIGHT -= w;
    }
    // T6.9: the menu allowance.
    const double e = menuButtonHeight();
    // With a menu height of 270 and mnutbars(1) unchecked, a window with a title gains -270 + 285
    // + 285 = 300. A menu height of 286 or more is not taken off at all.
    if (e < 286)
        p.HEIGHT -= e;
    p.HEIGHT += 285;
    if (!checkedLoadingForm(f.mnutbars, 1) && e <= 285 && (!p.titleOff || !p.full))
        p.HEIGHT += 285;
    const LayoutState& ls = f.session.layout;
    const double t2h = f.Toolbar2->Height();
    // Under auto-hide the corrections depend on the split and on which half this window is; the
    // constants differ, while t2h cancels the deduction made above.
    if (AF && p.maxOrSplit()) {
        const bool bottom = is(f.wind2, "x");
        if (!p.split) {
            if (!f.mnubclr->Checked())
                p.TOP += 45;
        } else if (!bottom) {
            p.TOP += 40;
            p.HEIGHT += 35;
        } else {
            p.TOP += 20;
            p.HEIGHT += 25;
        }
        if (ls.StatusBarHidden.isEmpty())
            f.Label2->setVisible(true);
        if (!p.titleOff) {
            // Unsplit with a toolbar of 600 this adds -380, which with the 600 already taken off
            // makes -980, the same as without auto-hide.
            p.HEIGHT += (!p.split ? -980 : bottom ? -975 : -1005) + t2h;
        } else if (!f.thinsw.isEmpty()) {
            // Without a title bar in full screen, thin frames hide the label again although it was
            // shown just above.
            f.Label2->setVisible(false);
            p.HEIGHT += -170 + t2h;
        } else {
            double c = 0;
            if (!p.split)
                c = f.mnubclr->Checked() ? 350 : 395;
            else
                c = bottom ? 390 : 415;
            p.HEIGHT += -c + t2h;
        }
    } else {
        if (ls.StatusBarHidden.isEmpty())
            f.Label2->setVisible(true);
        // The label stays unless the title is off in full screen; there it is hidden and the
        // smaller deduction applies.
        if (!p.titleOff || !p.full) {
            p.HEIGHT -= 980;
        } else {
            f.Label2->setVisible(false);
            p.HEIGHT -= f.thinsw.isEmpty() ? 395 : 170;
        }
    }
}

// Colours the bars, then places the band bar and replaces the page's TOP and HEIGHT to suit, and
// last sets the progress bar's look and the auto-hide offset.
void ToolbarBandSteps(frmBrowse& f, Pass& p)
{
    if (!p.toolbar)
        return;
    const LayoutState& ls = f.session.layout;
    const controls::ThemeState& theme = controls::themeState();
    // Both marks are needed: the XP style must be on and its saved colours loaded.
    const bool xpColours = is(f.xpsw, "x") && is(theme.XpColorsLoaded, "x");
    // T7.1: the saved XP colours give the navigation picture its full-screen colour.
    if (xpColours && !theme.XpColor[3].isEmpty() && p.full) {
        const win::ColorValue c = win::ColorValue(theme.XpColor[3].toLongLong());
        f.Picture1(1).setBackColor(c);
        f.Picture1(0).setBackColor(c);
    }
    // T7.2: classic toolbars take the button face, the bands too.
    if (f.xpsw.isEmpty()) {
        f.CoolBar1->setBackColor(0x8000000F);
        for (int i : {5})
            f.Picture6(i).setBackColor(0x8000000F);
        f.Picture1(1).setBackColor(0x8000000F);
        f.Picture1(0).setBackColor(0x8000000F);
        f.Picture5->setBackColor(0x8000000F);
        const ToolbarState& t = toolbarState(f);
        forms::BandCollection& bands = f.CoolBar1->Bands();
        // A band index may lie outside the collection, so each is checked first, and a band that
        // fails does not keep the rest from being coloured.
        for (int index : {f.menubar, f.findbar, f.ToolBar, f.backbar, f.fullbar, f.addrbar,
                          f.linkbar, f.userbar, t.fixdbar, f.srchbar, t.blnkbar, t.bln2bar,
                          t.bln3bar, t.bln4bar, t.bln5bar, t.bln6bar})
            if (index >= 1 && index <= bands.Count())
                vb::resumeNext([&] { bands.Item(index).setUseCoolbarColors(true); });
        for (int i = 0; i <= 12; ++i)
            if (forms::Label* l = f.Label7.find(i))
                l->setForeColor(0x80000007);
    }
    // T8: the band bar, outside the compact full-screen bar.
    if (!p.full || is(f.fulltool, "x")) {
        forms::Toolbar& t2 = *f.Toolbar2;
        const bool across = f.mnubtop->Checked();
        // With mnubtop unchecked the whole range is hidden; otherwise the buttons come back, 6 and
        // 16 only when the borders are on.
        if (!across) {
            for (int i = 6; i <= 22; ++i)
                showButton(t2, i, false);
        } else {
            if (f.mnutfb->Checked()) {
                showButton(t2, 6, true);
                showButton(t2, 16, true);
            }
            for (int i : {7, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22})
                showButton(t2, i, true);
        }
        if (is(f.xpsw, "x")) {
            auto xp = [&](int i) {
                if (controls::ucButton* b = f.ucButton1.find(i)) {
                    b->setVisible(across);
                    // Hidden buttons also drop back to the plain face colour, except 80 and 81,
                    // which only change visibility.
                    if (!across && (i <= 47 || i == 73))
                        b->setBackColor(0x8000000F);
                }
            };
            for (int i = 35; i <= 47; ++i)
                xp(i);
            for (int i : {73, 80, 81})
                xp(i);
        }
        // Buttons 34 and 35 are the compact bar's placeholders for the progress bar and the
        // navigation picture, which lie in a band here.
        for (int i : {23, 34, 35})
            showButton(t2, i, false);
        for (int i = 6; i <= 9; ++i)
            showButton(*f.Toolbar1, i, false);
        showButton(*f.Toolbar1, 12, true);
        f.ProgressBar1(1).setVisible(false);
        if (checkedLoadingForm(f.mnutbars, 9))
            f.Picture3(0).setVisible(true);
        f.Picture6(5).setVisible(true);
        // The classic toolbars and the XP pane exclude each other: showing one side hides the
        // other.
        if (f.xpsw.isEmpty()) {
            if (checkedLoadingForm(f.mnutbars, 9))
                f.Toolbar8(0).setVisible(true);
            f.Toolbar9->setVisible(true);
            f.Picture6(0).setVisible(false);
        } else {
            f.Toolbar8(0).setVisible(false);
            f.Toolbar9->setVisible(false);
            if (checkedLoadingForm(f.mnutbars, 6))
                f.Picture6(0).setVisible(true);
        }
        forms::CoolBar& cool = *f.CoolBar1;
        if (f.botsw.isEmpty()) {
            // Full screen's compact bar and the Kids modes park the band bar past the screen's
            // right edge; outside full screen it is docked across the top again. In full screen
            // with the full toolbars it stays where the auto-hide put it.
            if (!p.full) {
                cool.setAlign(1);
                if (cool.Left() != 0)
                    forms::dockToEdge(cool, 1);
            }
            cool.setTop(0);
        }
        cool.setVisible(true);
        // The bands must be built before the bar's height is read for TOP below.
        BuildToolbarBands(f);
        // In a maximised, unsplit full screen with the full toolbars this is skipped, so TOP and
        // HEIGHT keep the values they came in with.
        if (!(p.maximised && !p.split && p.full && is(f.fulltool, "x"))) {
            // A bar at the top with height 1200 gives TOP 1200, or 1215 with tabsw set. Without
            // borders it is 1185 in both cases, while HEIGHT keeps its 0 or 30.
            p.TOP = cool.Top() + cool.Height();
            p.HEIGHT = 0;
            if (is(f.tabsw, "x")) {
                p.TOP += 15;
                p.HEIGHT = 30;
            }
            if (!f.mnutfb->Checked())
                p.TOP = cool.Top() + cool.Height() - 15;
            // With the bar at the bottom the page starts near the window's top, so fixed values
            // replace those taken from the bar. The tests run in order and the last that applies
            // wins.
            if (!f.botsw.isEmpty() && !p.full) {
                p.TOP = 30;
                p.HEIGHT = 0;
                if (is(f.tabsw, "x")) {
                    p.TOP = 15;
                    p.HEIGHT = 30;
                }
                if (!f.mnutfb->Checked())
                    p.TOP = -15;
                if (p.titleOff && !f.mnubclr->Checked())
                    p.TOP = 40;
            }
            // The bar stands 15 above the label: 10000 - 1200 - 15 = 8785. TOP does not follow
            // this move, as it was set from fixed values.
            if (is(f.botsw, "x") && !p.full && ls.StatusBarHidden.isEmpty())
                cool.setTop(f.Label2->Top() - cool.Height() - 15);
            if (f.mnubclr->Checked()) {
                const double w = p.thin ? 75 : 125;
                p.TOP += w;
                p.HEIGHT -= w;
            }
        }
        // T8.10, T8.11: the navigation picture and the progress bar in their band.
        forms::PictureBox& nav = f.Picture1(0);
        forms::ProgressBar& progress = f.ProgressBar1(2);
        forms::PictureBox& pane = f.Picture6(5);
        f.lnavsw.clear();
        bool large = checkedLoadingForm(f.mnulnav, 0);
        // The bar's top cancels out, so the large picture needs a bar at least 520 high. Below
        // that the small one is used and lnavsw records the fallback.
        if (large && cool.Top() + 25 + 495 > cool.Top() + cool.Height()) {
            f.lnavsw = QStringLiteral("x");
            large = false;
        }
        if (large) {
            nav.setWidth(495);
            nav.setHeight(495);
            progress.setLeft(pane.Left() + 50);
            // For a pane at 100 and 3000 wide, the progress bar starts at 150 and is 3000 - 40 -
            // 495 = 2465 wide, and the picture follows at 2635.
            progress.setWidth(std::max(0.0, pane.Width() - 40 - nav.Width()));
            nav.setLeft(progress.Left() + progress.Width() + 20);
            nav.setTop(cool.Top() + 25);
            progress.setTop(cool.Top() + 150);
        } else {
            progress.setLeft(pane.Left() + 70);
            // The full width is set first because the picture's place is taken from its half. For
            // a pane at 100 and 3000 wide, the bar starts at 170 with 2960, the picture goes to
            // 170 + 1480 + 35 = 1685, and the bar is then cut to 1470.
            progress.setWidth(std::max(0.0, pane.Width() - 40));
            nav.setWidth(345);
            nav.setHeight(330);
            nav.setLeft(progress.Left() + progress.Width() / 2 + 35);
            nav.setTop(cool.Top() + 25);
            progress.setWidth(std::max(0.0, progress.Width() / 2 - 10));
            progress.setTop(cool.Top() + 130);
        }
    }
    // T9: the progress bar's look.
    forms::ProgressBar& progress = f.ProgressBar1(2);
    if (p.full && is(f.fulltool, "x") && is(f.coolsw, "x"))
        BuildToolbarBands(f);
    // Flat with the saved XP colours, three-dimensional otherwise.
    if (xpColours && !theme.XpColor[2].isEmpty() && (!p.full || is(f.fulltool, "x"))) {
        progress.setAppearance(0);
        progress.setBorderStyle(1);
        progress.setHeight(110);
        // The shift does not add up over repeated passes, since the band step above sets the top
        // anew under the same full-screen condition.
        if (!checkedLoadingForm(f.mnulnav, 0))
            progress.setTop(progress.Top() + 20);
    } else {
        progress.setAppearance(1);
        progress.setBorderStyle(0);
        progress.setHeight(135);
    }
    // T10: the auto-hide offset.
    if (p.full && f.fulltool.isEmpty() && !f.mnufull2->Checked() && f.mnuhide->Checked()) {
        if (!is(f.hidesw2, "x")) {
            // The menu bar's height is added unless hidesw is set and the window is either normal
            // and unsplit or has mnutbars(1) unchecked.
            const bool keep = (p.normalUnsplit() && is(f.hidesw, "x")) ||
                              (is(f.hidesw, "x") && !checkedLoadingForm(f.mnutbars, 1));
            if (!keep)
                p.TOP += f.Picture5->Height();
        } else {
            // With hidesw2 set TOP is replaced, not shifted: 100 when both the menu item and the
            // wallpaper mark are on, otherwise 25.
            p.TOP = f.mnubclr->Checked() && is(ls.WallpaperOn, "x") ? 100 : 25;
        }
    }
}

// Applies only to the compact full-screen bar in XP style, where the button pane is laid exactly
// over Toolbar2.
void ToolbarXPNavigationStep(frmBrowse& f, Pass& p)
{
    if (!(p.toolbar && is(f.xpsw, "x") && p.full && f.fulltool.isEmpty()))
        return;
    forms::PictureBox& pane = f.Picture6(4);
    forms::Toolbar& t2 = *f.Toolbar2;
    // The XP buttons of the navigation band stand over the compact bar, on the window with it.
    TakeOutOfBand(f, pane);
    pane.setVisible(checkedLoadingForm(f.mnutbars, 4));
    pane.setLeft(t2.Left());
    pane.setWidth(t2.Width());
    const bool borders = f.mnutfb->Checked();
    // With borders the pane starts 25 lower, except in a normal window without a title.
    // FormMouseMove applies a matching rule when it drops the toolbar down, so change both
    // together.
    pane.setTop(borders && !(p.normal && p.titleOff) ? t2.Top() + 25 : t2.Top());
    // The 25 comes off the height again so that the pane ends level with the toolbar.
    pane.setHeight(f.hidesw.isEmpty() && !p.titleOff && borders ? t2.Height() - 25 : t2.Height());
    vb::resumeNext([&] { LayoutXPButtons(f); });
    // These three go to the front after the pane is in place; otherwise it would cover them.
    f.Combo1->ZOrder();
    f.Picture1(0).ZOrder();
    f.ProgressBar1(2).ZOrder();
}

} // namespace layout

} // namespace tavrin
