#include "platform/gdi/dc.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/gdi/detail.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/raster.h"

namespace gdi {

namespace {

// Never destroyed: contexts in static objects may go away at exit after it.
std::unordered_map<HDC, DC*>& dcTable()
{
    static auto* t = new std::unordered_map<HDC, DC*>;
    return *t;
}

std::unordered_map<HDC, std::unique_ptr<DC>>& memoryDcs()
{
    static std::unordered_map<HDC, std::unique_ptr<DC>> t;
    return t;
}

void initState(detail::DcState& st)
{
    st.penHandle = GetStockObject(BLACK_PEN);
    st.pen = detail::find<detail::PenObj>(st.penHandle, detail::Kind::Pen);
    st.brushHandle = GetStockObject(WHITE_BRUSH);
    st.brush = detail::find<detail::BrushObj>(st.brushHandle, detail::Kind::Brush);
    st.fontHandle = GetStockObject(DEFAULT_GUI_FONT);
    st.font = detail::find<detail::FontObj>(st.fontHandle, detail::Kind::Font);
}

} // namespace

DC::DC(QImage* target) : state_(std::make_unique<detail::DcState>())
{
    // Context handles share the numbering of the object table: no handle means two things.
    handle_ = detail::reserveHandle();
    initState(*state_);
    setTarget(target);
    dcTable()[handle_] = this;
}

DC::DC(MemoryTag) : memory_(true), state_(std::make_unique<detail::DcState>())
{
    handle_ = detail::reserveHandle();
    initState(*state_);
    state_->bitmap = detail::stockMonoBitmap();
    state_->bitmapHandle = detail::stockMonoBitmapHandle();
    dcTable()[handle_] = this;
}

DC::~DC()
{
    if (state_->bitmap && !state_->bitmap->stock)
        --state_->bitmap->selectedIn;
    dcTable().erase(handle_);
}

QImage* DC::target() const
{
    if (memory_)
        return state_->bitmap ? &state_->bitmap->image : nullptr;
    return external_;
}

void DC::setTarget(QImage* image)
{
    if (memory_)
        return;
    external_ = image;
    if (image && !image->isNull() && image->format() != QImage::Format_ARGB32_Premultiplied &&
        image->format() != QImage::Format_RGB32)
        *image = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DC::setChangedCallback(std::function<void(const QRect&)> fn)
{
    changed_ = std::move(fn);
}

void DC::notifyChanged(const QRect& r)
{
    if (changed_ && !r.isEmpty())
        changed_(r);
}

DC* dcFromHandle(HDC hdc)
{
    auto it = dcTable().find(hdc);
    return it == dcTable().end() ? nullptr : it->second;
}

namespace detail {
DcState& stateOf(DC& dc)
{
    return dc.state();
}
DC* dcFrom(HDC h)
{
    return dcFromHandle(h);
}
} // namespace detail

HDC CreateCompatibleDC(HDC hdc)
{
    // A null handle means "compatible with the screen", which is always possible here.
    if (hdc && !dcFromHandle(hdc))
        return 0;
    std::unique_ptr<DC> dc(new DC(DC::MemoryTag{}));
    const HDC h = dc->hdc();
    memoryDcs()[h] = std::move(dc);
    return h;
}

bool DeleteDC(HDC hdc)
{
    return memoryDcs().erase(hdc) > 0;
}

// ---- raster surface ----

namespace raster {

quint32 Surface::paint(COLORREF c) const
{
    const quint32 px = pixelOf(c);
    if (!mono)
        return px;
    const int sum = int((px >> 16) & 0xFF) + int((px >> 8) & 0xFF) + int(px & 0xFF);
    return sum >= 3 * 128 ? 0xFFFFFFFFu : 0xFF000000u;
}

Surface surfaceOf(DC& dc)
{
    Surface s;
    s.img = dc.target();
    if (!s.valid())
        return s;
    s.bounds = s.img->rect();
    detail::DcState& st = dc.state();
    s.mono = dc.isMemoryDC() && st.bitmap && st.bitmap->mono;
    if (st.clip) {
        s.hasClip = true;
        s.clip = *st.clip & s.bounds;
    }
    return s;
}

void finish(DC& dc, const Surface& s)
{
    dc.notifyChanged(s.dirty);
}

void fillWithBrush(Surface& s, const QRect& r, const detail::BrushObj& brush, POINT origin)
{
    if (brush.style == BS_NULL)
        return;
    if (brush.style == BS_SOLID || brush.pattern.isNull()) {
        s.fillRect(r, s.paint(brush.color));
        return;
    }
    const QImage& pat = brush.pattern;
    const int pw = pat.width(), ph = pat.height();
    s.forEachSpan(r, [&](int y, int x0, int x1) {
        auto* row = reinterpret_cast<quint32*>(s.img->scanLine(y));
        const int py = ((y - origin.y) % ph + ph) % ph;
        const auto* prow = reinterpret_cast<const quint32*>(pat.constScanLine(py));
        for (int x = x0; x < x1; ++x) {
            const int px = ((x - origin.x) % pw + pw) % pw;
            quint32 v = opaqueOf(prow[px]);
            if (s.mono) {
                const int sum = int((v >> 16) & 0xFF) + int((v >> 8) & 0xFF) + int(v & 0xFF);
                v = sum >= 3 * 128 ? 0xFFFFFFFFu : 0xFF000000u;
            }
            row[x] = v;
        }
    });
}

namespace {

// Steps along the minor axis among the first k steps of a line walk with the given axis
// lengths (dMajor >= dMinor >= 0): the walk takes its (m + 1)-th minor step at step j when
// (2 m + 1) dMajor < 2 dMinor (j + 1), so after k steps it has taken every m with
// (2 m + 1) dMajor < 2 dMinor k. 128-bit: both lengths and k reach 2^32.
qint64 minorSteps(qint64 k, qint64 dMajor, qint64 dMinor)
{
    const __int128 n = __int128(2) * dMinor * k - dMajor;
    if (n <= 0)
        return 0;
    const __int128 d = __int128(2) * dMajor;
    return qint64((n + d - 1) / d);
}

} // namespace

void drawThinLine(Surface& s, int x0, int y0, int x1, int y1, const detail::PenObj& pen,
                  const detail::DcState& st)
{
    if (pen.style == PS_NULL)
        return;
    // Dash patterns in pixels: on, off, on, off ...
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dashDot[] = {9, 6, 3, 6};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const int* pattern = nullptr;
    int patternLen = 0;
    switch (pen.style) {
    case PS_DASH:
        pattern = dash, patternLen = 2;
        break;
    case PS_DOT:
        pattern = dot, patternLen = 2;
        break;
    case PS_DASHDOT:
        pattern = dashDot, patternLen = 4;
        break;
    case PS_DASHDOTDOT:
        pattern = dashDotDot, patternLen = 6;
        break;
    default:
        break;
    }
    // The walk below, done in major and minor axis terms (the major axis is the longer one, x
    // on a tie): every step moves one pixel along the major axis, and the minor axis follows
    // when 2 * err < dMajor. Pixel i of the line therefore lies at a place that can be worked
    // out directly (minorSteps), so the walk starts at the first pixel inside the surface and
    // stops after the last one: coordinates far outside cost nothing, and the pixels and dash
    // phase inside are those of the whole line.
    const qint64 dx = std::abs(qint64(x1) - x0), dy = std::abs(qint64(y1) - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const qint64 steps = std::max(dx, dy); // every pixel of the line but its end point
    if (steps == 0)
        return;
    const bool xMajor = dx >= dy;
    const qint64 dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    const qint64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const int sMajor = xMajor ? sx : sy, sMinor = xMajor ? sy : sx;
    const QRect& b = s.bounds;
    const qint64 majorLo = xMajor ? b.left() : b.top(), majorHi = xMajor ? b.right() : b.bottom();
    const qint64 minorLo = xMajor ? b.top() : b.left(), minorHi = xMajor ? b.bottom() : b.right();

    qint64 first = sMajor > 0 ? majorLo - major0 : major0 - majorHi;
    qint64 last = sMajor > 0 ? majorHi - major0 : major0 - majorLo;
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, steps - 1);
    if (first > last)
        return;
    // The minor coordinate only moves one way: the pixels inside are one run of steps.
    auto minorAt = [&](qint64 i) { return minor0 + sMinor * minorSteps(i, dMajor, dMinor); };
    auto before = [&](qint64 i) {
        const qint64 v = minorAt(i);
        return sMinor > 0 ? v < minorLo : v > minorHi;
    };
    auto beyond = [&](qint64 i) {
        const qint64 v = minorAt(i);
        return sMinor > 0 ? v > minorHi : v < minorLo;
    };
    qint64 lo = first, hi = last + 1; // the first step not before the surface
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    first = lo;
    if (first > last || beyond(first))
        return;
    lo = first, hi = last; // the last step not beyond it
    while (lo < hi) {
        const qint64 mid = hi - (hi - lo) / 2;
        if (beyond(mid))
            hi = mid - 1;
        else
            lo = mid;
    }
    last = lo;

    int period = 0;
    for (int k = 0; k < patternLen; ++k)
        period += pattern[k];
    const quint32 fg = s.paint(pen.color);
    const quint32 bg = s.paint(st.bkColor);
    const bool opaqueGaps = st.bkMode == OPAQUE;
    qint64 minorDone = minorSteps(first, dMajor, dMinor);
    qint64 err = dMajor - dMinor + minorDone * dMajor - first * dMinor;
    qint64 major = major0 + sMajor * first, minor = minor0 + sMinor * minorDone;
    if (!s.hasClip && !pattern) {
        // A solid line with no clipping: every step from first to last lies inside the surface,
        // so the pixels go straight into the rows (painters draw thousands of these per paint).
        uchar* bits = s.img->bits();
        const qsizetype bpl = s.img->bytesPerLine();
        const int xFirst = int(xMajor ? major : minor), yFirst = int(xMajor ? minor : major);
        int xLast = xFirst, yLast = yFirst;
        for (qint64 i = first; i <= last; ++i) {
            xLast = int(xMajor ? major : minor), yLast = int(xMajor ? minor : major);
            reinterpret_cast<quint32*>(bits + yLast * bpl)[xLast] = fg;
            const qint64 e2 = 2 * err;
            err -= dMinor;
            major += sMajor;
            if (e2 < dMajor) {
                err += dMajor;
                minor += sMinor;
            }
        }
        s.dirty |= QRect(QPoint(std::min(xFirst, xLast), std::min(yFirst, yLast)),
                         QPoint(std::max(xFirst, xLast), std::max(yFirst, yLast)));
        return;
    }
    for (qint64 i = first; i <= last; ++i) {
        bool on = true;
        if (pattern) {
            int phase = int(i % period), seg = 0;
            while (phase >= pattern[seg])
                phase -= pattern[seg++];
            on = seg % 2 == 0;
        }
        const int x = int(xMajor ? major : minor), y = int(xMajor ? minor : major);
        if (on)
            s.setPixel(x, y, fg);
        else if (opaqueGaps)
            s.setPixel(x, y, bg);
        const qint64 e2 = 2 * err;
        err -= dMinor;
        major += sMajor;
        if (e2 < dMajor) {
            err += dMajor;
            minor += sMinor;
        }
    }
}

QImage imageFromDib(const BITMAPINFOHEADER& h, const void* bits)
{
    if (!bits || h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) ||
        h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || std::abs(h.biHeight) > 32768)
        return {};
    const int w = h.biWidth, ht = std::abs(h.biHeight);
    const int bpp = h.biBitCount / 8;
    const int stride = dibStride(w, h.biBitCount);
    QImage img(w, ht, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return {};
    const auto* src = static_cast<const unsigned char*>(bits);
    for (int r = 0; r < ht; ++r) {
        const unsigned char* s = src + size_t(r) * stride;
        const int y = h.biHeight > 0 ? ht - 1 - r : r;
        auto* row = reinterpret_cast<quint32*>(img.scanLine(y));
        for (int x = 0; x < w; ++x, s += bpp)
            row[x] = pixelFromBgr(s);
    }
    return img;
}

} // namespace raster

// ---- state ----

namespace {

// Puts a new value in one setting of the context's current state and hands back the old one;
// `failed` when the handle is no device context.
template <class T>
T exchangeState(HDC hdc, T detail::DcState::*field, std::type_identity_t<T> value,
                std::type_identity_t<T> failed)
{
    DC* dc = detail::dcFrom(hdc);
    return dc ? std::exchange(dc->state().*field, value) : failed;
}

template <class T> T readState(HDC hdc, T detail::DcState::*field, std::type_identity_t<T> failed)
{
    DC* dc = detail::dcFrom(hdc);
    return dc ? dc->state().*field : failed;
}

// Moves one of the context's points, handing back the old one where the caller asks for it.
bool exchangePoint(HDC hdc, POINT detail::DcState::*field, int x, int y, POINT* previous)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return false;
    const POINT old = std::exchange(dc->state().*field, POINT{x, y});
    if (previous)
        *previous = old;
    return true;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c)
{
    return exchangeState(hdc, &detail::DcState::textColor, c, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc)
{
    return readState(hdc, &detail::DcState::textColor, CLR_INVALID);
}

COLORREF SetBkColor(HDC hdc, COLORREF c)
{
    return exchangeState(hdc, &detail::DcState::bkColor, c, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc)
{
    return readState(hdc, &detail::DcState::bkColor, CLR_INVALID);
}

int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return exchangeState(hdc, &detail::DcState::bkMode, mode, 0);
}

int GetBkMode(HDC hdc)
{
    return readState(hdc, &detail::DcState::bkMode, 0);
}

int SetPolyFillMode(HDC hdc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return exchangeState(hdc, &detail::DcState::polyFillMode, mode, 0);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    return exchangeState(hdc, &detail::DcState::textAlign, align, 0xFFFFFFFFu);
}

bool MoveToEx(HDC hdc, int x, int y, POINT* previous)
{
    return exchangePoint(hdc, &detail::DcState::pos, x, y, previous);
}

bool GetCurrentPositionEx(HDC hdc, POINT* pos)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || !pos)
        return false;
    *pos = dc->state().pos;
    return true;
}

bool SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    return exchangePoint(hdc, &detail::DcState::brushOrg, x, y, previous);
}

