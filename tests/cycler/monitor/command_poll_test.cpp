/*
 * Runs one machine's Monitor against a temporary status folder. A test writes a line to the
 * machine's command file, calls Timer5_Tick to write the status file and poll for the command, and
 * then looks at the strip's controls, the status file, the fakes and the recorded process calls.
 * Once a monitor key is set, a command needs a valid tag and a time later than the last accepted
 * one. The reason for a refusal goes to state.note and from there to the status file as a twelfth
 * field. Timer5 is ticked by hand, while the strip's Timer6 runs on the virtual clock.
 */
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "cycler/monitor/command_line.h"
#include "cycler/monitor/command_signing.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/shared_files.h"
#include "cycler/process/restart.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/shell/process.h"
#include "platform/vb/clock.h"
#include "tests/cycler/monitor/monitor_fixture.h"
#include "tests/cycler/monitor/share_fixture.h"
#include "tests/support/qt_messages.h"

using namespace monitor;
using monitor_test::readFirstLine;

namespace {

// One Quorrel machine "PC1" with its status folder in a temporary folder, the strip's controls on
// a small form, and a virtual clock on Monday 5 January 2026, 09:00.
class CommandPoll : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the temporary folder and the environment outlive the
    // monitor and the form.
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs dialogs;
    monitor_test::FakeCycler cycler;
    monitor_test::FakeBib bib;
    monitor_test::StripHost host;
    std::unique_ptr<Monitor> mon;
    QString statloc;

    void SetUp() override
    {
        env.set("COMPUTERNAME", "PC1");
        env.set("USERNAME", "alice");
        statloc = env.path("share");
        QDir().mkpath(statloc);
        // Has to be written before load(), which takes the folder from it. The stored line ends in
        // a slash; state.statloc holds the folder without one.
        ASSERT_TRUE(writeStatusFolderLine(env.root(), statloc + "/"));
        mon = std::make_unique<Monitor>(cycler, env.root());
        mon->load();
        mon->setBibDisplay(&bib);
        mon->strip.attach(
            {&*host.Text3, &*host.Frame2, &*host.Text4, &*host.Picture1, &*host.Timer6});
    }
    // The form is unloaded while the monitor attached to its controls still exists, since members
    // are destroyed only after TearDown.
    void TearDown() override { forms::Unload(host); }

    QString commandFile() const { return MachineCommandFile(statloc, "PC1"); }
    QString statusFile() const { return MachineStatusFile(statloc, "PC1"); }
    // Writes the line as it is, unsigned. A failed ASSERT_TRUE leaves only this helper, not the
    // test that called it.
    void send(const QString& line) { ASSERT_TRUE(vb::writeLines(commandFile(), {line})); }
    // Signs for PC1 at the virtual clock's time unless issued is given; 0 stands for "now". A time
    // not later than that of the last accepted command counts as already obeyed, so tests that
    // follow one validly signed command with another advance the clock in between.
    void sendSigned(const QStringList& fields, const QString& key = "sesame-key", qint64 issued = 0)
    {
        const qint64 t = issued ? issued : clock->currentDateTime().toMSecsSinceEpoch();
        send(signCommand(fields, "PC1", key, t).join('^'));
    }
    QStringList status() const { return readFirstLine(statusFile()).split('^'); }
};

TEST_F(CommandPoll, StatusFileRewrittenEveryTickAndDeletedOnExit)
{
    cycler.facts.started = true;
    cycler.facts.locationURL = "about:blank";
    mon->Timer5_Tick();
    QStringList s = status();
    // Eleven fields when there is nothing to report; a note adds a twelfth. Code that reads the
    // file goes by position, so a new field must not shift the others.
    ASSERT_EQ(s.size(), 11);
    EXPECT_EQ(s[0], "09:00:00");
    EXPECT_EQ(s[1], "alice");
    EXPECT_EQ(s[2], "Started");
    EXPECT_EQ(s[3], "Quorrel Stopped -- about:blank");
    // Without a message the sender's field holds one blank rather than being empty.
    EXPECT_EQ(s[9], " ");
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(s[7]).hasMatch()) << s[7];
    clock->advance(3000);
    mon->Timer5_Tick();
    EXPECT_EQ(status()[0], "09:00:03");
    // Any text in exitsw makes WriteStatusFile delete the file instead of writing it, so that a
    // machine that has ended leaves no status behind.
    mon->state.exitsw = "x";
    mon->WriteStatusFile();
    EXPECT_FALSE(QFile::exists(statusFile()));
}

