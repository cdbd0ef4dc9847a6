/*
 * Checks the rules and small files that the monitoring rests on: the stored status folder, file
 * names, the status line, message lengths, signed commands, the restart hand-over and the fields
 * read from a command. The tests call free functions and compare whole results, mostly against the
 * fixed time kNow, so expected times and texts are exact. Those that touch settings, files or the
 * machine name create a TempEnv first. The signing tests pass the output of signCommand to
 * verifyCommand, with the current time and the last accepted time as plain arguments.
 */
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "cycler/monitor/command_line.h"
#include "cycler/monitor/command_signing.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/status_line.h"
#include "cycler/process/restart.h"
#include "platform/vb/text_file.h"
#include "tests/cycler/qstring_stream.h"
#include "tests/support/temp_env.h"

using namespace monitor;

namespace {

// The status line prints this as 14:03:07, lengths are added to it and the signing tests use its
// milliseconds, so no expected value depends on when the tests run.
const QDateTime kNow(QDate(2026, 1, 5), QTime(14, 3, 7));

// The folder is stored exactly as written and the separator is dropped only when loadStatloc reads
// it for use. Both kinds of slash count as a separator.
TEST(StatusFolderFile, TrailingSeparatorIsStoredButNotUsed)
{
    test_support::TempEnv env;
    const QString folder = env.root();
    EXPECT_EQ(loadStatloc(folder), QString()); // no file: no folder
    ASSERT_TRUE(writeStatusFolderLine(folder, "/srv/share/status/"));
    EXPECT_EQ(readStatusFolderLine(folder), "/srv/share/status/");
    EXPECT_EQ(loadStatloc(folder), "/srv/share/status");
    EXPECT_EQ(vb::readText(StatusFolderFile(folder)).value(), "/srv/share/status/\r\n");
    ASSERT_TRUE(writeStatusFolderLine(folder, "\\"));
    EXPECT_EQ(loadStatloc(folder), QString()); // a separator alone leaves no folder
}

// No folder line is written here, so the result comes from the site default alone. It applies by
// machine name, without regard to case: lobby-pc-7 matches LOBBY, office-1 does not.
TEST(StatusFolderFile, SiteDefaultIsASettingEmptyUntilSet)
{
    test_support::TempEnv env;
    env.set("COMPUTERNAME", "lobby-pc-7");
    EXPECT_EQ(loadStatloc(env.root()), QString());
    setSiteDefaults("LOBBY", "/srv/quorrel/");
    EXPECT_EQ(configuredStatusFolder(env.root()), "/srv/quorrel/");
    EXPECT_EQ(loadStatloc(env.root()), "/srv/quorrel");
    // Only the machine name changes and the setting stays stored, so the empty result shows that
    // the name is looked at again on each call.
    env.set("COMPUTERNAME", "office-1");
    EXPECT_EQ(loadStatloc(env.root()), QString());
}

TEST(MonitorFiles, NamesAndMachineNames)
{
    EXPECT_EQ(MachineStatusFile("/s", "PC1"), "/s/QuorrelPC1.mn");
    EXPECT_EQ(MachineCommandFile("/s", "PC1"), "/s/QuorrelPC1.ms");
    EXPECT_EQ(machineFromStatusFileName("QuorrelPC1.mn"), "PC1");
    // The machine name ends at the first dot, so "hall.a" yields "hall".
    EXPECT_EQ(machineFromStatusFileName("Quorrelhall.a.mn"), "hall");
    // The names above put the machine name straight into a path, so separators, a drive colon,
    // control characters and the empty name are refused. Two dots are refused anywhere, as in
    // "x..y", while a blank inside a name is accepted.
    for (const char* bad : {"", "a/b", "a\\b", "..", "x..y", "c:", "tab\there"})
        EXPECT_FALSE(isSafeFileNamePart(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(isSafeFileNamePart("lobby 2"));
}

TEST(StatusLine, ElevenFieldsInOrder)
{
    CyclerFacts f;
    f.started = true;
    f.locationURL = "http://news.test/a%20b.htm";
    f.locationName = "News";
    f.counter = "3 of 12";
    f.currentplaylist = "/q/QuorrelLOBBY.txt";
    StatusExtras x;
    x.user = "alice";
    x.programFolder = "/opt/quorrel";
    x.version = "2.1.45";
    const QStringList fields = statusFields(kNow, f, x);
    ASSERT_EQ(fields.size(), 11);
    // The address is shown with %20 decoded. Without a message the ninth field is "No" and the
    // tenth a single blank, not an empty text.
    EXPECT_EQ(fields.join('^'), "14:03:07^alice^Started^News -- http://news.test/a b.htm^3 of 12^"
                                "/q/QuorrelLOBBY.txt^/opt/quorrel^2.1.45^No^ ^No");
}

// On about:blank the page title is ignored, so "whatever" gives way to "Quorrel Stopped". The
// message text and its sender fill fields 8 and 9, counted from 0.
TEST(StatusLine, StoppedBlankPageMessageAndPictureInPicture)
{
    CyclerFacts f;
    f.locationURL = "about:blank";
    f.locationName = "whatever";
    StatusExtras x;
    x.stripShown = true;
    x.msgdat1 = "Fire drill";
    x.msgdat3 = "bob";
    x.bibsw = "TR";
    x.bibname = "BIB=Quorrel-BIB-weather.bib";
    const QStringList fields = statusFields(kNow, f, x);
    EXPECT_EQ(fields[2], "Stopped");
    EXPECT_EQ(fields[3], "Quorrel Stopped -- about:blank");
    EXPECT_EQ(fields[8], "Yes - Msg='Fire drill'");
    EXPECT_EQ(fields[9], "bob");
    EXPECT_EQ(fields[10], "Yes - 'BIB=Quorrel-BIB-weather.bib'");
}

// Several marks can be set at once: paused wins over stopped, stopped wins over started, and no
// mark at all reads as Stopped.
TEST(StatusLine, StateMarksLaterOverridesEarlier)
{
    struct Case {
        bool start, stop, pause;
        const char* text;
    };
    for (const Case c : {Case{false, false, false, "Stopped"}, Case{true, false, false, "Started"},
                         Case{true, true, false, "Stopped"}, Case{true, false, true, "Paused"},
                         Case{false, true, true, "Paused"}}) {
        CyclerFacts f;
        f.started = c.start;
        f.stopped = c.stop;
        f.paused = c.pause;
        EXPECT_EQ(cyclingStateText(f), c.text);
    }
}

// The caret separates the fields, so one left inside a title or address would shift every field
// after it. Each bad character becomes one blank, which is why CR LF leaves two between B and C.
TEST(StatusLine, CaretsAndLineBreaksInFieldsBecomeBlanks)
{
    CyclerFacts f;
    f.locationURL = "http://a.test/?x=1^2";
    f.locationName = "A^B\r\nC";
    StatusExtras x;
    x.note = "refused";
    const QStringList fields = statusFields(kNow, f, x);
    ASSERT_EQ(fields.size(), 12); // the note is the twelfth field
    EXPECT_EQ(fields[3], "A B  C -- http://a.test/?x=1 2");
    EXPECT_EQ(BuildStatusLine(kNow, f, x).count('^'), 11);
}

TEST(LengthRule, TableOfLengths)
{
    struct Case {
        const char* length;
        qint64 seconds; // from now; -1 = one month; -2 = not readable
    };
    // A number without a unit means one month, even "0", whereas "0H" ends at once. "1.5H" counts
    // as 2 hours, blanks are ignored, and "99999H", over eleven years, gives one month instead.
    const Case cases[] = {
        {"30S", 30},  {"30s", 30},    {"2H", 7200},  {"45s", 45},    {"10M", 600},
        {"0", -1},    {"15", -1},     {"0H", 0},     {"1H30M", -2},  {"H", -2},
        {"abcM", -2}, {"1.5H", 7200}, {" 5 M", 300}, {"99999H", -1},
    };
    for (const Case& c : cases) {
        const auto end = lengthEndTime(QString::fromUtf8(c.length), kNow);
        if (c.seconds == -2) {
            EXPECT_FALSE(end.has_value()) << c.length;
            continue;
        }
        ASSERT_TRUE(end.has_value()) << c.length;
        // From kNow, "30S" ends at 14:03:37 and the one-month cases on 5 February at the same time
        // of day.
        EXPECT_EQ(*end, c.seconds == -1 ? kNow.addMonths(1) : kNow.addSecs(c.seconds)) << c.length;
    }
}

TEST(CommandSigning, ValidWrongMissingStaleReplayed)
{
    const qint64 t = kNow.toMSecsSinceEpoch();
    const QStringList fields{"Restart Quorrel", "", "", "alice", "65280", "0"};
    const QStringList signedFields = signCommand(fields, "PC1", "sesame-key", t);
    // Signing appends a single field to the six; verifyCommand takes it off again, so the caller
    // gets back the plain fields and the time of issue.
    ASSERT_EQ(signedFields.size(), 7);

    auto check = [&](const QStringList& f, const QString& machine, const QString& key, qint64 now,
                     qint64 last) { return verifyCommand(f, machine, key, now, last); };
    const VerifiedCommand ok = check(signedFields, "pc1", "sesame-key", t + 1000, 0);
    EXPECT_EQ(ok.check, TagCheck::Valid);
    EXPECT_EQ(ok.fields, fields);
    EXPECT_EQ(ok.issued, t);

    EXPECT_EQ(check(fields, "PC1", "sesame-key", t, 0).check, TagCheck::Missing);
    EXPECT_EQ(check(signedFields, "PC1", "other-key", t, 0).check, TagCheck::Wrong);
    // The tag covers the machine name as well as the fields, so a command signed for PC1 fails on
    // PC2. Case does not matter, as "pc1" above shows.
    EXPECT_EQ(check(signedFields, "PC2", "sesame-key", t, 0).check, TagCheck::Wrong);
    QStringList altered = signedFields;
    altered[0] = "Send New Version";
    EXPECT_EQ(check(altered, "PC1", "sesame-key", t, 0).check, TagCheck::Wrong);
    EXPECT_EQ(check(signedFields, "PC1", "sesame-key", t + 2 * 3600 * 1000, 0).check,
              TagCheck::Stale);
    // A command must be later than the last accepted one; an equal time already counts as a
    // replay.
    EXPECT_EQ(check(signedFields, "PC1", "sesame-key", t, t).check, TagCheck::Replayed);
}

// A command dated ahead of this machine's clock is taken only within a small skew, so that a
// console whose clock runs fast cannot set the replay mark past the other consoles' commands; a
// mark already stored further ahead counts only up to now plus that skew.
TEST(CommandSigning, OnlyASmallSkewAheadIsTaken)
{
    const qint64 t = kNow.toMSecsSinceEpoch();
    const QStringList fields{"Display Message Centered", "hi", "", "bob", "65280", "0"};
    auto checkIssued = [&](qint64 issued, qint64 last) {
        return verifyCommand(signCommand(fields, "PC1", "sesame-key", issued), "PC1", "sesame-key",
                             t, last)
            .check;
    };
    struct Case {
        qint64 issuedFromNow;
        qint64 lastFromNow; // 0: no command obeyed yet
        TagCheck expected;
    };
    const qint64 minute = 60 * 1000;
    const Case cases[] = {
        {-59 * minute, 0, TagCheck::Valid},
        {-61 * minute, 0, TagCheck::Stale},
        {kMaxAheadMs, 0, TagCheck::Valid},
        {kMaxAheadMs + 1, 0, TagCheck::Stale},
        {30 * minute, 0, TagCheck::Stale},
        {59 * minute, 0, TagCheck::Stale},
        // A mark left 50 minutes ahead: the commands of the right clock are refused only up to
        // the allowed skew.
        {0, 50 * minute, TagCheck::Replayed},
        {kMaxAheadMs, 50 * minute, TagCheck::Replayed},
        {0, -1, TagCheck::Valid},
    };
    for (const Case& c : cases) {
        // Zero must reach verifyCommand as it is, because it means that nothing was obeyed yet;
        // adding t would turn it into a mark at the present moment.
        const qint64 last = c.lastFromNow ? t + c.lastFromNow : 0;
        EXPECT_EQ(checkIssued(t + c.issuedFromNow, last), c.expected)
            << c.issuedFromNow << " " << c.lastFromNow;
    }
    // The stored mark is cut to now plus kMaxAheadMs, so 50 minutes ahead shrinks to that skew,
    // while a mark one minute in the past stays unchanged.
    EXPECT_EQ(replayMark(t + 50 * minute, t), t + kMaxAheadMs);
    EXPECT_EQ(replayMark(t - minute, t), t - minute);
}

TEST(CommandSigning, KeyAndLastTimeLiveInTheSettings)
{
    test_support::TempEnv env;
    EXPECT_EQ(monitorKey(), QString());
    setMonitorKey("sesame-key");
    EXPECT_EQ(monitorKey(), "sesame-key");
    // The time is kept per machine, whatever the case of the name, and needs more than 32 bits. A
    // machine without an entry reads 0, the value that stands for no command obeyed yet.
    setLastAcceptedCommandTime("pc1", 1234567890123);
    EXPECT_EQ(lastAcceptedCommandTime("PC1"), 1234567890123);
    EXPECT_EQ(lastAcceptedCommandTime("PC2"), 0);
    setMonitorKey(QString());
    EXPECT_EQ(monitorKey(), QString());
}

TEST(Restart, SuccessorArgumentsAndWait)
{
    // An old wait argument is replaced, 11 by 42, so a chain of restarts does not pile up
    // arguments.
    const QStringList args = restartArguments({"-x", "--after-pid", "11"}, 42);
    EXPECT_EQ(args, QStringList({"-x", "--after-pid", "42"}));
    EXPECT_EQ(predecessorPid(args), 42);
    EXPECT_EQ(predecessorPid({"-x"}), 0);
    EXPECT_EQ(withoutWaitArguments(args), QStringList({"-x"}));

    test_support::TempEnv env;
    // A predecessor that has ended is not waited for; one still running is, up to the limit.
    awaitPredecessor({"--after-pid", "42"}, 5000, env.root());
    // A folder named after the process id, under the root given as third argument, makes that
    // process count as running, as /proc does on Linux.
    QDir().mkpath(env.path("42"));
    QElapsedTimer waited;
    waited.start();
    awaitPredecessor({"--after-pid", "42"}, 200, env.root());
    // The folder stays, so the wait runs to its 200 ms limit; asking for only 150 tolerates one
    // that ends slightly early.
    EXPECT_GE(waited.elapsed(), 150);
}

// Only http and https with a host pass. An unreadable colour gives no value, which keeps it apart
// from the valid colour 0.
TEST(CommandLine, OnlyWebAddressesAndReadableColours)
{
    EXPECT_TRUE(isWebAddress("https://weather.test/radar"));
    EXPECT_TRUE(isWebAddress("http://a.test"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "about:blank", "",
                            "ftp://a.test/", "c:\\x.htm", "http://"})
        EXPECT_FALSE(isWebAddress(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(colourField("65280").value(), 65280);
    EXPECT_FALSE(colourField("green").has_value());
    EXPECT_FALSE(colourField("").has_value());
}

} // namespace
