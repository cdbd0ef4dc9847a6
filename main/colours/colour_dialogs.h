#pragma once

#include "platform/win/types.h"

namespace tavrin {

// The colour copied in one colour dialog for pasting in the other (Color Adjust and the XP
// toolbar colour sets share it), one per running program.
win::ColorValue& ColorClipboard();

} // namespace tavrin
