#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace media {
class SystemMeter;
}

namespace controls {

struct ThemeState;

// Where the meter's two figures come from: the total processor load and the share of committed
// memory in use, both in percent. A reading that cannot be taken is empty.
class UsageCounters {
public:
    virtual ~UsageCounters() = default;
    // Opens the counters; false when they are not available.
    virtual bool open() = 0;
    virtual std::optional<double> processorPercent() = 0;
    virtual std::optional<double> committedMemoryPercent() = 0;
    virtual int processorCount() = 0;
};

// The counters of the running system, through the platform's meter figures (/proc, or another
// folder laid out the same way in tests).
class ProcUsageCounters : public UsageCounters {
public:
    explicit ProcUsageCounters(const QString& procRoot = QStringLiteral("/proc"));
    ~ProcUsageCounters() override;
    bool open() override;
    std::optional<double> processorPercent() override;
    std::optional<double> committedMemoryPercent() override;
    int processorCount() override;

private:
    std::unique_ptr<media::SystemMeter> meter_;
};

// The processor and memory meter. On creation it records the number of processors in
// ProcessorCount, opens the counters and takes one reading; any failure sets
// CpuMeterUnavailable to "x". Usage gives the figure CpuUsageMode selects ("x" = processor,
// else committed memory), rounded halves to even, or 0 when nothing can be measured. It never
// raises.
class clsCPUUsage {
public:
    explicit clsCPUUsage(ThemeState& state, std::unique_ptr<UsageCounters> counters =
                                                std::make_unique<ProcUsageCounters>());
    ~clsCPUUsage();
    int Usage();

private:
    ThemeState& state_;
    std::unique_ptr<UsageCounters> counters_;
    bool open_ = false;
};

} // namespace controls
