#pragma once

namespace tavrin {

class frmBrowse;

// The pointer over a bar: the slid-in favorites area and the sliding right bar close, the
// alternate pointer shows, and the location bar tells the current page (unless it is loading).
void TrackToolbarHover(frmBrowse& f);
// Mouse-up on a bar: the held modifier goes to shft for the click that follows (Shift or Ctrl
// alone "x", Alt alone "xx"; a combination counts as none); a right click opens the full menu.
// The User bar checks Alt first and leaves the address edit and the focus alone.
void TakeToolbarModifiers(frmBrowse& f, int button, int shift, bool userBar = false);
// The events of the classic toolbars: clicks to their dispatchers, moves and mouse-ups here.
void WireToolbarEvents(frmBrowse& f);

} // namespace tavrin
