#include "controls/common/control_error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace controls {

ControlError::ControlError(long number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString()), number_(number), description_(description),
      source_(source)
{
}

void raiseControlError(long code, const QString& description)
{
    if (code > 1000) {
        QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (exe.isEmpty())
            exe = QCoreApplication::applicationName();
        throw ControlError(long(code | 0x80040000L), description,
                           exe + QStringLiteral(".WindowProc"));
    }
    throw ControlError(code, description);
}

} // namespace controls
