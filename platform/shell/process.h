#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace shell {

// How the started program's first window should appear. Linux has no way to impose this on
// another program, so it travels as a hint: it is recorded, and the real start ignores it.
enum class WindowStyle { Normal, Minimized, Maximized, Hidden };

struct StartResult {
    bool ok = false;
    qint64 pid = 0;
    QString error; // why the start failed, for a message; empty on success
};

// Starts a program with an argument vector, never through a shell: every argument reaches the
// program as one argument, blanks and quotes included. The program is not waited for. An empty
// workingFolder starts it in the current folder.
StartResult startProgram(const QString& program, const QStringList& arguments = {},
                         WindowStyle style = WindowStyle::Normal,
                         const QString& workingFolder = QString());

// Opens a file, a folder, a mailto: target or a web address with the desktop's handler, as the
// "open" verb does. A local target that does not exist fails. Returns whether a handler took it.
bool openWithDesktop(const QString& target);

// What openWithDesktop hands to the desktop for a target: an existing local file or folder as a
// file address, an address with a scheme (http:, mailto:, ...) as it is, blanks encoded. Empty
// when the target cannot be opened (empty, a local path that does not exist, or a Windows path
// whose one-letter "scheme" is a drive).
std::optional<QUrl> desktopUrlFor(const QString& target);

// ShellExecute with the "open" verb: an executable file (a path, or a bare name found on the
// search path, with or without ".exe") is started with the parameters (split as a command line
// would split them, quotes grouping, but never given to a shell); any other target is opened
// with the desktop's handler and the parameters are not used.
StartResult shellExecute(const QString& target, const QString& parameters = QString(),
                         const QString& workingFolder = QString(),
                         WindowStyle style = WindowStyle::Normal);

// Whether another process (not this one) of this user runs an executable of this name. The
// name is compared without case and without an ".exe" ending; procRoot is /proc except in
// tests. Other users' processes are never counted: their copies keep their own files.
bool isProcessRunning(const QString& name, const QString& procRoot = QStringLiteral("/proc"));
// How many processes of this user, this one included, run an executable of this name.
int countProcesses(const QString& name, const QString& procRoot = QStringLiteral("/proc"));

// Marks that a process runs, one file per process in a folder: <folder>/<prefix><pid>.lck, held
// locked for as long as the process runs. The system lets the lock go when the process ends,
// however it ends (killed included), so a count of the locked marks is the number of processes
// that registered in that folder and still run; a mark left unlocked is removed by the next
// count. The mark is not handed to started programs. Returns whether the mark is held.
bool holdRunningMark(const QString& folder, const QString& prefix);
bool holdsRunningMark(const QString& folder, const QString& prefix);
// Lets this process's mark in folder go and removes its file (nothing when none is held).
void releaseRunningMark(const QString& folder, const QString& prefix);
// How many processes hold a mark of that prefix in folder, this one included when it does.
int countRunningMarks(const QString& folder, const QString& prefix);

// "End": ends this process at once with the exit code, without closing windows or running
// unload code. Pending output is flushed and the end hooks run first (stores that keep data in
// memory register one so that nothing they were given is lost). Under a ProcessRecorder the call
// is only recorded and returns.
void endProgram(int exitCode = 0);
// Adds a function that endProgram runs before the process ends. Hooks run in the order added;
// one that throws does not stop the others.
void addEndHook(std::function<void()> hook);

// A program that writes to a pipe or socket whose reader has gone (a started program that ended,
// a desktop service that went away) gets an error from that write instead of being killed by
// SIGPIPE. Call once at the top of main().
void ignoreBrokenPipes();

// A test double: while one is alive, the calls above record what they were asked and return
// scripted results instead of starting, opening or ending anything. Recorders do not nest.
class ProcessRecorder {
public:
    enum class Kind { Start, Open, End };
    struct Call {
        Kind kind;
        QString program; // the program started, or the target opened
        QStringList arguments;
        WindowStyle style = WindowStyle::Normal;
        QString workingFolder;
        int exitCode = 0; // End only
    };

    ProcessRecorder();
    ~ProcessRecorder();
    ProcessRecorder(const ProcessRecorder&) = delete;
    ProcessRecorder& operator=(const ProcessRecorder&) = delete;

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

    // The result of the next start (queued results are used in order; then the default).
    void queueStartResult(const StartResult& result) { queuedStarts_.push_back(result); }
    // The result of the next opens, in order; then the default (true).
    void queueOpenResult(bool ok) { queuedOpens_.push_back(ok); }
    // Default start result: success with a made-up pid.
    void setDefaultStartResult(const StartResult& result) { defaultStart_ = result; }

    // Used by the calls above.
    static ProcessRecorder* active();
    StartResult recordStart(const QString& program, const QStringList& arguments, WindowStyle style,
                            const QString& workingFolder);
    bool recordOpen(const QString& target);
    void recordEnd(int exitCode);

private:
    std::vector<Call> calls_;
    std::deque<StartResult> queuedStarts_;
    std::deque<bool> queuedOpens_;
    StartResult defaultStart_{true, 4242, QString()};
};

} // namespace shell
