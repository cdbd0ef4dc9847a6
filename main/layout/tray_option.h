#pragma once

namespace tavrin {

class frmBrowse;

// Click of mnuwoff(1) "Browser To System Tray Always When Minimized": flips the item. On, every
// minimise sends the window to the tray (qvhide "x") and the profile's QvTray<user>.txt marker
// is written; off, the marker goes. While byp is set the marker file is left alone.
void ToggleTrayOnMinimize(frmBrowse& f);

} // namespace tavrin
