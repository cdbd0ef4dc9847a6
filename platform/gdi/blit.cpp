#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/detail.h"
#include "platform/gdi/raster.h"

namespace gdi {

namespace {

bool isMono(DC& dc)
{
    return dc.isMemoryDC() && dc.state().bitmap && dc.state().bitmap->mono;
}

// The pattern pixel of the destination's brush at (x, y).
struct Pattern {
    quint32 solid = 0xFF000000u;
    const QImage* image = nullptr;
    POINT origin;
    quint32 at(int x, int y) const
    {
        if (!image)
            return solid;
        const int w = image->width(), h = image->height();
        const int px = ((x - origin.x) % w + w) % w, py = ((y - origin.y) % h + h) % h;
        return raster::opaqueOf(reinterpret_cast<const quint32*>(image->constScanLine(py))[px]);
    }
};

Pattern patternOf(DC& dc, const raster::Surface& s)
{
    Pattern p;
    const detail::BrushObj& b = *dc.state().brush;
    p.origin = dc.state().brushOrg;
    if (b.style == BS_NULL)
        p.solid = 0xFF000000u;
    else if ((b.style == BS_PATTERN || b.style == BS_DIBPATTERN) && !b.pattern.isNull())
        p.image = &b.pattern;
    else
        p.solid = s.paint(b.color);
    return p;
}

// Runs a raster operation over dest (destination coordinates) with the source pixels in src,
// already converted to the destination's format (src is dest-sized; null when not used).
bool rasterOp(DC& dc, const QRect& dest, const QImage* src, DWORD rop)
{
    raster::Surface s = raster::surfaceOf(dc);
    if (!s.valid())
        return false;
    const unsigned code = (rop >> 16) & 0xFFu;
    const Pattern pat = patternOf(dc, s);
    s.forEachSpan(dest, [&](int y, int x0, int x1) {
        auto* row = reinterpret_cast<quint32*>(s.img->scanLine(y));
        const quint32* srow =
            src ? reinterpret_cast<const quint32*>(src->constScanLine(y - dest.top())) : nullptr;
        if (code == 0xCC && srow) { // plain copy
            std::memcpy(row + x0, srow + (x0 - dest.left()), size_t(x1 - x0) * 4);
            return;
        }
        for (int x = x0; x < x1; ++x) {
            const quint32 sp = srow ? srow[x - dest.left()] : 0;
            row[x] = raster::rop3(code, pat.at(x, y), sp, raster::opaqueOf(row[x]));
        }
    });
    raster::finish(dc, s);
    return true;
}

// The part ox, oy, pw x ph of the source rectangle scaled to w x h (nearest pixel; negative
// sizes mirror), converted for the destination: one-bit to colour gives the destination's text
// colour for black and its background colour for white; colour to one-bit gives white where the
// source has its context's background colour and black elsewhere. Only the part is worked out,
// so a huge stretch costs what its visible part does.
QImage sourcePatch(DC& src, DC& dest, int sx, int sy, int sw, int sh, int w, int h, qint64 ox,
                   qint64 oy, int pw, int ph)
{
    const QImage* img = src.target();
    if (!img || img->isNull() || w == 0 || h == 0 || sw == 0 || sh == 0 || pw <= 0 || ph <= 0)
        return {};
    const bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
    const qint64 aw = std::abs(qint64(w)), ah = std::abs(qint64(h));
    const qint64 asw = std::abs(qint64(sw)), ash = std::abs(qint64(sh));
    // A negative size runs back from the given corner, which stays inside.
    const qint64 left = sw < 0 ? qint64(sx) + sw + 1 : sx, top = sh < 0 ? qint64(sy) + sh + 1 : sy;
    QImage out(pw, ph, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    const bool srcMono = isMono(src), destMono = isMono(dest);
    const quint32 fore = pixelOf(dest.state().textColor), back = pixelOf(dest.state().bkColor);
    const quint32 srcBk = pixelOf(src.state().bkColor) & 0x00FFFFFFu;
    const qint64 iw = img->width(), ih = img->height();
    for (int y = 0; y < ph; ++y) {
        qint64 yy = ((oy + y) * ash) / ah;
        if (mirrorY)
            yy = ash - 1 - yy;
        const int syy = int(std::clamp<qint64>(top + yy, 0, ih - 1));
        const auto* srow = reinterpret_cast<const quint32*>(img->constScanLine(syy));
        auto* orow = reinterpret_cast<quint32*>(out.scanLine(y));
        for (int x = 0; x < pw; ++x) {
            qint64 xx = ((ox + x) * asw) / aw;
            if (mirrorX)
                xx = asw - 1 - xx;
            const int sxx = int(std::clamp<qint64>(left + xx, 0, iw - 1));
            quint32 v = raster::opaqueOf(srow[sxx]);
            if (srcMono && !destMono)
                v = (v & 0x00FFFFFFu) ? back : fore;
            else if (!srcMono && destMono)
                v = (v & 0x00FFFFFFu) == srcBk ? 0xFFFFFFFFu : 0xFF000000u;
            orow[x] = v;
        }
    }
    return out;
}

// The part of the box x, y, width x height (a negative size runs back from x or y, the corner
// itself left out) that lies on dc's surface, worked out without overflow; empty when none.
QRect visiblePart(DC& dc, qint64 x, qint64 y, qint64 width, qint64 height)
{
    const QImage* img = dc.target();
    if (!img || img->isNull())
        return {};
    const qint64 l = width < 0 ? x + width + 1 : x, t = height < 0 ? y + height + 1 : y;
    return raster::cutTo(l, t, l + std::abs(width), t + std::abs(height), img->rect());
}

} // namespace

bool PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || raster::ropUsesSource((rop >> 16) & 0xFFu))
        return false;
    // A negative size runs back from x or y, which then stays inside.
    const qint64 l = width < 0 ? qint64(x) + width : x, t = height < 0 ? qint64(y) + height : y;
    const QImage* img = dc->target();
    if (!img || img->isNull())
        return false;
    return rasterOp(
        *dc,
        raster::cutTo(l, t, l + std::abs(qint64(width)), t + std::abs(qint64(height)), img->rect()),
        nullptr, rop);
}

bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop)
{
    DC* d = detail::dcFrom(dest);
    if (!d)
        return false;
    const unsigned code = (rop >> 16) & 0xFFu;
    if (!d->target() || d->target()->isNull())
        return false;
    const QRect vis = visiblePart(*d, x, y, width, height);
    if (!raster::ropUsesSource(code))
        return rasterOp(*d, vis, nullptr, rop);
    DC* s = detail::dcFrom(src);
    if (!s)
        return false;
    if (width == 0 || height == 0 || vis.isEmpty())
        return true;
    const qint64 left = width < 0 ? qint64(x) + width + 1 : x;
    const qint64 top = height < 0 ? qint64(y) + height + 1 : y;
    QImage patch = sourcePatch(*s, *d, srcX, srcY, srcWidth, srcHeight, width, height,
                               vis.left() - left, vis.top() - top, vis.width(), vis.height());
    if (patch.isNull())
        return false;
    return rasterOp(*d, vis, &patch, rop);
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    DC* d = detail::dcFrom(dest);
    if (!d)
        return false;
    const unsigned code = (rop >> 16) & 0xFFu;
    if (!raster::ropUsesSource(code))
        return PatBlt(dest, x, y, width, height, rop);
    DC* s = detail::dcFrom(src);
    if (!s || !s->target() || s->target()->isNull() || !d->target() || d->target()->isNull())
        return false;
    if (width <= 0 || height <= 0)
        return true;
    // Only the part that the source has is transferred, and of that only what lands on the
    // destination's surface.
    const QRect have =
        raster::cutTo(srcX, srcY, qint64(srcX) + width, qint64(srcY) + height, s->target()->rect());
    if (have.isEmpty())
        return true;
    const qint64 dx = qint64(x) + (have.left() - srcX), dy = qint64(y) + (have.top() - srcY);
    const QRect vis = visiblePart(*d, dx, dy, have.width(), have.height());
    if (vis.isEmpty())
        return true;
    QImage patch =
        sourcePatch(*s, *d, have.left(), have.top(), have.width(), have.height(), have.width(),
                    have.height(), vis.left() - dx, vis.top() - dy, vis.width(), vis.height());
    if (patch.isNull())
        return false;
    return rasterOp(*d, vis, &patch, rop);
}

