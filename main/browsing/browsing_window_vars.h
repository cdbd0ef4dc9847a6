#pragma once

// The window variables that only the web tabs, navigation, the address boxes, search and zoom uses,
// held apart from frmBrowse so that the window's class declares only what the subsystems share. One
// object per window, made at its first use and kept as long as the window object (across unloads
// and loads, as the window's own members are): see WindowVariables in main/core/window_members.h.
// Flags are strings: "x" = on, empty = off.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "main/browsing/browsing_state.h"
#include "platform/browser/web_browser.h"

namespace controls {
class McToolBar;
}

namespace tavrin {

class frmBrowse;

struct BrowsingWindowVars {
    // ---- window variables
    QString cdrop;    // "x" = a box's own list was opened; the next suggestions give the focus back
    QString zoomstep; // "a" one zoom step up, "s" one down, "" the value as it is
    QString sfnd;     // query prefix of the default search engine for the current search
    QString dragdata; // text of a drop handed to the second browser or a tab
    QString LastSearchText; // the search text added last to the search box's list
    bool zoomEntering_ = false;

    // ---- web search (web_search.cpp)
    browsing::PerBrowser<QString> hilightsaved;
    QString hilightwords;

    // ---- home pages and view options (home_pages.cpp, view_options.cpp)
    QString findwords;        // what the find asked for last, offered again
    QString noswitch;         // "x" = the next add does not switch to the new tab
    QString TabNumberPicture; // picture key of the sliding toolbar's tab-number button ("onen"...)

    // ---- per-browser state (index = browser number; 0 = WebBrowser2 where it has one)
    // ------------
    browsing::PerBrowser<bool> tabnav;
    browsing::PerBrowser<int> tabpmax;
    browsing::PerBrowser<int> tabprog;
    browsing::PerBrowser<browsing::TabHistoryList> backlist;
    browsing::PerBrowser<browsing::TabHistoryList> fwdlist;
    browsing::PerBrowser<QString> hilighturl;
    browsing::PerBrowser<bool> backen;
    browsing::PerBrowser<bool> fwden;
    // Last title and address recorded for the browser's tab history (cleared on reuse).
    browsing::PerBrowser<QString> LastRecordedTitle;
    browsing::PerBrowser<QString> LastRecordedUrl;

    // ---- navigation and address bar
    // ---------------------------------------------------------------
    QString cbshift; // "x" = Shift was down at the last key-down in an address box
    QString valsw;   // emptied by tab 1's DocumentComplete

    // ---- the tab bar and XP buttons as the browsing code reaches them
    // --------------------------------
    controls::McToolBar* tabBarStandIn_ = nullptr; // made again by each load's design step

    // ---- load watchdog and busy animation ------------------------------------------------------
    int BusyFrame = 0; // frame shown last, 1..AnimationFrameCount; 0 = start again
    QString BlinkOn;   // phase of the indicator blink
    int BlinkCount = 0;
    QString GifPageState;  // "" no busy period, "x" begun, "e" picture page loaded
    QString IdleReset;     // "x" once the picture browser was reset after the last busy period
    QString AddressSynced; // "x" once the address box was brought in line after it

    // ---- page event sinks, scroll capture, focus -----------------------------------------------
    // Pairs: objDoc/objWind follow the browser of the last DownloadBegin or NavigateComplete2;
    // objDocN/objWindN[N] belong to browser N (1..20); objdoc2a/objwind2a to WebBrowser2,
    // objdoc8a/objwind8a to WebBrowser8 (browsing::kHiddenPopupSink).
    browser::DocumentSink objDoc;
    browser::WindowSink objWind;
    std::array<browser::DocumentSink, browsing::kMaxTabs + 1> objDocN;
    std::array<browser::WindowSink, browsing::kMaxTabs + 1> objWindN;
    browser::DocumentSink objdoc2a;
    browser::WindowSink objwind2a;
    browser::DocumentSink objdoc8a;
    browser::WindowSink objwind8a;
    int tab1ResizeCount = 0;
};

// The window's own BrowsingWindowVars; made at the first call.
BrowsingWindowVars& browsingVars(frmBrowse& f);
const BrowsingWindowVars& browsingVars(const frmBrowse& f);

} // namespace tavrin
