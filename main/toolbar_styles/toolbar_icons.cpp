#include "main/toolbar_styles/toolbar_icons.h"

namespace tavrin {

void ApplyToolbarIcons(frmBrowse&) {}

void AssignToolbarIcons(frmBrowse&, const QString&) {}

} // namespace tavrin
