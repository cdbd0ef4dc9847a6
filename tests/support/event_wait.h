#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace test_support {

// Runs the event loop until `done` holds or `timeoutMs` passes; true when it holds.
// The real web engine feeds its work through the event loop. QTest::qWaitFor sleeps between
// rounds of processEvents, and with many browsers open that starves the engine: pages are
// drawn but their loads end tens of seconds late. A real loop that polls the condition keeps
// the engine's pace.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

// Lets the event loop run for `ms` milliseconds.
inline void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace test_support
