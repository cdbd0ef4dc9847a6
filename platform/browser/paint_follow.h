#pragma once

// Work that waits for a page's view to show its picture. Switching tabs brings a view into sight
// and changes many controls of the window; a window paints its changed controls in one pass, so
// when they change with the view the page reaches the screen only after all of them are drawn.

#include <functional>

class QWidget;

namespace browser {

// When `view` is a page view on screen whose page the engine draws (its drawing widget stands in
// front of it), `then` runs on the turn of the event loop after that widget's next paint, or
// after `boundMs` when no paint comes; returns true. Otherwise returns false and runs nothing: the
// caller goes on at once. `then` runs at most once, and not at all when the view is gone.
bool runAfterNextPaint(QWidget* view, std::function<void()> then, int boundMs = 50);

} // namespace browser