TEST_F(CommandPoll, AReaderNeverSeesAHalfWrittenStatusFile)
{
    mon->WriteStatusFile();
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0}, reads{0};
    const QString path = statusFile();
    // The reader shares only the path and the atomics with the writer, never the monitor itself.
    // It counts what it finds, and the checks wait until it has been joined.
    std::thread reader([&] {
        while (!stop) {
            QFile f(path);
            // A failed open is not counted as a bad read: the test is about the content of a file
            // that could be opened.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray b = f.readAll();
            ++reads;
            // A whole file has eleven fields, hence ten carets, and ends in a line break; a
            // cut-off one lacks some of these.
            if (!b.endsWith("\r\n") || b.count('^') != 10)
                ++bad;
        }
    });
    for (int i = 0; i < 300; ++i) {
        // The text changes with every write, and its length too, from "9 of 300" to "10 of 300".
        cycler.facts.counter = QString("%1 of 300").arg(i);
        mon->WriteStatusFile();
    }
    stop = true;
    reader.join();
    EXPECT_EQ(bad, 0);
    // Without a single read, bad == 0 would prove nothing.
    EXPECT_GT(reads, 0);
}

TEST_F(CommandPoll, NoStatusFolderNoStatusAndNoPoll)
{
    // Clears the folder after load() has set it. The fixture's own statloc stays, so send() still
    // puts a command where it would have been polled, and the file must remain there.
    mon->state.statloc.clear();
    send("Display Message Centered^hi^^bob^65280^0");
    mon->Timer5_Tick();
    EXPECT_FALSE(QFile::exists(statusFile()));
    EXPECT_TRUE(QFile::exists(commandFile()));
    EXPECT_FALSE(host.Text3->Visible());
}

TEST_F(CommandPoll, UnsignedMessagesAreObeyedWithoutAKey)
{
    send("Display Message Centered^Fire drill at 3^30S^bob^65280^0");
    mon->Timer5_Tick();
    EXPECT_FALSE(QFile::exists(commandFile()));
    EXPECT_TRUE(host.Text3->Visible());
    EXPECT_FALSE(host.Frame2->Visible());
    EXPECT_EQ(host.Text3->Text(), "Fire drill at 3");
    EXPECT_EQ(host.Text3->BackColor(), 65280u);
    EXPECT_EQ(mon->state.firstsw, "c");
    // "30S" sets the end time from the clock at the tick that obeys the command.
    EXPECT_EQ(mon->state.ltim, clock->currentDateTime().addSecs(30));
    mon->WriteStatusFile();
    EXPECT_EQ(status()[8], "Yes - Msg='Fire drill at 3'");
    EXPECT_EQ(status()[9], "bob");
    // The strip's timer ends it just after its end time.
    clock->advance(30000);
    EXPECT_TRUE(host.Text3->Visible());
    // At exactly 30 s the message still stands, because the end time has to be passed. The strip's
    // timer ticks within 10 ms, so 20 ms are enough to reach the tick that hides it and stops the
    // timer.
    clock->advance(20);
    EXPECT_FALSE(host.Text3->Visible());
    EXPECT_FALSE(host.Timer6->Enabled());
    mon->WriteStatusFile();
    EXPECT_EQ(status()[8], "No");
}

TEST_F(CommandPoll, RestartWithoutAKeyIsRefusedDeletedAndNoted)
{
    // Takes down process starts and ends instead of carrying them out, so a restart cannot end the
    // test program.
    shell::ProcessRecorder processes;
    send("Restart Quorrel^^^mallory^65280^0");
    mon->Timer5_Tick();
    EXPECT_FALSE(QFile::exists(commandFile()));
    EXPECT_TRUE(processes.calls().empty());
    mon->WriteStatusFile();
    // Without a key, messages are obeyed but a restart is not; the reason is the twelfth field.
    ASSERT_EQ(status().size(), 12);
    EXPECT_TRUE(status()[11].contains("no monitor key")) << status()[11];
}

