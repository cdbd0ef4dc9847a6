#include "main/core/instance_count.h"

#include <QLockFile>
#include <QRegularExpression>
#include <algorithm>
#include <future>
#include <mutex>

#include "main/colours/system_colours.h"
#include "main/core/session.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"
#include "platform/vb/convert.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

// More running Tavrins than this is no count but a damaged file.
constexpr int kMostInstances = 99999;
// How long a process waits for another one's count step (a few file operations) before it
// counts without the lock rather than hang its start or its exit.
constexpr int kLockWaitMs = 10000;

// Each running Tavrin marks itself in its data folder (<data>/BrowseInstance-<pid>.lck): the
// processes that count are those of this folder, not the same user's Tavrins on other folders.
const QString kRunningMarkPrefix = QStringLiteral("BrowseInstance-");

QString lockFileFor(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseInstance.lck");
}

// The count in the file: a whole number from 0 to kMostInstances, anything else (no file, empty,
// text, a negative or fractional number, 1e308) 0.
int storedCount(const QString& countFile)
{
    const auto lines = vb::readLines(countFile);
    if (!lines || lines->isEmpty())
        return 0;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString value = lines->first().trimmed();
    if (!digits.match(value).hasMatch())
        return 0;
    const int n = value.toInt();
    return n <= kMostInstances ? n : 0;
}

// Holds the count's lock file for one read-modify-write. A lock left by a process that died is
// taken over (QLockFile knows the owner's process id).
class CountLock {
public:
    explicit CountLock(const QString& dataFolder) : lock_(lockFileFor(dataFolder))
    {
        lock_.setStaleLockTime(30000);
        lock_.tryLock(kLockWaitMs);
    }

private:
    QLockFile lock_;
};

// What a test counts instead of the process list; empty in the program.
std::function<int()>& runningCounter()
{
    static std::function<int()> counter;
    return counter;
}

// The count step written behind, if one is under way. Its destructor at the process's end waits
// for it, so that an end without a count out still leaves a whole count.
struct CountBehind {
    std::mutex mutex;
    std::future<void> step;
};

CountBehind& countBehind()
{
    static CountBehind behind;
    return behind;
}

} // namespace

QString InstanceCountFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseInstance.txt");
}

int RunningInstances(const QString& dataFolder)
{
    if (const auto& counter = runningCounter())
        return counter();
    const int marked = shell::countRunningMarks(dataFolder, kRunningMarkPrefix);
    // This process counts even when its mark could not be made (a folder it cannot write).
    return shell::holdsRunningMark(dataFolder, kRunningMarkPrefix) ? marked : marked + 1;
}

bool OtherInstanceRunning(const QString& dataFolder)
{
    return RunningInstances(dataFolder) > 1;
}

void setRunningInstancesForTesting(std::function<int()> counter)
{
    runningCounter() = std::move(counter);
}

int CountInstanceIn(const QString& dataFolder, int running)
{
    const QString countFile = InstanceCountFile(dataFolder);
    CountLock lock(dataFolder);
    const int most = std::clamp(running, 1, kMostInstances);
    const int n = running > 1 ? std::min(storedCount(countFile) + 1, most) : 1;
    vb::writeLines(countFile, {QString::number(n)});
    return n;
}

void WaitForInstanceCount()
{
    CountBehind& behind = countBehind();
    std::future<void> step;
    {
        const std::lock_guard<std::mutex> hold(behind.mutex);
        step = std::move(behind.step);
    }
    if (step.valid())
        step.wait();
}

int CountInstanceOut(const QString& dataFolder, int othersRunning)
{
    // This process's own step in comes first, or it would count in after counting out.
    WaitForInstanceCount();
    const QString countFile = InstanceCountFile(dataFolder);
    CountLock lock(dataFolder);
    const int n = std::clamp(storedCount(countFile) - 1, 0, std::max(0, othersRunning));
    if (n == 0) {
        vb::Kill(OriginalSystemColorsFile(dataFolder));
        vb::Kill(countFile);
        return 0;
    }
    vb::writeLines(countFile, {QString::number(n)});
    return n;
}

void CountInstanceAndLoadColors(TavrinSession& s, CountWrite write)
{
    CoreState& core = s.core;
    shell::holdRunningMark(core.DataFolder, kRunningMarkPrefix);
    const bool others = s.otherInstanceRunning && s.otherInstanceRunning();
    const int running = others ? std::max(2, RunningInstances(core.DataFolder)) : 1;
    WaitForInstanceCount();
    if (write == CountWrite::Now) {
        CountInstanceIn(core.DataFolder, running);
    } else {
        // The running mark is held already: a Tavrin that starts or ends meanwhile counts this
        // one among those running, as it would with the count written.
        CountBehind& behind = countBehind();
        const std::lock_guard<std::mutex> hold(behind.mutex);
        behind.step = std::async(std::launch::async, [folder = core.DataFolder, running] {
            CountInstanceIn(folder, running);
        });
    }

    const auto saved = vb::readLines(OriginalSystemColorsFile(core.DataFolder));
    if (!saved)
        return;
    for (int i = 0; i < 24 && i < saved->size(); ++i) {
        const auto v = vb::parseNumber(saved->at(i).trimmed());
        if (!v || *v < 0 || *v > 4294967295.0)
            continue;
        if (i < 23)
            core.OriginalSysColors[std::size_t(i)] = win::ColorValue(qint64(*v));
        else
            core.OriginalMenuBarColor = win::ColorValue(qint64(*v));
    }
    core.SysColorsSaved = QStringLiteral("x");
    if (others)
        return;
    // Left over from a run that ended without putting the colours back.
    GenerateRandomSystemColors(s);
    RestoreSystemColors(s);
}

void CountInstanceOut(CoreState& core)
{
    CountInstanceOut(core.DataFolder, RunningInstances(core.DataFolder) - 1);
    shell::releaseRunningMark(core.DataFolder, kRunningMarkPrefix);
}

} // namespace tavrin
