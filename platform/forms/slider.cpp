#include "platform/forms/slider.h"

#include <QSlider>

namespace forms {

Slider::Slider(ControlHost& host) : RangeControl(host, 10, 5)
{
    auto* s = new QSlider(Qt::Horizontal, host.hostWidget());
    QObject::connect(s, &QSlider::valueChanged, s,
                     [this](int v) { userValue(v, slider() && slider()->isSliderDown()); });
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

bool Slider::setMin(int v)
{
    if (v > max_)
        return false;
    if (v != min_) {
        min_ = v;
        clampValue();
    }
    return true;
}

bool Slider::setMax(int v)
{
    if (v < min_)
        return false;
    if (v != max_) {
        max_ = v;
        clampValue();
    }
    return true;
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
    RangeControl::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Slider*>(&other)) {
        tickFrequency_ = o->tickFrequency_;
        tickStyle_ = o->tickStyle_;
        orientation_ = o->orientation_;
    }
    applyAll();
}

} // namespace forms