TEST_F(CommandPoll, WithAKeyOnlyValidTagsAreObeyed)
{
    setMonitorKey("sesame-key");
    shell::ProcessRecorder processes;
    // Unsigned, signed with another key, and a valid one replayed: each refused and deleted.
    send("Display Message Centered^unsigned^^bob^65280^0");
    mon->Timer5_Tick();
    EXPECT_FALSE(QFile::exists(commandFile()));
    EXPECT_FALSE(host.Text3->Visible());
    EXPECT_TRUE(mon->state.note.contains("unsigned")) << mon->state.note;

    sendSigned({"Restart Quorrel", "", "", "mallory", "0", "0"}, "guessed-key");
    mon->Timer5_Tick();
    EXPECT_FALSE(QFile::exists(commandFile()));
    EXPECT_TRUE(mon->state.note.contains("wrongly signed")) << mon->state.note;
    EXPECT_TRUE(processes.calls().empty());

    sendSigned({"Display Marquee Message", "signed", "", "bob", "255", "0"});
    // Copied before the tick, which deletes the file. Sent again, the line still has a valid tag,
    // so its time alone gets it refused.
    const QString copy = readFirstLine(commandFile());
    mon->Timer5_Tick();
    EXPECT_TRUE(host.Frame2->Visible());
    EXPECT_EQ(host.Text4->Text(), "signed");
    // Obeying a command clears the note left by the refusals before it.
    EXPECT_EQ(mon->state.note, QString());
    send(copy);
    mon->Timer5_Tick();
    EXPECT_FALSE(QFile::exists(commandFile()));
    EXPECT_TRUE(mon->state.note.contains("already obeyed")) << mon->state.note;
}

// A console whose clock runs half an hour fast sends one command: it is refused and leaves the
// replay mark where it was, so the next command of a console with the right time is obeyed.
TEST_F(CommandPoll, ACommandDatedAheadNeitherRunsNorLocksOutTheOthers)
{
    setMonitorKey("sesame-key");
    const qint64 now = clock->currentDateTime().toMSecsSinceEpoch();
    sendSigned({"Display Marquee Message", "from the future", "", "bob", "255", "0"}, "sesame-key",
               now + 30 * 60 * 1000);
    mon->Timer5_Tick();
    EXPECT_FALSE(QFile::exists(commandFile()));
    EXPECT_FALSE(host.Frame2->Visible());
    EXPECT_TRUE(mon->state.note.contains("too old or too new")) << mon->state.note;
    // 0 means that no command has been accepted yet.
    EXPECT_EQ(lastAcceptedCommandTime("PC1"), 0);

    clock->advance(1000);
    sendSigned({"Display Marquee Message", "on time", "", "bob", "255", "0"});
    mon->Timer5_Tick();
    EXPECT_TRUE(host.Frame2->Visible());
    EXPECT_EQ(host.Text4->Text(), "on time");
    // The mark takes the time the obeyed command was signed at. Had the first command moved it, it
    // would stand at now + 1800000 and this one, at now + 1000, would count as already obeyed.
    EXPECT_EQ(lastAcceptedCommandTime("PC1"), now + 1000);
}

// A replay mark stored far ahead (taken from a fast clock before such commands were refused)
// comes back to the allowed skew: the right-timed console is obeyed once that has passed.
TEST_F(CommandPoll, AMarkStoredFarAheadLocksOutForTheSkewAtMost)
{
    setMonitorKey("sesame-key");
    const qint64 now = clock->currentDateTime().toMSecsSinceEpoch();
    setLastAcceptedCommandTime("PC1", now + 50 * 60 * 1000);
    sendSigned({"Display Marquee Message", "early", "", "bob", "255", "0"});
    mon->Timer5_Tick();
    EXPECT_TRUE(mon->state.note.contains("already obeyed")) << mon->state.note;
    // The command is still refused, being older than the mark, but the same poll pulls the mark
    // back from 50 minutes ahead to kMaxAheadMs.
    EXPECT_EQ(lastAcceptedCommandTime("PC1"), now + kMaxAheadMs);

    // One second past the corrected mark. The test before this one shows that 30 minutes ahead is
    // beyond the skew, so the uncorrected 50 minutes would still refuse this command.
    clock->advance(kMaxAheadMs + 1000);
    sendSigned({"Display Marquee Message", "later", "", "bob", "255", "0"});
    mon->Timer5_Tick();
    EXPECT_TRUE(host.Frame2->Visible());
    EXPECT_EQ(host.Text4->Text(), "later");
}

