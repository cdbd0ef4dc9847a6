#include "platform/forms/scroll_bar.h"

#include <QScrollBar>
#include <algorithm>

namespace forms {

ScrollBar::ScrollBar(ControlHost& host, bool vertical) : Control(host)
{
    auto* s = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, host.hostWidget());
    QObject::connect(s, &QScrollBar::valueChanged, s, [this](int v) { userValue(v); });
    QObject::connect(s, &QScrollBar::sliderReleased, s, [this] { Change.raise(); });
    attachWidget(s);
    applyAll();
}

QScrollBar* ScrollBar::bar() const
{
    return static_cast<QScrollBar*>(widget());
}

void ScrollBar::applyAll()
{
    QScrollBar* s = bar();
    if (!s)
        return;
    ByCode byCode(*this);
    s->setRange(std::min(min_, max_), std::max(min_, max_));
    s->setValue(value_);
    s->setSingleStep(smallChange_);
    s->setPageStep(largeChange_);
}

void ScrollBar::userValue(int v)
{
    if (changingByCode() || v == value_)
        return;
    value_ = v;
    if (bar() && bar()->isSliderDown())
        Scroll.raise();
    else
        Change.raise();
}

void ScrollBar::clampValue()
{
    const int lo = std::min(min_, max_), hi = std::max(min_, max_);
    const int clamped = std::clamp(value_, lo, hi);
    const bool moved = clamped != value_;
    value_ = clamped;
    applyAll();
    if (moved)
        Change.raise();
}

void ScrollBar::setMin(int v)
{
    if (v == min_)
        return;
    min_ = v;
    clampValue();
}

void ScrollBar::setMax(int v)
{
    if (v == max_)
        return;
    max_ = v;
    clampValue();
}

bool ScrollBar::setValue(int v)
{
    if (v < std::min(min_, max_) || v > std::max(min_, max_))
        return false;
    if (v == value_)
        return true;
    value_ = v;
    applyAll();
    Change.raise();
    return true;
}

void ScrollBar::setSmallChange(int v)
{
    if (v < 0 || v == smallChange_)
        return;
    smallChange_ = v;
    applyAll();
}

void ScrollBar::setLargeChange(int v)
{
    if (v < 0 || v == largeChange_)
        return;
    largeChange_ = v;
    applyAll();
}

void ScrollBar::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const ScrollBar*>(&other)) {
        min_ = o->min_;
        max_ = o->max_;
        value_ = o->value_;
        smallChange_ = o->smallChange_;
        largeChange_ = o->largeChange_;
        applyAll();
    }
}

} // namespace forms
