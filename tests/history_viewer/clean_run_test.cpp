#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "history_viewer/clean_run.h"
#include "platform/browser/web_runtime.h"
#include "platform/net/url_cache.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "tests/history_viewer/viewer_fixtures.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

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

// The clean works on the folder Tavrin uses: both settle it by one rule, the fallback to the
// program folder included.
TEST(CleanRun, FolderIsTheOneTavrinSettles)
{
    test_support::TempEnv env;
    const QString program = env.path("program");
    ASSERT_TRUE(QDir().mkpath(program));
    shell::ScopedProgramFolder programFolder(program);

    // No per-user folder and nothing to copy: Tavrin keeps its files in the program folder.
    EXPECT_EQ(lindhop::cleanRunFolder(), program);

    // The program folder holds the profile list, but the per-user folder cannot be made (its
    // parent is a file): Tavrin falls back to the program folder, and so does the clean.
    writeFile(program + "/BrowseProfiles.txt", "N\r\n");
    writeFile(env.path("blocked"), "not a folder");
    env.set("APPDATA", env.path("blocked"));
    EXPECT_EQ(lindhop::cleanRunFolder(), program);

    // Once the per-user folder exists, both use it.
    env.set("APPDATA", env.path("appdata"));
    ASSERT_TRUE(QDir().mkpath(env.path("appdata/Tavrin")));
    EXPECT_EQ(lindhop::cleanRunFolder(), env.path("appdata") + "/Tavrin");
    env.set("APPDATA", QString());
    ASSERT_TRUE(QDir().mkpath(shell::dataFolder("Tavrin")));
    EXPECT_EQ(lindhop::cleanRunFolder(), shell::dataFolder("Tavrin"));
}

// A clean killed after its commit but before it removed the deleted entries' copies left those
// copies behind; the next clean removes every copy whose entry is gone.
TEST(CleanRun, CopiesLeftByAKillAfterTheCommitAreRemoved)
{
    test_support::TempEnv env;
    const QString folder = env.path("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString db = env.path("cache/urlcache.sqlite");
    net::UrlCache cache(db);
    fillCache(cache);
    net::UrlCacheEntry kept = entry("kept:with-a-copy", 0x200000, utc(2024, 5, 6, 12, 0));
    ASSERT_TRUE(cache.upsertWithContent(kept, "kept"));
    ASSERT_TRUE(cache.find("kept:with-a-copy", &kept));
    {
        // What the killed run left: its deletions committed, the copies still on disk.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "killed-clean");
        raw.setDatabaseName(db);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec("DELETE FROM entries WHERE (entry_type & 1) = 1"));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase("killed-clean");
    ASSERT_EQ(test_support::folderEntries(cache.filesFolder()).size(), 3);

    const lindhop::CleanRunResult r = lindhop::RunCleanRun(cache, folder);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(test_support::folderEntries(cache.filesFolder()),
              QStringList{QFileInfo(kept.localFileName).fileName()});
    EXPECT_EQ(cache.count(), 2);
}

// Another program holds the store's write lock: the clean waits a bounded time, then fails,
// says why, and leaves everything as it was for the next run.
TEST(CleanRun, LockedStoreFailsAndTouchesNothing)
{
    test_support::TempEnv env;
    const QString folder = env.path("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/Qvaddr.txt", "https://typed.example/\r\n");
    writeFile(folder + "/BrowseHist.txt", "line 1\r\n");
    const QString db = env.path("cache/urlcache.sqlite");
    net::UrlCache cache(db);
    fillCache(cache);
    const QStringList copies = test_support::folderEntries(cache.filesFolder());

    net::UrlCache writer(db);
    net::UrlCache::Batch writing(writer);
    ASSERT_TRUE(writing.isActive());
    cache.setBusyTimeout(100);
    const lindhop::CleanRunResult r = lindhop::RunCleanRun(cache, folder);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("in use")) << r.error;
    writing.commit();

    EXPECT_EQ(cache.count(), 5);
    EXPECT_EQ(test_support::folderEntries(cache.filesFolder()), copies);
    EXPECT_EQ(readFile(folder + "/Qvaddr.txt"), QByteArray("https://typed.example/\r\n"));
    EXPECT_EQ(readFile(folder + "/BrowseHist.txt"), QByteArray("line 1\r\n"));
}

