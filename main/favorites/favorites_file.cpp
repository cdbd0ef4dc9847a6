/*
 * Reads, matches and changes the text lines that hold a user's favorites, folders and programs.
 * The line functions take one line or list and return a new one without touching the disk;
 * FavoritesRewrite joins them to the file by reading it, passing each line through a rule and
 * writing the result back whole. The markers "Folder>", "^^" and "^" decide what a line is, and
 * they are tested in that order because a program line also contains a single "^". Failed reads
 * and writes are reported through a bool.
 */
#include "main/favorites/favorites_file.h"

#include <QFile>
#include <algorithm>

#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/profiles/profile_files.h"
#include "platform/vb/file_read.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin::favorites {

namespace {

const QString kFolderLine = QStringLiteral("Folder>");
const QString kFold = QStringLiteral("Fold>");
const QString kCaret = QStringLiteral("^");
const QString kDouble = QStringLiteral("^^");

// The folder a folder line names, or an entry's "Fold>" path.
QString folderOf(const QString& line)
{
    // An entry without the marker lies at the top level and gives an empty path.
    const int at = line.indexOf(kFold);
    return at < 0 ? QString() : line.mid(at + kFold.size());
}

bool inPath(const QString& path, const QString& folder)
{
    // The backslash is part of the comparison so that "Music" takes in "Music\Rock" but not
    // "Musical". Upper and lower case count as different.
    return path == folder || path.startsWith(folder + QLatin1Char('\\'));
}

} // namespace

FavoriteLine ClassifyFavoriteLine(const QString& line)
{
    FavoriteLine e;
    if (line.isEmpty())
        return e;
    const int folderAt = line.indexOf(kFolderLine);
    if (folderAt >= 0) {
        e.kind = EntryKind::Folder;
        e.key = line;
        e.name = line.mid(kFolderLine.size());
        e.folder = e.name;
        return e;
    }
    // "Notes^^edit.exe^^C:\Work^^nor^^Fold>Tools" gives the name "Notes", the folder "Tools" and,
    // as key, everything after the first "^^", folder part included.
    const int dbl = line.indexOf(kDouble);
    if (dbl >= 0) {
        e.kind = EntryKind::Program;
        e.name = line.left(dbl);
        e.key = line.mid(dbl + 2);
    } else {
        e.kind = EntryKind::Favorite;
        const int caret = line.indexOf(kCaret);
        // A line without any caret is still a favorite: the whole line is its name and the key
        // stays empty.
        e.name = caret < 0 ? line : line.left(caret);
        e.key = caret < 0 ? QString() : line.mid(caret + 1);
    }
    e.folder = folderOf(line);
    return e;
}

ProgramKey SplitProgramKey(const QString& key)
{
    ProgramKey p;
    // Parts that are missing come out empty, so a short key is no error.
    // "edit.exe^^C:\Work^^nor^^Fold>Tools" gives file, start folder and state from the first three
    // parts; the folder is looked up by its marker.
    const QStringList parts = key.split(kDouble);
    p.file = parts.value(0);
    p.startIn = parts.value(1);
    p.state = parts.value(2);
    p.folder = folderOf(key);
    return p;
}

bool LineMatchesNode(const QString& line, const QString& nodeText, const QString& nodeKey)
{
    const int caret = line.indexOf(kCaret);
    // A line without a caret, as a plain folder line is, never matches; folders have to be found
    // by their path.
    if (caret < 0)
        return false;
    const QString name = line.left(caret).trimmed();
    const QString rest = trimRight(line.mid(caret + 1));
    if (name != nodeText)
        return false;
    // The line is cut at its first "^", so the rest of a program line still starts with the second
    // one: "Notes^^edit.exe" leaves "^edit.exe", while the node's key is "edit.exe".
    return rest == nodeKey || (rest.contains(kDouble) && rest == kCaret + nodeKey);
}

QString CleanEntryName(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('^'), QLatin1Char(' '));
    // A line break would split the entry into two lines of the file.
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString CleanOutsideName(const QString& text)
{
    QString s = CleanEntryName(text);
    // "Folder>" does not hold "Fold>", so both are broken; the blank makes no new marker.
    s.replace(kFolderLine, QStringLiteral("Folder >"));
    s.replace(kFold, QStringLiteral("Fold >"));
    return s;
}

QString CleanEntryAddress(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('^'), QStringLiteral("%5E"));
    s.replace(QLatin1Char('>'), QStringLiteral("%3E"));
    // Line breaks are taken out without a blank in their place, so an address broken over two
    // lines joins up again.
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString FavoritesOwner(const TavrinSession& s)
{
    return s.profiles.FavoritesUser.isEmpty() ? s.core.CurrentUser : s.profiles.FavoritesUser;
}

