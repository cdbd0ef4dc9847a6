#include "platform/vb/file_read.h"

#include "platform/vb/file_lookup.h"
#include "platform/vb/text_file.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {
namespace {

constexpr qint64 kMiB = qint64(1) << 20;

// Closes a descriptor when it goes.
struct ReadFd {
    int fd = -1;
    ReadFd() = default;
    ReadFd(const ReadFd&) = delete;
    ReadFd& operator=(const ReadFd&) = delete;
    ~ReadFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

int openAtNoSignal(int dir, const char* name, int flags)
{
    int fd;
    do
        fd = ::openat(dir, name, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOfMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

// Whether the user's own group is theirs alone: a group named as the account, as systems that
// give each user a private group (and a umask that lets that group write) make it.
bool ownGroupIsPrivate()
{
    static const bool isPrivate = [] {
        const gid_t gid = ::getegid();
        const struct passwd* user = ::getpwuid(::geteuid());
        if (!user || user->pw_gid != gid)
            return false;
        const std::string userName = user->pw_name;
        const struct group* g = ::getgrgid(gid);
        if (!g || userName != g->gr_name)
            return false;
        return !g->gr_mem || !g->gr_mem[0] ||
               (userName == g->gr_mem[0] && !g->gr_mem[1]); // no other member named
    }();
    return isPrivate;
}

// A folder whose files somebody else may have put there: writable by everybody (/tmp), by a
// group other than the user's private one (the monitoring share), or owned by another account
// than the user's or the system's.
bool othersMayWrite(const struct stat& folder)
{
    if (folder.st_mode & S_IWOTH)
        return true;
    if ((folder.st_mode & S_IWGRP) && (folder.st_gid != ::getegid() || !ownGroupIsPrivate()))
        return true;
    return folder.st_uid != ::geteuid() && folder.st_uid != 0;
}

// The folder part and the name part of a path, as the system splits them.
void splitPath(const QByteArray& path, QByteArray& folder, QByteArray& name)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? QByteArray("/") : path.left(slash);
        name = path.mid(slash + 1);
    }
}

void readOpened(int fd, const struct stat& st, qint64 maxBytes, bool head, FileRead& out)
{
    if (st.st_size > maxBytes && !head) {
        out.fault = ReadFault::TooLong;
        out.limit = maxBytes;
        return;
    }
    // Room for the whole file and one byte more, which tells a file that grew past the limit
    // while it was read; a file that shows no size (/proc) grows its room as it reads.
    QByteArray data;
    data.resize(qsizetype(std::min<qint64>(maxBytes + 1, std::max<qint64>(st.st_size + 1, 4096))));
    qsizetype used = 0;
    while (true) {
        if (used == data.size()) {
            if (used > maxBytes || (head && used >= maxBytes))
                break;
            data.resize(qsizetype(std::min<qint64>(maxBytes + 1, qint64(used) * 2)));
        }
        const ssize_t n = ::read(fd, data.data() + used, size_t(data.size() - used));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.fault = ReadFault::Unreadable;
            out.error = systemReason(errno);
            return;
        }
        if (n == 0)
            break;
        used += n;
    }
    if (head && used > maxBytes)
        used = qsizetype(maxBytes);
    if (used > maxBytes) {
        out.fault = ReadFault::TooLong;
        out.limit = maxBytes;
        return;
    }
    data.resize(used);
    data.squeeze();
    out.bytes = std::move(data);
    out.fault = ReadFault::None;
}

QString sizeText(qint64 bytes)
{
    if (bytes >= kMiB && bytes % kMiB == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMiB);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// A refusal is kept in the program's log: nobody may learn of it otherwise when the caller
// simply goes on with its defaults.
void noteRefusal(const FileRead& read, const ReadRules& rules)
{
    if (rules.logRefusal && read.refused())
        qInfo("Not read: %s", qPrintable(readRefusalText(read)));
}

} // namespace

qint64 sizeLimitOf(TextKind kind)
{
    switch (kind) {
    case TextKind::Generic:
        return 16 * kMiB;
    case TextKind::PlayList:
        return 8 * kMiB;
    case TextKind::Favorites:
    case TextKind::Profile:
        return 64 * kMiB;
    }
    return 16 * kMiB;
}

FileRead readFile(const QString& path, const ReadRules& rules)
{
    FileRead out;
    out.path = path;
    QString real = path;
    if (!rules.exactName) {
        bool folder = false;
        const std::optional<QString> found = resolveCaseOfFile(path, &folder);
        if (!found) {
            // A look-up that already knows nothing is there saves the open.
            if (folder) {
                out.fault = ReadFault::NotRegular;
                out.kindText = kindOfMode(S_IFDIR);
            }
            return out;
        }
        real = *found;
    }
    QByteArray folder, name;
    splitPath(QFile::encodeName(real), folder, name);
    if (name.isEmpty()) {
        out.fault = ReadFault::NotRegular;
        out.kindText = kindOfMode(S_IFDIR);
        return out;
    }

    // The folder first, held open, so that the file is opened in the folder that was looked at.
    ReadFd dir;
    dir.fd = openAtNoSignal(AT_FDCWD, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            out.fault = ReadFault::Missing;
        } else {
            out.fault = ReadFault::Unreadable;
            out.error = systemReason(e);
        }
        noteRefusal(out, rules);
        return out;
    }
    bool follow = rules.links == FollowLinks::UnlessShared;
    if (follow) {
        struct stat fst;
        follow = ::fstat(dir.fd, &fst) == 0 && !othersMayWrite(fst);
    }

