/*
 * Both overloads return the same per-window object from windowVars, so even a const window can
 * trigger its creation.
 */
#include "main/favorites/favorites_window_vars.h"

#include "main/core/frm_browse.h"

namespace tavrin {

FavoritesWindowVars& favoritesVars(frmBrowse& f)
{
    return f.windowVars.get<FavoritesWindowVars>();
}

const FavoritesWindowVars& favoritesVars(const frmBrowse& f)
{
    return const_cast<frmBrowse&>(f).windowVars.get<FavoritesWindowVars>();
}

} // namespace tavrin
