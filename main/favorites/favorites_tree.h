#pragma once

namespace tavrin {

class frmBrowse;

// Fills the favorites tree TreeView1(0) from the profile's favorites, folders, BrowserInBrowser
// entries and programs. The favorites subsystem builds the tree; until then the tree stays
// empty.
void LoadFavoritesTree(frmBrowse& f);

} // namespace tavrin
