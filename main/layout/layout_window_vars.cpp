/*
 * Both overloads look up the layout variables in the window's windowVars; the const one casts
 * const away first.
 */
#include "main/layout/layout_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

LayoutWindowVars& layoutVars(frmBrowse& f)
{
    return f.windowVars.get<LayoutWindowVars>();
}

const LayoutWindowVars& layoutVars(const frmBrowse& f)
{
    return const_cast<frmBrowse&>(f).windowVars.get<LayoutWindowVars>();
}

} // namespace tavrin
