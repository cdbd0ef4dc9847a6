// The popup-browser window: one browser under a one-row toolbar with the address box and a small
// progress bar, and an optional location bar. Every run sizes the window to the page when the
// page sizes itself, places the bars and the browser, and keeps the window on the screen.

#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/button/uc_button.h"
#include "controls/common/theme_state.h"
#include "main/colours/colour_primitives.h"
#include "main/colours/colours_members.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/layout/popup_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "platform/forms/screen.h"
#include "platform/gdi/image_list.h"
#include "platform/vb/error.h"

namespace tavrin {

using layout::button;

namespace {

// Moves or sizes the window without a layout pass in between.
template <class F> void quietly(frmBrowse& f, F change)
{
    const QString keep = f.skipresize1;
    f.skipresize1 = QStringLiteral("x");
    change();
    f.skipresize1 = keep;
}

// The narrowest address box a popup gets, in twips (about 100 pixels): a narrow popup gives up
// its progress bar's width first, then lets the buttons on the right run off its edge, rather
// than leave an address box too narrow to show an address.
constexpr double kMinAddressBoxWidth = 1500;
// The progress bar never shrinks below this for the address box.
constexpr double kMinProgressWidth = 300;

double visibleButtonWidth(forms::Toolbar& bar, int i)
{
    forms::ToolbarButton* b = button(bar, i);
    return b && b->Visible() ? b->Width() : 0;
}

// The windows whose popup layout is running: a page fit does not start meanwhile.
QSet<const frmBrowse*>& runningLayouts()
{
    static QSet<const frmBrowse*> windows;
    return windows;
}

struct RunningLayout {
    const frmBrowse& f;
    explicit RunningLayout(const frmBrowse& w) : f(w) { runningLayouts().insert(&f); }
    ~RunningLayout() { runningLayouts().remove(&f); }
    RunningLayout(const RunningLayout&) = delete;
    RunningLayout& operator=(const RunningLayout&) = delete;
};

// The popup keeps only its own controls; the menus stay as they are.
void hideEveryControl(frmBrowse& f)
{
    for (forms::ControlBase* c : f.Controls())
        if (auto* control = dynamic_cast<forms::Control*>(c))
            vb::resumeNext([&] { control->setVisible(false); });
}

// The lists the popup's bars and trees would hold are not used in a popup.
void releaseUnusedImageLists(frmBrowse& f)
{
    for (forms::Toolbar* t :
         {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4, &*f.Toolbar6, &*f.Toolbar7})
        vb::resumeNext([&] { t->setImageList(nullptr); });
    vb::resumeNext([&] { f.TabStrip1(0).setImageList(nullptr); });
    vb::resumeNext([&] { f.TreeView1(0).setImageList(nullptr); });
    vb::resumeNext([&] { f.ImageList2(0).ListImages().Clear(); });
    vb::resumeNext([&] { f.ImageList3->ListImages().Clear(); });
}

// The address box and the location bar speak in the main window's fonts.
void takeMainWindowFonts(frmBrowse& f)
{
    frmBrowse& m = f.mainWindow();
    const std::pair<forms::Control*, forms::Control*> pairs[] = {{&*f.Combo1, &*m.Combo1},
                                                                 {&*f.Label2, &*m.Label2}};
    for (const auto& [to, from] : pairs)
        vb::resumeNext([&] {
            to->setFontName(m.colours().qvfontname);
            to->setFontSize(from->FontSize());
            to->setFontBold(from->FontBold());
            to->setFontItalic(from->FontItalic());
        });
}

} // namespace

bool PopupLayoutRunning(const frmBrowse& f)
{
    return runningLayouts().contains(&f);
}

void SetPopupToolbarIcons(frmBrowse& f)
{
    frmBrowse& m = f.mainWindow();
    forms::Toolbar& bar = *f.Toolbar5;
    forms::ImageList* own = f.ImageList2.find(0);
    forms::ImageList* mainSmall = m.ImageList2.find(0);
    if (&m != &f && own && mainSmall && mainSmall->ImageHeight() == 16) {
        // Small icons in the main window: the popup copies the main window's pictures of its
        // set into a list of its own, under the keys its buttons name.
        const bool ownSet = is(m.holdfav1, "d7") || is(m.holdfav1, "d8");
        forms::ImageList* from = ownSet ? m.ImageList2.find(3) : mainSmall;
        struct Copy {
            const char* key;
            const char* fromOwnSet;
            const char* fromSmall;
        };
        static const Copy copies[] = {
            {"left", "back1", "back"}, {"right", "forward1", "forward"},
            {"a5", "stop", "stop"},    {"a10", "refresh", "refresh"},
            {"a1", "go", "go"},        {"a33", "print", "print"},
        };
        vb::resumeNext([&] {
            bar.setImageList(nullptr);
            own->ListImages().Clear();
            own->setImageWidth(16);
            own->setImageHeight(16);
        });
        auto copy = [&](forms::ImageList* list, const char* source, const char* key) {
            vb::resumeNext([&] {
                if (!list)
                    return;
                if (const gdi::ListImage* li = list->ListImages().Item(QLatin1String(source)))
                    own->ListImages().Add(QLatin1String(key), li->picture());
            });
        };
        for (const Copy& c : copies)
            copy(from, ownSet ? c.fromOwnSet : c.fromSmall, c.key);
        for (const char* key : {"a62", "a32", "a19"})
            copy(&*m.ImageList1, key, key);
        vb::resumeNext([&] { bar.setImageList(own); });
    } else {
        vb::resumeNext([&] { bar.setImageList(&*m.ImageList1); });
    }
    static const std::pair<int, const char*> images[] = {{2, "left"}, {3, "right"}, {4, "a5"},
                                                         {5, "a10"},  {6, "a62"},   {8, "a1"}};
    for (const auto& [index, key] : images)
        vb::resumeNext([&] { bar.Buttons(index).setImage(QString::fromLatin1(key)); });
}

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
        // A popup lays itself out again and again; the buttons come once, the first time. A
        // button not there yet is the normal case here, not a failure: it is looked for, not
        // asked for.
        forms::ToolbarButton* b = bar.Buttons().find(QString::fromLatin1(e.key));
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

namespace {

// The location bar of a popup in the XP look sits on the gradient strip, unless a wallpaper
// frame is round the page; otherwise the strip is hidden and the icon is on the form.
void placePopupLocationPane(frmBrowse& f)
{
    forms::PictureBox& pane = f.Picture6(14);
    vb::resumeNext([&] { pane.setTop(f.Label2->Top() - 15); });
    const bool wallFrame = is(f.session.layout.WallpaperOn, "x") && f.mnubclr->Checked();
    if (is(f.butsw, "t") && !f.xpsw.isEmpty() && !wallFrame) {
        // The strip is drawn only down to the window's foot, which the reckoned height
        // overshoots.
        vb::resumeNext([&] {
            pane.setHeight(std::min(LocationBarHeight(f), RoomAtWindowFoot(f, pane.Top())));
            pane.setLeft(0);
            pane.setWidth(f.Label2->Width());
            pane.ZOrder(1);
        });
        for (forms::Control* c :
             {static_cast<forms::Control*>(&*f.Label2), static_cast<forms::Control*>(&*f.Image19)})
            vb::resumeNext([&] {
                c->setContainer(f);
                c->setContainer(pane);
            });
        vb::resumeNext([&] { f.Label2->setTop(30); });
        vb::resumeNext([&] { f.Image19->setTop(60); });
        vb::resumeNext([&] { pane.setVisible(f.Label2->Visible()); });
        // The bar is drawn only down to the foot of the strip's inside.
        vb::resumeNext([&] {
            f.Label2->setHeight(std::min(LocationBarHeight(f),
                                         std::max(0.0, pane.ScaleHeight() - f.Label2->Top())));
        });
        return;
    }
    vb::resumeNext([&] { pane.setVisible(false); });
    vb::resumeNext([&] { f.Image19->setContainer(f); });
    // The bar on the form is drawn only down to the window's foot.
    if (f.Label2->Container() == static_cast<forms::ControlHost*>(&f))
        vb::resumeNext([&] {
            f.Label2->setHeight(
                std::min(LocationBarHeight(f), RoomAtWindowFoot(f, f.Label2->Top())));
        });
}

// The rest of the one-time set-up, for a main window in an XP style: the popup takes its look.
void SetUpPopupXPLook(frmBrowse& f)
{
    frmBrowse& m = f.mainWindow();
    if (&m == &f || !is(m.xpsw, "x"))
        return;
    vb::resumeNext([&] { UsePopupXPStrip(f); });
    // The popup's own user-interface loop.
    vb::resumeNext([&] {
        f.Timer4->setInterval(75);
        f.Timer4->setEnabled(true);
    });
    vb::resumeNext([&] {
        f.Combo1->setBackColor(m.Combo1->BackColor());
        f.Combo1->setForeColor(m.Combo1->ForeColor());
    });
    forms::ProgressBar& progress = f.ProgressBar1(3);
    const QString& barColour =
        f.ProgressBarColor.isEmpty() ? m.ProgressBarColor : f.ProgressBarColor;
    const QString& backColour =
        f.ProgressBackColor.isEmpty() ? m.ProgressBackColor : f.ProgressBackColor;
    vb::resumeNext([&] { SetProgressBarColor(progress, win::ColorValue(barColour.toLongLong())); });
    vb::resumeNext(
        [&] { SetProgressBarBackColor(progress, win::ColorValue(backColour.toLongLong())); });
    const controls::ThemeState& theme = controls::themeState();
    const bool savedColours = is(theme.XpColorsLoaded, "x") && !theme.XpColor[2].isEmpty();
    vb::resumeNext([&] {
        progress.setAppearance(savedColours ? 0 : 1);
        progress.setBorderStyle(savedColours ? 1 : 0);
        progress.setHeight(savedColours ? 110 : 135);
    });
}

} // namespace

void LayoutPopupWindow(frmBrowse& f)
{
    const forms::ScreenObject& screen = forms::Screen();
    browser::WebBrowser& b = *f.WebBrowser1;
    forms::Toolbar& bar = *f.Toolbar5;
    forms::ProgressBar& progress = f.ProgressBar1(3);

    // A page that waits to be fitted gets its chance first; no fit starts while this runs.
    if (f.handsized.isEmpty() && is(f.popwin, "x"))
        vb::resumeNext([&] { f.PopupPageResized(); });
    const RunningLayout running(f);

    // The one-time set-up: only the popup's own controls stay.
    if (layoutVars(f).popsetupsw.isEmpty()) {
        releaseUnusedImageLists(f);
        if (is(f.stbr, "z")) {
            f.stbr = QStringLiteral("x");
            f.popwin = QStringLiteral("x");
            f.resbl = true;
            vb::resumeNext([&] {
                f.setBorderStyle(forms::vbSizable);
                f.setMaxButton(true);
            });
            quietly(f, [&] { RestoreWindowSize(f); });
        }
        hideEveryControl(f);
        if (is(f.resizesw, "x")) {
            if (f.newwidth1 > 0)
                b.setWidth(f.newwidth1);
            if (f.newheight1 > 0)
                b.setHeight(f.newheight1);
        }
        vb::resumeNext([&] { bar.setTextAlignment(forms::tbrTextAlignBottom); });
        takeMainWindowFonts(f);
        SetPopupToolbarIcons(f);
        layout::showButton(bar, 1, false);
        // Every button of the bar gets the cell of its widest caption, hidden ones included:
        // the hidden design button's caption alone would make each picture button of the popup
        // five times its width and leave no room for the address box.
        vb::resumeNext([&] { bar.Buttons(1).setCaption(QString()); });
        for (int i = 2; i <= 9; ++i)
            layout::showButton(bar, i, true);
        AddPopupToolbarButtons(f);
        // The popup fitter and the Go button's loading blink run from here on.
        f.Timer7->setInterval(150);
        f.Timer7->setEnabled(true);
        progress.setToolTipText(QStringLiteral("Find (On This Web Page)"));
        progress.setVisible(true);
        f.Combo1->setVisible(true);
        b.setVisible(true);
        if (f.xpsw.isEmpty())
            bar.setVisible(true);
        f.Image19->setToolTipText(QString());
        // With the main window's toolbars in an XP style the popup takes that look.
        SetUpPopupXPLook(f);
    }
    const bool sizingFrame = f.resbl;
    const bool titleOff = is(f.toffsw, "x");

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
            f.setHeight(PopupFormHeight(b.Height(), LocationBarHeight(f), bar.Height(),
                                        is(f.stbr, "x"), is(f.t5hide, "x"), sizingFrame, titleOff) +
                        frameH - 400);
            b.setHeight(b.Height() + 10);
            b.setHeight(b.Height() - 10);
            f.setWidth(b.Width() + (f.Width() - f.ScaleWidth()) + 190 + A);
            // The window built round a large page is held to the oversize limits below here:
            // were they applied afterwards, their resize would run a pass that builds the same
            // oversized window again, without end.
            if (f.WindowState() != forms::vbMaximized) {
                if (f.Width() > screen.Width())
                    f.setWidth(screen.Width() - 100);
                if (f.Height() > screen.Height())
                    f.setHeight(screen.Height() - 950);
            }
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
        // The state change brings the next pass.
        f.setWindowState(forms::vbNormal);
        if (is(f.xpsw, "x"))
            vb::resumeNext([&] { PaintBarGradients(f, QString()); });
        return;
    }

