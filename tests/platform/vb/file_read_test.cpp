#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/vb/file_read.h"
#include "platform/vb/text_file.h"
#include "tests/support/test_files.h"

using namespace vb;

namespace {

using test_support::Workspace;
using test_support::writeFile;

constexpr qint64 kTiB = qint64(1) << 40;

// Runs a read on a thread of its own and gives its result if it came back within a few seconds.
// A read that hangs (the open of a FIFO without a writer) is ended by opening the FIFO for
// writing, so that the failing test still finishes.
std::optional<FileRead> readWithin(const std::function<FileRead()>& read, const QString& fifo)
{
    auto future = std::async(std::launch::async, read);
    if (future.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return future.get();
    if (!fifo.isEmpty()) {
        const int w = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (w >= 0)
            ::close(w);
    }
    future.wait();
    return std::nullopt;
}

// A file of the given size that takes no room on the disk.
bool makeSparse(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

} // namespace

// Each kind of thing a name can hold, handed to the one reader with and without the rules of a
// shared folder: only the regular file within its limit is read, and every read comes back at
// once.
TEST(FileRead, RefusesWhatIsNoRegularFileWithinItsLimit)
{
    Workspace env;
    // The user's own folder, whatever the umask: only the folder made shared below is.
    ASSERT_EQ(::chmod(QFile::encodeName(env.root()).constData(), 0700), 0);
    const QString good = env.path("good.txt");
    ASSERT_TRUE(writeFile(good, "one\r\ntwo\r\n"));
    const QString fifo = env.path("fifo.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(env.root()).mkdir("folder.txt"));
    const QString endless = env.path("endless.txt");
    ASSERT_TRUE(makeSparse(endless, kTiB));
    const QString tooLong = env.path("long.txt");
    ASSERT_TRUE(makeSparse(tooLong, sizeLimitOf(TextKind::Generic) + 1));
    const QString socketPath = env.path("socket.txt");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(encoded.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, encoded.constData(), size_t(encoded.size()));
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    // A folder everybody may write, as /tmp or a share is: a link put there is not followed.
    ASSERT_TRUE(QDir(env.root()).mkdir("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(env.path("shared")).constData(), 01777), 0);
    const QString secret = env.path("secret.txt");
    ASSERT_TRUE(writeFile(secret, "TOPSECRET\r\n"));
    const QString sharedLink = env.path("shared/list.txt");
    ASSERT_TRUE(QFile::link(secret, sharedLink));
    // The same link in the user's own folder is followed, as it always was.
    const QString ownLink = env.path("own-link.txt");
    ASSERT_TRUE(QFile::link(good, ownLink));
    const QString sharedGood = env.path("shared/plain.txt");
    ASSERT_TRUE(writeFile(sharedGood, "one\r\ntwo\r\n"));

    struct Case {
        const char* name;
        QString path;
        ReadFault fault;
        const char* because; // in the refusal's text, after the file's name
    };
    const Case cases[] = {
        {"a good file", good, ReadFault::None, ""},
        {"a good file in a shared folder", sharedGood, ReadFault::None, ""},
        {"a link in the user's folder", ownLink, ReadFault::None, ""},
        {"missing", env.path("missing.txt"), ReadFault::Missing, "not found"},
        {"a FIFO", fifo, ReadFault::NotRegular, "a FIFO, not a regular file"},
        {"a device", QStringLiteral("/dev/zero"), ReadFault::NotRegular, "a device"},
        {"a folder", env.path("folder.txt"), ReadFault::NotRegular, "a folder"},
        {"a socket", socketPath, ReadFault::NotRegular, "not a regular file"},
        {"an endless file", endless, ReadFault::TooLong, "larger than 16 MB"},
        {"a file above its limit", tooLong, ReadFault::TooLong, "larger than 16 MB"},
        {"a link out of a shared folder", sharedLink, ReadFault::Link, "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = readWithin([&] { return readFile(c.path); }, fifo);
        ASSERT_TRUE(read.has_value()) << "the read did not come back";
        EXPECT_EQ(int(read->fault), int(c.fault));
        if (c.fault == ReadFault::None) {
            EXPECT_EQ(read->bytes, QByteArray("one\r\ntwo\r\n"));
            EXPECT_EQ(readRefusalText(*read), QString());
            continue;
        }
        EXPECT_TRUE(read->bytes.isEmpty());
        const QString why = readRefusalText(*read);
        EXPECT_TRUE(why.startsWith(c.path + ": ")) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.because))) << why.toStdString();
        EXPECT_FALSE(why.contains("TOPSECRET")) << why.toStdString();

        // The line and text readers of every caller go the same way: nothing read, at once, and
        // a caller that asks learns why.
        const auto lines = readWithin(
            [&] {
                FileRead r;
                r.fault = readLines(c.path) ? ReadFault::None : ReadFault::Missing;
                return r;
            },
            fifo);
        ASSERT_TRUE(lines.has_value()) << "readLines did not come back";
        EXPECT_EQ(int(lines->fault), int(ReadFault::Missing));
        EXPECT_FALSE(readText(c.path).has_value());
        EXPECT_FALSE(LineInput::open(c.path).isOpen());
        QString told;
        EXPECT_FALSE(readLines(c.path, TextKind::PlayList, &told).has_value());
        EXPECT_EQ(told, c.fault == ReadFault::Missing
                            ? QString()
                            : readRefusalText(readFile(c.path, TextKind::PlayList)));
    }
    ::close(sock);
}

// The limit is each format's: a file just within it is read whole, one byte more is refused,
// never cut short.
TEST(FileRead, EachFormatHasItsLimit)
{
    Workspace env;
    EXPECT_LT(sizeLimitOf(TextKind::PlayList), sizeLimitOf(TextKind::Favorites));
    EXPECT_LE(sizeLimitOf(TextKind::Generic), sizeLimitOf(TextKind::Profile));
    for (TextKind kind :
         {TextKind::Generic, TextKind::PlayList, TextKind::Favorites, TextKind::Profile}) {
        SCOPED_TRACE(int(kind));
        const qint64 limit = sizeLimitOf(kind);
        const QString over = env.path("over.txt");
        ASSERT_TRUE(makeSparse(over, limit + 1));
        const FileRead refused = readFile(over, kind);
        EXPECT_EQ(int(refused.fault), int(ReadFault::TooLong));
        EXPECT_EQ(refused.limit, limit);
        EXPECT_FALSE(readLines(over, kind).has_value());
    }
    // A play-list exactly at its limit is read whole.
    const QString at = env.path("at.txt");
    QByteArray full(sizeLimitOf(TextKind::PlayList), 'a');
    ASSERT_TRUE(writeFile(at, full));
    const FileRead whole = readFile(at, TextKind::PlayList);
    ASSERT_TRUE(whole.ok()) << readRefusalText(whole).toStdString();
    EXPECT_EQ(whole.bytes.size(), full.size());
    // A small limit of the caller's own.
    ReadRules small;
    small.maxBytes = 4;
    ASSERT_TRUE(writeFile(at, "12345"));
    EXPECT_EQ(int(readFile(at, small).fault), int(ReadFault::TooLong));
    small.firstBytesOnly = true;
    EXPECT_EQ(readFile(at, small).bytes, QByteArray("1234"));
}

// The strictest rules, as the monitoring folder's reader takes them: no link anywhere, no file
// with a second name, the name exactly as given.
TEST(FileRead, StrictRulesRefuseEveryLinkAndSecondNames)
{
    Workspace env;
    const QString plain = env.path("plain.txt");
    ASSERT_TRUE(writeFile(plain, "x"));
    const QString link = env.path("link.txt");
    ASSERT_TRUE(QFile::link(plain, link));
    const QString hard = env.path("hard.txt");
    const QString other = env.path("other.txt");
    ASSERT_TRUE(writeFile(hard, "y"));
    ASSERT_EQ(::link(QFile::encodeName(hard).constData(), QFile::encodeName(other).constData()), 0);
    ReadRules strict;
    strict.links = FollowLinks::Never;
    strict.singleName = true;
    strict.exactName = true;
    EXPECT_TRUE(readFile(plain, strict).ok());
    EXPECT_EQ(int(readFile(link, strict).fault), int(ReadFault::Link));
    EXPECT_EQ(int(readFile(hard, strict).fault), int(ReadFault::HardLinked));
    EXPECT_EQ(int(readFile(env.path("PLAIN.TXT"), strict).fault), int(ReadFault::Missing));
    // Without them, the same files read as before.
    EXPECT_TRUE(readFile(link).ok());
    EXPECT_TRUE(readFile(hard).ok());
    EXPECT_EQ(readFile(env.path("PLAIN.TXT")).bytes, QByteArray("x"));
}
