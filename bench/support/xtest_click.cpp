/*
 * Sends pointer moves and clicks over an X connection held from construction to destruction;
 * without one, or without BENCH_HAVE_XTEST, both do nothing.
 */
#include "bench/support/xtest_click.h"

#include <QGuiApplication>

#ifdef BENCH_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace bench_support {

XTestPointer::XTestPointer()
{
#ifdef BENCH_HAVE_XTEST
    Display* d = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // Without the extension display_ stays null, so available() is false.
    if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        XCloseDisplay(d);
        d = nullptr;
    }
    display_ = d;
#endif
}

XTestPointer::~XTestPointer()
{
#ifdef BENCH_HAVE_XTEST
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
#endif
}

void XTestPointer::moveTo(QPoint global)
{
#ifdef BENCH_HAVE_XTEST
    if (!display_)
        return;
    auto* d = static_cast<Display*>(display_);
    // Qt's coordinates are logical, the server's are device pixels: at ratio 2, (100, 50) goes out
    // as (200, 100).
    const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    XTestFakeMotionEvent(d, -1, int(global.x() * scale), int(global.y() * scale), CurrentTime);
    XFlush(d);
#else
    (void)global;
#endif
}

void XTestPointer::click()
{
#ifdef BENCH_HAVE_XTEST
    if (!display_)
        return;
    auto* d = static_cast<Display*>(display_);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    // Xlib buffers requests; unflushed, the click could stay here while the caller waits for its
    // effect.
    XFlush(d);
#endif
}

} // namespace bench_support