QString FavoritesFilePath(const TavrinSession& s)
{
    return UserProfileFile(s.core.DataFolder, FavoritesOwner(s));
}

QStringList ReadFavoriteLines(const QString& path, bool* readable)
{
    const auto data = ReadProfileFile(path);
    // Both an empty list and a failed read return no lines; only this flag tells them apart. A
    // caller that means to write the list back needs it.
    if (readable)
        *readable = data.has_value();
    return data ? data->favorites() : QStringList();
}

FavoritesFileContent ReadFavoritesFile(const QString& path, bool* readable)
{
    const auto data = ReadProfileFile(path);
    if (readable)
        *readable = data.has_value();
    FavoritesFileContent c;
    if (data) {
        c.header = data->header();
        c.lines = data->favorites();
    }
    return c;
}

bool FavoritesRewrite(const QString& path, const RewriteRule& rule)
{
    // A list left behind by an older version's two-step replace is stale by now.
    const QString info = vb::resolveCase(path);
    const int slash = info.lastIndexOf(QLatin1Char('/'));
    // The file removed stands beside the profile with "New" before its name: for
    // "data/BrowseX.txt" it is "data/NewBrowseX.txt".
    vb::Kill(info.left(slash + 1) + QStringLiteral("New") + info.mid(slash + 1));

    auto data = ReadProfileFile(path);
    if (!data)
        return false;
    QStringList out;
    for (const QString& line : data->favorites()) {
        if (line.isEmpty())
            continue;
        // The rule sees the lines in file order and appends to the same list, so order is kept; a
        // rule that appends nothing deletes the line.
        rule(line, out);
    }
    out.removeAll(QString());
    // Only the favorites part of the data just read is replaced, which is how the header comes
    // through unchanged.
    data->setFavorites(out);
    return WriteProfileFile(path, *data).ok;
}

bool WriteFavoriteLines(const QString& path, const QStringList& lines)
{
    // The file is read first for the sake of its header, so a file that cannot be read is not
    // written either. Unlike in FavoritesRewrite, empty lines are written as given.
    auto data = ReadProfileFile(path);
    if (!data)
        return false;
    data->setFavorites(lines);
    return WriteProfileFile(path, *data).ok;
}

bool AppendFavoriteLine(const QString& path, const QString& line)
{
    QByteArray bytes;
    if (vb::FileExists(path)) {
        vb::FileRead read = vb::readFile(path, vb::TextKind::Favorites);
        // A file that exists but cannot be read ends the call; going on would replace all its
        // content with the one new line.
        if (!read.ok())
            return false;
        bytes = std::move(read.bytes);
        // A last line without its ending would take the new entry onto itself.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
    }
    bytes += line.toUtf8() + "\r\n";
    return vb::replaceFile(path, bytes).ok;
}

QString NormalisedLine(const QString& line)
{
    if (line.contains(kFolderLine))
        return line.trimmed();
    const int caret = line.indexOf(kCaret);
    if (caret < 0)
        return line;
    // " Rock ^address  " becomes "Rock^address". Blanks right after the caret are kept, and a
    // program's second "^" is part of the rest, so its "^^" comes out whole.
    return line.left(caret).trimmed() + kCaret + trimRight(line.mid(caret + 1));
}

QString RenameFolderInLine(const QString& line, const QString& oldPath, const QString& newPath)
{
    // An empty path names no folder, yet inPath would find it equal to a line's empty path.
    if (oldPath.isEmpty())
        return line;
    const int folderAt = line.indexOf(kFolderLine);
    if (folderAt >= 0) {
        const QString path = line.mid(folderAt + kFolderLine.size());
        if (!inPath(path, oldPath))
            return line;
        return line.left(folderAt + kFolderLine.size()) + newPath + path.mid(oldPath.size());
    }
    const int foldAt = line.indexOf(kFold);
    if (foldAt < 0)
        return line;
    const QString path = line.mid(foldAt + kFold.size());
    if (!inPath(path, oldPath))
        return line;
    // Only the matched start of the path is exchanged. With A renamed to B, "T^address^Fold>A\C"
    // keeps all up to the marker, then gets "B" and the remaining "\C".
    return line.left(foldAt + kFold.size()) + newPath + path.mid(oldPath.size());
}

bool LineInFolder(const QString& line, const QString& path)
{
    const int folderAt = line.indexOf(kFolderLine);
    if (folderAt >= 0)
        return inPath(line.mid(folderAt + kFolderLine.size()), path);
    const int foldAt = line.indexOf(kFold);
    // Uses the same path test as RenameFolderInLine, so removing a folder reaches the same
    // subfolders and entries as renaming it. An entry at the top level lies in no folder.
    return foldAt >= 0 && inPath(line.mid(foldAt + kFold.size()), path);
}