// ---- lines ----

namespace {

// Cuts the segment a-b to area (Liang-Barsky); false when none of it lies inside.
bool cutSegment(QPointF& a, QPointF& b, const QRectF& area)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.x() - area.left()) || !edge(dx, area.right() - a.x()) ||
        !edge(-dy, a.y() - area.top()) || !edge(dy, area.bottom() - a.y()))
        return false;
    const QPointF from = a;
    a = from + QPointF(t0 * dx, t0 * dy);
    b = from + QPointF(t1 * dx, t1 * dy);
    return true;
}

void wideLine(DC& dc, raster::Surface& s, int x0, int y0, int x1, int y1)
{
    // Only the part near the surface is stroked: the painter would otherwise work through the
    // whole length of a far-reaching line. The margin keeps the cut ends and their round caps
    // outside.
    const int w = dc.state().pen->width;
    const double margin = double(w) + 2;
    QPointF a(x0, y0), b(x1, y1);
    if (!cutSegment(a, b, QRectF(s.bounds).adjusted(-margin, -margin, margin, margin)))
        return;
    painter::Session p(dc);
    if (!p.ok())
        return;
    p.usePen();
    p->setBrush(Qt::NoBrush);
    if (a == QPointF(x0, y0) && b == QPointF(x1, y1))
        p->drawLine(x0, y0, x1, y1);
    else
        p->drawLine(QLineF(a, b));
    p.markDirty(QRectF(a, b).normalized().toAlignedRect().adjusted(-w - 1, -w - 1, w + 1, w + 1));
}

