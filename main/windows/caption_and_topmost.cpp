// The user-interface loop's caption, activation and z-order duties: the caption follows the page
// title, an automatic navigation gives the activation back to the window the user worked in, the
// window that opened a new one comes back to the front, and Always On Top is asserted again for
// the program's windows whenever a new window comes up.

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_duties.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "main/windows/window_chrome.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// After this many ticks (about two seconds) the activation is not asked for again.
constexpr int kMaxActivateTries = 25;

} // namespace

void UpdateWindowCaption(frmBrowse& f)
{
    step([&] {
        const int at = f.capt.lastIndexOf(QLatin1String("Tavrin"));
        const QString program = at >= 0 ? f.capt.mid(at) : QString();
        const QString title = f.websw <= 1 ? f.GetBrowserTitle(1) : f.GetTabTitle(f.websw);
        // The title is never empty for a page that has an address: an untitled page is named by
        // its address. Only a browser that has shown nothing yet gives the bare " - ".
        f.capt = title + QStringLiteral(" - ") + program;
        // The start page has no title of its own.
        f.capt.remove(QStringLiteral("Browsehtm.htm - "));
        if (f.Caption() == f.capt)
            return;
        if (is(f.toffsw, "x"))
            chromeOf(f).captret = win::SetWindowText(f.hWnd(), f.capt) ? 1 : 0;
        else
            f.setCaption(f.capt);
    });
}

void ReturnActivation(frmBrowse& f)
{
    if (!is(f.actsw, "x") && !is(f.actsw, "z"))
        return;
    if (win::GetActiveWindow() == f.ahwnd) {
        f.actsw.clear();
        chromeOf(f).ActivateTries = 0;
        f.ahwnd = 0;
        return;
    }
    step([&] { win::SetActiveWindow(f.ahwnd); });
    f.actsw = QStringLiteral("z");
    if (++chromeOf(f).ActivateTries > kMaxActivateTries) {
        chromeOf(f).ActivateTries = 0;
        f.actsw.clear();
        f.ahwnd = 0;
    }
}

void BringOpenerToFrontDuty(frmBrowse& f)
{
    CoreState& c = f.core();
    if (!is(c.BringOpenerToFront, "x") || c.OpenerHwnd == 0 || c.OpenerHwnd != f.hWnd())
        return;
    // Topmost and at once not: the window comes above every other one and stays an ordinary
    // window. Only a window the user is in is lifted; the request is used up either way.
    if (win::GetForegroundWindow() == f.hWnd()) {
        const unsigned keep = win::SWP_NOMOVE | win::SWP_NOSIZE;
        win::SetWindowPos(f.hWnd(), win::HWND_TOPMOST, 0, 0, 0, 0, keep);
        win::SetWindowPos(f.hWnd(), win::HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    }
    c.BringOpenerToFront.clear();
}

void TopmostHandOver(frmBrowse& f)
{
    if (!is(f.window2, "x") || !f.offsw.isEmpty() || !is(f.fixsw, "x"))
        return;
    CoreState& c = f.core();
    f.fixsw = QStringLiteral("z");
    c.NewWindowFrontState =
        is(c.BringOpenerToFront, "x") ? QStringLiteral("x") : QStringLiteral("z");
    step([&] { ReassertTopmostWindows(f); });
    c.BringOpenerToFront.clear();
    if (f.Visible())
        step([&] { f.ZOrder(forms::vbBringToFront); });
}

void ReassertAlwaysOnTop(frmBrowse& f)
{
    if (!is(f.window2, "x"))
        return;
    CoreState& c = f.core();
    bool onTop = false;
    step([&] { onTop = f.mnuatop(17).Checked(); });
    if ((is(c.NewWindowFrontState, "x") || is(c.NewWindowFrontState, "z")) && onTop &&
        chromeOf(f).TopmostApplied.isEmpty()) {
        chromeOf(f).TopmostApplied = QStringLiteral("x");
        step([&] { ReassertTopmostWindows(f); });
        if (is(c.NewWindowFrontState, "z"))
            c.NewWindowFrontState.clear();
    }
    if (c.NewWindowFrontState.isEmpty() && is(chromeOf(f).TopmostApplied, "x")) {
        chromeOf(f).TopmostApplied.clear();
        step([&] { ReassertTopmostWindows(f); });
        step([&] { f.Refresh(); });
    }
}

} // namespace tavrin
