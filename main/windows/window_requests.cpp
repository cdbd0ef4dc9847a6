// Requests a page makes of its window: to close it, to show or hide bars, to be resizable, and
// to move and size it. A page may only move and size a window that was opened for a page (a
// popup window or a window made by a request), and never off the screen: the main window and
// its tabs belong to the user.

#include <algorithm>
#include <cmath>

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/windows/popup_window_vars.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/clock.h"

namespace tavrin {

namespace {

const QString kCloseQuestion = QStringLiteral("This webpage is trying to close your browser "
                                              "window.\r\n\r\nAre you sure you want to close it?");

bool askToClose()
{
    return dialogs::MsgBox(kCloseQuestion, dialogs::vbYesNo, QStringLiteral("Tavrin")) ==
           dialogs::vbYes;
}

// The test that separates windows opened for a page from the main window. Closing, bar changes,
// resizing and quitting all branch on it, so a wrong value in window2 would let a page end or move
// the main window.
bool furtherWindow(const frmBrowse& f)
{
    return f.window2 == QLatin1String("x");
}

// The window goes once the browser event that asked has returned: the browser is part of it.
void unloadLater(frmBrowse& f)
{
    // The window may close between the request and the queued call, and two requests may queue two
    // calls. isLoaded() is therefore asked again inside, and a second call finds nothing to
    // unload.
    vb::callLater(0, f.hostWidget(), [&f] {
        if (f.isLoaded())
            step([&] { forms::Unload(f); });
    });
}

} // namespace

// ---- closing ------------------------------------------------------------------------------------

void frmBrowse::WebBrowser1_WindowClosing(bool& Cancel)
{
    // Set before any branch, so the control never closes itself. Whether the window ends is
    // decided below and carried out by unloadLater.
    Cancel = true;
    if (is(offsw, "x")) {
        unloadLater(*this);
        return;
    }
    if (!askToClose())
        return;
    // The main window stays open even after a Yes: its page is replaced by the start page.
    if (!furtherWindow(*this))
        step([&] { WebBrowser1->Navigate2(StartPageFile(core().DataFolder)); });
    else
        unloadLater(*this);
}

void frmBrowse::WebBrowser9_WindowClosing(int Index, bool& Cancel)
{
    if (Index == 0)
        return;
    const QString startPage = StartPageFile(core().DataFolder);
    auto removeTab = [&] {
        // AddRemoveWebTab runs with shft at "x" for this one call. The earlier value is put back
        // afterwards, so that the setting does not leak into later code that reads shft.
        const QString keep = shft;
        shft = QStringLiteral("x");
        step([&] { AddRemoveWebTab(Index); });
        shft = keep;
    };
    // "x" also comes from wireTabWindowRequests: a tab whose page has asked for a width or height
    // takes the path without a question below.
    if (!is(poptab(Index), "e") && !is(poptab(Index), "x")) {
        Cancel = true;
        if (!askToClose())
            return;
        removeTab();
        if (browser::WebBrowser* b = WebBrowser9.find(Index))
            step([&] { b->Navigate2(startPage); });
        return;
    }
    // A tab opened for a request goes without a question, and a fresh control takes its place.
    browser::WebBrowser* b = WebBrowser9.find(Index);
    if (b)
        step([&] { b->Navigate2(startPage); });
    Cancel = true;
    // Read before removeTab and before the control is replaced, and captured by value, because the
    // queued call runs after this function has returned. Without a control all four stay 0.
    double top = 0, left = 0, height = 0, width = 0;
    if (b)
        step([&] {
            top = std::round(b->Top());
            left = std::round(b->Left());
            height = std::round(b->Height());
            width = std::round(b->Width());
        });
    // The control that raised the event is replaced once the event has returned to it.
    vb::callLater(0, hostWidget(), [this, Index, top, left, width, height] {
        // Closed meanwhile: touching it would load it again.
        if (!isLoaded())
            return;
        // RecreateTabBrowser takes no left position, so left is set afterwards on the new control.
        // That control is looked up again, as b was found before the replacement.
        step([&] { RecreateTabBrowser(Index, top, width, height); });
        if (browser::WebBrowser* fresh = WebBrowser9.find(Index))
            step([&] { fresh->setLeft(left); });
    });
    removeTab();
    // The mark belonged to the page that has gone. Left in place, it would let the next page in
    // this tab close without a question.
    poptab(Index).clear();
}

void frmBrowse::WebBrowser2_WindowClosing(bool& Cancel)
{
    Cancel = true;
    if (askToClose())
        step([&] { WebBrowser2->Navigate2(StartPageFile(core().DataFolder)); });
}

// ---- features -----------------------------------------------------------------------------------

bool frmBrowse::PageMaySizeWindow() const
{
    // offsw becomes "s" in WebBrowser1_WindowSetResizable, so a page in a further window that has
    // sent that request passes this test afterwards.
    return furtherWindow(*this) &&
           (is(offsw, "x") || is(offsw, "s") || is(popupVars(*this).requestwin, "x"));
}

void frmBrowse::KeepWindowOnScreen()
{
    step([&] {
        const forms::ScreenRect area = forms::Screen().WorkArea();
        if (area.Width <= 0 || area.Height <= 0)
            return;
        // The size is cut to the work area before the position is clamped, which keeps the upper
        // bound from falling below the lower one. In an area from 0 to 15000, a window 6000 wide
        // at 12000 moves to 9000; one 18000 wide becomes 15000 wide and stands at 0.
        const double w = std::min(Width(), area.Width);
        const double h = std::min(Height(), area.Height);
        const double l = std::clamp(Left(), area.Left, area.Left + area.Width - w);
        const double t = std::clamp(Top(), area.Top, area.Top + area.Height - h);
        if (w != Width() || h != Height() || l != Left() || t != Top())
            Move(l, t, w, h);
    });
}

void frmBrowse::WebBrowser1_WindowSetResizable(bool Resizable)
{
    if (!furtherWindow(*this))
        return;
    popupVars(*this).fitheightsw = QStringLiteral("x");
    popupVars(*this).fitwidthsw = QStringLiteral("x");
    skipresize = QStringLiteral("b");
    // Replacing "x" by "s" keeps sizing permitted, but WebBrowser1_WindowClosing then asks before
    // it closes the window.
    offsw = QStringLiteral("s");
    unldsw = QStringLiteral("x");
    // The user's setting wins over a page that asks for a fixed window. resbl then selects the
    // formulas in the width and height handlers.
    resbl = Resizable || is(session.profiles.ForcePopupResizable, "x");
    popwin.clear();
}

void frmBrowse::WebBrowser1_WindowSetLeft(int Left)
{
    if (!PageMaySizeWindow())
        return;
    popwin.clear();
    // The page speaks in pixels and the form in twips: at 15 twips per pixel, 100 becomes 1500. A
    // position off the screen is set first and then pulled back by KeepWindowOnScreen.
    step([&] { setLeft(Left * forms::Screen().TwipsPerPixelX()); });
    KeepWindowOnScreen();
}

void frmBrowse::WebBrowser1_WindowSetTop(int Top)
{
    if (!PageMaySizeWindow())
        return;
    popwin.clear();
    step([&] { setTop(Top * forms::Screen().TwipsPerPixelY()); });
    KeepWindowOnScreen();
}

void frmBrowse::WebBrowser1_WindowSetWidth(int W)
{
    if (!PageMaySizeWindow())
        return;
    const double tpp = forms::Screen().TwipsPerPixelX();
    if (is(resizesw, "x") && is(popwin, "zz"))
        step([&] {
            WebBrowser1->setWidth(W * tpp);
            newwidth1 = std::round(WebBrowser1->Width());
        });
    // The first width asked for is the one remembered, as 0 means none yet. Later or larger
    // requests still size the window.
    if (popupVars(*this).pagewidth == 0 && W <= 32767)
        popupVars(*this).pagewidth = W;
    popupVars(*this).fitwidthsw = QStringLiteral("x");
    popupVars(*this).fitheightsw = QStringLiteral("x");
    if (!is(popwin, "zz") && popsw1.isEmpty())
        popwin.clear();
    double w = W * tpp;
    if (is(offsw, "x"))
        skipresize.clear();
    // With a border of 240 and 15 twips per pixel, W = 400 gives 6000 + 240 - 95 = 6145, and 6390
    // after the 245 below. Without resbl the result is 6245.
    if (resbl)
        w = w + (Width() - ScaleWidth()) - 95;
    step([&] { setWidth(w + 245); });
    KeepWindowOnScreen();
}

void frmBrowse::WebBrowser1_WindowSetHeight(int H)
{
    if (!PageMaySizeWindow())
        return;
    const double tpp = forms::Screen().TwipsPerPixelY();
    if (is(resizesw, "x") && is(popwin, "zz"))
        step([&] {
            WebBrowser1->setHeight(H * tpp);
            newheight1 = std::round(WebBrowser1->Height());
        });
    if (popupVars(*this).pageheight == 0 && H <= 32767)
        popupVars(*this).pageheight = H;
    popupVars(*this).fitheightsw = QStringLiteral("x");
    popupVars(*this).fitwidthsw = QStringLiteral("x");
    if (!is(popwin, "zz") && popsw1.isEmpty())
        popwin.clear();
    // Stays at 25 when the toolbar takes no room; otherwise the toolbar's height is added.
    double T = 25;
    if (!is(t5hide, "x") && !is(fullscr, "z"))
        step([&] { T = Toolbar5->Height() + 25; });
    if (resbl) {
        step([&] {
            // The height is set twice: the first pass gives the window the page's height, from
            // which the frame is measured. For H = 300 at 15 twips, a frame of 600 and a toolbar
            // of 400, the second pass sets 600 + 4500 + 110 + 425 = 5635.
            setHeight(H * tpp);
            const double frame = Height() - ScaleHeight();
            Toolbar5->setTop(0);
            if (is(offsw, "x"))
                skipresize.clear();
            double h = frame + Height() + 110 + T;
            if (is(stbr, "x"))
                h += LocationBarHeight(*this) - 75;
            setHeight(h);
        });
    } else {
        step([&] {
            setHeight(H * tpp + 600);
            Toolbar5->setTop(0);
        });
    }
    KeepWindowOnScreen();
}

void frmBrowse::wireWindowRequests()
{
    WebBrowser1->WindowClosing.connect(
        [this](bool, bool& Cancel) { WebBrowser1_WindowClosing(Cancel); });
    WebBrowser2->WindowClosing.connect(
        [this](bool, bool& Cancel) { WebBrowser2_WindowClosing(Cancel); });
    // Letters are appended to fullscr, not replaced: toolbar off and then full screen adds "zx".
    WebBrowser1->OnToolBar.connect([this](bool on) {
        if (furtherWindow(*this))
            fullscr += on ? QStringLiteral("n") : QStringLiteral("z");
    });
    WebBrowser1->OnStatusBar.connect(
        [this](bool on) { stbr = on ? QStringLiteral("x") : QString(); });
    // Only switching on leaves a mark; a request to leave full screen or theater mode changes
    // nothing here.
    auto full = [this](bool on) {
        if (furtherWindow(*this) && on)
            fullscr += QStringLiteral("x");
    };
    WebBrowser1->OnFullScreen.connect(full);
    WebBrowser1->OnTheaterMode.connect(full);
    WebBrowser1->WindowSetResizable.connect([this](bool r) { WebBrowser1_WindowSetResizable(r); });
    WebBrowser1->WindowSetLeft.connect([this](int v) { WebBrowser1_WindowSetLeft(v); });
    WebBrowser1->WindowSetTop.connect([this](int v) { WebBrowser1_WindowSetTop(v); });
    WebBrowser1->WindowSetWidth.connect([this](int v) { WebBrowser1_WindowSetWidth(v); });
    WebBrowser1->WindowSetHeight.connect([this](int v) { WebBrowser1_WindowSetHeight(v); });
    WebBrowser1->OnQuit.connect([this] {
        // Only a window opened for a page may be ended by it.
        if (furtherWindow(*this))
            unloadLater(*this);
    });
}

void frmBrowse::wireTabWindowRequests(int n)
{
    browser::WebBrowser* b = WebBrowser9.find(n);
    if (!b)
        return;
    b->WindowClosing.connect(
        [this, n](bool, bool& Cancel) { WebBrowser9_WindowClosing(n, Cancel); });
    // The size asked for is ignored, since a tab has no window of its own to resize. Only the mark
    // is kept, for WebBrowser9_WindowClosing.
    auto mark = [this, n](int) { poptab(n) = QStringLiteral("x"); };
    b->WindowSetWidth.connect(mark);
    b->WindowSetHeight.connect(mark);
}

} // namespace tavrin
