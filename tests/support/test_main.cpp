#include <QApplication>
#include <csignal>
#include <gtest/gtest.h>

#include "tests/support/qt_messages.h"
#include "tests/support/swallowed_failures.h"

namespace {

class QtMessageReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        test_support::resetQtMessageExpectations();
        test_support::resetSwallowedFailureExpectations();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Widget tests run on the offscreen platform; the few real-engine tests ask for X through
    // SUITE_TEST_PLATFORM and run under Xvfb.
    const QByteArray platform = qgetenv("SUITE_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS(); // listing needs no display
    test_support::installQtMessageGuard();
    test_support::installSwallowedFailureGuard();
    // A test that writes to a pipe or socket whose reader has gone gets an error, as the
    // programs do, instead of being killed.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QtMessageReset);
    return RUN_ALL_TESTS();
}
