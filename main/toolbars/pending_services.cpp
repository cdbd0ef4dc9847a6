/*
 * Passes the favorites-area browser command on to ToggleFavoritesArea, ignoring the index.
 */
#include "main/toolbars/pending_services.h"

#include "main/core/frm_browse.h"
#include "main/layout/main_window_layout.h"

namespace tavrin::pending {

void ToggleFavoritesAreaBrowser(frmBrowse& f, int)
{
    ToggleFavoritesArea(f);
}

} // namespace tavrin::pending
