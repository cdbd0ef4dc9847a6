#include <QApplication>
#include <QWidget>

#include "platform/forms/smoke_hooks.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavrin");
    QWidget window;
    window.setWindowTitle("Tavrin");
    window.resize(800, 600);
    forms::installSmokeHooks(&window);
    window.show();
    return app.exec();
}
