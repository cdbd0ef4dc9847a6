#pragma once

// Saving what a window changed of its look into the profile file.

namespace tavrin {

class frmBrowse;

// With no profile it asks whether to create one (Yes opens the profile setup) and writes
// nothing. Otherwise it rewrites Browse<user>.txt whole: line 2 the 21 home pages joined by
// "::", line 4's first field the wallpaper choice (imgwall, when one was made). The colour lines
// 5 and 6 are written by the colour commands once they exist; until then they stay as they are.
// A file that cannot be rewritten is reported and left as it was.
void SaveProfileColors(frmBrowse& f);

} // namespace tavrin
