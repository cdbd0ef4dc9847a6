#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/test_files.h"

using namespace vb;

namespace {

using test_support::fileBytes;
using test_support::folderEntries;
using test_support::Workspace;
using test_support::writeFile;

} // namespace

TEST(TextFile, ReadsLinesWithAnyLineEnding)
{
    Workspace env;
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList want;
    };
    const Case cases[] = {
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR", "one\rtwo\r", {"one", "two"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"no final line end", "one\r\ntwo", {"one", "two"}},
        {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"one empty line", "\r\n", {""}},
        {"empty file", "", {}},
        {"blanks kept", " 5 \r\n-5 \r\n", {" 5 ", "-5 "}},
        {"byte-order mark dropped", "\xEF\xBB\xBFhead\r\n", {"head"}},
        {"UTF-8 on every line",
         "caf\xC3\xA9\r\n\xE2\x82\xAC 5\n\xF0\x9F\x98\x80",
         {QString::fromUtf8("café"), QString::fromUtf8("€ 5"), QString::fromUtf8("😀")}},
    };
    for (const auto& c : cases) {
        const QString path = env.path("lines.txt");
        ASSERT_TRUE(writeFile(path, c.bytes));
        const auto lines = readLines(path);
        ASSERT_TRUE(lines.has_value()) << c.name;
        EXPECT_EQ(*lines, c.want) << c.name;
    }
    EXPECT_FALSE(readLines(env.path("missing.txt")).has_value());
    EXPECT_FALSE(readLines(env.root()).has_value()); // a folder is no text file
    EXPECT_FALSE(readText(env.path("missing.txt")).has_value());
}

TEST(TextFile, BytesThatAreNotUtf8ReadAsWindows1252)
{
    Workspace env;
    const QString path = env.path("old.txt");
    // Line 1 in UTF-8, line 2 written by an older program in Windows-1252, line 3 an
    // overlong UTF-8 form (invalid), line 4 a cut-off UTF-8 sequence.
    ASSERT_TRUE(
        writeFile(path, "caf\xC3\xA9\r\ncaf\xE9 \x80 \x93quoted\x94\r\n\xC0\xAF\r\nend\xC3"));
    const auto lines = readLines(path);
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 4);
    EXPECT_EQ(lines->at(0), QString::fromUtf8("café"));
    EXPECT_EQ(lines->at(1), QString::fromUtf8("café € “quoted”"));
    EXPECT_EQ(lines->at(2), QString::fromUtf8("À¯"));
    EXPECT_EQ(lines->at(3), QString::fromUtf8("endÃ"));
    EXPECT_EQ(decodeText("\xE9t\xE9"), QString::fromUtf8("été"));
    EXPECT_EQ(decodeText("\xF0\x9F\x98\x80"), QString::fromUtf8("😀"));
    EXPECT_EQ(decodeText("\xED\xA0\x80"),
              QString::fromUtf8("\xC3\xAD\xC2\xA0\xE2\x82\xAC")); // a surrogate is no UTF-8
}