    double D = 0;
    if (f.t5hide.isEmpty())
        D = std::round(bar.Height());
    else
        D = (titleOff ? 0 : 25) + (titleOff ? 65 : 0);

    // Address box and progress bar on the toolbar, which spans the top as if docked there.
    vb::resumeNext([&] { bar.Move(0, 0, f.ScaleWidth(), bar.Height()); });
    const bool xp = is(f.xpsw, "x");
    progress.setVisible(false);
    progress.setWidth(800);
    if (!xp)
        vb::resumeNext([&] { f.Combo1->setContainer(bar); });
    double left = bar.Left() + 25;
    for (int i = 1; i <= 6; ++i)
        left += visibleButtonWidth(bar, i);
    f.Combo1->setLeft(left);
    f.Combo1->setTop(bar.Top() + bar.Height() / 2 - f.Combo1->Height() / 2 + 10);
    auto room = [&] {
        return std::round(f.ScaleWidth() - visibleButtonWidth(bar, 8) - progress.Width() -
                          f.Combo1->Left() - visibleButtonWidth(bar, 11) -
                          visibleButtonWidth(bar, 12) - 75);
    };
    double W = room();
    if (W < kMinAddressBoxWidth) {
        progress.setWidth(
            std::max(kMinProgressWidth, progress.Width() - (kMinAddressBoxWidth - W)));
        W = std::max(room(), kMinAddressBoxWidth);
    }
    f.Combo1->setWidth(W);
    vb::resumeNext([&] { bar.Buttons(QStringLiteral("combo")).setWidth(f.Combo1->Width()); });
    double progressLeft = f.Combo1->Left() + f.Combo1->Width() + visibleButtonWidth(bar, 8);
    vb::resumeNext([&] {
        forms::ToolbarButton& place = bar.Buttons(QStringLiteral("prog"));
        progressLeft = place.Left();
        place.setWidth(std::max(0.0, progress.Width() - visibleButtonWidth(bar, 10) - 25));
        progress.setWidth(place.Width());
    });
    progress.setLeft(progressLeft);
    progress.setTop(bar.Top() + bar.Height() / 2 + 10 - progress.Height() / 2);
    progress.setVisible(true);
    if (!xp) {
        vb::resumeNext([&] { progress.setContainer(bar); });
    } else {
        // The XP strip holds the same controls, left to right.
        forms::PictureBox& strip = f.Picture6(7);
        vb::resumeNext([&] {
            bar.setVisible(false);
            strip.setWidth(bar.Width());
        });
        auto xpButton = [&](int i) { return f.XPButton(i); };
        vb::resumeNext([&] {
            double w = f.Combo1->Width() - visibleButtonWidth(bar, 4);
            if (controls::ucButton* b74 = xpButton(74))
                w += b74->Width();
            if (controls::ucButton* b54 = xpButton(54))
                w += b54->Width();
            if (w > 0)
                f.Combo1->setWidth(w);
        });
        vb::resumeNext([&] {
            f.Combo1->setContainer(strip);
            progress.setContainer(strip);
        });
        vb::resumeNext([&] {
            if (controls::ucButton* b53 = xpButton(53))
                f.Combo1->setLeft(b53->Left() + b53->Width());
            f.Combo1->setTop(f.Combo1->Top() - 15);
        });
        double x = f.Combo1->Left() + f.Combo1->Width();
        auto next = [&](auto& c) {
            vb::resumeNext([&] {
                c.setLeft(x);
                x = c.Left() + c.Width();
            });
        };
        if (controls::ucButton* b = xpButton(54))
            next(*b);
        next(progress);
        for (int i : {57, 55, 56})
            if (controls::ucButton* b = xpButton(i))
                next(*b);
        vb::resumeNext(
            [&] { progress.setTop(progress.Top() - 15 - (progress.Appearance() == 0 ? 10 : 0)); });
    }
    // The address box's list is wide enough for addresses; Tab goes past it.
    vb::resumeNext([&] {
        if (f.Combo1->DroppedWidth() < 390)
            f.Combo1->setDroppedWidth(390);
    });
    f.Combo1->setTabStop(false);

