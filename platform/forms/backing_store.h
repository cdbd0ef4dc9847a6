#pragma once

#include <QSize>

class QWidget;

namespace forms::detail {

// Makes a hidden top-level window's native window and its drawing store (the image its widgets
// are painted into, shared with the window system) at the given size (the window's present
// size when none is given), and writes the store's memory in one go. Called just before a
// window's first show, or while a window designed ahead waits, on the X11 platform; elsewhere
// it does nothing. A store kept at another size than the window's is made again at the first
// paint, as for any window that changes its size.
void prepareBackingStore(QWidget* window, QSize size = QSize());

} // namespace forms::detail
