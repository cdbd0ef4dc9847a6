/*
 * Drives Quorrel from outside for the end-to-end tests and reads back what it shows. A
 * QuorrelMachine carries the state between calls: start() fills its app and window, and the window
 * lookups, key presses and screen reads that follow rely on both until stop() drops the app.
 * Lookups go through programPid(), so that only windows and controls of that machine's process are
 * considered. The Look functions turn grabbed pictures into numbers. BareScreen stands apart, with
 * an X server and connection of its own that must be started before anything is grabbed from it.
 */
#include "tests/e2e/quorrel_journey.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <csignal>

#include "tests/e2e/support/accessible.h"

namespace e2e {

namespace {

// Replaces the whole file and ends every line with CRLF, the last one included; an empty list
// leaves an empty file. A failed open records a fatal failure but returns from this helper only,
// so the caller runs on.
void writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    for (const QString& line : lines)
        f.write(line.toUtf8() + "\r\n");
}

} // namespace

QString QuorrelMachine::folder() const
{
    const QString f = home.dataFolder(QStringLiteral("Quorrel"));
    QDir().mkpath(f);
    return f;
}

QString quorrelProgram()
{
    return builtProgram(QStringLiteral(E2E_QUORREL));
}

void QuorrelJourney::TearDown()
{
    // The picture and the output are taken before stop(), while the window can still be on the
    // screen.
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString file = desktop.keep(
            desktop.grab(), QStringLiteral("%1.%2").arg(info->test_suite_name(), info->name()));
        std::printf("screen at the failure: %s\n", qPrintable(file));
        if (first.app)
            std::printf("Quorrel's last output:\n%s\n", qPrintable(first.app->output()));
    }
    stop(first);
}

// Gives -1 when nothing runs. With an account set, m.app is runuser and not Quorrel, so the
// process whose parent is runuser is looked up in /proc.
qint64 QuorrelJourney::programPid(const QuorrelMachine& m) const
{
    if (!m.app || !m.app->running())
        return -1;
    if (m.account.isEmpty())
        return m.app->pid();
    // runuser waits for the program as its child.
    const QString parent = QString::number(m.app->pid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        // Entries of /proc that are not processes have no readable stat file, and a process may
        // end during the scan; both are passed over.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // pid (comm) state ppid ...: the command may hold blanks, so read after the last ')'.
        const QStringList f =
            line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        // For "4242 (my prog) S 4100 ..." the text after the last ')' and its blank splits into
        // "S", "4100" and so on, so index 1 is the parent's pid. value() gives an empty string for
        // a short line, which matches no parent.
        if (f.value(1) == parent)
            return entry.toLongLong();
    }
    return -1;
}

QList<WindowId> QuorrelJourney::windowsOf(const QuorrelMachine& m) const
{
    QList<WindowId> out;
    const qint64 pid = programPid(m);
    if (pid <= 0)
        return out;
    for (WindowId w : desktop.clientWindows())
        if (desktop.pidOf(w) == pid)
            out << w;
    return out;
}

void QuorrelJourney::stop(QuorrelMachine& m)
{
    // Looked up before the reset, since programPid() needs m.app. Under another account the child
    // is ended itself, not just the runuser above it.
    const qint64 pid = programPid(m);
    if (!m.account.isEmpty() && pid > 0)
        endProcess(pid);
    m.app.reset();
}

void endProcess(qint64 pid)
{
    // kill() takes 0 as the caller's process group and -1 as every process it may signal, so the
    // -1 of programPid() must not get through.
    if (pid <= 0)
        return;
    // Gone, or a zombie that only its parent can still reap.
    const auto ended = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        // The state letter follows the last ')' and a blank: "4242 (prog) Z 4100" gives "Z".
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    };
    ::kill(pid_t(pid), SIGTERM);
    // Up to ten seconds to end by itself, then up to ten more after SIGKILL; the second wait's
    // result is not reported.
    if (!waitUntil(ended, 10s)) {
        ::kill(pid_t(pid), SIGKILL);
        waitUntil(ended, 10s);
    }
}

void QuorrelJourney::writeOptions(const QuorrelMachine& m, bool maximized, bool autoStart,
                                  bool fullScreen)
{
    // A ticked option is "x" and an unticked one a single blank. With only maximized set the file
    // reads "x", four blanks lines, "," and "0". The position in the list is the option's meaning,
    // so the order must stay.
    const auto x = [](bool on) { return on ? QStringLiteral("x") : QStringLiteral(" "); };
    writeLines(m.folder() + QStringLiteral("/Quorrel1.ini"),
               {x(maximized), x(autoStart), x(false), x(false), x(fullScreen), QStringLiteral(","),
                QStringLiteral("0")});
}

