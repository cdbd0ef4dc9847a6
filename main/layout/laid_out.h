#pragma once

// What the last whole layout pass of a window laid it out for, so that the show right after it
// need not lay the window out again when nothing the pass reads has changed.

namespace tavrin {

class frmBrowse;

// Shows a further window laid out just before: the show's own resize lays it out again only when
// a run of the pass came between, the window's place, size, inner size or state changed since
// the last whole pass, or the window is active (the pass gives its page the focus). The first
// window, popups, split windows, full screen and the favorites area are laid out at every show.
void ShowLaidOutWindow(frmBrowse& f);

namespace layout {

// The pass's bookkeeping: every run counts (whole or stopped at a guard); a whole one records
// the window's place at its end.
void countLayoutRun(frmBrowse& f);
void recordWholePass(frmBrowse& f);
// True for the show's own resize of a window ShowLaidOutWindow found laid out as it is: the run
// is left out (and not counted).
bool showKeepsLayout(frmBrowse& f);
// How many runs of the pass a window has had.
unsigned long long layoutRuns(frmBrowse& f);

} // namespace layout

} // namespace tavrin
