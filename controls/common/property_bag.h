#pragma once

#include "platform/forms/user_control.h"

namespace controls {

// The saved properties of a control, kept by the form runtime: a value equal to its default is
// not written, and reading a missing key gives the default. Keys compare without regard to case.
using PropertyBag = forms::PropertyBag;

// A run-time element of a control array starts from the saved settings of the element it
// copies, as if it had been sited with them. Nothing is copied from a control of another kind.
template <class T> void copySavedSettings(T& to, const forms::ControlBase& from)
{
    if (const auto* o = dynamic_cast<const T*>(&from)) {
        PropertyBag bag;
        o->WriteProperties(bag);
        to.ReadProperties(bag);
    }
}

} // namespace controls
