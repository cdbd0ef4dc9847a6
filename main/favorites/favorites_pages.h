#pragma once

// The favorites area's page trees (groups, programs, browser-in-browser windows), its Favorites
// button, the slider toolbar and the tree-tools toolbar.

#include <QString>

namespace tavrin {

class frmBrowse;

// Page 3 (groups, each with its pages) or page 8 (programs) in TreeView1(1).
void ShowGroupsPage(frmBrowse& f, int page);
// Page 5: the browser-in-browser windows.
void ShowBrowserInBrowserPage(frmBrowse& f);
// Draws the favorites area's shown page again (history, groups, programs, browser-in-browser)
// after the favorites tree or its folder look changed.
void RedrawFavoritesAreaPage(frmBrowse& f);
// Style of the favorites-tab bar McToolBar1(1).
void StyleFavoritesTabButtons(frmBrowse& f);

// How the eight page buttons stand in a column of the given height (pixels): each button's
// height, where its picture stands (IconAlignment: 1 under the caption, 2 left of it, 4 alone)
// and whether the captions drop their spacing to fit beside the picture.
struct AreaPageButtonLook {
    int height;
    int alignment;
    bool compactCaptions;
};
AreaPageButtonLook AreaPageButtonLookFor(double columnPixels, bool iconsOnly, int lineHeight);
// Click of Command8 "Favorites".
void PressFavoritesButton(frmBrowse& f);
// MouseDown of Command8: Shift, Ctrl or Alt alone asks for the area browser.
void FavoritesButtonMouseDown(frmBrowse& f, int Shift);
// Toolbar7 keys "favo", "switch", "direction" (or the twins 66, 64, 65).
void FavoritesSliderCommand(frmBrowse& f, const QString& key);
// Toolbar6 keys "expf", "favsrch" (or the twins 67, 68).
void FavoritesToolbarCommand(frmBrowse& f, const QString& key);
// Click of mnufav.
void ToggleSlidingFavoriteBar(frmBrowse& f);

} // namespace tavrin
