/*
 * Makes, combines and queries regions held behind handles, and keeps the clipping of a drawing
 * context. The Create functions turn a box or an ellipse into a QRegion and put it in the object
 * table; later calls look the handle up and answer with a region kind, or with RGN_ERROR when the
 * lookup fails. A context's clipping is an optional region in its state: unset means no clipping,
 * while a set but empty region lets nothing through. SelectClipRgn replaces it, and the two
 * ClipRect functions narrow it step by step.
 */
#include <cmath>

#include "platform/gdi/dc.h"
#include "platform/gdi/detail.h"

namespace gdi {

namespace {

HRGN newRegion(QRegion r)
{
    auto o = std::make_shared<detail::RegionObj>();
    o->region = std::move(r);
    return detail::addObject(std::move(o));
}

// Takes the corners in either order; right and bottom stay outside. (10, 0, 4, 5) becomes left 4,
// width 6, so columns 4 to 9.
QRect boxOf(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

int kindOf(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// A box with its corners rounded by an ellipse of cw x ch, built row by row.
QRegion roundedBox(const QRect& box, int cw, int ch)
{
    // Capping the corner at the box size makes a full ellipse the limiting case, which
    // CreateEllipticRgn relies on. An empty box ends up in the plain-box return below.
    cw = std::min(std::abs(cw), box.width());
    ch = std::min(std::abs(ch), box.height());
    if (cw < 2 || ch < 2)
        return QRegion(box);
    const double rx = cw / 2.0, ry = ch / 2.0;
    QRegion out;
    for (int row = 0; row < box.height(); ++row) {
        // Distance of the row's middle from the nearer of the top and bottom edges.
        const double fromEdge = std::min(row + 0.5, box.height() - row - 0.5);
        int inset = 0;
        if (fromEdge < ry) {
            // Solves the ellipse equation for this row. In a 10 x 10 ellipse the first row has
            // fromEdge 0.5 and dy 0.9, so the inset is 5 - 5 x 0.436 = 2.82, rounded to 3, and 4
            // pixels remain; the row at 4.5 has inset 0 and all 10.
            const double dy = (ry - fromEdge) / ry;
            inset = int(std::lround(rx - rx * std::sqrt(std::max(0.0, 1.0 - dy * dy))));
        }
        const int w = box.width() - 2 * inset;
        if (w > 0)
            out += QRect(box.left() + inset, box.top() + row, w, 1);
    }
    return out;
}

// Gives null for a handle that is not found as a region; callers must test it.
std::shared_ptr<detail::RegionObj> regionObj(HRGN h)
{
    return detail::find<detail::RegionObj>(h, detail::Kind::Region);
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return newRegion(QRegion(boxOf(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    return newRegion(roundedBox(boxOf(left, top, right, bottom), cornerWidth, cornerHeight));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    const QRect box = boxOf(left, top, right, bottom);
    return newRegion(roundedBox(box, box.width(), box.height()));
}

// The destination must already be a region. It may also be one of the sources, since the result is
// complete before it is assigned. An unknown mode leaves it unchanged.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    auto d = regionObj(dest);
    auto a = regionObj(src1);
    if (!d || !a)
        return RGN_ERROR;
    // A copy is settled before src2 is looked up, so src2 may be 0 here.
    if (mode == RGN_COPY) {
        d->region = a->region;
        return kindOf(d->region);
    }
    auto b = regionObj(src2);
    if (!b)
        return RGN_ERROR;
    switch (mode) {
    case RGN_AND:
        d->region = a->region & b->region;
        break;
    case RGN_OR:
        d->region = a->region | b->region;
        break;
    case RGN_XOR:
        d->region = a->region ^ b->region;
        break;
    case RGN_DIFF:
        d->region = a->region - b->region;
        break;
    default:
        return RGN_ERROR;
    }
    return kindOf(d->region);
}

int OffsetRgn(HRGN rgn, int dx, int dy)
{
    auto r = regionObj(rgn);
    if (!r)
        return RGN_ERROR;
    r->region.translate(dx, dy);
    return kindOf(r->region);
}

bool PtInRegion(HRGN rgn, int x, int y)
{
    auto r = regionObj(rgn);
    return r && r->region.contains(QPoint(x, y));
}

int GetRgnBox(HRGN rgn, RECT* box)
{
    auto r = regionObj(rgn);
    if (!r || !box)
        return RGN_ERROR;
    // QRect's right() and bottom() are the last pixels inside, so one is added for RECT's outside
    // edges: columns 4 to 9 give left 4, right 10.
    const QRect b = r->region.boundingRect();
    *box = b.isEmpty() ? RECT{} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return kindOf(r->region);
}

bool EqualRgn(HRGN a, HRGN b)
{
    auto ra = regionObj(a), rb = regionObj(b);
    return ra && rb && ra->region == rb->region;
}

// An unknown handle and an empty region look the same to the caller.
QRegion regionOf(HRGN rgn)
{
    auto r = regionObj(rgn);
    return r ? r->region : QRegion();
}

namespace {

QRect surfaceRect(DC& dc)
{
    const QImage* img = dc.target();
    return img ? img->rect() : QRect();
}

} // namespace

int SelectClipRgn(HDC hdc, HRGN rgn)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return RGN_ERROR;
    // Handle 0 takes the clipping away altogether, unlike selecting an empty region.
    if (!rgn) {
        dc->state().clip.reset();
        return SIMPLEREGION;
    }
    auto r = regionObj(rgn);
    if (!r)
        return RGN_ERROR;
    dc->state().clip = r->region; // a copy: later changes of the region do not clip
    return kindOf(r->region);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return RGN_ERROR;
    auto& clip = dc->state().clip;
    // With no clipping set, the whole surface is the starting area.
    const QRegion base = clip ? *clip : QRegion(surfaceRect(*dc));
    clip = base & boxOf(left, top, right, bottom);
    return kindOf(*clip);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return RGN_ERROR;
    auto& clip = dc->state().clip;
    // Subtraction needs a finite area to start from, so an unset clipping counts as the whole
    // surface.
    const QRegion base = clip ? *clip : QRegion(surfaceRect(*dc));
    clip = base - boxOf(left, top, right, bottom);
    return kindOf(*clip);
}

int GetClipBox(HDC hdc, RECT* box)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || !box)
        return RGN_ERROR;
    const auto& clip = dc->state().clip;
    // The cut to the surface is for the answer only; the stored clipping keeps its parts outside.
    const QRegion r = clip ? (*clip & surfaceRect(*dc)) : QRegion(surfaceRect(*dc));
    const QRect b = r.boundingRect();
    *box = b.isEmpty() ? RECT{} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return kindOf(r);
}

} // namespace gdi
