// The popup-browser window: one browser under a one-row toolbar with the address box and a small
// progress bar, and an optional location bar. Every run sizes the window to the page when the
// page sizes itself, places the bars and the browser, and keeps the window on the screen.

#include <algorithm>
#include <cmath>

#include "controls/button/uc_button.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "main/layout/popup_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"

namespace tavrin {

using layout::button;
using layout::is;

namespace {

// Moves or sizes the window without a layout pass in between.
template <class F> void quietly(frmBrowse& f, F change)
{
    const QString keep = f.skipresize1;
    f.skipresize1 = QStringLiteral("x");
    change();
    f.skipresize1 = keep;
}

double buttonWidth(forms::Toolbar& bar, int i)
{
    forms::ToolbarButton* b = button(bar, i);
    return b && b->Visible() ? b->Width() : 0;
}

} // namespace

void AddPopupToolbarButtons(frmBrowse& f)
{
    struct Extra {
        const char* key;
        const char* image;
        const char* tip;
        int twin;
    };
    static const Extra extras[] = {
        {"print", "a33", "Print Web Page(Shift=Print Preview)", 57},
        {"fopen", "a32", "File/Open(Shift=Find On This Web Page)", 55},
        {"t5off", "a19", "ToolBar AutoHide On/Off(Shift=StatusBar On/Off)", 56},
    };
    forms::Toolbar& bar = *f.Toolbar5;
    for (const Extra& e : extras) {
        forms::ToolbarButton* b = nullptr;
        vb::resumeNext([&] { b = &bar.Buttons(QString::fromLatin1(e.key)); });
        if (!b) {
            vb::resumeNext([&] {
                b = &bar.Buttons().Add(0, QString::fromLatin1(e.key), QString(), forms::tbrDefault,
                                       QString::fromLatin1(e.image));
            });
        }
        if (!b)
            continue;
        vb::resumeNext([&] { b->setToolTipText(QString::fromLatin1(e.tip)); });
        if (controls::ucButton* twin = f.XPButton(e.twin))
            vb::resumeNext([&] { twin->tooltip = QString::fromLatin1(e.tip); });
    }
}

double PopupFormHeight(double browser, double location, double toolbar, bool locationBar,
                       bool toolbarHidden, bool sizingFrame, bool titleOff)
{
    const double A = sizingFrame ? 25 : 0;
    const double T = titleOff ? 310 : 0;
    if (locationBar && !toolbarHidden)
        return browser + location + toolbar + 350 + A - T;
    if (!locationBar && !toolbarHidden)
        return browser + toolbar + 425 + A - T;
    if (locationBar)
        return browser + location + 375 + A - T;
    return browser + 450 + A - T;
}

void LayoutPopupWindow(frmBrowse& f)
{
    const forms::ScreenObject& screen = forms::Screen();
    browser::WebBrowser& b = *f.WebBrowser1;
    forms::Toolbar& bar = *f.Toolbar5;
    const bool sizingFrame = f.resbl;
    const bool titleOff = is(f.toffsw, "x");

    // The one-time set-up: only the popup's own controls stay.
    if (f.popsetupsw.isEmpty()) {
        if (is(f.stbr, "z")) {
            f.stbr = QStringLiteral("x");
            f.popwin = QStringLiteral("x");
            f.resbl = true;
            quietly(f, [&] { RestoreWindowSize(f); });
        }
        f.TabStrip1(0).setVisible(false);
        f.McToolBar1(0).setVisible(false);
        f.Label1->setVisible(false);
        f.Command3->setVisible(false);
        if (is(f.resizesw, "x")) {
            if (f.newwidth1 > 0)
                b.setWidth(f.newwidth1);
            if (f.newheight1 > 0)
                b.setHeight(f.newheight1);
        }
        bar.setTop(0);
        bar.setLeft(0);
        bar.setWidth(f.ScaleWidth());
        layout::showButton(bar, 1, false);
        for (int i = 2; i <= 9; ++i)
            layout::showButton(bar, i, true);
        AddPopupToolbarButtons(f);
        // The popup fitter and the Go button's loading blink run from here on.
        f.Timer7->setInterval(150);
        f.Timer7->setEnabled(true);
        f.ProgressBar1(3).setToolTipText(QStringLiteral("Find (On This Web Page)"));
        f.ProgressBar1(3).setVisible(true);
        f.Combo1->setVisible(true);
        b.setVisible(true);
        if (f.xpsw.isEmpty())
            bar.setVisible(true);
        f.Image19->setToolTipText(QString());
        // With the main window's toolbars in an XP style the popup shows its own XP strip.
        vb::resumeNext([&] { UsePopupXPStrip(f); });
    }

    // With the detection off no page sizes its own window.
    if (is(f.resizesw, "x") && is(f.session.profiles.PopupResizeDetectOff, "x"))
        f.resizesw.clear();

    // The page sizes its own window: build the window around the browser it asked for.
    if (is(f.resizesw, "x")) {
        quietly(f, [&] {
            if (b.Width() > screen.Width())
                b.setWidth(screen.Width() - 600);
            if (b.Height() > screen.Height())
                b.setHeight(screen.Height() - 1700);
            const double A = sizingFrame ? 25 : 0;
            const double frameH = f.Height() - f.ScaleHeight();
            f.setHeight(PopupFormHeight(b.Height(), f.Label2->Height(), bar.Height(),
                                        is(f.stbr, "x"), is(f.t5hide, "x"), sizingFrame, titleOff) +
                        frameH - 400);
            b.setHeight(b.Height() + 10);
            b.setHeight(b.Height() - 10);
            f.setWidth(b.Width() + (f.Width() - f.ScaleWidth()) + 190 + A);
        });
    }
    if (!f.fullscr.isEmpty()) {
        if (is(f.fullscr, "x") || f.fullscr.contains(QLatin1Char('z')))
            f.t5hide = QStringLiteral("x");
        if (f.fullscr.contains(QLatin1Char('x')))
            f.setWindowState(forms::vbMaximized);
        f.fullscr.clear();
    }
    if (f.WindowState() == forms::vbMaximized && !sizingFrame) {
        f.setWindowState(forms::vbNormal);
        return;
    }

    double D = 0;
    if (f.t5hide.isEmpty())
        D = std::round(bar.Height());
    else
        D = (titleOff ? 0 : 25) + (titleOff ? 65 : 0);

    // Address box and progress bar on the toolbar.
    forms::ProgressBar& progress = f.ProgressBar1(3);
    progress.setWidth(800);
    double left = bar.Left() + 25;
    for (int i = 1; i <= 6; ++i)
        left += buttonWidth(bar, i);
    f.Combo1->setLeft(left);
    f.Combo1->setTop(bar.Top() + bar.Height() / 2 - f.Combo1->Height() / 2 + 10);
    const double W =
        std::round(f.ScaleWidth() - buttonWidth(bar, 8) - progress.Width() - f.Combo1->Left() -
                   buttonWidth(bar, 11) - buttonWidth(bar, 12) - 75);
    f.Combo1->setWidth(W > 0 ? W : 10);
    progress.setLeft(f.Combo1->Left() + f.Combo1->Width() + buttonWidth(bar, 8));
    progress.setTop(bar.Top() + bar.Height() / 2 + 10 - progress.Height() / 2);

    // The browser, the location bar and the backdrop.
    b.setTop(bar.Top() + D);
    b.setLeft(titleOff ? 60 : 50);
    if (f.resizesw.isEmpty() && f.ScaleHeight() - 45 - D > 0)
        b.setHeight(f.ScaleHeight() - 45 - D);
    if (is(f.stbr, "x")) {
        if (f.resizesw.isEmpty())
            b.setHeight(std::max(0.0, b.Height() - (f.Label2->Height() - 75)));
        f.Label2->setTop(b.Top() + b.Height() + 10);
        f.Combo2(2).setTop(f.Label2->Top() - 15);
        f.Combo2(2).setLeft(f.ScaleWidth() - f.Combo2(2).Width());
        f.Label2->setLeft(275);
        f.Label2->setWidth(std::max(0.0, f.Combo2(2).Left() - 275));
        f.Label2->setVisible(true);
        f.Combo2(2).setVisible(true);
        f.Image19->Move(25, f.Label2->Top() + 30);
    } else {
        f.Label2->setVisible(false);
    }
    f.Combo1->setTabStop(false);
    if (f.ScaleWidth() > 95)
        b.setWidth(f.ScaleWidth() - 95);
    // Without a frame or a title bar the browser reaches the window's edges.
    if (!sizingFrame && titleOff && f.resizesw.isEmpty()) {
        b.setWidth(b.Width() + 85);
        b.setHeight(std::max(0.0, b.Height() - 5));
    }
    forms::PictureBox& backdrop = f.Picture6(6);
    backdrop.ZOrder(1);
    backdrop.setVisible(true);
    backdrop.Move(b.Left(), b.Top(), b.Width(), b.Height());
    // The page lays itself out again for the browser's final width.
    if (f.resizesw.isEmpty()) {
        b.setWidth(b.Width() + 10);
        b.setWidth(b.Width() - 10);
    }
    f.popsetupsw = QStringLiteral("x");
    if (!is(f.butsw, "t"))
        TileFormWallpaper(f);
    if (is(f.xpsw, "x"))
        vb::resumeNext([&] { PaintBarGradients(f, QString()); });

    // Keep the window on the screen.
    quietly(f, [&] {
        if (f.Left() > screen.Width() || f.Left() < -10)
            f.setLeft(0);
        if (f.Top() > screen.Height() || f.Top() < -10)
            f.setTop(0);
        if (f.Left() + f.Width() > screen.Width())
            f.setLeft(0);
        if (f.Top() + f.Height() > screen.Height())
            f.setTop(0);
    });
    if (f.WindowState() != forms::vbMaximized) {
        if (f.Width() > screen.Width()) {
            f.setWidth(screen.Width() - 100);
            return;
        }
        if (f.Height() > screen.Height()) {
            f.setHeight(screen.Height() - 950);
            return;
        }
    }
    f.Picture6(14).setTop(f.Label2->Top() - 15);
    f.Picture6(14).setVisible(false);
}

} // namespace tavrin