TEST(TextFile, WritesCrLfInUtf8AndAppends)
{
    Workspace env;
    const QString path = env.path("out.txt");
    ASSERT_TRUE(writeLines(path, {"a", QString::fromUtf8("é"), ""}));
    EXPECT_EQ(fileBytes(path), QByteArray("a\r\n\xC3\xA9\r\n\r\n"));
    EXPECT_EQ(readLines(path), (QStringList{"a", QString::fromUtf8("é"), ""}));
    ASSERT_TRUE(writeLines(path, {}));
    EXPECT_EQ(fileBytes(path), QByteArray());

    const QString log = env.path("log.txt");
    ASSERT_TRUE(appendLine(log, "first")); // made when missing
    ASSERT_TRUE(appendLine(log, "second"));
    ASSERT_TRUE(appendLines(log, {"x", "y"}));
    EXPECT_EQ(fileBytes(log), QByteArray("first\r\nsecond\r\nx\r\ny\r\n"));

    ASSERT_TRUE(writeText(path, "no ending"));
    EXPECT_EQ(fileBytes(path), QByteArray("no ending"));
    EXPECT_EQ(joinLines({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(splitLines(joinLines({"a", "", "b"})), (QStringList{"a", "", "b"}));

    EXPECT_FALSE(appendLine(env.root(), "x")); // a folder
    EXPECT_EQ(folderEntries(env.root()), (QStringList{"log.txt", "out.txt"}));
}

TEST(TextFile, FailedReplaceKeepsTheOldFileAndSaysSo)
{
    Workspace env;
    // A parent that is a regular file: nothing can be made there, whoever runs the test.
    ASSERT_TRUE(writeFile(env.path("plain"), "x"));
    const FileResult r = writeLines(env.path("plain/inside.txt"), {"data"});
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(fileBytes(env.path("plain")), QByteArray("x"));

    // A write that runs out of room half way (the file-size limit stands in for a full disk;
    // it stops root too): the old file stays whole and no temporary file is left.
    const QString path = env.path("settings.txt");
    ASSERT_TRUE(writeLines(path, {"old", "content"}));
    const QByteArray before = fileBytes(path);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult big = writeText(path, QString(100000, u'z'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(big);
    EXPECT_FALSE(big.error.isEmpty());
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(folderEntries(env.root()), (QStringList{"plain", "settings.txt"}));

    // Appending past the limit reports the failure as well.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const FileResult appended = appendLine(path, QString(100000, u'z'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(appended);
}

TEST(TextFile, ReplaceKeepsAttributesAndRefusesReadOnly)
{
    Workspace env;
    const QString path = env.path("BrowseHist.txt");
    ASSERT_TRUE(writeLines(path, {"v1"}));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
    ASSERT_TRUE(SetAttr(path, vbHidden));
    ASSERT_TRUE(writeLines(path, {"v2"}));
    EXPECT_EQ(readLines(path), QStringList{"v2"});
    EXPECT_EQ(GetAttr(path), vbHidden);
    // The owner's permissions survive the replace; group and others lose theirs (the "user"
    // bits depend on who runs the test).
    EXPECT_EQ(QFileInfo(path).permissions() & ~QFileDevice::Permissions(0x0F00),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    ASSERT_TRUE(SetAttr(path, vbHidden | vbReadOnly));
    const FileResult refused = writeLines(path, {"v3"});
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error.startsWith("Permission denied")) << refused.error.toStdString();
    EXPECT_FALSE(appendLine(path, "v3"));
    EXPECT_EQ(readLines(path), QStringList{"v2"});
    ASSERT_TRUE(SetAttr(path, vbNormal));
    EXPECT_TRUE(writeLines(path, {"v3"}));
}

TEST(TextFile, NamesAreFoundWithoutRegardToCase)
{
    Workspace env;
    ASSERT_TRUE(writeLines(env.path("Browsehtm1.htm"), {"old"}));
    EXPECT_EQ(readLines(env.path("browsehtm1.htm")), QStringList{"old"});
    ASSERT_TRUE(writeLines(env.path("BROWSEHTM1.HTM"), {"new"}));
    ASSERT_TRUE(appendLine(env.path("browseHTM1.htm"), "more"));
    EXPECT_EQ(folderEntries(env.root()), QStringList{"Browsehtm1.htm"});
    EXPECT_EQ(readLines(env.path("Browsehtm1.htm")), (QStringList{"new", "more"}));
}

TEST(TextFile, LineInputAndTextWriter)
{
    Workspace env;
    const QString path = env.path("Browse.txt");
    {
        TextWriter w(path);
        w.print(QStringLiteral("Width"), 1200);
        w.print(-5);
        w.print();
        w.print(true);
        // Until close() the file does not exist.
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_TRUE(w.close());
    }
    EXPECT_EQ(fileBytes(path), QByteArray("Width 1200 \r\n-5 \r\n\r\nTrue\r\n"));
    {
        TextWriter dropped(path);
        dropped.print(QStringLiteral("never"));
    }
    EXPECT_EQ(fileBytes(path), QByteArray("Width 1200 \r\n-5 \r\n\r\nTrue\r\n"));

    LineInput in = LineInput::open(path);
    ASSERT_TRUE(in.isOpen());
    QStringList seen;
    while (!in.atEnd())
        seen << in.next();
    EXPECT_EQ(seen, (QStringList{"Width 1200 ", "-5 ", "", "True"}));
    EXPECT_EQ(in.lineNumber(), 4);
    EXPECT_EQ(in.next(), "");

    LineInput missing = LineInput::open(env.path("nothing.txt"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.atEnd());
}

TEST(TextFile, ReadsEachFileAsItIsNowInAFolderWhoseNamesAreKept)
{
    // A folder nobody changed for a while has its names kept, and a read of a name they say is
    // missing opens nothing: every change below must still show at the next read. Each step
    // dates the folder back (a real change would leave another stamp) and reads twice: the
    // first read lists the folder again, the second answers from what the first kept.
    Workspace env;
    const QString data = env.path("Data");
    ASSERT_TRUE(QDir().mkpath(data));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(writeFile(data + QStringLiteral("/other%1.txt").arg(i), "x"));
    int dated = 0;
    auto dateBack = [&] {
        timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600 - ++dated, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(data).constData(), times, 0), 0);
    };
    const QString asked = data + QStringLiteral("/Page.htm");
    QByteArray big;
    for (int i = 0; i < 9000; ++i)
        big += "line " + QByteArray::number(i) + "\r\n";
    ASSERT_GT(big.size(), 64 * 1024); // more than one piece of a read
    struct Step {
        const char* name;
        std::function<void()> change;
        std::optional<QByteArray> want;
    };
    const Step steps[] = {
        {"missing", [] {}, std::nullopt},
        {"written", [&] { ASSERT_TRUE(writeFile(asked, "<p>one</p>\r\n")); }, "<p>one</p>\r\n"},
        {"rewritten in place", [&] { ASSERT_TRUE(writeFile(asked, "<p>two</p>\r\n")); },
         "<p>two</p>\r\n"},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(asked)); }, std::nullopt},
        {"there under another case",
         [&] { ASSERT_TRUE(writeFile(data + "/PAGE.HTM", "upper\r\n")); }, "upper\r\n"},
        {"emptied", [&] { ASSERT_TRUE(writeFile(data + "/PAGE.HTM", "")); }, QByteArray()},
        {"a folder in its place",
         [&] {
             ASSERT_TRUE(QFile::remove(data + "/PAGE.HTM"));
             ASSERT_TRUE(QDir().mkpath(asked));
         },
         std::nullopt},
        {"a large file in its place",
         [&] {
             ASSERT_TRUE(QDir(asked).removeRecursively());
             ASSERT_TRUE(writeFile(asked, big));
         },
         big},
        {"a link to a file elsewhere",
         [&] {
             ASSERT_TRUE(writeFile(env.path("target.htm"), "linked\r\n"));
             ASSERT_TRUE(QFile::remove(asked));
             ASSERT_TRUE(QFile::link(env.path("target.htm"), asked));
         },
         "linked\r\n"},
        {"the link's target removed, its folder unchanged",
         [&] { ASSERT_TRUE(QFile::remove(env.path("target.htm"))); }, std::nullopt},
    };
    for (const Step& step : steps) {
        step.change();
        dateBack();
        for (int look = 0; look < 2; ++look) {
            const std::optional<QString> text = readText(asked);
            ASSERT_EQ(text.has_value(), step.want.has_value()) << step.name << " read " << look;
            if (step.want) {
                EXPECT_EQ(*text, QString::fromUtf8(*step.want)) << step.name << " read " << look;
            }
        }
    }
}

// A disk that takes only the first bytes of a file (full, or a size limit): the write that
// replaces a file whole, and a copy, report the failure and leave the old file as it was,
// never a cut one in its place.
TEST(TextFile, ADiskThatTakesOnlyPartOfAFileLeavesTheOldOneWhole)
{
    Workspace env;
    const QString kept = env.path("Kept.txt");
    const QString source = env.path("Source.txt");
    ASSERT_TRUE(writeLines(kept, {"the old line"}));
    ASSERT_TRUE(writeText(source, QString(200, QLatin1Char('s'))));
    const QByteArray before = fileBytes(kept);
    const struct {
        const char* name;
        std::function<FileResult()> write;
    } cases[] = {
        {"writeLines", [&] { return writeLines(kept, {QString(200, QLatin1Char('n'))}); }},
        {"writeText", [&] { return writeText(kept, QString(200, QLatin1Char('t'))); }},
        {"FileCopy", [&] { return FileCopy(source, kept); }},
    };
    for (const auto& c : cases) {
        rlimit was{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = was;
        small.rlim_cur = 16; // the output of the test itself goes to a pipe, not a file
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileResult result = c.write();
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_FALSE(result) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
        EXPECT_EQ(fileBytes(kept), before) << c.name;
    }
}
