// Two machines report to one shared status folder and a person works the monitor console on one
// of them: the console lists both, sends a ticker message to the other, a command file that
// nobody signed is refused on the target's own screen, and with the monitor key set from the
// console's menu a restart sent from the console is obeyed. Closing the main window while the
// console is open ends the program; Setup BIB opens the picture-in-picture set-up.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/quorrel_journey.h"

namespace e2e {
namespace {

constexpr QRgb kMarqueeGreen = 0xff00ff00;

class QuorrelConsole : public QuorrelJourney {
protected:
    void SetUp() override
    {
        for (QuorrelMachine* m : {&first, &second}) {
            const QString page = m->home.path(QStringLiteral("p.html"));
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html><head><title>Notice</title></head><body><h1>Notice board</h1>"
                    "</body></html>");
            f.close();
            writeOptions(*m, false, true, false);
            writeList(*m, {QStringLiteral("Delay1^100^30s^^^None"),
                           QStringLiteral("file://") + page + QStringLiteral("^30s^0^^0^")});
            writeStatusFolder(*m, share.path());
        }
        // As root, DOCK runs under a throw-away account of its own; the folder is shared through
        // a group of both accounts, set-group-ID as such folders are set up.
        if (::geteuid() == 0 &&
            !QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty() &&
            !QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty()) {
            ASSERT_EQ(QProcess::execute(QStringLiteral("groupadd"), {QStringLiteral("-f"), kGroup}),
                      0);
            if (::getpwnam(qPrintable(kAccount))) // left by a run that was killed
                QProcess::execute(QStringLiteral("userdel"), {kAccount});
            ASSERT_EQ(QProcess::execute(QStringLiteral("useradd"),
                                        {QStringLiteral("-M"), QStringLiteral("-d"),
                                         QStringLiteral("/nonexistent"), QStringLiteral("-s"),
                                         QStringLiteral("/usr/sbin/nologin"), QStringLiteral("-G"),
                                         kGroup, kAccount}),
                      0);
            ASSERT_EQ(QProcess::execute(QStringLiteral("chgrp"), {kGroup, share.path()}), 0);
            ASSERT_EQ(
                QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("2770"), share.path()}),
                0);
            second.account = kAccount;
        }
    }
    void TearDown() override
    {
        if (HasFailure() && second.app)
            std::printf("the second machine's last output:\n%s\n",
                        qPrintable(second.app->output()));
        stop(second);
        QuorrelJourney::TearDown();
        if (!second.account.isEmpty()) {
            // The web engine's helpers of the account's programs may outlive them a moment.
            if (const passwd* pw = ::getpwnam(qPrintable(kAccount)))
                for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
                    if (entry.toLongLong() > 0 &&
                        QFileInfo(QStringLiteral("/proc/") + entry).ownerId() == pw->pw_uid)
                        endProcess(entry.toLongLong());
            QProcess::execute(QStringLiteral("userdel"), {kAccount});
            QProcess::execute(QStringLiteral("groupdel"), {kGroup});
        }
    }
    const QString kAccount = QStringLiteral("qe2edock");
    const QString kGroup = QStringLiteral("qe2equorrel");
    QString statusFile(const QuorrelMachine& m) const
    {
        return share.filePath(QStringLiteral("Quorrel") + m.name + QStringLiteral(".mn"));
    }
    // Opens the console from the main window's Options menu.
    WindowId openConsole(QuorrelMachine& m)
    {
        menu(m.window, QStringLiteral("alt+o h"));
        return waitForWindow(m, QStringLiteral("^Quorrel Monitor$"));
    }
    // Sets the monitor key from the console's Setup menu: the key typed twice and saved.
    void setMonitorKey(QuorrelMachine& m, WindowId console)
    {
        menu(console, QStringLiteral("alt+s k"));
        const WindowId form = waitForWindow(m, QStringLiteral("^Quorrel Monitor Key$"));
        ASSERT_NE(form, 0u) << "no key form from the console's Setup menu";
        const QPoint corner = desktop.settledGeometry(form).topLeft();
        // The two key boxes have no caption or tip of their own: their design names. A Quorrel
        // run under another account is not on the test's accessibility bus (it admits the test's
        // own account only): its form, the same as the first machine's, is worked at the places
        // found by name on that one.
        const QString in = desktop.title(form);
        const auto place = [&](const QString& role, const QString& name) {
            if (!m.account.isEmpty() && keyFormPlaces.count(name))
                return corner + keyFormPlaces.at(name);
            const QPoint found = control(m, role, name, in).center();
            keyFormPlaces[name] = found - corner;
            return found;
        };
        desktop.click(place(QStringLiteral("password text"), QStringLiteral("Text1")));
        desktop.type(QLatin1String(kKey));
        desktop.click(place(QStringLiteral("password text"), QStringLiteral("Text2")));
        desktop.type(QLatin1String(kKey));
        desktop.click(place(QStringLiteral("push button"), QStringLiteral("Save")));
        const WindowId box = waitForWindow(m, QStringLiteral("^Quorrel$"));
        ASSERT_NE(box, 0u) << "the key form did not say the key was set";
        desktop.activate(box);
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !windowsOf(m).contains(form); }, 10s));
    }
    static constexpr const char* kKey = "brass lantern 42";
    // The places of the key form's controls, from its corner, as found on a form on the bus.
    std::map<QString, QPoint> keyFormPlaces;

    // The place of `word` read in `area` (its middle); a null point when it is not there.
    QPoint findWord(const QRect& area, const QString& word) const
    {
        for (const auto& [text, r] : readWords(area))
            if (text.contains(word))
                return r.center();
        return {};
    }

    QTemporaryDir share;
    QuorrelMachine second{QStringLiteral("DOCK"), QStringLiteral("olek")};
};