TEST_F(CommandPoll, SignedRestartStartsTheSuccessorThenEnds)
{
    setMonitorKey("sesame-key");
    shell::ProcessRecorder processes;
    mon->programPath = env.path("bin/quorrel");
    mon->programArguments = {};
    // Writes a status file first, so that its absence after the restart shows that it was deleted.
    mon->Timer5_Tick();
    ASSERT_TRUE(QFile::exists(statusFile()));
    sendSigned({"Restart Quorrel", "", "", "alice", "65280", "0"});
    mon->Timer5_Tick();
    ASSERT_EQ(processes.calls().size(), 2u);
    EXPECT_EQ(processes.calls()[0].kind, shell::ProcessRecorder::Kind::Start);
    EXPECT_EQ(processes.calls()[0].program, env.path("bin/quorrel"));
    // The new process is told the pid of the one that starts it.
    EXPECT_EQ(predecessorPid(processes.calls()[0].arguments), QCoreApplication::applicationPid());
    EXPECT_EQ(processes.calls()[1].kind, shell::ProcessRecorder::Kind::End);
    EXPECT_FALSE(QFile::exists(statusFile()));
    EXPECT_FALSE(QFile::exists(commandFile()));
}

TEST_F(CommandPoll, FailedStartKeepsRunningAndReports)
{
    setMonitorKey("sesame-key");
    shell::ProcessRecorder processes;
    // Makes the next recorded start fail with this error text.
    processes.queueStartResult({false, 0, "No such file"});
    sendSigned({"Restart Quorrel", "", "", "alice", "65280", "0"});
    mon->Timer5_Tick();
    ASSERT_EQ(processes.calls().size(), 1u); // started, not ended
    // exitsw must stay empty after a failed start; otherwise WriteStatusFile below would delete
    // the status file instead of reporting the failure.
    EXPECT_EQ(mon->state.exitsw, QString());
    EXPECT_FALSE(QFile::exists(commandFile()));
    mon->WriteStatusFile();
    EXPECT_TRUE(status().value(11).contains("Restart failed")) << status().join('^');
}

TEST_F(CommandPoll, NewVersionIsInstalledOnlyWhenItsHashMatches)
{
    setMonitorKey("sesame-key");
    shell::ProcessRecorder processes;
    QDir().mkpath(env.path("bin"));
    mon->programPath = env.path("bin/quorrel");
    ASSERT_TRUE(vb::replaceFile(mon->programPath, "old program"));
    const QByteArray update = "new program";
    ASSERT_TRUE(vb::replaceFile(statloc + "/quorrel", update));

    // The tag is valid here, so the refusal comes from the hash in the seventh field, which must
    // be that of the file on the share. The program file stays untouched and nothing is started.
    sendSigned({"Send New Version", "", "", "alice", "0", "0", sha256Hex("something else")});
    mon->Timer5_Tick();
    EXPECT_TRUE(processes.calls().empty());
    EXPECT_EQ(vb::readText(mon->programPath).value(), "old program");
    EXPECT_TRUE(mon->state.note.contains("SHA-256")) << mon->state.note;

    // The second signed command has to carry a later time than the first.
    clock->advance(1000);
    sendSigned({"Send New Version", "", "", "alice", "0", "0", sha256Hex(update)});
    mon->Timer5_Tick();
    EXPECT_EQ(vb::readText(mon->programPath).value(), "new program");
    // The update lies on the share as a plain file, so installing it must also make it executable;
    // the restart that follows starts it.
    EXPECT_TRUE(QFile::permissions(mon->programPath) & QFile::ExeOwner);
    ASSERT_EQ(processes.calls().size(), 2u);
    EXPECT_EQ(processes.calls()[1].kind, shell::ProcessRecorder::Kind::End);
}

