#pragma once

// Checks of what a user types into a list editor, shared by Tavrin and Quorrel.

#include <QString>

namespace lists {

// A box's text as one field of a list line: a "^" or a line break in it would split the line
// into other fields or entries when the list is read back.
QString listField(const QString& text);

// Pictures and videos keep a size: addresses holding .JPG, .JPEG, .MPG, .MPEG, .WMV or .AVI
// anywhere, in any case, and videos the browser plays itself (hasBrowserVideoEnding).
bool isPictureOrVideo(const QString& address);
// A size such an address may keep: blank (its own size) or "0" to "11" as written.
bool isPictureSize(const QString& size);

// A name the user typed that becomes part of a file name (a new list, a saved setting): refused
// when it is empty or holds a path separator, "..", a drive colon or a control character, so that
// nothing is written outside the program's folder.
bool isSafeFileNamePart(const QString& name);

} // namespace lists