TEST_F(QuorrelConsole, ListsBothMachinesSendsAMessageRefusesAForgeryAndRestartsOnCommand)
{
    if (!haveOcr())
        GTEST_SKIP() << "tesseract is needed to read the console and the ticker";
    ASSERT_NO_FATAL_FAILURE(start(first));
    ASSERT_NO_FATAL_FAILURE(start(second));
    if (second.account.isEmpty())
        std::printf("not root: both machines run under the test's own account\n");
    // The target stands at the bottom right, clear of the console.
    desktop.moveResize(second.window, QRect(470, 420, 790, 560));
    EXPECT_TRUE(waitUntil(
        [&] { return desktop.clientGeometry(second.window).topLeft() == QPoint(470, 420); }, 10s))
        << "the target's window did not move";
    ASSERT_TRUE(waitUntil(
        [&] { return QFile::exists(statusFile(first)) && QFile::exists(statusFile(second)); }, 30s))
        << "the machines wrote no status files";

    const WindowId console = openConsole(first);
    ASSERT_NE(console, 0u) << "no console window";
    desktop.moveResize(console, QRect(1, 20, 697, 545));
    desktop.settledGeometry(console);
    const QString in = desktop.title(console);
    const qint64 pid = programPid(first);
    const QRect machineList =
        control(first, QStringLiteral("tree"), QStringLiteral("ListView1"), in);
    // The machines are the list's rows, each named in its first cell.
    QRect dockRow, hallRow;
    EXPECT_TRUE(waitUntil(
        [&] {
            dockRow =
                desktop.findNow(QStringLiteral("table cell"), QStringLiteral("DOCK"), pid, in);
            hallRow =
                desktop.findNow(QStringLiteral("table cell"), QStringLiteral("HALL"), pid, in);
            return !dockRow.isNull() && !hallRow.isNull();
        },
        30s))
        << "the console does not list both machines: " << readText(machineList).toStdString();
    keepScreenshot(desktop.grab(desktop.frameGeometry(console)), QStringLiteral("console"));
    // The caption over the message's time box is whole, on two lines.
    const QString timeCaption =
        readText(control(first, QStringLiteral("label"),
                         QStringLiteral("Time Length for Message Display/BIB"), in)
                     .adjusted(-4, -4, 4, 4))
            .simplified();
    EXPECT_TRUE(timeCaption.contains(QStringLiteral("Message Display")))
        << "the time box's caption reads \"" << timeCaption.toStdString() << "\"";
    ASSERT_FALSE(dockRow.isNull());
    const QPoint dock = dockRow.center();

    // The person picks DOCK, the marquee function, types the message and its time, and sends.
    // The console's controls, found by name (the boxes are named by their tips).
    const auto at = [&](const QString& role, const QString& name) {
        return control(first, role, name, in).center();
    };
    // The function box is named by the function it shows: the one box of "Message Sending".
    const auto function = [&] {
        return control(first, QStringLiteral("combo box"), QStringLiteral("*"),
                       QStringLiteral("Message Sending"))
            .center();
    };
    const QString message = QStringLiteral(
        "This message will be displayed at bottom of Quorrel screen on selected machine(s).");
    const QString time = QStringLiteral(
        "Enter time length followed by 'H' for hours, 'M' for minutes, 's' for seconds, or 0 for "
        "forever till stop sent. Only one can be used.");
    const QString send = QStringLiteral("Send Message");
    desktop.click(dock);
    desktop.click(function());
    // "Display Marquee Message", the second function of the open list (a popup list is not
    // shown to the accessibility bus: it is taken with the keys).
    desktop.key(QStringLiteral("Home"));
    desktop.key(QStringLiteral("Down"));
    desktop.key(QStringLiteral("Return"));
    desktop.click(at(QStringLiteral("text"), message));
    desktop.key(QStringLiteral("ctrl+a"));
    desktop.type(QStringLiteral("NEWS FLASH"));
    desktop.click(at(QStringLiteral("text"), time));
    desktop.type(QStringLiteral("30s"));
    desktop.click(at(QStringLiteral("push button"), send));
    const WindowId sent = waitForWindow(first, QStringLiteral("^Quorrel$"));
    EXPECT_NE(sent, 0u) << "the console did not say the message was sent";
    if (sent) {
        desktop.activate(sent);
        desktop.key(QStringLiteral("Return"));
    }

    desktop.activate(second.window);
    // The target shows the message in a ticker strip: its text moves and reads as sent.
    const auto strip = [&]() -> QRect {
        const QRect c = desktop.clientGeometry(second.window);
        const QImage shot = desktop.grab(c);
        int top = -1, bottom = -1;
        for (int y = 0; y < shot.height(); ++y)
            if (Look::share(shot.copy(0, y, shot.width(), 1), kMarqueeGreen, 30) > 0.5) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        return top < 0 ? QRect() : QRect(c.left(), c.top() + top, c.width(), bottom - top + 1);
    };
    QRect marquee;
    ASSERT_TRUE(waitUntil([&] { return !(marquee = strip()).isNull(); }, 20s))
        << "no message strip on the target: "
        << desktop.keep(desktop.grab(), QStringLiteral("quorrel-no-strip")).toStdString();
    const QImage before = desktop.grab(marquee);
    EXPECT_TRUE(
        waitUntil([&] { return Look::difference(before, desktop.grab(marquee)) > 0.01; }, 5s))
        << "the message does not move";
    QString read;
    EXPECT_TRUE(waitUntil(
        [&] {
            read = readText(marquee, 2);
            return read.contains(QStringLiteral("NEWS")) || read.contains(QStringLiteral("FLASH"));
        },
        20s))
        << "the strip does not read as the message: " << read.toStdString();
    keepScreenshot(desktop.grab(desktop.frameGeometry(second.window)), QStringLiteral("marquee"));

    // A command file that nobody signed is refused, and the target says so on its status line.
    {
        QFile forged(share.filePath(QStringLiteral("QuorrelDOCK.ms")));
        ASSERT_TRUE(forged.open(QIODevice::WriteOnly));
        forged.write("Restart Quorrel^^^x^0^0\r\n");
    }
    const qint64 pidBefore = programPid(second);
    const auto bottomRows = [&] {
        const QRect c = desktop.clientGeometry(second.window);
        return QRect(c.left(), c.bottom() - 70, c.width(), 70);
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            read = readText(bottomRows());
            return read.contains(QStringLiteral("Refused"));
        },
        30s))
        << "no refusal on the target's status line: " << read.toStdString() << "\n"
        << desktop.keep(desktop.grab(bottomRows()), QStringLiteral("quorrel-no-refusal"))
               .toStdString();
    EXPECT_TRUE(programPid(second) == pidBefore) << "the target obeyed a forged restart";
    EXPECT_FALSE(QFile::exists(share.filePath(QStringLiteral("QuorrelDOCK.ms"))))
        << "the forged command file was left in the folder";

    // The same monitor key is set from the console's menu on both machines; a restart sent from
    // the console to DOCK is obeyed: its program ends and a new one shows DOCK's list.
    ASSERT_NO_FATAL_FAILURE(setMonitorKey(first, console));
    const WindowId dockConsole = openConsole(second);
    ASSERT_NE(dockConsole, 0u) << "no console on the target";
    ASSERT_NO_FATAL_FAILURE(setMonitorKey(second, dockConsole));
    desktop.requestClose(dockConsole);
    ASSERT_TRUE(waitUntil([&] { return !windowsOf(second).contains(dockConsole); }, 10s));

    desktop.activate(console);
    desktop.click(dock);
    desktop.click(function());
    desktop.key(QStringLiteral("End")); // "Restart Quorrel", the last function
    desktop.key(QStringLiteral("Return"));
    desktop.click(at(QStringLiteral("push button"), send));
    const WindowId sentAgain = waitForWindow(first, QStringLiteral("^Quorrel$"));
    EXPECT_NE(sentAgain, 0u) << "the console did not say the restart was sent";
    if (sentAgain) {
        desktop.activate(sentAgain);
        desktop.key(QStringLiteral("Return"));
    }
    EXPECT_TRUE(second.app->waitForExit(30s)) << "the target did not end for its restart";
    WindowId successor = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            for (WindowId w : desktop.clientWindows())
                if (desktop.pidOf(w) != pidBefore && desktop.pidOf(w) != first.app->pid() &&
                    desktop.title(w).contains(second.folder()))
                    successor = w;
            return successor != 0;
        },
        60s))
        << "no new Quorrel showed the target's list after the restart";
    // The new program was started by the old one, not by the test: it is ended here.
    if (successor && desktop.pidOf(successor) > 0)
        endProcess(desktop.pidOf(successor));
}

