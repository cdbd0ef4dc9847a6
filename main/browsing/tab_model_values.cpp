// The routines through which the other folders set the tab model's tab count and current
// browser: a profile's count, a new window's or restored session's count, a tab group's rebuild,
// the browser a start or a scan makes current. They only set the values; the strip follows when
// a caller rebuilds it or switches tabs.

#include <algorithm>

#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"

namespace tavrin {

void frmBrowse::ForgetTabCount()
{
    numtabs = 0;
}

void frmBrowse::TakeProfileTabCount(int count)
{
    numtabs = count;
    browsingState().ProfileTabCount = count;
}

void frmBrowse::WidenTabCountTo(int count)
{
    numtabs = std::max(numtabs, count);
}

void frmBrowse::SetTabCount(int count)
{
    numtabs = count;
}

void frmBrowse::RebuildWebTabsTo(int count)
{
    numtabs = count;
    step([&] { RebuildWebTabs(); });
}

void frmBrowse::MakeBrowserCurrent(int n)
{
    websw = n;
}

} // namespace tavrin
