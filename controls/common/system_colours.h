#pragma once

#include "platform/win/types.h"

namespace controls {

// The system colours the controls resolve colour values against (index = the low bits of a
// value 0x800000nn). This is a small local stand-in until the shared system-colour table of the
// platform layer is in place; it holds the usual desktop defaults and can be changed for a run.
win::ColorValue SystemColour(int index);
// Changes one entry (tests and colour schemes). Out-of-range indexes are ignored.
void SetSystemColour(int index, win::ColorValue colour);
// Puts every entry back to its default.
void ResetSystemColours();
// True for the indexes that name a system colour (0 to 30).
bool IsSystemColourIndex(int index);

} // namespace controls