    // The browser, the location bar and the backdrop.
    b.setTop(bar.Top() + D);
    b.setLeft(titleOff ? 60 : 50);
    if (f.resizesw.isEmpty() && f.ScaleHeight() - 45 - D > 0)
        b.setHeight(f.ScaleHeight() - 45 - D);
    if (is(f.stbr, "x")) {
        if (f.resizesw.isEmpty())
            b.setHeight(std::max(0.0, b.Height() - (LocationBarHeight(f) - 75)));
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
    // A page that sizes its window keeps the browser width it asked for: the window was built
    // round it above, 120 twips wider than this rule's margins, so taking the width from the
    // window again would widen the popup by that much on every pass.
    if (f.resizesw.isEmpty() && f.ScaleWidth() > 95)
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
    layoutVars(f).popsetupsw = QStringLiteral("x");
    if (!is(f.butsw, "t"))
        TileFormWallpaper(f);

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
            if (xp)
                vb::resumeNext([&] { PaintBarGradients(f, QString()); });
            return;
        }
        if (f.Height() > screen.Height()) {
            f.setHeight(screen.Height() - 950);
            return;
        }
    }
    if (xp)
        vb::resumeNext([&] { PaintBarGradients(f, QString()); });
    f.setKeyPreview(true);
    placePopupLocationPane(f);
}

} // namespace tavrin
