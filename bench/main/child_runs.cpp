/*
 * Starts programs in a temporary home, waits for what they report, and measures the processor time
 * and memory of a process together with its descendants. descendantsOf() rebuilds the process tree
 * from /proc on each call, and stop(), the CPU meter and the memory sums all build on it. Text
 * travels back through a pipe, a log file or a report file, and the waiting functions poll with
 * deadlines on the steady clock instead of running an event loop. Most failures come back as an
 * empty optional, an empty string or false, often after a message on stderr; a missing display
 * ends the runner itself. TreeCpuMeter takes its baseline at the first sample(), so the figures
 * cover the time from that call to the latest one.
 */
#include "bench/main/child_runs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sys/prctl.h>
#include <unistd.h>

namespace benchmain {

namespace {

// The fields of /proc/<pid>/stat after the command name (which may hold blanks and brackets):
// [0] state, [1] ppid, ... [11] utime, [12] stime.
std::optional<QList<QByteArray>> statFields(const QString& statPath, QString* name = nullptr)
{
    QFile f(statPath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = f.readAll();
    // The name runs from the first '(' to the last ')', because it may hold brackets itself: in
    // "12 (a) b) S 1 ..." the name is "a) b" and the fields start at "S".
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    if (name)
        *name = QString::fromLocal8Bit(line.mid(open + 1, close - open - 1));
    QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // Callers index up to [12] without a check of their own, so a shorter line has to be refused
    // here.
    if (fields.size() < 13)
        return std::nullopt;
    return fields;
}

// No value means that the process has gone, or that its stat could not be read. A process that has
// ended but has not been waited for still has its stat file and so still gives fields.
std::optional<QList<QByteArray>> statFields(qint64 pid)
{
    return statFields(QStringLiteral("/proc/%1/stat").arg(pid));
}

} // namespace

std::int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

ThrowAwayHome::ThrowAwayHome()
{
    if (!dir_.isValid())
        return;
    QDir d(dir_.path());
    for (const char* sub : {"data", "config", "cache", "runtime"})
        d.mkpath(QString::fromLatin1(sub));
    // The runtime folder must be private to its user or Qt complains on every start.
    QFile::setPermissions(dir_.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Starts from the caller's own environment, so PATH, DISPLAY and the like carry over, and then
// points the XDG folders into the temporary home.
QProcessEnvironment ThrowAwayHome::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("APPDATA");
    env.insert("XDG_DATA_HOME", file("data"));
    env.insert("XDG_CONFIG_HOME", file("config"));
    env.insert("XDG_CACHE_HOME", file("cache"));
    env.insert("XDG_RUNTIME_DIR", file("runtime"));
    // A platform choice inherited from the caller is overridden: the child has to draw on the X
    // display that requireDisplay() asks for.
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The Chromium engine inside Qt WebEngine refuses to start as root while its sandbox is on.
    if (geteuid() == 0)
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Only the benchmark asks for these; a stray one from the caller must not end a run early.
    env.remove("SUITE_SCREENSHOT");
    env.remove("SUITE_QUIT_AFTER_MS");
    env.remove("SUITE_REPORT_FIRST_PAGE");
    env.remove("SUITE_QUIT_AFTER_FIRST_PAGE");
    return env;
}

// Returns only if DISPLAY is set and not empty; otherwise the whole runner exits with code 2. Call
// it before anything is started that needs cleaning up, since std::exit does not unwind local
// objects.
void requireDisplay(const char* programName)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    std::fprintf(stderr,
                 "%s starts Tavrin on an X display and there is none (DISPLAY is not set).\n"
                 "Run it as: xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
                 programName, programName);
    std::exit(2);
}

// Looks in the folder of the running benchmark, so a QCoreApplication must exist already. An empty
// string means that the program is missing or not executable.
QString siblingProgram(const QString& name)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (!QFileInfo(path).isExecutable()) {
        std::fprintf(stderr, "%s is missing: build it first (cmake --build <build> --target %s)\n",
                     qPrintable(path), qPrintable(name));
        return {};
    }
    return path;
}

QString writeStaticPage(const QString& folder)
{
    const QString path = folder + QStringLiteral("/static.htm");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write("<html><head><title>Static page</title></head><body>"
            "<h1>A static page</h1><p>Nothing on this page moves: no animation, no script, "
            "no timer.</p><p>A second paragraph, so that there is some text to lay out.</p>"
            "</body></html>\n");
    return path;
}

// Callers may return early on a failure without stopping the child themselves; leaving the scope
// does it.
Child::~Child()
{
    stop();
}

bool Child::start(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                  const QString& logFile, bool stdoutToPipe)
{
    log_ = logFile;
    process_.setProcessEnvironment(env);
    // Should this runner end without stopping its child (killed, or crashed), the child ends
    // too; the engine's helper processes follow their browser process.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With the pipe, standard output stays readable through process_ and the log receives just the
    // error output. Without it, both streams are appended to the same log, which logTail() later
    // quotes in failure messages.
    if (!stdoutToPipe)
        process_.setStandardOutputFile(logFile, QIODevice::Append);
    process_.setStandardErrorFile(logFile, QIODevice::Append);
    process_.start(program, args);
    if (!process_.waitForStarted(10000)) {
        std::fprintf(stderr, "%s: could not start %s: %s\n", qPrintable(label_),
                     qPrintable(program), qPrintable(process_.errorString()));
        return false;
    }
    return true;
}

// True means that the child is no longer running, false that the time ran out. The state is tested
// first because waitForFinished() returns false for a process that has already finished.
bool Child::waitForExit(int timeoutMs)
{
    if (process_.state() == QProcess::NotRunning)
        return true;
    return process_.waitForFinished(timeoutMs);
}

// Ends the child in steps: SIGTERM and up to 5 s, then SIGKILL and up to 5 s more, then up to 2 s
// for the helpers before they are killed too. The helpers have to be listed first: once their
// parent is gone the kernel gives them another parent, and descendantsOf(root) would no longer
// find them.
void Child::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    const qint64 root = process_.processId();
    // The engine's helper processes, found before their parent goes.
    const std::vector<qint64> helpers = descendantsOf(root);
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Helpers normally follow their parent at once; give them a moment, then end the rest.
    for (int i = 0; i < 20; ++i) {
        bool any = false;
        // Having a tick count stands for "still in /proc"; the number itself is not used.
        for (qint64 pid : helpers)
            any = any || processTicks(pid).has_value();
        if (!any)
            return;
        usleep(100 * 1000);
    }
    for (qint64 pid : helpers)
        if (processTicks(pid))
            ::kill(pid_t(pid), SIGKILL);
}

