#include "main/favorites/favorites_tree.h"

namespace tavrin {

void LoadFavoritesTree(frmBrowse&) {}

} // namespace tavrin
