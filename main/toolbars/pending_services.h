#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// Commands of other parts of the window that the bars call and that do not exist yet. Each one
// does the little the bars rely on (mostly flipping its menu check) so that the bars behave
// consistently; each goes when its owner builds the real command.
namespace pending {

// The saved band layout of the profile: read it back (nothing yet: the bands keep the preset).
void RestoreToolbarLayout(frmBrowse& f);
// Band names on or off (flips mnutname), and those of the address and search bands (mnutname1).
void ToggleBandNames(frmBrowse& f);
void ToggleAddressBandNames(frmBrowse& f);
// The wallpaper frame around the page (flips mnubclr and bclrsw).
void ToggleWallpaperFrame(frmBrowse& f);
// "Large Navigation Image" item (flips mnulnav(index)).
void ToggleLargeNavImage(frmBrowse& f, int index);
// The tool key's step to the next saved toolbar layout.
void CycleToolbarLayout(frmBrowse& f);
// Save and restore the toolbar layout (the Click of mnucools and mnucoolr).
void SaveToolbarSettings(frmBrowse& f);
void RestoreToolbarSettings(frmBrowse& f, const QString& choice);
// The browser in the favorites area on or off.
void ToggleFavoritesAreaBrowser(frmBrowse& f, int index);
// The Stop button of a popup window's toolbar: the page stops.
void StopPopupPage(frmBrowse& f);
// Random system colours, and the system colours off.
void RandomSystemColors(frmBrowse& f);
void SystemColorsOff(frmBrowse& f, int index);

} // namespace pending
} // namespace tavrin
