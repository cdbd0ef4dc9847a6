#pragma once

namespace forms {

class Control;

// Within this scope a control's position and size may pass through values without its window
// following each one: the window takes the control's geometry once, when the scope ends, and
// only where it differs from the window's. A size stepped out and back in again then resizes
// nothing (a page view would draw itself anew at each resize). Property reads inside the scope
// see every step.
class HeldGeometry {
public:
    explicit HeldGeometry(Control& c);
    ~HeldGeometry();
    HeldGeometry(const HeldGeometry&) = delete;
    HeldGeometry& operator=(const HeldGeometry&) = delete;

private:
    Control* control_;
};

} // namespace forms
