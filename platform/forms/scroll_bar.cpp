#include "platform/forms/scroll_bar.h"

#include <QScrollBar>

namespace forms {

ScrollBar::ScrollBar(ControlHost& host, bool vertical) : RangeControl(host, 32767, 1)
{
    auto* s = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, host.hostWidget());
    QObject::connect(s, &QScrollBar::valueChanged, s,
                     [this](int v) { userValue(v, bar() && bar()->isSliderDown()); });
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
    s->setRange(lowest(), highest());
    s->setValue(value_);
    s->setSingleStep(smallChange_);
    s->setPageStep(largeChange_);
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

void ScrollBar::copyDesignFrom(const ControlBase& other)
{
    RangeControl::copyDesignFrom(other);
    applyAll();
}

} // namespace forms
