/*
 * Looks up a window's PopupWindowVars in its windowVars; the const overload may create them there
 * too.
 */
#include "main/windows/popup_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

PopupWindowVars& popupVars(frmBrowse& f)
{
    return f.windowVars.get<PopupWindowVars>();
}

const PopupWindowVars& popupVars(const frmBrowse& f)
{
    return const_cast<frmBrowse&>(f).windowVars.get<PopupWindowVars>();
}

} // namespace tavrin
