#pragma once

// The commands of the XP-style buttons ucButton1(0..123), of the Kids picture buttons (imgdef
// and the second set immg1) and of the panes Picture6 that carry the XP bars.

namespace tavrin {

class frmBrowse;

// Click of ucButton1(index); the "jj" list of links calls it with 90 + the entry too.
void RunXPButtonCommand(frmBrowse& f, int index);
// MouseUp of ucButton1(index): the held modifier goes to shft (Ctrl alone on the colour button
// 27 "xxx", Alt alone "xx", Shift or Ctrl alone "x"); a right click opens the full menu, the
// link menu on a Links-bar button, or in a popup window hides or shows its toolbar. The Click
// that follows a right click does nothing.
void TakeXPButtonModifiers(frmBrowse& f, int index, int button, int shift);

// The popup window's menu list (13 entries) at the pointer, and the Back or Forward history
// list (29 back, 31 forward) under the navigation bar.
void OpenPopupWindowMenuList(frmBrowse& f);
void OpenHistoryList(frmBrowse& f, int index);

// Click of imgdef(index) and of immg1(index) (mapped onto imgdef), and their mouse-ups.
void RunPictureButtonCommand(frmBrowse& f, int index);
void RunSecondPictureButtonCommand(frmBrowse& f, int index);
int SecondPictureButtonTarget(int index); // immg1 index -> imgdef index, -1 for none
void PictureButtonMouseUp(frmBrowse& f, int index, int shift);
void SecondPictureButtonMouseUp(frmBrowse& f, int index, int shift);
// MouseMove of imgdef(index): the picture under the pointer grows a little.
void EnlargeHoveredPictureButton(frmBrowse& f, int index);

// Click, MouseUp and MouseMove of Picture6(index).
void XPPaneClick(frmBrowse& f, int index);
void XPPaneMouseUp(frmBrowse& f, int index, int button, int shift);
void XPPaneMouseMove(frmBrowse& f, int index, int button);

// The events of ucButton1, imgdef and Picture6.
void WireXPButtonEvents(frmBrowse& f);

} // namespace tavrin
