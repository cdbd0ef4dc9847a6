/*
 * Turns the percentages of a counter source into one whole figure and signals failure through a
 * text flag in the shared theme state. The constructor opens the source once, and open_ keeps the
 * outcome for the object's life. None of these methods clears the flag, so it stays set after a
 * failed reading even when a later one succeeds.
 */
#include "controls/misc/cpu_usage.h"

#include "controls/common/colour_helpers.h"
#include "controls/common/theme_state.h"
#include "platform/media/meter.h"

namespace controls {

ProcUsageCounters::ProcUsageCounters(const QString& procRoot)
    : meter_(std::make_unique<media::SystemMeter>(procRoot))
{
}

ProcUsageCounters::~ProcUsageCounters() = default;

bool ProcUsageCounters::open()
{
    // Both figures must be readable, whichever one CpuUsageMode selects, because Usage looks the
    // mode up afresh at each call.
    return meter_->processorUsage().has_value() && meter_->committedMemoryUsage().has_value();
}

std::optional<double> ProcUsageCounters::processorPercent()
{
    return meter_->processorUsage();
}

std::optional<double> ProcUsageCounters::committedMemoryPercent()
{
    return meter_->committedMemoryUsage();
}

int ProcUsageCounters::processorCount()
{
    return meter_->processorCount();
}

clsCPUUsage::clsCPUUsage(ThemeState& state, std::unique_ptr<UsageCounters> counters)
    : state_(state), counters_(std::move(counters))
{
    if (!counters_) {
        state_.CpuMeterUnavailable = QStringLiteral("x");
        return;
    }
    state_.ProcessorCount = counters_->processorCount();
    open_ = counters_->open();
    if (!open_) {
        state_.CpuMeterUnavailable = QStringLiteral("x");
        return;
    }
    // The figure is dropped; the call matters for the flag it sets on failure.
    Usage();
}

clsCPUUsage::~clsCPUUsage() = default;

int clsCPUUsage::Usage()
{
    if (!open_) {
        state_.CpuMeterUnavailable = QStringLiteral("x");
        return 0;
    }
    const std::optional<double> v = state_.CpuUsageMode == QLatin1String("x")
                                        ? counters_->processorPercent()
                                        : counters_->committedMemoryPercent();
    if (!v) {
        state_.CpuMeterUnavailable = QStringLiteral("x");
        return 0;
    }
    // 12.5 gives 12 and 13.5 gives 14.
    return int(RoundHalfEven(*v));
}

} // namespace controls
