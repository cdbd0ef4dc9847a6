#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include "history_viewer/clean_run.h"
#include "platform/forms/smoke_hooks.h"
#include "platform/net/url_cache.h"
#include "platform/shell/app_paths.h"

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The clean run needs no display: Tavrin starts it on its way out, and nothing is shown.
    if (lindhop::isCleanCommandLine(shell::joinCommandLine(arguments))) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName("Lindhop");
        net::UrlCache cache;
        lindhop::RunCleanRun(cache, lindhop::cleanRunFolder());
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Lindhop");
    QWidget window;
    window.setWindowTitle("Lindhop");
    window.resize(800, 600);
    forms::installSmokeHooks(&window);
    window.show();
    return app.exec();
}
