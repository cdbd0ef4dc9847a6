/*
 * Carries out Visual Basic's file statements on a file system where case matters. The public calls
 * take a path in any case and pass it to the case look-up, which answers from a folder's kept
 * names if it can and otherwise asks the file system name by name. Hidden, system and archive bits
 * live in an extended attribute or in a small index file per folder, while the folder and
 * read-only bits are derived from the file itself. Failures come back as results or empty values.
 * Two pieces of state are shared by the whole process without a lock: the listing that Dir() steps
 * through, which Dir(pattern) must fill first, and the switch that forces the index.
 */
#include "platform/vb/files.h"

#include "platform/vb/file_lookup.h"
#include "platform/vb/file_read.h"

#include "platform/vb/error.h"
#include "platform/vb/file_failure.h"
#include "platform/vb/folder_names.h"
#include "platform/vb/private_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <sys/xattr.h>

namespace vb {
namespace {

constexpr const char* kXattrName = "user.vb.attrib";
// Each folder with index entries holds one such file. Kill, DirList and copyTree pass over it, and
// RmDir does not count it as content, so callers never meet it as a file of their own.
const QString kIndexName = QStringLiteral(".vb-attributes");
// Only these bits are ever stored. Folder and read-only are worked out afresh in attributesOf, so
// a stored copy of them could contradict the file.
constexpr int kStoredBits = vbHidden | vbSystem | vbArchive;
// While set, extended attributes are neither read nor written, so all bits go through the index.
bool g_forceIndex = false;

// Works on the text of the path alone, so it also serves a path that does not exist yet; a
// relative one is taken from the current folder.
QString parentOf(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath();
}

bool caseLess(const QString& a, const QString& b)
{
    // Names equal but for case are ordered by their exact characters, so "README" comes before
    // "readme". Without the second comparison the pick among such names would depend on the order
    // in which the folder lists them.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// ---- Stored attribute bits ----------------------------------------------------------------

// The per-folder index: lines "<bits>\t<name>".
std::map<QString, int> readIndex(const QString& folder)
{
    std::map<QString, int> entries;
    // Through the one reader: the index may lie in a folder others write.
    ReadRules rules;
    // The index has one fixed spelling. The look-up without regard to case could settle on another
    // file whose name differs only in case.
    rules.exactName = true;
    const FileRead index = readFile(QDir(folder).filePath(kIndexName), rules);
    // A missing index and a refused one both read as no entries.
    if (!index.ok())
        return entries;
    for (const QByteArray& raw : index.bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).remove(u'\r');
        const qsizetype tab = line.indexOf(u'\t');
        // Skips lines with no tab or nothing before it, among them the empty piece after the last
        // line end. Only the first tab separates, so "2\ta\tb" gives the bits text "2" and a name
        // that itself contains a tab.
        if (tab <= 0)
            continue;
        bool ok = false;
        const int bits = line.left(tab).toInt(&ok);
        // Zero bits mean the same as no entry. If a name appears twice, the later line wins.
        if (ok && bits != 0)
            entries[line.mid(tab + 1)] = bits & kStoredBits;
    }
    return entries;
}

bool writeIndex(const QString& folder, const std::map<QString, int>& entries)
{
    const QString path = QDir(folder).filePath(kIndexName);
    // An index with nothing to say is removed rather than left empty; one that was never there
    // counts as success.
    if (entries.empty())
        return !QFile::exists(path) || QFile::remove(path);
    QSaveFile f(path);
    // Unbuffered: a short write (a full disk) shows, and the old index stays (see replaceFile).
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    makePrivate(f);
    QByteArray data;
    // The map keeps names sorted, so the same entries always give the same bytes.
    for (const auto& [name, bits] : entries)
        data += QByteArray::number(bits) + '\t' + name.toUtf8() + "\r\n";
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::optional<int> readXattr(const QString& path)
{
    char buf[32];
    const QByteArray native = QFile::encodeName(path);
    // The value is decimal text. One byte of the buffer is kept back for the closing zero; a value
    // too long for the rest makes the call fail and reads as no attribute, as does an empty one.
    const ssize_t n = ::getxattr(native.constData(), kXattrName, buf, sizeof buf - 1);
    if (n <= 0)
        return std::nullopt;
    buf[n] = 0;
    return QByteArray(buf).toInt() & kStoredBits;
}

// Writes bits to the extended attribute; false when the file system has none.
bool writeXattr(const QString& path, int bits)
{
    const QByteArray native = QFile::encodeName(path);
    // No bits means no attribute, so it is removed. ENODATA says it was already gone, which is the
    // wanted state; any other error is reported so that the caller turns to the index.
    if (bits == 0) {
        if (::removexattr(native.constData(), kXattrName) == 0 || errno == ENODATA)
            return true;
        return false;
    }
    const QByteArray value = QByteArray::number(bits);
    return ::setxattr(native.constData(), kXattrName, value.constData(), size_t(value.size()), 0) ==
           0;
}

int storedBits(const QString& path)
{
    const QFileInfo info(path);
    int bits = 0;
    if (!g_forceIndex)
        bits = readXattr(path).value_or(0);
    // The two stores are joined with "or", since either may hold the bits. Checking for the index
    // first spares folders without one the reading of it. Entries are found by exact name, so path
    // must already have its real case.
    if (QFile::exists(QDir(info.absolutePath()).filePath(kIndexName))) {
        const auto index = readIndex(info.absolutePath());
        const auto it = index.find(info.fileName());
        if (it != index.end())
            bits |= it->second;
    }
    return bits;
}

bool setStoredBits(const QString& path, int bits)
{
    // Callers may pass a whole attribute set, as SetAttr does; folder and read-only are dropped
    // here.
    bits &= kStoredBits;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // This can fail on a single file too, not only on a whole file system: a user attribute needs
    // write permission on the file. The index then takes the bits.
    bool inXattr = !g_forceIndex && writeXattr(path, bits);
    const bool hasIndex = QFile::exists(QDir(folder).filePath(kIndexName));
    if (inXattr && !hasIndex)
        return true;
    // The index keeps the bits where extended attributes fail, and loses any stale entry.
    auto index = readIndex(folder);
    // An entry left behind would be joined in again by storedBits and bring back a bit that was
    // just cleared.
    if (inXattr || bits == 0)
        index.erase(info.fileName());
    else
        index[info.fileName()] = bits;
    // Either store is enough for success. Clearing bits where there are neither attributes nor an
    // index also succeeds, because writeIndex has nothing to remove.
    return writeIndex(folder, index) || inXattr;
}

// Index entries follow a file that moves or goes away (extended attributes do that alone).
void forgetIndexEntry(const QString& path)
{
    const QFileInfo info(path);
    if (!QFile::exists(QDir(info.absolutePath()).filePath(kIndexName)))
        return;
    auto index = readIndex(info.absolutePath());
    // The index is rewritten only if the name was in it; when its last entry goes, writeIndex
    // removes the file.
    if (index.erase(info.fileName()))
        writeIndex(info.absolutePath(), index);
}

// False for a missing path and for a folder, so a folder never reports the read-only bit.
bool isReadOnly(const QFileInfo& info)
{
    // The owner's bit, not "may the current user write": root may write anything. Asked alone:
    // the whole set of permissions asks the system three more times (may this user read, write,
    // run it).
    return info.exists() && !info.isDir() && !info.permission(QFileDevice::WriteOwner);
}

int attributesOf(const QFileInfo& info)
{
    int a = storedBits(info.absoluteFilePath());
    if (info.isDir())
        a |= vbDirectory;
    else if (isReadOnly(info))
        a |= vbReadOnly;
    // A leading dot hides a file whatever bits are stored. SetAttr therefore cannot make such a
    // file visible, and Kill passes over it.
    if (info.fileName().startsWith(u'.'))
        a |= vbHidden;
    return a;
}

QRegularExpression wildcardRegex(const QString& pattern)
{
    QString p = pattern;
    // This one pattern matches names without a dot as well. In other patterns the dot is literal:
    // "*.txt" becomes ".*\.txt", which matches "A.TXT" but not "atxt".
    if (p == QLatin1String("*.*"))
        p = QStringLiteral("*");
    QString rx;
    for (const QChar c : p) {
        if (c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    // Anchored, so the whole name must match: "a?" does not match "a" or "abc".
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

bool hasWildcards(const QString& s)
{
    return s.contains(u'*') || s.contains(u'?');
}

// Splits a pattern into its folder (case resolved) and its file part.
std::pair<QString, QString> splitPattern(const QString& pattern)
{
    const qsizetype slash = pattern.lastIndexOf(u'/');
    QString folder = slash < 0 ? QStringLiteral(".") : pattern.left(slash);
    // For "/a.txt" the part before the slash is empty and would no longer mean the root. Other
    // cases: "a.txt" gives "." and "a.txt", and "data/" gives "data" and an empty file part.
    if (slash == 0)
        folder = QStringLiteral("/");
    // Only the folder is resolved here; matching compares the file part without regard to case.
    return {resolveCase(folder), pattern.mid(slash + 1)};
}

// Entries of folder whose names match the file part.
QFileInfoList matching(const QString& folder, const QString& filePart)
{
    QFileInfoList out;
    QDir dir(folder);
    if (!dir.exists())
        return out;
    const QFileInfoList all =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // An empty file part stands for every entry. Kill must turn that case away before it gets
    // here.
    if (filePart.isEmpty()) {
        out = all;
    } else if (!hasWildcards(filePart)) {
        // An exact name wins over names that differ in case.
        for (const QFileInfo& info : all)
            if (info.fileName() == filePart)
                return {info};
        // Stops at the first match, so a name without wildcards stands for one entry at most.
        // Otherwise Kill of one name could remove several files that differ only in case.
        for (const QFileInfo& info : all)
            if (info.fileName().compare(filePart, Qt::CaseInsensitive) == 0) {
                out << info;
                break;
            }
    } else {
        const QRegularExpression rx = wildcardRegex(filePart);
        for (const QFileInfo& info : all)
            if (rx.match(info.fileName()).hasMatch())
                out << info;
    }
    std::sort(out.begin(), out.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return caseLess(a.fileName(), b.fileName());
    });
    return out;
}

// Copies one file whole, keeping the source's permissions and stored bits.
FileResult copyFileWhole(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fileFailure(errPermission, in.errorString());
    // The data goes to a temporary file that commit puts in place. Each early return below leaves
    // without commit, so an existing destination keeps its old content.
    QSaveFile out(destination);
    // Unbuffered: a short write (a full disk) shows, and no cut copy is put in place.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileFailure(errPathAccess, out.errorString());
    makePrivate(out);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return fileFailure(errPathAccess, in.errorString());
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return fileFailure(errPathAccess, out.errorString());
    }
    if (!out.commit())
        return fileFailure(errPathAccess, out.errorString());
    // The copy keeps the source's owner permissions (read-only, executable); group and others
    // get nothing, as for every file the programs write.
    constexpr auto ownerBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                               QFileDevice::WriteUser | QFileDevice::ExeUser;
    // Done after commit, when the destination name holds the new file. A source with mode 0755
    // gives a copy with 0700, and 0644 gives 0600.
    QFile::setPermissions(destination, QFileInfo(source).permissions() & ownerBits);
    // Runs for zero bits too, which clears an index entry left by the file that was overwritten.
    // Neither this step nor the permissions decide the result: the content is already in place.
    setStoredBits(destination, storedBits(source));
    return {};
}

// A snapshot of one listing and the place reached in it. Files removed during a Dir() loop do not
// shift it, but a second Dir(pattern) inside the loop replaces it; DirList leaves it alone.
struct DirState {
    QStringList names;
    qsizetype next = 0;
};
DirState& dirState()
{
    static DirState state;
    return state;
}

FileResult copyTree(const QString& source, const QString& destination, bool overwrite, int depth,
                    const std::function<bool(const QFileInfo&)>& include)
{
    FileResult result;
    // Keeps the first failure and lets the copy go on, so one bad file does not stop the rest.
    auto note = [&](const FileResult& r) {
        if (!r && result.ok)
            result = r;
    };
    // The starting folder has depth 0, so folders down to depth 64 are copied; a deeper one is
    // noted as a failure by the level above.
    if (depth > 64)
        return fileFailure(errPathAccess, QStringLiteral("folders nested too deep"));
    if (!FolderExists(destination))
        note(MkPath(destination));
    // Without the folder nothing below can be copied; result already holds the reason from MkPath.
    if (!FolderExists(destination))
        return result;
    QDir dir(source);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : entries) {
        if (info.fileName() == kIndexName)
            continue; // the bits travel with each file
        const QString target = QDir(destination).filePath(info.fileName());
        if (info.isDir()) {
            // A linked folder may lead back to one above it and be walked again and again. A link
            // to a file is not skipped: its content is copied.
            if (info.isSymLink())
                continue;
            note(copyTree(info.absoluteFilePath(), target, overwrite, depth + 1, include));
        } else {
            // The filter is asked about files only, so a folder is made even when nothing in it is
            // wanted.
            if (include && !include(info))
                continue;
            // A file already there under another case is the one replaced or reported, rather than
            // gaining a twin beside it.
            const QString existing = resolveCase(target);
            if (QFileInfo::exists(existing) && !overwrite) {
                note(fileFailure(errFileExists, existing));
                continue;
            }
            note(FileCopy(info.absoluteFilePath(), existing));
        }
    }
    setStoredBits(destination, storedBits(source));
    return result;
}

// name appended to folder ("" for a relative path's start).
QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    // The test for a closing slash keeps the root from giving "//name".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

namespace {

// What a look-up learnt of the entry it found, from a folder's kept names: Unsure when only the
// entry itself can tell.
enum class Found { Nothing, File, Folder, Unsure };

// A path written plainly: absolute, with no empty, "." or ".." names, no "/" at the end.
bool plainAbsolute(const QString& path)
{
    if (!path.startsWith(u'/') || path.size() < 2 || path.endsWith(u'/'))
        return false;
    qsizetype start = 1;
    // Checks the names between slashes one by one. In "/a//b" the first is "a"; the next starts
    // and ends at position 3, so it is empty and the path is refused.
    while (start <= path.size()) {
        qsizetype end = path.indexOf(u'/', start);
        if (end < 0)
            end = path.size();
        const QStringView part = QStringView(path).sliced(start, end - start);
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

// Most look-ups are of a name in a folder looked in before (the data folder's optional files,
// mostly missing): its kept names answer them with one stat of the folder, where asking for the
// name and its folder took two to four system calls, and asking the entry's kind one more.
std::optional<QString> resolveFromKeptNames(const QString& path, Found& found)
{
    if (!plainAbsolute(path))
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(u'/');
    // A name directly under the root would leave an empty folder text, so it goes the slow way.
    // Nullopt means "not answered here" throughout, never "not there".
    if (slash <= 0)
        return std::nullopt;
    const QString folder = path.left(slash);
    const QString name = path.mid(slash + 1);
    const std::optional<std::vector<detail::KeptEntry>> kept =
        detail::keptEntriesMatchingWithoutCase(folder, name);
    if (!kept)
        return std::nullopt;
    if (kept->empty()) {
        // No name matches even without regard to case, so the caller's spelling is kept, ready for
        // a file about to be created.
        found = Found::Nothing;
        return path;
    }
    auto kindOf = [](detail::EntryKind k) {
        return k == detail::EntryKind::File     ? Found::File
               : k == detail::EntryKind::Folder ? Found::Folder
                                                : Found::Unsure;
    };
    for (const detail::KeptEntry& e : *kept)
        if (e.name == name) {
            // A link as written is there only if its target is: the slow way asks.
            if (e.kind == detail::EntryKind::Other)
                return std::nullopt;
            found = kindOf(e.kind);
            return path;
        }
    const detail::KeptEntry* first = &kept->front();
    // Picks the smallest name by caseLess, the same choice resolveCaseAsked makes by sorting, so
    // both ways agree on which of several spellings is meant.
    for (const detail::KeptEntry& e : *kept)
        if (caseLess(e.name, first->name))
            first = &e;
    // For a link or other entry this gives Unsure, and the caller has to ask about the returned
    // path itself.
    found = kindOf(first->kind);
    return joinPath(folder, first->name);
}

// resolveCase without the kept names' answer: each name on the way asked of the file system.
QString resolveCaseAsked(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(u'/');
    // Doubled and closing slashes disappear here; an empty current marks a relative path.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    auto join = [&](const QString& name) { return joinPath(current, name); };
    qsizetype first = 0;
    // Most look-ups are of an optional file, missing, in a folder that exists as written: when
    // the folder is there, each folder on the way is too, and only the last name needs a look.
    if (parts.size() > 1) {
        QString folder = current;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            folder = joinPath(folder, parts[i]);
        if (QFileInfo::exists(folder)) {
            current = folder;
            // For "/data/lists/Foo.m3u" with "/data/lists" present, first becomes 2 and only
            // "Foo.m3u" is looked up. If the folder is not there as written, the walk starts at 0
            // and corrects each name in turn.
            first = parts.size() - 1;
        }
    }
    for (qsizetype i = first; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString next = join(part);
        if (part != QLatin1String(".") && part != QLatin1String("..") && !QFileInfo::exists(next)) {
            QStringList candidates = detail::namesMatchingWithoutCase(base, part);
            // With "/Data" on disk and no "New" in it, "/data/New/x.txt" comes back as
            // "/Data/New/x.txt": the part that exists is corrected, the rest stays as asked.
            if (candidates.isEmpty()) {
                // Nothing matches from here on: keep the caller's spelling of the rest.
                for (qsizetype k = i; k < parts.size(); ++k)
                    current = join(parts[k]);
                return current;
            }
            std::sort(candidates.begin(), candidates.end(), caseLess);
            // The choice is final. If a later name is missing in this folder, another folder whose
            // name differs only in case is not tried.
            next = join(candidates.first());
        }
        current = next;
    }
    return current.isEmpty() ? path : current;
}

// resolveCase, telling what it learnt of the entry on the way.
QString resolveCaseFinding(const QString& path, Found& found)
{
    // resolveFromKeptNames sets found only when it returns a path, so after the slow way it is
    // still Unsure.
    found = Found::Unsure;
    if (std::optional<QString> kept = resolveFromKeptNames(path, found))
        return *kept;
    return resolveCaseAsked(path);
}

} // namespace

// The path returned need not exist; callers check for themselves.
QString resolveCase(const QString& path)
{
    Found found = Found::Unsure;
    return resolveCaseFinding(path, found);
}

std::optional<QString> resolveCaseOfFile(const QString& path)
{
    return resolveCaseOfFile(path, nullptr);
}

std::optional<QString> resolveCaseOfFile(const QString& path, bool* folder)
{
    Found found = Found::Unsure;
    QString real = resolveCaseFinding(path, found);
    if (folder)
        *folder = found == Found::Folder;
    // Unsure still gives the path, so a caller that gets one must be ready for the open to fail.
    if (found == Found::Nothing || found == Found::Folder)
        return std::nullopt;
    return real;
}

bool FileExists(const QString& path)
{
    Found found = Found::Unsure;
    const QString real = resolveCaseFinding(path, found);
    // The kept names settled it without another system call. Only Unsure goes on to ask about the
    // entry, and then anything that exists and is no folder counts as a file.
    if (found != Found::Unsure)
        return found == Found::File;
    const QFileInfo info(real);
    return info.exists() && !info.isDir();
}

bool FolderExists(const QString& path)
{
    Found found = Found::Unsure;
    const QString real = resolveCaseFinding(path, found);
    if (found != Found::Unsure)
        return found == Found::Folder;
    const QFileInfo info(real);
    return info.isDir();
}

std::optional<int> GetAttr(const QString& path)
{
    const QFileInfo info(resolveCase(path));
    if (!info.exists())
        return std::nullopt;
    return attributesOf(info);
}

FileResult SetAttr(const QString& path, int attributes)
{
    const QString real = resolveCase(path);
    const QFileInfo info(real);
    if (!info.exists())
        return fileFailure(errFileNotFound, path);
    // For a folder the read-only bit is ignored and only the stored bits change.
    if (!info.isDir()) {
        QFileDevice::Permissions p = info.permissions();
        constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                   QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // Setting read-only takes write permission from everybody, but clearing it gives it back
        // to the owner alone: 0664 becomes 0444 and then 0644.
        if (attributes & vbReadOnly)
            p &= ~writeBits;
        else
            p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
        // Unchanged permissions are not written again, so stored bits can be set without needing
        // the right to change the mode.
        if (p != info.permissions() && !QFile::setPermissions(real, p))
            return fileFailure(errPermission, path);
    }
    if (!setStoredBits(real, attributes))
        return fileFailure(errPathAccess, path);
    return {};
}

KillResult Kill(const QString& pattern)
{
    KillResult result;
    const auto [folder, filePart] = splitPattern(pattern);
    // "folder/" names no file. Without this return, matching would hand back everything in the
    // folder for removal.
    if (filePart.isEmpty())
        return result;
    for (const QFileInfo& info : matching(folder, filePart)) {
        if (info.isDir() || info.fileName() == kIndexName)
            continue;
        const int attributes = attributesOf(info);
        // Hidden and system files are passed over silently, counted neither as removed nor as
        // failed.
        if (attributes & (vbHidden | vbSystem))
            continue;
        const QString path = info.absoluteFilePath();
        // Refused here because the system itself asks for write permission on the folder, not on
        // the file, and would let the removal through.
        if (attributes & vbReadOnly) {
            ++result.failed;
            // Only the first failure's text is kept; the count covers them all.
            if (result.error.isEmpty())
                result.error = errorDescription(errPathAccess) + QStringLiteral(": ") + path;
            continue;
        }
        if (QFile::remove(path)) {
            ++result.removed;
            forgetIndexEntry(path);
        } else {
            ++result.failed;
            if (result.error.isEmpty())
                result.error = errorDescription(errPathAccess) + QStringLiteral(": ") + path;
        }
    }
    return result;
}

FileResult FileCopy(const QString& source, const QString& destination)
{
    const QString from = resolveCase(source);
    const QFileInfo fromInfo(from);
    if (!fromInfo.exists() || fromInfo.isDir())
        return fileFailure(errFileNotFound, source);
    const QString to = resolveCase(destination);
    const QFileInfo toInfo(to);
    if (toInfo.isDir())
        return fileFailure(errPathAccess, destination);
    if (toInfo.exists()) {
        // Canonical paths are compared so that another spelling or a link to the source is
        // recognised as the same file.
        if (toInfo.canonicalFilePath() == fromInfo.canonicalFilePath())
            return fileFailure(errPermission,
                               QStringLiteral("a file cannot be copied onto itself"));
        if (isReadOnly(toInfo))
            return fileFailure(errPermission, destination);
    }
    // The destination's folder is not created here; copyTree makes it before it calls.
    if (!QFileInfo(parentOf(to)).isDir())
        return fileFailure(errPathNotFound, destination);
    return copyFileWhole(from, to);
}

FileResult Name(const QString& oldPath, const QString& newPath)
{
    const QString from = resolveCase(oldPath);
    const QFileInfo fromInfo(from);
    if (!fromInfo.exists())
        return fileFailure(errFileNotFound, oldPath);
    const QString to = resolveCase(newPath);
    const QFileInfo toInfo(to);
    // Renaming "foo.txt" to "Foo.txt" resolves the new name to the old file. That is the same
    // entry, not an obstacle, so the rename may go on.
    const bool sameEntry =
        toInfo.exists() && toInfo.canonicalFilePath() == fromInfo.canonicalFilePath();
    if (toInfo.exists() && !sameEntry)
        return fileFailure(errFileExists, newPath);
    if (!QFileInfo(parentOf(to)).isDir())
        return fileFailure(errPathNotFound, newPath);
    // Read before the rename: index entries are found by the old folder and name, which the file
    // is about to leave.
    const int bits = storedBits(from);
    // The caller's spelling of the new name (a change of case only is a rename too).
    const QString target = QDir(parentOf(to)).filePath(QFileInfo(newPath).fileName());
    bool ok;
    if (fromInfo.isDir())
        ok = QDir().rename(from, target);
    else
        ok = QFile::rename(from, target);
    if (!ok)
        return fileFailure(errPathAccess, newPath);
    forgetIndexEntry(from);
    // Written under the new name because an index entry does not move with the file. Bits kept in
    // an extended attribute came along and are simply set again.
    if (bits)
        setStoredBits(target, bits);
    return {};
}

FileResult MkDir(const QString& path)
{
    const QString real = resolveCase(path);
    // A file or folder of the same name in another case also counts as existing.
    if (QFileInfo::exists(real))
        return fileFailure(errPathAccess, path);
    // Makes one level only: the parent must be there already. MkPath has no such check, and takes
    // an existing folder as success.
    if (!QFileInfo(parentOf(real)).isDir())
        return fileFailure(errPathNotFound, path);
    if (!makePrivatePath(real))
        return fileFailure(errPathAccess, path);
    return {};
}

FileResult MkPath(const QString& path)
{
    const QString real = resolveCase(path);
    const QFileInfo info(real);
    if (info.isDir())
        return {};
    if (info.exists())
        return fileFailure(errPathAccess, path);
    if (!makePrivatePath(real))
        return fileFailure(errPathAccess, path);
    return {};
}

FileResult RmDir(const QString& path)
{
    const QString real = resolveCase(path);
    const QFileInfo info(real);
    if (!info.isDir())
        return fileFailure(errPathNotFound, path);
    QDir dir(real);
    const QStringList left =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // A folder holding nothing but the index is empty to the caller, yet the system would refuse
    // to remove it until that file is gone.
    if (left == QStringList{kIndexName})
        QFile::remove(dir.filePath(kIndexName));
    else if (!left.isEmpty())
        return fileFailure(errPathAccess, path);
    if (!QDir().rmdir(real))
        return fileFailure(errPathAccess, path);
    // The folder's own bits may be kept in its parent's index.
    forgetIndexEntry(real);
    return {};
}

QStringList DirList(const QString& pattern, int attributes)
{
    QString folder, filePart;
    if (pattern.endsWith(u'/')) {
        folder = resolveCase(pattern);
    } else {
        std::tie(folder, filePart) = splitPattern(pattern);
    }
    QStringList names;
    for (const QFileInfo& info : matching(folder, filePart)) {
        if (info.fileName() == kIndexName)
            continue;
        const int a = attributesOf(info);
        // The attributes asked for widen the listing and never narrow it: plain files always
        // appear, and a hidden folder appears only if both vbDirectory and vbHidden are given.
        // Read-only and archive play no part.
        if ((a & vbDirectory) && !(attributes & vbDirectory))
            continue;
        if ((a & vbHidden) && !(attributes & vbHidden))
            continue;
        if ((a & vbSystem) && !(attributes & vbSystem))
            continue;
        names << info.fileName();
    }
    return names;
}

QString Dir(const QString& pattern, int attributes)
{
    DirState& s = dirState();
    s.names = DirList(pattern, attributes);
    s.next = 0;
    return Dir();
}

QString Dir()
{
    DirState& s = dirState();
    // An empty string marks the end, and stays the answer until the next Dir(pattern); it is also
    // the answer before the first one.
    if (s.next >= s.names.size())
        return QString();
    return s.names[s.next++];
}

std::int64_t FileLen(const QString& path)
{
    const QFileInfo info(resolveCase(path));
    // -1 for a missing path or a folder keeps them apart from an empty file, which gives 0.
    if (!info.exists() || info.isDir())
        return -1;
    return info.size();
}

QDateTime FileDateTime(const QString& path)
{
    const QFileInfo info(resolveCase(path));
    // A missing path gives an invalid date, so callers can test isValid().
    if (!info.exists())
        return QDateTime();
    return info.lastModified();
}

FileResult CopyFolder(const QString& source, const QString& destination, bool overwrite,
                      const std::function<bool(const QFileInfo&)>& include)
{
    const QString from = resolveCase(source);
    const QFileInfo fromInfo(from);
    if (!fromInfo.isDir())
        return fileFailure(errPathNotFound, source);
    const QString to = resolveCase(destination);
    const QString fromCanonical = fromInfo.canonicalFilePath();
    // The destination's nearest existing folder tells whether it lies inside the source.
    QString probe = QFileInfo(to).absoluteFilePath();
    QString missing;
    // A path that does not exist has no canonical form, so the missing names are set aside. For
    // source "/a" and destination "/a/b/c" with only "/a" present, probe climbs to "/a", missing
    // grows to "b/c", and the joined "/a/b/c" is refused.
    while (!QFileInfo::exists(probe) && probe != QLatin1String("/")) {
        missing = QFileInfo(probe).fileName() + (missing.isEmpty() ? QString() : u'/' + missing);
        probe = QFileInfo(probe).absolutePath();
    }
    const QString toCanonical =
        QFileInfo(probe).canonicalFilePath() + (missing.isEmpty() ? QString() : u'/' + missing);
    // The added slash keeps a neighbour such as "/ab" from passing for a folder inside "/a". A
    // copy into itself would keep finding its own output and go deeper until copyTree's depth
    // limit.
    if (toCanonical == fromCanonical || toCanonical.startsWith(fromCanonical + u'/'))
        return fileFailure(errPathAccess, QStringLiteral("a folder cannot be copied into itself"));
    if (QFileInfo(to).exists() && !QFileInfo(to).isDir())
        return fileFailure(errFileExists, destination);
    return copyTree(from, to, overwrite, 0, include);
}

bool matchesWildcard(const QString& name, const QString& pattern)
{
    // The same rules as Kill and DirList use for wildcards. A pattern without any must equal the
    // whole name, case aside.
    return wildcardRegex(pattern).match(name).hasMatch();
}

namespace detail {
void forceAttributeIndex(bool on)
{
    g_forceIndex = on;
}
// This and the two functions after it take the path as written, with no look-up of its case.
int storedAttributes(const QString& path)
{
    return storedBits(path);
}
bool setStoredAttributes(const QString& path, int bits)
{
    return setStoredBits(path, bits);
}
bool isReadOnlyFile(const QString& path)
{
    return isReadOnly(QFileInfo(path));
}
} // namespace detail

} // namespace vb