QString Child::logTail(int lines) const
{
    QFile f(log_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> all = f.readAll().split('\n');
    QStringList tail;
    // A log that ends in a newline splits into a last empty piece, which counts as a line: for
    // "a\nb\n" and 2 lines the result is "b\n". A log shorter than the limit is returned whole.
    for (qsizetype i = std::max<qsizetype>(0, all.size() - lines); i < all.size(); ++i)
        tail << QString::fromLocal8Bit(all[i]);
    return tail.join(QLatin1Char('\n'));
}

// Takes one pass over /proc to map parents to children, then walks down from root with a stack.
// The root itself is not in the result, and the order is that of the walk, not of age or pid.
std::vector<qint64> descendantsOf(qint64 root)
{
    std::multimap<qint64, qint64> children; // ppid -> pid
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& e : entries) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        // Folders such as /proc/sys are not processes; the numeric names are the pids.
        if (!ok)
            continue;
        // A process that ended since the folder was listed has no fields any more and is left out.
        if (const auto fields = statFields(pid))
            children.emplace(fields->at(1).toLongLong(), pid);
    }
    std::vector<qint64> out;
    std::vector<qint64> todo{root};
    std::set<qint64> seen{root};
    while (!todo.empty()) {
        const qint64 p = todo.back();
        todo.pop_back();
        auto [b, e] = children.equal_range(p);
        for (auto it = b; it != e; ++it) {
            // The stat files are read one after another while processes come and go, so the links
            // need not form a clean tree. Taking each pid once keeps the walk finite even if they
            // form a loop.
            if (seen.insert(it->second).second) {
                out.push_back(it->second);
                todo.push_back(it->second);
            }
        }
    }
    return out;
}

// User plus system time in clock ticks, for the process with all its threads. The time of its
// children is not included, so a tree's total has to add up the processes.
std::optional<std::uint64_t> processTicks(qint64 pid)
{
    const auto fields = statFields(pid);
    if (!fields)
        return std::nullopt;
    return fields->at(11).toULongLong() + fields->at(12).toULongLong();
}

