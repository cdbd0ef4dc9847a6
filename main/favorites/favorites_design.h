#pragma once

namespace tavrin {

class frmBrowse;

// The favorites' menu items (the trees' context menu among them) and the wiring of the trees,
// the favorites-area toolbars and the Favorites button. Runs in the window's design step.
void DesignFavorites(frmBrowse& f);

// Handlers of the favorites trees (Index 0 the favorites list, 1 the page tree).
void FavoritesTreeMouseDown(frmBrowse& f, int Index, int Button, int Shift, double X, double Y);
void FavoritesTreeMouseUp(frmBrowse& f, int Index);
void FavoritesTreeMouseMove(frmBrowse& f, int Index, double X, double Y);
void FavoritesTreeNodeClick(frmBrowse& f, int Index);
void FavoritesTreeKeyDown(frmBrowse& f, int KeyCode);
void FavoritesTreeKeyPress(frmBrowse& f, int KeyAscii);
// The visible items of the context menu for the tree, page and source shown.
void PrepareFavoritesContextMenu(frmBrowse& f, int Index);

} // namespace tavrin
