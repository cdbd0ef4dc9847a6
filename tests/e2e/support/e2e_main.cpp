#include <QCoreApplication>
#include <csignal>
#include <gtest/gtest.h>

#include "tests/e2e/support/desktop.h"

namespace {

// One desktop for the whole test program: the X server and window manager start once, and every
// journey starts its own program on it.
class DesktopEnvironment : public ::testing::Environment {
    void SetUp() override
    {
        QString why;
        if (!e2e::Desktop::instance().start(&why))
            FAIL() << "no desktop: " << why.toStdString();
    }
    void TearDown() override { e2e::Desktop::instance().stop(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);
    return RUN_ALL_TESTS();
}
