#include "platform/forms/image.h"

#include <QAccessible>
#include <QPainter>
#include <QWidget>

#include "platform/forms/painted_widget.h"

namespace forms {

Image::Image(ControlHost& host) : Control(host)
{
    setTabStop(false);
    // A form's design makes dozens of pictures that stay hidden until a button mode or an
    // animation shows them, and many never are: their widgets wait until then.
    if (host.isDesigning())
        attachWidgetLater();
    else
        attachWidget(makeWidget());
}

QWidget* Image::makeWidget()
{
    return new detail::PaintedWidget<Image>(this, Container()->hostWidget(),
                                            detail::PaintedWidget<Image>::Mouse::Taken);
}

void Image::paint(QPainter& p)
{
    const QRect r(0, 0, pixelWidth(), pixelHeight());
    const int b = borderStyle_ ? 2 : 0;
    if (!picture_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
        if (stretch_)
            p.drawImage(r.adjusted(b, b, -b, -b), picture_);
        else
            p.drawImage(b, b, picture_);
    }
    if (b) {
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, r.width() - 1, 0);
        p.drawLine(0, 0, 0, r.height() - 1);
        p.setPen(Qt::white);
        p.drawLine(r.width() - 1, 0, r.width() - 1, r.height() - 1);
        p.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
    }
}

void Image::fitToPicture()
{
    if (stretch_ || picture_.isNull())
        return;
    const int b = borderStyle_ ? 4 : 0;
    setWidth(Container()->pixelsToWidth(picture_.width() + b));
    setHeight(Container()->pixelsToHeight(picture_.height() + b));
}

void Image::setPicture(const QImage& p)
{
    picture_ = p;
    fitToPicture();
    if (QWidget* w = widget())
        w->update();
}

void Image::setStretch(bool v)
{
    if (v == stretch_)
        return;
    stretch_ = v;
    fitToPicture();
    if (QWidget* w = widget())
        w->update();
}

void Image::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    fitToPicture();
    if (QWidget* w = widget())
        w->update();
}

void Image::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Image*>(&other)) {
        setStretch(o->stretch_);
        setBorderStyle(o->borderStyle_);
        setPicture(o->picture_);
    }
}

int Image::accessibleRole() const
{
    return actsOnClick() ? QAccessible::Button : QAccessible::Graphic;
}

} // namespace forms
