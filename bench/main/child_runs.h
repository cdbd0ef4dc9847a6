#pragma once

// What the Tavrin benchmarks share: throw-away homes, the environment the programs run in, the
// start of a program as a child with a bounded wait, and the CPU time of a process tree read
// from /proc.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace benchmain {

// The steady (monotonic) clock in nanoseconds, the clock the first-page report is written in.
std::int64_t steadyNowNs();

// A home of its own for one run: data, config, cache and runtime folders in a temporary folder
// that goes when the object does, so no run sees what another left.
class ThrowAwayHome {
public:
    ThrowAwayHome();
    bool valid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    // The system environment with the XDG folders pointed here, APPDATA removed, the X display
    // platform and (as root) the engine's sandbox switched off.
    QProcessEnvironment environment() const;

private:
    QTemporaryDir dir_;
};

// Exits with a clear message when there is no X display to start the programs on.
void requireDisplay(const char* programName);

// The program beside this one (bin/), or an empty string with a message when it is missing.
QString siblingProgram(const QString& name);

// Writes a small static page (no animation, no script) and returns its path.
QString writeStaticPage(const QString& folder);

// A child program with its output in a log file (the engine is talkative); killed, with its
// whole process tree, when dropped while still running.
class Child {
public:
    explicit Child(QString label) : label_(std::move(label)) {}
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // stdoutToPipe keeps standard output readable (the reference viewer prints "done" there).
    bool start(const QString& program, const QStringList& args, const QProcessEnvironment& env,
               const QString& logFile, bool stdoutToPipe = false);
    qint64 pid() const { return process_.processId(); }
    QProcess& process() { return process_; }
    // Waits up to timeoutMs for the program to end by itself; true when it did.
    bool waitForExit(int timeoutMs);
    // Ends the program: a polite request first, then kill, then any descendant left over.
    void stop();
    // The last lines of the log, for a failure message.
    QString logTail(int lines = 15) const;
    const QString& label() const { return label_; }

private:
    QString label_;
    QString log_;
    QProcess process_;
};

// Waits until Tavrin has written its first-page report (SUITE_REPORT_FIRST_PAGE) to report; false,
// with the reason and the end of its log on stderr, when it ended first or timeoutMs passed.
bool waitForFirstPageReport(Child& child, const QString& report, int timeoutMs);

// What Tavrin's first-page report (platform/forms/first_page_report.h) says: the steady-clock
// time of tab 1's page (0 when the report holds none), its address, and the size of tab 1's view
// as "WxH" (empty when the report gives none), which the viewer is given with --size so that
// both sides draw the same area.
struct FirstPageFacts {
    std::int64_t stampNs = 0;
    QString url;
    QString viewSize;
};
// nullopt, with the reason on stderr, when the report cannot be read.
std::optional<FirstPageFacts> readFirstPageReport(const QString& report);

// Starts Tavrin once in home, lets it write its generated start page and quit, and returns that
// page's path (kept while home lives), for the viewer to show the same page; empty, with the
// reason on stderr, when it could not.
QString generatedStartPage(const QString& tavrin, ThrowAwayHome& home, int timeoutMs);

// Waits until the reference viewer (started with its standard output on a pipe) prints "done";
// what it printed, or nullopt with the reason on stderr when it ended first or timeoutMs passed.
std::optional<QByteArray> waitForViewerDone(Child& child, int timeoutMs);

// The ids of pid's descendants (children, their children, ...), read from /proc.
std::vector<qint64> descendantsOf(qint64 pid);

// CPU time (user + system, in clock ticks) of a process tree, sampled over a time window. Each
// process is followed by its id: one that appears during the window counts in full, one that
// ends during it counts up to its last sample.
class TreeCpuMeter {
public:
    explicit TreeCpuMeter(qint64 root) : root_(root) {}
    // Reads every process of the tree now.
    void sample();
    // Ticks used since the first sample by every process seen.
    std::uint64_t ticksSinceFirstSample() const;
    // Ticks since the first sample of each process seen, the busiest first.
    std::vector<std::pair<qint64, std::uint64_t>> perProcess() const;
    // The same for the threads of the root process, with their names.
    std::vector<std::pair<QString, std::uint64_t>> rootThreads() const;
    // The same for the root process alone.
    std::uint64_t rootTicksSinceFirstSample() const;
    int processesSeen() const { return int(first_.size()); }
    static double ticksPerSecond();

