// Until the custom menu bar and the navigation picture pages are built, the restyle leaves the
// labels and the pages as they are.

#include "main/toolbar_styles/xp_style_neighbours.h"

namespace tavrin {

void CentreMenuBarLabels(frmBrowse&) {}
void WriteNavImagePages(frmBrowse&) {}

} // namespace tavrin
