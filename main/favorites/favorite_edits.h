#pragma once

// The commands that change single entries of the favorites list and the tree in place: add the
// page shown, rename or remove the selected entry or folder, copy or move it into a folder, and
// create or remove folders.

#include <QString>

namespace tavrin {

class frmBrowse;

void AddFavorite(frmBrowse& f);
// "Add Current Web Page To Favorites Folder": the page is added, then moved into a folder.
void AddFavoriteToFolder(frmBrowse& f);
void RenameFavorite(frmBrowse& f); // mnurenam
void RemoveFavorite(frmBrowse& f); // mnurem
// rensw "x" renames, "" removes.
void RenameOrRemoveFavorite(frmBrowse& f);
void CopyFavoriteToFolder(frmBrowse& f); // mnufcopy (mnumcopy ticked = move)
void MoveFavoriteToFolder(frmBrowse& f); // mnumcopy
// mnufold: a folder in the favorites list, or on the groups page a group of the open tabs.
void CreateFolderOrGroup(frmBrowse& f);
// mnurfold: removes the selected folder with all it holds, or on the groups page the group.
void RemoveFolderOrGroup(frmBrowse& f);

} // namespace tavrin
