/*
 * Reads and replaces files in the shared status folder. Reading hands strict rules to vb::readFile
 * and turns its fault into a SharedFile, which sharedReadText puts into words. Writing goes
 * through a temporary file beside the target: create, set group, set mode, write, sync, close,
 * rename. That order matters, because the target's name changes only in the last step, when the
 * content is complete and the access is settled.
 */
#include "cycler/monitor/shared_files.h"

#include "platform/vb/file_read.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace monitor {

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A signal can interrupt the open before it has done anything; EINTR therefore means try again,
// not failure. The caller gets the descriptor, or -1 with errno set.
int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

int openAtRetrying(int dir, const char* name, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::openat(dir, name, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken. A return of 0
// counts as failure, otherwise the loop could spin without progress.
bool writeAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// Closes a descriptor when it goes.
struct Fd {
    // -1 means nothing to close; code that closes the descriptor itself must put -1 back.
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

SharedFile readSharedFile(const QString& path, qint64 maxBytes)
{
    // The one reader of the programs, at its strictest: a link is never followed, wherever the
    // folder; a file with a second name is refused; the name is taken as it is.
    vb::ReadRules rules;
    rules.maxBytes = maxBytes;
    rules.links = vb::FollowLinks::Never;
    rules.singleName = true;
    rules.exactName = true;
    rules.logRefusal = false; // the console shows each refusal in the machine's row
    vb::FileRead read = vb::readFile(path, rules);
    SharedFile out;
    switch (read.fault) {
    case vb::ReadFault::None:
        out.result = SharedRead::Ok;
        // Bytes are handed over only in this case; for each fault they stay empty.
        out.bytes = std::move(read.bytes);
        break;
    case vb::ReadFault::Missing:
        out.result = SharedRead::Missing;
        break;
    case vb::ReadFault::Link:
        out.result = SharedRead::Link;
        break;
    case vb::ReadFault::NotRegular:
        out.result = SharedRead::NotRegular;
        break;
    case vb::ReadFault::HardLinked:
        out.result = SharedRead::HardLinked;
        break;
    case vb::ReadFault::Unreadable:
        out.result = SharedRead::Unreadable;
        out.error = read.error;
        break;
    case vb::ReadFault::TooLong:
        out.result = SharedRead::TooLong;
        break;
    }
    return out;
}

QString sharedReadText(const SharedFile& file)
{
    switch (file.result) {
    case SharedRead::Ok:
    case SharedRead::Missing:
        // Both give no text, so a caller that must tell a missing file from one that was read has
        // to look at result.
        return QString();
    case SharedRead::Link:
        return QStringLiteral("a symbolic link");
    case SharedRead::NotRegular:
        return QStringLiteral("not a regular file");
    case SharedRead::HardLinked:
        return QStringLiteral("a file with more than one name (a hard link)");
    case SharedRead::Unreadable:
        return QStringLiteral("unreadable (") + file.error + QLatin1Char(')');
    case SharedRead::TooLong:
        return QStringLiteral("too long");
    }
    return QString();
}

mode_t sharedAccessFor(mode_t folderMode, bool fileGroupIsFolders)
{
    // With the folder's group on the file, folder mode 0775 gives 0664, and 1777 gives 0644
    // because the sticky bit withholds group writing. Folder mode 0770 with another group on the
    // file gives 0600.
    mode_t mode = S_IRUSR | S_IWUSR;
    const bool sticky = folderMode & S_ISVTX;
    if (fileGroupIsFolders && (folderMode & S_IRGRP) && (folderMode & S_IXGRP)) {
        mode |= S_IRGRP;
        if ((folderMode & S_IWGRP) && !sticky)
            mode |= S_IWGRP;
    }
    if ((folderMode & S_IROTH) && (folderMode & S_IXOTH))
        mode |= S_IROTH;
    return mode;
}

vb::FileResult writeSharedFile(const QString& path, const QByteArray& data)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    // A path that ends in "/" has no file name and is refused here, before anything is created.
    if (name.isEmpty())
        return vb::FileResult::failure(QStringLiteral("No file name: ") + path);

    Fd dir;
    // The folder stays open, and the create, rename and delete below are relative to this
    // descriptor. They keep working in the same folder even if its path is renamed meanwhile.
    dir.fd = openRetrying(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0)
        return vb::FileResult::failure(systemText(errno) + QStringLiteral(": ") +
                                       info.absolutePath());
    struct stat folderStat;
    if (::fstat(dir.fd, &folderStat) != 0)
        return vb::FileResult::failure(systemText(errno) + QStringLiteral(": ") +
                                       info.absolutePath());

    // A fresh name beside the target, made only if nothing is there (no link is followed).
    Fd file;
    QByteArray temp;
    // Only a name already taken leads to another try, at most 16 in all; any other error would
    // repeat and ends the loop. The file starts with owner access only, so no other account can
    // open it before its final mode is set.
    for (int attempt = 0; attempt < 16 && file.fd < 0; ++attempt) {
        temp = '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        file.fd =
            openAtRetrying(dir.fd, temp.constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (file.fd < 0 && errno != EEXIST)
            break;
    }
    if (file.fd < 0)
        return vb::FileResult::failure(systemText(errno) + QStringLiteral(": ") + path);

    // Removes the temporary file on each failure after its creation. The error comes in as an
    // argument because unlinkat may itself change errno.
    auto fail = [&](int error) {
        ::unlinkat(dir.fd, temp.constData(), 0);
        return vb::FileResult::failure(systemText(error) + QStringLiteral(": ") + path);
    };

    // The folder's group where the user may give it (a member of that group, or a folder whose
    // set-group-ID bit gave it already); the mode follows from what the group became.
    struct stat fileStat;
    if (::fstat(file.fd, &fileStat) != 0)
        return fail(errno);
    // The uid of -1 leaves the owner as it is. A refused group change is no failure: the file
    // keeps its group, and sharedAccessFor then gives that group nothing.
    if (fileStat.st_gid != folderStat.st_gid &&
        ::fchown(file.fd, uid_t(-1), folderStat.st_gid) == 0)
        fileStat.st_gid = folderStat.st_gid;
    const mode_t mode = sharedAccessFor(folderStat.st_mode, fileStat.st_gid == folderStat.st_gid);
    // Set explicitly because the umask cuts the mode given at creation but not the one given to
    // fchmod.
    if (::fchmod(file.fd, mode) != 0)
        return fail(errno);
    if (!writeAll(file.fd, data))
        return fail(errno ? errno : EIO);
    // EINVAL and EROFS mean that this kind of file cannot be synced, so they do not stop the
    // write.
    if (::fsync(file.fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    const int closed = ::close(file.fd);
    // Cleared whatever close returned, so that the destructor does not close the number a second
    // time when it may already belong to another file.
    file.fd = -1;
    // Some file systems, network ones among them, report a failed write only at close, so this is
    // checked before the rename.
    if (closed != 0)
        return fail(errno);
    // The rename replaces the name itself, whatever it held (a link goes, its target stays).
    if (::renameat(dir.fd, temp.constData(), dir.fd, name.constData()) != 0)
        return fail(errno);
    return {};
}

} // namespace monitor
