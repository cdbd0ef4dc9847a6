#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/vb/convert.h"
#include "platform/vb/files.h"

// Text files as the programs keep them: lines end with CR LF and the text is UTF-8 when
// written; reading accepts CR LF, LF or CR, and a line whose bytes are not UTF-8 is read as
// Windows-1252 (files written by earlier versions of the programs).
//
// A file that is written whole is written to a temporary file in the same folder, flushed and
// renamed over the old one: a crash or a full disk never leaves half a file, and on failure the
// old file is untouched and the caller learns why. Names are found without regard to case
// (see files.h), and a file marked read-only is not written.
namespace vb {

// ---- Text <-> bytes ---------------------------------------------------------------------

// Bytes to text, line by line: UTF-8 where the line is valid UTF-8, else Windows-1252. A
// UTF-8 byte-order mark at the start is dropped.
QString decodeText(const QByteArray& bytes);
// The lines of a text: CR LF, LF and CR all end a line; a last line without an ending counts;
// an ending at the very end adds no empty line. "" gives no lines.
QStringList splitLines(const QString& text);
// Lines joined with CR LF after each one (the last one included).
QString joinLines(const QStringList& lines);

// ---- Reading --------------------------------------------------------------------------------

// Every line of a file; nullopt when it is missing or cannot be read.
std::optional<QStringList> readLines(const QString& path);
// The whole text of a file; nullopt when it is missing or cannot be read.
std::optional<QString> readText(const QString& path);

// Reading line by line as `Line Input` does: atEnd() is the EOF test, next() gives the
// following line ("" past the end).
class LineInput {
public:
    LineInput() = default;
    explicit LineInput(QStringList lines) : lines_(std::move(lines)), open_(true) {}
    // Opens a file; isOpen() is false when it is missing or unreadable.
    static LineInput open(const QString& path);

    bool isOpen() const { return open_; }
    bool atEnd() const { return next_ >= lines_.size(); }
    QString next() { return atEnd() ? QString() : lines_[next_++]; }
    // Number of lines read so far.
    qsizetype lineNumber() const { return next_; }

private:
    QStringList lines_;
    qsizetype next_ = 0;
    bool open_ = false;
};

// ---- Writing --------------------------------------------------------------------------------

// Replaces the whole file with data (made when missing), atomically. The file keeps its
// owner's permissions and its stored attributes; group and others get nothing (a new file is
// 600), see private_files.h.
FileResult replaceFile(const QString& path, const QByteArray& data);
// The text in UTF-8, exactly as given.
FileResult writeText(const QString& path, const QString& text);
// Each line followed by CR LF, in UTF-8.
FileResult writeLines(const QString& path, const QStringList& lines);
// Adds lines (each followed by CR LF) at the end of the file, making it when missing (private,
// as every file written here).
FileResult appendLine(const QString& path, const QString& line);
FileResult appendLines(const QString& path, const QStringList& lines);

// Writing line by line as `Open ... For Output` then `Print #` and `Close` do, with the whole
// file replaced at close(): until then the old file stays as it was. Nothing is written if the
// writer is dropped without close().
class TextWriter {
public:
    explicit TextWriter(QString path) : path_(std::move(path)) {}
    // One line: texts as they are, numbers with their blanks (" 5 "), Booleans as True/False.
    template <typename... Items> void print(const Items&... items)
    {
        lines_ << PrintText(items...);
    }
    void printLines(const QStringList& lines) { lines_ << lines; }
    const QStringList& lines() const { return lines_; }
    FileResult close() { return writeLines(path_, lines_); }

private:
    QString path_;
    QStringList lines_;
};

} // namespace vb
