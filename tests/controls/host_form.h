#pragma once

#include "platform/forms/form.h"

namespace controls_test {

// The form a test's controls sit on: 640 x 480 pixels, twips scale.
class HostForm : public forms::Form {
protected:
    void design() override { Move(0, 0, 640 * 15, 480 * 15); }
};

} // namespace controls_test
