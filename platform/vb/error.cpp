#include "platform/vb/error.h"

namespace vb {

Error::Error(int number, QString description)
    : number_(number), description_(std::move(description)), what_(description_.toStdString())
{
}

Error::Error(int number) : Error(number, errorDescription(number)) {}

QString errorDescription(int number)
{
    switch (number) {
    case errInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case errOverflow:
        return QStringLiteral("Overflow");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    case errFileNotFound:
        return QStringLiteral("File not found");
    case errFileExists:
        return QStringLiteral("File already exists");
    case errPermission:
        return QStringLiteral("Permission denied");
    case errPathAccess:
        return QStringLiteral("Path/File access error");
    case errPathNotFound:
        return QStringLiteral("Path not found");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

bool resumeNext(const std::function<void()>& step) noexcept
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace vb
