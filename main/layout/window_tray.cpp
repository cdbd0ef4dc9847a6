// A window that goes to the system tray when it is minimised, and comes back from there with a
// click on its icon. The icon reports its clicks through its own callback, never through the
// window's mouse moves: a plain mouse move over the window can then never be taken for a click
// on the icon.

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_files.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/tray.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// The tip names the program once, however often the caption repeats its name, and keeps to
// the 64 characters a notification-area tip holds.
QString trayTip(const QString& caption)
{
    const QString prefix = QStringLiteral("Tavrin - ");
    QString rest = caption;
    rest.remove(prefix);
    return (prefix + rest).left(64);
}

} // namespace

void MinimizeToTray(frmBrowse& f)
{
    const int state = f.WindowState();
    if (state != forms::vbMinimized) {
        f.qvwstate = QString::number(state);
        return;
    }
    if (!is(f.qvhide, "x"))
        return;
    if (!shell::TrayIcon::available()) {
        // Hidden with no icon to bring it back, the window would be lost: it stays minimised
        // on the taskbar, and the user hears why once a run.
        DesktopState& d = f.session.desktop;
        if (!d.NoTrayTold) {
            d.NoTrayTold = true;
            dialogs::MsgBox(QStringLiteral("This desktop has no system tray (notification area), "
                                           "so Tavrin stays minimised on the taskbar instead."),
                            dialogs::vbInformation, QStringLiteral("Tavrin"));
        }
        return;
    }
    if (f.Toolbar4->Visible()) {
        f.Toolbar4->setVisible(false);
        f.traytb4sw = QStringLiteral("x");
    }
    if (!f.trayIcon) {
        f.trayIcon = std::make_shared<shell::TrayIcon>();
        frmBrowse* self = &f;
        f.trayIcon->onClick = [self](shell::TrayClick click) { TrayIconClick(*self, click); };
    }
    f.trayIcon->setIcon(QIcon(QPixmap::fromImage(f.Icon())));
    f.trayIcon->setToolTip(trayTip(f.Caption()));
    f.trayIcon->show();
    // The state goes back to the one before minimising while hidden, so that the window comes
    // back from the tray as it was; hidden, the change runs no layout of its own.
    const QString keep = f.skipresize1;
    f.skipresize1 = QStringLiteral("x");
    f.Hide();
    f.setWindowState(f.qvwstate.isEmpty() ? forms::vbNormal : f.qvwstate.toInt());
    f.skipresize1 = keep;
}

void TrayIconClick(frmBrowse& f, shell::TrayClick click)
{
    if (click != shell::TrayClick::LeftUp || !f.trayIcon || !f.trayIcon->isShown())
        return;
    RedrawLock lock(f, "tray", {.release = RedrawLock::Release::WhileOursAndTakenHere});
    const QString keep = f.skipresize1;
    f.skipresize1 = QStringLiteral("x");
    f.Show();
    f.setWindowState(f.qvwstate.isEmpty() ? forms::vbNormal : f.qvwstate.toInt());
    f.skipresize1 = keep;
    if (is(f.traytb4sw, "x")) {
        f.Toolbar4->setVisible(true);
        f.traytb4sw.clear();
    }
    LayoutMainWindow(f);
    if (!(f.mnuwoff.Exists(1) && f.mnuwoff(1).Checked()))
        f.qvhide.clear();
    lock.release();
    f.trayIcon->hide();
}

} // namespace tavrin
