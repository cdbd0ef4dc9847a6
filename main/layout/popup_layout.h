#pragma once

namespace tavrin {

class frmBrowse;

// Appends the popup toolbar's print, file open and hide-toolbar buttons (10-12) once, with the
// tooltips that their XP twins share.
void AddPopupToolbarButtons(frmBrowse& f);
// The popup toolbar's pictures: with small icons in the main window a copy of its set's pictures
// in the popup's own list, otherwise the main window's built-in list.
void SetPopupToolbarIcons(frmBrowse& f);
// True while the popup layout of this window runs: a page fit waits for its end.
bool PopupLayoutRunning(const frmBrowse& f);

} // namespace tavrin
