#pragma once

// Mouse events sent straight to a control's window, as the tests of the controls drive them.

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace controls_test {

// A mouse event at a point of the window; a press holds the button it presses.
inline void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                   : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent ev(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// The mouse leaving the window.
inline void leave(QWidget* w)
{
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(w, &ev);
}

} // namespace controls_test
