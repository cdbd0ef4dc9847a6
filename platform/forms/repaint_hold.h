#pragma once

#include <QObject>

class QWidget;

namespace forms {

// Keeps a window's repaints back: its requests to repaint are held, and the parts to repaint
// gather meanwhile; let go, they are painted in one go. A window that changes many of its
// controls while the engine loads a page on the same thread paints them once, after the load's
// busiest moments, instead of at each change. The hold is a child of the window; one that goes
// with its window asks nothing.
class RepaintHold : public QObject {
public:
    explicit RepaintHold(QWidget* window);
    // The repaints gathered meanwhile go out; nothing is held from here on.
    void letGo();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* window_;
    bool held_ = false;
};

} // namespace forms
