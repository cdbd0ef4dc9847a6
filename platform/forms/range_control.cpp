#include "platform/forms/range_control.h"

#include <algorithm>

namespace forms {

RangeControl::RangeControl(ControlHost& host, int max, int largeChange)
    : Control(host), max_(max), largeChange_(largeChange)
{
}

int RangeControl::lowest() const
{
    return std::min(min_, max_);
}

int RangeControl::highest() const
{
    return std::max(min_, max_);
}

bool RangeControl::setValue(int v)
{
    if (v < lowest() || v > highest())
        return false;
    if (v == value_)
        return true;
    value_ = v;
    applyAll();
    Change.raise();
    return true;
}

void RangeControl::setSmallChange(int v)
{
    if (v < 0 || v == smallChange_)
        return;
    smallChange_ = v;
    applyAll();
}

void RangeControl::setLargeChange(int v)
{
    if (v < 0 || v == largeChange_)
        return;
    largeChange_ = v;
    applyAll();
}

void RangeControl::userValue(int v, bool thumbHeld)
{
    if (changingByCode() || v == value_)
        return;
    value_ = v;
    if (thumbHeld)
        Scroll.raise();
    else
        Change.raise();
}

void RangeControl::clampValue()
{
    const int clamped = std::clamp(value_, lowest(), highest());
    const bool moved = clamped != value_;
    value_ = clamped;
    applyAll();
    if (moved)
        Change.raise();
}

void RangeControl::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const RangeControl*>(&other)) {
        min_ = o->min_;
        max_ = o->max_;
        value_ = o->value_;
        smallChange_ = o->smallChange_;
        largeChange_ = o->largeChange_;
    }
}

} // namespace forms
