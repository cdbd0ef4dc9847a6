#pragma once

#include "platform/win/types.h"

namespace forms {
class PictureBox;
}

namespace tavrin {

// The colour copied in one colour dialog for pasting in the other (Color Adjust and the XP
// toolbar colour sets share it), one per running program.
win::ColorValue& ColorClipboard();

// Whether a mouse button let go at (x, y) of a swatch (from its top-left corner, in its
// container's scale) was over it: the swatch's Click then follows the release.
bool ReleasedOver(const forms::PictureBox& swatch, double x, double y);

} // namespace tavrin
