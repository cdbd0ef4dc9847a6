#pragma once

// The window variables that only further browser windows and popup windows uses, held apart from
// frmBrowse so that the window's class declares only what the subsystems share. One object per
// window, made at its first use and kept as long as the window object (across unloads and loads, as
// the window's own members are): see WindowVariables in main/core/window_members.h. Flags are
// strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace browser {
class WebBrowser;
}

namespace tavrin {

class frmBrowse;

struct PopupWindowVars {
    // ---- window variables
    QString fitrequest;              // "x" = the popup-window timer measures the page once more
    QString requestwin;              // "x" = the window was opened for a page's new-window request
    QString fitwidthsw, fitheightsw; // "x" = the window's width / height follow the page
    int pagewidth = 0, pageheight = 0;    // first size in pixels the page asked for (0 = none)
    int lastclientw = 0, lastclienth = 0; // page content size measured on the previous tick (px)
    // What the popup-window timer keeps between its ticks.
    QString PopupLoadDone; // "x" once the tick handled the end of the current load
    QString PopupBlink;    // the Go button's loading blink
    int FitHoldTicks = 0;  // ticks counted while handsized is "x"
    QString nav2tim;       // "HH:mm:ss" the second browser's load counts as finished (shown)
    std::int64_t Nav2Deadline = 0; // the same as a monotonic time (vb::clock().nowMs()), 0 = none

    // ---- the start page of a further window's parked tab browsers
    // A further window shows its first page before its parked browsers (tabs 2-20) get the start
    // page: those loads and their events would otherwise stand between the request and the page the
    // user asked for. They follow one at a time, kStartPageFillStepMs apart, once that page is
    // complete (or kStartPageFillFallbackMs after the set-up at the latest).
    std::vector<int> StartPagesToFill; // browser numbers still waiting for the start page
    // Browsers given the start page that way: their load is no news to the person, and its
    // status and title leave the location line to the page shown.
    std::vector<int> StartPagesFilledQuietly;
    bool StartPageFillRunning = false;
};

// Whether browser n's event comes from the start page a further window gives its parked tabs in
// the background: the location line then stays the page shown's.
bool QuietStartPageFill(frmBrowse& f, int n, browser::WebBrowser& b);

// The window's own PopupWindowVars; made at the first call.
PopupWindowVars& popupVars(frmBrowse& f);
const PopupWindowVars& popupVars(const frmBrowse& f);

} // namespace tavrin
