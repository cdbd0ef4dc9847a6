#pragma once

// The bars that come and go with the mouse pointer, checked on every tick of the window's loop:
// the sliding toolbar on the right goes away when the pointer leaves it (the sliding favorites
// bar on the left is the layout's), and the auto-hidden toolbars of full screen drop down when the
// pointer reaches the top edge and go up again when it moves down the page.

namespace tavrin {

class frmBrowse;

// The loop's steps, each with the pointer where it is now.
void SlidingToolbarDuty(frmBrowse& f);
void FullScreenAutoHide(frmBrowse& f);

} // namespace tavrin
