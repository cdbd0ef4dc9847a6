#pragma once

namespace forms {

// ---- closed tooltips, released once the click is done
// Qt's tooltip closes at the press of a button and deletes its window at the next turn of the
// event loop: the window system's window and the tooltip's backing store go then, before the
// window the user clicked draws what the click changed. A tab switch clicked after the pointer
// rested on a tab (its tooltip shown) paid for that deletion before its own paint.
//
// releaseClosedTooltipsLater() has each closed tooltip kept, hidden, for kClosedTooltipKeepMs and
// deleted then; a tooltip shown again before that replaces it (Qt deletes the one it held when
// it makes a new one). What is seen does not change: the tooltip is gone from the screen at the
// press as before. Call once the application object exists; further calls do nothing.
void releaseClosedTooltipsLater();

inline constexpr int kClosedTooltipKeepMs = 500;

} // namespace forms
