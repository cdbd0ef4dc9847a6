/*
 * Checks the start page and the block page that a single WriteStartPage call puts into a data
 * folder. Each test works in temporary folders of its own and reads the files back: as raw bytes
 * where line ends and exact text matter, as lines where only a few of them do. Several tests call
 * it again on the same folder, to see when a page is left alone and when it is replaced.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "main/core/start_page.h"
#include "main/profiles/web_blocking.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/text_file.h"
#include "tests/support/temp_env.h"

namespace {

// Opened without text mode, so carriage returns survive the reading. A file that cannot be opened
// gives the same empty result as an empty one, which is why tests that use the bytes as a
// reference first assert that they are not empty.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(StartPage, TwentyLinesByteForByteWithCrLf)
{
    test_support::TempEnv env;
    const QString d = env.path(QStringLiteral("data folder"));
    ASSERT_TRUE(vb::MkPath(d));
    tavrin::WriteStartPage(d);

    // Taken at run time, so a new version number does not break the comparison.
    const QString v = shell::appVersionText();
    const QByteArray expected =
        "<html>\r\n"
        "<head>\r\n"
        "<title>Tavrin Start Web Page</title>\r\n"
        "</head>\r\n"
        "<body bgcolor=\"white\" text=\"red\" leftmargin=\"0\" topmargin=\"0\"> \r\n"
        "<p align=\"left\" height=\"54\"><font color=\"gray\" face size=\"2\">**Tavrin - Version " +
        v.toUtf8() +
        "** Browse the web in tabs, your way **\r\n"
        "<body background=\"webtab.gif\">\r\n"
        "<p align=\"center\" height=\"54\">&nbsp;\r\n"
        "<p align=\"center\" height=\"54\">&nbsp;\r\n"
        "<img src=\"welc.gif\"  /></td>\r\n"
        "<p align=\"center\" height=\"54\"><strong><font color=\"00cccc\" face size=\"5\">&nbsp "
        "Welcome to the Tavrin Start Web Page \r\n"
        "<p align=\"center\" height=\"54\">&nbsp;\r\n"
        "<p align=\"left\" height=\"12\"><strong><font face size=\"3\" color=\"gray\">\r\n"
        "<marquee behavior=\"alternate\" scrolldelay=\"5\" scrollamount=\"2\"> Type in a Web "
        "Address -- or -- Click on a Favorite !! </marquee>\r\n"
        "</font></p>\r\n"
        "</strong>\r\n"
        "<p align=\"left\" height=\"12\"><br>\r\n"
        "</p>\r\n"
        "<p align=\"center\" height=\"54\">&nbsp;\r\n"
        "<img src=\"comp.gif\"  /></td>\r\n";
    EXPECT_EQ(bytesOf(tavrin::StartPageFile(d)), expected);
    // Adjacent literals above join into one page line, as in the welcome line, so the count
    // follows the "\r\n" ends and not the source lines.
    EXPECT_EQ(tavrin::StartPageLines(d).size(), 20);
}

TEST(StartPage, WrittenAgainOnlyWhenItsTextDiffers)
{
    // Every further window writes the pages again: one that holds its text is left alone; one
    // changed by hand, or holding bare line feeds, is written whole again.
    test_support::TempEnv env;
    const QString d = env.path(QStringLiteral("data"));
    ASSERT_TRUE(vb::MkPath(d));
    tavrin::WriteStartPage(d);
    const QString pages[] = {tavrin::StartPageFile(d), tavrin::BlockPageFile(d)};
    QByteArray written[2];
    // A time long past makes a rewrite visible, since writing the file would set it to the
    // present.
    const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
    for (int i = 0; i < 2; ++i) {
        written[i] = bytesOf(pages[i]);
        ASSERT_FALSE(written[i].isEmpty());
        QFile f(pages[i]);
        // ReadWrite keeps the content, whereas WriteOnly would empty the file and force the
        // rewrite that must not happen here.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    tavrin::WriteStartPage(d);
    for (const QString& page : pages)
        EXPECT_EQ(QFileInfo(page).lastModified(), old) << page.toStdString();

    // The second text has the right words and only its line ends differ, so a comparison line by
    // line would miss it. Both texts go into both pages, which means the block page is also tried
    // with the start page's text.
    const QByteArray changed[] = {QByteArray("<html>changed</html>\r\n"),
                                  QByteArray(written[0]).replace("\r\n", "\n")};
    for (const QByteArray& text : changed) {
        for (const QString& page : pages) {
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        tavrin::WriteStartPage(d);
        EXPECT_EQ(bytesOf(pages[0]), written[0]);
        EXPECT_EQ(bytesOf(pages[1]), written[1]);
    }
}

TEST(StartPage, NothingOfTheFolderNameGoesIntoThePage)
{
    // Folder names that would end an attribute, add markup or an event handler, or cut an
    // address at "#" or "%" if pasted into the page: the pictures are named relatively, so every
    // folder gets the same page.
    test_support::TempEnv plainEnv;
    const QString plain = plainEnv.path(QStringLiteral("plain/Tavrin"));
    ASSERT_TRUE(vb::MkPath(plain));
    tavrin::WriteStartPage(plain);
    const QByteArray expected = bytesOf(tavrin::StartPageFile(plain));
    // Without this, two failed reads would compare as equal below.
    ASSERT_FALSE(expected.isEmpty());
    for (const QString& name :
         {QStringLiteral("a\"><b>#x"), QStringLiteral("a\" onerror=\"alert(1)\" x=\""),
          QStringLiteral("50% & <more> 'quoted' ?q=1")}) {
        SCOPED_TRACE(name.toStdString());
        test_support::TempEnv env;
        // None of the names holds a slash, so each is one folder with Tavrin beneath it.
        const QString d = env.path(name + "/Tavrin");
        ASSERT_TRUE(vb::MkPath(d));
        tavrin::WriteStartPage(d);
        EXPECT_EQ(bytesOf(tavrin::StartPageFile(d)), expected);
    }
}

TEST(StartPage, PrefersWebtabJpgOverGif)
{
    test_support::TempEnv env;
    const QString d = env.root();
    // One letter is enough content: the choice rests on which files are there. With neither
    // present, as in the byte test above, the page names the gif.
    vb::writeText(d + QStringLiteral("/webtab.gif"), QStringLiteral("g"));
    vb::writeText(d + QStringLiteral("/webtab.jpg"), QStringLiteral("j"));
    tavrin::WriteStartPage(d);
    const auto lines = vb::readLines(tavrin::StartPageFile(d));
    ASSERT_TRUE(lines);
    // Index 6 is the seventh line, the second body tag.
    EXPECT_EQ(lines->at(6), QStringLiteral("<body background=\"webtab.jpg\">"));
}

TEST(StartPage, WritesTheBlockPageAfterIt)
{
    test_support::TempEnv env;
    const QString d = env.root();
    tavrin::WriteStartPage(d);
    const auto lines = vb::readLines(tavrin::BlockPageFile(d));
    ASSERT_TRUE(lines);
    // Stops the test before at(2) and at(3) could reach past the end of a shorter page.
    ASSERT_EQ(lines->size(), 5);
    EXPECT_EQ(lines->at(2), QStringLiteral("<title>Web Blocker</title>"));
    EXPECT_TRUE(lines->at(3).contains(QStringLiteral("WEB SITE HAS BEEN BLOCKED")));
}

TEST(StartPage, RewrittenWholeWithTheSameContent)
{
    test_support::TempEnv env;
    const QString d = env.root();
    tavrin::WriteStartPage(d);
    const QByteArray first = bytesOf(tavrin::StartPageFile(d));
    // The added line makes the file longer than the page, so equal bytes afterwards show that the
    // old content was replaced and not merely written over from the start.
    vb::appendLine(tavrin::StartPageFile(d), QStringLiteral("junk"));
    tavrin::WriteStartPage(d);
    EXPECT_EQ(bytesOf(tavrin::StartPageFile(d)), first);
}

} // namespace
