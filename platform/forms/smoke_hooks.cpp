#include "platform/forms/smoke_hooks.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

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
    // Long single shots are coarse timers, which may fire a little early or late: the quit could
    // come before the picture. The quit therefore takes the picture itself when it is still due.
    auto taken = std::make_shared<bool>(shotPath.isEmpty());
    QPointer<QWidget> target(window);
    auto shoot = [target, shotPath, taken] {
        if (*taken || !target)
            return;
        *taken = true;
        const QPixmap shot = target->grab();
        if (!shot.save(shotPath, "PNG"))
            std::fprintf(stderr, "could not save the screenshot to %s\n", qPrintable(shotPath));
    };
    if (!shotPath.isEmpty())
        QTimer::singleShot(shotDelay, Qt::PreciseTimer, window, shoot);
    if (quitOk) {
        QTimer::singleShot(quitAfter, Qt::PreciseTimer, qApp, [shoot] {
            shoot();
            QCoreApplication::quit();
        });
    }
}

} // namespace forms
