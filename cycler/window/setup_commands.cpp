// The setup, password, startup-list and about commands: each opens a setup window (behind the
// password when one is set) or the about box, and picks up what the window hands back.
#include "cycler/window/frm_quorrel1.h"
#include "cycler/window/monitor_services.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"

namespace quorrel {

void frmQuorrel1::mnusetup_Click()
{
    CyclerState& s = st;
    if (mnuatop->Checked())
        mnuatop_Click();
    s.setsw.clear();
    if (!s.password.isEmpty()) {
        // "x" asks the password form for a check only. The form answers through the same field, so
        // the editor opens only if it now reads "ok".
        s.setsw = QStringLiteral("x");
        monitorServices().showPasswordForm(*this);
        if (s.setsw == QLatin1String("ok"))
            monitorServices().showPlayListEditor(*this);
    } else {
        monitorServices().showPlayListEditor(*this);
    }
    // The flag is cleared before the editor is shown, so only a fresh "Again" from that showing
    // brings another round; clearing it afterwards would lose the request.
    while (s.locksw == QLatin1String("Again")) {
        s.locksw.clear();
        monitorServices().showPlayListEditor(*this);
    }
    // A list rewritten while cycling needs a restart, with pending events handled between stop and
    // start. When nothing is running, nothing is started.
    if (s.timersec == QLatin1String("Stop") && engine.running()) {
        engine.StopCycling();
        vb::DoEvents();
        engine.StartCycling();
    }
}

void frmQuorrel1::mnupass_Click()
{
    if (mnuatop->Checked())
        mnuatop_Click();
    // An "x" left by a cancelled or failed check in mnusetup_Click would make the form check the
    // password instead of setting a new one.
    st.setsw.clear();
    monitorServices().showPasswordForm(*this);
    SaveOptions();
}

void frmQuorrel1::mnuslist_Click()
{
    monitorServices().showStartupLists(*this);
}

void frmQuorrel1::mnuabout_Click()
{
    const QString sep = QStringLiteral("\r\n\r\n");
    dialogs::MsgBox(QStringLiteral("*** Quorrel Program ***") + sep +
                        QStringLiteral("Unattended page cycling for display screens") + sep +
                        QStringLiteral("Made by the Quorrel developers") + sep +
                        QStringLiteral("     Version: ") + shell::appVersionText(),
                    dialogs::vbOKOnly, QStringLiteral("Quorrel"));
}

} // namespace quorrel