void lineSegment(DC& dc, raster::Surface& s, int x0, int y0, int x1, int y1)
{
    const detail::PenObj& pen = *dc.state().pen;
    if (pen.style == PS_NULL)
        return;
    if (pen.width <= 1 || pen.style != PS_SOLID)
        raster::drawThinLine(s, x0, y0, x1, y1, pen, dc.state());
    else
        wideLine(dc, s, x0, y0, x1, y1);
}

} // namespace

bool LineTo(HDC hdc, int x, int y)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return false;
    raster::Surface s = raster::surfaceOf(*dc);
    const POINT from = dc->state().pos;
    dc->state().pos = {x, y};
    if (!s.valid())
        return false;
    lineSegment(*dc, s, from.x, from.y, x, y);
    raster::finish(*dc, s);
    return true;
}

bool Polyline(HDC hdc, const POINT* points, int count)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || !points || count < 2)
        return false;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid())
        return false;
    for (int i = 1; i < count; ++i)
        lineSegment(*dc, s, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    raster::finish(*dc, s);
    return true;
}

// ---- shapes ----

namespace {

// The box through the centres of its outermost pixels (left .. right - 1, top .. bottom - 1;
// right and bottom outside), worked out in floating point so that extreme corners cannot
// overflow.
QRectF centreBox(int left, int top, int right, int bottom)
{
    const double l = std::min(left, right), r = std::max(left, right);
    const double t = std::min(top, bottom), b = std::max(top, bottom);
    return QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1);
}

} // namespace

