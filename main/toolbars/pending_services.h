#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// Commands of other parts of the window that the bars call and that do not exist yet. Each one
// does the little the bars rely on (mostly flipping its menu check) so that the bars behave
// consistently; each goes when its owner builds the real command.
namespace pending {

// The wallpaper frame around the page (flips mnubclr and bclrsw).
void ToggleWallpaperFrame(frmBrowse& f);
// The browser in the favorites area on or off.
void ToggleFavoritesAreaBrowser(frmBrowse& f, int index);
// The Stop button of a popup window's toolbar: the page stops.
void StopPopupPage(frmBrowse& f);

} // namespace pending
} // namespace tavrin
