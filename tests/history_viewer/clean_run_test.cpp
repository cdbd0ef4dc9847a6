#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "history_viewer/clean_run.h"
#include "platform/net/url_cache.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "tests/history_viewer/viewer_fixtures.h"
#include "tests/support/temp_env.h"

using viewer_test::entry;
using viewer_test::utc;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A cache with one entry of each kind and one without the normal bit (which no walk deletes).
void fillCache(net::UrlCache& cache)
{
    const QDateTime t = utc(2024, 5, 6, 12, 0);
    ASSERT_TRUE(cache.recordVisit("u", "https://a/", "A", t));
    ASSERT_TRUE(cache.storePageCopy("https://a/", "<p>a</p>", "", t));
    ASSERT_TRUE(cache.storeCookie("u", "a.example/", "id=1\n", t));
    ASSERT_TRUE(cache.upsert(entry("Cookie:u@sticky/", 0x100005, t)));
    ASSERT_TRUE(cache.upsert(entry("kept:no-normal-bit", 0x200000, t)));
}

void expectFilesReset(const QString& folder)
{
    EXPECT_FALSE(QFile::exists(folder + "/Qvaddr.txt"));
    EXPECT_EQ(readFile(folder + "/StopPop.txt"), QByteArray());
    EXPECT_EQ(readFile(folder + "/BrowseHist.txt"), QByteArray());
    const auto attributes = vb::GetAttr(folder + "/BrowseHist.txt");
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(*attributes & (vb::vbHidden | vb::vbReadOnly | vb::vbSystem), vb::vbHidden);
}

} // namespace

TEST(CleanRun, OnlyTheExactWordCleanStartsIt)
{
    EXPECT_TRUE(lindhop::isCleanCommandLine("clean"));
    for (const char* other :
         {"", "Clean", "CLEAN", "clean x", " clean", "clean ", "\"clean \"", "/clean", "-clean"})
        EXPECT_FALSE(lindhop::isCleanCommandLine(other)) << other;
    EXPECT_TRUE(lindhop::isCleanCommandLine(shell::joinCommandLine({"clean"})));
    EXPECT_FALSE(lindhop::isCleanCommandLine(shell::joinCommandLine({"clean", ""})));
}

TEST(CleanRun, FolderIsTavrinsDataFolder)
{
    test_support::TempEnv env;
    EXPECT_EQ(lindhop::cleanRunFolder(), shell::dataFolder("Tavrin"));
    env.set("APPDATA", env.path("appdata"));
    EXPECT_EQ(lindhop::cleanRunFolder(), env.path("appdata") + "/Tavrin");
}

TEST(CleanRun, FolderWithNoneOfTheFiles)
{
    test_support::TempEnv env;
    const QString folder = env.path("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    fillCache(cache);

    lindhop::RunCleanRun(cache, folder);

    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(cache.find("kept:no-normal-bit"));
    expectFilesReset(folder);
}

TEST(CleanRun, HiddenReadOnlyHistoryLogEndsEmptyAndHidden)
{
    test_support::TempEnv env;
    const QString folder = env.path("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/Qvaddr.txt", "https://typed.example/\r\n");
    writeFile(folder + "/StopPop.txt", "https://popup.example/\r\n");
    writeFile(folder + "/BrowseHist.txt", "line 1\r\nline 2\r\n");
    ASSERT_TRUE(vb::SetAttr(folder + "/BrowseHist.txt", vb::vbHidden | vb::vbReadOnly));
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    fillCache(cache);

    lindhop::RunCleanRun(cache, folder);

    EXPECT_EQ(cache.count(), 1);
    expectFilesReset(folder);
}

TEST(CleanRun, CacheIsEmptiedEvenWhenNoFileStepWorks)
{
    test_support::TempEnv env;
    net::UrlCache cache(env.path("cache/urlcache.sqlite"));
    fillCache(cache);
    const QString missing = env.path("no/such/folder");

    lindhop::RunCleanRun(cache, missing);

    EXPECT_EQ(cache.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The program itself: "clean" runs without a display and ends; the shared cache and Tavrin's
// data folder of this user are the ones reset.
TEST(CleanRun, ProgramRunsTheCleanRunAndEnds)
{
    test_support::TempEnv env;
    const QString folder = shell::dataFolder("Tavrin");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/Qvaddr.txt", "x\r\n");
    {
        net::UrlCache cache;
        fillCache(cache);
    }

    QProcess lindhop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("SUITE_SCREENSHOT", env.path("shot.png"));
    lindhop.setProcessEnvironment(environment);
    lindhop.start(LINDHOP_EXE, {"clean"});
    ASSERT_TRUE(lindhop.waitForFinished(60000));
    EXPECT_EQ(lindhop.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lindhop.exitCode(), 0) << lindhop.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(env.path("shot.png"))) << "no window was shown";

    net::UrlCache cache;
    EXPECT_EQ(cache.count(), 1);
    expectFilesReset(folder);
}

// Any other command line, "Clean" included, opens the viewer window and leaves the cache alone.
TEST(CleanRun, ProgramWithAnyOtherCommandLineOpensTheWindow)
{
    test_support::TempEnv env;
    {
        net::UrlCache cache;
        fillCache(cache);
    }
    QProcess lindhop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("SUITE_SCREENSHOT", env.path("shot.png"));
    environment.insert("SUITE_QUIT_AFTER_MS", "1500");
    lindhop.setProcessEnvironment(environment);
    lindhop.start(LINDHOP_EXE, {"Clean"});
    ASSERT_TRUE(lindhop.waitForFinished(90000));
    EXPECT_EQ(lindhop.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lindhop.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(env.path("shot.png"))) << "the window was shown";

    net::UrlCache cache;
    EXPECT_EQ(cache.count(), 5);
    EXPECT_FALSE(QFile::exists(shell::dataFolder("Tavrin") + "/BrowseHist.txt"));
}
