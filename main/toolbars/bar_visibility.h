#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// Click of mnutbars(index): shows or hides the title bar (0), the menu bar (1), the bar on the
// right (2), the web tabs (3), the bands of toolbar mode (4 to 10, 12), asks for the number of
// spacer bands (11), combines the address and search bars (13) or the status bar (14). The
// check is flipped first, so a caller that wants a state sets the check to its opposite.
void ToggleBar(frmBrowse& f, int index);
// Click of mnutflat (F6): flat or standard buttons on every toolbar.
void ToggleToolbarsFlat(frmBrowse& f);
// Click of mnutfb (F7): borders of the bands and the bars on or off.
void ToggleToolbarBorders(frmBrowse& f);
// Click of mnubar and mnutbar: the sliding bar on the right, and its text.
void ToggleSlidingToolbar(frmBrowse& f);
void ToggleSlidingToolbarText(frmBrowse& f);

// Sets a classic button to a pressed check button, or back to a plain unpressed one.
void PressToolbarButton(frmBrowse& f, const char* bar, const QString& key, bool pressed);

} // namespace tavrin
