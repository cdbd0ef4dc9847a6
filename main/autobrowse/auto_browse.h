#pragma once

// AutoBrowse, AutoRefresh and the auto web switch as the web tabs use them. The automatic
// browsing subsystem will run the AutoBrowse lists, the AutoRefresh schedule with its interval
// prompts, the auto-scroll and the blinking indicators; until it is built nothing runs
// automatically, so these report "off" and leave the window as it is.

namespace tavrin {

class frmBrowse;

// Whether AutoBrowse is paused (mnupause checked); never while AutoBrowse is not built.
bool AutoBrowsePaused(frmBrowse& f);

// Whether the 400 ms indicator blink timer Timer6 runs (interval of 1 or more).
bool AutoIndicatorTimerRuns(frmBrowse& f);

// The window caption for the AutoRefresh schedule of browser n; nothing unless n is the current
// browser. "*** Auto Refresh On - Interval = ..." while it has AutoRefresh, the plain profile
// caption otherwise.
void UpdateAutoRefreshCaption(frmBrowse& f, int n);

// Before a reload: marks browser n's saved scroll position for restoring.
void MarkScrollRestore(frmBrowse& f, int n);

// Before a reload of the second browser (or a popup's browser): marks its saved scroll position
// (rpress, tpress) for restoring.
void MarkPopupScrollRestore(frmBrowse& f);

// Refresh with Shift: AutoRefresh of browser n on or off (sets shft "exit" when it went off or
// its prompt was cancelled). AutoRefresh is not built yet: nothing switches, and the reload goes
// ahead.
void ToggleTabAutoRefresh(frmBrowse& f, int n);

// Sets the AutoBrowse and AutoRefresh indicator icons of tab n again (none while nothing runs).
void SetAutoIndicatorIcons(frmBrowse& f, int n);

} // namespace tavrin
