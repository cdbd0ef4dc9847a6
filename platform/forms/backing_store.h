#pragma once

class QWidget;

namespace forms::detail {

// Makes a hidden top-level window's native window and its drawing store (the image its widgets
// are painted into, shared with the window system) at the window's present size, and writes
// the store's memory in one go. Called just before a window's first show on the X11 platform;
// elsewhere it does nothing.
void prepareBackingStore(QWidget* window);

} // namespace forms::detail
