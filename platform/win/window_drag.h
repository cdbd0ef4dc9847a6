#pragma once

// Moving a window by a press anywhere on its body, as a held title bar moves it.

#include "platform/win/window_handles.h"

namespace win {

// The system takes over the drag of the window's top-level window (the mouse capture is given
// up first). False when the window is unknown or the system offers no move.
bool DragWindowByCaption(HWND hwnd);
// For tests: counts the drags asked for instead of starting them.
int dragsStartedForTests();
void countDragsForTests(bool on);

} // namespace win
