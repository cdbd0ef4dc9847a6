/*
 * Starts a program in a throw-away home on the test display and reads back its windows, its end
 * and its output. Home makes the folders and turns them into an environment; App hands that
 * environment to its process, so the desktop has to be up first, as its display name is copied in
 * then. Windows are tied to a program by process id, through Desktop. The waits poll with
 * waitUntil, whose event processing lets the process state change meanwhile.
 */
#include "tests/e2e/support/app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace e2e {

Home::Home()
{
    for (const char* f : {"config", "data", "cache", "runtime"})
        QDir().mkpath(dir_.filePath(QLatin1String(f)));
    // The XDG base directory rules want the runtime folder open to its owner alone, and Qt
    // complains about any other mode.
    QFile::setPermissions(dir_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString Home::dataFolder(const QString& name) const
{
    return dir_.filePath(QStringLiteral("data/") + name);
}

QProcessEnvironment Home::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("APPDATA"));
    // With this left in, a toolkit could open its windows in the user's Wayland session instead of
    // on the test display.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("SUITE_SCREENSHOT"));
    env.remove(QStringLiteral("SUITE_QUIT_AFTER_MS"));
    env.insert(QStringLiteral("HOME"), root());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    env.insert(QStringLiteral("DISPLAY"), Desktop::instance().display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The program exposes its controls to assistive technology on the test's accessibility
    // bus, where the tests find them by name.
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // The web engine's sandbox needs user namespaces that test machines may not give.
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return env;
}

App::App(const QString& program, const Home& home, const QStringList& args)
{
    static int started = 0;
    // The counter runs through the whole test program, so a second start in the same home writes
    // output-2.txt and leaves output-1.txt readable.
    logFile_ = home.path(QStringLiteral("output-%1.txt").arg(++started));
    process_.setProcessEnvironment(home.environment());
    process_.setWorkingDirectory(home.root());
    process_.setStandardOutputFile(logFile_);
    // Both streams go to one file; Append keeps this second opening from emptying it.
    process_.setStandardErrorFile(logFile_, QIODevice::Append);
    // This has to come before start(), as the setting is applied in the child before the program
    // is loaded.
    endWithTest(process_);
    process_.start(program, args);
    process_.waitForStarted();
}

App::~App()
{
    if (!running())
        return;
    // The program gets ten seconds to close in an orderly way before it is killed, so this can
    // take up to twenty seconds.
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

QList<WindowId> App::windows() const
{
    QList<WindowId> out;
    const Desktop& desktop = Desktop::instance();
    // A window that states no process id gives -1 here, which matches no program.
    for (WindowId w : desktop.clientWindows())
        if (desktop.pidOf(w) == pid())
            out << w;
    return out;
}

WindowId App::waitForWindow(const QRegularExpression& title, std::chrono::milliseconds timeout)
{
    WindowId found = 0;
    waitUntil(
        [&] {
            for (WindowId w : windows())
                if (title.match(Desktop::instance().title(w)).hasMatch()) {
                    found = w;
                    return true;
                }
            // A program that has ended will show no more windows, so the wait stops early. A
            // result of 0 thus means either a time-out or an ended program.
            return !running();
        },
        timeout);
    return found;
}

bool App::waitForExit(std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return !running(); }, timeout);
}

QString App::ending() const
{
    if (running())
        return QStringLiteral("still running");
    if (process_.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("ended by a signal (%1)").arg(process_.exitCode());
    return QStringLiteral("exit code %1").arg(process_.exitCode());
}

QString App::output() const
{
    QFile f(logFile_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.contains(QStringLiteral("ERROR:command_buffer")))
            lines << line;
    // Keeps the last 30 lines: of 45, mid(15) drops the first 15. The empty piece after a final
    // newline counts as a line.
    return lines.mid(qMax(0, lines.size() - 30)).join(QLatin1Char('\n'));
}

QString App::stacks() const
{
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty() || !running())
        return {};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // In batch mode gdb leaves after its commands and lets go of the program, which stands still
    // while its stacks are read. At most 25 frames are printed for each thread.
    p.start(gdb, {QStringLiteral("-batch"), QStringLiteral("-p"), QString::number(pid()),
                  QStringLiteral("-ex"), QStringLiteral("thread apply all bt 25")});
    if (!p.waitForFinished(60000))
        p.kill();
    QStringList frames;
    // Keeps the thread headings and the numbered frames, and drops what gdb says while it loads
    // symbols.
    for (const QString& line : QString::fromUtf8(p.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Thread ")) || line.startsWith(QLatin1Char('#')))
            frames << line;
    return frames.join(QLatin1Char('\n'));
}

QString builtProgram(const QString& asBuilt)
{
    // E2E_PROGRAMS names another build's program folder, so that the same journeys can be run
    // against an older build of the programs to show which of them it fails.
    const QString other = qEnvironmentVariable("E2E_PROGRAMS");
    if (other.isEmpty())
        return asBuilt;
    // Just the file name is taken over: /build/app/tavrin with the folder /old becomes
    // /old/tavrin.
    return QDir(other).filePath(QFileInfo(asBuilt).fileName());
}
QString tavrinProgram()
{
    return builtProgram(QStringLiteral(E2E_TAVRIN));
}
QString lindhopProgram()
{
    return builtProgram(QStringLiteral(E2E_LINDHOP));
}

} // namespace e2e
