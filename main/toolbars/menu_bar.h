#pragma once

namespace forms {
class Menu;
}

namespace tavrin {

class frmBrowse;

// The window's own menu bar: the pane Picture5 with twelve captions Label7 (there is no 4),
// one per main menu. Pointing at a caption frames it with the four lines Line2(0..3), pressing
// sinks it, and clicking pops the matching menu up just below the bar.

// The menu caption i pops up; nullptr for 4 or a number outside 0..12.
forms::Menu* MenuOfMenuLabel(frmBrowse& f, int i);
// MouseMove of caption i: the frame moves to it (hidden while a button is held on a caption).
void MenuLabelMouseMove(frmBrowse& f, int i);
void MenuLabelMouseDown(frmBrowse& f, int i);
void MenuLabelMouseUp(frmBrowse& f, int i);
// Click of caption i: its menu below the bar, then the caption's text colour.
void MenuLabelClick(frmBrowse& f, int i);
// Hides the hover frame (a pointer move over the pane, the toolbars, the tab bar or the window).
void HideMenuLabelFrame(frmBrowse& f);
// In Toolbar mode, centres the captions vertically in a menu band taller than usual.
void CenterMenuLabels(frmBrowse& f);
// Captions, places and events of the menu bar (run by the window's design).
void DesignMenuBar(frmBrowse& f);

} // namespace tavrin
