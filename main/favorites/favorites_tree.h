#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace forms {
class Node;
class TreeView;
} // namespace forms

namespace tavrin {

class frmBrowse;

// Fills the favorites tree TreeView1(0) from the favorites file of the user whose list is shown:
// the root " Folders" with its placeholder "Z\", folders to six levels, favorites with their
// cached site icons, programs with their file icons, the three built-in programs and the
// browser-in-browser windows. Rebuilds the tree's picture list ImageList3 on the way.
// A list of more than kMostFavoritesShown lines is not shown: the tree keeps only what Tavrin
// adds itself, and the person is told once a process. The file itself is left as it is; every
// command that changes it reads the file, never the tree, so nothing of it is lost.
void LoadFavoritesTree(frmBrowse& f);
// The tree is filled in one go while the window waits: a list of this size takes a few
// seconds, ten times as many froze the window for minutes.
constexpr int kMostFavoritesShown = 100000;
// A list longer than this goes into the tree in batches of this size, the window drawing and
// answering between them: LoadFavoritesTree returns after the first, with the tree disabled
// until the last one is in. A new fill (the list read again) ends an unfinished one.
constexpr int kFavoritesFillBatch = 10000;
// "Refresh Favorites &List".
void RefreshFavoritesList(frmBrowse& f);

namespace favorites {

// The steps after the stored lines: the built-in programs, the browser-in-browser windows, the
// tree's sorting, colours and the enabling.
void finishFavoritesFill(frmBrowse& f, bool bib, const QStringList& bibFiles);

// What a node of the favorites trees stands for. Commands decide by this, never by text that a
// title or an address may happen to contain. It travels in the node's Tag.
enum class NodeType {
    Other,
    Root,
    Placeholder,
    Folder,
    Favorite,
    Program,
    BrowserInBrowser,
    Group,
    GroupPage,
    Visit
};
QString TagOf(NodeType t);
NodeType TypeOf(const forms::Node& n);
// A node that opens something: a favorite, program, browser-in-browser window or history visit.
bool IsOpenable(const forms::Node& n);
bool IsFolderLike(const forms::Node& n); // root, placeholder or folder

// True while "Large I&cons On/Off In Favorites List" is ticked.
bool LargeIcons(frmBrowse& f);
// A picture of the window's own image lists (ImageList1, then ImageList2(3)); a plain drawn
// picture when neither has the key, so that a tree never misses its folders.
QImage WindowPicture(frmBrowse& f, const QString& key);
// The picture key of a favorite's node: its cached site icon (added to ImageList3 under the
// icon file's name when needed), else "favorites".
QString SiteIconKey(frmBrowse& f, const QString& address);
// Adds a program's picture to ImageList3 under its name (its file's icon, or the default
// program picture) and returns the key.
QString ProgramPictureKey(frmBrowse& f, const QString& name, const QString& programFile);

// Adds a node to a tree: sorted children, the tree colours, the type in its Tag. nullptr when the
// key is taken or the parent missing (the tree refuses it and the load goes on).
forms::Node* AddNode(frmBrowse& f, forms::TreeView& tree, const QString& parentKey,
                     const QString& key, const QString& text, const QString& image, NodeType type);

// Adds one line of a favorites list to TreeView1(0) (folders get the "0>" sort prefix).
void AddFavoritesLineToTree(frmBrowse& f, const QString& line, bool programsAtTop);

// Gives both trees their back colour as the window's settings ask.
void ApplyTreeBackColour(frmBrowse& f);
// Removes the "0>" sort prefix from every folder node's text.
void StripFolderSortPrefix(forms::TreeView& tree);
void AddFolderSortPrefix(forms::TreeView& tree);

} // namespace favorites

// Adds the lines of BrowseTemp.txt to the favorites list (rebuilding it first in display mode).
void LoadImportedFavorites(frmBrowse& f);

} // namespace tavrin
