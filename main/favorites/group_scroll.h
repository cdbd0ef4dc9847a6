#pragma once

namespace tavrin {

class frmBrowse;

// After a page of a launched tab group has loaded, restores that tab's saved scroll position
// from the group's entry (groups saved with tiling only). The favorites subsystem builds tab
// groups; until then no group is launched and there is nothing to restore.
void RestoreGroupScrollPositions(frmBrowse& f, int n);

} // namespace tavrin
