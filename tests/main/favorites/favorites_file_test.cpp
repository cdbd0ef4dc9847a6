/*
 * Checks how entries of a favorites text file are parsed, matched, edited and written back. A line
 * is a folder ("Folder>" plus a path), a favorite with fields split by "^", or a program with
 * fields split by "^^", and a favorite or program may end in "Fold>" plus its folder. The line
 * tests work on strings alone, while the file tests write a real file in a temporary directory,
 * change it and compare raw bytes. The last group covers splitting a program field into file and
 * parameters, and picking its start folder.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "main/favorites/favorites_file.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/qstring_print.h"
#include "tests/support/temp_env.h"

namespace {

using namespace tavrin::favorites;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    // Without the Text flag Qt leaves CR LF as it is, so the comparisons can tell it from a bare
    // LF.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// 51 header lines with the endings and bytes an older version may have left: LF and CR LF
// mixed, and a line in Windows-1252.
QByteArray oddHeader()
{
    QByteArray h;
    for (int n = 1; n <= 51; ++n) {
        // This line carries entry markers, so header text taken for an entry would show up. The
        // lone byte E9 is not valid UTF-8 and would be lost in a decode and re-encode.
        if (n == 7)
            h += "caf\xe9 ^^ Folder>x";
        else
            h += "header " + QByteArray::number(n);
        h += n % 2 ? "\n" : "\r\n";
    }
    return h;
}

TEST(FavoritesLine, ClassificationAndKeys)
{
    struct Case {
        QString line;
        EntryKind kind;
        QString name, key, folder;
    } cases[] = {
        {"", EntryKind::Empty, "", "", ""},
        {"Folder>Music\\Rock", EntryKind::Folder, "Music\\Rock", "Folder>Music\\Rock",
         "Music\\Rock"},
        {"title^address", EntryKind::Favorite, "title", "address", ""},
        {"title^address^Fold>A", EntryKind::Favorite, "title", "address^Fold>A", "A"},
        {"Editor^^c:\\tools\\ed.exe -n^^c:\\tools^^min^^Fold>Tools", EntryKind::Program, "Editor",
         "c:\\tools\\ed.exe -n^^c:\\tools^^min^^Fold>Tools", "Tools"},
        {"name^^p^^d^^nor^^", EntryKind::Program, "name", "p^^d^^nor^^", ""},
    };
    // The key is all that follows the first separator, folder suffix included:
    // "title^address^Fold>A" gives name "title", key "address^Fold>A" and folder "A".
    for (const Case& c : cases) {
        const FavoriteLine e = ClassifyFavoriteLine(c.line);
        EXPECT_EQ(e.kind, c.kind) << c.line.toStdString();
        EXPECT_EQ(e.name, c.name) << c.line.toStdString();
        EXPECT_EQ(e.key, c.key) << c.line.toStdString();
        EXPECT_EQ(e.folder, c.folder) << c.line.toStdString();
    }
    // The input is the key of a program line, without the name, so the first field is the file
    // with its parameters still attached.
    const ProgramKey p = SplitProgramKey("c:\\tools\\ed.exe -n^^c:\\tools^^min^^Fold>Tools");
    EXPECT_EQ(p.file, "c:\\tools\\ed.exe -n");
    EXPECT_EQ(p.startIn, "c:\\tools");
    EXPECT_EQ(p.state, "min");
    EXPECT_EQ(p.folder, "Tools");
}

TEST(FavoritesLine, MatchingTrimsNameAndRest)
{
    EXPECT_TRUE(LineMatchesNode("  Title  ^http://a.test/   ", "Title", "http://a.test/"));
    EXPECT_TRUE(LineMatchesNode("Tool^^p^^d^^nor^^", "Tool", "p^^d^^nor^^"));
    EXPECT_TRUE(LineMatchesNode("T^a^Fold>X", "T", "a^Fold>X"));
    // The folder suffix is part of the key, so the same title and address in another folder is a
    // different node.
    EXPECT_FALSE(LineMatchesNode("T^a^Fold>X", "T", "a"));
    EXPECT_FALSE(LineMatchesNode("Other^a", "T", "a"));
    // A folder line does not match even when given its own path and key.
    EXPECT_FALSE(LineMatchesNode("Folder>A", "A", "Folder>A"));
}

TEST(FavoritesLine, OutsideTextCannotMakeAProgramLine)
{
    // A "^^" left in a name would turn the line into a program entry. Each "^" becomes one blank,
    // and in the address "%5E", so the joining "^" is the only separator left.
    const QString name = CleanEntryName("x^^calc^^");
    const QString line = name + "^" + CleanEntryAddress("http://a.test/?q=1^2");
    EXPECT_EQ(ClassifyFavoriteLine(line).kind, EntryKind::Favorite);
    EXPECT_EQ(ClassifyFavoriteLine(line).name, "x  calc  ");
    EXPECT_EQ(ClassifyFavoriteLine(line).key, "http://a.test/?q=1%5E2");
    // A line break inside a name would split one entry into two lines of the file; CR and LF each
    // become a blank.
    EXPECT_EQ(CleanEntryName("two\r\nlines"), "two  lines");
}

TEST(FavoritesLine, FolderRenameChangesWholeComponentsOnly)
{
    struct Case {
        QString line, expected;
    } cases[] = {
        {"Folder>A", "Folder>B"},
        {"Folder>A\\C", "Folder>B\\C"},
        {"Folder>AX", "Folder>AX"},
        {"Folder>X\\A", "Folder>X\\A"},
        {"Folder>Workshop", "Folder>Workshop"},
        {"t^http://h/A^Fold>A", "t^http://h/A^Fold>B"},
        {"t^u^Fold>A\\C", "t^u^Fold>B\\C"},
        {"t^c:\\A\\x.htm", "t^c:\\A\\x.htm"},
        {"p^^x^^d^^nor^^Fold>A", "p^^x^^d^^nor^^Fold>B"},
        {"t^u^Fold>AX", "t^u^Fold>AX"},
    };
    // Only the folder path is rewritten, and only where "A" is its full leading part. "AX", "X\A"
    // and an address ending in "/A" stay as they were.
    for (const Case& c : cases)
        EXPECT_EQ(RenameFolderInLine(c.line, "A", "B"), c.expected) << c.line.toStdString();
    // A nested folder keeps its parents.
    EXPECT_EQ(RenameFolderInLine("t^u^Fold>W\\A\\C", "W\\A", "W\\Z"), "t^u^Fold>W\\Z\\C");
}

TEST(FavoritesLine, FolderRemovalKeepsSimilarNames)
{
    EXPECT_TRUE(LineInFolder("Folder>Work", "Work"));
    EXPECT_TRUE(LineInFolder("Folder>Work\\Daily", "Work"));
    EXPECT_TRUE(LineInFolder("t^u^Fold>Work\\Daily", "Work"));
    EXPECT_TRUE(LineInFolder("p^^x^^d^^nor^^Fold>Work", "Work"));
    EXPECT_FALSE(LineInFolder("Folder>Workshop", "Work"));
    EXPECT_FALSE(LineInFolder("t^u^Fold>Workshop", "Work"));
    // The address ends in "/Work", but only a folder marker counts as membership.
    EXPECT_FALSE(LineInFolder("t^http://x/Work", "Work"));
}

TEST(FavoritesLine, CopyAndMoveLines)
{
    struct Case {
        QString line, target, newLine, newKey;
    } cases[] = {
        {"title^address", "A", "title^address^Fold>A", "address^Fold>A"},
        {"title^address^Fold>A", "<None>", "title^address", "address"},
        {"title^address^Fold>A", "B\\C", "title^address^Fold>B\\C", "address^Fold>B\\C"},
        {"name^^p^^d^^nor^^", "T", "name^^p^^d^^nor^^Fold>T", "p^^d^^nor^^Fold>T"},
        {"name^^p^^d^^nor^^Fold>T", "<None>", "name^^p^^d^^nor^^", "p^^d^^nor^^"},
    };
    for (const Case& c : cases) {
        // "<None>" removes the folder. A favorite then loses the "^" before "Fold>" too, whereas a
        // program keeps its closing "^^", which ends the state field.
        const MovedEntry m = MovedFavoriteLine(c.line, c.target);
        EXPECT_EQ(m.line, c.newLine) << c.line.toStdString();
        EXPECT_EQ(m.key, c.newKey) << c.line.toStdString();
    }
}

TEST(FavoritesLine, FolderLineInsertionComparesWholeLines)
{
    // "Folder>News2" starts with "Folder>News", so a prefix or substring search would wrongly
    // report the folder as present. The new line goes after the existing folder lines and before
    // the first favorite.
    const QStringList lines{"Folder>News2", "a^b"};
    EXPECT_EQ(WithFolderLine(lines, "News"), (QStringList{"Folder>News2", "Folder>News", "a^b"}));
    EXPECT_EQ(WithFolderLine(QStringList{"Folder>News", "a^b"}, "News"),
              (QStringList{"Folder>News", "a^b"}));
    EXPECT_EQ(WithFolderLine(QStringList{"Folder>X"}, "News"), (QStringList{"Folder>X"}));
}

TEST(FavoritesFile, RewritesKeepTheHeaderByteForByte)
{
    test_support::TempEnv env;
    const QString path = env.path("Browse.txt");
    const QByteArray header = oddHeader();
    vb::replaceFile(path, header + "a^1\r\n\r\nb^2\nFolder>F\r\n");
    // The callback sees a line and adds to the output whatever should stay; adding nothing deletes
    // it. Here it drops only "a^1", yet the blank line goes too and the LF after "b^2" becomes CR
    // LF, so the rewrite normalizes the entries but not the header.
    ASSERT_TRUE(FavoritesRewrite(path, [](const QString& line, QStringList& out) {
        if (line != "a^1")
            out << line;
    }));
    EXPECT_EQ(bytesOf(path), header + "b^2\r\nFolder>F\r\n");
    ASSERT_TRUE(AppendFavoriteLine(path, "c^3"));
    EXPECT_EQ(bytesOf(path), header + "b^2\r\nFolder>F\r\nc^3\r\n");
    // An empty list removes the entries and leaves the header.
    ASSERT_TRUE(WriteFavoriteLines(path, {}));
    EXPECT_EQ(bytesOf(path), header);
    // A header-only file gets the new entry as its line 52.
    ASSERT_TRUE(AppendFavoriteLine(path, "d^4"));
    const QStringList lines = *vb::readLines(path);
    // The assertion ends the test on a wrong count, before index 51 is read.
    ASSERT_EQ(lines.size(), 52);
    EXPECT_EQ(lines[51], "d^4");
}

TEST(FavoritesFile, UnreadableOrMissingFilesAreLeftAlone)
{
    test_support::TempEnv env;
    const QString path = env.path("Browse.txt");
    // A rewrite of a missing file reports failure and must not create it, unlike the append below.
    EXPECT_FALSE(FavoritesRewrite(path, [](const QString&, QStringList&) {}));
    EXPECT_FALSE(vb::FileExists(path));
    // The append makes the file whose only line is the favorite.
    ASSERT_TRUE(AppendFavoriteLine(path, "a^b"));
    EXPECT_EQ(bytesOf(path), QByteArray("a^b\r\n"));
    // A last line without its ending does not swallow the new one.
    vb::replaceFile(path, "x^y");
    AppendFavoriteLine(path, "a^b");
    EXPECT_EQ(bytesOf(path), QByteArray("x^y\r\na^b\r\n"));
}

TEST(ProgramField, SplitsByTheFilesRealExtent)
{
    test_support::TempEnv env;
    // The dot in the folder name and the missing extension rule out finding the end of the file
    // name by its extension.
    const QString dotted = env.path("opt/My.App/run");
    const QString blanks = env.path("Program Files/My App/app");
    vb::MkPath(env.path("opt/My.App"));
    vb::MkPath(env.path("Program Files/My App"));
    // The files must exist before the calls below, since the split depends on what is on disk:
    // with blanks in the path, only an existing file shows where the parameters begin.
    vb::writeLines(dotted, {"#"});
    vb::writeLines(blanks, {"#"});

    ProgramCommand c = SplitProgramCommand(dotted);
    EXPECT_EQ(c.file, dotted);
    EXPECT_EQ(c.parameters, "");
    c = SplitProgramCommand(dotted + " -n --x");
    EXPECT_EQ(c.file, dotted);
    EXPECT_EQ(c.parameters, "-n --x");
    c = SplitProgramCommand(blanks + " one two");
    EXPECT_EQ(c.file, blanks);
    EXPECT_EQ(c.parameters, "one two");
    // Quotes mark the extent of the name, so its blank is kept although no such file exists.
    c = SplitProgramCommand("\"/no/such dir/tool.html\" -q");
    EXPECT_EQ(c.file, "/no/such dir/tool.html");
    EXPECT_EQ(c.parameters, "-q");
    // A file that is not there: the text before the first blank.
    c = SplitProgramCommand("c:\\Tools\\edit.exe -n");
    EXPECT_EQ(c.file, "c:\\Tools\\edit.exe");
    EXPECT_EQ(c.parameters, "-n");

    EXPECT_EQ(ProgramIconFile("c:\\tools\\ed.exe -n"), "c:\\tools\\ed.exe");
    EXPECT_EQ(ProgramIconFile("C:\\Apps\\run.bat -q"), "C:\\Apps\\run.bat");
    // A path without an extension yields no icon file.
    EXPECT_EQ(ProgramIconFile("/usr/bin/tool"), "");
}

TEST(ProgramField, StartFolderSuggestion)
{
    EXPECT_EQ(DeriveStartFolder("c:\\tools\\ed.exe -n"), "c:\\tools");
    // The expected value fits a cut at the first blank, leaving "C:\Program", and then at the last
    // backslash, leaving "C:".
    EXPECT_EQ(DeriveStartFolder("C:\\Program Files\\App\\app.exe"), "C:");
    EXPECT_EQ(DeriveStartFolder("/usr/bin/tool -x"), "/usr/bin");
    // With no separator there is no folder to take, so the result is the default "c:\".
    EXPECT_EQ(DeriveStartFolder("tool"), "c:\\");
}

} // namespace
