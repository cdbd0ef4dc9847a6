// Simple forms of the per-tab services that the tab model, the browser events and Go call: the
// Back and Forward records, focus, page sinks, site icons, the address drop-down list and new
// windows. Each does what its callers rely on; the full behaviour comes with its own routines.

#include "main/browsing/address_text.h"
#include "main/browsing/browsing_util.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/vb/text_file.h"

namespace tavrin {

using namespace browsing;

namespace {
const QString kRecordSeparator = QStringLiteral("^;^");
} // namespace

void frmBrowse::RecordTabHistory(const QString& title, const QString& address, int n)
{
    if (n < 1 || n > kMaxTabs)
        return;
    if (title == QLatin1String("clear")) {
        fwdlist(n) = TabHistoryList{};
        return;
    }
    QString t = title;
    if (t.startsWith(QLatin1String("backupzz")))
        t = t.mid(8);
    else if (t.startsWith(QLatin1String("forwardzz")))
        t = t.mid(9);
    // A record that repeats the previous one is ignored.
    if (t == tablasttitle(n) && address == tablasturl(n))
        return;
    tablasttitle(n) = t;
    tablasturl(n) = address;
    TabHistoryList& back = backlist(n);
    for (std::size_t i = back.size() - 1; i > 0; --i)
        back[i] = back[i - 1];
    back[0] = t + kRecordSeparator + address;
}

void frmBrowse::RebuildBackForwardMenus(int) {}

void frmBrowse::SetBackForwardButtons(int n)
{
    if (n != websw)
        return;
    step([&] { Command1->setEnabled(backen(n)); });
    step([&] { Command2->setEnabled(fwden(n)); });
}

void frmBrowse::FocusCurrentBrowser()
{
    if (is(setfocsw, "x"))
        return; // an Office document keeps the focus where it is
    if (is(setfocsw, "setit"))
        setfocsw.clear();
    step([&] {
        if (browser::WebBrowser* b = TabBrowser(websw); b && Visible())
            b->SetFocus();
    });
}

void frmBrowse::HookPageSinks(int, bool) {}

void frmBrowse::SetTabSiteIcon(int, const QString&) {}

void frmBrowse::DetectPopupResize() {}

void frmBrowse::OpenAddressInNewWindow(const QString& address, const QString&)
{
    opensw = QStringLiteral("x");
    const QString keepShft = shft;
    shft.clear();
    AddRemoveWebTab(0);
    shft = keepShft;
    skipsound = QStringLiteral("x");
    step([&] { TabBrowser(websw)->Navigate2(address); });
}

} // namespace tavrin
