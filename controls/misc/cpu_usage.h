#pragma once

#include <QString>
#include <memory>
#include <optional>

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

// The counters of the running system from /proc (or another folder laid out the same way):
// the processor load between two readings from "stat", committed memory as Committed_AS of
// CommitLimit from "meminfo". A local stand-in until the meter figures of the platform layer
// are in place.
class ProcUsageCounters : public UsageCounters {
public:
    explicit ProcUsageCounters(QString procRoot = QStringLiteral("/proc"));
    bool open() override;
    std::optional<double> processorPercent() override;
    std::optional<double> committedMemoryPercent() override;
    int processorCount() override;

private:
    bool readCpu(long long* busy, long long* total) const;
    QString root_;
    long long lastBusy_ = 0;
    long long lastTotal_ = 0;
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
