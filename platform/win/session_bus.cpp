#include "platform/win/session_bus.h"

#include <QDBusConnection>
#include <future>

namespace win {

namespace {

// A future of std::async: should the program end without finishSessionBusEarly() (an exit()
// from deep inside), its destruction waits for the attempt rather than ending the process.
std::future<void>& sessionBusAttempt()
{
    static std::future<void> attempt;
    return attempt;
}

} // namespace

void startSessionBusEarly()
{
    std::future<void>& attempt = sessionBusAttempt();
    if (attempt.valid())
        return;
    // Qt keeps the default session connection for the process: the later askers get this one.
    attempt = std::async(std::launch::async, [] { (void)QDBusConnection::sessionBus(); });
}

void finishSessionBusEarly()
{
    std::future<void>& attempt = sessionBusAttempt();
    if (attempt.valid())
        attempt.wait();
}

} // namespace win