bool Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return false;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid())
        return false;
    // 64-bit corners, right and bottom outside: a box with extreme corners neither overflows
    // nor gets worked through beyond the surface.
    const qint64 l = std::min(left, right), r = std::max(left, right);
    const qint64 t = std::min(top, bottom), b = std::max(top, bottom);
    if (r - l < 1 || b - t < 1)
        return true;
    detail::DcState& st = dc->state();
    // The fill covers the box less its right column and bottom row; the pen draws its outline
    // on the outermost pixels inside (left .. right - 1, top .. bottom - 1). With no pen the
    // box is therefore one pixel smaller, as the programs expect of this call.
    raster::fillWithBrush(s, raster::cutTo(l, t, r - 1, b - 1, s.bounds), *st.brush, st.brushOrg);
    const detail::PenObj& pen = *st.pen;
    if (pen.style != PS_NULL) {
        if (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME) {
            // The outline is the band between the box grown by half the pen width and the box
            // shrunk by the rest: a wide pen fills its band at once, and a band wider than
            // half the box fills the whole box.
            const qint64 w = pen.width;
            const qint64 first = pen.style == PS_INSIDEFRAME ? 0 : -((w - 1) / 2);
            const qint64 ol = l + first, ot = t + first, orr = r - first, ob = b - first;
            const qint64 il = l + first + w, it = t + first + w, ir = r - first - w,
                         ib = b - first - w;
            const quint32 c = s.paint(pen.color);
            auto band = [&](qint64 bl, qint64 bt, qint64 br, qint64 bb) {
                const QRect part = raster::cutTo(bl, bt, br, bb, s.bounds);
                if (!part.isEmpty())
                    s.fillRect(part, c);
            };
            if (ir - il < 1 || ib - it < 1) {
                band(ol, ot, orr, ob);
            } else {
                band(ol, ot, orr, it);
                band(ol, ib, orr, ob);
                band(ol, it, il, ib);
                band(ir, it, orr, ib);
            }
        } else {
            const int ll = int(l), tt = int(t), rr = int(r - 1), bb = int(b - 1);
            raster::drawThinLine(s, ll, tt, rr, tt, pen, st);
            raster::drawThinLine(s, rr, tt, rr, bb, pen, st);
            raster::drawThinLine(s, rr, bb, ll, bb, pen, st);
            raster::drawThinLine(s, ll, bb, ll, tt, pen, st);
        }
    }
    raster::finish(*dc, s);
    return true;
}

