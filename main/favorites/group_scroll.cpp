/*
 * Leaves the scroll position as it is; both arguments are ignored.
 */
#include "main/favorites/group_scroll.h"

namespace tavrin {

void RestoreGroupScrollPositions(frmBrowse&, int) {}

} // namespace tavrin
