/*
 * Fetches a window's profile variables from its windowVars store; the const form shares the same
 * object.
 */
#include "main/profiles/profile_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

ProfileWindowVars& profileVars(frmBrowse& f)
{
    return f.windowVars.get<ProfileWindowVars>();
}

const ProfileWindowVars& profileVars(const frmBrowse& f)
{
    return const_cast<frmBrowse&>(f).windowVars.get<ProfileWindowVars>();
}

} // namespace tavrin
