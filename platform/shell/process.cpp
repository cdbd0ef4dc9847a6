#include "platform/shell/process.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <cstdio>
#include <cstdlib>

#include "platform/vb/error.h"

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

// Up to size bytes of the file at path, or -1 when it cannot be read. Plain system calls: the
// process list reads two small files of every process, and the start-up waits for it.
ssize_t readSmallFile(const std::string& path, char* buffer, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    return ssize_t(got);
}

bool isProcessFolderName(const char* name)
{
    if (!*name)
        return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

// Whether the process of a /proc folder runs for the user this process runs for: the real user
// id of its "status" file, or, where that cannot be read, the owner of the folder. Another
// user's copies of a program share none of this user's files.
bool ownedByThisUser(const std::string& folder)
{
    char buffer[4096];
    const ssize_t n = readSmallFile(folder + "/status", buffer, sizeof buffer - 1);
    if (n > 0) {
        buffer[n] = '\0';
        const char* field = std::strncmp(buffer, "Uid:", 4) == 0 ? buffer + 4 : nullptr;
        if (!field) {
            field = std::strstr(buffer, "\nUid:");
            if (field)
                field += 5;
        }
        if (field) {
            char* end = nullptr;
            const unsigned long uid = std::strtoul(field, &end, 10);
            if (end != field)
                return uid == ::getuid();
        }
    }
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && st.st_uid == ::getuid();
}

// The process folders under procRoot whose program carries the wanted name and that run for
// this user: the name is the first word of the command line (a full path or a bare name) or,
// for processes that renamed themselves, the short name the kernel keeps.
QStringList processesNamed(const QString& name, const QString& procRoot)
{
    QStringList found;
    const QString wanted = normalisedName(name);
    if (wanted.isEmpty())
        return found;
    const std::string root = QFile::encodeName(procRoot).toStdString();
    DIR* dir = ::opendir(root.c_str());
    if (!dir)
        return found;
    char buffer[4096];
    while (const dirent* entry = ::readdir(dir)) {
        if (!isProcessFolderName(entry->d_name))
            continue;
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        const std::string folder = root + '/' + entry->d_name;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                continue;
        }
        auto matches = [&wanted](const QString& candidate) {
            return normalisedName(candidate).compare(wanted, Qt::CaseInsensitive) == 0;
        };
        bool match = false;
        ssize_t n = readSmallFile(folder + "/cmdline", buffer, sizeof buffer);
        if (n > 0) {
            const std::size_t first = ::strnlen(buffer, std::size_t(n));
            if (first > 0)
                match = matches(QString::fromLocal8Bit(buffer, qsizetype(first)));
        }
        if (!match) {
            n = readSmallFile(folder + "/comm", buffer, sizeof buffer);
            if (n > 0)
                match = matches(QString::fromLocal8Bit(buffer, qsizetype(n)).trimmed());
        }
        if (match && ownedByThisUser(folder))
            found << QString::fromLatin1(entry->d_name);
    }
    ::closedir(dir);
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

namespace {

// The marks this process holds: their path and open descriptor.
QHash<QString, int>& heldMarks()
{
    static QHash<QString, int> marks;
    return marks;
}

QString markPath(const QString& folder, const QString& prefix, qint64 pid)
{
    return folder + QLatin1Char('/') + prefix + QString::number(pid) + QStringLiteral(".lck");
}

} // namespace

bool holdRunningMark(const QString& folder, const QString& prefix)
{
    const QString path = markPath(folder, prefix, QCoreApplication::applicationPid());
    if (heldMarks().contains(path))
        return true;
    // Made and locked under a name no count reads, then renamed: a count never finds the mark
    // unlocked between its creation and its lock, which would take it for a dead process's.
    const QString fresh = path + QStringLiteral(".new");
    const QByteArray freshName = QFile::encodeName(fresh);
    const int fd =
        ::open(freshName.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::rename(freshName.constData(), QFile::encodeName(path).constData()) != 0) {
        ::close(fd);
        ::unlink(freshName.constData());
        return false;
    }
    heldMarks().insert(path, fd);
    return true;
}

bool holdsRunningMark(const QString& folder, const QString& prefix)
{
    return heldMarks().contains(markPath(folder, prefix, QCoreApplication::applicationPid()));
}

void releaseRunningMark(const QString& folder, const QString& prefix)
{
    const QString path = markPath(folder, prefix, QCoreApplication::applicationPid());
    if (!heldMarks().contains(path))
        return;
    const int fd = heldMarks().take(path);
    ::unlink(QFile::encodeName(path).constData());
    ::close(fd);
}

int countRunningMarks(const QString& folder, const QString& prefix)
{
    const QStringList names =
        QDir(folder).entryList({prefix + QStringLiteral("*.lck")}, QDir::Files | QDir::Hidden);
    int count = 0;
    for (const QString& name : names) {
        const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - 4);
        bool isPid = false;
        middle.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        if (heldMarks().contains(path)) {
            ++count;
            continue;
        }
        const QByteArray file = QFile::encodeName(path);
        // Never waits: a name swapped for a pipe meanwhile is no mark.
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
            ++count; // its process holds it
        } else {
            // Its process ended without letting it go. Removed only while the name still
            // leads to the file looked at.
            struct stat opened, named;
            if (::fstat(fd, &opened) == 0 && ::lstat(file.constData(), &named) == 0 &&
                opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
                ::unlink(file.constData());
        }
        ::close(fd);
    }
    return count;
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
            vb::recordSwallowedException(std::current_exception());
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
