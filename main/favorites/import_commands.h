#pragma once

// The commands that bring another browser's favorites in: into a profile for good, or shown in
// the favorites list in place of the profile's; each reloads the list it changed.
namespace tavrin {

class frmBrowse;
class frmBrowse1;

// "Import IE Favorites" of the profile setup window.
void ImportIEFavoritesIntoProfile(frmBrowse1& form);
// "O&pen Another Users Favorites List" (0) and "Open IE Favorites" (1). The latter asks for the
// favorites' folder when none is set or they are shown already.
void OpenOtherFavorites(frmBrowse& f, int Index);
// "Maintain Favorites": reloads the other browser's favorites (this platform has no organizer
// of its own for them; the user edits the source folder or file).
void MaintainFavorites(frmBrowse& f);

} // namespace tavrin
