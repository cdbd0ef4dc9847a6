#include "main/core/kept_lookups.h"

#include <QFile>
#include <algorithm>
#include <unordered_map>

#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

FileLookupStamp::Entry entryOf(const QString& path)
{
    FileLookupStamp::Entry e;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return e;
    e.present = true;
    e.device = st.st_dev;
    e.inode = st.st_ino;
    e.mode = st.st_mode;
    e.size = st.st_size;
    e.modified = st.st_mtim;
    e.changed = st.st_ctim;
    return e;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

qint64 toMs(const timespec& t)
{
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? (slash == 0 ? QStringLiteral("/") : QStringLiteral(".")) : path.left(slash);
}

} // namespace

bool FileLookupStamp::Entry::operator==(const Entry& o) const
{
    if (present != o.present)
        return false;
    return !present ||
           (device == o.device && inode == o.inode && mode == o.mode && size == o.size &&
            sameTime(modified, o.modified) && sameTime(changed, o.changed));
}

bool FileLookupStamp::sameEntries(const FileLookupStamp& o) const
{
    return asWritten == o.asWritten && folder == o.folder && found == o.found;
}

bool FileLookupStamp::settled(qint64 settleMs) const
{
    // The folder must be there: without it the look-up went further up the path, which this
    // stamp does not cover.
    if (!folder.present)
        return false;
    qint64 latest = 0;
    for (const Entry* e : {&asWritten, &folder, &found})
        if (e->present)
            latest = std::max({latest, toMs(e->modified), toMs(e->changed)});
    // Whole milliseconds on both sides; strictly before, so that a change within the same step
    // of the clock as the stamp is never taken as settled.
    return latest + settleMs < toMs(takenAt);
}

FileLookupStamp stampFileLookup(const QString& asWritten, const QString& found)
{
    FileLookupStamp s;
    // The clock first: whatever changes after this reading carries this time or a later one.
    clock_gettime(CLOCK_REALTIME_COARSE, &s.takenAt);
    s.asWritten = entryOf(asWritten);
    s.folder = entryOf(folderOf(asWritten));
    s.found = found == asWritten ? s.asWritten : entryOf(found);
    return s;
}

bool KeptFileLookup::refresh(const QString& path, qint64 settleMs)
{
    if (kept_ && path == asked_) {
        const FileLookupStamp now = stampFileLookup(path, found_);
        if (now.sameEntries(stamp_))
            return true;
    }
    asked_ = path;
    found_ = vb::resolveCase(path);
    stamp_ = stampFileLookup(path, found_);
    kept_ = stamp_.settled(settleMs);
    return false;
}

SearchEngine SearchPaneLookups::defaultEngine(const QString& dataFolder)
{
    if (engineList_.refresh(SearchEngineFile(dataFolder), KeptLookupSettleMs()))
        return engine_;
    engine_ = SearchEngine{};
    if (engineList_.fileExists())
        if (const auto lines = vb::readLines(engineList_.found()))
            engine_ = DefaultSearchEngine(*lines);
    return engine_;
}

qint64& KeptLookupSettleMs()
{
    static qint64 settle = 2000;
    return settle;
}

bool KeptFileExists(const QString& path)
{
    static std::unordered_map<QString, KeptFileLookup> kept;
    // The paths asked for are a few per data folder; a process that goes through many (the
    // tests) starts again rather than grow.
    if (kept.size() >= 256 && kept.find(path) == kept.end())
        kept.clear();
    KeptFileLookup& lookup = kept[path];
    lookup.refresh(path, KeptLookupSettleMs());
    return lookup.fileExists();
}

SearchPaneLookups& searchPaneLookups()
{
    static SearchPaneLookups lookups;
    return lookups;
}

bool SearchPaneLookups::iconExists(const QString& path)
{
    icon_.refresh(path, KeptLookupSettleMs());
    return icon_.fileExists();
}

} // namespace tavrin
