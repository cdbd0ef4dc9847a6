#pragma once

// The colour duties of a popup-browser window's timer. (The main windows' colour duties are
// declared with the other duties of their loop, main/core/loop_duties.h.)

namespace tavrin {

class frmBrowse;

// A recolour request of the colour commands (PopupRecolorRequest): the popup strip's XP buttons
// and bar gradients take the new colours once; the request is cleared five ticks later.
void PopupRecolourDuty(frmBrowse& f);
// The popup's address box follows the random colours as a main window's does.
void PopupAddressBoxColours(frmBrowse& f);

} // namespace tavrin
