#include "platform/forms/shapes.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/forms/painted_widget.h"

namespace forms {

namespace {
// Lines and shapes take no mouse input.
template <class T> QWidget* shapeWidget(T* owner, QWidget* parent)
{
    return new detail::PaintedWidget<T>(owner, parent,
                                        detail::PaintedWidget<T>::Mouse::PassedThrough);
}

Qt::PenStyle penStyle(int borderStyle)
{
    switch (borderStyle) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Stores a setting's new value; false when it already had it (nothing to show).
template <class T> bool assignIfChanged(T& field, std::type_identity_t<T> value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

// ---- OutlinedControl -------------------------------------------------------------------------

void OutlinedControl::setBorderColor(win::ColorValue c)
{
    if (assignIfChanged(borderColor_, c))
        showOutline(false);
}

void OutlinedControl::setBorderWidth(int v)
{
    if (v >= 1 && assignIfChanged(borderWidth_, v))
        showOutline(true);
}

void OutlinedControl::setBorderStyle(int v)
{
    if (assignIfChanged(borderStyle_, v))
        showOutline(false);
}

QPen OutlinedControl::outlinePen() const
{
    return QPen(toQColor(borderColor_), borderWidth_, penStyle(borderStyle_));
}

// ---- Line ------------------------------------------------------------------------------------

Line::Line(ControlHost& host) : OutlinedControl(host)
{
    setTabStop(false);
    attachWidget(shapeWidget(this, host.hostWidget()));
    place();
}

void Line::place()
{
    // The widget covers the line's bounding box, widened by the pen.
    const double pad = Container()->pixelsToWidth(borderWidth_);
    const double padY = Container()->pixelsToHeight(borderWidth_);
    Move(std::min(x1_, x2_) - pad, std::min(y1_, y2_) - padY, std::fabs(x2_ - x1_) + 2 * pad,
         std::fabs(y2_ - y1_) + 2 * padY);
    if (QWidget* w = widget())
        w->update();
}

void Line::paint(QPainter& p)
{
    ControlHost* h = Container();
    const QPointF origin(pixelLeft(), pixelTop());
    const QPointF a = QPointF(h->xToPixels(x1_), h->yToPixels(y1_)) - origin;
    const QPointF b = QPointF(h->xToPixels(x2_), h->yToPixels(y2_)) - origin;
    p.setPen(outlinePen());
    p.drawLine(a, b);
}

void Line::setX1(double v)
{
    if (assignIfChanged(x1_, v))
        place();
}
void Line::setY1(double v)
{
    if (assignIfChanged(y1_, v))
        place();
}
void Line::setX2(double v)
{
    if (assignIfChanged(x2_, v))
        place();
}
void Line::setY2(double v)
{
    if (assignIfChanged(y2_, v))
        place();
}

void Line::showOutline(bool widthChanged)
{
    // The widget covers the line widened by the pen: a new width moves it.
    if (widthChanged)
        place();
    else if (QWidget* w = widget())
        w->update();
}

void Line::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Line*>(&other)) {
        borderColor_ = o->borderColor_;
        borderWidth_ = o->borderWidth_;
        borderStyle_ = o->borderStyle_;
        x1_ = o->x1_;
        y1_ = o->y1_;
        x2_ = o->x2_;
        y2_ = o->y2_;
        place();
    }
}

// ---- Shape -----------------------------------------------------------------------------------

Shape::Shape(ControlHost& host) : OutlinedControl(host)
{
    setTabStop(false);
    attachWidget(shapeWidget(this, host.hostWidget()));
}

void Shape::repaint()
{
    if (QWidget* w = widget())
        w->update();
}

void Shape::paint(QPainter& p)
{
    QRectF r(0, 0, pixelWidth(), pixelHeight());
    if (shape_ == 1 || shape_ == 3 || shape_ == 5) {
        const double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    const double half = borderWidth_ / 2.0;
    r.adjust(half, half, -half, -half);
    p.setRenderHint(QPainter::Antialiasing, shape_ >= 2);
    QBrush brush = Qt::NoBrush;
    if (fillStyle_ == 0)
        brush = QBrush(toQColor(fillColor_));
    else if (backStyle_ == 1)
        brush = QBrush(toQColor(BackColor()));
    p.setBrush(brush);
    p.setPen(outlinePen());
    switch (shape_) {
    case 2:
    case 3:
        p.drawEllipse(r);
        break;
    case 4:
    case 5: {
        const double radius = std::min(r.width(), r.height()) / 6;
        p.drawRoundedRect(r, radius, radius);
        break;
    }
    default:
        p.drawRect(r);
        break;
    }
}

void Shape::setShape(int v)
{
    if (assignIfChanged(shape_, v))
        repaint();
}
void Shape::setFillColor(win::ColorValue c)
{
    if (assignIfChanged(fillColor_, c))
        repaint();
}
void Shape::setFillStyle(int v)
{
    if (assignIfChanged(fillStyle_, v))
        repaint();
}
void Shape::setBackStyle(int v)
{
    if (assignIfChanged(backStyle_, v))
        repaint();
}
void Shape::applyColors()
{
    repaint();
}

void Shape::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Shape*>(&other)) {
        setShape(o->shape_);
        setBorderColor(o->borderColor_);
        setBorderWidth(o->borderWidth_);
        setBorderStyle(o->borderStyle_);
        setFillColor(o->fillColor_);
        setFillStyle(o->fillStyle_);
        setBackStyle(o->backStyle_);
    }
}

} // namespace forms
