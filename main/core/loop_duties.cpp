#include "main/core/loop_duties.h"

#include "main/colours/system_colours.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/layout/main_window_layout.h"
#include "platform/vb/text_file.h"

namespace tavrin {

bool CloseDropDownListByMouse(frmBrowse& f)
{
    return f.CloseDropDownByMouse();
}

bool OpenRequestedDropDownList(frmBrowse& f)
{
    return f.OpenDropDownList();
}

// The caption, activation and always-on-top duties are in main/windows/caption_and_topmost.cpp.

void SyncSearchBoxColours(frmBrowse&) {}
void SyncPaneColours(frmBrowse&) {}
void SyncWindowColours(frmBrowse&) {}
void RecolorXPButtonsDuty(frmBrowse& f)
{
    CoreState& core = f.session.core;
    const QString& request = core.XpButtonRecolorRequest;
    const bool mine = request == QLatin1String("z") ||
                      (request == QLatin1String("x") && f.window2 != QLatin1String("x"));
    if (!mine) {
        f.RecolorAnswered = false;
        f.RecolorRequestTicks = 0;
        return;
    }
    if (!f.RecolorAnswered) {
        f.RecolorAnswered = true;
        f.RecolorRequestTicks = 0;
        RecolorXPButtons(f);
        SetButtonsRandomColorFlag(f);
    }
    if (++f.RecolorRequestTicks >= 5) {
        core.XpButtonRecolorRequest.clear();
        f.RecolorAnswered = false;
        f.RecolorRequestTicks = 0;
    }
}
void RepaintMenuBarGradients(frmBrowse& f)
{
    f.session.core.MenuBarRepaintRequest.clear();
}
bool SyncSplitScreen(frmBrowse& f)
{
    return FollowSplitPartner(f);
}

void ReadDefaultSearchEngine(frmBrowse& f)
{
    // The web search's own first steps: the default engine of BrowseSearch.txt, nothing opened.
    const QString keep = f.shft;
    f.shft = QStringLiteral("zzz");
    f.DoWebSearch();
    f.shft = keep;
}

} // namespace tavrin
