/*
 * Checks starting programs, opening documents and addresses, and counting running processes. Some
 * tests start the real helper program and read back the folder and arguments it received; others
 * put a ProcessRecorder in place, which logs the calls and returns scripted results instead of
 * acting on them. The process list is tested against a made-up proc tree in a temporary folder, so
 * its contents are known. The last test forks, because it changes how a signal is handled for a
 * whole process.
 */
#include "platform/shell/process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/qstring_print.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

using shell::ProcessRecorder;
using shell::WindowStyle;

// Waits (on the event loop, for a file-system signal) until the helper's output file appears,
// then returns its lines.
QStringList waitForLines(const QString& file)
{
    // The folder is watched because a file that does not exist yet cannot be. The watcher must be
    // set up before the first existence check, or a file that appeared in between would cause no
    // signal. The folder itself must already exist.
    QFileSystemWatcher watcher({QFileInfo(file).absolutePath()});
    QSignalSpy spy(&watcher, &QFileSystemWatcher::directoryChanged);
    QDeadlineTimer deadline(20000);
    // The helper's temporary ".part" file changes the folder too, so a signal alone proves nothing
    // and the final name is checked again each time. The minimum of 1 ms covers a deadline that
    // runs out between the check and the wait.
    while (!QFileInfo::exists(file) && !deadline.hasExpired())
        spy.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The text ends in a line break, which leaves one empty piece after the split. Only that one
    // is removed, so an empty last argument keeps its line: "dir\na\n\n" gives "dir", "a" and "".
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The helper program copied into a folder whose name has blanks, so that the program path
// itself needs no quoting either.
QString helperIn(const test_support::TempEnv& env)
{
    QDir().mkpath(env.path("my tools"));
    const QString copy = env.path("my tools/argv writer");
    QFile::copy(QStringLiteral(ARGV_WRITER), copy);
    // The copy has to be executable, or it could not be started.
    QFile::setPermissions(copy, QFile::permissions(QStringLiteral(ARGV_WRITER)));
    return copy;
}

TEST(StartProgram, PassesEachArgumentWholeWithoutAShell)
{
    test_support::TempEnv env;
    const QString helper = helperIn(env);
    QDir().mkpath(env.path("work dir"));
    const QString out = env.path("out/argv list.txt");
    QDir().mkpath(env.path("out"));

    // The output file comes first because the helper writes there. The rest hold blanks, a quote,
    // a variable, a semicolon and nothing at all, each of which a shell would alter, split or
    // drop.
    const QStringList args = {
        out, "/home/u/My Documents/page one.htm", "a\"quote", "$HOME", "x;rm -rf y", ""};
    const shell::StartResult r =
        shell::startProgram(helper, args, WindowStyle::Minimized, env.path("work dir"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GT(r.pid, 0);
    EXPECT_TRUE(r.error.isEmpty());

    const QStringList lines = waitForLines(out);
    // Six lines are the working folder and the five arguments after the output file, which the
    // helper does not list. That is why both lists are compared from index 1.
    ASSERT_EQ(lines.size(), 6);
    // The helper reports its folder with symbolic links resolved, so both sides are made canonical
    // before comparing.
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(env.path("work dir")).canonicalPath());
    EXPECT_EQ(lines.mid(1), args.mid(1));
}

TEST(StartProgram, FailuresAreReportedNotThrown)
{
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(env.path("notes.txt"), "text"));

    struct Case {
        QString program;
        QString folder;
    };
    // Whatever the cause, a failure has the same shape: ok is false, pid is 0 and the error text
    // is filled in. The third case is a bare name that the search path cannot supply.
    const Case cases[] = {
        {"", ""},
        {env.path("missing/prog"), ""},
        {"no-such-program-anywhere-7c1", ""},
        {env.path("notes.txt"), ""},                         // not executable
        {QStringLiteral(ARGV_WRITER), env.path("gone dir")}, // missing working folder
    };
    for (const Case& c : cases) {
        const shell::StartResult r =
            shell::startProgram(c.program, {}, WindowStyle::Normal, c.folder);
        EXPECT_FALSE(r.ok) << c.program.toStdString();
        EXPECT_EQ(r.pid, 0);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(ShellExecute, RunsProgramsWithSplitParametersAndOpensEverythingElse)
{
    test_support::TempEnv env;
    const QString helper = helperIn(env);
    QDir().mkpath(env.path("out"));
    const QString out = env.path("out/from shell execute.txt");

    // Here the parameters are a single string that must be split. Double quotes group words and
    // are removed, while single quotes are ordinary characters and reach the program.
    const shell::StartResult r =
        shell::shellExecute(helper, "\"" + out + "\" -n \"two words\" 'single'",
                            env.path("my tools"), WindowStyle::Normal);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList lines = waitForLines(out);
    // One line for the working folder and three for the arguments after the output file.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(env.path("my tools")).canonicalPath());
    EXPECT_EQ(lines.mid(1), (QStringList{"-n", "two words", "'single'"}));
}

TEST(ShellExecute, ChoosesStartOrOpenByWhatTheFileIs)
{
    test_support::TempEnv env;
    const QString helper = helperIn(env);
    // A document that carries the executable bit is opened, not run.
    const QString doc = env.path("report.txt");
    ASSERT_TRUE(test_support::writeFile(doc, "quarterly figures\n"));
    QFile::setPermissions(doc, QFile::permissions(doc) | QFile::ExeOwner);
    // The script has the same executable bit as the document but must be started, so the bit alone
    // cannot decide between the two.
    const QString script = env.path("run me.sh");
    ASSERT_TRUE(test_support::writeFile(script, "#!/bin/sh\nexit 0\n"));
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);

    // From here on, calls are logged and nothing is run or opened. The files still have to be
    // real, because the choice between starting and opening depends on what they are.
    ProcessRecorder rec;
    shell::shellExecute(helper, "-a \"b c\"", env.path("my tools"), WindowStyle::Maximized);
    shell::shellExecute(doc, "-ignored");
    shell::shellExecute(script, "", "", WindowStyle::Minimized);
    shell::shellExecute("mailto:someone@example.org");
    shell::shellExecute("argv writer", "x", env.path("my tools")); // relative to the folder
    // The search path is narrowed to the helper's folder only now, so the call before it could
    // find the program only through its working folder. In the next call the ".exe" ending must be
    // ignored, since the file on disk has none.
    env.set("PATH", env.path("my tools"));
    shell::shellExecute("argv writer.exe", "-q"); // a bare name on the search path
    shell::shellExecute("unknown-tool", "-q");    // not a program, not a file: opened (and refused)

    // Entries stand in the order of the calls above, so index 0 is the helper and index 6 is the
    // unknown tool.
    const auto& calls = rec.calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, ProcessRecorder::Kind::Start);
    EXPECT_EQ(calls[0].program, helper);
    EXPECT_EQ(calls[0].arguments, (QStringList{"-a", "b c"}));
    EXPECT_EQ(calls[0].style, WindowStyle::Maximized);
    EXPECT_EQ(calls[0].workingFolder, env.path("my tools"));
    EXPECT_EQ(calls[1].kind, ProcessRecorder::Kind::Open);
    EXPECT_EQ(calls[1].program, doc);
    EXPECT_EQ(calls[2].kind, ProcessRecorder::Kind::Start);
    EXPECT_EQ(calls[2].program, script);
    EXPECT_EQ(calls[2].style, WindowStyle::Minimized);
    EXPECT_EQ(calls[3].kind, ProcessRecorder::Kind::Open);
    EXPECT_EQ(calls[3].program, "mailto:someone@example.org");
    EXPECT_EQ(calls[4].kind, ProcessRecorder::Kind::Start);
    EXPECT_EQ(calls[4].program, helper);
    EXPECT_EQ(calls[5].kind, ProcessRecorder::Kind::Start);
    // Compared as canonical paths, since a search may spell the same file differently.
    EXPECT_EQ(QFileInfo(calls[5].program).canonicalFilePath(),
              QFileInfo(helper).canonicalFilePath());
    EXPECT_EQ(calls[5].arguments, QStringList{"-q"});
    EXPECT_EQ(calls[6].kind, ProcessRecorder::Kind::Open);
    EXPECT_EQ(calls[6].program, "unknown-tool");
}

TEST(ProcessRecorder, RecordsCallsAndReturnsScriptedResults)
{
    ProcessRecorder rec;
    EXPECT_EQ(ProcessRecorder::active(), &rec);
    // Queued results are used up first. After them the recorder answers with success, which is why
    // the second start gets pid 4242 and the second open returns true.
    rec.queueStartResult({false, 0, "File not found"});
    rec.queueOpenResult(false);

    const shell::StartResult first =
        shell::startProgram("/opt/tavrin/lindhop", {"clean"}, WindowStyle::Normal);
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.error, "File not found");
    const shell::StartResult second = shell::startProgram("quorrel");
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.pid, 4242);
    EXPECT_FALSE(shell::openWithDesktop("https://example.com/"));
    EXPECT_TRUE(shell::openWithDesktop("/tmp/whatever.pdf"));
    shell::endProgram(3); // recorded; the test goes on

    const auto& calls = rec.calls();
    // Two starts, two opens and one end share a single list, told apart by their kind.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].program, "/opt/tavrin/lindhop");
    EXPECT_EQ(calls[0].arguments, QStringList{"clean"});
    EXPECT_EQ(calls[1].program, "quorrel");
    EXPECT_EQ(calls[2].kind, ProcessRecorder::Kind::Open);
    EXPECT_EQ(calls[2].program, "https://example.com/");
    EXPECT_EQ(calls[4].kind, ProcessRecorder::Kind::End);
    EXPECT_EQ(calls[4].exitCode, 3);

    rec.clear();
    EXPECT_TRUE(rec.calls().empty());
}

