#include "main/toolbars/pending_services.h"

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin::pending {

void ToggleFavoritesAreaBrowser(frmBrowse& f, int)
{
    ToggleFavoritesArea(f);
}

void RandomSystemColors(frmBrowse& f)
{
    SaveOriginalSystemColors(f.session);
    GenerateRandomSystemColors(f.session);
}

void SystemColorsOff(frmBrowse& f, int)
{
    RestoreSystemColors(f.session);
}

} // namespace tavrin::pending
