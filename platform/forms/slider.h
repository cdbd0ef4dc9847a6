#pragma once

#include "platform/forms/progress_bar.h"
#include "platform/forms/range_control.h"

class QSlider;

namespace forms {

// Tick marks of a slider.
enum : int { sldBottomRight = 0, sldTopLeft = 1, sldBoth = 2, sldNoTicks = 3 };

// The Slider (track bar). Change is raised when the value changes, by code or when the user
// lets go of the thumb or steps it with keys or clicks; Scroll while the user drags the thumb.
// A Value outside Min..Max is refused (false, nothing changes).
class Slider : public RangeControl {
public:
    explicit Slider(ControlHost& host);

    // Min must not exceed Max (false and no change otherwise); a Value left outside moves in.
    bool setMin(int v);
    bool setMax(int v);
    int TickFrequency() const { return tickFrequency_; }
    void setTickFrequency(int v);
    int TickStyle() const { return tickStyle_; }
    void setTickStyle(int v);
    int Orientation() const { return orientation_; }
    void setOrientation(int v);

    void copyDesignFrom(const ControlBase& other) override;

private:
    QSlider* slider() const;
    void applyAll() override;

    int tickFrequency_ = 1;
    int tickStyle_ = sldBottomRight;
    int orientation_ = ccOrientationHorizontal;
    int pressedValue_ = 0;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<Slider, void> : ControlArrayEvents<Slider> {
    FORMS_INDEXED_EVENT(Slider, Change);
    FORMS_INDEXED_EVENT(Slider, Scroll);
};
} // namespace forms
