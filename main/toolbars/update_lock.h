#pragma once

// The window-update lock of a browser window: one routine holds it at a time, under its own
// tag in locksw. A routine called while another holds the lock neither takes nor releases it.

#include <QString>

namespace tavrin {

class frmBrowse;

// Takes the lock under the tag when no one holds it; true when this call took it.
bool TakeUpdateLock(frmBrowse& f, const char* tag);
// Gives the lock back only when the tag is still this one's own.
void ReleaseUpdateLock(frmBrowse& f, const char* tag);

} // namespace tavrin
