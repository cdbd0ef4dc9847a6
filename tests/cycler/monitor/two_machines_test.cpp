/*
 * Runs two machines against one shared status folder: the test process plays A with the console,
 * and a child process plays B. Control goes from the console into a command file for B, and B's
 * answer comes back through its status file, which the console shows as a list row. The first test
 * uses a small peer program and also covers an unsigned command and a machine that dies; the
 * second starts the real program. Status folder and key are set up before B starts, and each step
 * waits for its effect, because the two processes share no other signal.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include "cycler/engine/cycler_files.h"
#include "cycler/monitor/command_line.h"
#include "cycler/monitor/command_signing.h"
#include "cycler/monitor/console_window.h"
#include "cycler/monitor/monitor.h"
#include "cycler/monitor/monitor_files.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/cycler/monitor/monitor_fixture.h"
#include "tests/support/event_wait.h"

using namespace monitor;
using monitor_test::readFirstLine;

namespace {

// Two Quorrel machines on one shared status folder: this test process is machine A, with its
// own status writer and the console; machine B is a separate process. Both hold the same
// monitor key, as every machine of a site does.
TEST(TwoMachines, ConsoleSeesBSendsItATickerAndBRefusesAnUnsignedRestart)
{
    test_support::TempEnv env;
    env.set("COMPUTERNAME", "A");
    env.set("USERNAME", "operator");
    const QString share = env.path("share");
    QDir().mkpath(share);
    const QString folder = quorrel::QuorrelFolder();
    ASSERT_TRUE(writeStatusFolderLine(folder, share));
    setMonitorKey("site-wide-monitor-key");

    const QString shot = QStringLiteral(SUITE_SCREENSHOT_DIR) + "/quorrel_machine_b_ticker.png";
    QDir().mkpath(QStringLiteral(SUITE_SCREENSHOT_DIR));
    // A picture left by an earlier run would satisfy the exists() wait below at once.
    QFile::remove(shot);
    QProcess b;
    // B starts from a copy of this process's environment with single entries replaced. QProcess
    // takes its own copy too, so an insert after setProcessEnvironment would not reach B.
    QProcessEnvironment benv = QProcessEnvironment::systemEnvironment();
    benv.insert("COMPUTERNAME", "B");
    benv.insert("USERNAME", "display");
    benv.insert("QUORREL_PEER_SHOT", shot);
    benv.insert("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM"));
    b.setProcessEnvironment(benv);
    b.start(QStringLiteral(MONITOR_PEER_EXE), {});
    ASSERT_TRUE(b.waitForStarted(10000));
    // A failed ASSERT returns from the test early, and this destructor then still ends B. It is
    // declared after the process, so it runs before the QProcess is destroyed; once B has ended it
    // does nothing.
    struct EndB {
        QProcess& p;
        ~EndB()
        {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(5000);
            }
        }
    } endB{b};

    // Machine A writes its own status on the same beat.
    monitor_test::FakeCycler cycler;
    Monitor a(cycler, folder);
    a.load();
    a.machine = "A";
    forms::Form beatHost;
    forms::Load(beatHost);
    auto& beat = beatHost.add<forms::Timer>("Timer5");
    beat.setInterval(3000);
    beat.Tick.connect([&] { a.Timer5_Tick(); });
    beat.setEnabled(true);
    // The first beat is made by hand, as the timer would give one only after 3000 ms.
    a.Timer5_Tick();

    frmQuorrel6 console(folder);
    console.Show();
    // Looks the row up afresh on each call, so no pointer is kept while the list changes. Machine
    // "B" has the key "QuorrelB"; the result is null until that row exists, hence the wait before
    // the first use.
    auto rowOf = [&](const QString& m) {
        return console.ListView1->ListItems().find("Quorrel" + m);
    };
    ASSERT_TRUE(test_support::waitUntil([&] { return rowOf("B") && rowOf("A"); }, 15000));
    EXPECT_EQ(rowOf("B")->SubItems(2), "display");
    EXPECT_EQ(rowOf("B")->SubItems(3), "Started");

    // A ticker for B, signed by the console.
    dialogs::ScriptedDialogs dialogs;
    rowOf("B")->setSelected(true);
    console.ListView1_Click();
    console.Combo2->setListIndex(int(commandFunctions().indexOf(kDisplayMarqueeMessage)));
    console.Text1->setText("Fire drill at three - please leave by the east stairs");
    console.Text2->setText("10M");
    // The answer is queued before the click, because the box comes up inside the click handler.
    dialogs.expectMsgBox("Message Function has been sent", dialogs::vbOK);
    console.McToolBar1_Click();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return rowOf("B")->SubItems(9).startsWith("Yes - Msg='Fire drill"); }, 15000))
        << readFirstLine(MachineStatusFile(share, "B"));
    EXPECT_EQ(rowOf("B")->SubItems(10), "operator");
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(shot); }, 10000));
    EXPECT_FALSE(QImage(shot).isNull());

    // A restart written into the folder by hand, without the key: refused, deleted, noted.
    const QString bCommand = MachineCommandFile(share, "B");
    ASSERT_TRUE(vb::writeLines(bCommand, {"Restart Quorrel^^^mallory^65280^0"}));
    ASSERT_TRUE(test_support::waitUntil([&] { return !QFile::exists(bCommand); }, 10000));
    // The deleted file shows just that B took the command; the refusal is read from B's status
    // line, which may be written later, so it has its own wait.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return readFirstLine(MachineStatusFile(share, "B")).contains("Refused unsigned"); },
        10000));
    EXPECT_EQ(b.state(), QProcess::Running);

    // B stops writing (ended without its unload): the console shows it stale.
    b.kill();
    b.waitForFinished(5000);
    // A killed process runs no unload, so B's last status stays in the folder and its row turns
    // bold once it is too old. A keeps beating during this wait, so its plain row shows that
    // staleness is judged per machine.
    ASSERT_TRUE(test_support::waitUntil([&] { return rowOf("B")->Bold(); }, 15000));
    EXPECT_FALSE(rowOf("A")->Bold());
    forms::Unload(console);
    forms::Unload(beatHost);
}

// The same link with Quorrel itself as machine B: its real window shows the ticker the console
// sends (the picture is saved by the program's own screenshot hook).
TEST(TwoMachines, QuorrelItselfShowsATickerFromTheConsole)
{
    test_support::TempEnv env;
    env.set("COMPUTERNAME", "A");
    env.set("USERNAME", "operator");
    const QString share = env.path("share");
    QDir().mkpath(share);
    const QString folder = quorrel::QuorrelFolder();
    ASSERT_TRUE(writeStatusFolderLine(folder, share));
    setMonitorKey("site-wide-monitor-key");

    const QString shot = QStringLiteral(SUITE_SCREENSHOT_DIR) + "/quorrel_ticker_from_console.png";
    QDir().mkpath(QStringLiteral(SUITE_SCREENSHOT_DIR));
    QFile::remove(shot);
    QProcess b;
    QProcessEnvironment benv = QProcessEnvironment::systemEnvironment();
    benv.insert("COMPUTERNAME", "B");
    benv.insert("USERNAME", "display");
    benv.insert("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM"));
    benv.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    benv.insert("SUITE_SCREENSHOT", shot);
    // B must end by itself, since the last check depends on a normal exit. The row and the ticker
    // therefore have to appear within these 20 s.
    benv.insert("SUITE_QUIT_AFTER_MS", "20000");
    b.setProcessEnvironment(benv);
    b.start(QStringLiteral(QUORREL_EXE), {});
    ASSERT_TRUE(b.waitForStarted(10000));
    struct EndB {
        QProcess& p;
        ~EndB()
        {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(5000);
            }
        }
    } endB{b};

    frmQuorrel6 console(folder);
    console.Show();
    auto rowOf = [&](const QString& m) {
        return console.ListView1->ListItems().find("Quorrel" + m);
    };
    // Only B's row is awaited: no Monitor runs for A in this test.
    ASSERT_TRUE(test_support::waitUntil([&] { return rowOf("B") != nullptr; }, 15000));
    dialogs::ScriptedDialogs dialogs;
    rowOf("B")->setSelected(true);
    console.ListView1_Click();
    console.Combo2->setListIndex(int(commandFunctions().indexOf(kDisplayMarqueeMessage)));
    console.Text1->setText("Quorrel machine B: ticker sent from the console");
    dialogs.expectMsgBox("Message Function has been sent", dialogs::vbOK);
    console.McToolBar1_Click();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return readFirstLine(MachineStatusFile(share, "B")).contains("Yes - Msg='Quorrel"); },
        15000))
        << readFirstLine(MachineStatusFile(share, "B"));
    // The picture is read after B has exited, so it cannot be half written.
    ASSERT_TRUE(b.waitForFinished(25000));
    EXPECT_FALSE(QImage(shot).isNull());
    // Closed normally: its status file went with it.
    EXPECT_FALSE(QFile::exists(MachineStatusFile(share, "B")));
    forms::Unload(console);
}

} // namespace
