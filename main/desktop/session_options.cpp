#include "main/desktop/session_options.h"

#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/options.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/profile_loader.h"
#include "platform/net/offline.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

void pressScreenSaverButton(frmBrowse& f, bool pressed)
{
    vb::resumeNext([&] {
        forms::ToolbarButton& b = f.Toolbar10->Buttons(QStringLiteral("scrnsave"));
        b.setStyle(pressed ? forms::tbrCheck : forms::tbrDefault);
        b.setValue(pressed ? forms::tbrPressed : forms::tbrUnpressed);
    });
}

} // namespace

void ToggleScreenSaver(frmBrowse& f)
{
    CoreState& core = f.session.core;
    f.mnuscrsav->setChecked(!f.mnuscrsav->Checked());
    if (!f.mnuscrsav->Checked()) {
        core.ScreenSaverDisabled.clear();
        ShowScreenSaver(f.session, true);
        pressScreenSaverButton(f, false);
        vb::resumeNext([&] { SyncXPButtonStates(f); });
    } else {
        core.ScreenSaverDisabled = QStringLiteral("x");
        ShowScreenSaver(f.session, false);
        if (f.mnubprs->Checked()) {
            pressScreenSaverButton(f, true);
            vb::resumeNext([&] { SyncXPButtonStates(f); });
        }
    }
    vb::resumeNext([&] { ArrangeStatusIndicators(f); });
}

void StartScreenSaver(frmBrowse&)
{
    win::startScreenSaver();
}

QStringList SessionAddresses(frmBrowse& f)
{
    QStringList lines;
    for (int p = 1; p <= f.numtabs && p < int(f.tabmap.size()); ++p) {
        browser::WebBrowser* b = f.tabmap[p] > 0 ? f.TabBrowser(f.tabmap[p]) : nullptr;
        if (!b)
            continue;
        vb::resumeNext([&] { lines << b->LocationURL(); });
    }
    return lines;
}

void SetSessionOptions(frmBrowse& f, int index)
{
    TavrinSession& s = f.session;
    switch (index) {
    case 0: {
        // The check says which way the click goes. It shows the switch at once: the meter's
        // poll brings it in line only at its next reading, and a second click before then
        // must undo the first rather than go offline again.
        if (!f.mnuwoff.Exists(0))
            break;
        forms::Menu& item = f.mnuwoff(0);
        const bool offline = item.Checked();
        vb::resumeNext([&] { net::SetWorkOffline(!offline); });
        item.setChecked(net::IsWorkOffline());
        break;
    }
    case 1: {
        if (!f.mnuwoff.Exists(1))
            break;
        forms::Menu& tray = f.mnuwoff(1);
        tray.setChecked(!tray.Checked());
        const QString file =
            ProfileMarkerFile(s.core.DataFolder, QStringLiteral("QvTray"), s.core.CurrentUser);
        if (tray.Checked()) {
            f.qvhide = QStringLiteral("x");
            if (f.byp.isEmpty())
                WriteSettingsFile(s, file, {QStringLiteral("iconsonly")});
        } else {
            f.qvhide.clear();
            if (f.byp.isEmpty())
                RemoveSettingsFile(s, file);
        }
        break;
    }
    case 3:
        if (f.window2 == QLatin1String("x"))
            break;
        // Closing goes on even when the file cannot be written: the user asked to close, and
        // has been told that the session was not saved.
        WriteSettingsFile(s, SessionFile(s.core.DataFolder, s.core.CurrentUser),
                          SessionAddresses(f));
        forms::Unload(f);
        break;
    default:
        break;
    }
}

} // namespace tavrin
