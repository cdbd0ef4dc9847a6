#pragma once

// The program's own toolbar artwork: every toolbar picture, built-in list picture and icon file
// of the icon sets is a small pictogram drawn here with QPainter, so nothing has to be shipped
// as a binary picture and every size is drawn sharp. Only QtGui is used, so the build-time
// icon-file maker links this file alone.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tavrin::art {

// The look of one family of pictures: the colours and the tile drawn behind the pictogram.
struct PictogramStyle {
    QColor fill;   // main body colour
    QColor fill2;  // second colour (window bodies, pages, inner parts)
    QColor line;   // outlines
    QColor accent; // arrows, marks and badges
    int tile = 0;  // 0 none, 1 rounded square, 2 disc
    QColor tileColour;
    double lineWidth = 1.6; // outline width in units of a 32-unit box
};

// The named families: "builtin" (the window's own lists), "ie" (the IE-look set), "d2" to "d6"
// (Icon Sets 1 and 3 to 6), "d8" and "d9" (the program's own sets). Unknown names give
// "builtin".
PictogramStyle StyleNamed(const QString& family);

// The glyph names the painter knows (back, forward, stop, refresh, home, ...).
QStringList GlyphNames();

// One pictogram, side x side pixels, transparent around it. An unknown glyph draws a page.
QImage DrawPictogram(const QString& glyph, int side, const PictogramStyle& style);
QImage DrawPictogram(const QString& glyph, int side, const QString& family);

} // namespace tavrin::art