TEST(ProcessRecorder, IsGoneAfterItsScope)
{
    {
        ProcessRecorder rec;
    }
    // The recorder must unregister itself when destroyed; otherwise active() would return a
    // dangling pointer.
    EXPECT_EQ(ProcessRecorder::active(), nullptr);
}

// No recorder is in place here, so these calls take the real path. Only targets that must be
// refused are listed, and therefore nothing opens on the desktop of whoever runs the tests.
TEST(OpenWithDesktop, RefusesTargetsThatCannotBeOpened)
{
    test_support::TempEnv env;
    EXPECT_FALSE(shell::openWithDesktop(""));
    EXPECT_FALSE(shell::openWithDesktop(env.path("no such file.pdf")));
    // The drive letter and colon look like the scheme of an address, so this must not pass as one.
    EXPECT_FALSE(shell::openWithDesktop("C:\\Users\\me\\file.txt"));
    EXPECT_FALSE(shell::openWithDesktop("file://" + env.path("missing.htm")));
    // A path that is no program goes on to be opened, and the refusal comes back as a failed start
    // result.
    EXPECT_FALSE(shell::shellExecute(env.path("gone.doc")).ok);
}

TEST(OpenWithDesktop, TurnsTargetsIntoAddresses)
{
    test_support::TempEnv env;
    QDir().mkpath(env.path("My Pages"));
    ASSERT_TRUE(test_support::writeFile(env.path("My Pages/report 1.pdf"), QByteArray()));

    struct Case {
        QString target;
        QString expected; // empty: refused
    };
    // Local targets must exist, whether written as a path or as a file address, and a folder is as
    // good as a file. Mail and web addresses pass without such a check. Blanks come out encoded,
    // so "a b" becomes "a%20b".
    const Case cases[] = {
        {env.path("My Pages/report 1.pdf"),
         QUrl::fromLocalFile(env.path("My Pages/report 1.pdf")).toString(QUrl::FullyEncoded)},
        {env.path("My Pages"),
         QUrl::fromLocalFile(env.path("My Pages")).toString(QUrl::FullyEncoded)},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"https://example.com/a b?q=1", "https://example.com/a%20b?q=1"},
        {"file://" + env.path("My Pages/report 1.pdf"),
         QUrl::fromLocalFile(env.path("My Pages/report 1.pdf")).toString(QUrl::FullyEncoded)},
        {"", ""},
        {env.path("missing.pdf"), ""},
        {"C:\\Users\\me\\file.txt", ""},
        {"file://" + env.path("missing.htm"), ""},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> url = shell::desktopUrlFor(c.target);
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(url.has_value()) << c.target.toStdString();
        } else {
            ASSERT_TRUE(url.has_value()) << c.target.toStdString();
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), c.expected);
        }
    }
}

