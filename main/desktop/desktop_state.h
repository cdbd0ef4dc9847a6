#pragma once

// The process-wide state of the status area's desktop tools: the processor and memory meter's
// counters and the running site-icon fetchers. One instance, owned by TavrinSession. The sources
// of the meter's figures can be replaced in tests.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "controls/misc/cpu_usage.h"
#include "platform/media/meter.h"

namespace tavrin {

struct DesktopState {
    DesktopState();
    ~DesktopState();
    DesktopState(const DesktopState&) = delete;
    DesktopState& operator=(const DesktopState&) = delete;

    // ---- the meter
    // Makes the counters the meter opens at its first reading (the system's own by default).
    std::function<std::unique_ptr<controls::UsageCounters>()> makeUsageCounters;
    // The memory status; empty when the call fails.
    std::function<std::optional<media::MemoryStatus>()> memoryStatus;
    // The counter object; made at the first meter tick of any window.
    std::unique_ptr<controls::clsCPUUsage> cpuUsage;
};

} // namespace tavrin
