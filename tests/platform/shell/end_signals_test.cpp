#include "platform/shell/end_signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until `count` reaches `want` or two seconds pass.
void waitFor(const int& count, int want)
{
    QDeadlineTimer deadline(2000);
    while (count < want && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

TEST(EndSignals, TermAndHupBecomeCallsOnTheEventLoop)
{
    int requests = 0;
    shell::watchEndSignals([&requests] { ++requests; });

    ASSERT_EQ(std::raise(SIGTERM), 0);
    // Nothing runs inside the handler: the request waits for the loop.
    EXPECT_EQ(requests, 0);
    waitFor(requests, 1);
    EXPECT_EQ(requests, 1);

    ASSERT_EQ(std::raise(SIGHUP), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    waitFor(requests, 3);
    EXPECT_EQ(requests, 3);
    shell::watchEndSignals({});
}

TEST(EndSignals, AFloodOfSignalsNeverBlocksTheSender)
{
    int requests = 0;
    shell::watchEndSignals([&requests] { ++requests; });
    // More signals than the pipe holds: the handler drops the surplus instead of waiting for
    // the reader, which runs only after this loop.
    for (int i = 0; i < 100000; ++i)
        std::raise(SIGTERM);
    waitFor(requests, 1);
    EXPECT_GE(requests, 1);
    // The pipe is drained: a later signal is seen again.
    QCoreApplication::processEvents();
    const int before = requests;
    std::raise(SIGHUP);
    waitFor(requests, before + 1);
    EXPECT_EQ(requests, before + 1);
    shell::watchEndSignals({});
}

} // namespace
