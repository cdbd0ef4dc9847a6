#include <QApplication>
#include <QWidget>

#include "platform/forms/smoke_hooks.h"
#include "platform/shell/process.h"

int main(int argc, char** argv)
{
    shell::ignoreBrokenPipes();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorrel");
    QWidget window;
    window.setWindowTitle("Quorrel");
    window.resize(800, 600);
    forms::installSmokeHooks(&window);
    window.show();
    return app.exec();
}
