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

using namespace detail;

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

void initState(DcState& st)
{
    st.penHandle = GetStockObject(BLACK_PEN);
    st.pen = find<PenObj>(st.penHandle, Kind::Pen);
    st.brushHandle = GetStockObject(WHITE_BRUSH);
    st.brush = find<BrushObj>(st.brushHandle, Kind::Brush);
    st.fontHandle = GetStockObject(DEFAULT_GUI_FONT);
    st.font = find<FontObj>(st.fontHandle, Kind::Font);
}

} // namespace

DC::DC(QImage* target) : state_(std::make_unique<DcState>())
{
    // Context handles share the numbering of the object table: no handle means two things.
    handle_ = reserveHandle();
    initState(*state_);
    setTarget(target);
    dcTable()[handle_] = this;
}

DC::DC(MemoryTag) : memory_(true), state_(std::make_unique<DcState>())
{
    handle_ = reserveHandle();
    initState(*state_);
    state_->bitmap = stockMonoBitmap();
    state_->bitmapHandle = stockMonoBitmapHandle();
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
    DcState& st = dc.state();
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

void fillWithBrush(Surface& s, const QRect& r, const BrushObj& brush, POINT origin)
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

void drawThinLine(Surface& s, int x0, int y0, int x1, int y1, const PenObj& pen, const DcState& st)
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
    // A line that leaves the surface is first cut to it (one pixel of margin, so that the left
    // out end point stays outside), so that far-away coordinates cost nothing.
    const QRect area = s.bounds.adjusted(-1, -1, 1, 1);
    if (!area.contains(x0, y0) || !area.contains(x1, y1)) {
        double t0 = 0, t1 = 1;
        const double dxf = x1 - x0, dyf = y1 - y0;
        auto clip = [&](double p, double q) {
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
        if (!clip(-dxf, x0 - area.left()) || !clip(dxf, area.right() - x0) ||
            !clip(-dyf, y0 - area.top()) || !clip(dyf, area.bottom() - y0))
            return;
        const int nx0 = int(std::lround(x0 + t0 * dxf)), ny0 = int(std::lround(y0 + t0 * dyf));
        const int nx1 = int(std::lround(x0 + t1 * dxf)), ny1 = int(std::lround(y0 + t1 * dyf));
        x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    }
    const quint32 fg = s.paint(pen.color);
    const quint32 bg = s.paint(st.bkColor);
    const bool opaqueGaps = st.bkMode == OPAQUE;
    int seg = 0, left = pattern ? pattern[0] : 0;

    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    int x = x0, y = y0;
    // Every pixel of the line but its end point.
    const int steps = std::max(dx, dy);
    for (int i = 0; i < steps; ++i) {
        bool on = true;
        if (pattern) {
            on = (seg % 2) == 0;
            if (--left == 0) {
                seg = (seg + 1) % patternLen;
                left = pattern[seg];
            }
        }
        if (on)
            s.setPixel(x, y, fg);
        else if (opaqueGaps)
            s.setPixel(x, y, bg);
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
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
T exchangeState(HDC hdc, T DcState::*field, std::type_identity_t<T> value,
                std::type_identity_t<T> failed)
{
    DC* dc = dcFrom(hdc);
    return dc ? std::exchange(dc->state().*field, value) : failed;
}

template <class T> T readState(HDC hdc, T DcState::*field, std::type_identity_t<T> failed)
{
    DC* dc = dcFrom(hdc);
    return dc ? dc->state().*field : failed;
}

// Moves one of the context's points, handing back the old one where the caller asks for it.
bool exchangePoint(HDC hdc, POINT DcState::*field, int x, int y, POINT* previous)
{
    DC* dc = dcFrom(hdc);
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
    return exchangeState(hdc, &DcState::textColor, c, CLR_INVALID);
}

COLORREF GetTextColor(HDC hdc)
{
    return readState(hdc, &DcState::textColor, CLR_INVALID);
}

COLORREF SetBkColor(HDC hdc, COLORREF c)
{
    return exchangeState(hdc, &DcState::bkColor, c, CLR_INVALID);
}

COLORREF GetBkColor(HDC hdc)
{
    return readState(hdc, &DcState::bkColor, CLR_INVALID);
}

int SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return exchangeState(hdc, &DcState::bkMode, mode, 0);
}

int GetBkMode(HDC hdc)
{
    return readState(hdc, &DcState::bkMode, 0);
}

int SetPolyFillMode(HDC hdc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return exchangeState(hdc, &DcState::polyFillMode, mode, 0);
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    return exchangeState(hdc, &DcState::textAlign, align, 0xFFFFFFFFu);
}

bool MoveToEx(HDC hdc, int x, int y, POINT* previous)
{
    return exchangePoint(hdc, &DcState::pos, x, y, previous);
}

bool GetCurrentPositionEx(HDC hdc, POINT* pos)
{
    DC* dc = dcFrom(hdc);
    if (!dc || !pos)
        return false;
    *pos = dc->state().pos;
    return true;
}

bool SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous)
{
    return exchangePoint(hdc, &DcState::brushOrg, x, y, previous);
}

// ---- lines ----

namespace {

void wideLine(DC& dc, int x0, int y0, int x1, int y1)
{
    painter::Session p(dc);
    if (!p.ok())
        return;
    p.usePen();
    p->setBrush(Qt::NoBrush);
    p->drawLine(x0, y0, x1, y1);
    p.markDirty(QRect(QPoint(std::min(x0, x1), std::min(y0, y1)),
                      QPoint(std::max(x0, x1), std::max(y0, y1)))
                    .adjusted(-dc.state().pen->width, -dc.state().pen->width, dc.state().pen->width,
                              dc.state().pen->width));
}

void lineSegment(DC& dc, raster::Surface& s, int x0, int y0, int x1, int y1)
{
    const PenObj& pen = *dc.state().pen;
    if (pen.style == PS_NULL)
        return;
    if (pen.width <= 1 || pen.style != PS_SOLID)
        raster::drawThinLine(s, x0, y0, x1, y1, pen, dc.state());
    else
        wideLine(dc, x0, y0, x1, y1);
}

} // namespace

bool LineTo(HDC hdc, int x, int y)
{
    DC* dc = dcFrom(hdc);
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
    DC* dc = dcFrom(hdc);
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

QRect normalized(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); // right/bottom outside
}

} // namespace

