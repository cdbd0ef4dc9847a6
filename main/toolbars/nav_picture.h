#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// The navigation picture of Toolbar mode: the profile's animated busy picture shown in the small
// browser pane WebBrowser9(0) through one of two tiny generated pages in the data folder
// (Browsehtm1.htm for 22 x 22, Browsehtm2.htm for 32 x 32) whose body colour or gradient
// matches the toolbar look.

// What the toolbar gradients say about the navigation picture.
struct NavGradient {
    QString graddir;       // "1" top down, "2" bottom up, "3" out to middle, "4" middle to out
    QString gradint;       // "x" = intensify
    bool allItems = false; // "Gradient On/Off All Items" checked
    bool navImage = false; // "Gradient On/Off Navigation Image" checked
};
// The window's gradient settings for the navigation picture.
NavGradient CurrentNavGradient(frmBrowse& f);

// Writes both pages, then reloads the pane (ReentryMode "zz": only when the body colour
// changed, and without a new layout).
void WriteNavImagePages(frmBrowse& f);
void WriteNavImagePages(frmBrowse& f, const NavGradient& gradient);
// In Toolbar mode loads the chosen page into the pane; nothing else.
void ReloadNavImagePage(frmBrowse& f);
// Click of mnulnav(Index): 0 "Large Navigation Image", 1 a separator.
void ToggleLargeNavImage(frmBrowse& f, int index);
// The page the pane shows: the large one when asked for, or in full screen with large icons and
// without the full-screen toolbars.
QString NavImagePagePath(frmBrowse& f);
// The picture as the page's img source: a file URL, escaped for the single-quoted attribute.
QString NavImageSource(const QString& picturePath);
// The same for the pages of dataFolder, which its own scheme serves: the name under which the
// picture is shared with the folder's pages, or the file URL when it cannot be shared.
QString NavImageSource(const QString& dataFolder, const QString& picturePath);

} // namespace tavrin
