/*
 * Drives the monitor console window through its handlers against a temporary status folder, a
 * virtual clock and scripted dialogs. Status flows in through '^'-separated files: a test writes
 * them, opens the console or moves the clock three seconds, then reads the rows and the line under
 * the list. Commands flow out: rows are selected, a function is chosen, the send button's handler
 * runs, and the resulting command file is read back. Expected boxes and modal scripts have to be
 * queued before the call that shows them, because that call finishes before the test continues.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include "cycler/monitor/command_line.h"
#include "cycler/monitor/command_signing.h"
#include "cycler/monitor/console_window.h"
#include "cycler/monitor/key_form.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/monitoring.h"
#include "cycler/process/restart.h"
#include "cycler/setup/command_bar.h"
#include "cycler/setup/password_form.h"
#include "cycler/setup/password_hash.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/win/settings.h"
#include "tests/cycler/monitor/monitor_fixture.h"
#include "tests/cycler/monitor/share_fixture.h"

using namespace monitor;
using monitor_test::readFirstLine;

namespace {

// Builds one status line and cuts it to the first `fields` entries. With 10 the last "No" is
// dropped, which gives the shorter form that has no picture-in-picture field.
QString statusLine(const QString& time, int fields = 11)
{
    // Field n of this list, counted from 0, is read back as SubItems(n + 1): the time at index 0
    // is SubItems(1) and the last "No" at index 10 is SubItems(11).
    QStringList f{time, "u", "Started", "T -- http://a.test/", "1 of 2", "/l", "/p", "1.0.0",
                  "No", " ", "No"};
    return f.mid(0, fields).join('^');
}

// The console on machine "HOST" over a status folder in a temporary folder; the folder is read
// on the window's thread so that each refresh is complete when the clock has moved.
class Console : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the console goes first, while the dialogs, clock
    // and environment it was opened with still exist. Keep `console` declared last.
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs dialogs;
    QString statloc;
    // Stays null until open() runs. The password test never calls open(), so code shared by all
    // tests has to check the pointer.
    std::unique_ptr<frmQuorrel6> console;

    // The environment is set before any window exists. COMPUTERNAME decides which machine counts
    // as the console's own in the restart test, and USERNAME comes back as the "op" field of the
    // commands.
    void SetUp() override
    {
        env.set("COMPUTERNAME", "HOST");
        env.set("USERNAME", "op");
        statloc = env.path("share");
        QDir().mkpath(statloc);
        ASSERT_TRUE(writeStatusFolderLine(env.root(), statloc + "/"));
    }
    // Some tests close the window themselves through Exit or a restart, so it is unloaded here
    // only if it is still loaded.
    void TearDown() override
    {
        if (console && console->isLoaded())
            forms::Unload(*console);
    }
    // Writing again for the same machine replaces its line, which is how a test simulates a newer
    // report. A failed ASSERT leaves just this helper; the calling test carries on.
    void writeStatus(const QString& machine, const QString& line)
    {
        ASSERT_TRUE(vb::writeLines(MachineStatusFile(statloc, machine), {line}));
    }
    // The background flag is cleared before Show so that the first read is covered too; the tests
    // check rows straight after this call with no clock movement.
    void open()
    {
        console = std::make_unique<frmQuorrel6>(env.root());
        console->readInBackground = false;
        console->Show();
    }
    // Returns the row texts in list order, so comparisons check sorting as well as content. Items
    // are numbered from 1, not 0.
    QStringList names()
    {
        QStringList n;
        for (int i = 1; i <= console->ListView1->ListItems().Count(); ++i)
            n << console->ListView1->ListItems().Item(i).Text();
        return n;
    }
    // Rows are looked up by key, which is "Quorrel" plus the machine name, while the visible text
    // is the bare name: "A" is found under "QuorrelA".
    forms::ListItem& row(const QString& machine)
    {
        return console->ListView1->ListItems().Item("Quorrel" + machine);
    }
    // Marks the rows first and calls the click handler once afterwards, so the handler sees the
    // whole selection. Rows marked earlier are not cleared here.
    void select(const QStringList& machines)
    {
        for (const QString& m : machines)
            row(m).setSelected(true);
        console->ListView1_Click();
    }
    // The list index is the function's position in commandFunctions(), so the combo box has to
    // hold the functions in that same order. An unknown name gives -1.
    void choose(const QString& function)
    {
        console->Combo2->setListIndex(int(commandFunctions().indexOf(function)));
    }
};

TEST_F(Console, MachinesSortedAddedAndRemoved)
{
    // Written out of alphabetical order on purpose, so that the sorted result cannot come from the
    // order of creation.
    writeStatus("Beta", statusLine("10:00:00"));
    writeStatus("Alpha", statusLine("10:00:01"));
    writeStatus("Gamma", statusLine("10:00:02", 10));
    open();
    EXPECT_EQ(console->Caption(), "Quorrel Monitor");
    EXPECT_EQ(names(), QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(row("Alpha").SubItems(1), "10:00:01");
    EXPECT_EQ(row("Alpha").SubItems(4), "T -- http://a.test/");
    EXPECT_EQ(row("Gamma").SubItems(11), "No"); // ten fields: no picture-in-picture field
    EXPECT_EQ(console->ListView1->SelectedItem(), nullptr);

    // One machine leaves and another arrives between two refreshes. The row count stays at three,
    // so the names have to be compared to notice the change.
    QFile::remove(MachineStatusFile(statloc, "Beta"));
    writeStatus("Delta", statusLine("10:00:03"));
    clock->advance(3000);
    EXPECT_EQ(names(), QStringList({"Alpha", "Delta", "Gamma"}));
}

TEST_F(Console, ARefusedCommandShowsInItsOwnColumn)
{
    // The refusal is appended as a twelfth field, index 11, and therefore lands in SubItems(12).
    writeStatus("A",
                statusLine("10:00:00") + "^10:00:00 Refused unsigned command 'Restart Quorrel'");
    open();
    EXPECT_EQ(row("A").SubItems(11), "No");
    EXPECT_EQ(row("A").SubItems(12), "10:00:00 Refused unsigned command 'Restart Quorrel'");
    // The thirteenth column lies beyond the list's width: the line under the list says it too.
    EXPECT_EQ(console->Label1->Caption(), "A: 10:00:00 Refused unsigned command 'Restart Quorrel'");
    // The new line has eleven fields again, so both the column and the line under the list have to
    // drop the old refusal. Its time differs too, as in a real later report.
    writeStatus("A", statusLine("10:00:03"));
    clock->advance(3000);
    EXPECT_EQ(row("A").SubItems(12), QString());
    EXPECT_TRUE(console->Label1->Caption().startsWith("Above data is refreshed"));
}

// Status files are other accounts' files: a link or a FIFO under a status file's name is named
// under the list, never read (nor waited on); commands go out readable by the folder's group.
TEST_F(Console, StatusFilesThatAreNoPlainFilesAreRefusedCommandsSharedWithTheGroup)
{
    // The private file holds eleven well-formed fields, so following the link would fill a row
    // with them and put TOPSECRET in the first column.
    const QString secret =
        monitor_test::makePrivateFile(env.path("secret"), "TOPSECRET^a^b^c^d^e^f^g^h^i^j");
    writeStatus("A", statusLine("10:00:00"));
    ASSERT_TRUE(QFile::link(secret, MachineStatusFile(statloc, "L")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(MachineStatusFile(statloc, "P")).constData(), 0666), 0);
    {
        // Opening a FIFO for reading blocks until a writer appears, so without the watchdog a
        // regression would hang the test run instead of failing it. The block confines the watch
        // to the opening of the console.
        const monitor_test::FifoWatchdog watchdog(MachineStatusFile(statloc, "P"));
        open();
        EXPECT_FALSE(watchdog.hadToUnblock()) << "the console waited on a FIFO";
    }
    EXPECT_EQ(names(), QStringList({"A", "L"})); // a FIFO is not even listed
    for (int c = 1; c <= 12; ++c)
        EXPECT_FALSE(row("L").SubItems(c).contains("TOPSECRET")) << c;
    EXPECT_TRUE(
        console->Label1->Caption().contains("The status file of L was refused: a symbolic link"))
        << console->Label1->Caption();

    // The set-group-ID bit is the leading 2 in 02770; on Linux it makes new files take the
    // folder's group. The mask 07777 below strips the file type, leaving 0660: read and write for
    // owner and group, nothing for others.
    ASSERT_EQ(::chmod(QFile::encodeName(statloc).constData(), 02770), 0);
    select({"A"});
    choose(kDisplayMessageCentered);
    console->Text1->setText("hello");
    dialogs.expectMsgBox("Message Function has been sent", dialogs::vbOK);
    console->McToolBar1_Click();
    EXPECT_EQ(monitor_test::statOf(MachineCommandFile(statloc, "A")).st_mode & 07777, 0660u);
}

// The console's two menus stand on its menu bar, and their items work from there: the monitor
// key, the status folder, always on top, and Exit.
TEST_F(Console, MenusOnTheMenuBar)
{
    open();
    ASSERT_TRUE(console->hasMenuBar());
    QStringList top;
    for (QAction* a : console->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, QStringList({"&File", "&Setup"}));
    // Finds a menu entry by its exact text, ampersand included, and gives null if there is none.
    // The ASSERT_NE lines below stop the test before a null action could be triggered.
    auto item = [&](forms::Menu& menu, const QString& text) -> QAction* {
        for (QAction* a : menu.submenu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    ASSERT_NE(item(*console->mnus, "Set Monitor &Key"), nullptr);
    ASSERT_NE(item(*console->mnus, "&Setup Status File Location"), nullptr);
    ASSERT_NE(item(*console->mnuf, "&Exit"), nullptr);

    // Queued before the trigger because the key form runs modally inside it. The cast relies on
    // the next modal form being the key form.
    forms::pushModalScript([](forms::Form& f) {
        auto& k = static_cast<frmQuorrelKey&>(f);
        k.Text1->setText("long enough key");
        k.Text2->setText("long enough key");
        k.McToolBar1_Click();
    });
    dialogs.expectMsgBox("Monitor Key has been Set", dialogs::vbOK);
    item(*console->mnus, "Set Monitor &Key")->trigger();
    EXPECT_EQ(monitorKey(), "long enough key");

    item(*console->mnus, "&Always On Top")->trigger();
    EXPECT_TRUE(console->AlwaysOnTop());

    const QString other = env.path("other share");
    QDir().mkpath(other);
    dialogs.expectInputBox("Quorrel Monitor Status Files", other);
    item(*console->mnus, "&Setup Status File Location")->trigger();
    EXPECT_EQ(console->statloc, other);

    // Exit comes last, since it unloads the window that the other menu items need.
    item(*console->mnuf, "&Exit")->trigger();
    EXPECT_FALSE(console->isLoaded());
}

// Each command bar's button fills its bar, at the design size and after a resize, so that its
// caption can be read in one line.
TEST_F(Console, CommandButtonsAreAsWideAsTheirBars)
{
    open();
    auto check = [&](const char* when) {
        for (controls::McToolBar* bar :
             {&*console->McToolBar1, &*console->McToolBar2, &*console->McToolBar3,
              &*console->McToolBar4, &*console->McToolBar5}) {
            const QString caption = setup::commandBarCaption(*bar);
            // Width is in twips, 15 to a pixel at 96 dpi, while the button width is in pixels. The
            // tolerance of one pixel absorbs rounding: 14000 twips, for instance, come to 933.3
            // pixels.
            EXPECT_NEAR(bar->ButtonsWidth(), bar->Width() / 15, 1) << when << " " << caption;
            EXPECT_GT(bar->ButtonsWidth(),
                      QFontMetrics(bar->widget()->font()).horizontalAdvance(caption))
                << when << " " << caption;
        }
    };
    check("at design size");
    // Both sizes lie above the 9600 by 7500 minimum checked in MinimumSize, so the window's lower
    // limit does not interfere.
    console->setWidth(14000);
    console->setHeight(10000);
    check("after a resize");
}

TEST_F(Console, UnchangedTimeIsStaleInBoldRed)
{
    writeStatus("A", statusLine("10:00:00"));
    open();
    EXPECT_FALSE(row("A").Bold());
    // No new line was written, so the refresh reads the same time as before and marks the row
    // stale. The first read has no earlier time to compare with, hence the plain row above.
    clock->advance(3000);
    EXPECT_TRUE(row("A").Bold());
    // Colours follow the Visual Basic order with red in the lowest byte, so 0x000000FF is pure
    // red.
    EXPECT_EQ(row("A").ForeColor(), 0x000000FFu);
    writeStatus("A", statusLine("10:00:03"));
    clock->advance(3000);
    EXPECT_FALSE(row("A").Bold());
    EXPECT_EQ(row("A").ForeColor(), 0u);
}

TEST_F(Console, EmptyOrUnreachableFolderKeepsRowsStaleWithOneLine)
{
    writeStatus("A", statusLine("10:00:00"));
    open();
    // An empty folder and a missing folder are separate cases with separate messages. In the empty
    // case the old row is kept and marked stale rather than removed.
    QFile::remove(MachineStatusFile(statloc, "A"));
    clock->advance(3000);
    EXPECT_EQ(names(), QStringList({"A"}));
    EXPECT_TRUE(row("A").Bold());
    EXPECT_TRUE(console->Label1->Caption().startsWith("No Quorrel status files in "));
    QDir(statloc).removeRecursively();
    clock->advance(3000);
    EXPECT_TRUE(console->Label1->Caption().contains("cannot be reached"));
    EXPECT_EQ(dialogs.shown().size(), 0); // no box per refresh
}

TEST_F(Console, SendWritesASignedCommandForEachSelectedMachine)
{
    setMonitorKey("sesame-key");
    writeStatus("A", statusLine("10:00:00"));
    writeStatus("B", statusLine("10:00:00"));
    writeStatus("C", statusLine("10:00:00"));
    open();
    select({"A", "C"});
    EXPECT_EQ(console->List1->ListCount(), 2);
    choose(kDisplayMarqueeMessage);
    // '^' separates the fields of a command, so it may not survive inside the text. It is replaced
    // by a space, which next to the existing one gives the two spaces in "Fire  drill".
    console->Text1->setText("Fire ^drill");
    console->Text2->setText("10M");
    dialogs.expectMsgBox("Message Function has been sent", dialogs::vbOK);
    console->McToolBar1_Click();
    EXPECT_FALSE(QFile::exists(MachineCommandFile(statloc, "B")));
    for (const QString m : {"A", "C"}) {
        const QStringList fields = readFirstLine(MachineCommandFile(statloc, m)).split('^');
        // Each file is checked against its own machine's name and the shared key. The virtual
        // clock has not moved since sending, so the time handed in is the time of sending.
        const VerifiedCommand v =
            verifyCommand(fields, m, "sesame-key", clock->currentDateTime().toMSecsSinceEpoch(), 0);
        EXPECT_EQ(v.check, TagCheck::Valid) << m;
        EXPECT_EQ(v.fields,
                  QStringList({kDisplayMarqueeMessage, "Fire  drill", "10M", "op", "65280", "0"}));
    }
}

TEST_F(Console, MessageNeededAndKeyNeededAndRecipientsNeeded)
{
    writeStatus("A", statusLine("10:00:00"));
    open();
    choose(kDisplayMessageCentered);
    // The steps walk through the checks one at a time: the text is missing while no machine is
    // selected either, and the box names the text, so that check comes first.
    dialogs.expectMsgBox("Must enter Message To Send", dialogs::vbOK);
    console->McToolBar1_Click();
    console->Text1->setText("hello");
    dialogs.expectMsgBox("No machine selected", dialogs::vbOK);
    console->McToolBar1_Click();
    select({"A"});
    // A restart needs a signature, so without a key it stops at the box and no command file
    // appears.
    choose(kRestartQuorrel);
    dialogs.expectMsgBox("Set the Monitor Key first", dialogs::vbOK);
    console->McToolBar1_Click();
    EXPECT_FALSE(QFile::exists(MachineCommandFile(statloc, "A")));
    // Unsigned messages still go out without a key.
    choose(kDisplayMessageCentered);
    dialogs.expectMsgBox("Message Function has been sent", dialogs::vbOK);
    console->McToolBar1_Click();
    // An unsigned command has six fields and nothing after them. The empty third field is Text2,
    // which was left blank but still keeps its place.
    EXPECT_EQ(readFirstLine(MachineCommandFile(statloc, "A")),
              "Display Message Centered^hello^^op^65280^0");
    choose(kDisplayBrowserInBrowser); // no settings file chosen: nothing at all
    console->McToolBar1_Click();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(Console, RestartIncludingThisMachineWritesItLastAndCloses)
{
    setMonitorKey("sesame-key");
    // HOST equals the COMPUTERNAME set in SetUp, so the console's own machine is among the
    // recipients. Both command files have to exist even though the window closes during the send.
    writeStatus("HOST", statusLine("10:00:00"));
    writeStatus("Z", statusLine("10:00:00"));
    open();
    select({"HOST", "Z"});
    choose(kRestartQuorrel);
    dialogs.expectMsgBox("Message Function has been sent", dialogs::vbOK);
    console->McToolBar1_Click();
    EXPECT_TRUE(QFile::exists(MachineCommandFile(statloc, "HOST")));
    EXPECT_TRUE(QFile::exists(MachineCommandFile(statloc, "Z")));
    EXPECT_FALSE(console->isLoaded());
}

TEST_F(Console, NewVersionPutsTheProgramAndItsHashInTheFolder)
{
    setMonitorKey("sesame-key");
    writeStatus("A", statusLine("10:00:00"));
    ASSERT_TRUE(vb::replaceFile(env.path("build-quorrel"), "the new build"));
    open();
    select({"A"});
    choose(kSendNewVersion);
    // The boxes are expected in this order: the file is picked first, and the confirmation follows
    // once the commands are written.
    dialogs.expectFileOpen(env.path("build-quorrel"))
        .expectMsgBox("Message Function has been sent", dialogs::vbOK);
    console->McToolBar1_Click();
    // The copy in the folder is named by shell::exeName(), not after the picked file. The hash in
    // field 6, just after the six ordinary fields, is of the same bytes.
    EXPECT_EQ(vb::readText(statloc + "/" + shell::exeName()).value(), "the new build");
    const QStringList fields = readFirstLine(MachineCommandFile(statloc, "A")).split('^');
    ASSERT_EQ(fields.size(), 8);
    EXPECT_EQ(fields[6], sha256Hex("the new build"));
}

TEST_F(Console, RetrieveResetAndAlwaysOnTop)
{
    QStringList f = statusLine("10:00:00").split('^');
    // Index 8 is "No" in the standard line. Here it carries a message in single quotes, and only
    // the quoted part, Lunch is served, should reach the text box.
    f[8] = "Yes - Msg='Lunch is served'";
    writeStatus("A", f.join('^'));
    writeStatus("B", statusLine("10:00:00"));
    open();
    console->McToolBar3_Click(); // no current row: unchanged
    EXPECT_EQ(console->Text1->Text(), QString());
    console->ListView1->setSelectedItem(&row("A"));
    console->McToolBar3_Click();
    EXPECT_EQ(console->Text1->Text(), "Lunch is served");
    // B's field is a plain "No", so retrieving from it has to empty the box rather than leave A's
    // message there.
    console->ListView1->setSelectedItem(&row("B"));
    console->McToolBar3_Click();
    EXPECT_EQ(console->Text1->Text(), QString());

    // Fills the recipient list with two machines so that the reset has something to clear, both in
    // that list and in the row marks.
    select({"A", "B"});
    console->McToolBar2_Click();
    EXPECT_EQ(console->List1->ListCount(), 0);
    EXPECT_FALSE(row("A").Selected());

    // The same handler switches the option on and then off. The state is stored as the text TRUE
    // or FALSE as well as applied to the window.
    console->mnuatop_Click();
    EXPECT_EQ(win::GetSetting("Qlsv2", "Options", "Top"), "TRUE");
    EXPECT_TRUE(console->AlwaysOnTop());
    console->mnuatop_Click();
    EXPECT_EQ(win::GetSetting("Qlsv2", "Options", "Top"), "FALSE");
}

TEST_F(Console, SelectBibReadsItsSevenLines)
{
    ASSERT_TRUE(vb::writeLines(env.path("Quorrel-BIB-weather.bib"),
                               {"TR", " 4000 ", " 3000 ", " 0 ", " 120 ", "https://w.test/", "5"}));
    open();
    dialogs.expectFileOpen(env.path("Quorrel-BIB-weather.bib"), "Quorrel-BIB");
    console->McToolBar5_Click();
    // The label shows the bare file name and the tooltip the full path. The values are taken by
    // line position: width second, address sixth, refresh time seventh, with the spaces around the
    // width kept.
    EXPECT_EQ(console->Label11->Caption(), "BIB=Quorrel-BIB-weather.bib");
    EXPECT_EQ(console->Label11->ToolTipText(), "BIB=" + env.path("Quorrel-BIB-weather.bib"));
    EXPECT_EQ(console->bibwidth, " 4000 ");
    EXPECT_EQ(console->biburl, "https://w.test/");
    EXPECT_EQ(console->bibreftime, "5");
}

TEST_F(Console, MinimumSize)
{
    open();
    // Both values are below the minimum, so each has to be raised. The height of Text1 is checked
    // as well, so that shrinking the window does not squeeze the input line.
    console->setWidth(5000);
    console->setHeight(4000);
    EXPECT_GE(console->Width(), 9600);
    EXPECT_GE(console->Height(), 7500);
    EXPECT_EQ(console->Text1->Height(), 285);
}

} // namespace

namespace {

TEST_F(Console, MonitorMenuOpensTheConsoleOnlyBehindThePassword)
{
    monitor_test::FakeCycler cycler;
    QuorrelMonitoring monitoring(cycler, env.root());
    QString password = setup::hashPassword("Door"), setby, setsw;
    // "door" differs from the hashed "Door" only in case, so this also proves that the password is
    // case-sensitive.
    forms::pushModalScript([](forms::Form& f) {
        auto& p = static_cast<setup::frmQuorrel3&>(f);
        p.Text1->setText("door");
        p.McToolBar2->Click.raise(1); // Exit after a wrong try would also fail
    });
    monitoring.mnumon_Click({password, setby, setsw}, nullptr);
    EXPECT_EQ(monitoring.console.console(), nullptr);
    forms::pushModalScript([](forms::Form& f) {
        auto& p = static_cast<setup::frmQuorrel3&>(f);
        p.Text1->setText("Door");
        p.McToolBar1->Click.raise(1);
    });
    monitoring.mnumon_Click({password, setby, setsw}, nullptr);
    ASSERT_NE(monitoring.console.console(), nullptr);
    EXPECT_TRUE(monitoring.console.console()->Visible());
    // Unloading the monitoring object also has to let go of the console it opened. The fixture's
    // own console is not used in this test.
    monitoring.unload();
    EXPECT_EQ(monitoring.console.console(), nullptr);
}

TEST_F(Console, MonitorKeyIsTypedTwiceAndNeverTooShort)
{
    open();
    // The three boxes match the three attempts in order: "key" against "kez", then "short", which
    // matches itself but has 5 characters of the required 8, then a valid pair. The form has to
    // stay open after each refusal, because the script goes on using it.
    dialogs.expectMsgBox("does not match", dialogs::vbOK)
        .expectMsgBox("at least 8 characters", dialogs::vbOK)
        .expectMsgBox("Monitor Key has been Set", dialogs::vbOK);
    forms::pushModalScript([](forms::Form& f) {
        auto& k = static_cast<frmQuorrelKey&>(f);
        EXPECT_EQ(k.Text1->PasswordChar(), "*");
        k.Text1->setText("long enough key");
        k.Text2->setText("long enough kez");
        k.McToolBar1_Click();
        k.Text1->setText("short");
        k.Text2->setText("short");
        k.McToolBar1_Click();
        k.Text1->setText("long enough key");
        k.Text2->setText("long enough key");
        k.McToolBar1_Click();
    });
    console->mnukey_Click();
    EXPECT_EQ(monitorKey(), "long enough key");
}

} // namespace
