#include <QApplication>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/smoke_hooks.h"
#include "platform/win/sys_colors.h"

int main(int argc, char** argv)
{
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    win::startSysColorSync();

    tavrin::TavrinSession session;
    // The browsers keep their storage in Tavrin's data folder, settled by the splash before the
    // first browser is made.
    browser::setEngineFactory([&session] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(session.core.DataFolder));
    });
    // A run without a person in front of it proves the main window came up.
    session.mainWindowStarted = [](tavrin::frmBrowse& w) {
        forms::installSmokeHooks(w.hostWidget());
    };
    session.start();
    return app.exec();
}
