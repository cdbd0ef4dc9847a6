#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "controls/common/picture.h"
#include "platform/win/types.h"

namespace controls {

class Surface;

// The toolbar's pixel routines. Colours may be system colours unless a routine says "plain".

// Same rule as BlendColors: w = 255 gives c1, 0 gives c2; a colour that cannot be translated
// counts as 0 (black).
win::ColorValue MixColors(win::ColorValue c1, win::ColorValue c2, int w);

// A w x h block at (x, y) from start to end (plain colours): direction 1 left to right, 3 top to
// bottom, 5 top-left to bottom-right, 6 bottom-left to top-right; other directions paint nothing.
void RenderGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue start,
                    win::ColorValue end, int direction);

// Button faces and the bar's first background pass: type 0 nothing; equal colours a solid fill;
// otherwise from c2 to the slightly lightened button face (c1 takes no part); 2 and 4 mirrored.
void FillButtonGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue c1,
                        win::ColorValue c2, int type);
// Mode-7 faces and the second background pass: equal colours (or type 0 with equal colours) a
// solid fill; otherwise from c2 to c1; 2 and 4 mirrored.
void FillBackGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue c1,
                      win::ColorValue c2, int type);

// Tiles a bitmap over (left, top)-(right, bottom) from (left, top); icons and empty pictures
// paint nothing.
void TileBackground(const Picture& picture, Surface& dc, int left, int top, int right, int bottom);

// Draws a picture in grey ((r + g + b) / 3) stretched to w x h (-1 = its own size); an icon keeps
// its mask. True when drawn.
bool PaintGrayScale(Surface& dc, const Picture& picture, int left, int top, int width, int height);

// Draws the picture's shape in one flat grey (128, 128, 128).
void DrawMonoImage(Surface& dc, const Picture& picture, int x, int y, int w, int h);

// Splits a caption into lines that fit `width` pixels in the given font. Break characters are all
// but A-Z, a-z and "_"; lines are trimmed.
QStringList WrapCaption(const QString& text, int width, const QFontMetrics& fm);

} // namespace controls
