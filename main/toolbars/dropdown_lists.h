#pragma once

// The window's one custom drop-down list List1(0) as a menu: what its entries run, and how the
// pointer and the keys move in it. The lists are filled and shown by the user-interface loop
// (main/core/drop_down_lists.cpp), by the XP buttons (xp_dispatch.h) and by the zoom, text-size
// and address-box routines; the click routine here runs the chosen entry of every one of them.

namespace tavrin {

class frmBrowse;

// The pointer over the list: the row under it becomes the selection, without running it.
// Nothing for the zoom lists or while a button is held. x and y are twips in the list.
void DropDownListMouseMove(frmBrowse& f, int button, double x, double y);
// A press on the list: in an address box's list the right button puts the row under the
// pointer into the box (a row past the last one chooses nothing).
void DropDownListMouseDown(frmBrowse& f, int button, double y);
// A popup-browser window closes its list when the list loses the focus.
void DropDownListLostFocus(frmBrowse& f);
// The events of List1(0) (and the notification box List1(2)'s click).
void WireDropDownListEvents(frmBrowse& f);

} // namespace tavrin
