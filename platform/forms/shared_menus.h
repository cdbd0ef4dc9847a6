#pragma once

// A popup menu made of other menus: a hidden top-level menu that pops up the menus of the menu
// bar (each with its whole submenu), as a right click's full menu does, without taking them off
// the bar.

namespace forms {

class Menu;

// Shows item (a menu of the bar or of another menu) in popup's submenu too, after popup's own
// items. The item keeps its place; its Visible, Enabled, Checked and Click are the same in
// both places. Sharing an item a second time changes nothing.
void ShareMenuItem(Menu& popup, Menu& item);

} // namespace forms
