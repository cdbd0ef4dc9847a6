#pragma once

// A real pointer click for the scenario benchmarks (--xtest): the pointer moved to a point of
// the screen and its left button pressed and released through the X server's XTest extension, so
// that the click reaches the program as a user's does (the server, the toolkit's event queue,
// the widget's own mouse handlers) rather than as a call of the routine it ends in. Built with
// the XTest library where it was found (BENCH_HAVE_XTEST); elsewhere available() is false.

#include <QPoint>

namespace bench_support {

class XTestPointer {
public:
    XTestPointer();
    ~XTestPointer();
    XTestPointer(const XTestPointer&) = delete;
    XTestPointer& operator=(const XTestPointer&) = delete;

    bool available() const { return display_ != nullptr; }
    // Moves the pointer to global (Qt's screen coordinates).
    void moveTo(QPoint global);
    // Presses and releases the left button where the pointer is and hands both to the server.
    void click();

private:
    void* display_ = nullptr; // the X connection of its own, so the events come as a device's
};

} // namespace bench_support
