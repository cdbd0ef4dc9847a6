#pragma once

// The status-flag boxes and their badges: a click switches the function off through its own
// menu command; moving over the meter box asks for the meter's detail notice.

namespace tavrin {

class frmBrowse;

// The box index a status badge stands for (113 -> 8, ..., 123 -> 5); -1 for any other button.
int StatusFlagOfBadge(int button);

// The Click of Check1(index), and of the badge of that box.
void ClickStatusFlag(frmBrowse& f, int index);
// The MouseMove of Check1(index).
void MoveOverStatusFlag(frmBrowse& f, int index);

// Connects the boxes, badges and the two Timer2 elements of a window.
void WireDesktopEvents(frmBrowse& f);

} // namespace tavrin
