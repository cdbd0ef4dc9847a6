#pragma once

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <sys/stat.h>

// File modes as tests of the programs' private files see them.
namespace test_support {

// The permission bits of an entry (symbolic links not followed); 0 when it is missing.
inline unsigned modeOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// The umask a user usually has (group and others may read), for the life of the object.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask = 022) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

// Every entry of a folder (the folder itself included) that is not private: a folder that is
// not 700, a file that group or others may use. Each as "path mode" (octal), so a failing test
// names them.
inline QStringList notPrivate(const QString& folder)
{
    QStringList found;
    auto check = [&found](const QFileInfo& info) {
        if (info.isSymLink())
            return;
        const unsigned mode = modeOf(info.absoluteFilePath());
        const bool ok = info.isDir() ? mode == 0700 : (mode & 077) == 0;
        if (!ok)
            found << info.absoluteFilePath() + QStringLiteral(" ") + QString::number(mode, 8);
    };
    check(QFileInfo(folder));
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        check(it.fileInfo());
    }
    return found;
}

} // namespace test_support