namespace {

template <class F> bool shape(HDC hdc, const QRectF& bounds, F draw)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return false;
    const QImage* img = dc->target();
    if (!img || img->isNull())
        return false;
    // A shape that stays clear of the surface draws nothing and is not handed to the painter.
    const double w = dc->state().pen->width + 1;
    const QRectF reach = bounds.adjusted(-w, -w, w, w) & QRectF(img->rect());
    if (reach.isEmpty())
        return true;
    painter::Session p(*dc);
    if (!p.ok())
        return false;
    p.usePen();
    p.useBrush();
    draw(*p);
    p.markDirty(reach.toAlignedRect());
    return true;
}

} // namespace

bool RoundRect(HDC hdc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    const QRectF r = centreBox(left, top, right, bottom);
    return shape(hdc, r, [&](QPainter& p) {
        // The outline runs through the outermost pixels (left .. right - 1).
        p.drawRoundedRect(r, std::abs(double(cornerWidth)) / 2.0,
                          std::abs(double(cornerHeight)) / 2.0);
    });
}

bool Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    const QRectF r = centreBox(left, top, right, bottom);
    return shape(hdc, r, [&](QPainter& p) {
        // Pixel centres: the outline then runs through left .. right - 1 exactly.
        p.drawEllipse(r);
    });
}

