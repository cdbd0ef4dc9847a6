#pragma once

#include "main/toolbars/toolbar_bands.h"

namespace tavrin {

class frmBrowse;

// Button modes and toolbar bands. The toolbars subsystem builds the picture, square and toolbar
// modes, the band bar and the command dispatch; until then the window has the plain address bar
// of the layout and these leave it as it is.

// Leaves toolbar mode for the picture or square mode.
void LeaveToolbarMode(frmBrowse& f);
// In the Kids modes shows the decoration pictures of the panel and the command buttons of the
// mode (the picture slots of full screen come with the toolbars subsystem).
void ShowImageButtons(frmBrowse& f);
// Square mode outside full screen: the rows of the command buttons.
void PlaceSquareButtons(frmBrowse& f);
// The three button modes the profile loader switches to: picture buttons ("i"), square buttons
// ("s") and toolbars ("t"); the layout pass also calls the first to lay the picture panel out
// again. Until the panels and bands exist they only record the mode asked for in
// ButtonModeRequest and leave the window's plain address bar as it is.
void SetImageButtonMode(frmBrowse& f);
void SetSquareButtonMode(frmBrowse& f);
void SetToolbarButtonMode(frmBrowse& f);

} // namespace tavrin
