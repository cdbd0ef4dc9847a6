// Closing a browser window in two passes through its Unload event. The first pass saves the
// window size, optionally cleans the history, blanks and hides the window, cancels the unload
// and leaves the rest to the user-interface loop, which unloads the window again some ticks
// later. The final pass puts back what the window changed and, for the process's main window,
// ends the program. Windows of a top-and-bottom split close in one pass.

#include "controls/xp_look/windows_xpc.h"
#include "main/colours/system_colours.h"
#include "main/colours/xp_look.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"

#include "main/autobrowse/auto_browse.h"
#include "main/core/core_window_vars.h"
#include "main/core/instance_count.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/history_password.h"
#include "platform/dialogs/dialogs.h"
#include "platform/media/sound.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// Starts the history viewer beside Tavrin's own executable with "clean" as its one argument.
// It works on Tavrin's data folder by the same data-folder rule. A failure to start is told.
void startHistoryClean()
{
    const QString viewer = shell::programFolder() + QStringLiteral("/lindhop");
    const shell::StartResult r = shell::startProgram(
        viewer, {QStringLiteral("clean")}, shell::WindowStyle::Normal, shell::programFolder());
    if (!r.ok)
        dialogs::MsgBox(QStringLiteral("The history viewer could not be started to clean the "
                                       "history (") +
                            r.error + QStringLiteral(")."),
                        dialogs::vbExclamation);
}

} // namespace

void frmBrowse::ExitBrowser()
{
    const QString click = session.browsing.ClickSoundPath;
    if (!click.isEmpty())
        media::playSound(click);
    forms::Unload(*this);
}

void frmBrowse::UnloadApp()
{
    // Fault dialogs are not shown while the process ends; nothing to switch on this platform.
}

void frmBrowse::Form_QueryUnload(bool& Cancel, int UnloadMode)
{
    Cancel = false;
    if (unldsw.isEmpty() && mnu2b->Checked() && wind2.isEmpty()) {
        unldsw = QStringLiteral("x");
        if (UnloadMode == forms::vbFormControlMenu) {
            // Carried out one loop tick later through the Exit command.
            Cancel = true;
            unldsw = QStringLiteral("z");
        }
    }
}

void frmBrowse::Form_Unload(bool& Cancel)
{
    CoreState& core = session.core;
    const bool inShutdown = loadsw == QLatin1String("end") || loadsw == QLatin1String("endd");

    // AutoBrowse off.
    if (mnuauto->Checked())
        ToggleAutoBrowse(*this);

    // Popup window size.
    if ((popwin == QLatin1String("x") || popsw1 == QLatin1String("x")) && resizesw.isEmpty() &&
        bibwin.isEmpty() && WindowState() == forms::vbNormal && !inShutdown)
        WriteWindowSize(*this, true);

    // Main window size (on both passes).
    if (!mnu2b->Checked() && offsw.isEmpty() && WindowState() == forms::vbNormal &&
        core.StartupState.isEmpty())
        WriteWindowSize(*this, false);

    // The main browser stops.
    vb::resumeNext([this] { WebBrowser1->Quit(); });

    // The passes proper: what the first pass of a window does, then the second.
    if (unloadsw.isEmpty()) {
        if (!inShutdown) {
            // First pass of the main window.
            if (cleansw == QLatin1String("x") &&
                dialogs::MsgBox(QStringLiteral("Do you want to clean History, Cookies,,etc?"),
                                dialogs::vbYesNo) == dialogs::vbYes) {
                // The gate shows its own refusal.
                if (PassHistoryPassword(session)) {
                    startHistoryClean();
                    List1(1).Clear();
                    const QString hist = core.DataFolder + QStringLiteral("/BrowseHist.txt");
                    vb::SetAttr(hist, vb::vbNormal);
                    vb::Kill(hist);
                    vb::Kill(core.DataFolder + QStringLiteral("/comboaddr.txt"));
                }
            }
            if (mainWindow().mnurand->Checked())
                RestoreSystemColors(session);
            // The program is ending: no request will take a spare window.
            session.setSpareWindows(false);
            skipsound = QStringLiteral("x");
            vb::resumeNext([this] { WebBrowser1->Navigate2(QStringLiteral("about:blank")); });
            core.ClosingHwnd = hWnd();
            loadsw = QStringLiteral("end");
            Cancel = true;
            Timer4->setInterval(75);
            Timer4->setEnabled(true);
            skipresize = QStringLiteral("b");
            Hide();
            return;
        }
        finalShutdownPass();
        return;
    }

    // B. A further window.
    bool closesAtOnce = false;
    if (unloadsw == QLatin1String("x")) {
        if (window2 == QLatin1String("x") && mnu2b->Checked() && wind2.isEmpty()) {
            core.SplitCloseRequest = QStringLiteral("x");
            --core.OpenWindowCount;
            closesAtOnce = true;
        } else if (wind2 == QLatin1String("x") && mnu2b->Checked()) {
            core.SplitEndedNotice = QStringLiteral("e");
            --core.OpenWindowCount;
            closesAtOnce = true;
        } else if (!inShutdown) {
            skipsound = QStringLiteral("x");
            vb::resumeNext([this] { WebBrowser1->Navigate2(QStringLiteral("about:blank")); });
            core.ClosingHwnd = hWnd();
            loadsw = QStringLiteral("end");
            Cancel = true;
            Timer4->setInterval(75);
            Timer4->setEnabled(true);
            Hide();
            --core.OpenWindowCount;
            if (mainWindow().mnurand->Checked() && core.OpenWindowCount == 0)
                RestoreSystemColors(session);
        } else {
            loadsw.clear();
            core.ClosingHwnd = 0;
            coreVars(*this).hshell = false;
        }
        if (!closesAtOnce && mnuatop.Exists(17) && mnuatop(17).Checked()) {
            // C. This window leaves the always-on-top list; later entries move up.
            auto& topmost = core.TopmostHwnds;
            for (int k = 0; k <= 4; ++k) {
                if (topmost[std::size_t(k)] != hWnd())
                    continue;
                topmost[std::size_t(k)] = 0;
                for (int i = k + 1; i <= 5; ++i) {
                    if (topmost[std::size_t(i)] != 0) {
                        topmost[std::size_t(i - 1)] = topmost[std::size_t(i)];
                        topmost[std::size_t(i)] = 0;
                    }
                }
                break;
            }
        }
    }
    // D. Common end of further windows.
    session.browsing.SuppressHomeNavigation.clear();
    core.HistoryOpenerHwnd = 0;
}

