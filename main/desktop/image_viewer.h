#pragma once

// File Open and the image-viewer page: a JPG picture opened in a tab is shown through a small
// generated page in the data folder (Z_JPGQvVIEW_<name>.htm) whose picture size the text-size
// list changes. Other kinds the browser shows open as they are; the rest go to the desktop.

#include <QSize>
#include <QString>
#include <QStringList>

namespace tavrin {

class TavrinSession;
class frmBrowse;

inline constexpr char kViewerPagePrefix[] = "Z_JPGQvVIEW_";

// The picture size for a size index 0..4 (width and height exchanged when swapped); an empty
// size outside 0..4.
QSize ImageViewSize(int index, bool swapped);
// Whether a file of this name opens in the browser (by the upper-cased text after its last ".").
bool OpensInBrowser(const QString& fileName);
// The viewer page's path for a picture: <data>/Z_JPGQvVIEW_<name>.htm.
QString ImageViewPagePath(const QString& dataFolder, const QString& picture);
// What the viewer page's <img> names for a picture: its encoded file address, which the data
// folder's scheme shares with the page (and only that picture) whenever it serves the page.
QString ImageViewPictureSource(const QString& picture);
// The three lines of a new viewer page (the second is left out for a size index outside 0..4).
QStringList ImageViewPageLines(const QString& source, int index, bool swapped);
// Writes the viewer page of a picture; empty when it could not be written.
QString WriteImageViewPage(TavrinSession& s, const QString& picture);

// The viewer page an address names, when it is one of the program's own: a local file in the
// data folder whose name starts with Z_JPGQvVIEW_ and ends .htm. Empty for anything else, so
// that no page outside the data folder is ever rewritten.
QString OwnViewerPageOf(const QString& dataFolder, const QString& address);
// Keeps a generated viewer page (Z_JPGQvVIEW_<name>.htm, which the clean-up at exit deletes)
// under its name without the "Z_". A kept page of that name showing the same picture is
// replaced by this one; one showing another picture is left alone and this page takes the
// first free "JPGQvVIEW_<name> (n).htm". Returns the kept page's path; empty when nothing could
// be kept (the generated page then stays as it was).
QString KeepImageViewPage(const QString& generated);
// Rewrites a viewer page for size index i: line 1 kept, line 2 up to its "width" followed by the
// new size, the fixed line 3. The new page replaces the old one whole; nothing changes when the
// page cannot be read. Returns whether the page was rewritten.
bool ResizeImageViewPage(TavrinSession& s, const QString& address, int index);

// mnuope (Alt+K): asks for a file and opens it.
void OpenFile(frmBrowse& f);

} // namespace tavrin
