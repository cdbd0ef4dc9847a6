#include "controls/misc/cpu_usage.h"

#include <QFile>
#include <QStringList>
#include <QThread>

#include "controls/common/colour_helpers.h"
#include "controls/common/theme_state.h"

namespace controls {

ProcUsageCounters::ProcUsageCounters(QString procRoot) : root_(std::move(procRoot)) {}

bool ProcUsageCounters::readCpu(long long* busy, long long* total) const
{
    QFile f(root_ + QStringLiteral("/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString first = QString::fromLatin1(f.readLine()).simplified();
    const QStringList parts = first.split(QLatin1Char(' '));
    if (parts.size() < 5 || parts[0] != QLatin1String("cpu"))
        return false;
    long long sum = 0, idle = 0;
    for (int i = 1; i < parts.size() && i <= 8; ++i) {
        bool ok = false;
        const long long v = parts[i].toLongLong(&ok);
        if (!ok)
            return false;
        sum += v;
        if (i == 4 || i == 5) // idle and waiting for input/output
            idle += v;
    }
    *busy = sum - idle;
    *total = sum;
    return true;
}

bool ProcUsageCounters::open()
{
    return readCpu(&lastBusy_, &lastTotal_) && committedMemoryPercent().has_value();
}

std::optional<double> ProcUsageCounters::processorPercent()
{
    long long busy = 0, total = 0;
    if (!readCpu(&busy, &total))
        return std::nullopt;
    const long long dBusy = busy - lastBusy_, dTotal = total - lastTotal_;
    lastBusy_ = busy;
    lastTotal_ = total;
    // No time passed between the two readings: nothing to divide, the load reads 0.
    if (dTotal <= 0)
        return 0.0;
    return 100.0 * double(dBusy) / double(dTotal);
}

std::optional<double> ProcUsageCounters::committedMemoryPercent()
{
    QFile f(root_ + QStringLiteral("/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    long long committed = -1, limit = -1;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).simplified();
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() < 2)
            continue;
        if (parts[0] == QLatin1String("Committed_AS:"))
            committed = parts[1].toLongLong();
        else if (parts[0] == QLatin1String("CommitLimit:"))
            limit = parts[1].toLongLong();
    }
    if (committed < 0 || limit <= 0)
        return std::nullopt;
    return 100.0 * double(committed) / double(limit);
}

int ProcUsageCounters::processorCount()
{
    return QThread::idealThreadCount();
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
    return int(RoundHalfEven(*v));
}

} // namespace controls
