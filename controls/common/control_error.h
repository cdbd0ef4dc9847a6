#pragma once

#include <QString>
#include <stdexcept>

#include "platform/vb/error.h"

namespace controls {

// An error raised by a control or service of this library to its caller. `number` is what the
// caller sees as the error number: codes above 1000 carry 0x80040000 or-ed in, and `source` is
// the program's name followed by ".WindowProc" for them.
class ControlError : public std::runtime_error, public vb::NumberedError {
public:
    ControlError(long number, const QString& description, const QString& source = QString());

    int errorNumber() const noexcept override { return int(number_); }

    long number() const { return number_; }
    QString description() const { return description_; }
    QString source() const { return source_; }

    // The code without the 0x80040000 marker (13082 for 0x80043... and so on).
    long code() const { return number_ & 0xFFFF; }

private:
    long number_;
    QString description_;
    QString source_;
};

// Raises a library error with `code`: codes above 1000 get the marker and the ".WindowProc"
// source, smaller ones (5, 9, 11, 33) are raised as they are with an empty source.
[[noreturn]] void raiseControlError(long code, const QString& description);

} // namespace controls
