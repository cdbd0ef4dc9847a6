#pragma once

// The arithmetic of fitting a popup window to its page: the size a fit asks for and whether a
// measured size is far enough from the last one to be fitted. Pixels in, pixels out.

namespace tavrin {

// The height to ask for a content height H: the content itself for a page that sizes its own
// window, else 4 pixels less; a page taller than the screen gets the screen less a margin.
int PopupFitHeight(int H, double screenHeightTwips, double twipsPerPixel, bool selfSizing);
// The same for a content width W (the screen margin is 100 twips).
int PopupFitWidth(int W, double screenWidthTwips, double twipsPerPixel, bool selfSizing);
// Whether a measured size is to be fitted: it moved more than the tolerance since the last
// tick and exceeds the size the page asked for by more than the margin.
bool PopupSizeChanged(int now, int last, int tolerance, int requested, int margin);

} // namespace tavrin
