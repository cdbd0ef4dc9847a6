// The tab load watchdog: a tab whose browser went quiet in an inconsistent state, without the
// events that end a load, is marked done and gets its title back in place of "Loading.....".

#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "platform/vb/clock.h"

namespace tavrin {

using browsing::kMaxTabs;
using browsing::num;

void frmBrowse::CheckStalledTabLoads()
{
    // Deadlines are monotonic times, so a load that begins just before midnight is watched for
    // its five seconds like any other.
    const std::int64_t now = vb::clock().nowMs();
    for (int n = 1; n <= std::min(numtabs, kMaxTabs); ++n) {
        step([&] {
            browser::WebBrowser* b = TabBrowser(n);
            if (!b)
                return;
            const bool complete = b->ReadyState() == browser::READYSTATE_COMPLETE;
            const bool busy = b->Busy();
            const bool stalled = (!complete && !busy) || (complete && busy);
            if (!stalled)
                return;
            // A browser whose load has not begun yet (the engine may hold a hidden tab's first
            // load) has no deadline to miss.
            if (tabdeadline(n) == 0)
                return;
            if (!tabdone(n).isEmpty() || now <= tabdeadline(n) ||
                browsingVars(*this).tabprog(n) >= 1)
                return;
            tabdone(n) = QStringLiteral("x");
            forms::Tab* shown = WebTabOf(n);
            if (!shown)
                return; // a parked browser without a tab (see WebTabOf)
            forms::Tab& tab = *shown;
            if (tab.Tag() != QLatin1String("Loading....."))
                return;
            const QString title = PageTitle(n);
            tab.setTag(title);
            tab.setToolTipText(title);
            step([&] { WebTabBar().SetButtonValue(tab.Index(), 6, title); });
            FitWebTabCaption(n);
        });
    }
}

} // namespace tavrin
