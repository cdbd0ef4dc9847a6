#include "platform/shell/end_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace shell {

namespace {

// Written by the handler, read by the notifier. Non-blocking both ways: a handler must never
// wait on a full pipe (a burst of signals only needs to wake the loop), and the reader drains
// what has arrived without stalling the loop.
int endPipe[2] = {-1, -1};

std::function<void()>& endCallback()
{
    static std::function<void()> callback;
    return callback;
}

extern "C" void onEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endPipe[1], &byte, 1);
    errno = saved;
}

void drainEndPipe()
{
    char bytes[64];
    for (;;) {
        const ssize_t n = ::read(endPipe[0], bytes, sizeof bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i) {
            // Copied: the callback may replace itself, and it may end the program.
            const std::function<void()> callback = endCallback();
            if (callback)
                callback();
        }
    }
}

} // namespace

void watchEndSignals(std::function<void()> onEndRequest)
{
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    if (!onEndRequest) {
        action.sa_handler = SIG_DFL;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGHUP, &action, nullptr);
        endCallback() = nullptr;
        return;
    }
    endCallback() = std::move(onEndRequest);
    if (endPipe[0] < 0) {
        if (::pipe2(endPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            endPipe[0] = endPipe[1] = -1;
            return; // the signals keep their default action: the program ends at once
        }
        auto* notifier =
            new QSocketNotifier(endPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { drainEndPipe(); });
    }
    action.sa_handler = onEndSignal;
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

} // namespace shell
