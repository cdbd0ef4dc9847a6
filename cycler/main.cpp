#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "controls/xp_look/chosen_look.h"
#include "cycler/engine/cycler_files.h"
#include "cycler/monitor/install_monitoring.h"
#include "cycler/process/restart.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/smoke_hooks.h"
#include "platform/shell/end_signals.h"
#include "platform/shell/process.h"

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    // A Quorrel started by a restart command waits for the one it replaces to end.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    monitor::awaitPredecessor(arguments);
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorrel");
    quorrel::installMonitoring();
    controls::xp::FollowTavrinXpLook();
    const QString folder = quorrel::QuorrelFolder();
    quorrel::UseQuorrelBrowserProfile(folder);
    int exitCode = 0;
    {
        quorrel::frmQuorrel1 window;
        window.AppPath = folder;
        // A log-out or `kill` closes Quorrel as a close from the window manager does. The web
        // engine puts the signals back to their defaults when it starts, so they are taken
        // again once it runs.
        const auto watchEnds = [&window] {
            shell::watchEndSignals([&window] { window.requestEnd(); });
        };
        watchEnds();
        window.Show();
        watchEnds();
        QTimer::singleShot(0, watchEnds);
        forms::installSmokeHooks(window.hostWidget()->window());
        exitCode = app.exec();
        // The window is going: a signal from here on finds nothing to close.
        shell::watchEndSignals([] {});
    }
    // Its pages are gone with the window: the profile's stores are written and closed, and the
    // application's end waits for the engine's writes.
    browser::closeEngineStores(false);
    return exitCode;
}