// A damaged store was set aside with all its history; the clean removes it too.
TEST(CleanRun, DamagedStoresSetAsideAreRemoved)
{
    test_support::TempEnv env;
    const QString folder = env.path("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString db = env.path("cache/urlcache.sqlite");
    ASSERT_TRUE(QDir().mkpath(env.path("cache")));
    writeFile(db, QByteArray("Visited: u@https://secret.example/ ") + QByteArray(4096, 'x'));
    net::UrlCache cache(db); // sets the damaged file aside and starts empty
    ASSERT_TRUE(cache.isOpen());
    ASSERT_FALSE(QDir(env.path("cache")).entryList({"urlcache.sqlite.corrupt-*"}).isEmpty());
    fillCache(cache);

    const lindhop::CleanRunResult r = lindhop::RunCleanRun(cache, folder);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(QDir(env.path("cache")).entryList({"urlcache.sqlite.corrupt-*"}), QStringList());
    EXPECT_EQ(cache.count(), 1);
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

// Tavrin starts the clean on its way out, while its engine still holds its store: the program
// waits for the engine to let go before it empties the store (the preferences stay).
TEST(CleanRun, ProgramWaitsForTheEngineToLetGoOfItsStore)
{
    test_support::TempEnv env;
    const QString store = browser::engineStoreFolder(shell::dataFolder("Tavrin"));
    ASSERT_TRUE(QDir().mkpath(store + "/Local Storage/leveldb"));
    ASSERT_TRUE(QDir().mkpath(store + "/cache/Cache/Cache_Data"));
    writeFile(store + "/Local Storage/leveldb/000003.log", "secret");
    writeFile(store + "/cache/Cache/Cache_Data/0a_0", "secret page");
    writeFile(store + "/Cookies", "sid=secret");
    writeFile(store + "/user_prefs.json", "{}");
    const QByteArray lockPath = QFile::encodeName(store + "/Local Storage/leveldb/LOCK");
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    struct flock held = {};
    held.l_type = F_WRLCK;
    held.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(lock, F_SETLK, &held), 0);

    QProcess lindhop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    lindhop.setProcessEnvironment(environment);
    lindhop.start(LINDHOP_EXE, {"clean"});
    EXPECT_FALSE(lindhop.waitForFinished(2000));
    EXPECT_TRUE(QFile::exists(store + "/Local Storage/leveldb/000003.log"));
    ::close(lock); // the engine ends
    ASSERT_TRUE(lindhop.waitForFinished(60000));
    EXPECT_EQ(lindhop.exitCode(), 0) << lindhop.readAllStandardError().toStdString();
    const QString out = QString::fromLocal8Bit(lindhop.readAllStandardOutput());
    EXPECT_TRUE(out.contains("the web engine's HTTP cache, cookies and site storage (4 files)"))
        << out.toStdString();
    EXPECT_EQ(test_support::folderEntries(store), QStringList{"user_prefs.json"});
}

// The program reports a clean it could not do: exit status 1 and a line on standard error.
TEST(CleanRun, ProgramReportsALockedStore)
{
    test_support::TempEnv env;
    const QString folder = shell::dataFolder("Tavrin");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/Qvaddr.txt", "x\r\n");
    net::UrlCache writer;
    fillCache(writer);
    net::UrlCache::Batch writing(writer);
    ASSERT_TRUE(writing.isActive());

    QProcess lindhop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    lindhop.setProcessEnvironment(environment);
    lindhop.start(LINDHOP_EXE, {"clean"});
    ASSERT_TRUE(lindhop.waitForFinished(60000));
    writing.commit();
    EXPECT_EQ(lindhop.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lindhop.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(lindhop.readAllStandardError());
    EXPECT_TRUE(err.contains("lindhop clean:") && err.contains("in use")) << err;
    EXPECT_EQ(writer.count(), 5);
    EXPECT_EQ(readFile(folder + "/Qvaddr.txt"), QByteArray("x\r\n"));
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

// Tavrin holds the store open while the clean runs, with some of its visits already moved into
// the store and the rest still in its journal: afterwards neither the store nor the journal
// file holds a cleaned address or title, and Tavrin goes on writing.
TEST(CleanRun, NothingCleanedStaysReadableInTheStoreOrItsJournal)
{
    test_support::TempEnv env;
    const QString folder = env.path("data");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString db = env.path("cache/urlcache.sqlite");
    net::UrlCache tavrin(db);
    const QDateTime t = utc(2024, 5, 6, 12, 0);
    auto visit = [&](int i) {
        return tavrin.recordVisit("u", QString("https://private-place.example/page%1").arg(i),
                                  QString("Secret title %1").arg(i), t);
    };
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(visit(i));
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "checkpoint-now");
        raw.setDatabaseName(db);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec("PRAGMA wal_checkpoint(PASSIVE)"));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase("checkpoint-now");
    for (int i = 40; i < 80; ++i)
        ASSERT_TRUE(visit(i));
    ASSERT_TRUE(test_support::fileBytes(db).contains("private-place.example"));
    ASSERT_TRUE(test_support::fileBytes(db + "-wal").contains("private-place.example"));

    net::UrlCache cache(db);
    const lindhop::CleanRunResult r = lindhop::RunCleanRun(cache, folder);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(cache.count(), 0);
    for (const QString& file : {db, db + "-wal"}) {
        const QByteArray bytes = QFile::exists(file) ? test_support::fileBytes(file) : QByteArray();
        EXPECT_FALSE(bytes.contains("private-place.example")) << file.toStdString();
        EXPECT_FALSE(bytes.contains("Secret title")) << file.toStdString();
    }

    ASSERT_TRUE(tavrin.recordVisit("u", "https://after.example/", "After", t));
    EXPECT_TRUE(cache.find(net::UrlCache::historyUrl("u", "https://after.example/")));
}