    // O_NONBLOCK: a FIFO without a writer would hold the open (and the window) for good; it is
    // refused below instead. O_NOCTTY: a terminal named here never becomes the program's.
    ReadFd f;
    f.fd = openAtNoSignal(dir.fd, name.constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (f.fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            out.fault = ReadFault::Missing;
        } else if (e == ELOOP || e == EMLINK) {
            out.fault = follow ? ReadFault::Unreadable : ReadFault::Link;
            if (follow)
                out.error = systemReason(e);
        } else if (e == ENXIO || e == ENODEV || e == EISDIR) {
            out.fault = ReadFault::NotRegular; // a socket, a device without its driver
            out.kindText = e == EISDIR ? kindOfMode(S_IFDIR) : kindOfMode(S_IFSOCK);
        } else {
            out.fault = ReadFault::Unreadable;
            out.error = systemReason(e);
        }
        noteRefusal(out, rules);
        return out;
    }
    struct stat st;
    if (::fstat(f.fd, &st) != 0) {
        out.fault = ReadFault::Unreadable;
        out.error = systemReason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.fault = ReadFault::NotRegular;
        out.kindText = kindOfMode(st.st_mode);
    } else if (rules.singleName && st.st_nlink > 1) {
        // Some network file systems report no names at all: that is not refused.
        out.fault = ReadFault::HardLinked;
    } else {
        // Reading may wait for a slow disk, never for a writer: a regular file reads as it would
        // without O_NONBLOCK.
        readOpened(f.fd, st, rules.maxBytes, rules.firstBytesOnly, out);
    }
    noteRefusal(out, rules);
    return out;
}

QString readFaultText(const FileRead& read)
{
    switch (read.fault) {
    case ReadFault::None:
        return QString();
    case ReadFault::Missing:
        return QStringLiteral("not found");
    case ReadFault::Link:
        return QStringLiteral("a symbolic link in a folder others can write, not followed");
    case ReadFault::NotRegular:
        return (read.kindText.isEmpty() ? QStringLiteral("a special file") : read.kindText) +
               QStringLiteral(", not a regular file");
    case ReadFault::HardLinked:
        return QStringLiteral("a file with more than one name (a hard link)");
    case ReadFault::Unreadable:
        return QStringLiteral("unreadable (") + read.error + QLatin1Char(')');
    case ReadFault::TooLong:
        return QStringLiteral("larger than ") + sizeText(read.limit);
    }
    return QString();
}

QString readRefusalText(const FileRead& read)
{
    if (read.ok())
        return QString();
    return read.path + QStringLiteral(": ") + readFaultText(read);
}

std::optional<QString> readText(const QString& path, TextKind kind, QString* why)
{
    const FileRead read = readFile(path, kind);
    if (why)
        *why = read.refused() ? readRefusalText(read) : QString();
    if (!read.ok())
        return std::nullopt;
    return decodeText(read.bytes);
}

std::optional<QStringList> readLines(const QString& path, TextKind kind, QString* why)
{
    const auto text = readText(path, kind, why);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

} // namespace vb
