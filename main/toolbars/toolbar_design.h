#pragma once

namespace tavrin {

class frmBrowse;

// The bars of toolbar mode as the window is made: the buttons of the navigation, full-screen,
// user, find and style bars and of the bar on the right (keys, captions, tooltips), the spacer
// panes, and the band bar with its ten standing bands in the standard order.
void DesignToolbarBands(frmBrowse& f);
// The menus the bars answer to (bar items, flat and border styles, button modes, the full menu)
// and the events of the bars; run once the other subsystems have made their menus.
void DesignToolbarMenus(frmBrowse& f);

} // namespace tavrin
