#pragma once

#include "platform/forms/control.h"

class QScrollBar;

namespace forms {

// The VScrollBar (and HScrollBar): Value between Min and Max (32-bit here), SmallChange for an
// arrow click, LargeChange for a click in the track. Change is raised when the value changes,
// by code or by the user (when a dragged thumb is let go); Scroll while the thumb is dragged.
// Setting Max below Value moves Value to Max and raises Change.
class ScrollBar : public Control {
public:
    ScrollBar(ControlHost& host, bool vertical);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    void setMin(int v);
    void setMax(int v);
    // A value outside Min..Max is refused (false, nothing changes).
    bool setValue(int v);
    int SmallChange() const { return smallChange_; }
    void setSmallChange(int v);
    int LargeChange() const { return largeChange_; }
    void setLargeChange(int v);

    Event<> Change;
    Event<> Scroll;

    void copyDesignFrom(const ControlBase& other) override;

private:
    QScrollBar* bar() const;
    void applyAll();
    void userValue(int v);
    void clampValue();

    int min_ = 0, max_ = 32767, value_ = 0;
    int smallChange_ = 1, largeChange_ = 1;
};

class VScrollBar : public ScrollBar {
public:
    explicit VScrollBar(ControlHost& host) : ScrollBar(host, true) {}
};
class HScrollBar : public ScrollBar {
public:
    explicit HScrollBar(ControlHost& host) : ScrollBar(host, false) {}
};

} // namespace forms
