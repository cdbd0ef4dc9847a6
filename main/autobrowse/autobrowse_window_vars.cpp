/*
 * Fetches a window's automatic-browsing variables from its windowVars store, for a const window
 * too by casting the const away.
 */
#include "main/autobrowse/autobrowse_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

AutoBrowseWindowVars& autoBrowseVars(frmBrowse& f)
{
    return f.windowVars.get<AutoBrowseWindowVars>();
}

const AutoBrowseWindowVars& autoBrowseVars(const frmBrowse& f)
{
    return const_cast<frmBrowse&>(f).windowVars.get<AutoBrowseWindowVars>();
}

} // namespace tavrin
