#pragma once

#include <QRegion>
#include <QString>
#include <cstdint>

#include "platform/gdi/types.h"
#include "platform/win/types.h"

// The small colour, drawing and window routines shared by the XP-look engine and its painters.
// Colours are blue-green-red values; a value with the top bit set names a system colour.
namespace controls::xp {

using gdi::COLORREF;
using gdi::HDC;
using gdi::RECT;
using gdi::TRIVERTEX;
using win::HWND;

// Rounds halves to the even neighbour, as the painters' formulas expect.
int RoundHalfEven(double v);

// Low word: the value's low 16 bits, signed; high word: the value / 65536 rounded halves to even.
void SplitWords(std::int32_t value, int& highWord, int& lowWord);
// A system colour becomes its current colour; any other value is returned as it is.
COLORREF OleToRgb(COLORREF colour);
// Red, green and blue of the colour, each in the high byte of its 16-bit channel; alpha 0.
void RgbToTriVertex(TRIVERTEX& out, COLORREF colour);
// Red and green move by the amount, blue by amount x blue / 192; clamped at 255 going up and at
// 0 going down.
COLORREF ShiftColor(COLORREF colour, int amount);
// Each channel becomes amount + channel x (255 - amount) / 255: 0 keeps the colour, 255 is white.
COLORREF BlendToWhite(COLORREF colour, int amount);

// A one-pixel solid line, its end point left out.
void DrawLine(int x1, int y1, int x2, int y2, HDC hdc, COLORREF colour);
// A two-colour gradient over (x, y, width, height): mode 0 left to right, 1 top to bottom.
void GradientRect(HDC hdc, int x, int y, int width, int height, const TRIVERTEX& first,
                  const TRIVERTEX& second, int mode);
// The same with plain colours.
void GradientColours(HDC hdc, int x, int y, int width, int height, COLORREF first, COLORREF second,
                     int mode);
// A one-pixel frame along the inside of the rectangle.
void FrameRectColor(const RECT& r, COLORREF colour, HDC hdc);
// Fills the rectangle, right and bottom left out.
void FillRectColor(const RECT& r, COLORREF colour, HDC hdc);
void SetPixelColor(HDC hdc, int x, int y, COLORREF colour);

// Selects a font of the face (at most 32 characters) at the size in points; returns the font
// that was selected before, to be handed to RestoreFont once the caller has drawn.
std::intptr_t SelectItemFont(HDC hdc, double sizePoints, bool italic, const QString& face,
                             bool underline);
void RestoreFont(HDC hdc, std::intptr_t previous);

// The window's text, its class name (the names the engine chooses a kind by), and whether the
// pointer is over it.
QString GetWindowCaption(HWND hwnd);
QString GetWindowClass(HWND hwnd);
bool IsMouseOver(HWND hwnd);
// 1 when a check box or option button has its caption on the left, else 0.
int IsLeftText(HWND hwnd);
// Takes the control's own border away: the engine paints a themed one instead.
void RemoveBorder(HWND hwnd);
// The rectangle (0, 0)-(right, bottom) less three pixels at each corner.
QRegion RoundedCornersRegion(const RECT& r);
// Gives the window that region.
void RoundWindowCorners(const RECT& r, HWND hwnd);
// The client size of a window (0 x 0 for no window).
RECT ClientRectOf(HWND hwnd);
// Invalidates every option button beside the given window.
void RepaintOptionButtons(HWND parent);

} // namespace controls::xp
