#pragma once

// Dragging the bands of the band bar (the address and search bars fitted again while a band
// moves and when it drops) and the band captions.

namespace tavrin {

class frmBrowse;

// "Turn On/Off Toolbar Names": flips the item; the navigation, full-screen, find, user and
// button-style bands show their short names ("Nav>>", ...) while it is checked.
void ToggleBandNames(frmBrowse& f);
// "Turn On/Off Address/Search Toolbar Name": the same for "Address:", "Search:", "Links:".
void ToggleAddressBandNames(frmBrowse& f);
// "Toolbars - Buttons All Across Back/Forward Toolbar": flips the item and keeps the marker
// file the first build reads.
void ToggleButtonsAllAcross(frmBrowse& f);
// The address and search bars fitted to their bands as they are now (while a band is dragged).
void RefitBandsForDrag(frmBrowse& f);
// The band bar's mouse and height events, and the menu items above.
void WireBandDragEvents(frmBrowse& f);

} // namespace tavrin
