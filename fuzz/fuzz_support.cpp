/*
 * Puts each input on disk in one temporary folder per process, and aborts when that fails or a
 * check is broken. Inputs written under the same name share one file, so each must be read before
 * the next write.
 */
#include "fuzz/fuzz_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

const QString& scratchFolder()
{
    static QTemporaryDir dir;
    // Static because the function returns a reference to it.
    static const QString path = dir.path();
    if (!dir.isValid()) {
        std::fprintf(stderr, "fuzz: no scratch folder\n");
        std::abort();
    }
    return path;
}

QByteArray bytesOf(const uint8_t* data, size_t size)
{
    // Copies the bytes, so the result outlives the caller's buffer.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString writeInput(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    // A failed write would fuzz the previous input again without anyone noticing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void broken(const char* promise, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
    std::abort();
}

} // namespace fuzz
