#pragma once

// The factory toolbar layouts and the user's saved ones: restoring one, and the tool key's
// cycle through all of them.

#include <QString>

namespace tavrin {

class frmBrowse;

// "Restore Toolbar Positions and Settings". choice: empty = ask; "sel1" to "sel5" = that
// answer; "1001" to "1003" = factory layouts 1 to 3; another text = the saved layout of that
// file name in the data folder. Toolbar mode only.
void RestoreToolbarSettings(frmBrowse& f, const QString& choice);
// The tool key: the next of factory layouts 1 to 3 and the saved layouts, in turn. Not in full
// screen.
void CycleToolbarLayout(frmBrowse& f);
// The menu items "Save ..." and "Restore Toolbar Positions and Settings".
void WireLayoutPresetEvents(frmBrowse& f);

} // namespace tavrin
