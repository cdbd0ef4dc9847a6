#pragma once

#include "main/toolbars/picture_panel.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/toolbar_bands.h"

namespace tavrin {

class frmBrowse;

// The three button modes of a browser window: Image (large picture buttons for children),
// Square (large push buttons) and Toolbar (the band bar). Each command takes the window-update
// lock only when no one holds it, so a mode command nested in another leaves the lock to the
// outer one, and each refuses to run while its own menu check is set: to apply a mode again,
// clear its check first.

// Click of mnubut (F2). With nobutsw1 "x" it applies the picture panel as mnubut's check says
// without testing or flipping it; with ImagePanelRebuild "x" it only lays the panel out again.
void SetImageButtonMode(frmBrowse& f);
// Click of mnusquare (F3).
void SetSquareButtonMode(frmBrowse& f);
// Click of mnutool1 (F4). With byp "mnut" (full-screen switching) it only hides the Kids
// controls and the full-screen bar's buttons.
void SetToolbarButtonMode(frmBrowse& f);
// The step both Kids commands run first when the window is in Toolbar mode; the window's load
// runs it once (with loadsw "x") to start from the Kids arrangement.
void LeaveToolbarMode(frmBrowse& f);
// Whether the window is in Toolbar mode (butsw "t").
bool InToolbarMode(const frmBrowse& f);
// Turns the picture panel off without choosing another mode (nobutsw1 around mnubut's command).
void TurnImageModeOff(frmBrowse& f);
// The Click handlers of the three mode items and the window's design of the Kids panels.
void DesignButtonModes(frmBrowse& f);

} // namespace tavrin