void QuorrelJourney::writeList(const QuorrelMachine& m, const QStringList& lines)
{
    writeLines(m.folder() + QStringLiteral("/QuorrelDefault.txt"), lines);
}

void QuorrelJourney::writeStatusFolder(const QuorrelMachine& m, const QString& folder)
{
    writeLines(m.folder() + QStringLiteral("/QuorrelMonitor.ini"), {folder});
}

void QuorrelJourney::start(QuorrelMachine& m)
{
    // Quorrel reads the machine's and the user's names from the environment, as on the desktops
    // it was written for; the home's environment starts from the test's own.
    qputenv("COMPUTERNAME", m.name.toUtf8());
    qputenv("USERNAME", m.user.toUtf8());
    if (m.account.isEmpty()) {
        m.app = std::make_unique<App>(quorrelProgram(), m.home);
    } else {
        // The home becomes the account's; runuser keeps the home's environment.
        QProcess::execute(QStringLiteral("chown"),
                          {QStringLiteral("-R"), m.account + QLatin1Char(':'), m.home.root()});
        m.app =
            std::make_unique<App>(QStringLiteral("runuser"), m.home,
                                  QStringList{QStringLiteral("-p"), QStringLiteral("-u"), m.account,
                                              QStringLiteral("--"), quorrelProgram()});
    }
    // The names are needed only while the App is made; removing them keeps one machine's names
    // from reaching programs started later.
    qunsetenv("COMPUTERNAME");
    qunsetenv("USERNAME");
    waitUntil(
        [&] {
            for (WindowId w : windowsOf(m))
                if (desktop.title(w).startsWith(QStringLiteral("Quorrel"))) {
                    m.window = w;
                    return true;
                }
            // Ends the wait early when the program has already exited, so that the check below
            // fails with its output at once instead of after a minute.
            return !m.app->running();
        },
        60s);
    ASSERT_NE(m.window, 0u) << "Quorrel showed no main window\n" << m.app->output().toStdString();
    desktop.settledGeometry(m.window);
}

bool QuorrelJourney::waitForTitle(const QuorrelMachine& m, const QString& part,
                                  std::chrono::milliseconds timeout) const
{
    return waitUntil([&] { return desktop.title(m.window).contains(part); }, timeout);
}

