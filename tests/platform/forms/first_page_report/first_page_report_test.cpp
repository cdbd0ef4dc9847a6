#include "platform/forms/first_page_report.h"

#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/temp_env.h"

namespace {

QList<QByteArray> linesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().split('\n');
}

TEST(FirstPageReport, SettingsComeFromTheEnvironment)
{
    struct Case {
        const char* file;
        const char* quit;
        bool enabled;
        bool quitAfter;
    };
    const Case cases[] = {
        {"", "", false, false},           // nothing asked: the program runs as usual
        {"", "1", false, true},           // quitting alone writes nothing
        {"/tmp/r.txt", "", true, false},  // report, keep running (the idle benchmark)
        {"/tmp/r.txt", "1", true, true},  // report and quit (the start-up benchmark)
        {"/tmp/r.txt", "0", true, false}, // "0" is off
        {"/tmp/r.txt", "yes", true, true},
    };
    for (const Case& c : cases) {
        test_support::TempEnv env;
        env.set("SUITE_REPORT_FIRST_PAGE", QString::fromLatin1(c.file));
        env.set("SUITE_QUIT_AFTER_FIRST_PAGE", QString::fromLatin1(c.quit));
        const forms::FirstPageReport r = forms::FirstPageReport::fromEnvironment();
        EXPECT_EQ(r.enabled(), c.enabled) << c.file << " / " << c.quit;
        EXPECT_EQ(r.quitAfter(), c.quitAfter) << c.file << " / " << c.quit;
        EXPECT_EQ(r.file(), QString::fromLatin1(c.file));
    }
}

// The parent times the start-up against the monotonic clock it read before starting the
// program, so the stamp must be that clock's, taken at the report.
TEST(FirstPageReport, WritesTheSteadyTimeAndThePageOnce)
{
    test_support::TempEnv env;
    const QString path = env.path("first.txt");
    forms::FirstPageReport r(path, false);
    int quits = 0;
    const std::int64_t before = forms::FirstPageReport::steadyNowNs();
    EXPECT_TRUE(r.report("file:///data/Browsehtm.htm", [&] { ++quits; }));
    const std::int64_t after = forms::FirstPageReport::steadyNowNs();
    QList<QByteArray> lines = linesOf(path);
    ASSERT_GE(lines.size(), 2);
    bool ok = false;
    const qint64 stamp = lines[0].toLongLong(&ok);
    ASSERT_TRUE(ok) << lines[0].constData();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(lines[1], "file:///data/Browsehtm.htm");
    EXPECT_TRUE(r.done());
    EXPECT_EQ(quits, 0);

    // Later pages (a frame, the next navigation) leave the first report as it was.
    EXPECT_FALSE(r.report("file:///data/other.htm", [&] { ++quits; }));
    lines = linesOf(path);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].toLongLong(), stamp);
    EXPECT_EQ(lines[1], "file:///data/Browsehtm.htm");
}

// A benchmark sizes its reference view like the program's: the view's size follows the page.
TEST(FirstPageReport, GivesTheViewsSizeWhenTheProgramKnowsIt)
{
    test_support::TempEnv env;
    forms::FirstPageReport sized(env.path("sized.txt"), false);
    EXPECT_TRUE(sized.report("about:blank", {}, QSize(1266, 862)));
    QList<QByteArray> lines = linesOf(env.path("sized.txt"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2], "1266x862");
    forms::FirstPageReport unsized(env.path("unsized.txt"), false);
    EXPECT_TRUE(unsized.report("about:blank"));
    lines = linesOf(env.path("unsized.txt"));
    EXPECT_TRUE(lines.size() < 3 || lines[2].isEmpty());
}

TEST(FirstPageReport, QuitsOnlyWhenAskedAndOnlyOnce)
{
    test_support::TempEnv env;
    forms::FirstPageReport r(env.path("first.txt"), true);
    int quits = 0;
    EXPECT_TRUE(r.report("about:blank", [&] { ++quits; }));
    EXPECT_FALSE(r.report("about:blank", [&] { ++quits; }));
    EXPECT_EQ(quits, 1);
}

TEST(FirstPageReport, DisabledDoesNothing)
{
    forms::FirstPageReport r;
    int quits = 0;
    EXPECT_FALSE(r.report("about:blank", [&] { ++quits; }));
    EXPECT_FALSE(r.done());
    EXPECT_EQ(quits, 0);
}

// A report that cannot be written still ends the program when asked, so a timed run fails on
// the missing report instead of waiting for a program that never quits.
TEST(FirstPageReport, UnwritableFileStillQuits)
{
    test_support::TempEnv env;
    const QString path = env.path("no such folder/first.txt");
    forms::FirstPageReport r(path, true);
    int quits = 0;
    EXPECT_FALSE(r.report("about:blank", [&] { ++quits; }));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
