#include <QApplication>
#include <QTimer>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/toolbar_styles/design_pictures.h"
#include "platform/browser/page_output.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/first_page_report.h"
#include "platform/forms/smoke_hooks.h"
#include "platform/forms/start_marks.h"
#include "platform/shell/end_signals.h"
#include "platform/shell/process.h"
#include "platform/win/session_bus.h"
#include "platform/win/sys_colors.h"

int main(int argc, char** argv)
{
    forms::startMark("main");
    shell::ignoreBrokenPipes();
    browser::prepareWebEngineProcess();
    win::startSessionBusEarly();
    // A person sits at Tavrin: the page's own Save page and Save link ask where to save.
    browser::output::askForDownloads(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    forms::startMark("app made");
    win::startSysColorSync();
    tavrin::StartDrawingDesignPictures();

    // Outlives the session: its windows may still raise events while they unload.
    forms::FirstPageReport firstPage = forms::FirstPageReport::fromEnvironment();
    tavrin::TavrinSession session;
    // A logout or `kill` closes Tavrin as its close box does. The web engine puts the signals
    // back to their defaults when it starts, so they are taken again once it runs.
    const auto watchEnds = [&session] {
        shell::watchEndSignals([&session] { session.requestEnd(); });
    };
    watchEnds();
    // The browsers keep their storage in Tavrin's data folder, settled by the splash before the
    // first browser is made.
    browser::setEngineFactory([&session] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(session.core.DataFolder));
    });
    // A run without a person in front of it proves the main window came up, and a start-up
    // benchmark learns when tab 1's page has completed.
    session.mainWindowStarted = [&firstPage, &watchEnds](tavrin::frmBrowse& w) {
        watchEnds();
        forms::installSmokeHooks(w.hostWidget());
        if (!firstPage.enabled())
            return;
        w.WebBrowser1->DocumentComplete.connect([&firstPage, &w](browser::Dispatch d, QString url) {
            // Frames complete too; only the top-level page of tab 1 counts.
            if (d == w.WebBrowser1->Object()) {
                forms::startMark("first page");
                const QWidget* view = w.WebBrowser1->widget();
                firstPage.report(url, {}, view ? view->size() : QSize());
            }
        });
    };
    forms::startMark("session start");
    session.start();
    forms::startMark("session started");
    session.setSpareWindows(tavrin::TavrinSession::spareWindowsWanted());
    // The splash waits one tick before the main window loads; the web engine starts meanwhile,
    // and the main window is designed with its browsers, so that the tick's end only loads it.
    if (!session.core.DataFolder.isEmpty())
        QTimer::singleShot(0, [&session, &watchEnds] {
            forms::startMark("engine profile");
            browser::profileFor(session.core.DataFolder);
            forms::startMark("engine profile made");
            watchEnds();
            session.designMainWindowDuringSplash();
            forms::startMark("main window designed");
        });
    forms::startMark("exec");
    const int exitCode = app.exec();
    tavrin::FinishDrawingDesignPictures();
    win::finishSessionBusEarly();
    return exitCode;
}