TEST_F(CommandPoll, NewVersionIntoAProgramFolderThatCannotBeWrittenIsReported)
{
    setMonitorKey("sesame-key");
    shell::ProcessRecorder processes;
    // A folder that is gone cannot be written by anyone (a read-only one can, by root).
    mon->programPath = env.path("gone/quorrel");
    const QByteArray update = "new program";
    ASSERT_TRUE(vb::replaceFile(statloc + "/quorrel", update));
    sendSigned({"Send New Version", "", "", "alice", "0", "0", sha256Hex(update)});
    mon->Timer5_Tick();
    EXPECT_TRUE(processes.calls().empty());
    EXPECT_TRUE(mon->state.note.contains("not writable")) << mon->state.note;
    EXPECT_FALSE(QFile::exists(mon->programPath));
    EXPECT_FALSE(QFile::exists(commandFile()));
    // The running program carries on: nothing was started, and exitsw is not set.
    EXPECT_EQ(mon->state.exitsw, QString());
}

TEST_F(CommandPoll, UnreadableLengthColourOrFunctionIsDeletedAndNoted)
{
    struct Case {
        const char* line;
        const char* note;
    };
    // No key is set, so these fail on their form and not on a tag. A length is one number with one
    // unit, such as 30S, which rules out 1H30M; a colour is a number; two fields are too few; and
    // function names are matched with their case.
    const Case cases[] = {
        {"Display Message Centered^x^1H30M^bob^65280^0", "unreadable length"},
        {"Display Message Centered^x^^bob^green^0", "unreadable colour"},
        {"Display Message Centered^x", "unreadable command"},
        // Not a function: named as unknown, its text not repeated.
        {"display message centered^x^^bob^65280^0", "of an unknown function"},
    };
    for (const Case& c : cases) {
        send(QString::fromUtf8(c.line));
        mon->Timer5_Tick();
        EXPECT_FALSE(QFile::exists(commandFile())) << c.line;
        EXPECT_FALSE(host.Text3->Visible()) << c.line;
        EXPECT_TRUE(mon->state.note.contains(QString::fromUtf8(c.note))) << mon->state.note;
    }
}

// Whoever can write the share must not reach this account's own files through it.
TEST_F(CommandPoll, AStatusFileLinkIsReplacedNotWrittenThrough)
{
    const QString secret = monitor_test::makePrivateFile(env.path("secret"), "TOPSECRET");
    // Opening this path for writing would follow the link and overwrite the secret, so the monitor
    // has to put a new file in its place.
    ASSERT_TRUE(QFile::link(secret, statusFile()));
    mon->Timer5_Tick();
    EXPECT_EQ(vb::readText(secret).value(), "TOPSECRET");
    EXPECT_FALSE(QFileInfo(statusFile()).isSymLink());
    EXPECT_EQ(status().value(1), "alice");
}

