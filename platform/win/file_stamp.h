#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <sys/stat.h>

namespace win::detail {

// What identifies one version of a shared file that is always replaced whole: a new file is
// renamed into place on every write, so the inode changes even when two writes fall in the same
// clock tick.
struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

inline FileStamp fileStampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_ino, std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            std::int64_t(st.st_size)};
}

} // namespace win::detail
