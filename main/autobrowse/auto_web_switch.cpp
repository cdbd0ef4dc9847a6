// The auto web switch: shows the window's web tabs one after the other at an interval of 1 to
// 60 seconds, passing over tabs that show only the start page.

#include "main/autobrowse/auto_browse.h"

#include <cmath>

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/constants.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using browsing::kMaxTabs;

namespace {

void setSwitchButtons(frmBrowse& f, bool pressed)
{
    for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2})
        step([&] {
            forms::ToolbarButton& b = bar->Buttons(QStringLiteral("autow"));
            b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
            b.setValue(pressed ? 1 : 0);
        });
    step([&] { SyncXPButtonStates(f); });
}

bool showsStartPage(frmBrowse& f, int n)
{
    bool start = true;
    step([&] {
        if (browser::WebBrowser* b = f.TabBrowser(n))
            start = b->LocationURL().contains(QLatin1String("/Browsehtm.htm"));
    });
    return start;
}

// The interval typed as a whole number of seconds (nearest); 0 for text that is no number.
int typedSeconds(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < -32768 || v > 32767)
        return 0;
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

void ToggleAutoWebSwitch(frmBrowse& f)
{
    if (f.numtabs == 1)
        return;
    f.mnuaswitch->setChecked(!f.mnuaswitch->Checked());
    if (f.mnuaswitch->Checked()) {
        const QString text = dialogs::InputBox(
            QStringLiteral("This will AutoSwitch the Web Browsers at the specified interval. "
                           "Enter AutoSwitch Interval from 1 to 60 seconds."),
            f.session.profiles.ProfileTitle);
        const int seconds = typedSeconds(text);
        if (seconds < 1 || seconds > 60) {
            f.mnuaswitch->setChecked(false);
            return;
        }
        step([&] {
            f.Timer8->setInterval(seconds * 1000);
            f.Timer8->setEnabled(true);
        });
        f.aws = QStringLiteral("x");
        step([&] { ArrangeStatusIndicators(f); });
        if (f.mnubprs->Checked())
            setSwitchButtons(f, true);
        return;
    }
    setSwitchButtons(f, false);
    step([&] {
        f.Timer8->setEnabled(false);
        f.Timer8->setInterval(0);
    });
    step([&] { ArrangeStatusIndicators(f); });
}

void AutoWebSwitchTick(frmBrowse& f)
{
    // A minimised window waits.
    if (f.WindowState() == forms::vbMinimized)
        return;
    // The tab on show.
    const int selected = f.SelectedTabPosition();
    // Nothing but start pages: nothing to show.
    bool anyPage = false;
    for (int n = 1; n <= kMaxTabs && !anyPage; ++n)
        anyPage = !showsStartPage(f, n);
    if (!anyPage)
        return;
    // The redraw lock, unless another program is in front.
    bool lock = false;
    if (f.locksw.isEmpty() && !redrawLockSuppressed(f)) {
        lock = true;
        step([&] {
            if (f.mnuaswitch->Checked()) {
                const win::HWND fg = win::GetForegroundWindow();
                bool ours = fg == f.hWnd();
                for (int i = 0; i < 5; ++i)
                    ours = ours || (fg != 0 && fg == f.session.core.TopmostHwnds[std::size_t(i)]);
                lock = ours;
            }
        });
    }
    RedrawLock redraw(f, "as", {.when = lock});
    // The next tab with a page, wrapping round to the selected one.
    int found = 0;
    if (f.numtabs >= 1) {
        for (int i = 1; i <= f.numtabs; ++i) {
            const int p = (selected + i - 1) % f.numtabs + 1;
            const int n = f.tabmap[std::size_t(std::clamp(p, 0, kMaxTabs))];
            f.MakeBrowserCurrent(n);
            if (!showsStartPage(f, n)) {
                found = p;
                break;
            }
        }
    }
    if (found > 0) {
        // That tab is shown.
        f.SwitchWebTab(selected, found);
        f.aws = QStringLiteral("x");
    }
}

} // namespace tavrin
