#pragma once

namespace tavrin {

class frmBrowse;

// With a saved XP toolbar colour set in force, its bar backgrounds go to the panes the toolbars
// sit in and to their bands (which then show their own colour), and its menu-bar text colour to
// the menu-bar labels. Part of the XP restyle, after the panes and bands got their defaults.
void ApplySavedBarColors(frmBrowse& f);

} // namespace tavrin
