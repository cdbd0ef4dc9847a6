#include "main/favorites/favorites_import.h"

#include <QDir>
#include <QFileInfo>

#include "controls/misc/registry.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/busy_pointer.h"
#include "main/desktop/options.h"
#include "main/favorites/bookmarks_html.h"
#include "main/favorites/favorites_file.h"
#include "main/favorites/favorites_window_vars.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/profile_files.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/vb/file_read.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace favorites {

namespace {

constexpr int kMaxLevels = 6;
// Where the other browser's favorites are named, as the shell keeps its special folders.
constexpr const char* kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A favorites line for an imported entry: names and addresses cleaned of the separator and of
// the folder markers, which the file's or the folder's owner chose, not the person importing.
QString entryLine(const QString& title, const QString& address, const QString& folder)
{
    QString line = CleanOutsideName(title) + QLatin1Char('^') + CleanEntryAddress(address);
    if (!folder.isEmpty())
        line += QStringLiteral("^Fold>") + folder;
    return line;
}

// A folder name as one component of a folder path: the path separator and the field
// separator would split it.
QString folderName(const QString& name)
{
    QString s = CleanOutsideName(name);
    s.replace(QLatin1Char('\\'), QLatin1Char(' '));
    return s.trimmed();
}

struct Walk {
    QStringList lines;
    int count = 0;
};

// The .url files of one folder, in name order, as entries of the folder path.
int readShortcuts(const QString& dir, const QString& path, Walk& w)
{
    int found = 0;
    for (const QString& name : vb::DirList(dir + QStringLiteral("/*.url"))) {
        const auto address = ReadUrlFile(dir + QLatin1Char('/') + name);
        if (!address)
            continue; // a shortcut without an address is passed over, the others still count
        w.lines << entryLine(name.left(name.size() - 4), *address, path);
        ++w.count;
        ++found;
    }
    return found;
}

void addFolderLine(Walk& w, const QString& path)
{
    w.lines = WithFolderLine(w.lines, path);
}

void walkFolder(const QString& dir, const QString& path, int level, Walk& w)
{
    for (const QString& sub : vb::DirList(dir + QLatin1Char('/'), vb::vbDirectory)) {
        const QString subDir = dir + QLatin1Char('/') + sub;
        if (!vb::FolderExists(subDir))
            continue;
        const QString subPath =
            path.isEmpty() ? folderName(sub) : path + QLatin1Char('\\') + folderName(sub);
        const int found = readShortcuts(subDir, subPath, w);
        if (found > 0)
            addFolderLine(w, subPath);
        // A first-level folder without shortcuts of its own is passed over with everything
        // below it; deeper ones still have their subfolders walked.
        if (found == 0 && level == 1)
            continue;
        if (level < kMaxLevels)
            walkFolder(subDir, subPath, level + 1, w);
    }
}

Walk importHtml(const QString& file, const QString& receiving)
{
    Walk w;
    const auto text = vb::readText(file, vb::TextKind::Favorites);
    if (!text)
        return w;
    QStringList folderOrder;
    for (const Bookmark& b : ParseBookmarksHtml(*text)) {
        QStringList names;
        for (const QString& n : b.folders) {
            const QString clean = folderName(n);
            if (!clean.isEmpty())
                names << clean;
        }
        while (names.size() > kMaxLevels)
            names.removeLast();
        QString path = names.join(QLatin1Char('\\'));
        if (!receiving.isEmpty())
            path = path.isEmpty() ? receiving : receiving + QLatin1Char('\\') + path;
        w.lines << entryLine(b.title.isEmpty() ? b.address : b.title, b.address, path);
        ++w.count;
        if (!path.isEmpty() && !folderOrder.contains(path))
            folderOrder << path;
    }
    for (const QString& path : folderOrder)
        addFolderLine(w, path);
    return w;
}

bool isHtmlFile(const QString& source)
{
    const QString lower = source.toLower();
    return vb::FileExists(source) &&
           (lower.endsWith(QLatin1String(".html")) || lower.endsWith(QLatin1String(".htm")));
}

} // namespace

std::optional<QString> UrlFromShortcutText(const QString& text)
{
    QString section;
    std::optional<QString> url, baseUrl;
    for (const QString& raw : vb::splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (value.isEmpty())
            continue;
        if (!url && key.compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0 &&
            section.compare(QLatin1String("InternetShortcut"), Qt::CaseInsensitive) == 0)
            url = value;
        else if (!baseUrl && key.compare(QLatin1String("BASEURL"), Qt::CaseInsensitive) == 0)
            baseUrl = value;
    }
    return url ? url : baseUrl;
}

std::optional<QString> ReadUrlFile(const QString& path)
{
    const auto text = vb::readText(path);
    if (!text)
        return std::nullopt;
    return UrlFromShortcutText(*text);
}

