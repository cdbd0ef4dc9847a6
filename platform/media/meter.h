#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace media {

// Memory figures in bytes, as the meter's detail notice shows them.
struct MemoryStatus {
    int memoryLoad = 0; // percent of physical memory in use, 0-100
    quint64 totalPhysical = 0;
    quint64 availablePhysical = 0;
    quint64 totalPageFile = 0; // swap space
    quint64 availablePageFile = 0;
    quint64 commitLimit = 0; // what the system can promise: physical share plus swap
    quint64 committed = 0;   // what it has promised
};

// The processor and memory counters, read from the kernel's /proc files. Each reading says
// "unavailable" (an empty optional) when its file is missing or cannot be understood; the caller
// keeps its own failure flag. procRoot is /proc except in tests, which point it at fake files.
// The files stay open for the meter's life and are read again from their start each time.
class SystemMeter {
public:
    explicit SystemMeter(const QString& procRoot = QStringLiteral("/proc"));
    ~SystemMeter();
    SystemMeter(const SystemMeter&) = delete;
    SystemMeter& operator=(const SystemMeter&) = delete;

    // Percent of processor time spent working (all processors) since the previous call. The
    // first call has nothing to compare with and gives 0; it also starts the count. Equal
    // readings (no time passed) give 0.
    std::optional<double> processorUsage();

    // Percent of the commit limit that is committed (Committed_AS / CommitLimit), capped at 100:
    // Linux lets programs promise more than the limit, which a percentage cannot show.
    std::optional<double> committedMemoryUsage() const;

    std::optional<MemoryStatus> memoryStatus() const;

    // The number of processors in /proc/stat (at least 1).
    int processorCount() const;

private:
    struct CpuTimes {
        quint64 busy = 0;
        quint64 total = 0;
    };
    std::optional<CpuTimes> readCpuTimes() const;

    class ProcFile;

    QString root_;
    std::unique_ptr<ProcFile> stat_;
    std::unique_ptr<ProcFile> memInfo_;
    std::optional<CpuTimes> previous_;
};

} // namespace media
