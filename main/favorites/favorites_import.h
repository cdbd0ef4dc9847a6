#pragma once

// The favorites of another browser: a folder of internet-shortcut files (*.url, an INI file
// whose [InternetShortcut] section names the address in URL=), walked to six levels, or the
// bookmarks HTML file that every browser exports. They are shown in the favorites list instead
// of the profile's (through BrowseTemp.txt, rebuilt on every load), or imported into a profile
// for good.

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin {

class frmBrowse;
class TavrinSession;

namespace favorites {

// The address an internet-shortcut file names: URL= of its [InternetShortcut] section, else
// BASEURL= of any section; nullopt when it names none or cannot be read.
std::optional<QString> ReadUrlFile(const QString& path);
std::optional<QString> UrlFromShortcutText(const QString& text);

// The favorites lines read from a source (a folder of shortcut files or a bookmarks HTML file):
// entry lines in walk order, folder lines inserted the way the import inserts them. receiving
// is the folder that takes the source's top level ("" = the top level itself). count gets the
// number of favorites read.
QStringList ImportLinesFrom(const QString& source, const QString& receiving, int* count);

// Puts the imported lines into a favorites list: entries at the end, each folder line before
// the first entry unless that exact line is already there.
QStringList MergeImportedLines(const QStringList& existing, const QStringList& imported);

// The other browser's favorites: the "Favorites" value of the shell-folders settings key (a
// folder of shortcut files or a bookmarks HTML file); "" when none is set.
QString SystemFavoritesSource();
void SetSystemFavoritesSource(const QString& source);
// Lets the user pick the folder of the other browser's favorites (starting at the one set) and
// keeps it as the source; false when the chooser was cancelled.
bool ChooseSystemFavoritesSource();
// The file name (without ".url") an internet shortcut gets for a favorite's name: characters
// a file name cannot hold become blanks; never empty.
QString ShortcutFileName(const QString& name);
// Adds a favorite to the other browser's favorites: an internet shortcut in the folder they
// are read from, under a free name. The path written, or nullopt when there is no such folder
// (none chosen, or the favorites come from a bookmarks file) or the file cannot be written.
std::optional<QString> AddSystemFavorite(const QString& name, const QString& address);
// <data>/BrowseTemp.txt.
QString FavoritesImportFile(const QString& dataFolder);

} // namespace favorites

// Rebuilds BrowseTemp.txt from the other browser's favorites.
void BuildFavoritesImportFile(frmBrowse& f);
} // namespace tavrin
