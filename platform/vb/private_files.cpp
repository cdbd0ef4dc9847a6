#include "platform/vb/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <cerrno>
#include <sys/stat.h>

namespace vb {

namespace {

constexpr mode_t kOwnerBits = S_IRWXU;
constexpr int kMaxDepth = 64;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The private mode for what stat found: folders 700, files keep their owner's bits (a
// read-only file stays read-only, an executable stays executable) and lose the others'.
mode_t privateModeFor(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return kPrivateFolderMode;
    return st.st_mode & kOwnerBits;
}

// 1 when the mode changed, 0 when it was already private, -1 on failure.
int privateByPath(const QByteArray& path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return -1;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        return 0; // sockets and pipes of other programs are theirs to guard
    const mode_t wanted = privateModeFor(st);
    if ((st.st_mode & 07777) == wanted)
        return 0;
    return ::chmod(path.constData(), wanted) == 0 ? 1 : -1;
}

int treePrivate(const QString& folder, const std::function<bool(const QFileInfo&)>& skip, int depth)
{
    if (depth > kMaxDepth)
        return 0;
    int changed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.isSymLink() || (skip && skip(info)))
            continue;
        if (privateByPath(native(info.absoluteFilePath())) > 0)
            ++changed;
        if (info.isDir())
            changed += treePrivate(info.absoluteFilePath(), skip, depth + 1);
    }
    return changed;
}

} // namespace

bool makePrivate(const QString& path)
{
    return privateByPath(native(path)) >= 0;
}

bool makePrivate(QFileDevice& openFile)
{
    const int fd = openFile.handle();
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    const mode_t wanted = privateModeFor(st);
    if ((st.st_mode & 07777) == wanted)
        return true;
    return ::fchmod(fd, wanted) == 0;
}

bool makePrivatePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    // The missing folders from the top down, each made 700 (the umask can only take bits
    // away from that).
    QStringList missing;
    for (QString p = clean; !p.isEmpty() && !QFileInfo::exists(p);) {
        missing.prepend(p);
        const QString up = QFileInfo(p).absolutePath();
        if (up == p)
            break;
        p = up;
    }
    for (const QString& p : missing) {
        if (::mkdir(native(p).constData(), kPrivateFolderMode) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(clean).isDir();
}

int makeTreePrivate(const QString& folder, const std::function<bool(const QFileInfo&)>& skip)
{
    const QFileInfo top(folder);
    if (!top.isDir() || top.isSymLink())
        return 0;
    int changed = privateByPath(native(top.absoluteFilePath())) > 0 ? 1 : 0;
    return changed + treePrivate(top.absoluteFilePath(), skip, 0);
}

bool isPrivate(const QString& path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return false;
    return (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace vb
