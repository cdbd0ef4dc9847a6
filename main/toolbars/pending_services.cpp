#include "main/toolbars/pending_services.h"

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin::pending {

namespace {
void flip(forms::Menu& m)
{
    m.setChecked(!m.Checked());
}
} // namespace

void ToggleWallpaperFrame(frmBrowse& f)
{
    flip(*f.mnubclr);
    f.bclrsw = f.mnubclr->Checked() ? QStringLiteral("x") : QString();
}

void ToggleFavoritesAreaBrowser(frmBrowse& f, int)
{
    ToggleFavoritesArea(f);
}

void StopPopupPage(frmBrowse& f)
{
    f.WebBrowser1->Stop();
}

} // namespace tavrin::pending
