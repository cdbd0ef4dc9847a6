#pragma once

namespace tavrin {

class frmBrowse;

// The three exclusive icon sizes (F8, Shift+F8, Ctrl+F8): each flips its own check, clears the
// other two, and has the icons re-applied and the window laid out again, under the window's
// update lock when nobody else holds it.
void ToggleSmallIconsNoText(frmBrowse& f);   // mnusmall
void ToggleLargeIconsWithText(frmBrowse& f); // mnularge1
void ToggleLargeIconsNoText(frmBrowse& f);   // mnularge

// The two refinements of the large size (menu array mnuiconsz): 0 = 24 px large pictures,
// 1 = the FullScreen bar keeps small pictures while large icons are on.
void SetIconSizeOptions(frmBrowse& f, int index);

} // namespace tavrin

namespace tavrin {
// A profile switch starts from the normal large size: both refinements off.
void ResetIconSizeOptions(frmBrowse& f);
} // namespace tavrin
