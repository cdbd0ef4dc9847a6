#pragma once

// Where each toolbar shows its button words: to the right of the icons, not at all, or (XP
// styles) beside some icons only. The menu items only record the choice; the caption builder
// turns it into captions and the layout follows.

namespace tavrin {

class frmBrowse;

// Gives the text-position items of the Buttons menu their captions and commands. Run once by
// the window's toolbar menu design.
void DesignTextPositionMenus(frmBrowse& f);

// Click of mnutrgt(index), 0 = All Toolbars (also F9), 1 Back, 2 Fullscreen, 3 Find, 4 User
// (with the address and search bars), 5 BStyle. With rgtsw "x", index 0 re-applies the
// present check without flipping it and without a layout of its own.
void ToggleTextOnRight(frmBrowse& f, int index);
// Click of mnuboff(index): 0 Back, 1 Fullscreen, 2 Find, 3 User, 4 BStyle, 5 Address, 6 Search.
void ToggleToolbarTextOff(frmBrowse& f, int index);
// Click of mnuielook(index): 0 All Toolbars, 1 Back, 2 Fullscreen, 3 Find, 4 User, 5 BStyle.
// Takes effect at once only in toolbar mode with XP-style bars, otherwise at the next restyle.
void ToggleSelectiveText(frmBrowse& f, int index);

} // namespace tavrin