// Builds one process entry as Linux lays it out: cmdline holds the arguments, each ended by a NUL,
// and comm holds the short name and a line break. A failed assertion leaves only this helper, not
// the test that called it.
void writeProc(const test_support::TempEnv& env, const QString& pid, const QByteArray& cmdline,
               const QByteArray& comm)
{
    QDir().mkpath(env.path("proc/" + pid));
    ASSERT_TRUE(test_support::writeFile(env.path("proc/" + pid + "/cmdline"), cmdline));
    ASSERT_TRUE(test_support::writeFile(env.path("proc/" + pid + "/comm"), comm));
}

TEST(ProcessList, FindsProgramsByNameWithoutCaseOrExeEnding)
{
    test_support::TempEnv env;
    // The length is given because the text contains NULs, where a plain C string would stop: 17
    // characters of path, a NUL, 3 for "--x" and a NUL make 22.
    writeProc(env, "101", QByteArray("/opt/suite/tavrin\0--x\0", 22), "tavrin\n");
    writeProc(env, "202", QByteArray("./Tavrin\0", 9), "Tavrin\n");
    writeProc(env, "303", QByteArray(), "kworker/0:1\n");              // kernel thread
    writeProc(env, "404", QByteArray("quorrel-helper\0", 15), "qh\n"); // renamed itself
    QDir().mkpath(env.path("proc/self"));
    // A numbered file is not a process.
    ASSERT_TRUE(test_support::writeFile(env.path("proc/505"), "tavrin"));
    const QString root = env.path("proc");

    // Process 101 matches by the last part of its path and 202 in spite of its capital letter.
    EXPECT_EQ(shell::countProcesses("tavrin", root), 2);
    EXPECT_EQ(shell::countProcesses("Tavrin.exe", root), 2);
    EXPECT_TRUE(shell::isProcessRunning("TAVRIN", root));
    // Process 404 is found by the name in comm, which differs from its command line.
    EXPECT_TRUE(shell::isProcessRunning("qh", root));
    // Names are compared whole: "quorrel" does not match "quorrel-helper". An empty name matches
    // nothing, even though the kernel thread has an empty command line.
    EXPECT_FALSE(shell::isProcessRunning("quorrel", root));
    EXPECT_FALSE(shell::isProcessRunning("", root));
    EXPECT_EQ(shell::countProcesses("lindhop", env.path("no proc here")), 0);
}