bool Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DC* dc = dcFrom(hdc);
    if (!dc)
        return false;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid())
        return false;
    const QRect r = normalized(left, top, right, bottom);
    if (r.width() < 1 || r.height() < 1)
        return true;
    DcState& st = dc->state();
    // The fill covers the box less its right column and bottom row; the pen draws its outline
    // on the outermost pixels inside (left .. right - 1, top .. bottom - 1). With no pen the
    // box is therefore one pixel smaller, as the programs expect of this call.
    raster::fillWithBrush(s, r.adjusted(0, 0, -1, -1), *st.brush, st.brushOrg);
    const PenObj& pen = *st.pen;
    if (pen.style != PS_NULL) {
        const int w = pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME ? pen.width : 1;
        const int first = pen.style == PS_INSIDEFRAME ? 0 : -((w - 1) / 2);
        if (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME) {
            const quint32 c = s.paint(pen.color);
            for (int i = first; i < first + w; ++i) {
                const QRect f = r.adjusted(i, i, -i, -i);
                if (f.width() < 1 || f.height() < 1)
                    break;
                s.fillRect(QRect(f.left(), f.top(), f.width(), 1), c);
                s.fillRect(QRect(f.left(), f.bottom(), f.width(), 1), c);
                s.fillRect(QRect(f.left(), f.top(), 1, f.height()), c);
                s.fillRect(QRect(f.right(), f.top(), 1, f.height()), c);
            }
        } else {
            const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
            raster::drawThinLine(s, l, t, rr, t, pen, st);
            raster::drawThinLine(s, rr, t, rr, b, pen, st);
            raster::drawThinLine(s, rr, b, l, b, pen, st);
            raster::drawThinLine(s, l, b, l, t, pen, st);
        }
    }
    raster::finish(*dc, s);
    return true;
}

namespace {

template <class F> bool shape(HDC hdc, const QRect& bounds, F draw)
{
    DC* dc = dcFrom(hdc);
    if (!dc)
        return false;
    painter::Session p(*dc);
    if (!p.ok())
        return false;
    p.usePen();
    p.useBrush();
    draw(*p);
    const int w = dc->state().pen->width;
    p.markDirty(bounds.adjusted(-w, -w, w, w));
    return true;
}

} // namespace

bool RoundRect(HDC hdc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    const QRect r = normalized(left, top, right, bottom);
    return shape(hdc, r, [&](QPainter& p) {
        // The outline runs through the outermost pixels (left .. right - 1).
        p.drawRoundedRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1),
                          std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
    });
}

bool Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    const QRect r = normalized(left, top, right, bottom);
    return shape(hdc, r, [&](QPainter& p) {
        // Pixel centres: the outline then runs through left .. right - 1 exactly.
        p.drawEllipse(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
    });
}

bool Polygon(HDC hdc, const POINT* points, int count)
{
    if (!points || count < 2)
        return false;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(points[i].x, points[i].y);
    DC* dc = dcFrom(hdc);
    const Qt::FillRule rule =
        dc && dc->state().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    return shape(hdc, poly.boundingRect(), [&](QPainter& p) { p.drawPolygon(poly, rule); });
}

namespace {

// A brush handle, or a system colour index + 1 given in its place.
std::shared_ptr<BrushObj> brushOf(HBRUSH h)
{
    if (h > 0 && h <= 31) {
        auto b = std::make_shared<BrushObj>();
        b->color = sysColor(int(h - 1));
        return b;
    }
    return find<BrushObj>(h, Kind::Brush);
}

// Paints with a brush inside a rectangle whose right and bottom edges stay out: `paint` gets
// the surface, the rectangle (when it is not empty), the brush and the brush origin. 0 when
// there is no context, rectangle or brush.
template <class Paint> int paintInRect(HDC hdc, const RECT* rect, HBRUSH brush, Paint paint)
{
    DC* dc = dcFrom(hdc);
    auto b = brushOf(brush);
    if (!dc || !rect || !b)
        return 0;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid())
        return 0;
    const QRect r(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    if (r.isValid())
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
    return paintInRect(
        hdc, rect, brush, [](raster::Surface& s, const QRect& r, const BrushObj& b, POINT o) {
            raster::fillWithBrush(s, QRect(r.left(), r.top(), r.width(), 1), b, o);
            raster::fillWithBrush(s, QRect(r.left(), r.bottom(), r.width(), 1), b, o);
            raster::fillWithBrush(s, QRect(r.left(), r.top(), 1, r.height()), b, o);
            raster::fillWithBrush(s, QRect(r.right(), r.top(), 1, r.height()), b, o);
        });
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c)
{
    DC* dc = dcFrom(hdc);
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
    DC* dc = dcFrom(hdc);
    if (!dc)
        return CLR_INVALID;
    raster::Surface s = raster::surfaceOf(*dc);
    if (!s.valid() || !s.contains(x, y))
        return CLR_INVALID;
    return colorOfPixel(raster::opaqueOf(s.pixel(x, y)));
}

} // namespace gdi
