#include "platform/media/meter.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace media {

// Each of the meter's files is opened once and read again from its start with pread: a reading
// every second then costs the kernel's own work and a scan of a few hundred bytes, not an open,
// a close and a split of the whole file into lines.
class SystemMeter::ProcFile {
public:
    ProcFile(const QString& path, int capacity) : path_(QFile::encodeName(path)), buffer_(capacity)
    {
    }
    ~ProcFile() { close(); }
    ProcFile(const ProcFile&) = delete;
    ProcFile& operator=(const ProcFile&) = delete;

    // The file's first bytes, at most the capacity; empty when it cannot be read. A file that
    // fails is opened afresh at the next reading.
    std::string_view read()
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd_ < 0)
                fd_ = ::open(path_.constData(), O_RDONLY | O_CLOEXEC);
            if (fd_ < 0)
                return {};
            std::size_t got = 0;
            for (;;) {
                const ssize_t n =
                    ::pread(fd_, buffer_.data() + got, buffer_.size() - got, off_t(got));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    got = 0;
                    break;
                }
                got += std::size_t(n);
                if (n == 0 || got == buffer_.size())
                    return std::string_view(buffer_.data(), got);
            }
            close();
        }
        return {};
    }

private:
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    QByteArray path_;
    std::vector<char> buffer_;
    int fd_ = -1;
};

namespace {

// /proc/stat's "cpu" line comes first and is well under this; the rest of the file (a line per
// processor and every interrupt's count) is not needed for the load.
constexpr int kStatHead = 512;
// /proc/meminfo is about 1.5 KB; the keys the meter uses are in its first 40 lines.
constexpr int kMemInfoSize = 8192;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An unsigned decimal number at text[at], after blanks; moves at past it. Empty when there is
// none, or when a letter sticks to it.
std::optional<quint64> number(std::string_view text, std::size_t& at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    const std::size_t start = at;
    quint64 n = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        n = n * 10 + quint64(text[at++] - '0');
    if (at == start || (at < text.size() && !isBlank(text[at]) && text[at] != '\n'))
        return std::nullopt;
    return n;
}

// The figures of /proc/meminfo the meter uses, in bytes; 0 for a key that is missing.
struct MemInfo {
    enum Key {
        MemTotal,
        MemFree,
        MemAvailable,
        Buffers,
        Cached,
        SwapTotal,
        SwapFree,
        CommitLimit,
        Committed_AS,
        KeyCount
    };
    std::optional<quint64> value[KeyCount];
};

// "Name:   1234 kB" lines: only the keys above are looked at.
MemInfo parseMemInfo(std::string_view text)
{
    static constexpr std::string_view keys[MemInfo::KeyCount] = {
        "MemTotal",  "MemFree",  "MemAvailable", "Buffers",     "Cached",
        "SwapTotal", "SwapFree", "CommitLimit",  "Committed_AS"};
    MemInfo info;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            continue;
        std::string_view name = line.substr(0, colon);
        while (!name.empty() && isBlank(name.back()))
            name.remove_suffix(1);
        const auto key = std::find(std::begin(keys), std::end(keys), name);
        if (key == std::end(keys))
            continue;
        std::size_t pos = colon + 1;
        const std::optional<quint64> n = number(line, pos);
        if (!n)
            continue;
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        const std::string_view unit = line.substr(pos, 2);
        const bool kib = unit.size() == 2 && (unit[0] == 'k' || unit[0] == 'K') &&
                         (unit[1] == 'b' || unit[1] == 'B');
        info.value[key - std::begin(keys)] = kib ? *n * 1024 : *n;
    }
    return info;
}

} // namespace

SystemMeter::SystemMeter(const QString& procRoot)
    : root_(procRoot),
      stat_(std::make_unique<ProcFile>(procRoot + QStringLiteral("/stat"), kStatHead)),
      memInfo_(std::make_unique<ProcFile>(procRoot + QStringLiteral("/meminfo"), kMemInfoSize))
{
}

SystemMeter::~SystemMeter() = default;

std::optional<SystemMeter::CpuTimes> SystemMeter::readCpuTimes() const
{
    const std::string_view text = stat_->read();
    // The "cpu " line (all processors) comes first; look further only if it does not.
    std::size_t at = 0;
    if (text.substr(0, 4) != "cpu ") {
        at = text.find("\ncpu ");
        if (at == std::string_view::npos)
            return std::nullopt;
        ++at;
    }
    at += 4;
    // cpu user nice system idle iowait irq softirq steal [guest guest_nice]
    quint64 values[8] = {0};
    int count = 0;
    for (; count < 8; ++count) {
        std::size_t probe = at;
        while (probe < text.size() && isBlank(text[probe]))
            ++probe;
        if (probe >= text.size() || text[probe] == '\n')
            break;
        const std::optional<quint64> v = number(text, at);
        if (!v)
            return std::nullopt;
        values[count] = *v;
    }
    if (count < 4)
        return std::nullopt;
    CpuTimes t;
    for (quint64 v : values)
        t.total += v;
    // Time waiting for the disk is idle time for the processor.
    const quint64 idle = values[3] + values[4];
    t.busy = t.total - idle;
    return t;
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
    const MemInfo v = parseMemInfo(memInfo_->read());
    const auto get = [&](MemInfo::Key key) { return v.value[key]; };
    const auto total = get(MemInfo::MemTotal);
    if (!total || *total == 0)
        return std::nullopt;
    MemoryStatus s;
    s.totalPhysical = *total;
    if (const auto avail = get(MemInfo::MemAvailable)) {
        s.availablePhysical = *avail;
    } else {
        // Kernels before 3.14 have no MemAvailable: free memory plus what the caches give back.
        s.availablePhysical = get(MemInfo::MemFree).value_or(0) +
                              get(MemInfo::Buffers).value_or(0) + get(MemInfo::Cached).value_or(0);
    }
    s.availablePhysical = std::min(s.availablePhysical, s.totalPhysical);
    s.memoryLoad = int(100 * (s.totalPhysical - s.availablePhysical) / s.totalPhysical);
    s.totalPageFile = get(MemInfo::SwapTotal).value_or(0);
    s.availablePageFile = std::min(get(MemInfo::SwapFree).value_or(0), s.totalPageFile);
    s.commitLimit = get(MemInfo::CommitLimit).value_or(0);
    s.committed = get(MemInfo::Committed_AS).value_or(0);
    return s;
}

std::optional<double> SystemMeter::committedMemoryUsage() const
{
    const MemInfo v = parseMemInfo(memInfo_->read());
    const auto limit = v.value[MemInfo::CommitLimit];
    const auto committed = v.value[MemInfo::Committed_AS];
    if (!limit || !committed || *limit == 0)
        return std::nullopt;
    return std::min(100.0, 100.0 * double(*committed) / double(*limit));
}

int SystemMeter::processorCount() const
{
    // Read once, when the counters open: the whole file, a line per processor.
    QFile f(root_ + QStringLiteral("/stat"));
    const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    int count = 0;
    for (const QByteArray& line : text.split('\n')) {
        if (line.size() > 3 && line.startsWith("cpu") && line[3] >= '0' && line[3] <= '9')
            ++count;
    }
    return count > 0 ? count : std::max(1, QThread::idealThreadCount());
}

} // namespace media
