/*
 * Opens a QPainter on a context's image for the lifetime of one Session and sets it up from the
 * context's state. The constructor starts painting and applies the clip, the use calls copy pen,
 * brush and font into the painter, and the destructor ends painting and reports the area collected
 * by markDirty. Callers check ok() first, as a context without an image leaves the painter
 * inactive.
 */
#include "platform/gdi/painter.h"

#include "platform/gdi/raster.h"

namespace gdi::painter {

Session::Session(DC& dc) : dc_(dc)
{
    QImage* img = dc.target();
    if (!img || img->isNull())
        return;
    active_ = p_.begin(img);
    if (!active_)
        return;
    detail::DcState& st = dc.state();
    mono_ = dc.isMemoryDC() && st.bitmap && st.bitmap->mono;
    // Shapes are drawn without smoothing: pixels are either the pen's or untouched, as the
    // programs' pixel arithmetic expects.
    p_.setRenderHint(QPainter::Antialiasing, false);
    if (st.clip)
        p_.setClipRegion(*st.clip);
}

Session::~Session()
{
    if (!active_)
        return;
    // Painting ends before the notice goes out, so that whoever reacts finds the image finished.
    // The area is cut to the image because shapes may reach beyond it.
    p_.end();
    dc_.notifyChanged(dirty_ & dc_.target()->rect());
}

QColor Session::color(COLORREF c) const
{
    raster::Surface s;
    s.mono = mono_;
    return QColor::fromRgb(s.paint(c));
}

void Session::usePen()
{
    const detail::PenObj& pen = *dc_.state().pen;
    if (pen.style == PS_NULL) {
        p_.setPen(Qt::NoPen);
        return;
    }
    QPen qp(color(pen.color));
    qp.setWidth(pen.width <= 1 ? 0 : pen.width); // 0: a one-pixel line
    switch (pen.style) {
    case PS_DASH:
        qp.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        qp.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        qp.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        qp.setStyle(Qt::DashDotDotLine);
        break;
    default:
        qp.setStyle(Qt::SolidLine);
        break;
    }
    qp.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    qp.setJoinStyle(Qt::RoundJoin);
    p_.setPen(qp);
}

void Session::useBrush()
{
    detail::DcState& st = dc_.state();
    const detail::BrushObj& b = *st.brush;
    if (b.style == BS_NULL) {
        p_.setBrush(Qt::NoBrush);
        return;
    }
    if ((b.style == BS_PATTERN || b.style == BS_DIBPATTERN) && !b.pattern.isNull()) {
        QBrush qb(b.pattern);
        // Shifts the tiles to the brush origin: with an origin of (3, 0), an 8-pixel pattern
        // starts at x = 3, 11, 19.
        qb.setTransform(QTransform::fromTranslate(st.brushOrg.x, st.brushOrg.y));
        p_.setBrush(qb);
        return;
    }
    p_.setBrush(color(b.color));
}

void Session::useFont()
{
    p_.setFont(dc_.state().font->font);
}

} // namespace gdi::painter
