#include "platform/shell/process.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>

#include <cstdio>
#include <cstdlib>

namespace shell {

namespace {

ProcessRecorder*& activeRecorder()
{
    static ProcessRecorder* recorder = nullptr;
    return recorder;
}

std::vector<std::function<void()>>& endHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// A file that the system would run: executable bit, and a program image or a script header.
// A document that merely carries the executable bit (common on shared drives) is opened
// instead of run.
bool isRunnableFile(const QFileInfo& fi)
{
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    QFile f(fi.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    return head.startsWith("\x7f"
                           "ELF") ||
           head.startsWith("#!");
}

QString normalisedName(QString name)
{
    name = QFileInfo(name).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

} // namespace

StartResult startProgram(const QString& program, const QStringList& arguments, WindowStyle style,
                         const QString& workingFolder)
{
    if (ProcessRecorder* r = ProcessRecorder::active())
        return r->recordStart(program, arguments, style, workingFolder);

    if (program.isEmpty())
        return StartResult{false, 0, QStringLiteral("No program given")};
    QString resolved = program;
    if (program.contains(QLatin1Char('/'))) {
        QFileInfo fi(program);
        if (fi.isRelative() && !workingFolder.isEmpty())
            fi = QFileInfo(QDir(workingFolder), program);
        if (!fi.isFile())
            return StartResult{false, 0, QStringLiteral("File not found: ") + program};
        if (!fi.isExecutable())
            return StartResult{false, 0, QStringLiteral("Not a program: ") + program};
        resolved = fi.absoluteFilePath();
    } else {
        resolved = QStandardPaths::findExecutable(program);
        if (resolved.isEmpty())
            return StartResult{false, 0, QStringLiteral("File not found: ") + program};
    }
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir())
        return StartResult{false, 0, QStringLiteral("Path not found: ") + workingFolder};

    QProcess process;
    process.setProgram(resolved);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return StartResult{false, 0, QStringLiteral("Cannot start ") + program};
    return StartResult{true, pid, QString()};
}

std::optional<QUrl> desktopUrlFor(const QString& target)
{
    if (target.isEmpty())
        return std::nullopt;
    const QFileInfo fi(target);
    if (fi.exists())
        return QUrl::fromLocalFile(fi.absoluteFilePath());
    const QUrl url(target, QUrl::TolerantMode);
    // A one-letter scheme is the drive letter of a path written the Windows way, not an address.
    if (!url.isValid() || url.scheme().size() < 2)
        return std::nullopt;
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return std::nullopt;
    return url;
}

bool openWithDesktop(const QString& target)
{
    if (ProcessRecorder* r = ProcessRecorder::active())
        return r->recordOpen(target);
    const std::optional<QUrl> url = desktopUrlFor(target);
    return url && QDesktopServices::openUrl(*url);
}

StartResult shellExecute(const QString& target, const QString& parameters,
                         const QString& workingFolder, WindowStyle style)
{
    if (target.isEmpty()) {
        if (ProcessRecorder* r = ProcessRecorder::active())
            return StartResult{r->recordOpen(target), 0, QString()};
        return StartResult{false, 0, QStringLiteral("No file given")};
    }
    QFileInfo fi(target);
    if (fi.isRelative() && !workingFolder.isEmpty())
        fi = QFileInfo(QDir(workingFolder), target);
    if (isRunnableFile(fi))
        return startProgram(fi.absoluteFilePath(), QProcess::splitCommand(parameters), style,
                            workingFolder);
    // A bare program name ("gedit", "notepad.exe") is looked up on the search path, as the
    // "open" verb finds programs by name.
    if (!fi.exists() && !target.contains(QLatin1Char('/')) && !target.contains(QLatin1Char('\\')) &&
        !target.contains(QLatin1Char(':'))) {
        QString bare = target;
        if (bare.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            bare.chop(4);
        for (const QString& name : {target, bare}) {
            const QString found = QStandardPaths::findExecutable(name);
            if (!found.isEmpty() && isRunnableFile(QFileInfo(found)))
                return startProgram(found, QProcess::splitCommand(parameters), style,
                                    workingFolder);
        }
    }
    const QString openTarget = fi.exists() ? fi.absoluteFilePath() : target;
    const bool ok = openWithDesktop(openTarget);
    return StartResult{ok, 0, ok ? QString() : QStringLiteral("Cannot open ") + target};
}

namespace {

// The process folders under procRoot whose program carries the wanted name: the first word of
// the command line (a full path or a bare name) or, for processes that renamed themselves, the
// short name the kernel keeps.
QStringList processesNamed(const QString& name, const QString& procRoot)
{
    QStringList found;
    const QString wanted = normalisedName(name);
    if (wanted.isEmpty())
        return found;
    const QDir root(procRoot);
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QStringList candidates;
        QFile cmdline(root.filePath(entry + QStringLiteral("/cmdline")));
        if (cmdline.open(QIODevice::ReadOnly)) {
            const QByteArray data = cmdline.read(4096);
            const int nul = data.indexOf('\0');
            const QByteArray first = nul < 0 ? data : data.left(nul);
            if (!first.isEmpty())
                candidates << QString::fromLocal8Bit(first);
        }
        QFile comm(root.filePath(entry + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            candidates << QString::fromLocal8Bit(comm.readAll()).trimmed();
        for (const QString& c : candidates) {
            if (normalisedName(c).compare(wanted, Qt::CaseInsensitive) == 0) {
                found << entry;
                break;
            }
        }
    }
    return found;
}

} // namespace

int countProcesses(const QString& name, const QString& procRoot)
{
    return int(processesNamed(name, procRoot).size());
}

bool isProcessRunning(const QString& name, const QString& procRoot)
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList found = processesNamed(name, procRoot);
    for (const QString& pid : found) {
        if (pid != self)
            return true;
    }
    return false;
}

void addEndHook(std::function<void()> hook)
{
    if (hook)
        endHooks().push_back(std::move(hook));
}

void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void endProgram(int exitCode)
{
    if (ProcessRecorder* r = ProcessRecorder::active()) {
        r->recordEnd(exitCode);
        return;
    }
    for (const auto& hook : endHooks()) {
        try {
            hook();
        } catch (...) {
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

ProcessRecorder::ProcessRecorder()
{
    activeRecorder() = this;
}

ProcessRecorder::~ProcessRecorder()
{
    if (activeRecorder() == this)
        activeRecorder() = nullptr;
}

ProcessRecorder* ProcessRecorder::active()
{
    return activeRecorder();
}

StartResult ProcessRecorder::recordStart(const QString& program, const QStringList& arguments,
                                         WindowStyle style, const QString& workingFolder)
{
    calls_.push_back(Call{Kind::Start, program, arguments, style, workingFolder, 0});
    if (!queuedStarts_.empty()) {
        StartResult r = queuedStarts_.front();
        queuedStarts_.pop_front();
        return r;
    }
    return defaultStart_;
}

bool ProcessRecorder::recordOpen(const QString& target)
{
    calls_.push_back(Call{Kind::Open, target, {}, WindowStyle::Normal, QString(), 0});
    if (!queuedOpens_.empty()) {
        const bool ok = queuedOpens_.front();
        queuedOpens_.pop_front();
        return ok;
    }
    return true;
}

void ProcessRecorder::recordEnd(int exitCode)
{
    calls_.push_back(Call{Kind::End, QString(), {}, WindowStyle::Normal, QString(), exitCode});
}

} // namespace shell