// The pattern is searched anywhere in the title unless it is anchored with ^. The main window is
// left out because its own title starts with "Quorrel" and could match too. Returns 0 when the
// time runs out.
WindowId QuorrelJourney::waitForWindow(QuorrelMachine& m, const QString& pattern,
                                       std::chrono::milliseconds timeout) const
{
    const QRegularExpression title(pattern);
    WindowId found = 0;
    waitUntil(
        [&] {
            for (WindowId w : windowsOf(m))
                if (w != m.window && title.match(desktop.title(w)).hasMatch()) {
                    found = w;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

QRect QuorrelJourney::browserArea(const QuorrelMachine& m) const
{
    // The page browser found by name, as much of it as the window shows.
    const QRect browser =
        desktop.find(QStringLiteral("filler"), QStringLiteral("WebBrowser1"), programPid(m));
    // A browser spanning rows 100 to 899 in a client area ending at row 767 is cut to rows 100 to
    // 767. A null rectangle from the search stays null.
    return browser.intersected(desktop.clientGeometry(m.window));
}

QRect QuorrelJourney::control(const QuorrelMachine& m, const QString& role, const QString& name,
                              const QString& inside) const
{
    return desktop.find(role, name, programPid(m), inside);
}

QRect QuorrelJourney::statusArea(const QuorrelMachine& m) const
{
    return desktop.find(QStringLiteral("status bar"), QStringLiteral("StatusArea"), programPid(m));
}

QString QuorrelJourney::statusText(const QuorrelMachine& m) const
{
    // Asks for the region directly and takes the first match, so a region that is absent gives an
    // empty text here.
    const QList<Accessible> found =
        findAccessible(QStringLiteral("status bar"), QStringLiteral("StatusArea"), programPid(m));
    return found.isEmpty() ? QString() : found.first().description;
}

QString QuorrelJourney::readText(const QRect& area, int scale) const
{
    // The e2e:: is needed: inside the class the member of the same name hides the free function.
    return e2e::readText(desktop.grab(area), scale);
}

QList<std::pair<QString, QRect>> QuorrelJourney::readWords(const QRect& area, int scale) const
{
    // The grabbed picture has its own origin, so the area's corner is passed along to place the
    // words on the screen.
    return e2e::readWords(desktop.grab(area), area.topLeft(), scale);
}

void QuorrelJourney::menu(WindowId w, const QString& keys) const
{
    desktop.activate(w);
    // Keys go to the active window, so they wait for w to become it; after five seconds they are
    // sent regardless. In keys, single blanks separate the presses, as a double one would yield an
    // empty key.
    waitUntil([&] { return desktop.activeWindow() == w; }, 5s);
    for (const QString& k : keys.split(QLatin1Char(' ')))
        desktop.key(k);
}

std::string QuorrelJourney::why(const QuorrelMachine& m) const
{
    return (QStringLiteral("title \"") + desktop.title(m.window) + QStringLiteral("\"\n") +
            (m.app ? m.app->output() : QString()))
        .toStdString();
}

// Samples every second pixel of every second row: a 5 by 3 picture gives 3 x 2 = 6 samples, and 3
// near ones make 0.5. Each channel is compared alone and the limit counts as near, so red 200 with
// tolerance 40 accepts 160 to 240. A null picture gives 0.
double Look::share(const QImage& picture, QRgb colour, int tolerance)
{
    if (picture.isNull())
        return 0;
    qint64 near = 0, all = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) {
            const QRgb p = picture.pixel(x, y);
            ++all;
            if (qAbs(qRed(p) - qRed(colour)) <= tolerance &&
                qAbs(qGreen(p) - qGreen(colour)) <= tolerance &&
                qAbs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++near;
        }
    return all ? double(near) / double(all) : 0;
}

// Compares samples three pixels apart with the top left one, exactly, so a slight change of shade
// already counts as drawn. A null picture is blank.
bool Look::blank(const QImage& picture)
{
    if (picture.isNull())
        return true;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            if (picture.pixel(x, y) != first)
                return false;
    return true;
}

double Look::difference(const QImage& a, const QImage& b)
{
    // Unequal sizes count as wholly different, which also keeps the reads of b within its bounds;
    // ruling out null pictures keeps the division below from having a zero divisor.
    if (a.size() != b.size() || a.isNull())
        return 1;
    qint64 differ = 0, all = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            ++all;
            if (a.pixel(x, y) != b.pixel(x, y))
                ++differ;
        }
    return double(differ) / double(all);
}

void keepScreenshot(const QImage& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORREL_SCREENSHOTS");
    // Without the variable set this does nothing, so tests can call it unconditionally.
    if (folder.isEmpty() || picture.isNull())
        return;
    QDir().mkpath(folder);
    picture.save(folder + QStringLiteral("/quorrel_") + name + QStringLiteral(".png"), "PNG");
}

} // namespace e2e

// Xlib's macros (None, Bool, Status) clash with Qt's names: it comes after every Qt header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

BareScreen::~BareScreen()
{
    // The connection is closed before the server ends, because Xlib by default exits the whole
    // process when it loses its server.
    if (x_)
        XCloseDisplay(static_cast<Display*>(x_));
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

// Writes to why only on failure, so it must point to a string. size() and grab() use the
// connection opened here and need a true result first.
bool BareScreen::start(QString* why)
{
    server_.setStandardErrorFile(QProcess::nullDevice());
    display_ = startXServer(server_);
    if (display_.isEmpty()) {
        *why = QStringLiteral("Xvfb did not start");
        return false;
    }
    x_ = XOpenDisplay(display_.toLatin1().constData());
    if (!x_)
        *why = QStringLiteral("cannot open display ") + display_;
    return x_ != nullptr;
}

QSize BareScreen::size() const
{
    auto* d = static_cast<Display*>(x_);
    return {DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
}

QImage BareScreen::grab(const QRect& area) const
{
    auto* d = static_cast<Display*>(x_);
    const QRect r = area.isNull() ? QRect(QPoint(0, 0), size()) : area;
    return grabScreen(d, r);
}

namespace {

// DISPLAY is set for the xdotool process alone, leaving the test's own display as it was. The call
// blocks until xdotool ends, for at most 20 seconds, so successive calls keep their order.
void xdotoolOn(const QString& display, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(20000);
}

} // namespace

void BareScreen::moveTo(QPoint at) const
{
    xdotoolOn(display_,
              {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

void BareScreen::key(const QString& keys) const
{
    xdotoolOn(display_,
              {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
}

} // namespace e2e
