/*
 * Passes a press on a window's body to the window system as a move of its top-level window, or
 * only counts it while counting is on.
 */
#include "platform/win/window_drag.h"

#include <QWidget>
#include <QWindow>

namespace win {

namespace {
bool counting = false;
int drags = 0;
} // namespace

bool DragWindowByCaption(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    if (counting) {
        ++drags;
        return true;
    }
    QWidget* top = w->window();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    return top->windowHandle() && top->windowHandle()->startSystemMove();
}

int dragsStartedForTests()
{
    return drags;
}

void countDragsForTests(bool on)
{
    counting = on;
    // Switching either way zeroes the count, so read it before turning counting off.
    drags = 0;
}

} // namespace win
