// Prepares a throw-away home for bench_tavrin_idle's "meter and clock" pair: Tavrin's session,
// started as the program starts it, takes the tab-bar clock of Toolbar mode (bottom right, where
// the first Shift-click on the tab bar's third button puts it) and saves its toolbar layout
// through the program's own writer, so that the next start of the program shows the clock beside
// the meter.
//
//   bench_tavrin_clock_setup [--timeout SECONDS]
// prints "saved" and ends; "failed ..." and a non-zero status when it could not.
#include "bench/main/tavrin_host.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    const QStringList args = app.arguments();
    int timeoutMs = 60000;
    if (const int at = int(args.indexOf("--timeout")); at > 0 && at + 1 < args.size())
        timeoutMs = std::max(5, args[at + 1].toInt()) * 1000;
    shell::ScopedCommandLine noAddress({});

    tavrin::TavrinSession session;
    benchmain::startTavrinSession(session);
    if (!benchmain::waitForTavrinUp(session, timeoutMs))
        return 1;
    tavrin::frmBrowse& f = session.mainWindow();
    if (f.butsw != QLatin1String("t")) {
        std::printf("failed: not in Toolbar mode\n");
        return 1;
    }
    session.layout.ClockOnTabBar = QStringLiteral("x");
    session.layout.ClockCorner = QStringLiteral("a");
    if (const vb::FileResult saved = tavrin::WriteToolbarLayout(f); !saved) {
        std::printf("failed to save the layout: %s\n", qPrintable(saved.error));
        return 1;
    }
    std::printf("saved\n");
    std::fflush(stdout);
    return 0;
}
