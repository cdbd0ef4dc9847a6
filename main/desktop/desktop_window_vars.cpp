/*
 * Looks up the window's DesktopWindowVars; the const overload casts because get() may create the
 * object.
 */
#include "main/desktop/desktop_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

DesktopWindowVars& desktopVars(frmBrowse& f)
{
    return f.windowVars.get<DesktopWindowVars>();
}

const DesktopWindowVars& desktopVars(const frmBrowse& f)
{
    return const_cast<frmBrowse&>(f).windowVars.get<DesktopWindowVars>();
}

} // namespace tavrin
