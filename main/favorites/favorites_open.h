#pragma once

// Opening what the user picks in the favorites area: a web favorite in the current tab, a new
// tab, a popup browser, a new window, the bottom of a split screen or the area's own browser; a
// program entry started through the process layer; a browser-in-browser window re-created.

#include <QString>

namespace forms {
class Node;
class TreeView;
} // namespace forms

namespace tavrin {

class frmBrowse;

// The favorites-area page shown (selected tab of TabStrip1(1)): 1 list, 2 area browser,
// 3 groups, 4 history, 5 browser in browser, 6 stopped popups, 7 search, 8 programs.
int FavoritesPage(frmBrowse& f);
// TreeView1(1) when it is shown, else TreeView1(0).
forms::TreeView& VisibleFavoritesTree(frmBrowse& f);

void OpenFavoriteNode(frmBrowse& f);
void OpenFavoriteInTab(frmBrowse& f, int Index); // Click of mnuopecur
void OpenFavoriteInPopup(frmBrowse& f);          // Click of mnupope
void OpenFavoriteInNewWindow(frmBrowse& f);      // Click of mnuopenew
void OpenFavoriteInSplitScreen(frmBrowse& f);    // Click of mnuopensp
void OpenInFavoritesArea(frmBrowse& f);          // Click of mnuopenfv
void ShowFavoriteUrl(frmBrowse& f, int Index);   // Click of mnusurl

namespace favorites {

// An address with "APPPATH" replaced by the data folder; a favorite named exactly "Desktop"
// opens the user's desktop folder whatever its stored address.
QString ExpandAddressMacros(const QString& address, const QString& nodeText,
                            const QString& dataFolder);
// The user's desktop folder (the "Desktop" shell folder setting, else ~/Desktop).
QString DesktopFolder();

// Starts a program entry ("<program file>^^<start folder>^^<state>^^..."): the file with its
// parameters as an argument vector, never through a shell, in its start folder when that
// exists; state nor, min or max (anything else starts nothing). True when a start was asked.
bool StartProgramEntry(const QString& entryText);

} // namespace favorites
} // namespace tavrin
