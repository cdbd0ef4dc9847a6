#pragma once

#include <functional>

class QObject;

namespace forms {

class Control;
class ControlHost;

// Puts a control along one edge of its container's client area: 1 top, 2 bottom (the whole
// width, its own height), 3 left, 4 right (its own width, the height left between the shown
// controls docked at the top and at the bottom). With keepLeft a top or bottom control keeps
// its Left: programs move a docked bar out of sight that way and expect it to stay there when
// the window is resized. Docking a top or bottom control docks the side controls again.
void dockToEdge(Control& c, int align, bool keepLeft = false);

// Docks every control of host that stands along its left or right edge again, for a top or
// bottom control that came, went or changed its height.
void redockSideControls(ControlHost& host);

// Calls fn whenever the client area of c's container changes size; the watcher goes with the
// container's widget (delete it sooner to stop).
QObject* watchContainerResizes(Control& c, std::function<void()> fn);

} // namespace forms