// The console's Setup BIB opens the picture-in-picture set-up, whose Setup menu offers the
// settings of the page shown in the corner.
TEST_F(QuorrelConsole, SetupBibOpensTheBrowserInBrowserSetup)
{
    ASSERT_NO_FATAL_FAILURE(start(first));
    const WindowId console = openConsole(first);
    ASSERT_NE(console, 0u) << "no console window";
    desktop.moveResize(console, QRect(1, 20, 697, 545));
    desktop.settledGeometry(console);
    desktop.click(control(first, QStringLiteral("push button"), QStringLiteral("Setup BIB"),
                          desktop.title(console))
                      .center());
    const WindowId setup = waitForWindow(first, QStringLiteral("Browser-In-Browser Setup$"));
    ASSERT_NE(setup, 0u) << "Setup BIB opened no set-up window";
    const QRect setupArea = desktop.settledGeometry(setup);
    menu(setup, QStringLiteral("alt+s"));
    const qint64 pid = programPid(first);
    EXPECT_TRUE(waitUntil([&] { return !desktop.popupWindows(pid).isEmpty(); }, 10s))
        << "the set-up's Setup menu did not open";
    // The menu has drawn itself once two grabs of it agree.
    QImage menuShot;
    waitUntil(
        [&] {
            const QList<WindowId> popups = desktop.popupWindows(pid);
            if (popups.isEmpty())
                return false;
            const QImage now = desktop.grab(desktop.frameGeometry(popups.first()));
            const bool same = !now.isNull() && now == menuShot;
            menuShot = now;
            return same;
        },
        5s);
    keepScreenshot(
        desktop.grab(desktop.frameGeometry(setup).united(setupArea.adjusted(0, 0, 80, 0))),
        QStringLiteral("pip_setup"));
    desktop.key(QStringLiteral("Escape"));
}

