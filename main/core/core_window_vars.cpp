/*
 * Finds a window's CoreWindowVars through its windowVars store, for changeable and const windows
 * alike.
 */
#include "main/core/core_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

CoreWindowVars& coreVars(frmBrowse& f)
{
    return f.windowVars.get<CoreWindowVars>();
}

const CoreWindowVars& coreVars(const frmBrowse& f)
{
    // The cast is needed because the first call may create the object.
    return const_cast<frmBrowse&>(f).windowVars.get<CoreWindowVars>();
}

} // namespace tavrin
