#include <QApplication>

#include "cycler/engine/cycler_files.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/smoke_hooks.h"
#include "platform/shell/process.h"

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    browser::prepareWebEngineProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorrel");
    quorrel::frmQuorrel1 window;
    window.AppPath = quorrel::QuorrelFolder();
    window.Show();
    forms::installSmokeHooks(window.hostWidget()->window());
    return app.exec();
}
