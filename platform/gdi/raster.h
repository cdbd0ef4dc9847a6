#pragma once

// Internal to platform/gdi: pixel-exact work on a context's image, inside its clipping.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <algorithm>

#include "platform/gdi/detail.h"

namespace gdi::raster {

// The drawable surface of a context for one call.
struct Surface {
    QImage* img = nullptr;
    bool mono = false;
    QRect bounds;
    bool hasClip = false;
    QRegion clip; // the clipping inside the bounds, when hasClip
    QRect dirty;

    bool valid() const { return img && !img->isNull(); }
    bool contains(int x, int y) const
    {
        return bounds.contains(x, y) && (!hasClip || clip.contains(QPoint(x, y)));
    }
    // The pixel value a colour paints on this surface (black or white on a one-bit bitmap).
    quint32 paint(COLORREF c) const;
    quint32 pixel(int x, int y) const
    {
        return reinterpret_cast<const quint32*>(img->constScanLine(y))[x];
    }
    void put(int x, int y, quint32 px) { reinterpret_cast<quint32*>(img->scanLine(y))[x] = px; }
    void setPixel(int x, int y, quint32 px)
    {
        if (contains(x, y)) {
            put(x, y, px);
            dirty |= QRect(x, y, 1, 1);
        }
    }
    // Calls f(y, x0, x1) for every run of pixels of r inside the surface and its clipping
    // (x1 outside the run).
    template <class F> void forEachSpan(const QRect& r, F f)
    {
        const QRect rr = r & bounds;
        if (rr.isEmpty())
            return;
        dirty |= rr;
        if (!hasClip) {
            for (int y = rr.top(); y <= rr.bottom(); ++y)
                f(y, rr.left(), rr.right() + 1);
            return;
        }
        const QRegion part = clip & rr;
        for (const QRect& c : part)
            for (int y = c.top(); y <= c.bottom(); ++y)
                f(y, c.left(), c.right() + 1);
    }
    void fillRect(const QRect& r, quint32 px)
    {
        forEachSpan(r, [&](int y, int x0, int x1) {
            auto* row = reinterpret_cast<quint32*>(img->scanLine(y));
            std::fill(row + x0, row + x1, px);
        });
    }
};

// The part of the box left..right, top..bottom (right and bottom outside) that lies in area, in
// 64-bit arithmetic: boxes given with far-away or extreme corners are cut before any pixel or
// QRect arithmetic sees them. Empty when they do not meet.
inline QRect cutTo(qint64 left, qint64 top, qint64 right, qint64 bottom, const QRect& area)
{
    const qint64 l = std::max<qint64>(left, area.left());
    const qint64 t = std::max<qint64>(top, area.top());
    const qint64 r = std::min<qint64>(right, qint64(area.right()) + 1);
    const qint64 b = std::min<qint64>(bottom, qint64(area.bottom()) + 1);
    if (l >= r || t >= b)
        return {};
    return QRect(QPoint(int(l), int(t)), QPoint(int(r - 1), int(b - 1)));
}

Surface surfaceOf(DC& dc);
// Tells the context's owner what changed.
void finish(DC& dc, const Surface& s);

// Fills r with a brush (solid or pattern from the brush origin); a null brush paints nothing.
void fillWithBrush(Surface& s, const QRect& r, const detail::BrushObj& brush, POINT origin);

// One-pixel line from (x0, y0) to (x1, y1), the end point left out, in the pen's style.
void drawThinLine(Surface& s, int x0, int y0, int x1, int y1, const detail::PenObj& pen,
                  const detail::DcState& st);

// A ternary raster operation on three pixels (pattern, source, destination); alpha opaque.
inline quint32 rop3(unsigned code, quint32 p, quint32 s, quint32 d)
{
    quint32 r = 0;
    for (int i = 0; i < 8; ++i) {
        if (code & (1u << i))
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return (r & 0x00FFFFFFu) | 0xFF000000u;
}
inline bool ropUsesSource(unsigned code)
{
    return ((code >> 2) & 0x33u) != (code & 0x33u);
}
inline bool ropUsesPattern(unsigned code)
{
    return ((code >> 4) & 0x0Fu) != (code & 0x0Fu);
}

// Bytes of one row of a device-independent bitmap: rows are padded to 4 bytes.
inline int dibStride(int width, int bits)
{
    return ((width * bits + 31) / 32) * 4;
}

// The opaque pixel of one DIB pixel, stored blue, green, red.
inline quint32 pixelFromBgr(const unsigned char* s)
{
    return 0xFF000000u | (quint32(s[2]) << 16) | (quint32(s[1]) << 8) | s[0];
}

// 24- or 32-bit BI_RGB rows (padded to 4 bytes, bottom-up when the height is positive) as an
// opaque image; null for other formats or sizes.
QImage imageFromDib(const BITMAPINFOHEADER& h, const void* bits);

// A pixel as it reads after the alpha is taken off (premultiplied storage).
inline quint32 opaqueOf(quint32 px)
{
    const quint32 a = px >> 24;
    if (a == 255)
        return px;
    if (a == 0)
        return 0xFF000000u;
    const QRgb u = qUnpremultiply(px);
    return 0xFF000000u | (u & 0x00FFFFFFu);
}

} // namespace gdi::raster
