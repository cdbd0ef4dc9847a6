#include "platform/vb/error.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cxxabi.h>

#include <any>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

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
    case errSubscript:
        return QStringLiteral("Subscript out of range");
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
    case errObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case errNoSuchElement:
        return QStringLiteral("Control array element doesn't exist");
    case errPropertyIndex:
        return QStringLiteral("Invalid property array index");
    case errObjectRequired:
        return QStringLiteral("Object required");
    case errNotSupported:
        return QStringLiteral("Object doesn't support this property or method");
    case errCollectionIndex:
        return QStringLiteral("Index out of bounds");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

bool isProgrammingError(int number)
{
    switch (number) {
    case errSubscript:
    case errTypeMismatch:
    case errObjectNotSet:
    case errNoSuchElement:
    case errPropertyIndex:
    case errObjectRequired:
    case errNotSupported:
    case errCollectionIndex:
        return true;
    default:
        return false;
    }
}

namespace {

std::atomic<SwallowedFailureListener> g_swallowedListener{nullptr};

// Where the trace goes: nowhere, stderr, or a file. Read at each failure, so a test can turn it
// on; failures are few next to what reading one variable costs.
struct TraceSink {
    bool on = false;
    QString file; // empty: stderr
};

TraceSink traceSink()
{
    TraceSink s;
    const QString v = qEnvironmentVariable("SUITE_TRACE_SWALLOWED");
    if (v.isEmpty() || v == QLatin1String("0"))
        return s;
    s.on = true;
    if (v != QLatin1String("1"))
        s.file = v;
    return s;
}

std::mutex& traceMutex()
{
    static std::mutex m;
    return m;
}

// The source tree's root as this file was compiled, so the trace names files as the tree does.
QString sourceRoot()
{
    static const QString root = [] {
        QString self = QString::fromUtf8(vb::SourceLocation::current().file_name());
        const QString tail = QStringLiteral("platform/vb/error.cpp");
        return self.endsWith(tail) ? self.left(self.size() - tail.size()) : QString();
    }();
    return root;
}

// An exception of the standard library that only a fault of the program throws (an index past
// the end, a bad cast, an empty optional read).
bool isProgrammingException(const std::exception& e)
{
    return dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::bad_cast*>(&e) ||
           dynamic_cast<const std::bad_optional_access*>(&e) ||
           dynamic_cast<const std::bad_variant_access*>(&e) ||
           dynamic_cast<const std::bad_function_call*>(&e) ||
           dynamic_cast<const std::bad_any_cast*>(&e);
}

// "std::out_of_range" rather than the mangled name.
QString typeName(const std::exception& e)
{
    const char* mangled = typeid(e).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && plain ? plain : mangled);
    std::free(plain);
    return name;
}

void record(const SwallowedFailure& failure) noexcept
{
    try {
        const TraceSink sink = traceSink();
        if (sink.on) {
            const QByteArray line = describeSwallowed(failure).toUtf8() + '\n';
            std::lock_guard lock(traceMutex());
            if (sink.file.isEmpty()) {
                std::fputs(line.constData(), stderr);
            } else {
                QFile out(sink.file);
                if (out.open(QIODevice::Append))
                    out.write(line);
            }
        }
        if (SwallowedFailureListener listener = g_swallowedListener.load())
            listener(failure);
    } catch (...) {
        // The trace never turns a swallowed failure into one that escapes.
    }
}

} // namespace

QString describeSwallowed(const SwallowedFailure& f)
{
    QString file = QString::fromUtf8(f.where.file_name());
    const QString root = sourceRoot();
    if (!root.isEmpty() && file.startsWith(root))
        file = file.mid(root.size());
    // Joined, not formatted: a description may hold a "%1" of its own.
    return (f.programming ? QStringLiteral("swallowed programming error: Error ")
                          : QStringLiteral("swallowed: Error ")) +
           QString::number(f.number) + QStringLiteral(" (") + f.description +
           QStringLiteral(") in ") + QString::fromUtf8(f.where.function_name()) +
           QStringLiteral(" at ") + file + QLatin1Char(':') + QString::number(f.where.line());
}

void recordSwallowed(int number, const QString& description, vb::SourceLocation where) noexcept
{
    try {
        record(SwallowedFailure{number, description, isProgrammingError(number), where});
    } catch (...) {
    }
}

SwallowedFailureListener setSwallowedFailureListener(SwallowedFailureListener listener)
{
    return g_swallowedListener.exchange(listener);
}

void recordSwallowedException(std::exception_ptr e, vb::SourceLocation where) noexcept
{
    if (!e)
        return;
    try {
        std::rethrow_exception(e);
    } catch (const Error& error) {
        recordSwallowed(error.number(), error.description(), where);
    } catch (const std::exception& error) {
        try {
            if (auto* numbered = dynamic_cast<const NumberedError*>(&error)) {
                recordSwallowed(numbered->errorNumber(), QString::fromUtf8(error.what()), where);
            } else {
                record(SwallowedFailure{
                    0, typeName(error) + QStringLiteral(": ") + QString::fromUtf8(error.what()),
                    isProgrammingException(error), where});
            }
        } catch (...) {
            // The trace never turns a swallowed failure into one that escapes.
        }
    } catch (...) {
        // Nothing in the programs throws anything but an exception class; whatever this is
        // came from a fault.
        try {
            record(
                SwallowedFailure{0, QStringLiteral("an exception of unknown type"), true, where});
        } catch (...) {
            // As above: the trace itself never fails its caller.
        }
    }
}

bool resumeNext(const std::function<void()>& step, vb::SourceLocation where) noexcept
{
    try {
        step();
        return true;
    } catch (...) {
        recordSwallowedException(std::current_exception(), where);
    }
    return false;
}

} // namespace vb