bool Polygon(HDC hdc, const POINT* points, int count)
{
    if (!points || count < 2)
        return false;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    DC* dc = detail::dcFrom(hdc);
    const Qt::FillRule rule =
        dc && dc->state().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    return shape(hdc, QPolygonF(poly).boundingRect(),
                 [&](QPainter& p) { p.drawPolygon(poly, rule); });
}

namespace {

// A brush handle, or a system colour index + 1 given in its place.
std::shared_ptr<detail::BrushObj> brushOf(HBRUSH h)
{
    if (h > 0 && h <= 31) {
        auto b = std::make_shared<detail::BrushObj>();
        b->color = sysColor(int(h - 1));
        return b;
    }
    return detail::find<detail::BrushObj>(h, detail::Kind::Brush);
}

// Paints with a brush inside a rectangle whose right and bottom edges stay out: `paint` gets
// the surface, the rectangle (when it is not empty), the brush and the brush origin. 0 when
// there is no context, rectangle or brush.
template <class Paint> int paintInRect(HDC hdc, const RECT* rect, HBRUSH brush, Paint paint)
{
    DC* dc = detail::dcFrom(hdc);
    auto b = brushOf(brush);
    if (!dc || !rect || !b)
        return 0;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid())
        return 0;
    // Cut to the surface with a pixel to spare (a frame's far edges stay outside) before any
    // pixel is worked out, in 64-bit arithmetic: a far-reaching rectangle costs no more than
    // the surface.
    const QRect r = raster::cutTo(rect->left, rect->top, rect->right, rect->bottom,
                                  s.bounds.adjusted(-1, -1, 1, 1));
    if (!r.isEmpty())
        paint(s, r, *b, dc->state().brushOrg);
    raster::finish(*dc, s);
    return 1;
}

} // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    return paintInRect(hdc, rect, brush, raster::fillWithBrush);
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    return paintInRect(hdc, rect, brush,
                       [](raster::Surface& s, const QRect& r, const detail::BrushObj& b, POINT o) {
                           raster::fillWithBrush(s, QRect(r.left(), r.top(), r.width(), 1), b, o);
                           raster::fillWithBrush(s, QRect(r.left(), r.bottom(), r.width(), 1), b,
                                                 o);
                           raster::fillWithBrush(s, QRect(r.left(), r.top(), 1, r.height()), b, o);
                           raster::fillWithBrush(s, QRect(r.right(), r.top(), 1, r.height()), b, o);
                       });
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return CLR_INVALID;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid() || !s.contains(x, y))
        return CLR_INVALID;
    const quint32 px = s.paint(c);
    s.setPixel(x, y, px);
    raster::finish(*dc, s);
    return colorOfPixel(px);
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return CLR_INVALID;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid() || !s.contains(x, y))
        return CLR_INVALID;
    return colorOfPixel(raster::opaqueOf(s.pixel(x, y)));
}

} // namespace gdi
