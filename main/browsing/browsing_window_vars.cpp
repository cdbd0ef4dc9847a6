/*
 * Fetches a window's one BrowsingWindowVars from its windowVars; the const overload casts const
 * away because the first call creates the object.
 */
#include "main/browsing/browsing_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

BrowsingWindowVars& browsingVars(frmBrowse& f)
{
    return f.windowVars.get<BrowsingWindowVars>();
}

const BrowsingWindowVars& browsingVars(const frmBrowse& f)
{
    return const_cast<frmBrowse&>(f).windowVars.get<BrowsingWindowVars>();
}

} // namespace tavrin