MovedEntry MovedFavoriteLine(const QString& line, const QString& target)
{
    const bool top = target == QLatin1String("<None>");
    MovedEntry m;
    const int caret = line.indexOf(kCaret);
    QString rest = caret < 0 ? QString() : line.mid(caret + 1);
    QString cut = line;
    if (line.contains(kDouble)) {
        // Both end with the window state: the folder part and the closing "^^" go.
        const auto cutProgram = [](QString s) {
            // The marker is cut first because only then does the "^^" before it stand at the end,
            // where it can be dropped. "Notes^^edit.exe^^C:\Work^^nor^^Fold>Tools" ends in "nor",
            // and the tail adds "^^Fold>Music" or, for the top level, "^^".
            const int fold = s.indexOf(kFold);
            if (fold >= 0)
                s = s.left(fold);
            if (s.endsWith(kDouble))
                s.chop(2);
            return s;
        };
        cut = cutProgram(cut);
        rest = cutProgram(rest);
        const QString tail = top ? kDouble : kDouble + kFold + target;
        m.line = cut + tail;
        // The rest begins with the second caret of the first "^^", which is no part of a program's
        // key.
        m.key = (rest + tail).mid(1);
    } else {
        // For a favorite the caret belongs to the marker: "Song^address^Fold>Music" moved to the
        // top level becomes "Song^address" with the key "address".
        const QString marker = QStringLiteral("^Fold>");
        const int a = cut.indexOf(marker);
        if (a >= 0)
            cut = cut.left(a);
        const int b = rest.indexOf(marker);
        if (b >= 0)
            rest = rest.left(b);
        const QString tail = top ? QString() : marker + target;
        m.line = cut + tail;
        m.key = rest + tail;
    }
    return m;
}

QStringList WithFolderLine(const QStringList& lines, const QString& path)
{
    const QString folderLine = kFolderLine + path;
    QStringList out;
    bool decided = false;
    for (const QString& line : lines) {
        // The decision falls once, at the exact folder line or at the first entry, whichever comes
        // first; later lines are copied without a look. For path B, "Folder>A" and "T^address" get
        // "Folder>B" between them.
        if (!decided) {
            if (line == folderLine) {
                decided = true;
            } else if (!line.contains(kFolderLine) && !line.isEmpty()) {
                out << folderLine;
                decided = true;
            }
        }
        out << line;
    }
    return out;
}

QString ProgramIconFile(const QString& programFile)
{
    static const char* const kExtensions[] = {".EXE", ".LNK", ".BAT", ".BMP", ".TXT",
                                              ".DOC", ".MDB", ".XLS", ".PDF"};
    const QString upper = programFile.toUpper();
    // The order of the table decides, not the position in the text: "C:\Apps\edit.exe notes.txt"
    // is cut after ".exe" because ".EXE" is tried before ".TXT". The search runs on capitals, the
    // cut on the original text.
    for (const char* ext : kExtensions) {
        const QString e = QString::fromLatin1(ext);
        const int at = upper.lastIndexOf(e);
        if (at >= 0)
            return programFile.left(at + e.size());
    }
    return QString();
}

ProgramCommand SplitProgramCommand(const QString& field)
{
    ProgramCommand c;
    const QString text = field.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        // A quote that is never closed falls through to the search below, with the quote still in
        // the text.
        const int close = text.indexOf(QLatin1Char('"'), 1);
        if (close > 0) {
            c.file = text.mid(1, close - 1);
            c.parameters = text.mid(close + 1).trimmed();
            return c;
        }
    }
    // The longest prefix that names an existing file, so that a path with blanks or with dots
    // in its folder names is taken whole.
    for (qsizetype end = text.size(); end > 0; --end) {
        // Only the whole text and prefixes that end at a blank are tried, longest first. "C:\My
        // Apps\edit.exe a.txt" fails as a whole, then matches without " a.txt", which becomes the
        // parameters.
        if (end < text.size() && text[end] != QLatin1Char(' '))
            continue;
        const QString candidate = text.left(end).trimmed();
        if (vb::FileExists(candidate)) {
            c.file = candidate;
            c.parameters = text.mid(end).trimmed();
            return c;
        }
    }
    const int blank = text.indexOf(QLatin1Char(' '));
    c.file = blank < 0 ? text : text.left(blank);
    c.parameters = blank < 0 ? QString() : text.mid(blank + 1).trimmed();
    return c;
}

QString DeriveStartFolder(const QString& programField)
{
    QString s = programField;
    const int blank = s.lastIndexOf(QLatin1Char(' '));
    if (blank >= 0)
        s = s.left(blank);
    const int sep = std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/')));
    if (sep < 0)
        return QStringLiteral("c:\\");
    // A separator at the very start is the root folder itself and is kept; cutting before it would
    // leave nothing.
    if (sep == 0)
        return s.left(1);
    return s.left(sep);
}

} // namespace tavrin::favorites
