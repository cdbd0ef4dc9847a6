// The XP look scheme and the Vista button face.

#include "main/colours/xp_look.h"

#include <map>
#include <memory>

#include "controls/common/theme_state.h"
#include "controls/xp_look/windows_xpc.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

std::map<const frmBrowse*, std::unique_ptr<controls::xp::WindowsXPC>>& windowLooks()
{
    static std::map<const frmBrowse*, std::unique_ptr<controls::xp::WindowsXPC>> looks;
    return looks;
}

} // namespace

controls::xp::WindowsXPC& WindowsXPC1(frmBrowse& f)
{
    std::unique_ptr<controls::xp::WindowsXPC>& look = windowLooks()[&f];
    if (!look)
        look = std::make_unique<controls::xp::WindowsXPC>(f, controls::xp::StoredLook::MainWindow);
    return *look;
}

void ReleaseWindowsXPC1(frmBrowse& f)
{
    windowLooks().erase(&f);
}

QString XpLookSchemeFile(const QString& dataFolder, const QString& user)
{
    return dataFolder + QStringLiteral("/QvWinXP") + user + QStringLiteral(".txt");
}

QString VistaLookFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/VistaDefault.txt");
}

void SetWindowsXPScheme(frmBrowse& f, int index)
{
    if (index < 0 || index > 4)
        return;
    TavrinSession& s = f.session;
    QString& scheme = controls::themeState().XpColorScheme;
    if (!f.mnuwinxp1.Exists(index))
        f.mnuwinxp1.Load(index);
    forms::Menu& item = f.mnuwinxp1(index);
    item.setChecked(!item.Checked());
    scheme = QString::number(index);
    const bool asked = f.navsw1.isEmpty();
    if (asked && dialogs::MsgBox(QStringLiteral("Requires restart. Do you want to make change and "
                                                "restart Browser?"),
                                 dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes) {
        item.setChecked(!item.Checked());
        scheme.clear();
        return;
    }
    const QString d = s.core.DataFolder;
    if (index <= 3) {
        if (f.navsw1 == QLatin1String("zz")) {
            for (int i = 0; i <= 3; ++i)
                if (i != index && f.mnuwinxp1.Exists(i))
                    f.mnuwinxp1(i).setChecked(false);
            // A profile loaded again into a themed window keeps its one set of engines: a
            // second set would paint every control twice.
            controls::xp::WindowsXPC& look = WindowsXPC1(f);
            if (!look.EngineStarted) {
                look.ColorScheme = controls::XpEngineScheme(scheme);
                look.InitSubClassing();
            }
        }
        bool any = false;
        for (int i = 0; i <= 3; ++i)
            any = any || (f.mnuwinxp1.Exists(i) && f.mnuwinxp1(i).Checked());
        if (!any)
            scheme.clear();
        vb::writeLines(XpLookSchemeFile(d, s.core.CurrentUser), {scheme});
    } else if (item.Checked()) {
        vb::writeLines(VistaLookFile(d), {scheme});
    } else {
        vb::Kill(VistaLookFile(d));
    }
    if (asked) {
        // The window closes (the deferred shutdown follows); the user starts Tavrin again, and
        // the new look applies then. Starting a new copy from here would race this one's
        // shutdown: the new copy would find this one still running and take itself for a
        // second copy.
        forms::Unload(f);
    }
}

} // namespace tavrin
