#include "tests/support/swallowed_failures.h"

#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include "platform/vb/error.h"

namespace test_support {
namespace {

struct Expected {
    int number;
    QString fragment;
};

std::mutex& expectationsMutex()
{
    static std::mutex m;
    return m;
}

std::vector<Expected>& expectations()
{
    static std::vector<Expected> list;
    return list;
}

bool isExpected(const vb::SwallowedFailure& f)
{
    std::lock_guard lock(expectationsMutex());
    for (const Expected& e : expectations())
        if (e.number == f.number && f.description.contains(e.fragment))
            return true;
    return false;
}

void onSwallowed(const vb::SwallowedFailure& f)
{
    if (!f.programming || isExpected(f))
        return;
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        ADD_FAILURE() << "unexpected " << vb::describeSwallowed(f).toStdString();
}

} // namespace

void expectSwallowedError(int number, const QString& fragment)
{
    std::lock_guard lock(expectationsMutex());
    expectations().push_back(Expected{number, fragment});
}

void installSwallowedFailureGuard()
{
    if (!qEnvironmentVariableIsSet("SUITE_TRACE_SWALLOWED"))
        qputenv("SUITE_TRACE_SWALLOWED", "1");
    vb::setSwallowedFailureListener(onSwallowed);
}

void resetSwallowedFailureExpectations()
{
    std::lock_guard lock(expectationsMutex());
    expectations().clear();
}

} // namespace test_support
