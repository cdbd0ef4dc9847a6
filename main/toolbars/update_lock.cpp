/*
 * Lets one tagged routine at a time freeze a window's painting: locksw records the holder, so a
 * nested call under another tag changes nothing.
 */
#include "main/toolbars/update_lock.h"

#include "main/core/frm_browse.h"
#include "platform/win/window_calls.h"

namespace tavrin {

bool TakeUpdateLock(frmBrowse& f, const char* tag)
{
    if (!f.locksw.isEmpty())
        return false;
    f.locksw = QString::fromLatin1(tag);
    win::LockWindowUpdate(f.hWnd());
    return true;
}

void ReleaseUpdateLock(frmBrowse& f, const char* tag)
{
    if (f.locksw != QLatin1String(tag))
        return;
    f.locksw.clear();
    win::LockWindowUpdate(0);
}

} // namespace tavrin
