#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "controls/common/picture.h"
#include "platform/win/types.h"

namespace controls {

class Surface;

// Screen twips per pixel at normal density.
constexpr int kTwipsPerPixel = 15;

// What TranslateColorChecked answers for a colour it cannot translate (-1: every channel 255).
constexpr win::ColorValue kTranslateFailed = 0xFFFFFFFFu;

// The plain red-green-blue value of a colour value; system colours (top bit set) resolve to the
// current colour of that element. 0 when the value cannot be translated.
win::ColorValue TranslateColor(win::ColorValue colour);
// As TranslateColor, but kTranslateFailed (-1) when the value cannot be translated.
win::ColorValue TranslateColorChecked(win::ColorValue colour);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
long RoundHalfEven(double v);

// Mixes two colour values: weight 255 gives colour1, 0 gives colour2. Both are translated first
// (a failed translation counts as -1). Each channel is w*c1/255 + c2*(255-w)/255, rounded half to
// even.
win::ColorValue BlendColors(win::ColorValue colour1, win::ColorValue colour2, int weight);

// Paints a linear gradient into (x, y, w, h) pixels from colour1 to colour2 (both plain):
// direction 1 left to right, 3 top to bottom, 5 top-left to bottom-right, 6 bottom-left to
// top-right; any other direction paints black. One ramp, one block transfer.
void GradientFill(Surface& dc, int x, int y, int w, int h, win::ColorValue colour1,
                  win::ColorValue colour2, int direction);

// The shared gradient painter of bars, buttons and the clock face. x and y are pixels, width and
// height twips. Mode 0 paints nothing; 2 and 4 paint two mirrored halves. With equal colours a
// second colour is made from gradcolr, or white when gradint is "x", or a light tint.
void PaintGradient(Surface& dc, int x, int y, double widthTwips, double heightTwips,
                   win::ColorValue colour1, win::ColorValue colour2, int mode, bool reverse,
                   const QString& graddir, const QString& gradint, win::ColorValue gradcolr);

// Fills `ramp` with a colour ramp colour1 -> colour2 (-> colour1 ... with repeats) and returns
// the steps used. repeats 0 raises the division error to the caller.
int BuildColorRamp(win::ColorValue colour1, win::ColorValue colour2, int steps, double repeats,
                   std::vector<win::ColorValue>& ramp);

// a / b; division by zero raises error 11 to the caller.
double SafeDivide(double a, double b);

// The desktop's icon for a file as a picture (sizeFlag 1 = small 16 x 16, else large 32 x 32).
// A missing file gives an empty picture, which image lists refuse.
Picture GetFileIconPicture(const QString& path, int sizeFlag);

// The version text of the system's browser library; this platform has none, so the numbers read
// 0 as when the version call fails.
QString GetIEVersionText();
int GetShlwapiMajorVersion();

} // namespace controls
