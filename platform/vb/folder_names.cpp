// The case-blind name look-ups of a folder, with the folder's names kept between look-ups.
//
// Most look-ups are of optional files that are missing, in the data folder (some hundreds of
// entries): a window's start looks up a dozen of them, and reading the folder for each one cost
// more than everything else the look-ups do. The names read are kept while the folder's stamp
// (device, inode, modification and change times) stays as it was: adding, removing or renaming
// an entry sets both times, so a kept list is never used for a folder that changed since.

#include "platform/vb/folder_names.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace vb::detail {
namespace {

// File systems stamp times in steps of up to two seconds (FAT; ext3 and others one second, the
// rest a clock tick). A folder stamped within the last steps may change again without a new stamp.
constexpr qint64 kSettledAfterNs = 3'000'000'000;
// Folders whose names are kept at once; past that, all are forgotten (a program looks in a few).
constexpr qsizetype kFoldersKept = 32;

struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& o) const
    {
        return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct Listing {
    Stamp stamp;
    std::vector<QByteArray> names;             // every entry but "." and ".."
    QHash<QByteArray, std::vector<int>> ascii; // plain ASCII names by their lower-case spelling
    std::vector<int> other;                    // names with bytes beyond ASCII
};

QMutex g_mutex;
QHash<QByteArray, Listing> g_kept;
long long g_reads = 0;

bool isAscii(const QByteArray& s)
{
    return std::all_of(s.cbegin(), s.cend(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QByteArray lowerAscii(QByteArray s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

qint64 nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool stampOf(const QByteArray& folder, Stamp& out)
{
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.modified = st.st_mtim;
    out.changed = st.st_ctim;
    return true;
}

// Only the modification time counts here: a change of an entry sets it to the present, so a
// stamp from before the last steps cannot come back by a change made after the read.
bool settled(const Stamp& s)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now) - nanoseconds(s.modified) > kSettledAfterNs;
}

bool readListing(const QByteArray& folder, Listing& l)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return false;
    ++g_reads;
    while (const dirent* entry = ::readdir(dir)) {
        const char* n = entry->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0)
            continue;
        const int index = int(l.names.size());
        l.names.emplace_back(n);
        const QByteArray& name = l.names.back();
        if (isAscii(name))
            l.ascii[lowerAscii(name)].push_back(index);
        else
            l.other.push_back(index);
    }
    ::closedir(dir);
    return true;
}

QStringList matches(const Listing& l, const QString& name)
{
    QStringList out;
    const QByteArray wanted = QFile::encodeName(name);
    auto blindEqual = [&](const QByteArray& raw) {
        return QFile::decodeName(raw).compare(name, Qt::CaseInsensitive) == 0;
    };
    if (!isAscii(wanted)) {
        for (const QByteArray& raw : l.names)
            if (blindEqual(raw))
                out << QFile::decodeName(raw);
        return out;
    }
    if (auto it = l.ascii.constFind(lowerAscii(wanted)); it != l.ascii.cend())
        for (int i : *it)
            out << QString::fromLatin1(l.names[std::size_t(i)]);
    // A name beyond ASCII may still equal an ASCII one to Qt (the Kelvin sign, the long s).
    for (int i : l.other)
        if (blindEqual(l.names[std::size_t(i)]))
            out << QFile::decodeName(l.names[std::size_t(i)]);
    return out;
}

} // namespace

QStringList namesMatchingWithoutCase(const QString& folder, const QString& name)
{
    const QByteArray path = QFile::encodeName(folder);
    QMutexLocker lock(&g_mutex);
    Stamp stamp;
    if (!stampOf(path, stamp)) {
        g_kept.remove(path);
        return {};
    }
    if (auto it = g_kept.constFind(path); it != g_kept.cend() && it->stamp == stamp)
        return matches(*it, name);
    g_kept.remove(path);
    // The stamp is taken before the read: a change during the read leaves a newer stamp behind,
    // and the next look-up reads again.
    Listing fresh;
    fresh.stamp = stamp;
    if (!readListing(path, fresh))
        return {};
    const QStringList out = matches(fresh, name);
    if (settled(stamp)) {
        if (g_kept.size() >= kFoldersKept)
            g_kept.clear();
        g_kept.insert(path, std::move(fresh));
    }
    return out;
}

long long folderReadsForTest()
{
    QMutexLocker lock(&g_mutex);
    return g_reads;
}

} // namespace vb::detail
