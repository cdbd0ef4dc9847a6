#pragma once

// Automatic browsing of a Tavrin window: AutoBrowse runs a list of pages in tab 1 (or in a popup
// window), AutoRefresh reloads tabs at an interval, the auto web switch cycles the visible tab.
// Every routine takes the window it works on; the state lives in the window
// (main/autobrowse/autobrowse_members.inc).

#include <QString>
#include <cstdint>

namespace forms {
class CommonDialog;
}

namespace tavrin {

class frmBrowse;

// ---- Shared by the AutoBrowse routines (auto_browse_start.cpp)
// Whether the window is a popup browser window or one being set up (offsw "x" or "s").
bool IsPopupWindow(const frmBrowse& f);
// The window's caption (capt) back on it, unless its title bar is off (toffsw "x").
void ShowSavedCaption(frmBrowse& f);

// ---- AutoBrowse: starting and stopping (auto_browse_start.cpp)
// The one switch: turns AutoBrowse on with the chosen list, or off. With daisybypass "x" it
// only reads the list in daisychainfile.
void ToggleAutoBrowse(frmBrowse& f);
// Picks a list in the file dialog and starts AutoBrowse with it.
void SelectAndStartAutoBrowseList(frmBrowse& f);
// The path of the list a start picks when selectablist is empty, by window kind.
QString ChooseAutoBrowseList(frmBrowse& f);
// Address label double-click: AutoRefresh off when it runs, else AutoBrowse on or off.
void AddressLabelDoubleClick(frmBrowse& f);
// Stops the step and scroll timers and forgets the scroll state of the page being shown.
void StopAutoBrowseStepping(frmBrowse& f);
// Sets up the Open dialog for the two kinds of list file (the caller sets its folder).
void PrepareListFileDialog(forms::CommonDialog& d);
// Whether a chosen path names a list file: an AutoBrowse list or a Quorrel list.
bool NamesListFile(const QString& path);

// ---- AutoBrowse: stepping (auto_browse_step.cpp)
void AdvanceAutoBrowseList(frmBrowse& f);
void AutoBrowseStepTick(frmBrowse& f); // Timer3
// After a step check that finds the due time (left ms away) before the next check is sure to
// come: a wake at the due time itself makes the step.
void WakeAtAutoBrowseDueTime(frmBrowse& f, std::int64_t left);
void AutoBrowseScrollTick(frmBrowse& f); // Timer10
void NextAutoBrowseSite(frmBrowse& f);
void PreviousAutoBrowseSite(frmBrowse& f);
void PauseAutoBrowse(frmBrowse& f);
// Whether AutoBrowse is paused (mnupause checked).
bool AutoBrowsePaused(frmBrowse& f);
// "www." and ".com" around bare site names; other addresses unchanged.
QString CompleteSiteAddress(const QString& address);
// Seconds a display time lasts: "30s" 30, "2" 120, "1.5" 90; 0 for no number.
std::int64_t DisplayTimeSeconds(const QString& displayTime);
// What a picture or video page names its picture or film by: a local file as shared with the
// data folder's own pages, any other address as it is.
QString AutoBrowseMediaSource(frmBrowse& f, const QString& address);
// Writes the picture or video page of a media entry into the data folder and returns its path;
// the address unchanged when it is neither.
QString WriteAutoBrowseMediaPage(frmBrowse& f, const QString& address, const QString& size);
// While AutoBrowse runs, a renderer is held for each of the two local sites its steps go to: the
// local pages (file:) and the data folder's own pages (the picture and video pages). Each step
// between them would otherwise start a renderer anew (only on the real engine).
void HoldAutoBrowseRenderer(frmBrowse& f, const QString& target);
void ReleaseAutoBrowseRenderers(frmBrowse& f);
// While AutoBrowse runs, memory the engine frees is kept for the next step's reuse (see
// browser::FreedMemoryKeep): each change of site makes new view surfaces of the view's size.
void KeepAutoBrowseFreedMemory(frmBrowse& f);
void ReleaseAutoBrowseFreedMemory(frmBrowse& f);
// From a step until its page's DocumentComplete (kAutoBrowseRepaintsHeldMs at most), the
// window's repaints wait and then go out in one: the status line, captions, progress and tab
// icons that the step and the load's events change would otherwise each be painted, and the
// window sent to the screen, on the thread where the engine takes the load's steps. The page
// shown stays until the new one has loaded, so nothing the user could read comes later.
constexpr int kAutoBrowseRepaintsHeldMs = 100;
void HoldAutoBrowseRepaints(frmBrowse& f);
void ReleaseAutoBrowseRepaints(frmBrowse& f);
// While AutoBrowse runs, the pages of its browser leave the facts that nothing reads at their
// DocumentComplete (the body's text always; the markup unless a popup or website blocking
// reads it; the boxes unless a popup reads them) for a moment after it
// (browser::Engine::setCostlyFactsAtCompletion): reading them lays the page out and copies it
// before its load can end, a good part of a quick page's load. The speak command reads the
// text at the user's word, and Search Highlight the markup. With none of them read at
// completion the browser's lean pages (every tab's are: browser::Engine::setLean) end their load
// with the engine's end of it, with no ask of their facts before DocumentComplete. Decided again
// at every step check, so that changed settings count from the next page.
int AutoBrowsePageFactsAtCompletion(const frmBrowse& f);
void ReadAutoBrowsePageFactsAfterCompletion(frmBrowse& f);
void ReadAllPageFactsAtCompletion(frmBrowse& f);

// ---- indicators (auto_indicators.cpp)
// Whether the 400 ms indicator blink timer Timer6 runs (interval of 1 or more).
bool AutoIndicatorTimerRuns(frmBrowse& f);
// The mode icon of tab 1 (AutoBrowse) or of every scheduled tab (AutoRefresh); t = 0 or a tab.
void SetAutoIndicatorIcons(frmBrowse& f, int t);
void AutoIndicatorTick(frmBrowse& f); // Timer6
// The icon keys of the modes for a toolbar icon set.
QString AutoBrowseIconKey(const QString& iconSet);
QString AutoRefreshIconKey(const QString& iconSet);

// ---- AutoRefresh (auto_refresh.cpp)
// Interval text as entered: "30s" seconds (1-59) or "5" minutes (1-30). Returns the interval in
// whole seconds (a fraction of the unit rounded), or 0 for a text that is refused.
int AutoRefreshIntervalSeconds(const QString& text);
void ToggleAutoRefresh(frmBrowse& f);
void ToggleAutoRefreshAll(frmBrowse& f);
// Refresh with Shift: AutoRefresh of browser n on or off (shft "exit" when no reload follows).
void ToggleTabAutoRefresh(frmBrowse& f, int n);
void ToggleSplitBrowserAutoRefresh(frmBrowse& f);
void AutoRefreshTick(frmBrowse& f); // Timer9
// The window caption for the AutoRefresh schedule of browser n; nothing unless n is the current
// browser. show = false keeps it in the window's caption text (capt) only, for a caller that
// shows the caption the loop makes of it (the page's title before it) at once.
void UpdateAutoRefreshCaption(frmBrowse& f, int n, bool show = true);
// Before a reload: marks browser n's saved scroll position for restoring.
void MarkScrollRestore(frmBrowse& f, int n);
// Before a reload of the second browser (or a popup's browser).
void MarkPopupScrollRestore(frmBrowse& f);
// Whether any of slots from..to holds a due time.
bool AnyRefreshScheduled(frmBrowse& f, int from, int to);

// ---- auto web switch (auto_web_switch.cpp)
void ToggleAutoWebSwitch(frmBrowse& f);
void AutoWebSwitchTick(frmBrowse& f); // Timer8

// ---- wiring (auto_browse_events.cpp)
void DesignAutoBrowseControls(frmBrowse& f);
void WireAutoBrowseEvents(frmBrowse& f);

} // namespace tavrin
