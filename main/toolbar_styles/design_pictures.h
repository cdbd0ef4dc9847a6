#pragma once

namespace tavrin {

class frmBrowse;

// The pictures a window is designed with: the 87 built-in pictures of ImageList1, the IE-look
// lists ImageList2(2) (24 px) and ImageList2(3) (16 px), and the built-in pictures of the Kids
// buttons (img1) where the design left them empty.
void LoadDesignPictures(frmBrowse& f);

// Draws those pictures on a worker thread, for the first window to take instead of drawing them
// itself: at start-up the web engine keeps the main thread busy for a few hundred milliseconds
// before the first window's design. Call once the application object exists; without it the
// first window draws them.
void StartDrawingDesignPictures();
// Waits for that worker (before the application object goes).
void FinishDrawingDesignPictures();

// The icon-size menu items of a window and their Click handlers; runs once in the design.
void DesignToolbarIcons(frmBrowse& f);

} // namespace tavrin
