/*
 * Covers the files kept for a profile: their names, the profile file with its 51 header lines
 * followed by favorites, the options line that ends the header, and the list of profiles. Text
 * goes through parse, change and write, and the results are compared down to the bytes where old
 * content must survive. Header lines and option positions count from 1, while the string lists
 * used for comparison count from 0. The tests that touch the disk work in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "main/profiles/profile_files.h"
#include "platform/vb/text_file.h"
#include "tests/support/temp_env.h"

namespace {

using tavrin::ProfileFileData;
using tavrin::ProfileOptions;

// A full header as the setup window writes it, numbered so that a line out of place shows.
QStringList sampleHeader()
{
    QStringList h;
    for (int n = 1; n <= tavrin::kProfileHeaderLines; ++n)
        h << QStringLiteral("line %1").arg(n);
    // The leading blanks must survive reading, so this line would show any trimming.
    h[0] = QStringLiteral("  My Title");
    h[1] = QStringLiteral("http://a.test/::http://b.test/::");
    h[2] = QStringLiteral("n,3");
    h[50] = tavrin::DefaultProfileOptionsLine();
    return h;
}

QByteArray bytesOf(const QStringList& lines)
{
    return vb::joinLines(lines).toUtf8();
}

// A blank inside the name is kept, and an empty name leaves just the fixed parts, Browse.txt.
TEST(ProfileFiles, NamesFollowTheUserAsTyped)
{
    EXPECT_EQ(tavrin::UserProfileFile(QStringLiteral("/d"), QStringLiteral("Kid One")),
              QStringLiteral("/d/BrowseKid One.txt"));
    EXPECT_EQ(tavrin::UserProfileFile(QStringLiteral("/d"), QString()),
              QStringLiteral("/d/Browse.txt"));
    EXPECT_EQ(tavrin::ProfileIconsFile(QStringLiteral("/d"), QStringLiteral("A")),
              QStringLiteral("/d/BrowseA.tx1"));
    EXPECT_EQ(tavrin::FontSettingsFile(QStringLiteral("/d"), QStringLiteral("A")),
              QStringLiteral("/d/QvFontA.txt"));
    EXPECT_EQ(tavrin::ProfileMarkerFile(QStringLiteral("/d"), QStringLiteral("NoAlter"),
                                        QStringLiteral("A")),
              QStringLiteral("/d/NoAlterA.txt"));
}

TEST(ProfileFiles, HeaderParsedByLineNumberAndWrittenBackByteForByte)
{
    test_support::TempEnv env;
    const QString path = env.path(QStringLiteral("BrowseA.txt"));
    QStringList lines = sampleHeader();
    lines << QStringLiteral("Site^http://s.test/") << QStringLiteral("Folder>Games")
          << QStringLiteral("Game^http://g.test/^Fold>Games");
    const QByteArray original = bytesOf(lines);
    ASSERT_TRUE(vb::replaceFile(path, original));

    const auto data = tavrin::ReadProfileFile(path);
    // Stops the test if the file could not be read, since data is dereferenced from here on.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->headerLineCount(), 51);
    EXPECT_EQ(data->line(1), QStringLiteral("  My Title"));
    EXPECT_EQ(data->line(3), QStringLiteral("n,3"));
    EXPECT_EQ(data->line(34), QStringLiteral("line 34"));
    EXPECT_EQ(data->line(51), tavrin::DefaultProfileOptionsLine());
    EXPECT_EQ(data->line(52), QString());
    EXPECT_EQ(data->favorites(), lines.mid(51));

    // Written over the same path without any change, so the bytes must equal those first put
    // there.
    ASSERT_TRUE(tavrin::WriteProfileFile(path, *data));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}

TEST(ProfileFiles, RewriteOfOneHeaderLineKeepsEveryOtherByte)
{
    // Favorites written by an earlier version in Windows-1252 and with bare LF endings, a header
    // line in Windows-1252 too: a header rewrite changes only the line it sets.
    QByteArray bytes;
    for (int n = 1; n <= 51; ++n)
        bytes +=
            n == 7 ? QByteArray("caf\xe9\r\n") : QByteArray("h") + QByteArray::number(n) + "\r\n";
    // Three favorites with three endings: a bare LF, CRLF and none at all. Normalising any of them
    // would break the byte comparison.
    const QByteArray favorites("Caf\xe9^http://c.test/\nTwo^http://t.test/\r\nlast-no-ending");
    bytes += favorites;
    ProfileFileData data = ProfileFileData::parse(bytes);
    EXPECT_EQ(data.line(7), QStringLiteral("caf\u00e9"));
    // Reading by itself must not alter the content, so this is checked before a line is set.
    EXPECT_EQ(data.toBytes(), bytes);

    data.setLine(1, QStringLiteral("New Title"));
    const QByteArray out = data.toBytes();
    EXPECT_TRUE(out.startsWith("New Title\r\nh2\r\n"));
    EXPECT_TRUE(out.contains("caf\xe9\r\n"));
    EXPECT_TRUE(out.endsWith(favorites));
    EXPECT_EQ(
        ProfileFileData::parse(out).favorites(),
        (QStringList{QStringLiteral("Caf\u00e9^http://c.test/"),
                     QStringLiteral("Two^http://t.test/"), QStringLiteral("last-no-ending")}));
}

TEST(ProfileFiles, ShortHeaderReadsEmptyLinesAndIsCompletedOnWrite)
{
    ProfileFileData data = ProfileFileData::parse("only\r\ntwo");
    EXPECT_EQ(data.headerLineCount(), 2);
    EXPECT_EQ(data.line(2), QStringLiteral("two"));
    EXPECT_EQ(data.line(51), QString());
    EXPECT_TRUE(data.favorites().isEmpty());
    data.setLine(51, QStringLiteral("opts"));
    const QStringList written = vb::splitLines(QString::fromUtf8(data.toBytes()));
    ASSERT_EQ(written.size(), 51);
    EXPECT_EQ(written[1], QStringLiteral("two"));
    EXPECT_EQ(written[50], QStringLiteral("opts"));
}

TEST(ProfileFiles, DefaultOptionsLineReadByPosition)
{
    // Positions count characters from 1, commas included, so flag k stands at 2k - 1. The eleventh
    // flag, z, is therefore at position 21, and the 23 flags with their commas fill positions 1 to
    // 46.
    const ProfileOptions o{tavrin::DefaultProfileOptionsLine()};
    struct Case {
        int position;
        char value;
    };
    // n,n,n,n,x,n,x,x,n,n,z,n,n,n,n,n,n,n,z,x,n,n,n
    const Case cases[] = {{1, 'n'},  {3, 'n'},  {5, 'n'},  {7, 'n'},  {9, 'x'},  {11, 'n'},
                          {13, 'x'}, {15, 'x'}, {17, 'n'}, {19, 'n'}, {21, 'z'}, {23, 'n'},
                          {25, 'n'}, {27, 'n'}, {29, 'n'}, {31, 'n'}, {33, 'n'}, {35, 'n'},
                          {37, 'z'}, {39, 'x'}, {41, 'n'}, {43, 'n'}, {45, 'n'}};
    for (const Case& c : cases)
        EXPECT_EQ(o.at(c.position), QLatin1Char(c.value)) << c.position;
    EXPECT_EQ(o.webTabCode(), QStringLiteral("B1"));
    EXPECT_EQ(o.favoritesUser(), QStringLiteral("!"));
    EXPECT_TRUE(o.hasTabCount());
    EXPECT_EQ(o.tabCountText(), QStringLiteral("1"));
    // A position beyond the end of the line gives a blank instead of failing, so short lines can
    // be asked for any flag.
    EXPECT_EQ(o.at(200), QLatin1Char(' '));
}

TEST(ProfileFiles, FavoritesUserAndTabCountForms)
{
    // 23 pairs make 46 characters, so the tail begins at position 47, where the web tab code is
    // read.
    const QString flags = QStringLiteral("n,").repeated(23);
    // In T2,Mum4&&3 the user is Mum and the count 3: the digit before && belongs to neither, with
    // or without a comma in front of it. Without && there is no count. With two of them, as in
    // !4&&2&&7, the text after the last one is taken.
    struct Case {
        QString tail;
        QString user;
        QString count;
        bool hasCount;
    } cases[] = {
        {QStringLiteral("T2,Mum4&&3"), QStringLiteral("Mum"), QStringLiteral("3"), true},
        {QStringLiteral("T2,Mum,4&&3"), QStringLiteral("Mum"), QStringLiteral("3"), true},
        {QStringLiteral("n1,!4"), QStringLiteral("!"), QString(), false},
        {QStringLiteral("B1,!4&&2&&7"), QStringLiteral("!"), QStringLiteral("7"), true},
    };
    for (const Case& c : cases) {
        const ProfileOptions o{flags + c.tail};
        EXPECT_EQ(o.favoritesUser(), c.user) << c.tail.toStdString();
        EXPECT_EQ(o.tabCountText(), c.count) << c.tail.toStdString();
        EXPECT_EQ(o.hasTabCount(), c.hasCount) << c.tail.toStdString();
    }
}

TEST(ProfileFiles, HomePagesSplitIntoTwentyOne)
{
    // 2 + 25 addresses are offered and the result is cut to 21, so entry 20 is the last and still
    // an x.
    const QStringList pages =
        tavrin::SplitHomePages(QStringLiteral("a::b::") + QStringLiteral("x::").repeated(25));
    ASSERT_EQ(pages.size(), 21);
    EXPECT_EQ(pages[0], QStringLiteral("a"));
    EXPECT_EQ(pages[1], QStringLiteral("b"));
    EXPECT_EQ(pages[20], QStringLiteral("x"));
    // Text without a separator is one address, and entry 1 still exists, empty, so callers can
    // index without checking the size.
    EXPECT_EQ(tavrin::SplitHomePages(QStringLiteral("one"))[0], QStringLiteral("one"));
    EXPECT_EQ(tavrin::SplitHomePages(QStringLiteral("one"))[1], QString());
}

TEST(ProfileFiles, ProfileNamesThatWouldBreakFilesOrTheListAreRefused)
{
    // Path characters and control characters would spoil a file name, ^ begins the start-up mark
    // in the list, and a comma would split the options line that holds a user's name. ASK, ASKN
    // and N are setting words of the list and are refused in lower case too.
    for (const char* bad : {"../evil", "a/b", "a\\b", "x^x", "Mum,Dad", "c:d", "ASK", "ASKN", "N",
                            "ask", "n", "..", "tab\there", "line\nbreak"})
        EXPECT_FALSE(tavrin::ProfileNameProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
    // Only the whole setting word is refused: ASKme and Nan merely begin like one. The last name
    // has a non-ASCII letter, hence fromUtf8 here.
    for (const char* good : {"Kid One", "Mum", "ASKme", "Nan", "Ella.B", "café"})
        EXPECT_TRUE(tavrin::ProfileNameProblem(QString::fromUtf8(good)).isEmpty()) << good;
}

TEST(ProfileFiles, ListReadSkipsSettingLinesAndTakesTheMark)
{
    test_support::TempEnv env;
    const QString d = env.root();
    // No list has been written yet, and reading it must simply report that there is no line.
    EXPECT_FALSE(tavrin::ReadProfileList(d).anyLine);
    vb::writeLines(tavrin::ProfileListFile(d),
                   {QStringLiteral("ASK"), QStringLiteral("Mum"), QStringLiteral("Kid^x"),
                    QString(), QStringLiteral("N")});
    // ASK becomes the setting, Mum and Kid the names, and the ^x is cut from Kid and makes it the
    // start-up profile. The empty line and the N further down are not taken as names.
    const tavrin::ProfileList list = tavrin::ReadProfileList(d);
    EXPECT_TRUE(list.anyLine);
    EXPECT_EQ(list.setting, QStringLiteral("ASK"));
    EXPECT_EQ(list.names, (QStringList{QStringLiteral("Mum"), QStringLiteral("Kid")}));
    EXPECT_EQ(list.startup, QStringLiteral("Kid"));
    // Asking goes by the beginning of the line and by case, so ASKN and ASKme ask but ask does
    // not.
    EXPECT_TRUE(tavrin::ProfileListAsks(QStringLiteral("ASKN")));
    EXPECT_TRUE(tavrin::ProfileListAsks(QStringLiteral("ASKme")));
    EXPECT_FALSE(tavrin::ProfileListAsks(QStringLiteral("ask")));
    EXPECT_TRUE(tavrin::ProfileListSkipsSplash(QStringLiteral("N")));
    EXPECT_FALSE(tavrin::ProfileListSkipsSplash(QStringLiteral("ASK")));
}

TEST(ProfileFiles, ListRewrites)
{
    const QStringList lines = {QStringLiteral("ASK"), QStringLiteral("Mum^x"),
                               QStringLiteral("Kid")};
    // The name is matched without its mark, so asking for Mum removes the line Mum^x.
    EXPECT_EQ(tavrin::ProfileListWithout(lines, QStringLiteral("Mum")),
              (QStringList{QStringLiteral("ASK"), QStringLiteral("Kid")}));
    // The mark moves: Mum loses it as Kid gains it, which leaves a single start-up profile.
    EXPECT_EQ(tavrin::ProfileListMarked(lines, QStringLiteral("Kid")),
              (QStringList{QStringLiteral("ASK"), QStringLiteral("Mum"), QStringLiteral("Kid^x")}));
    // The first-line upkeep, every row of its table.
    struct Case {
        QString first;
        bool ask, noSplash;
        QStringList out;
    } cases[] = {
        {QStringLiteral("Mum"), false, false, {QStringLiteral("Mum")}},
        {QStringLiteral("Mum"), true, false, {QStringLiteral("ASK"), QStringLiteral("Mum")}},
        {QStringLiteral("Mum"), false, true, {QStringLiteral("N"), QStringLiteral("Mum")}},
        {QStringLiteral("Mum"), true, true, {QStringLiteral("ASKN"), QStringLiteral("Mum")}},
        {QStringLiteral("ASK"), false, false, {}},
        {QStringLiteral("N"), true, false, {QStringLiteral("ASK")}},
        {QStringLiteral("ASKN"), false, true, {QStringLiteral("N")}},
        {QStringLiteral("ASK"), true, true, {QStringLiteral("ASKN")}},
    };
    // If the first line is a name, the setting goes in above it. If it is already a setting, it is
    // replaced, or dropped when both choices are off, so ASK with false, false leaves an empty
    // list.
    for (const Case& c : cases)
        EXPECT_EQ(tavrin::ProfileListWithSetting({c.first}, c.ask, c.noSplash), c.out)
            << c.first.toStdString() << c.ask << c.noSplash;
    // The final true makes the new profile the start-up one, which also takes the mark from Mum.
    EXPECT_EQ(tavrin::ProfileListAppended(lines, QStringLiteral("New"), true),
              (QStringList{QStringLiteral("ASK"), QStringLiteral("Mum"), QStringLiteral("Kid"),
                           QStringLiteral("New^x")}));
}

TEST(ProfileFiles, AListOfOnlyASettingLineIsDeleted)
{
    test_support::TempEnv env;
    const QString d = env.root();
    ASSERT_TRUE(tavrin::WriteProfileList(d, {QStringLiteral("Mum")}));
    EXPECT_TRUE(vb::FileExists(tavrin::ProfileListFile(d)));
    // A setting and an empty line name no profile, so the file goes away instead of being left
    // with nothing to choose from.
    ASSERT_TRUE(tavrin::WriteProfileList(d, {QStringLiteral("ASKN"), QString()}));
    EXPECT_FALSE(vb::FileExists(tavrin::ProfileListFile(d)));
    // The file is already gone at this point, and having nothing to delete still counts as
    // success.
    EXPECT_TRUE(tavrin::WriteProfileList(d, {QStringLiteral("N")}));
}

TEST(ProfileFiles, NumericPrintForm)
{
    // A number that is not negative gets a blank where the minus sign would stand, and a blank
    // follows each number: 255 gives five characters.
    EXPECT_EQ(tavrin::NumericPrintForm(255), QStringLiteral(" 255 "));
    EXPECT_EQ(tavrin::NumericPrintForm(-2147483633), QStringLiteral("-2147483633 "));
    EXPECT_EQ(tavrin::NumericPrintForm(0), QStringLiteral(" 0 "));
}

} // namespace
