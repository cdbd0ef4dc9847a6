#pragma once

namespace tavrin {

class frmBrowse;

// Button modes and toolbar bands. The toolbars subsystem builds the picture, square and toolbar
// modes, the band bar and the command dispatch; until then the window has the plain address bar
// of the layout and these leave it as it is.

// Leaves toolbar mode for the picture or square mode.
void LeaveToolbarMode(frmBrowse& f);
// Builds the band bar of toolbar mode from the saved or default band layout.
void BuildToolbarBands(frmBrowse& f);

} // namespace tavrin
