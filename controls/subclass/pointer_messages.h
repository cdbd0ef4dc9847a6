#pragma once

#include "controls/subclass/window_procedures.h"

namespace controls {

// Sent to a subclassed window when the pointer comes into it, so that hover needs no polling
// (WM_MOUSELEAVE, after TrackMouseLeave, says when it goes).
constexpr UINT WM_MOUSEENTER = 0x02A4;

} // namespace controls
