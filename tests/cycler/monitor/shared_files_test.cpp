#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cycler/monitor/shared_files.h"
#include "platform/vb/text_file.h"
#include "tests/cycler/monitor/share_fixture.h"
#include "tests/cycler/qstring_stream.h"
#include "tests/support/temp_env.h"

using namespace monitor;
using namespace monitor_test;

namespace {

TEST(SharedAccess, FilesTakeTheAccessTheFolderGives)
{
    const struct {
        mode_t folder;
        bool groupIsFolders;
        mode_t file;
    } cases[] = {
        {0700, true, 0600},  // a private folder: private files
        {0750, true, 0640},  // the group may list and enter: it reads
        {0770, true, 0660},  // and write: it may replace files anyway, so it may write them
        {02770, true, 0660}, // set-group-ID makes no difference to the bits
        {0770, false, 0600}, // the file could not take the folder's group: the group gets nothing
        {0730, true, 0600},  // a drop box the group cannot list: nothing to read
        {0755, true, 0644},  // everybody may list and enter: everybody reads
        {0777, true, 0664},  // others never write
        {01777, true, 0644}, // sticky: only a file's owner may replace it, so nobody else writes
        {01770, true, 0640}, {0711, true, 0600}, // enter but not list: nothing is published
    };
    for (const auto& c : cases)
        EXPECT_EQ(sharedAccessFor(c.folder, c.groupIsFolders), c.file)
            << std::oct << c.folder << " " << c.groupIsFolders;
}

class SharedFiles : public ::testing::Test {
protected:
    test_support::TempEnv env;
    QString share;
    mode_t oldUmask = 0;
    void SetUp() override
    {
        share = env.path("share");
        ASSERT_TRUE(QDir().mkpath(share));
        // What the user's umask says does not change what the shared files get.
        oldUmask = ::umask(077);
    }
    void TearDown() override { ::umask(oldUmask); }
};

TEST_F(SharedFiles, WrittenWithTheFoldersAccessAndGroupNothingLeftBeside)
{
    const struct {
        mode_t folder;
        mode_t file;
    } cases[] = {{0700, 0600}, {0755, 0644}, {0770, 0660}, {02775, 0664}, {01777, 0644}};
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(share).constData(), c.folder), 0);
        // Root may give the file any group; another user only one of its own (tested by modes).
        const gid_t group = ::geteuid() == 0 ? 4300 : ::getegid();
        ASSERT_EQ(::chown(QFile::encodeName(share).constData(), uid_t(-1), group), 0);
        const QString path = share + "/QuorrelPC1.mn";
        ASSERT_TRUE(writeSharedFile(path, "one\r\n"));
        ASSERT_TRUE(writeSharedFile(path, "two\r\n")); // replaced, not appended
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_mode & 07777, c.file) << std::oct << c.folder;
        EXPECT_EQ(st.st_gid, group) << std::oct << c.folder;
        EXPECT_EQ(vb::readText(path).value(), "two\r\n");
        EXPECT_EQ(QDir(share).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({"QuorrelPC1.mn"}));
        QFile::remove(path);
    }
    // Files outside the share stay the user's alone.
    ASSERT_TRUE(vb::writeLines(env.path("QuorrelMonitor.ini"), {share}));
    EXPECT_EQ(statOf(env.path("QuorrelMonitor.ini")).st_mode & 07777, 0600u);
}

TEST_F(SharedFiles, AFailedWriteLeavesNothing)
{
    EXPECT_FALSE(writeSharedFile(share + "/gone/QuorrelPC1.mn", "x"));
    ASSERT_TRUE(QDir().mkpath(share + "/QuorrelPC1.mn")); // a folder under the name
    const vb::FileResult r = writeSharedFile(share + "/QuorrelPC1.mn", "x");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(QDir(share).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"QuorrelPC1.mn"}));
}

TEST_F(SharedFiles, ALinkUnderTheNameIsReplacedNotWrittenThrough)
{
    const QString secret = makePrivateFile(env.path("secret"), "TOPSECRET-do-not-publish");
    const QString path = share + "/QuorrelPC1.mn";
    ASSERT_TRUE(QFile::link(secret, path));
    ASSERT_TRUE(writeSharedFile(path, "status\r\n"));
    EXPECT_EQ(vb::readText(secret).value(), "TOPSECRET-do-not-publish");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(vb::readText(path).value(), "status\r\n");
}

TEST_F(SharedFiles, ReadTakesOnlyARegularFileWithOneName)
{
    const QString secret = makePrivateFile(env.path("secret"), "TOPSECRET");
    const QString plain = share + "/plain";
    ASSERT_TRUE(writeSharedFile(plain, "hello"));
    ASSERT_TRUE(QFile::link(secret, share + "/link"));
    ASSERT_EQ(::link(QFile::encodeName(secret).constData(),
                     QFile::encodeName(share + "/hard").constData()),
              0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(share + "/fifo").constData(), 0666), 0);
    ASSERT_TRUE(QDir().mkpath(share + "/folder"));
    ASSERT_TRUE(writeSharedFile(share + "/long", QByteArray(101, 'x')));
    const struct {
        const char* name;
        SharedRead result;
        const char* text;
    } cases[] = {
        {"plain", SharedRead::Ok, ""},
        {"missing", SharedRead::Missing, ""},
        {"link", SharedRead::Link, "a symbolic link"},
        {"hard", SharedRead::HardLinked, "hard link"},
        {"fifo", SharedRead::NotRegular, "not a regular file"},
        {"folder", SharedRead::NotRegular, "not a regular file"},
        {"long", SharedRead::TooLong, "too long"},
    };
    for (const auto& c : cases) {
        const QString path = share + "/" + c.name;
        const FifoWatchdog watchdog(path);
        const SharedFile f = readSharedFile(path, 100);
        EXPECT_FALSE(watchdog.hadToUnblock()) << c.name << " blocked the reader";
        EXPECT_EQ(int(f.result), int(c.result)) << c.name;
        EXPECT_TRUE(sharedReadText(f).contains(QString::fromUtf8(c.text))) << c.name;
        EXPECT_FALSE(sharedReadText(f).contains("TOPSECRET"));
        EXPECT_EQ(f.bytes, c.result == SharedRead::Ok ? QByteArray("hello") : QByteArray())
            << c.name;
    }
}

// Another account, as the system sees it: root takes another user's identity for one call.
TEST_F(SharedFiles, AnotherAccountOfTheFoldersGroupReadsWhatWasWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    opened(env.root());
    ASSERT_EQ(::chmod(QFile::encodeName(share).constData(), 02770), 0);
    ASSERT_EQ(::chown(QFile::encodeName(share).constData(), 0, 4300), 0);
    ASSERT_TRUE(writeSharedFile(share + "/QuorrelPC1.ms", "command"));
    SharedFile asOther;
    {
        const AsAccount other(4301, 4300);
        asOther = readSharedFile(share + "/QuorrelPC1.ms", 100);
    }
    EXPECT_TRUE(asOther.ok()) << sharedReadText(asOther);
    EXPECT_EQ(asOther.bytes, "command");
    {
        const AsAccount stranger(4302, 4302);
        asOther = readSharedFile(share + "/QuorrelPC1.ms", 100);
    }
    EXPECT_EQ(int(asOther.result), int(SharedRead::Unreadable));
    EXPECT_TRUE(sharedReadText(asOther).contains("unreadable")) << sharedReadText(asOther);
}

} // namespace
