#pragma once

#include <deque>
#include <optional>

#include "controls/common/theme_state.h"
#include "controls/misc/cpu_usage.h"
#include "main/desktop/desktop_state.h"
#include "tests/main/core/tavrin_fixture.h"

namespace desktop_test {

// Counters that give what the test puts in: a processor figure, a committed-memory figure, or
// a failure (an empty value) from a given call on.
struct FakeCounterValues {
    double processor = 0;
    double committed = 0;
    bool opens = true;
    bool failing = false;
    int processorCalls = 0;
    int committedCalls = 0;
};

class FakeCounters : public controls::UsageCounters {
public:
    explicit FakeCounters(FakeCounterValues& v) : v_(v) {}
    bool open() override { return v_.opens; }
    std::optional<double> processorPercent() override
    {
        ++v_.processorCalls;
        if (v_.failing)
            return std::nullopt;
        return v_.processor;
    }
    std::optional<double> committedMemoryPercent() override
    {
        ++v_.committedCalls;
        if (v_.failing)
            return std::nullopt;
        return v_.committed;
    }
    int processorCount() override { return 4; }

private:
    FakeCounterValues& v_;
};

// The theme state is the process's own: every test starts and ends with a meter that works.
struct ThemeReset {
    ThemeReset() { clear(); }
    ~ThemeReset() { clear(); }
    static void clear()
    {
        controls::themeState().CpuMeterUnavailable.clear();
        controls::themeState().CpuUsageMode.clear();
    }
};

// A started Tavrin whose meter reads the fake counters and memory status.
struct Desktop : ThemeReset, tavrin_test::TavrinHarness {
    FakeCounterValues counters;
    std::optional<media::MemoryStatus> memory = media::MemoryStatus{};

    Desktop()
    {
        tavrin::DesktopState& d = session->desktop;
        d.makeUsageCounters = [this] { return std::make_unique<FakeCounters>(counters); };
        d.memoryStatus = [this] { return memory; };
        vb::MkPath(perUserFolder());
        startAndHandOver();
    }
    tavrin::frmBrowse& w() { return main(); }
};

} // namespace desktop_test
