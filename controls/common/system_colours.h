#pragma once

#include "platform/win/types.h"

namespace controls {

// The current colour of system colour `index` (0 to 30) from the platform's shared table; 0 for
// any other index.
win::ColorValue SystemColour(int index);
// True for the indexes that name a system colour (0 to 30).
bool IsSystemColourIndex(int index);

} // namespace controls
