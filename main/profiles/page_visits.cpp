#include "main/profiles/page_visits.h"

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/vb/datetime.h"
#include "platform/vb/format.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {
constexpr int kRecentVisits = 50;
}

QString HistoryFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseHist.txt");
}

QString HistoryLine(const QString& user, const QString& title, const QString& address)
{
    const QDateTime now = vb::Now();
    return vb::Format(now, QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ") +
           vb::Format(now, QStringLiteral("HH:mm:ss")) + QStringLiteral("    ") + user +
           QStringLiteral("  ") + title + QStringLiteral(" -- ") + address;
}

void CheckWebsiteBlocked(frmBrowse& f, int, const QString&, const QString&, const QString&)
{
    if (f.lbyp == QLatin1String("zz"))
        f.lbyp.clear();
}

void LogVisitedPage(frmBrowse& f)
{
    browser::WebBrowser* b =
        f.srchsw == QLatin1String("2") ? &*f.WebBrowser2 : f.TabBrowser(f.websw1);
    if (!b)
        return;
    const QString title = f.websw1 == 1 || f.srchsw == QLatin1String("2")
                              ? f.GetBrowserTitle(f.srchsw == QLatin1String("2") ? 0 : 1)
                              : f.GetTabTitle(f.websw1);
    const QString address = b->LocationURL();
    if (title.trimmed().isEmpty() || address.isEmpty())
        return;
    if (address.contains(QLatin1String("Browsehtm.htm"), Qt::CaseInsensitive) ||
        address == QLatin1String("about:blank") ||
        address.contains(QLatin1String("webblock.htm"), Qt::CaseInsensitive) ||
        title.startsWith(QLatin1String("Web Blocker")))
        return;
    QStringList& recent = f.browsingState().RecentVisits;
    const QString visit = title + QStringLiteral(" -- ") + address;
    if (recent.contains(visit))
        return;
    recent.append(visit);
    while (recent.size() > kRecentVisits)
        recent.removeFirst();
    if (f.mnusthist->Checked())
        return;
    const CoreState& c = f.core();
    vb::appendLine(HistoryFile(c.DataFolder), HistoryLine(c.CurrentUser, title, address));
}

} // namespace tavrin
