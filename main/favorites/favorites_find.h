#pragma once

// Finding favorites by a keyword, opening and closing every folder, and the options that decide
// how the favorites list looks (large icons, folder icon style, site-icon fetching).

#include <QString>

namespace tavrin {

class frmBrowse;

void FindFavorites(frmBrowse& f);
// sound false when the search runs it (the search plays no click of its own here).
void ExpandCollapseFolders(frmBrowse& f, bool sound);
void ToggleLargeFavoriteIcons(frmBrowse& f); // mnulfav

} // namespace tavrin
