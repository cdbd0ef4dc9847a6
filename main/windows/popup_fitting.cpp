// A popup window is as large as its page, never larger than the screen, and follows a page
// whose script sizes its own window. The popup-window timer measures the page on every tick and
// asks for a new size through the window's own size handlers.

#include "main/windows/popup_fit.h"

#include <algorithm>
#include <cmath>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/layout/popup_layout.h"
#include "main/windows/popup_window_vars.h"
#include "platform/forms/screen.h"

namespace tavrin {

namespace {

// Rounds as the program's integer conversion does: halves to the even number.
int roundEvenToInt(double v)
{
    // nearbyint follows the current rounding mode, and halves go to even only in the default one:
    // 638.5 gives 638, 639.5 gives 640.
    return int(std::nearbyint(v));
}

} // namespace

int PopupFitHeight(int H, double screenHeightTwips, double twipsPerPixel, bool selfSizing)
{
    // A page exactly as high as the screen is not capped. With 15 twips per pixel and a screen of
    // 11520 twips, 768 pixels give 764, while 800 pixels (12000 twips) give 10570 / 15, rounded to
    // 705, or 9570 / 15 = 638 when self-sizing.
    if (H * twipsPerPixel > screenHeightTwips)
        return roundEvenToInt((screenHeightTwips - (selfSizing ? 1950 : 950)) / twipsPerPixel);
    return selfSizing ? H : H - 4;
}

int PopupFitWidth(int W, double screenWidthTwips, double twipsPerPixel, bool selfSizing)
{
    if (W * twipsPerPixel > screenWidthTwips)
        return roundEvenToInt((screenWidthTwips - 100) / twipsPerPixel);
    return selfSizing ? W : W - 4;
}

// Both comparisons are strict: with last 600, tolerance 4, requested 0 and margin 4, 604 is left
// alone and 605 is fitted. Shrinking counts as movement too, so 595 also passes.
bool PopupSizeChanged(int now, int last, int tolerance, int requested, int margin)
{
    return std::abs(now - last) > tolerance && now > requested + margin;
}

void frmBrowse::MeasurePopupPage(int& W, int& H, bool& tallBody)
{
    W = H = 0;
    tallBody = true;
    step([&] {
        const browser::Document d = WebBrowser1->Document();
        if (d.isNull())
            return;
        const browser::ElementBox body = d.body();
        const browser::ElementBox root = d.documentElement();
        W = std::max(body.offsetWidth, root.clientWidth);
        H = std::max(body.offsetHeight, root.clientHeight);
        // A body shorter than the viewport means H came from the viewport, not the content;
        // FitPopupToPage then uses the wider tolerance of 50.
        tallBody = body.offsetHeight >= root.clientHeight;
    });
}

void frmBrowse::DetectPopupResize()
{
    if (is(popsw1, "x") || is(session.profiles.PopupResizeDetectOff, "x"))
        return;
    resizesw.clear();
    step([&] {
        const browser::Document d = WebBrowser1->Document();
        if (!d.isNull() && d.innerHTML().toUpper().contains(QLatin1String("RESIZE"))) {
            // Set before the call: PopupPageResized can call back here while resizesw is empty,
            // and the two could then recurse without end.
            resizesw = QStringLiteral("x");
            PopupPageResized();
        }
    });
    // No match ends self-sizing: with popwin back at "x", the gate in PopupFittingStep stays
    // closed.
    if (resizesw.isEmpty() && is(popwin, "zz"))
        popwin = QStringLiteral("x");
}

void frmBrowse::PopupPageResized()
{
    // With a requested size of zero, the next measured height only has to exceed the margin to
    // pass the second test of PopupSizeChanged.
    if (is(popupVars(*this).fitheightsw, "x"))
        popupVars(*this).pageheight = 0;
    if (is(popupVars(*this).fitwidthsw, "x"))
        popupVars(*this).pagewidth = 0;
    const bool popup = is(offsw, "x") || is(offsw, "s");
    if (popup && (is(popwin, "x") || is(popwin, "zz")) && resizesw.isEmpty())
        DetectPopupResize();
    if (popup && is(popwin, "x") && handsized.isEmpty() && !PopupLayoutRunning(*this) &&
        popsw1.isEmpty() && is(resizesw, "x")) {
        popupVars(*this).fitwidthsw = QStringLiteral("x");
        popupVars(*this).fitheightsw = QStringLiteral("x");
        // PopupFittingStep measures and fits only while popwin is empty or "zz", so this must
        // precede the tick.
        popwin = QStringLiteral("zz");
        handsized = QStringLiteral("x");
        PopupTimerTick();
    }
}

void frmBrowse::FitPopupToPage(int W, int H, bool tallBody)
{
    const forms::ScreenObject& screen = forms::Screen();
    const bool selfSizing = is(resizesw, "x") && is(popwin, "zz");
    bool fitted = false;
    const int heightTolerance = tallBody ? 4 : 50;
    if (PopupSizeChanged(H, popupVars(*this).lastclienth, heightTolerance,
                         popupVars(*this).pageheight, heightTolerance) &&
        is(popupVars(*this).fitheightsw, "x")) {
        skipresize1 = QStringLiteral("x");
        WebBrowser1_WindowSetHeight(
            PopupFitHeight(H, screen.Height(), screen.TwipsPerPixelY(), selfSizing));
        popupVars(*this).pageheight = 0;
        fitted = true;
    }
    // Recorded whether or not a fit took place, so slow growth does not add up: 3 pixels a tick
    // never passes a tolerance of 4.
    popupVars(*this).lastclienth = H;
    if (PopupSizeChanged(W, popupVars(*this).lastclientw, 50, popupVars(*this).pagewidth, 4) &&
        is(popupVars(*this).fitwidthsw, "x")) {
        skipresize1 = QStringLiteral("x");
        WebBrowser1_WindowSetWidth(
            PopupFitWidth(W, screen.Width(), screen.TwipsPerPixelX(), selfSizing));
        popupVars(*this).pagewidth = 0;
        fitted = true;
    }
    popupVars(*this).lastclientw = W;
    if (fitted) {
        // Cleared only after both size handlers have run, and before the single layout pass that
        // serves height and width together.
        skipresize1.clear();
        handsized = QStringLiteral("x");
        step([&] { LayoutMainWindow(*this); });
    }
}

void frmBrowse::PopupFittingStep()
{
    bool gate = is(offsw, "x") && !PopupLayoutRunning(*this) &&
                (is(popwin, "") || is(popwin, "zz")) && popsw1.isEmpty() &&
                (is(popupVars(*this).fitheightsw, "x") || is(popupVars(*this).fitwidthsw, "x"));
    step([&] { gate = gate && WindowState() != forms::vbMaximized; });
    step([&] { gate = gate && Combo2(2).Text().trimmed() == QLatin1String("1 0 0 %"); });
    int W = 0, H = 0;
    bool tallBody = true;
    if (gate) {
        MeasurePopupPage(W, H, tallBody);
        FitPopupToPage(W, H, tallBody);
    }
    HookPageSinks(1, false);
    // Measured again, even with the gate closed, so that the next tick compares against the size
    // after any fit and does not take the fit's own change for movement of the page.
    MeasurePopupPage(W, H, tallBody);
    popupVars(*this).lastclientw = W;
    popupVars(*this).lastclienth = H;
}

} // namespace tavrin