// Closing the main window while the console is open ends the program.
TEST_F(QuorrelConsole, ClosingTheMainWindowWithTheConsoleOpenEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(start(first));
    ASSERT_NE(openConsole(first), 0u) << "no console window";
    desktop.requestClose(first.window);
    EXPECT_TRUE(first.app->waitForExit(30s))
        << "Quorrel still runs after its main window was closed";
}

// Whether a web engine helper process runs under `pid`: the engine has started, and with it
// its own signal set-up.
bool engineRunsUnder(qint64 pid)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        const QStringList f =
            line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (f.value(1) == QString::number(pid) && line.contains(QStringLiteral("QtWebEngine")))
            return true;
    }
    return false;
}

// The system asks Quorrel to end (TERM at a log-out or `kill`, HUP): it ends as a close from
// the window manager does, and its status file leaves the share, so the console no longer lists
// the machine as running.
TEST_F(QuorrelConsole, AnEndSignalClosesInOrder)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "TERM" : "HUP");
        ASSERT_NO_FATAL_FAILURE(start(first));
        const qint64 pid = programPid(first);
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(statusFile(first)); }, 30s))
            << "Quorrel wrote no status file";
        ASSERT_TRUE(waitUntil([&] { return engineRunsUnder(pid); }, 30s))
            << "the web engine did not start";
        ::kill(pid_t(pid), signal);
        ASSERT_TRUE(first.app->waitForExit(30s)) << "Quorrel did not end";
        EXPECT_EQ(first.app->exitCode(), 0) << first.app->output().toStdString();
        EXPECT_FALSE(QFile::exists(statusFile(first)))
            << "the status file still lists the machine as running";
    }
}

