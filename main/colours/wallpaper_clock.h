#pragma once

// The clock that can replace the pictures on the right, the window's wallpaper picture and the
// wallpaper frame around the web page.

#include <QString>

namespace tavrin {

class frmBrowse;

// Click of mnuclock: flips its check mark and shows the clock or the pictures.
void ToggleClock(frmBrowse& f);
// Click of mnuback: chooses, loads and saves a wallpaper picture.
void ChangeWallpaper(frmBrowse& f);
// The wallpaper a profile names, as it loads: "" (none) switches it off and removes the window's
// own picture; a picture file becomes the wallpaper and is tiled. A file that does not load
// leaves the wallpaper as it was: the window is never left tiling a picture it does not have.
void ApplyProfileWallpaper(frmBrowse& f, const QString& path);
// Click of mnubclr: flips the wallpaper frame (acts in toolbar mode only).
void ToggleWallpaperFrame(frmBrowse& f);

} // namespace tavrin