// Only this user's processes count: the real user id of a process's status file decides, and
// the folder's owner where the status cannot be read.
TEST(ProcessList, CountsThisUsersProcessesOnly)
{
    test_support::TempEnv env;
    const QByteArray me = QByteArray::number(::getuid());
    const QByteArray other = QByteArray::number(::getuid() + 1000);
    // The Uid line lists the real, effective, saved and file-system ids in that order, separated
    // by tabs.
    auto status = [&env](const QString& pid, const QByteArray& uids) {
        ASSERT_TRUE(test_support::writeFile(env.path("proc/" + pid + "/status"),
                                            "Name:\ttavrin\nUmask:\t0022\nUid:\t" + uids +
                                                "\nGid:\t0\t0\t0\t0\n"));
    };
    writeProc(env, "101", QByteArray("tavrin\0", 7), "tavrin\n");
    status("101", me + "\t" + me + "\t" + me + "\t" + me);
    writeProc(env, "202", QByteArray("/usr/bin/tavrin\0", 16), "tavrin\n");
    status("202", other + "\t" + other + "\t" + other + "\t" + other);
    // Another user's process that took this user's effective id still belongs to that user.
    writeProc(env, "303", QByteArray("tavrin\0", 7), "tavrin\n");
    status("303", other + "\t" + me + "\t" + me + "\t" + me);
    writeProc(env, "404", QByteArray("tavrin\0", 7), "tavrin\n"); // no status: the owner
    const QString root = env.path("proc");

    // Process 101 counts by its real id and 404 by the owner of its folder, while 202 and 303
    // belong to the other user.
    EXPECT_EQ(shell::countProcesses("tavrin", root), 2);
    // Without its status, 101 falls back to the folder's owner and still counts. Without cmdline
    // and comm, 404 has no name left to match, so the count drops to 1.
    ASSERT_TRUE(QFile::remove(env.path("proc/101/status")) &&
                QFile::remove(env.path("proc/404/cmdline")) &&
                QFile::remove(env.path("proc/404/comm")));
    EXPECT_EQ(shell::countProcesses("tavrin", root), 1);
}

TEST(ProcessList, SeesThisProcessInTheRealList)
{
    // At least one, not exactly one, because the same test program may be running twice. Its name
    // has 19 characters and the kernel cuts comm to 15, so the full name has to come from
    // elsewhere.
    EXPECT_GE(shell::countProcesses("test_platform_shell"), 1);
    EXPECT_FALSE(shell::isProcessRunning("test_platform_shell-not-this-one"));
}

} // namespace

namespace {

// Writing to a pipe whose reader has gone is an error the program sees, not its end. The write
// happens in a child so that the test runner's own setting cannot hide the difference.
TEST(BrokenPipes, AWriteToAClosedPipeFailsInsteadOfEndingTheProgram)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A child inherits an ignored signal, so the default is restored first. Otherwise the
        // write could fail politely even if ignoreBrokenPipes did nothing.
        std::signal(SIGPIPE, SIG_DFL);
        shell::ignoreBrokenPipes();
        int fds[2];
        // The child leaves through _exit, so it does not run the test runner's own cleanup. Code 2
        // means the pipe could not be made, 3 that the write did not fail as expected.
        if (::pipe(fds) != 0)
            ::_exit(2);
        ::close(fds[0]);
        // With the read end closed the write has no reader. errno is looked at only after the
        // write has failed, when it is meaningful.
        const bool failed = ::write(fds[1], "x", 1) < 0 && errno == EPIPE;
        ::_exit(failed ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the signal ended the child, there would be no exit code to read, so this is checked
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
