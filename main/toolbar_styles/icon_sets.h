#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// Fills the main window's small toolbar list ImageList2(0) from the icon set that the active
// profile names (line 34 of its profile file), under the add-if-free rule, and leaves the
// set's AutoBrowse and AutoRefresh indicator pictures in ImageList1. The caller has emptied
// the list and made it 16 x 16.
void LoadToolbarIconSet(frmBrowse& f);

// The file of an own-set key ("d8", or "d9" when holdfav5 says so) at the small or the large
// size, as the profile named it; empty when the key has no own file.
QString OwnIconFile(frmBrowse& f, const QString& key, bool large);

} // namespace tavrin
