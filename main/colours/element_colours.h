#pragma once

// The element colours of the Colors menu: each item picks the colour of one part of the browser
// window, applies it, marks itself and saves the profile; the default items put a group back.

#include <QString>

namespace tavrin {

class frmBrowse;

// The element an item colours.
enum class ColourItem {
    BrowserBack,     // mnuchange(0)
    Gradient,        // mnuchange(1)
    BrowserText,     // mnutchange
    LocationText,    // mnutchange1(0)
    LocationBack,    // mnutchange1(1)
    PageFrame,       // mnutchange1(2)
    TabStripBack,    // mnutchange1(3)
    TabStripGrad,    // mnutchange1(4)
    TabButtonsBack,  // mnutchange1(5)
    TabButtonsGrad,  // mnutchange1(6)
    TabButtonsHover, // mnutchange1(7)
    TabButtonsText,  // mnutchange1(8)
    FavListBack,     // mnuflb
    FavListText,     // mnuflf(0)
    FavButtonsBack,  // mnuflf(1)
    FavButtonsGrad,  // mnuflf(2)
    FavButtonsHover, // mnuflf(3)
    FavButtonsText,  // mnuflf(4)
    AddressBack,     // mnucadd
    AddressText,     // mnutadd
    ClockBack,       // mnubclk
    ClockText,       // mnufclk
    ProgressBack,    // mnucprg
    ProgressBar,     // mnufprg
};

// The colour dialog, then the item's action (nothing in a further window, nothing on Cancel).
void ChangeElementColour(frmBrowse& f, ColourItem item);

// One of the XP toolbar styles is on.
bool XpStyleOn(frmBrowse& f);
// Restyles the XP toolbars with xpfirst set for the call, under the window lock "cc".
void ReapplyXPStyle(frmBrowse& f, const QString& first);

// Puts a group of element colours back to the built-in ones: 1 browser and web tab bar,
// 2 favorites, 3 address and search boxes, 4 progress bars, 5 clock; 0 with mnudef checked
// means all of them (which also forgets the XP toolbar colours and turns random colours off).
void RestoreDefaultColors(frmBrowse& f, int group);

// The Colors-menu items of this file and their handlers.
void DesignElementColourMenus(frmBrowse& f);

} // namespace tavrin
