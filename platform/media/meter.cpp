#include "platform/media/meter.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <map>

namespace media {

namespace {

QByteArray readSmallFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // The /proc files report size 0; read until the end.
    return f.readAll();
}

// "Name:   1234 kB" lines of /proc/meminfo, in bytes.
std::map<QByteArray, quint64> parseMemInfo(const QByteArray& text)
{
    std::map<QByteArray, quint64> values;
    for (const QByteArray& line : text.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QList<QByteArray> rest = line.mid(colon + 1).simplified().split(' ');
        if (rest.isEmpty())
            continue;
        bool ok = false;
        const quint64 n = rest[0].toULongLong(&ok);
        if (!ok)
            continue;
        const bool kib = rest.size() > 1 && rest[1].toLower() == "kb";
        values[line.left(colon).trimmed()] = kib ? n * 1024 : n;
    }
    return values;
}

} // namespace

SystemMeter::SystemMeter(const QString& procRoot) : root_(procRoot) {}

std::optional<SystemMeter::CpuTimes> SystemMeter::readCpuTimes() const
{
    const QByteArray text = readSmallFile(root_ + QStringLiteral("/stat"));
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("cpu "))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        // cpu user nice system idle iowait irq softirq steal [guest guest_nice]
        if (fields.size() < 5)
            return std::nullopt;
        quint64 values[8] = {0};
        for (int i = 0; i < 8 && i + 1 < fields.size(); ++i) {
            bool ok = false;
            values[i] = fields[i + 1].toULongLong(&ok);
            if (!ok)
                return std::nullopt;
        }
        CpuTimes t;
        for (quint64 v : values)
            t.total += v;
        // Time waiting for the disk is idle time for the processor.
        const quint64 idle = values[3] + values[4];
        t.busy = t.total - idle;
        return t;
    }
    return std::nullopt;
}

std::optional<double> SystemMeter::processorUsage()
{
    const std::optional<CpuTimes> now = readCpuTimes();
    if (!now)
        return std::nullopt;
    const std::optional<CpuTimes> before = previous_;
    previous_ = now;
    // No earlier reading, or counters that went back (a fresh boot image, a wrapped counter):
    // nothing to measure against yet.
    if (!before || now->total <= before->total || now->busy < before->busy)
        return 0.0;
    const double busy = double(now->busy - before->busy);
    const double total = double(now->total - before->total);
    return std::clamp(100.0 * busy / total, 0.0, 100.0);
}

std::optional<MemoryStatus> SystemMeter::memoryStatus() const
{
    const auto v = parseMemInfo(readSmallFile(root_ + QStringLiteral("/meminfo")));
    const auto get = [&](const char* key) -> std::optional<quint64> {
        const auto it = v.find(QByteArray(key));
        if (it == v.end())
            return std::nullopt;
        return it->second;
    };
    const auto total = get("MemTotal");
    if (!total || *total == 0)
        return std::nullopt;
    MemoryStatus s;
    s.totalPhysical = *total;
    if (const auto avail = get("MemAvailable")) {
        s.availablePhysical = *avail;
    } else {
        // Kernels before 3.14 have no MemAvailable: free memory plus what the caches give back.
        s.availablePhysical =
            get("MemFree").value_or(0) + get("Buffers").value_or(0) + get("Cached").value_or(0);
    }
    s.availablePhysical = std::min(s.availablePhysical, s.totalPhysical);
    s.memoryLoad = int(100 * (s.totalPhysical - s.availablePhysical) / s.totalPhysical);
    s.totalPageFile = get("SwapTotal").value_or(0);
    s.availablePageFile = std::min(get("SwapFree").value_or(0), s.totalPageFile);
    s.commitLimit = get("CommitLimit").value_or(0);
    s.committed = get("Committed_AS").value_or(0);
    return s;
}

std::optional<double> SystemMeter::committedMemoryUsage() const
{
    const auto v = parseMemInfo(readSmallFile(root_ + QStringLiteral("/meminfo")));
    const auto limit = v.find("CommitLimit");
    const auto committed = v.find("Committed_AS");
    if (limit == v.end() || committed == v.end() || limit->second == 0)
        return std::nullopt;
    return std::min(100.0, 100.0 * double(committed->second) / double(limit->second));
}

int SystemMeter::processorCount() const
{
    const QByteArray text = readSmallFile(root_ + QStringLiteral("/stat"));
    int count = 0;
    for (const QByteArray& line : text.split('\n')) {
        if (line.size() > 3 && line.startsWith("cpu") && line[3] >= '0' && line[3] <= '9')
            ++count;
    }
    return count > 0 ? count : std::max(1, QThread::idealThreadCount());
}

} // namespace media
