/*
 * Small helpers over the window's own state: a browser without a schedule gives the window back
 * its profile title, and saved scroll offsets become "x" marks before a reload.
 */
#include "main/autobrowse/auto_browse.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"

namespace tavrin {

bool AutoBrowsePaused(frmBrowse&)
{
    return false;
}

bool AutoIndicatorTimerRuns(frmBrowse& f)
{
    return f.Timer6->Interval() >= 1;
}

void UpdateAutoRefreshCaption(frmBrowse& f, int n)
{
    if (n != f.websw)
        return;
    // Until AutoRefresh is built no browser has a schedule (refnext 0): the plain caption.
    if (f.refnext(n) == 0) {
        const QString plain = f.session.profiles.ProfileTitle;
        // An empty profile title leaves the present caption alone, and an equal one is not set
        // again.
        if (f.Caption() != plain && !plain.isEmpty())
            f.setCaption(plain);
    }
}

void MarkScrollRestore(frmBrowse& f, int n)
{
    // Tab 1 is marked only while offsw is empty; otherwise n = 1 matches neither branch and
    // nothing is marked.
    if (n == 1 && f.offsw.isEmpty()) {
        if (f.tabscrollx(1) >= 1 || f.tabscrolly(1) >= 1)
            f.scrollpend(1) = QStringLiteral("x");
    } else if (n >= 2 && n <= browsing::kMaxTabs) {
        if (f.tabscrollx(n) >= 1 || f.tabscrolly(n) >= 1)
            f.scrollpend(n) = QStringLiteral("x");
    }
}

void MarkPopupScrollRestore(frmBrowse& f)
{
    if (f.rpress > 0 || f.tpress > 0)
        f.scrollsw = QStringLiteral("x");
}

void ToggleTabAutoRefresh(frmBrowse&, int) {}

void SetAutoIndicatorIcons(frmBrowse&, int) {}

} // namespace tavrin
