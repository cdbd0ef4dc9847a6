// A window that goes to the system tray when it is minimised, and comes back from there with a
// click on its icon. The icon reports its clicks through its own callback, never through the
// window's mouse moves: a plain mouse move over the window can then never be taken for a click
// on the icon.

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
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
        layoutVars(f).qvwstate = QString::number(state);
        return;
    }
    if (!is(f.qvhide, "x"))
        return;
    if (!shell::TrayIcon::available()) {
        // Hidden with no icon to bring it back, the window would be lost: it stays minimised
        // on the taskbar, and the user hears why once a run. A note of its own, shown now: a
        // box of the minimised window's went down with it, came back with it and took the
        // first key meant for the window.
        DesktopState& d = f.session.desktop;
        if (!d.NoTrayTold) {
            d.NoTrayTold = true;
            dialogs::Note(QStringLiteral("This desktop has no system tray (notification area), "
                                         "so Tavrin stays minimised on the taskbar instead."),
                          dialogs::vbInformation, QStringLiteral("Tavrin"));
        }
        return;
    }
    if (f.Toolbar4->Visible()) {
        f.Toolbar4->setVisible(false);
        layoutVars(f).traytb4sw = QStringLiteral("x");
    }
    if (!layoutVars(f).trayIcon) {
        layoutVars(f).trayIcon = std::make_shared<shell::TrayIcon>();
        frmBrowse* self = &f;
        layoutVars(f).trayIcon->onClick = [self](shell::TrayClick click) {
            TrayIconClick(*self, click);
        };
    }
    layoutVars(f).trayIcon->setIcon(QIcon(QPixmap::fromImage(f.Icon())));
    layoutVars(f).trayIcon->setToolTip(trayTip(f.Caption()));
    layoutVars(f).trayIcon->show();
    // The state goes back to the one before minimising while hidden, so that the window comes
    // back from the tray as it was; hidden, the change runs no layout of its own.
    const QString keep = f.skipresize1;
    f.skipresize1 = QStringLiteral("x");
    f.Hide();
    f.setWindowState(layoutVars(f).qvwstate.isEmpty() ? forms::vbNormal
                                                      : layoutVars(f).qvwstate.toInt());
    f.skipresize1 = keep;
}

void TrayIconClick(frmBrowse& f, shell::TrayClick click)
{
    if (click != shell::TrayClick::LeftUp || !layoutVars(f).trayIcon ||
        !layoutVars(f).trayIcon->isShown())
        return;
    RedrawLock lock(f, "tray", {.release = RedrawLock::Release::WhileOursAndTakenHere});
    const QString keep = f.skipresize1;
    f.skipresize1 = QStringLiteral("x");
    f.Show();
    f.setWindowState(layoutVars(f).qvwstate.isEmpty() ? forms::vbNormal
                                                      : layoutVars(f).qvwstate.toInt());
    f.skipresize1 = keep;
    if (is(layoutVars(f).traytb4sw, "x")) {
        f.Toolbar4->setVisible(true);
        layoutVars(f).traytb4sw.clear();
    }
    LayoutMainWindow(f);
    if (!(f.mnuwoff.Exists(1) && f.mnuwoff(1).Checked()))
        f.qvhide.clear();
    lock.release();
    layoutVars(f).trayIcon->hide();
}

} // namespace tavrin