// A command file in the shared folder that is a FIFO (a named pipe nobody writes to) does not
// hold the program: it is refused, and the main window still closes at once when asked.
TEST_F(QuorrelConsole, ACommandFileThatIsAPipeDoesNotHoldTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(start(first));
    const QString command = share.filePath(QStringLiteral("QuorrelHALL.ms"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(command).constData(), 0660), 0);
    // The folder is looked at every few seconds: the pipe is taken away as refused.
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo::exists(command); }, 15s))
        << "the pipe was left in the folder";
    desktop.requestClose(first.window);
    EXPECT_TRUE(first.app->waitForExit(20s))
        << "Quorrel did not end when its main window was closed";
    QFile::remove(command);
}

// A command file that is a link to a private file of this account is refused without being
// read: the status line and the shared status file say so, and neither shows what the private
// file holds.
TEST_F(QuorrelConsole, ACommandFileThatLinksToAPrivateFileIsRefusedUnread)
{
    const QString secret = first.home.path(QStringLiteral("private.txt"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("tangerine77 my bank PIN\r\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    ASSERT_NO_FATAL_FAILURE(start(first));
    const QString command = share.filePath(QStringLiteral("QuorrelHALL.ms"));
    ASSERT_TRUE(QFile::link(secret, command));
    const auto statusText = [&] {
        QFile f(statusFile(first));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QString status;
    EXPECT_TRUE(waitUntil(
        [&] {
            status = statusText();
            return status.contains(QStringLiteral("Refused"));
        },
        20s))
        << "the status file tells of no refusal: " << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("tangerine")))
        << "the status file holds the private file's text: " << status.toStdString();
    EXPECT_TRUE(QFile::exists(secret)) << "the link's target was removed";
    if (haveOcr()) {
        const auto bottomRows = [&] {
            const QRect c = desktop.clientGeometry(first.window);
            return QRect(c.left(), c.bottom() - 70, c.width(), 70);
        };
        QString read;
        EXPECT_TRUE(waitUntil(
            [&] {
                read = readText(bottomRows());
                return read.contains(QStringLiteral("Refused"));
            },
            20s))
            << "no refusal on the status line: " << read.toStdString();
        EXPECT_FALSE(read.contains(QStringLiteral("tangerine")))
            << "the status line shows the private file's text: " << read.toStdString();
    }
    QFile::remove(command);
}

} // namespace
} // namespace e2e
