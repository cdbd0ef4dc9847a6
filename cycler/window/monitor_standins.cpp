// Stand-ins for the setup and monitoring windows, doing the little the main window relies on
// until those windows are built.
#include <optional>

#include "controls/lists/autobrowse_list.h"
#include "cycler/engine/box_title.h"
#include "cycler/engine/cycler_files.h"
#include "cycler/setup/password_hash.h"
#include "cycler/window/frm_quorrel1.h"
#include "cycler/window/monitor_services.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"

namespace quorrel {

namespace {

// The list editor: the current list opens in the desktop's editor for text files.
void editListInDesktop(frmQuorrel1& f)
{
    // A missing pointer file and one that yields an empty name both end at the default list, so
    // the editor is always handed a path.
    QString list = lists::readPointerFile(DefaultPlayListFile(f.AppPath)).value_or(QString());
    if (list.isEmpty())
        list = DefaultPlayList(f.AppPath);
    shell::openWithDesktop(list);
}

// Keeps a cancelled box (nullopt) apart from an empty answer. askPassword needs the difference:
// cancel changes nothing, while an empty new password removes the one in force.
std::optional<QString> ask(const QString& prompt)
{
    const dialogs::InputBoxResult r = dialogs::InputBoxEx(prompt, kBoxTitle);
    if (r.cancelled)
        return std::nullopt;
    return r.text;
}

// The password form: a check of the typed password, or setting a new one typed twice.
void askPassword(frmQuorrel1& f)
{
    CyclerState& s = f.st;
    // Check mode asks once per call. Only a match turns setsw into "ok"; after a cancel or a wrong
    // password it stays "x", and mnusetup_Click then does not open the list editor.
    if (s.setsw == QLatin1String("x")) {
        const auto typed = ask(QStringLiteral("Enter Password"));
        if (!typed)
            return;
        if (setup::verifyPassword(*typed, s.password))
            s.setsw = QStringLiteral("ok");
        else
            dialogs::MsgBox(QStringLiteral("Wrong Password - Try again"), dialogs::vbOKOnly,
                            kBoxTitle);
        return;
    }
    // Changing or removing an existing password takes the old one first. Each early return from
    // here on leaves both password and setby as they were.
    if (!s.password.isEmpty()) {
        const auto old = ask(QStringLiteral("Enter Password"));
        if (!old)
            return;
        if (!setup::verifyPassword(*old, s.password)) {
            dialogs::MsgBox(QStringLiteral("Wrong Password - Try again"), dialogs::vbOKOnly,
                            kBoxTitle);
            return;
        }
    }
    const auto first = ask(QStringLiteral("Enter Password"));
    if (!first)
        return;
    const auto second = ask(QStringLiteral("Verify Password"));
    if (!second)
        return;
    if (*first != *second) {
        dialogs::MsgBox(
            QStringLiteral("Verify Password does not match Password entered, try again."),
            dialogs::vbOKOnly, kBoxTitle);
        return;
    }
    // Must be read before the next line overwrites the password, or a first password would be
    // reported as changed. With none set, typing "abc" twice gives "Set"; typing "xyz" twice later
    // gives "Changed"; two empty answers give "Removed".
    const bool had = !s.password.isEmpty();
    s.password = setup::hashPassword(*first);
    s.setby = shell::Environ(QStringLiteral("USERNAME"));
    dialogs::MsgBox(first->isEmpty() ? QStringLiteral("Password has been Removed")
                    : had            ? QStringLiteral("Password has been Changed")
                                     : QStringLiteral("Password has been Set"),
                    dialogs::vbOKOnly, kBoxTitle);
}

} // namespace

MonitorServices standInMonitorServices()
{
    // Every service gets a function, if only an empty one, because callers invoke them untested
    // and calling an empty std::function throws.
    MonitorServices m;
    m.showPlayListEditor = editListInDesktop;
    m.showPasswordForm = askPassword;
    m.showStartupLists = [](frmQuorrel1& f) {
        shell::openWithDesktop(StartupPlayListsFile(f.AppPath));
    };
    m.writeStatusFile = [](frmQuorrel1&) {};
    m.statusAndCommandTick = [](frmQuorrel1&) {};
    // Switches its own timer off, so that it does not go on firing every 10 ms with nothing to do.
    m.messageStripTick = [](frmQuorrel1& f) { f.Timer6->setEnabled(false); };
    m.setStatusLocation = [](frmQuorrel1&) {};
    m.monitorOtherMachines = [](frmQuorrel1&) {};
    // LayoutCyclerWindow takes nullptr as "no such window" and skips placing it.
    m.pictureInPicture = [](frmQuorrel1&) -> forms::Form* { return nullptr; };
    return m;
}

MonitorServices& monitorServices()
{
    // Built on the first call and shared from then on. Callers get a reference, so assigning to a
    // member replaces that service for all later calls.
    static MonitorServices services = standInMonitorServices();
    return services;
}

} // namespace quorrel
