#include "platform/forms/slider.h"

#include <QSlider>

namespace forms {

Slider::Slider(ControlHost& host) : Control(host)
{
    auto* s = new QSlider(Qt::Horizontal, host.hostWidget());
    QObject::connect(s, &QSlider::valueChanged, s, [this](int v) { userValue(v); });
    QObject::connect(s, &QSlider::sliderPressed, s, [this] { pressedValue_ = value_; });
    QObject::connect(s, &QSlider::sliderReleased, s, [this] {
        if (value_ != pressedValue_)
            Change.raise();
    });
    attachWidget(s);
    applyAll();
}

QSlider* Slider::slider() const
{
    return static_cast<QSlider*>(widget());
}

void Slider::applyAll()
{
    QSlider* s = slider();
    if (!s)
        return;
    ByCode byCode(*this);
    s->setOrientation(orientation_ == ccOrientationVertical ? Qt::Vertical : Qt::Horizontal);
    s->setRange(min_, max_);
    s->setValue(value_);
    s->setSingleStep(smallChange_);
    s->setPageStep(largeChange_);
    s->setTickInterval(tickFrequency_);
    switch (tickStyle_) {
    case sldTopLeft:
        s->setTickPosition(QSlider::TicksAbove);
        break;
    case sldBoth:
        s->setTickPosition(QSlider::TicksBothSides);
        break;
    case sldNoTicks:
        s->setTickPosition(QSlider::NoTicks);
        break;
    default:
        s->setTickPosition(QSlider::TicksBelow);
        break;
    }
}

void Slider::userValue(int v)
{
    if (changingByCode() || v == value_)
        return;
    value_ = v;
    // While the thumb is dragged the value scrolls; Change comes when it is let go.
    if (slider() && slider()->isSliderDown())
        Scroll.raise();
    else
        Change.raise();
}

bool Slider::setMin(int v)
{
    if (v > max_)
        return false;
    if (v == min_)
        return true;
    min_ = v;
    const bool moved = value_ < min_;
    if (moved)
        value_ = min_;
    applyAll();
    if (moved)
        Change.raise();
    return true;
}

bool Slider::setMax(int v)
{
    if (v < min_)
        return false;
    if (v == max_)
        return true;
    max_ = v;
    const bool moved = value_ > max_;
    if (moved)
        value_ = max_;
    applyAll();
    if (moved)
        Change.raise();
    return true;
}

bool Slider::setValue(int v)
{
    if (v < min_ || v > max_)
        return false;
    if (v == value_)
        return true;
    value_ = v;
    applyAll();
    Change.raise();
    return true;
}

void Slider::setSmallChange(int v)
{
    if (v < 0 || v == smallChange_)
        return;
    smallChange_ = v;
    applyAll();
}

void Slider::setLargeChange(int v)
{
    if (v < 0 || v == largeChange_)
        return;
    largeChange_ = v;
    applyAll();
}

void Slider::setTickFrequency(int v)
{
    if (v < 0 || v == tickFrequency_)
        return;
    tickFrequency_ = v;
    applyAll();
}

void Slider::setTickStyle(int v)
{
    if (v == tickStyle_)
        return;
    tickStyle_ = v;
    applyAll();
}

void Slider::setOrientation(int v)
{
    if (v == orientation_)
        return;
    orientation_ = v;
    applyAll();
}

void Slider::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Slider*>(&other)) {
        min_ = o->min_;
        max_ = o->max_;
        value_ = o->value_;
        smallChange_ = o->smallChange_;
        largeChange_ = o->largeChange_;
        tickFrequency_ = o->tickFrequency_;
        tickStyle_ = o->tickStyle_;
        orientation_ = o->orientation_;
        applyAll();
    }
}

} // namespace forms
