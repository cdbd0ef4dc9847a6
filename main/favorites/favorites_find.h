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
void ToggleSiteIconFetch(frmBrowse& f);      // mnuicon
// <data>/Favic<user>.txt: the folder icon style "1".."5".
void SaveFolderIconChoice(frmBrowse& f);
// "Alternate Favorites Folder Icon": the next style (after "5" comes "1"), saved and shown.
void StepFolderIconStyle(frmBrowse& f);

} // namespace tavrin