// ---- gradients ----

namespace {

// Channel k of a ramp of n + 1 steps from a to b (16-bit channels), as an 8-bit value.
inline quint32 rampChannel(int a, int b, int k, int n)
{
    const qint64 v = n > 0 ? a + (qint64(b - a) * k) / n : a;
    return quint32(v >> 8) & 0xFFu;
}

} // namespace

bool GradientFill(HDC hdc, const TRIVERTEX* vertices, UINT vertexCount, const void* mesh,
                  UINT meshCount, UINT mode)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
        return false;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid())
        return false;
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (UINT m = 0; m < meshCount; ++m) {
        if (rects[m].UpperLeft >= vertexCount || rects[m].LowerRight >= vertexCount)
            return false;
        TRIVERTEX a = vertices[rects[m].UpperLeft];
        TRIVERTEX b = vertices[rects[m].LowerRight];
        // The colours stay with their corners whichever way round the corners are given.
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        if (horizontal ? a.x > b.x : a.y > b.y)
            std::swap(a, b);
        const QRect r(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                      QPoint(std::max(a.x, b.x) - 1, std::max(a.y, b.y) - 1));
        if (r.isEmpty())
            continue;
        const int steps = (horizontal ? r.width() : r.height()) - 1;
        // Only the visible steps of the ramp are worked out.
        const QRect vis = r & s.bounds;
        if (vis.isEmpty())
            continue;
        const int first = horizontal ? vis.left() - r.left() : vis.top() - r.top();
        const int last = horizontal ? vis.right() - r.left() : vis.bottom() - r.top();
        std::vector<quint32> ramp(size_t(last - first + 1));
        for (int k = first; k <= last; ++k) {
            quint32 px = 0xFF000000u | (rampChannel(a.Red, b.Red, k, steps) << 16) |
                         (rampChannel(a.Green, b.Green, k, steps) << 8) |
                         rampChannel(a.Blue, b.Blue, k, steps);
            if (s.mono) {
                const int sum = int((px >> 16) & 0xFF) + int((px >> 8) & 0xFF) + int(px & 0xFF);
                px = sum >= 3 * 128 ? 0xFFFFFFFFu : 0xFF000000u;
            }
            ramp[size_t(k - first)] = px;
        }
        const int origin = horizontal ? r.left() + first : r.top() + first;
        s.forEachSpan(vis, [&](int y, int x0, int x1) {
            auto* row = reinterpret_cast<quint32*>(s.img->scanLine(y));
            if (horizontal)
                std::memcpy(row + x0, ramp.data() + (x0 - origin), size_t(x1 - x0) * 4);
            else
                std::fill(row + x0, row + x1, ramp[size_t(y - origin)]);
        });
    }
    raster::finish(*dc, s);
    return true;
}

// ---- device-independent bitmaps ----

