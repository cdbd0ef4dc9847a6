// The case-blind name look-ups of a folder, with the folder's names kept between look-ups.
//
// Most look-ups are of optional files that are missing, in the data folder (some hundreds of
// entries): a window's start looks up a dozen of them, and reading the folder for each one cost
// more than everything else the look-ups do. The names read are kept while the folder's stamp
// (device, inode, modification and change times) stays as it was: adding, removing or renaming
// an entry sets both times, so a kept list is never used for a folder that changed since. With
// each name its kind is kept (file, folder, or a link the entry itself must answer for), so a
// kept list also tells whether a name as written is there and what it is: replacing a file by a
// folder of the same name removes and adds an entry, which changes the folder's stamp too.

#include "platform/vb/folder_names.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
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
    // This process may look inside the folder (search permission on it): only then does an
    // entry in the listing stand for a name the process can reach. A change of the folder's
    // permissions sets its change time, so the flag holds while the stamp does.
    bool searchable = false;
    std::vector<QByteArray> names;             // every entry but "." and ".."
    std::vector<EntryKind> kinds;              // each name's kind as the listing gives it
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

EntryKind kindOf(unsigned char type)
{
    switch (type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK:
        return EntryKind::File;
    default: // DT_LNK, DT_UNKNOWN
        return EntryKind::Other;
    }
}

bool readListing(const QByteArray& folder, Listing& l)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return false;
    ++g_reads;
    l.searchable = ::access(folder.constData(), X_OK) == 0;
    while (const dirent* entry = ::readdir(dir)) {
        const char* n = entry->d_name;
        if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0)
            continue;
        const int index = int(l.names.size());
        l.names.emplace_back(n);
        l.kinds.push_back(kindOf(entry->d_type));
        const QByteArray& name = l.names.back();
        if (isAscii(name))
            l.ascii[lowerAscii(name)].push_back(index);
        else
            l.other.push_back(index);
    }
    ::closedir(dir);
    return true;
}

// The indices of the listing's names equal to name without regard to case.
std::vector<int> matchingIndices(const Listing& l, const QString& name)
{
    std::vector<int> out;
    const QByteArray wanted = QFile::encodeName(name);
    auto blindEqual = [&](const QByteArray& raw) {
        return QFile::decodeName(raw).compare(name, Qt::CaseInsensitive) == 0;
    };
    if (!isAscii(wanted)) {
        for (int i = 0; i < int(l.names.size()); ++i)
            if (blindEqual(l.names[std::size_t(i)]))
                out.push_back(i);
        return out;
    }
    if (auto it = l.ascii.constFind(lowerAscii(wanted)); it != l.ascii.cend())
        out = *it;
    // A name beyond ASCII may still equal an ASCII one to Qt (the Kelvin sign, the long s).
    for (int i : l.other)
        if (blindEqual(l.names[std::size_t(i)]))
            out.push_back(i);
    return out;
}

QStringList matches(const Listing& l, const QString& name)
{
    QStringList out;
    for (int i : matchingIndices(l, name))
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

std::optional<std::vector<KeptEntry>> keptEntriesMatchingWithoutCase(const QString& folder,
                                                                     const QString& name)
{
    const QByteArray path = QFile::encodeName(folder);
    QMutexLocker lock(&g_mutex);
    auto it = g_kept.constFind(path);
    if (it == g_kept.cend() || !it->searchable)
        return std::nullopt;
    Stamp stamp;
    if (!stampOf(path, stamp) || !(it->stamp == stamp))
        return std::nullopt;
    std::vector<KeptEntry> out;
    for (int i : matchingIndices(*it, name))
        out.push_back({QFile::decodeName(it->names[std::size_t(i)]), it->kinds[std::size_t(i)]});
    return out;
}

long long folderReadsForTest()
{
    QMutexLocker lock(&g_mutex);
    return g_reads;
}

} // namespace vb::detail
