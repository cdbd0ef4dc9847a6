#pragma once

namespace tavrin {

class frmBrowse;

// The pictures a window is designed with: the 87 built-in pictures of ImageList1, the IE-look
// lists ImageList2(2) (24 px) and ImageList2(3) (16 px), and the built-in pictures of the Kids
// buttons (img1) where the design left them empty.
void LoadDesignPictures(frmBrowse& f);

// The icon-size menu items of a window and their Click handlers; runs once in the design.
void DesignToolbarIcons(frmBrowse& f);

} // namespace tavrin
