#pragma once

#include <functional>

class QObject;

namespace forms {

class Control;

// Puts a control along one edge of its container's client area: 1 top, 2 bottom (the whole
// width, its own height), 3 left, 4 right (the whole height, its own width). With keepLeft a
// top or bottom control keeps its Left: programs move a docked bar out of sight that way and
// expect it to stay there when the window is resized.
void dockToEdge(Control& c, int align, bool keepLeft = false);

// Calls fn whenever the client area of c's container changes size; the watcher goes with the
// container's widget (delete it sooner to stop).
QObject* watchContainerResizes(Control& c, std::function<void()> fn);

} // namespace forms