QStringList ImportLinesFrom(const QString& source, const QString& receiving, int* count)
{
    Walk w;
    QString start = source;
    while (start.size() > 1 &&
           (start.endsWith(QLatin1Char('/')) || start.endsWith(QLatin1Char('\\'))))
        start.chop(1);
    if (isHtmlFile(start)) {
        w = importHtml(start, receiving);
    } else if (vb::FolderExists(start)) {
        // The receiving folder gets its folder line too: without one, the favorites filed
        // directly in it would have no folder node to stand under.
        if (readShortcuts(start, receiving, w) > 0 && !receiving.isEmpty())
            addFolderLine(w, receiving);
        walkFolder(start, receiving, 1, w);
    }
    if (count)
        *count = w.count;
    return w.lines;
}

QStringList MergeImportedLines(const QStringList& existing, const QStringList& imported)
{
    QStringList out = existing;
    QStringList folders;
    for (const QString& line : imported) {
        if (ClassifyFavoriteLine(line).kind == EntryKind::Folder)
            folders << line.mid(7);
        else if (!line.isEmpty())
            out << line;
    }
    for (const QString& path : folders)
        out = WithFolderLine(out, path);
    return out;
}

QString SystemFavoritesSource()
{
    const QVariant v = controls::ReadRegistryValue(
        win::HKEY_CURRENT_USER, QLatin1String(kShellFoldersKey), QStringLiteral("Favorites"));
    return v.toString();
}

void SetSystemFavoritesSource(const QString& source)
{
    controls::WriteRegistryValue(win::HKEY_CURRENT_USER, QLatin1String(kShellFoldersKey),
                                 QStringLiteral("Favorites"), source);
}

bool ChooseSystemFavoritesSource()
{
    dialogs::FileDialogRequest r;
    r.kind = dialogs::FileDialogRequest::Open;
    r.title = QStringLiteral("Choose the folder that holds the favorites to open");
    r.flags = dialogs::cdlOFNPickFolder;
    const QString current = SystemFavoritesSource().trimmed();
    r.initDir = vb::FolderExists(current) ? current : QFileInfo(current).absolutePath();
    if (current.isEmpty() || !vb::FolderExists(r.initDir))
        r.initDir = QDir::homePath();
    const dialogs::FileDialogResult chosen = dialogs::provider().fileDialog(r);
    if (chosen.cancelled || chosen.fileName.trimmed().isEmpty())
        return false;
    SetSystemFavoritesSource(chosen.fileName);
    return true;
}

QString ShortcutFileName(const QString& name)
{
    // The name is a page title: nothing in it may lead out of the folder or be refused as a
    // file name by the systems the folder may be shared with.
    QString base;
    for (const QChar c : name)
        base += (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QChar(u' ') : c;
    base = base.simplified();
    while (base.endsWith(QLatin1Char('.')) || base.startsWith(QLatin1Char('.')))
        base = (base.endsWith(QLatin1Char('.')) ? base.chopped(1) : base.mid(1)).trimmed();
    if (base.size() > 200)
        base = base.left(200).trimmed();
    return base.isEmpty() ? QStringLiteral("Favorite") : base;
}

std::optional<QString> AddSystemFavorite(const QString& name, const QString& address)
{
    const QString folder = SystemFavoritesSource().trimmed();
    if (folder.isEmpty() || !vb::FolderExists(folder))
        return std::nullopt;
    const QString base = ShortcutFileName(name);
    // An existing shortcut of the same name is another favorite: it is kept.
    QString file = folder + QLatin1Char('/') + base + QStringLiteral(".url");
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = folder + QLatin1Char('/') + base + QStringLiteral(" (") + QString::number(n) +
               QStringLiteral(").url");
    const QString clean = CleanEntryAddress(address).trimmed();
    if (!vb::writeLines(file,
                        {QStringLiteral("[InternetShortcut]"), QStringLiteral("URL=") + clean}))
        return std::nullopt;
    return file;
}

QString FavoritesImportFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseTemp.txt");
}

} // namespace favorites

void BuildFavoritesImportFile(frmBrowse& f)
{
    using namespace favorites;
    const QString temp = FavoritesImportFile(f.session.core.DataFolder);
    vb::Kill(temp);
    QString source = SystemFavoritesSource();
    if (source.trimmed().isEmpty())
        return;
    BusyPointer busy(f);
    int count = 0;
    const QStringList lines = ImportLinesFrom(source, QString(), &count);
    favoritesVars(f).favcnt = count;
    if (count > 0) {
        f.session.profiles.FavoriteIconsChanged = QStringLiteral("x");
        vb::writeLines(temp, lines);
    } else {
        dialogs::MsgBox(QStringLiteral("No favorites found in specified directory"),
                        dialogs::vbOKOnly, QStringLiteral("Tavrin"));
    }
}

} // namespace tavrin
