#include "main/core/loop_duties.h"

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
    // A list is asked for by a request code; without one there is nothing to build.
    if (f.ddown.isEmpty())
        return false;
    return f.OpenDropDownList();
}

// The caption, activation and always-on-top duties are in main/windows/caption_and_topmost.cpp.

// The colour duties (search box, panes, window colours, XP-button recolouring and menu-bar
// gradients) are in main/colours/loop_colours.cpp.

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
