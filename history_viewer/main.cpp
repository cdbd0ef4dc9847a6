/*
 * Picks one of two runs from the command line: a clean run that returns its own exit code, or the
 * viewer window, which lasts until the event loop ends.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include "controls/xp_look/chosen_look.h"
#include "history_viewer/clean_run.h"
#include "history_viewer/history_window.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/smoke_hooks.h"
#include "platform/net/url_cache.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    QStringList arguments;
    // Starts at 1 because argv[0] is by convention the program's name, not an argument.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The clean run needs no display: Tavrin starts it on its way out, and nothing is shown.
    if (lindhop::isCleanCommandLine(shell::joinCommandLine(arguments))) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName("Lindhop");
        return lindhop::CleanRunMain();
    }

    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lindhop");
    controls::xp::FollowTavrinXpLook();
    // Declared before the window, which works on it by reference: locals are destroyed in reverse
    // order, so the cache outlives the window.
    net::UrlCache cache;
    lindhop::Form1 window(cache);
    window.Show();
    forms::installSmokeHooks(window.hostWidget()->window());
    return app.exec();
}
