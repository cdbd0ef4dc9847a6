#pragma once

#include "platform/forms/range_control.h"

class QScrollBar;

namespace forms {

// The VScrollBar (and HScrollBar): Value between Min and Max (32-bit here), SmallChange for an
// arrow click, LargeChange for a click in the track. Change is raised when the value changes,
// by code or by the user (when a dragged thumb is let go); Scroll while the thumb is dragged.
// Setting Max below Value moves Value to Max and raises Change.
class ScrollBar : public RangeControl {
public:
    ScrollBar(ControlHost& host, bool vertical);

    void setMin(int v);
    void setMax(int v);

    void copyDesignFrom(const ControlBase& other) override;

private:
    QScrollBar* bar() const;
    void applyAll() override;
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
