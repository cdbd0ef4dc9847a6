#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <utility>

// Text read off a picture of the screen by OCR (tesseract), as a person reads it: for captions,
// menus and lines whose words a check needs.
namespace e2e {

// Whether tesseract is installed; without it every reading is empty.
bool haveOcr();
// The text of `picture`, enlarged `scale` times, read as one block; blanks made single.
QString readText(const QImage& picture, int scale = 3);
// The words of `picture`, each with its place; `origin` is where the picture's top-left corner
// lies on the screen, so that the places are screen points.
QList<std::pair<QString, QRect>> readWords(const QImage& picture, QPoint origin, int scale = 3);

} // namespace e2e
