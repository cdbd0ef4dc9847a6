#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// Commands of other parts of the window that the bars call and that do not exist yet. Each one
// does the little the bars rely on so that the bars behave consistently; each goes when its owner
// builds the real command.
namespace pending {

// The browser in the favorites area on or off.
void ToggleFavoritesAreaBrowser(frmBrowse& f, int index);

} // namespace pending
} // namespace tavrin
