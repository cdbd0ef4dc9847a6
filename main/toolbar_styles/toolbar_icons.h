#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// Toolbar icons, captions and XP styles. The toolbar-styles subsystem applies the icon sets and
// sizes, captions and the eight XP styles; until then the buttons keep their plain look.

// Applies the icon size and set to all toolbars, XP buttons and button pictures.
void ApplyToolbarIcons(frmBrowse& f);
// Assigns the image lists of all toolbars and each button's icon and tooltip by its key.
void AssignToolbarIcons(frmBrowse& f, const QString& mode);

} // namespace tavrin
