/*
 * Empties a folder of browser-engine data one top-level entry at a time and sums up what went.
 * CleanEngineStore polls EngineStoreInUse until no LOCK file below the folder is locked by another
 * process or the wait runs out, and deletes in both cases. filesBelow counts each entry's files
 * before its removal, and again after a failed one, while kindOf turns the name of a removed entry
 * into a phrase. DescribeEngineStoreClean sorts by those same phrases, so their wording must match
 * in both places.
 */
#include "history_viewer/engine_store_clean.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace lindhop {

namespace {

// What an entry of the store holds, by its name; the engine names them so on every platform.
QString kindOf(const QString& name)
{
    static const QStringList cache = {
        QStringLiteral("cache"),    QStringLiteral("Cache"),     QStringLiteral("Code Cache"),
        QStringLiteral("GPUCache"), QStringLiteral("DawnCache"), QStringLiteral("GrShaderCache")};
    static const QStringList history = {
        QStringLiteral("History"),           QStringLiteral("Visited Links"),
        QStringLiteral("Favicons"),          QStringLiteral("Network Persistent State"),
        QStringLiteral("TransportSecurity"), QStringLiteral("Top Sites"),
        QStringLiteral("Shortcuts"),         QStringLiteral("Network Action Predictor")};
    const QString base = name.section(QLatin1Char('-'), 0, 0); // "Cookies-journal" -> "Cookies"
    if (cache.contains(base))
        return QStringLiteral("HTTP cache");
    if (base == QLatin1String("Cookies") || base == QLatin1String("Extension Cookies"))
        return QStringLiteral("cookies");
    if (history.contains(base))
        return QStringLiteral("the engine's history");
    // A name in none of the lists lands here, so an entry the lists don't know is still reported.
    return QStringLiteral("site storage");
}

// Whether another process holds a lock on the file (the engine's databases lock their LOCK
// file for as long as they are open).
bool lockedByOther(const QString& path)
{
    // A file that cannot be opened counts as not locked, so it never holds up the wait.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock probe = {};
    // F_GETLK places no lock; it asks whether this one could be placed. A write lock conflicts
    // with read and write locks alike, and the zeroed start and length cover the whole file.
    // Without a conflict the kernel sets l_type to F_UNLCK.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

int filesBelow(const QString& path)
{
    // Anything but a folder counts as one, even a path that no longer exists; an empty folder
    // counts as zero.
    if (!QFileInfo(path).isDir())
        return 1;
    int n = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

bool EngineStoreInUse(const QString& storeFolder)
{
    QDirIterator it(storeFolder, {QStringLiteral("LOCK")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (lockedByOther(it.next()))
            return true;
    return false;
}

EngineStoreClean CleanEngineStore(const QString& storeFolder, int waitMs)
{
    EngineStoreClean result;
    const QDir store(storeFolder);
    if (!store.exists())
        return result;
    QElapsedTimer waited;
    waited.start();
    while (EngineStoreInUse(storeFolder)) {
        // Tested after the look at the locks, so a wait of 0 still looks once. With 250 the looks
        // come at about 0, 100, 200 and 300 ms, and the last gives up.
        if (waited.elapsed() >= waitMs) {
            result.inUse = true;
            break;
        }
        QThread::msleep(100);
    }
    const auto entries =
        store.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == EnginePreferencesFile)
            continue;
        const int files = filesBelow(entry.filePath());
        // A link to a folder is removed as a link; removeRecursively would empty the folder it
        // points to.
        const bool removed = entry.isDir() && !entry.isSymLink()
                                 ? QDir(entry.filePath()).removeRecursively()
                                 : QFile::remove(entry.filePath());
        if (removed) {
            result.files += files;
            const QString kind = kindOf(entry.fileName());
            if (!result.kinds.contains(kind))
                result.kinds << kind;
        } else {
            // A failed removal may have taken part of a folder: with 10 files before and 3 left, 7
            // count as removed and 3 as not. A folder left without files still counts as one not
            // removed.
            const int left = filesBelow(entry.filePath());
            result.notRemoved += std::max(1, left);
            result.files += std::max(0, files - left);
        }
    }
    return result;
}

QString DescribeEngineStoreClean(const EngineStoreClean& clean)
{
    if (clean.kinds.isEmpty())
        return QString();
    QStringList kinds = clean.kinds;
    // A steady order, whatever order the folder gave.
    const QStringList order = {QStringLiteral("HTTP cache"), QStringLiteral("cookies"),
                               QStringLiteral("site storage"),
                               QStringLiteral("the engine's history")};
    // The sort key is the phrase's position in the list above; a phrase missing there would get -1
    // and come first.
    std::sort(kinds.begin(), kinds.end(), [&order](const QString& a, const QString& b) {
        return order.indexOf(a) < order.indexOf(b);
    });
    QString words = kinds.first();
    for (int i = 1; i < kinds.size(); ++i)
        words +=
            (i + 1 == kinds.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + kinds.at(i);
    return words + QStringLiteral(" (%1 file%2)").arg(clean.files).arg(clean.files == 1 ? "" : "s");
}

} // namespace lindhop
