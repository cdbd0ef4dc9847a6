// Every forms test process works in its own temporary folders: the shared system-colour table
// that colours are translated through lives in the runtime folder.
#include <gtest/gtest.h>

#include "tests/support/temp_env.h"

namespace {

class FormsTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { env_ = std::make_unique<test_support::TempEnv>(); }
    void TearDown() override { env_.reset(); }

private:
    std::unique_ptr<test_support::TempEnv> env_;
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new FormsTestEnvironment);

} // namespace
