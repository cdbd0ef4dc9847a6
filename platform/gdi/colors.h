#pragma once

#include <QColor>
#include <functional>

#include "platform/gdi/types.h"

namespace gdi {

// Colours given to the drawing calls may name a system colour (top bit set, index in the low
// byte). They are resolved when the call draws, through the shared system-colour table
// (win::GetSysColor), so a later change of the system colours shows in the next drawing.
// setSystemColorSource puts another source in its place (a test); null puts the table back.
using SystemColorSource = std::function<COLORREF(int index)>;
void setSystemColorSource(SystemColorSource source);

// The freshly installed value of system colour index (0..30); black for an unknown index.
COLORREF defaultSystemColor(int index);
// The current colour of system colour index.
COLORREF sysColor(int index);

// A plain 0x00BBGGRR colour: a system colour is looked up, any other value keeps its low three
// bytes (the high byte of a plain colour carries nothing for drawing).
COLORREF resolveColor(COLORREF c);

// The opaque pixel value (0xAARRGGBB) of a colour, after resolving it.
inline unsigned int pixelOf(COLORREF c)
{
    const COLORREF p = resolveColor(c);
    return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
inline QColor qcolorOf(COLORREF c)
{
    return QColor::fromRgb(pixelOf(c));
}
// The colour value of a pixel (alpha dropped).
inline COLORREF colorOfPixel(unsigned int px)
{
    return ((px >> 16) & 0xFFu) | (px & 0xFF00u) | ((px & 0xFFu) << 16);
}

} // namespace gdi
