#include "platform/vb/text_file.h"

#include "platform/vb/error.h"
#include "platform/vb/file_failure.h"
#include "platform/vb/file_lookup.h"
#include "platform/vb/file_read.h"
#include "platform/vb/private_files.h"
#include "platform/vb/strings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vb {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const char* p, qsizetype n)
{
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= n)
            return false; // cut short
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString decodeCp1252(const char* p, qsizetype n)
{
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out += cp1252ToUnicode(static_cast<unsigned char>(p[i]));
    return out;
}

QByteArray linesAsBytes(const QStringList& lines)
{
    QByteArray data;
    for (const QString& line : lines) {
        data += line.toUtf8();
        data += "\r\n";
    }
    return data;
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype n = bytes.size();
    if (n >= 3 && static_cast<unsigned char>(p[0]) == 0xEF &&
        static_cast<unsigned char>(p[1]) == 0xBB && static_cast<unsigned char>(p[2]) == 0xBF) {
        p += 3;
        n -= 3;
    }
    // Most files are UTF-8 throughout: one conversion of the whole text gives the same as the
    // line-by-line one below, since no line break can fall inside a UTF-8 sequence.
    if (isValidUtf8(p, n))
        return QString::fromUtf8(p, n);
    QString out;
    out.reserve(n);
    qsizetype start = 0;
    while (start < n) {
        const void* nl = std::memchr(p + start, '\n', size_t(n - start));
        const qsizetype end =
            nl ? qsizetype(static_cast<const char*>(nl) - p) + 1 : n; // past the '\n'
        const qsizetype len = end - start;
        if (isValidUtf8(p + start, len))
            out += QString::fromUtf8(p + start, len);
        else
            out += decodeCp1252(p + start, len);
        start = end;
    }
    return out;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    const QChar* t = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (c == u'\r' || c == u'\n') {
            lines << text.mid(start, i - start);
            if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString joinLines(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines) {
        out += line;
        out += QStringLiteral("\r\n");
    }
    return out;
}

// Both go through the one reader (file_read.h), with the limit of a small text file.
std::optional<QStringList> readLines(const QString& path)
{
    return readLines(path, TextKind::Generic);
}

std::optional<QString> readText(const QString& path)
{
    return readText(path, TextKind::Generic);
}

LineInput LineInput::open(const QString& path)
{
    const auto lines = readLines(path);
    if (!lines)
        return LineInput();
    return LineInput(*lines);
}

FileResult replaceFile(const QString& path, const QByteArray& data)
{
    const QString real = resolveCase(path);
    const QFileInfo info(real);
    if (info.isDir())
        return fileFailure(errPathAccess, path);
    const bool existed = info.exists();
    if (existed && detail::isReadOnlyFile(real))
        return fileFailure(errPermission, path);
    const int bits = existed ? detail::storedAttributes(real) : 0;

    QSaveFile file(real);
    // Unbuffered, a disk that takes only part of the bytes (full, or a size limit) shows as a
    // short write here; through Qt's buffer the shortfall is lost and commit() would put the
    // cut file in place of the whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileFailure(errPathAccess, file.errorString());
    // The new file is the user's alone before a byte goes in, whatever the old one allowed.
    makePrivate(file);
    if (file.write(data) != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fileFailure(errPathAccess, why);
    }
    if (!file.commit())
        return fileFailure(errPathAccess, file.errorString());
    if (bits)
        detail::setStoredAttributes(real, bits);
    return {};
}

FileResult writeText(const QString& path, const QString& text)
{
    return replaceFile(path, text.toUtf8());
}

FileResult writeLines(const QString& path, const QStringList& lines)
{
    return replaceFile(path, linesAsBytes(lines));
}

FileResult appendLine(const QString& path, const QString& line)
{
    return appendLines(path, QStringList{line});
}

FileResult appendLines(const QString& path, const QStringList& lines)
{
    const QString real = resolveCase(path);
    if (QFileInfo(real).isDir())
        return fileFailure(errPathAccess, path);
    if (detail::isReadOnlyFile(real))
        return fileFailure(errPermission, path);
    QFile file(real);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return fileFailure(errPathAccess, file.errorString());
    makePrivate(file);
    const QByteArray data = linesAsBytes(lines);
    if (file.write(data) != data.size() || !file.flush())
        return fileFailure(errPathAccess, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fileFailure(errPathAccess, file.errorString());
    return {};
}

} // namespace vb
