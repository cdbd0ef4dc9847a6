#pragma once

namespace tavrin {

class frmBrowse;

// Adds the menu items of the desktop tools (printing, reading aloud, File Open, the options
// and session items) and connects every command of them, of the Print buttons and of the
// Options and session menus.
void WireDesktopMenus(frmBrowse& f);

} // namespace tavrin
