#pragma once

// The Size button's list of five text sizes, opened at the mouse pointer. A choice sets the text
// size of every browser of the window and of the first main window, or, on an image-viewer
// page, the size of its picture.

#include <QString>
#include <QStringList>

namespace tavrin {

class frmBrowse;

// The five entries, index = text size level 0..4.
QStringList TextSizeEntries();
// Opens the list (ddown "zoom") with the current size selected.
void ShowTextSizeList(frmBrowse& f);
// A choice of the list.
void ApplyTextSize(frmBrowse& f, int level);
// Whether an address shows an image-viewer page.
bool IsImageViewAddress(const QString& address);

} // namespace tavrin