void frmBrowse::finalShutdownPass()
{
    CoreState& core = session.core;
    const QString d = core.DataFolder;
    session.setSpareWindows(false);
    CountInstanceOut(core);
    ShowScreenSaver(session, true);
    vb::Kill(d + QStringLiteral("/Z_JPGQvVIEW_*.htm"));
    vb::Kill(d + QStringLiteral("/Z_JPGAUTOQvVIEW_*.htm"));
    vb::Kill(d + QStringLiteral("/Z_MPGAUTOQvVIEW_*.htm"));
    if (core.OfficeFlagsChanged == QLatin1String("x"))
        SetOfficeDocsInBrowser(session, QStringLiteral("Old"));
    SetErrorReporting(session, QStringLiteral("x"));

    // The typed addresses of the first main window, in list order.
    QStringList typed;
    frmBrowse& first = mainWindow();
    if (first.List1.Exists(1))
        for (int i = 0; i < first.List1(1).ListCount(); ++i)
            typed << first.List1(1).List(i);
    vb::writeLines(d + QStringLiteral("/Qvaddr.txt"), typed);

    core.HistoryFormMailbox = QStringLiteral("u");
    controls::xp::StopXpLookOnUnload(WindowsXPC1(*this));
    if (coreVars(*this).InIDE)
        return;
    coreVars(*this).hshell = false;
    UnloadApp();
    shell::endProgram(0);
}

void TavrinSession::requestEnd()
{
    ++endRequests_;
    if (!main_ || !main_->isLoaded()) {
        // Still starting (the splash, a start-up question): nothing is counted in or changed yet.
        shell::endProgram(0);
        return;
    }
    frmBrowse& w = *main_;
    if (endRequests_ == 1) {
        // The close box's way: the first pass hides the window, the loop ends it a little later.
        forms::Unload(w, forms::vbFormControlMenu);
        return;
    }
    if (w.loadsw == QLatin1String("end") || w.loadsw == QLatin1String("endd")) {
        // Already hidden and waiting for the loop: run the final pass now.
        forms::Unload(w);
        return;
    }
    // The first request has not got that far (a question of the first pass is still open):
    // leave the shared files as a normal end does, without waiting for an answer.
    CountInstanceOut(core);
    shell::endProgram(0);
}

} // namespace tavrin
