// The lower half of the View menu: zoom and scroll-bar entries, where the toolbars sit, tiling,
// Always On Top and the keyboard shortcuts. The toolbar and tiling entries lay the window out
// again; Always On Top keeps up to five of the program's windows above all others.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "platform/win/settings.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using layout::is;

namespace {

// Toolbars at the bottom or top of the window (Toolbar mode only), laid out under one lock.
void placeToolbars(frmBrowse& f, const QString& position)
{
    if (!is(f.butsw, "t"))
        return;
    f.botsw = position;
    const bool locked = f.locksw.isEmpty();
    if (locked) {
        f.locksw = QStringLiteral("ffs");
        win::LockWindowUpdate(f.hWnd());
    }
    if (position.isEmpty())
        f.CoolBar1->setTop(0);
    LayoutMainWindow(f);
    if (locked && is(f.locksw, "ffs")) {
        f.locksw.clear();
        win::LockWindowUpdate(0);
    }
}

// The Always On Top value of the settings store. Nothing reads it back, so it is written only
// when it changes: the loop of every second window asks for "TRUE" on each tick.
void saveTopSetting(frmBrowse& f, const QString& value)
{
    QString& last = f.session.layout.TopSettingWritten;
    if (last == value)
        return;
    win::SaveSetting(QStringLiteral("Qvlk"), QStringLiteral("Options"), QStringLiteral("Top"),
                     value);
    last = value;
}

void alwaysOnTop(frmBrowse& f)
{
    CoreState& core = f.core();
    forms::Menu& item = f.mnuatop(17);
    item.setChecked(!item.Checked());
    auto& topmost = core.TopmostHwnds;
    const win::HWND me = f.hWnd();
    const bool popup = is(f.offsw, "x") && is(f.window2, "x");
    const unsigned keep = win::SWP_NOMOVE | win::SWP_NOSIZE;
    if (item.Checked()) {
        for (int k = 0; k <= 4; ++k)
            if (topmost[std::size_t(k)] == 0) {
                topmost[std::size_t(k)] = me;
                break;
            }
        saveTopSetting(f, QStringLiteral("TRUE"));
        win::SetWindowPos(me, win::HWND_TOPMOST, 0, 0, 0, 0, keep);
        if (popup) {
            f.Timer4->setInterval(75);
            f.Timer4->setEnabled(true);
        }
        return;
    }
    saveTopSetting(f, QStringLiteral("FALSE"));
    win::SetWindowPos(me, win::HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    for (int k = 0; k <= 4; ++k) {
        if (topmost[std::size_t(k)] != me)
            continue;
        topmost[std::size_t(k)] = 0;
        for (int i = k + 1; i <= 5; ++i)
            if (topmost[std::size_t(i)] != 0) {
                topmost[std::size_t(i - 1)] = topmost[std::size_t(i)];
                topmost[std::size_t(i)] = 0;
            }
        break;
    }
    for (int k = 0; k <= 4; ++k)
        if (topmost[std::size_t(k)] != 0)
            win::SetWindowPos(topmost[std::size_t(k)], win::HWND_TOPMOST, 0, 0, 0, 0,
                              keep | win::SWP_NOACTIVATE);
    if (popup) {
        f.Timer4->setEnabled(false);
        f.Timer4->setInterval(0);
    }
}

} // namespace

void ReassertTopmostWindows(frmBrowse& f)
{
    saveTopSetting(f, QStringLiteral("TRUE"));
    const auto& topmost = f.core().TopmostHwnds;
    for (int k = 0; k <= 4; ++k)
        if (topmost[std::size_t(k)] != 0)
            win::SetWindowPos(topmost[std::size_t(k)], win::HWND_TOPMOST, 0, 0, 0, 0,
                              win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
}

void ViewMenuCommand(frmBrowse& f, int index)
{
    switch (index) {
    case 1:
        // The zoom list opens from a settled window: the loop's pending work runs first.
        f.RunUiLoopTick();
        f.shft.clear();
        f.ShowZoomList();
        break;
    case 2:
        f.Combo2(2).setText(QStringLiteral("1 0 0 %"));
        f.ApplyCombo2Choice(2);
        break;
    case 4:
        // The progress bar's own command steps the tab-bar clock in Toolbar mode.
        f.shft = QStringLiteral("x");
        f.ProgressBarCommand(2);
        break;
    case 6:
        f.ToggleScrollBars(QString());
        break;
    case 7:
        f.ToggleScrollBars(QStringLiteral("x"));
        break;
    case 9:
        placeToolbars(f, QStringLiteral("x"));
        break;
    case 10:
        placeToolbars(f, QStringLiteral("z"));
        break;
    case 11:
        placeToolbars(f, QString());
        break;
    case 13:
        f.verthorz = QStringLiteral("v");
        LayoutMainWindow(f);
        SyncXPButtonStates(f);
        break;
    case 14:
        f.verthorz = QStringLiteral("h");
        LayoutMainWindow(f);
        SyncXPButtonStates(f);
        break;
    case 15:
        TileNormal(f);
        SyncXPButtonStates(f);
        break;
    case 17:
        alwaysOnTop(f);
        break;
    case 19:
        f.ShowKeyboardShortcuts();
        break;
    default:
        break;
    }
}

} // namespace tavrin
