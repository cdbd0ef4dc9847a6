#pragma once

#include "platform/forms/control.h"

namespace forms {

// What a scroll bar and a slider share: a Value kept within Min..Max, the steps of an arrow
// and of a track click, and the Change and Scroll events. Each control decides whether Min may
// exceed Max (a scroll bar may run backwards; a slider refuses it); the value is always kept
// between the smaller and the larger bound.
class RangeControl : public Control {
public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    // A value outside the range is refused (false, nothing changes).
    bool setValue(int v);
    int SmallChange() const { return smallChange_; }
    void setSmallChange(int v);
    int LargeChange() const { return largeChange_; }
    void setLargeChange(int v);

    Event<> Change{this, "Change"};
    Event<> Scroll{this, "Scroll"};

    void copyDesignFrom(const ControlBase& other) override;

protected:
    RangeControl(ControlHost& host, int max, int largeChange);

    // Puts every property on the widget (under ByCode, so no event comes back).
    virtual void applyAll() = 0;
    // The user moved the value: Scroll while the thumb is held, Change otherwise.
    void userValue(int v, bool thumbHeld);
    // After a bound changed: moves Value into the range, and raises Change if it moved.
    void clampValue();
    int lowest() const;
    int highest() const;

    int min_ = 0, max_, value_ = 0;
    int smallChange_ = 1, largeChange_;
};

} // namespace forms
