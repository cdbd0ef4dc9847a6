#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The one way the programs read a file they keep their text in. Whatever a name holds, reading
// it returns at once and takes bounded memory:
// - only a regular file is read: a FIFO (which would hold the open until somebody writes), a
//   device (/dev/zero never ends), a socket or a folder is refused;
// - the open never waits (O_NONBLOCK), and what is checked is what was opened (fstat of the
//   descriptor), not what the name showed a moment before;
// - each format has a size limit; a longer file is refused whole, never cut short without a word
//   (a cut play-list or favorites list would be written back shorter);
// - in a folder other accounts can write (a shared folder, /tmp), the file's own name is not
//   followed when it is a symbolic link: somebody else may have put it there to make the program
//   read, show or copy a file of the user's.
// A refusal names the file and why (readRefusalText) and is noted in the program's log; to the
// callers that only ask for the lines it reads as an unreadable file, so their defaults stay.
namespace vb {

// The formats, by the size they may reach.
enum class TextKind {
    Generic,   // any small text file: an option, a width, a pointer to a list
    PlayList,  // an AutoBrowse or Quorrel play-list, a start-up queue
    Favorites, // a favorites list, an imported bookmark file
    Profile,   // a profile (its favorites included), the settings store
};

// The most bytes a file of the kind may hold.
qint64 sizeLimitOf(TextKind kind);

enum class ReadFault {
    None,
    Missing,    // nothing under that name
    Link,       // a symbolic link where links are not followed
    NotRegular, // a FIFO, a device, a socket, a folder
    HardLinked, // a file with more than one name (only where the caller refuses those)
    Unreadable, // the system refused the open or the read (error holds why)
    TooLong,    // more bytes than the kind's limit
};

enum class FollowLinks {
    UnlessShared, // a link is followed unless its folder is writable by other accounts
    Never,        // a link is always refused
};

struct ReadRules {
    qint64 maxBytes = sizeLimitOf(TextKind::Generic);
    FollowLinks links = FollowLinks::UnlessShared;
    bool singleName = false;     // refuse a file with more than one name
    bool exactName = false;      // the name as given, not looked up without regard to case
    bool firstBytesOnly = false; // a longer file gives its first maxBytes bytes, not TooLong
    bool logRefusal = true;      // a caller that shows every refusal itself keeps the log clean
    static ReadRules of(TextKind kind) { return ReadRules{sizeLimitOf(kind)}; }
};

struct FileRead {
    ReadFault fault = ReadFault::Missing;
    QString path;     // the name asked for
    QByteArray bytes; // only when ok()
    QString kindText; // for NotRegular: "a FIFO", "a device", "a folder", "a socket"
    QString error;    // for Unreadable: the system's reason
    qint64 limit = 0; // for TooLong: the limit passed
    bool ok() const { return fault == ReadFault::None; }
    // Neither read nor missing: something stood there that was not read.
    bool refused() const { return fault != ReadFault::None && fault != ReadFault::Missing; }
};

// Reads a whole file by the rules above.
FileRead readFile(const QString& path, const ReadRules& rules = {});
inline FileRead readFile(const QString& path, TextKind kind)
{
    return readFile(path, ReadRules::of(kind));
}

// Why a file was not read, without its name: "a FIFO, not a regular file", "a symbolic link in a
// folder others can write", "larger than 16 MB", ... Never quotes the content. "" when read, and
// "not found" when missing.
QString readFaultText(const FileRead& read);
// The same with the file's name first, for a message or a log: "<path>: a FIFO, not a regular
// file".
QString readRefusalText(const FileRead& read);

// The line and text readers of text_file.h with a format's limit, and, for a caller that shows
// why a file was not read, the reason (readRefusalText, or "" when the file was read or missing).
std::optional<QStringList> readLines(const QString& path, TextKind kind, QString* why = nullptr);
std::optional<QString> readText(const QString& path, TextKind kind, QString* why = nullptr);

} // namespace vb
