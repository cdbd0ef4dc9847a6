#pragma once

namespace tavrin {

class frmBrowse;

// The pictures of the favorites-area page tabs (TabStrip1(1)) and of the favorites-tab bar
// McToolBar1(1), from the toolbar icon set's small list (the IE-look list for that set).
void SetFavoritesTabIcons(frmBrowse& f);

} // namespace tavrin