TEST_F(CommandPoll, ACommandFileThatIsNoPlainFileIsRefusedUnquotedAndWithoutWaiting)
{
    // The text has the six fields of a command, so if it were read, its first field could turn up
    // in a note as the name of a function.
    const QString secret =
        monitor_test::makePrivateFile(env.path("secret"), "TOPSECRET-line^x^^y^0^0");
    const QByteArray command = QFile::encodeName(commandFile());
    const struct {
        const char* name;
        std::function<void()> make;
        const char* note;
    } cases[] = {
        {"symbolic link", [&] { QFile::link(secret, commandFile()); }, "a symbolic link"},
        {"hard link", [&] { ::link(QFile::encodeName(secret).constData(), command.constData()); },
         "hard link"},
        {"FIFO", [&] { ::mkfifo(command.constData(), 0666); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        // Each case needs the path to be free, which the deletion in the round before provides.
        c.make();
        {
            // Opening a FIFO for reading normally blocks until something opens it for writing, and
            // the poll runs on the window's thread. The watchdog is there to free a blocked poll,
            // so that the test fails instead of hanging.
            const monitor_test::FifoWatchdog watchdog(commandFile());
            mon->Timer5_Tick();
            EXPECT_FALSE(watchdog.hadToUnblock()) << c.name << " held the window's thread";
        }
        EXPECT_TRUE(mon->state.note.contains(QString::fromUtf8(c.note))) << mon->state.note;
        // The cycler hears of the refusal as well; the list is emptied after each case, so
        // value(0) belongs to the current one.
        EXPECT_TRUE(cycler.refusals.value(0).contains(QString::fromUtf8(c.note))) << c.name;
        mon->WriteStatusFile();
        EXPECT_FALSE(readFirstLine(statusFile()).contains("TOPSECRET")) << c.name;
        // exists() follows links and is false for one whose target is gone, so the link itself is
        // asked for too.
        EXPECT_FALSE(QFileInfo::exists(commandFile()) || QFileInfo(commandFile()).isSymLink())
            << c.name;
        EXPECT_EQ(vb::readText(secret).value(), "TOPSECRET-line^x^^y^0^0") << c.name;
        cycler.refusals.clear();
    }
}

TEST_F(CommandPoll, ACommandOfAnUnknownFunctionIsNotQuoted)
{
    setMonitorKey("sesame-key");
    // The note ends up in the status file on the share, so text from an unrecognised command must
    // not get into it.
    send("TOPSECRET-not-a-function^x^^y^0^0");
    mon->Timer5_Tick();
    EXPECT_TRUE(mon->state.note.contains("unsigned command of an unknown function"))
        << mon->state.note;
    EXPECT_FALSE(mon->state.note.contains("TOPSECRET"));
}

// Two accounts on one share: a machine that may not read its command file says so (and leaves
// it); one of the folder's group reads and obeys what the console wrote.
TEST_F(CommandPoll, AnotherAccountsCommandFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    monitor_test::opened(env.root());
    // Qt notices that the test's runtime folder is not the other account's.
    test_support::expectQtMessage("runtime directory");
    const QByteArray share = QFile::encodeName(statloc);
    // Anyone may enter and change the folder, so only the file's own mode, 0600 under account
    // 4242, stands in the way.
    ASSERT_EQ(::chmod(share.constData(), 0777), 0);
    send("Display Message Centered^hello^^bob^65280^0");
    ASSERT_EQ(::chmod(QFile::encodeName(commandFile()).constData(), 0600), 0);
    ASSERT_EQ(::chown(QFile::encodeName(commandFile()).constData(), 4242, 4242), 0);
    {
        // The other account lasts for this block only; the checks after it run as root again.
        const monitor_test::AsAccount other(4301, 4300);
        mon->pollCommand();
    }
    EXPECT_TRUE(mon->state.note.contains("Cannot read the command file: Permission denied"))
        << mon->state.note;
    EXPECT_TRUE(cycler.refusals.value(0).contains("Cannot read the command file"));
    EXPECT_TRUE(QFile::exists(commandFile()));
    EXPECT_FALSE(host.Text3->Visible());

    // The console's writer, into a folder shared by group 4300: the other account reads it.
    QFile::remove(commandFile());
    // The leading 2 makes new files take the folder's group, 4300. The other account is neither
    // owner nor root, so it gets at the command through that group alone.
    ASSERT_EQ(::chmod(share.constData(), 02770), 0);
    ASSERT_EQ(::chown(share.constData(), 0, 4300), 0);
    ASSERT_TRUE(writeSharedFile(commandFile(), "Display Message Centered^hello^^bob^65280^0\r\n"));
    {
        const monitor_test::AsAccount other(4301, 4300);
        mon->pollCommand();
    }
    EXPECT_TRUE(host.Text3->Visible()) << mon->state.note;
    EXPECT_EQ(host.Text3->Text(), "hello");
    EXPECT_FALSE(QFile::exists(commandFile()));
}

TEST_F(CommandPoll, LengthZeroHoursEndsAtTheNextStripTick)
{
    send("Display Marquee Message^ticker^0H^bob^65280^0");
    // With a length of 0 the end time is the moment of the tick itself, so the message is shown
    // first and the strip's next tick, past that moment, takes it away.
    mon->Timer5_Tick();
    EXPECT_TRUE(host.Text3->Visible());
    clock->advance(10);
    EXPECT_FALSE(host.Text3->Visible());
}

TEST_F(CommandPoll, TickerMovesAndWraps)
{
    send("Display Marquee Message^" + QString(40, 'A') + "^^bob^65280^0");
    mon->Timer5_Tick();
    const double a = host.Picture1->TextWidth("A");
    // The text box is 1.75 times the width of "A" for each character: 40 characters give 70
    // widths.
    EXPECT_DOUBLE_EQ(host.Text4->Width(), a * 1.75 * 40); // 70 "A" widths
    EXPECT_EQ(host.Text4->Left(), host.Text3->Width() + 100);
    clock->advance(10);
    // The ticker starts 100 beyond the right edge and moves 15 to the left at each tick, hence 85.
    EXPECT_EQ(host.Text4->Left(), host.Text3->Width() + 85);
    // Puts the text just past the left edge. The next tick sets it back to the right edge and
    // moves it in the same step, which gives width - 15 rather than width.
    host.Text4->setLeft(-host.Text4->Width() - 1);
    clock->advance(10);
    EXPECT_EQ(host.Text4->Left(), host.Text3->Width() - 15);
    // The empty colour field is accepted here, since a stop has no use for it.
    send("Stop Display Message^^^bob^^");
    mon->Timer5_Tick();
    EXPECT_FALSE(host.Frame2->Visible());
    EXPECT_EQ(mon->state.firstsw, QString());
}

TEST_F(CommandPoll, OtherCommandsLeaveAMessagesEndTime)
{
    send("Display Message Centered^short^30S^bob^65280^0");
    mon->Timer5_Tick();
    send("Stop BrowserInBrowser^^^bob^65280^0");
    mon->Timer5_Tick();
    // The clock has not moved between the two ticks, so 30 s from now is still the end the message
    // was given; the second command, with no length, must not clear or replace it.
    EXPECT_EQ(mon->state.ltim, clock->currentDateTime().addSecs(30));
    EXPECT_EQ(bib.stops, 1);
}

TEST_F(CommandPoll, PictureInPictureOnlyForWebAddressesAndWithAKey)
{
    const QStringList bibFields{"Display BrowserInBrowser",
                                "TR",
                                " 4000 ",
                                " 3000 ",
                                " 0 ",
                                " 120 ",
                                "https://weather.test/",
                                "5",
                                "BIB=Quorrel-BIB-weather.bib",
                                "10M"};
    send(bibFields.join('^'));
    mon->Timer5_Tick();
    EXPECT_TRUE(bib.shown.isEmpty()); // no key: no address is opened
    setMonitorKey("sesame-key");
    // Signed with the right key, so it is the address that gets these refused.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)"}) {
        QStringList f = bibFields;
        f[6] = QString::fromUtf8(bad);
        clock->advance(1000);
        sendSigned(f);
        mon->Timer5_Tick();
        EXPECT_TRUE(bib.shown.isEmpty()) << bad;
        EXPECT_FALSE(QFile::exists(commandFile()));
    }
    clock->advance(1000);
    sendSigned(bibFields);
    mon->Timer5_Tick();
    // The fields arrive as they were sent, blanks included and without what signCommand added.
    EXPECT_EQ(bib.shown, bibFields);
}

TEST_F(CommandPoll, StatusLocationPrompt)
{
    const QString prompt = "Enter Path and Directory of Quorrel Monitor Status Files.";
    // A blank answer counts like Cancel: the folder in use stays.
    dialogs.expectInputBox(prompt, " ");
    mon->mnustatloc_Click();
    dialogs.expectInputBoxCancel(prompt);
    mon->mnustatloc_Click();
    EXPECT_EQ(mon->state.statloc, statloc);
    dialogs.expectInputBox(prompt, env.path("other") + "/");
    mon->mnustatloc_Click();
    EXPECT_EQ(mon->state.statloc, env.path("other"));
    // The stored line keeps the slash as typed, while state.statloc drops it.
    EXPECT_EQ(readStatusFolderLine(env.root()), env.path("other") + "/");
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].title, "Quorrel Status Setup");
    // The prompt offers the folder in use, with its slash, as the default.
    EXPECT_EQ(dialogs.shown()[0].defaultText, statloc + "/");
}

} // namespace
