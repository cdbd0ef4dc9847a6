#pragma once

#include "platform/forms/user_control.h"

namespace controls {

// The saved properties of a control, kept by the form runtime: a value equal to its default is
// not written, and reading a missing key gives the default. Keys compare without regard to case.
using PropertyBag = forms::PropertyBag;

} // namespace controls
