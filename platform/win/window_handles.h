#pragma once

#include <cstddef>

#include "platform/win/types.h"

class QWidget;

namespace win {

// The table of window handles. The forms runtime registers every form and control widget
// here when it is created; the window calls (SetWindowPos, LockWindowUpdate, subclassing...)
// find the widget of a handle through it. A handle is never reused in one process.
HWND registerWindow(QWidget* widget);
// The widget of a handle, or nullptr when the handle is 0, unknown or its widget is gone.
QWidget* widgetOf(HWND hwnd);
// The handle of a registered widget, or 0.
HWND handleOf(const QWidget* widget);
// For tests: the entries the table holds, those of widgets gone since the last sweep included.
std::size_t handleTableSize();

} // namespace win
