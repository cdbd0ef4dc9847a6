#pragma once

namespace tavrin {

class frmBrowse;

// Appends the popup toolbar's print, file open and hide-toolbar buttons (10-12) once, with the
// tooltips that their XP twins share.
void AddPopupToolbarButtons(frmBrowse& f);

} // namespace tavrin
