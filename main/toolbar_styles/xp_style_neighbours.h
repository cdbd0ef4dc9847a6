#pragma once

// Routines of the neighbouring toolbar parts that the restyle and the gradients call: the
// custom menu bar's label centring, the navigation picture pages, and the XP button layout.

namespace tavrin {

class frmBrowse;

// The menu-bar labels centred again in their pane (after its height or gradient changed).
void CentreMenuBarLabels(frmBrowse& f);
// The two navigation picture pages written again from the navigation pane's colour.
void WriteNavImagePages(frmBrowse& f);

} // namespace tavrin
