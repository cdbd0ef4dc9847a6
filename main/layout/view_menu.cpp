// The lower half of the View menu: zoom and scroll-bar entries, where the toolbars sit, tiling,
// Always On Top and the keyboard shortcuts. The toolbar and tiling entries lay the window out
// again; Always On Top keeps up to five of the program's windows above all others.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/win/settings.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// The zoom, clock, scroll-bar, toolbar-position and tiling items are entries of the refresh and
// full-screen drop-down lists: the list's click routine runs the entry named by listind.
void runListEntry(frmBrowse& f, const char* open, const char* entry)
{
    ToolbarState& s = toolbarState(f);
    f.ddown = QString::fromLatin1(open);
    s.listind = QString::fromLatin1(entry);
    f.DropDownListClick();
    s.listind.clear();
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
        runListEntry(f, "a", "a8");
        break;
    case 2:
        runListEntry(f, "a", "a9");
        break;
    case 4:
        runListEntry(f, "a", "a6");
        break;
    case 6:
        runListEntry(f, "a", "a4");
        break;
    case 7:
        runListEntry(f, "a", "a5");
        break;
    case 9:
    case 10:
    case 11:
        // Where the toolbars sit means something in Toolbar mode only.
        if (is(f.butsw, "t"))
            runListEntry(f, "f", index == 9 ? "f3" : index == 10 ? "f4" : "f5");
        break;
    case 13:
        runListEntry(f, "f", "f7");
        break;
    case 14:
        runListEntry(f, "f", "f8");
        break;
    case 15:
        runListEntry(f, "f", "f9");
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
