// Empty forms of the browsing routines the core calls, kept only until the browsing subsystem
// defines them: its definitions replace these (they are weak), so both subsystems build while
// they land. Remove a routine from here once main/browsing defines it.

#include "main/core/frm_browse.h"

#define TAVRIN_WEAK __attribute__((weak))

namespace tavrin {

TAVRIN_WEAK void frmBrowse::wireBrowsingEvents() {}
TAVRIN_WEAK void frmBrowse::LoadTabBrowsers()
{
    for (int n = 1; n <= browsing::kMaxTabs; ++n)
        WebBrowser9.Load(n);
    if (auto* b = WebBrowser9.find(1))
        b->setVisible(false);
}
TAVRIN_WEAK void frmBrowse::RebuildWebTabs() {}
TAVRIN_WEAK void frmBrowse::LoadAddressLists(const QString&) {}
TAVRIN_WEAK void frmBrowse::FindTabPosition(int browserNumber)
{
    websw1 = browserNumber;
}
TAVRIN_WEAK void frmBrowse::SwitchWebTab(int, int) {}
TAVRIN_WEAK void frmBrowse::GoToAddress() {}
TAVRIN_WEAK QString frmBrowse::GetBrowserTitle(int)
{
    return WebBrowser1->LocationName();
}
TAVRIN_WEAK QString frmBrowse::GetTabTitle(int n)
{
    auto* b = WebBrowser9.find(n);
    return b ? b->LocationName() : QString();
}
TAVRIN_WEAK void frmBrowse::RecordTabHistory(const QString&, const QString&, int) {}

} // namespace tavrin