namespace {

using raster::dibStride;

// GetDIBits and SetDIBits move 24- or 32-bit uncompressed rows as wide as the bitmap.
bool dibFitsBitmap(const BITMAPINFOHEADER& h, const QImage& img)
{
    return (h.biBitCount == 24 || h.biBitCount == 32) && h.biCompression == BI_RGB &&
           h.biWidth == img.width() && h.biHeight != 0;
}

// Calls row(y, j) for each of `lines` DIB scan lines from startScan that the bitmap has, with y
// the image row of scan line startScan + j (scan lines count from the bottom when the height is
// positive). Returns how many lines it visited.
template <typename Row>
int forEachScanLine(const BITMAPINFOHEADER& h, int height, UINT startScan, UINT lines, Row row)
{
    int copied = 0;
    for (UINT j = 0; j < lines; ++j) {
        const int scan = int(startScan + j);
        if (scan >= height)
            break;
        row(h.biHeight > 0 ? height - 1 - scan : scan, j);
        ++copied;
    }
    return copied;
}

} // namespace

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage)
{
    auto bmp = detail::find<detail::BitmapObj>(bitmap, detail::Kind::Bitmap);
    if (!detail::dcFrom(hdc) || !bmp || !info || usage != DIB_RGB_COLORS)
        return 0;
    const QImage& img = bmp->image;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) {
        // Only the description is asked for.
        h.biSize = 40;
        h.biWidth = img.width();
        h.biHeight = img.height();
        h.biPlanes = 1;
        if (h.biBitCount != 24 && h.biBitCount != 32)
            h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(dibStride(img.width(), h.biBitCount) * img.height());
        return img.height();
    }
    if (!dibFitsBitmap(h, img))
        return 0;
    const int bpp = h.biBitCount / 8;
    const int stride = dibStride(img.width(), h.biBitCount);
    auto* out = static_cast<unsigned char*>(bits);
    return forEachScanLine(h, img.height(), startScan, lines, [&](int y, UINT j) {
        const auto* row = reinterpret_cast<const quint32*>(img.constScanLine(y));
        unsigned char* o = out + size_t(j) * stride;
        for (int x = 0; x < img.width(); ++x, o += bpp) {
            const quint32 v = raster::opaqueOf(row[x]);
            o[0] = v & 0xFF;
            o[1] = (v >> 8) & 0xFF;
            o[2] = (v >> 16) & 0xFF;
            if (bpp == 4)
                o[3] = 0;
        }
    });
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage)
{
    auto bmp = detail::find<detail::BitmapObj>(bitmap, detail::Kind::Bitmap);
    if (!bmp || !bits || !info || usage != DIB_RGB_COLORS)
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    QImage& img = bmp->image;
    if (!dibFitsBitmap(h, img))
        return 0;
    (void)hdc;
    const int bpp = h.biBitCount / 8;
    const int stride = dibStride(img.width(), h.biBitCount);
    const auto* in = static_cast<const unsigned char*>(bits);
    const bool mono = bmp->mono;
    return forEachScanLine(h, img.height(), startScan, lines, [&](int y, UINT j) {
        auto* row = reinterpret_cast<quint32*>(img.scanLine(y));
        const unsigned char* s = in + size_t(j) * stride;
        for (int x = 0; x < img.width(); ++x, s += bpp) {
            quint32 v = raster::pixelFromBgr(s);
            if (mono) {
                const int sum = s[0] + s[1] + s[2];
                v = sum >= 3 * 128 ? 0xFFFFFFFFu : 0xFF000000u;
            }
            row[x] = v;
        }
    });
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    DC* d = detail::dcFrom(hdc);
    if (!d || !info || usage != DIB_RGB_COLORS)
        return 0;
    QImage img = raster::imageFromDib(info->bmiHeader, bits);
    if (img.isNull())
        return 0;
    // In a bottom-up image the source rectangle is measured from the bottom-left corner.
    const int top = info->bmiHeader.biHeight > 0 ? img.height() - srcY - std::abs(srcHeight) : srcY;
    DC tmp(&img);
    if (!StretchBlt(hdc, x, y, width, height, tmp.hdc(), srcX, top, srcWidth, srcHeight, rop))
        return 0;
    return std::abs(srcHeight);
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage)
{
    DC* d = detail::dcFrom(hdc);
    if (!d || !info || usage != DIB_RGB_COLORS || startScan != 0)
        return 0;
    BITMAPINFOHEADER h = info->bmiHeader;
    // The buffer holds the given number of rows from the first scan line.
    h.biHeight = h.biHeight > 0 ? int(lines) : -int(lines);
    QImage img = raster::imageFromDib(h, bits);
    if (img.isNull())
        return 0;
    const int top = info->bmiHeader.biHeight > 0 ? img.height() - srcY - int(height) : srcY;
    DC tmp(&img);
    if (!BitBlt(hdc, x, y, int(width), int(height), tmp.hdc(), srcX, top, SRCCOPY))
        return 0;
    return int(lines);
}

} // namespace gdi
