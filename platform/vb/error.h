#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

// Runtime errors. A conversion that the runtime would refuse (text that is no number, a value
// too big for a 16-bit Integer) throws vb::Error; routines that skip a failing step and carry
// on wrap each step in resumeNext.
namespace vb {

enum ErrorNumber : int {
    errInvalidCall = 5,   // "Invalid procedure call or argument"
    errOverflow = 6,      // "Overflow"
    errTypeMismatch = 13, // "Type mismatch"
    errFileNotFound = 53, // "File not found"
    errFileExists = 58,   // "File already exists"
    errPermission = 70,   // "Permission denied"
    errPathAccess = 75,   // "Path/File access error"
    errPathNotFound = 76, // "Path not found"
};

class Error : public std::exception {
public:
    Error(int number, QString description);
    explicit Error(int number);
    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString description_;
    std::string what_;
};

// The runtime's description of an error number ("Overflow", "Type mismatch"...).
QString errorDescription(int number);

// Runs one step; any exception it throws is swallowed. True when the step completed.
bool resumeNext(const std::function<void()>& step) noexcept;

} // namespace vb
