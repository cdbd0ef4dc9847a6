#pragma once

// The clock that can replace the pictures on the right, the window's wallpaper picture and the
// wallpaper frame around the web page.

namespace tavrin {

class frmBrowse;

// Click of mnuclock: flips its check mark and shows the clock or the pictures.
void ToggleClock(frmBrowse& f);
// Click of mnuback: chooses, loads and saves a wallpaper picture.
void ChangeWallpaper(frmBrowse& f);
// Click of mnubclr: flips the wallpaper frame (acts in toolbar mode only).
void ToggleWallpaperFrame(frmBrowse& f);

} // namespace tavrin