    // The same in nanoseconds, from each thread's time on a processor as the scheduler counts
    // it (/proc/<pid>/task/<tid>/schedstat): no 10-ms tick to round to, so a tree that wakes
    // for 50 us now and then reads as that rather than as 0 or 1 tick. A thread that ends
    // between two samples counts up to its last one.
    std::uint64_t nsSinceFirstSample() const;
    std::uint64_t rootNsSinceFirstSample() const;
    std::vector<std::pair<qint64, std::uint64_t>> perProcessNs() const;
    std::vector<std::pair<QString, std::uint64_t>> rootThreadsNs() const;

private:
    qint64 root_;
    bool started_ = false;
    std::map<qint64, std::uint64_t> first_;
    std::map<qint64, std::uint64_t> last_;
    std::map<qint64, std::uint64_t> threadFirst_;
    std::map<qint64, std::uint64_t> threadLast_;
    std::map<qint64, QString> threadNames_;
    struct ThreadNs {
        qint64 pid = 0;
        std::uint64_t first = 0, last = 0;
    };
    std::map<qint64, ThreadNs> threadNs_; // every thread of the tree, by its id
};

// utime + stime of one process (all its threads) in clock ticks, nullopt when it is gone.
std::optional<std::uint64_t> processTicks(qint64 pid);

// What a process is, for a breakdown: the engine's "--type=" switch (renderer, gpu-process,
// zygote, utility) or the program's name.
QString processKind(qint64 pid);

// The median of the values (the mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);

// Per-round paired ratios: the median, the lowest and the highest.
struct RatioSummary {
    double median = 0;
    double min = 0;
    double max = 0;
    int rounds = 0;
};
RatioSummary summarize(const std::vector<double>& ratios);
// "1.23 (1.10-1.40, 11 rounds)".
QString describe(const RatioSummary& s, int decimals = 2);

// Waits until the process tree of root has settled: no more than maxShare of one core (1%)
// over quietMs (2 s) in a row, read every 250 ms. Returns the milliseconds waited, or nullopt
// when it was still busy after timeoutMs (an animated page never settles) or root ended.
std::optional<int> waitForQuiet(qint64 root, int timeoutMs, int quietMs = 2000,
                                double maxShare = 0.01);

// The proportional set size (PSS) of the tree of root in kB: each shared page counted once
// over the processes that map it, from /proc/<pid>/smaps_rollup. 0 when root is gone.
std::uint64_t treePssKb(qint64 root);
// The part of treePssKb that is the processes' own memory (anonymous pages: heaps, stacks,
// the engine's pictures), without the program files and libraries they map. On a shared machine
// the library part changes with whatever else runs (a page mapped by more processes counts less
// in each), this part does not.
std::uint64_t treePssAnonKb(qint64 root);
// The PSS in kB of root and of each descendant, the largest first.
std::vector<std::pair<qint64, std::uint64_t>> pssByProcess(qint64 root);
// The own memory (anonymous PSS, as treePssAnonKb) in kB of root and of each descendant, root
// first.
std::vector<std::pair<qint64, std::uint64_t>> anonPssByProcess(qint64 root);

// Reads one line of the child's standard output (started with stdoutToPipe), up to timeoutMs;
// nullopt when it ended or the time passed.
std::optional<QByteArray> readLine(Child& child, int timeoutMs);

// Plays a line-by-line scenario (bench/support/tab_scenario.h, window_scenario.h) in one child
// started in a throw-away home: hands each line it prints, split at blanks, to onLine until that
// returns false (the scenario is over), then lets the child end. A "failed" line, or no line
// within lineTimeoutMs, ends the play with the reason and the child's last output on stderr.
// False when the play did not come to its end.
bool playScenario(const QString& program, const QStringList& args, const QString& label,
                  int lineTimeoutMs,
                  const std::function<bool(const QList<QByteArray>& words, Child& child)>& onLine);

// Answers a "ready" line: the child goes on with its next step.
void letGoOn(Child& child);

} // namespace benchmain
