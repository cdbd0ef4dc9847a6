#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

// Runtime errors. A conversion that the runtime would refuse (text that is no number, a value
// too big for a 16-bit Integer) throws vb::Error; routines that skip a failing step and carry
// on wrap each step in resumeNext.
namespace vb {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Where a call was written, for a compiler whose standard library lacks std::source_location
// (clang 14 with GCC 12's library, as the fuzz build uses): the same members, from the
// compiler's own built-ins.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE()) noexcept
    {
        SourceLocation where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr unsigned line() const noexcept { return line_; }
    constexpr unsigned column() const noexcept { return 0; }

private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
};
#endif

enum ErrorNumber : int {
    errInvalidCall = 5,         // "Invalid procedure call or argument"
    errOverflow = 6,            // "Overflow"
    errSubscript = 9,           // "Subscript out of range"
    errTypeMismatch = 13,       // "Type mismatch"
    errFileNotFound = 53,       // "File not found"
    errFileExists = 58,         // "File already exists"
    errPermission = 70,         // "Permission denied"
    errPathAccess = 75,         // "Path/File access error"
    errPathNotFound = 76,       // "Path not found"
    errObjectNotSet = 91,       // "Object variable or With block variable not set"
    errNoSuchElement = 340,     // "Control array element doesn't exist"
    errPropertyIndex = 381,     // "Invalid property array index"
    errObjectRequired = 424,    // "Object required"
    errNotSupported = 438,      // "Object doesn't support this property or method"
    errCollectionIndex = 35600, // "Index out of bounds" of a control's collection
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

// The runtime error number an exception of another layer carries (the controls' own errors):
// a swallowed one is traced and judged by it.
class NumberedError {
public:
    virtual ~NumberedError() = default;
    virtual int errorNumber() const noexcept = 0;
};

// The runtime's description of an error number ("Overflow", "Type mismatch"...).
QString errorDescription(int number);

// Runs one step; any exception it throws is swallowed (and traced, see below). True when the
// step completed.
bool resumeNext(const std::function<void()>& step,
                SourceLocation where = SourceLocation::current()) noexcept;

// ---- The trace of swallowed failures
//
// Every failure a routine skips on purpose goes through here: the exceptions resumeNext
// swallows, and the lookups that find nothing and do nothing (a menu item asked for by a name
// the window does not have). With SUITE_TRACE_SWALLOWED set, each is written as one line: to
// stderr for "1", else appended to the file the variable names. The test main also listens, and
// fails the running test on a programming error it did not announce.

struct SwallowedFailure {
    int number = 0;      // the runtime error number; 0 for an exception that carries none
    QString description; // the error's text, or the exception's type and text
    bool programming = false;
    SourceLocation where;
};

// A fault of the program itself rather than of what it met outside (a missing file, a network
// that is down, a value typed in): an element, item or index that does not exist, an object
// that is not there, a type mismatch. Judged by the error number.
bool isProgrammingError(int number);

// Records a failure that was swallowed without an exception.
void recordSwallowed(int number, const QString& description,
                     SourceLocation where = SourceLocation::current()) noexcept;

// Records an exception that a caller swallows (pass std::current_exception() from its catch
// block): a runtime error, or another layer's numbered error, by its number; a standard
// exception that only a fault of the program throws (an index out of range, a bad cast, an
// empty function called) and an exception of unknown type as programming errors; any other by
// its type and text.
void recordSwallowedException(std::exception_ptr e,
                              SourceLocation where = SourceLocation::current()) noexcept;

// The one line the trace writes for a failure.
QString describeSwallowed(const SwallowedFailure& failure);

// Called for each swallowed failure, whether or not the trace writes it; nullptr for none.
// Returns the listener it replaces.
using SwallowedFailureListener = void (*)(const SwallowedFailure&);
SwallowedFailureListener setSwallowedFailureListener(SwallowedFailureListener listener);

} // namespace vb
