#include "platform/forms/smoke_hooks.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace forms {

void installSmokeHooks(QWidget* window)
{
    const QString shotPath = qEnvironmentVariable("SUITE_SCREENSHOT");
    bool quitOk = false;
    const int quitAfter = qEnvironmentVariableIntValue("SUITE_QUIT_AFTER_MS", &quitOk);
    if (shotPath.isEmpty() && !quitOk)
        return;

    // A short wait gives the window manager and the first paint time to settle.
    const int shotDelay = quitOk ? qMax(0, quitAfter - 200) : 1500;
    if (!shotPath.isEmpty()) {
        QTimer::singleShot(shotDelay, window, [window, shotPath] {
            const QPixmap shot = window->grab();
            if (!shot.save(shotPath, "PNG"))
                std::fprintf(stderr, "could not save the screenshot to %s\n", qPrintable(shotPath));
        });
    }
    if (quitOk)
        QTimer::singleShot(quitAfter, qApp, &QCoreApplication::quit);
}

}  // namespace forms
