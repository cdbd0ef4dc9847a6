#pragma once

// The files of the two address lists and the list work that needs no window.

#include <QString>
#include <QStringList>

#include "platform/vb/files.h"

namespace tavrin {

// <data>/Qvaddr.txt: the typed-address history, one entry a line, oldest first.
QString TypedAddressFile(const QString& dataFolder);
// <data>/comboaddr.txt: the address boxes' drop-down list, most recent first.
QString AddressHistoryFile(const QString& dataFolder);

// The drop-down list with stored at the top and every other spelling of it (any case) gone.
QStringList DropDownListAfterAdding(const QStringList& lines, const QString& stored);
// The drop-down list without the lines equal to text in any case.
QStringList DropDownListAfterRemoving(const QStringList& lines, const QString& text);

// The stored form of a failed address ("%20" as a blank): what the typed lists hold for it.
QString FailedAddressKey(const QString& url);
// Whether a navigation error's status means the address is gone (404, 410).
bool NavigationErrorRemovesAddress(int StatusCode);
// Removes text (any case) from the drop-down list file; the boxes are not refilled. Fails,
// changing nothing, when the file is missing or cannot be rewritten.
vb::FileResult DeleteDropdownAddress(const QString& dataFolder, const QString& text);

} // namespace tavrin