namespace {

// A thread's time on a processor in ns: the first field of its schedstat.
std::optional<std::uint64_t> threadRunNs(const QString& taskDir)
{
    QFile f(taskDir + QStringLiteral("/schedstat"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    // An empty or unreadable field gives no value instead of 0, so that it cannot pass for a
    // thread that has not run yet.
    const std::uint64_t ns = f.readAll().split(' ').value(0).toULongLong(&ok);
    return ok ? std::optional<std::uint64_t>(ns) : std::nullopt;
}

} // namespace

// The first call sets the baseline and later calls move the end of the window. A process at 400
// ticks in the first sample and 430 in the next counts 30; one that first appears later with 12
// ticks counts all 12. Whatever ends keeps its last reading, so its time up to that sample stays
// in the sums.
void TreeCpuMeter::sample()
{
    std::vector<qint64> pids = descendantsOf(root_);
    pids.push_back(root_);
    for (qint64 pid : pids) {
        const auto ticks = processTicks(pid);
        if (!ticks)
            continue;
        // A process first seen after the window opened started inside it: all its time counts.
        if (!first_.count(pid))
            first_[pid] = started_ ? 0 : *ticks;
        last_[pid] = *ticks;
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString& e : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const auto ns = threadRunNs(tasks + QLatin1Char('/') + e);
            if (!ns)
                continue;
            // Thread ids are unique across the system, so one map can hold the threads of every
            // process in the tree; the pid stored beside the times tells them apart later.
            const qint64 tid = e.toLongLong();
            auto it = threadNs_.find(tid);
            if (it == threadNs_.end()) // likewise a thread that started inside the window
                it = threadNs_.emplace(tid, ThreadNs{pid, started_ ? 0 : *ns, *ns}).first;
            it->second.last = *ns;
        }
    }
    // A second pass over the root's own threads collects their tick counts and names, which the
    // breakdowns by thread use.
    const QString task = QStringLiteral("/proc/%1/task").arg(root_);
    for (const QString& e : QDir(task).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QString name;
        const auto fields =
            statFields(task + QLatin1Char('/') + e + QStringLiteral("/stat"), &name);
        if (!fields)
            continue;
        const qint64 tid = e.toLongLong();
        const std::uint64_t ticks = fields->at(11).toULongLong() + fields->at(12).toULongLong();
        if (!threadFirst_.count(tid))
            threadFirst_[tid] = started_ ? 0 : ticks;
        threadLast_[tid] = ticks;
        // Stored anew at each sample, because a thread may change its name after it has started.
        threadNames_[tid] = name;
    }
    // Set after both passes, so that everything met during the first sample takes its own reading
    // as baseline and not 0.
    started_ = true;
}

std::uint64_t TreeCpuMeter::ticksSinceFirstSample() const
{
    std::uint64_t sum = 0;
    for (const auto& [pid, first] : first_) {
        const auto it = last_.find(pid);
        // The counts are unsigned: should a pid be reused by a younger process with a smaller
        // count, the subtraction would wrap to a huge number. Such an entry adds nothing.
        if (it != last_.end() && it->second >= first)
            sum += it->second - first;
    }
    return sum;
}

// Busiest first; a process that used no time is listed with 0.
std::vector<std::pair<qint64, std::uint64_t>> TreeCpuMeter::perProcess() const
{
    std::vector<std::pair<qint64, std::uint64_t>> out;
    for (const auto& [pid, first] : first_) {
        const auto it = last_.find(pid);
        out.emplace_back(pid, it != last_.end() && it->second >= first ? it->second - first : 0);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

std::vector<std::pair<QString, std::uint64_t>> TreeCpuMeter::rootThreads() const
{
    std::vector<std::pair<QString, std::uint64_t>> out;
    for (const auto& [tid, first] : threadFirst_) {
        // The lookups with at() cannot fail, since sample() fills the three thread maps together
        // for each thread id. Threads that share a name stay separate rows.
        const std::uint64_t last = threadLast_.at(tid);
        out.emplace_back(threadNames_.at(tid), last >= first ? last - first : 0);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

// Chromium's helpers carry their role in an argument: "--type=renderer" gives "renderer", the text
// after the 7 characters of "--type=". The browser process has no such argument and is named after
// its program file.
QString processKind(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(gone)");
    // The arguments in cmdline are separated by zero bytes, not blanks.
    const QList<QByteArray> args = f.readAll().split('\0');
    for (const QByteArray& a : args) {
        if (a.startsWith("--type="))
            return QString::fromLatin1(a.mid(7));
    }
    return QFileInfo(QString::fromLocal8Bit(args.value(0))).fileName();
}

std::uint64_t TreeCpuMeter::rootTicksSinceFirstSample() const
{
    const auto first = first_.find(root_);
    const auto last = last_.find(root_);
    if (first == first_.end() || last == last_.end() || last->second < first->second)
        return 0;
    return last->second - first->second;
}

// Sums the scheduler's nanoseconds over the threads, which resolves far shorter work than ticks
// do: at 100 ticks a second one tick is 10 ms. What a thread runs between its last sample and its
// end is not seen.
std::uint64_t TreeCpuMeter::nsSinceFirstSample() const
{
    std::uint64_t sum = 0;
    for (const auto& [tid, t] : threadNs_)
        sum += t.last >= t.first ? t.last - t.first : 0;
    return sum;
}

std::uint64_t TreeCpuMeter::rootNsSinceFirstSample() const
{
    std::uint64_t sum = 0;
    for (const auto& [tid, t] : threadNs_)
        if (t.pid == root_)
            sum += t.last >= t.first ? t.last - t.first : 0;
    return sum;
}

// Threads are added up under their process first. Equal totals stay in ascending pid order,
// because the map is sorted and the sort is stable.
std::vector<std::pair<qint64, std::uint64_t>> TreeCpuMeter::perProcessNs() const
{
    std::map<qint64, std::uint64_t> byPid;
    for (const auto& [tid, t] : threadNs_)
        byPid[t.pid] += t.last >= t.first ? t.last - t.first : 0;
    std::vector<std::pair<qint64, std::uint64_t>> out(byPid.begin(), byPid.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

std::vector<std::pair<QString, std::uint64_t>> TreeCpuMeter::rootThreadsNs() const
{
    std::vector<std::pair<QString, std::uint64_t>> out;
    for (const auto& [tid, t] : threadNs_) {
        if (t.pid != root_)
            continue;
        const auto name = threadNames_.find(tid);
        // Names are read in the later pass of sample(), so a thread that ended in between has a
        // time but no name; its id stands in.
        out.emplace_back(name != threadNames_.end() ? name->second : QString::number(tid),
                         t.last >= t.first ? t.last - t.first : 0);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

double TreeCpuMeter::ticksPerSecond()
{
    const long t = sysconf(_SC_CLK_TCK);
    return t > 0 ? double(t) : 100.0;
}

// Takes a copy because it sorts. With an even count the two middle values are averaged: 4, 1, 3, 2
// gives 2.5. An empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Without any ratios only the round count is set, as min_element and max_element must not be
// dereferenced on an empty range.
RatioSummary summarize(const std::vector<double>& ratios)
{
    RatioSummary s;
    s.rounds = int(ratios.size());
    if (ratios.empty())
        return s;
    s.median = median(ratios);
    s.min = *std::min_element(ratios.begin(), ratios.end());
    s.max = *std::max_element(ratios.begin(), ratios.end());
    return s;
}

// A median of 1.5 between 1.25 and 2 over 5 rounds reads "1.50 (1.25-2.00, 5 rounds)" with two
// decimals.
QString describe(const RatioSummary& s, int decimals)
{
    return QStringLiteral("%1 (%2-%3, %4 rounds)")
        .arg(s.median, 0, 'f', decimals)
        .arg(s.min, 0, 'f', decimals)
        .arg(s.max, 0, 'f', decimals)
        .arg(s.rounds);
}

// Waits until the tree's processor use over the last quietMs is at most maxShare, where 1.0 is one
// processor fully busy. Returns the milliseconds waited, the quiet stretch included, or no value
// if root has gone or the time ran out.
std::optional<int> waitForQuiet(qint64 root, int timeoutMs, int quietMs, double maxShare)
{
    const std::int64_t start = steadyNowNs();
    const int stepMs = 250;
    // Whole steps, at least one: 1000 ms gives 4 steps and 600 ms gives 2.
    const std::size_t span = std::size_t(std::max(1, quietMs / stepMs));
    // Tree ticks at each reading; the window is the last `span` steps.
    std::vector<std::pair<std::int64_t, std::uint64_t>> readings;
    TreeCpuMeter meter(root);
    for (;;) {
        if (!processTicks(root))
            return std::nullopt;
        meter.sample();
        readings.emplace_back(steadyNowNs(), meter.ticksSinceFirstSample());
        // A window of 4 steps needs 5 readings, so nothing is judged before the fifth; it is then
        // compared with the first.
        if (readings.size() > span) {
            const auto& a = readings[readings.size() - 1 - span];
            const auto& b = readings.back();
            // The measured time is used instead of span times 250 ms, because sampling a large
            // tree adds to each step. At 100 ticks a second, 5 ticks in 1 s is a share of 0.05.
            const double seconds = (b.first - a.first) / 1e9;
            const double share = (b.second - a.second) / TreeCpuMeter::ticksPerSecond() / seconds;
            if (share <= maxShare)
                return int((steadyNowNs() - start) / 1000000);
        }
        // Tested after the share, so a tree found quiet at the last reading still succeeds.
        if ((steadyNowNs() - start) / 1000000 > timeoutMs)
            return std::nullopt;
        usleep(stepMs * 1000);
    }
}

namespace {

// One field of smaps_rollup ("Pss:", "Pss_Anon:") in kB.
std::uint64_t processRollupKb(qint64 pid, const QByteArray& field = "Pss:")
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "Pss:   1234 kB" yields 1234. The colon belongs to the field name; without it
    // "Pss" would also match "Pss_Anon:". A process that has gone counts as 0.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toULongLong();
    return 0;
}

std::uint64_t processPssKb(qint64 pid)
{
    return processRollupKb(pid);
}

} // namespace

// Lists root and its descendants, largest first. The proportional size divides each shared page
// among the processes that map it, so these figures can be added without counting shared libraries
// several times.
std::vector<std::pair<qint64, std::uint64_t>> pssByProcess(qint64 root)
{
    std::vector<qint64> pids = descendantsOf(root);
    pids.insert(pids.begin(), root);
    std::vector<std::pair<qint64, std::uint64_t>> out;
    for (qint64 pid : pids)
        out.emplace_back(pid, processPssKb(pid));
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

std::uint64_t treePssKb(qint64 root)
{
    std::uint64_t sum = 0;
    for (const auto& [pid, kb] : pssByProcess(root))
        sum += kb;
    return sum;
}

// The same processes, counting just their anonymous memory such as heap and stacks, not pages that
// map files. The list is not sorted: root comes first, then the order of descendantsOf().
std::vector<std::pair<qint64, std::uint64_t>> anonPssByProcess(qint64 root)
{
    std::vector<qint64> pids = descendantsOf(root);
    pids.insert(pids.begin(), root);
    std::vector<std::pair<qint64, std::uint64_t>> out;
    for (qint64 pid : pids)
        out.emplace_back(pid, processRollupKb(pid, "Pss_Anon:"));
    return out;
}

std::uint64_t treePssAnonKb(qint64 root)
{
    std::uint64_t sum = 0;
    for (const auto& [pid, kb] : anonPssByProcess(root))
        sum += kb;
    return sum;
}

// Needs a child started with its output on the pipe. A complete line already received is returned
// even if the child has ended since, because the buffer is looked at before the state.
std::optional<QByteArray> readLine(Child& child, int timeoutMs)
{
    QProcess& p = child.process();
    const std::int64_t deadline = steadyNowNs() + std::int64_t(timeoutMs) * 1000000;
    while (!p.canReadLine()) {
        const int left = int((deadline - steadyNowNs()) / 1000000);
        if (left <= 0 || p.state() == QProcess::NotRunning)
            return std::nullopt;
        // Waits in slices of at most 1 s, then looks at the buffer, the deadline and the process
        // state again.
        p.waitForReadyRead(std::min(left, 1000));
    }
    return p.readLine().trimmed();
}

// Runs a program that reports in lines of blank-separated words, handing each to onLine until that
// returns false. A first word "failed" ends the run with its line and the log printed. The time
// limit applies to each line anew, not to the whole scenario.
bool playScenario(const QString& program, const QStringList& args, const QString& label,
                  int lineTimeoutMs,
                  const std::function<bool(const QList<QByteArray>& words, Child& child)>& onLine)
{
    // Declared before the child, so it is destroyed after it: the child is stopped before its home
    // folder is removed.
    ThrowAwayHome home;
    Child child(label);
    if (!child.start(program, args, home.environment(), home.file("log.txt"), true))
        return false;
    for (;;) {
        const std::optional<QByteArray> line = readLine(child, lineTimeoutMs);
        if (!line) {
            std::fprintf(stderr, "%s: no answer within the time allowed (or it ended):\n%s\n",
                         qPrintable(label), qPrintable(child.logTail()));
            return false;
        }
        const QList<QByteArray> w = line->split(' ');
        if (w[0] == "failed") {
            std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(label), line->constData(),
                         qPrintable(child.logTail()));
            return false;
        }
        if (!onLine(w, child))
            break;
    }
    // Gives the program up to 10 s to finish by itself before stop() sends it a signal.
    child.waitForExit(10000);
    child.stop();
    return true;
}

void letGoOn(Child& child)
{
    child.process().write("next\n");
    // QProcess buffers what is written and no event loop runs here, so this wait is what pushes
    // the line into the pipe.
    child.process().waitForBytesWritten(1000);
}

bool waitForFirstPageReport(Child& child, const QString& report, int timeoutMs)
{
    const std::int64_t deadline = steadyNowNs() + std::int64_t(timeoutMs) * 1000000;
    while (!QFile::exists(report)) {
        // Doubles as the pause between two looks for the report, 20 ms at most.
        if (child.waitForExit(20)) {
            // The report may have been written after the loop's test and just before the exit, so
            // it is looked for once more before the run counts as failed.
            if (QFile::exists(report))
                return true;
            std::fprintf(stderr,
                         "%s: Tavrin ended (exit code %d) before tab 1's page completed. "
                         "Last lines of its output:\n%s\n",
                         qPrintable(child.label()), child.process().exitCode(),
                         qPrintable(child.logTail()));
            return false;
        }
        if (steadyNowNs() > deadline) {
            std::fprintf(stderr,
                         "%s: tab 1's page did not complete within %d s; Tavrin was "
                         "stopped. Last lines of its output:\n%s\n",
                         qPrintable(child.label()), timeoutMs / 1000, qPrintable(child.logTail()));
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> waitForViewerDone(Child& child, int timeoutMs)
{
    const std::int64_t deadline = steadyNowNs() + std::int64_t(timeoutMs) * 1000000;
    QByteArray out;
    while (!out.contains("done")) {
        const int left = int((deadline - steadyNowNs()) / 1000000);
        if (left <= 0 || !child.process().waitForReadyRead(left)) {
            std::fprintf(stderr, "%s: no page within %d s (or it ended). Its output:\n%s\n",
                         qPrintable(child.label()), timeoutMs / 1000, qPrintable(child.logTail()));
            return std::nullopt;
        }
        // Output is collected, not tested piece by piece, since "done" may arrive split over two
        // reads, for example "do" and "ne". All of it goes back to the caller.
        out += child.process().readAllStandardOutput();
    }
    return out;
}

// Expects the stamp in ns on the first line, the address on the second and the view size on the
// third. Missing lines read as empty, so a short report still gives facts; no value is returned
// only if the file cannot be opened.
std::optional<FirstPageFacts> readFirstPageReport(const QString& report)
{
    QFile f(report);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(report));
        return std::nullopt;
    }
    const QList<QByteArray> lines = f.readAll().split('\n');
    FirstPageFacts facts;
    bool ok = false;
    facts.stampNs = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok)
        facts.stampNs = 0;
    facts.url = QString::fromUtf8(lines.value(1).trimmed());
    const QByteArray size = lines.value(2).trimmed();
    const QList<QByteArray> wh = size.split('x');
    // "1024x768" is accepted; "1024" or "0x768" leaves viewSize unset.
    if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
        facts.viewSize = QString::fromLatin1(size);
    return facts;
}

// Runs Tavrin once in the given home, told to report its first page and then quit, and takes the
// page's file path from the report. Returns an empty string if the run fails or the page is not an
// existing local file.
QString generatedStartPage(const QString& tavrin, ThrowAwayHome& home, int timeoutMs)
{
    Child warm("start page");
    QProcessEnvironment env = home.environment();
    env.insert("SUITE_REPORT_FIRST_PAGE", home.file("first-page.txt"));
    env.insert("SUITE_QUIT_AFTER_FIRST_PAGE", "1");
    if (!warm.start(tavrin, {}, env, home.file("tavrin.log")) ||
        !waitForFirstPageReport(warm, home.file("first-page.txt"), timeoutMs))
        return {};
    // Tavrin gets up to 15 s to quit by itself before it is stopped.
    warm.waitForExit(15000);
    warm.stop();
    QString startPage;
    QFile f(home.file("first-page.txt"));
    // The second line of the report is the page's address; toLocalFile() gives an empty string for
    // anything but a file address, which the next test turns into a failure.
    if (f.open(QIODevice::ReadOnly))
        startPage =
            QUrl(QString::fromUtf8(f.readAll().split('\n').value(1).trimmed())).toLocalFile();
    if (startPage.isEmpty() || !QFile::exists(startPage)) {
        std::fprintf(stderr, "Tavrin's start page was not found\n");
        return {};
    }
    return startPage;
}

} // namespace benchmain
