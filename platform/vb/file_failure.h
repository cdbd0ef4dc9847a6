#pragma once

#include "platform/vb/error.h"
#include "platform/vb/files.h"

#include <QString>

namespace vb {

// A failed file call as the file functions report it: the run-time error's own words, then what
// it concerned (a path or the system's reason) after a colon.
inline FileResult fileFailure(int number, const QString& detail = QString())
{
    QString why = errorDescription(number);
    if (!detail.isEmpty())
        why += QStringLiteral(": ") + detail;
    return FileResult::failure(why);
}

} // namespace vb
