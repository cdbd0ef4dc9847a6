#pragma once

// Which pictogram stands behind each picture the toolbars use: the keys of the window's
// built-in list ImageList1, of the two IE-look lists, and every icon file of the icon sets
// (written into the program folder at build time and copied to the data folder at first start).
// Only QtGui is used: the build-time icon-file maker compiles this file too.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace tavrin::art {

// The 87 keys of ImageList1, in the list's order.
QStringList BuiltInKeys();
// The pictogram of a built-in key ("a7" is the back arrow, "onen" the number 1, ...).
QString BuiltInGlyph(const QString& key);
// The IE-look lists: the 29 large (24 px) keys of ImageList2(2) and the 44 small keys of
// ImageList2(3).
QStringList IeLargeKeys();
QStringList IeSmallKeys();
// The pictogram of a toolbar key ("back", "webtb", "a17", "back1", ...).
QString ToolbarGlyph(const QString& key);

// The built-in picture of a key at a size (the window's lists and the picture buttons).
QImage BuiltInPicture(const QString& key, int side = 16);
// A picture of the IE-look family.
QImage IePicture(const QString& key, int side);

// The files of the program's own sets by toolbar key: set 1's small and large file ("d8") and
// set 2's one file ("d9"). A key may stand more than once; its first row names its files.
struct OwnIconFiles {
    const char* key;
    const char* small8;
    const char* large8;
    const char* both9;
};
std::span<const OwnIconFiles> OwnIconSetFiles();

// One icon file of the icon sets: its name in the data folder and what it shows.
struct IconFileArt {
    QString file;
    QString glyph;
    QString family;
};
QList<IconFileArt> IconSetFileArt();

// Writes an icon file holding the given pictures (one entry per picture, 32-bit with an
// alpha channel and its mask). Whole-file write; false when it could not be written.
bool WriteIconFile(const QString& path, const QList<QImage>& pictures);

// Writes every icon file of the sets into a folder, at 16, 24 and 32 pixels; the number of
// files written, or -1 when one could not be written.
int WriteIconSetFiles(const QString& folder);

} // namespace tavrin::art
