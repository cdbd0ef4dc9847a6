/*
 * Checks string functions that take arguments and return a result, with no state carried from one
 * test to the next. The larger groups keep their cases in a local table and loop over it with
 * EXPECT_EQ, so a wrong row is reported by name or input and the rows after it still run.
 * Positions count from 1, 0 stands for not found, and the out-of-range arguments tried here give
 * an empty string or 0 instead of an error.
 */
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "platform/vb/strings.h"

using namespace vb;

namespace {

// The calls run while a table of these is built, so got already holds the finished result and the
// loop only compares.
struct SliceCase {
    const char* name;
    QString got;
    QString want;
};

} // namespace

TEST(Strings, LeftRightMidCountFromOneAndNeverOverrun)
{
    const QString s = QStringLiteral("abcdef");
    // Counts that are too large are cut to what is there: Mid(s, 5, 10) starts at "e", has two
    // characters left and gives "ef". A start of 0 is not moved up to 1. A want of "" also matches
    // a null QString, because Qt compares null and empty as equal.
    const SliceCase cases[] = {
        {"Left 3", Left(s, 3), "abc"},
        {"Left 0", Left(s, 0), ""},
        {"Left past end", Left(s, 99), "abcdef"},
        {"Left negative", Left(s, -1), ""},
        {"Right 2", Right(s, 2), "ef"},
        {"Right past end", Right(s, 10), "abcdef"},
        {"Right negative", Right(s, -4), ""},
        {"Mid from 1", Mid(s, 1), "abcdef"},
        {"Mid from 3", Mid(s, 3), "cdef"},
        {"Mid from last", Mid(s, 6), "f"},
        {"Mid past end", Mid(s, 7), ""},
        {"Mid start 0", Mid(s, 0), ""},
        {"Mid 2,3", Mid(s, 2, 3), "bcd"},
        {"Mid length past end", Mid(s, 5, 10), "ef"},
        {"Mid length 0", Mid(s, 2, 0), ""},
        {"Mid negative length", Mid(s, 2, -1), ""},
        {"Mid empty", Mid(QString(), 1, 1), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(Len(s), 6);
    EXPECT_EQ(Len(QString()), 0);
}

TEST(Strings, InStrFindsOneBasedPositionsAndZeroWhenAbsent)
{
    struct Case {
        int start;
        QString s, find;
        Compare compare;
        int want;
    };
    // The result counts from the beginning of s, not from start: a search from 6 finds the second
    // "o" at 8. An empty find returns the start itself, except in an empty text, where the answer
    // is 0.
    const Case cases[] = {
        {1, "hello world", "o", Compare::Binary, 5},
        {6, "hello world", "o", Compare::Binary, 8},
        {9, "hello world", "o", Compare::Binary, 0},
        {1, "hello world", "World", Compare::Binary, 0}, // case counts by default
        {1, "hello world", "WORLD", Compare::Text, 7},
        {1, "hello", "", Compare::Binary, 1}, // empty find: the start
        {3, "hello", "", Compare::Binary, 3},
        {1, "", "x", Compare::Binary, 0},
        {1, "", "", Compare::Binary, 0},
        {6, "hello", "o", Compare::Binary, 0}, // start past the end
        {0, "hello", "h", Compare::Binary, 0}, // start below 1
        {-3, "hello", "h", Compare::Binary, 0},
        {1, "aaa", "aa", Compare::Binary, 1},
        {2, "aaa", "aa", Compare::Binary, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InStr(c.start, c.s, c.find, c.compare), c.want)
            << c.s.toStdString() << " / " << c.find.toStdString() << " from " << c.start;
    EXPECT_EQ(InStr("a,b,c", ","), 2);
    EXPECT_EQ(InStr("http://x", "HTTP", vbTextCompare), 1);
}

TEST(Strings, InStrRevSearchesFromTheEnd)
{
    struct Case {
        QString s, find;
        int start;
        int want;
    };
    // A start of -1 means the last character. Otherwise the text counts only up to start:
    // "a/b/c.txt" with 3 leaves "a/b", whose last slash is at 2, and with 1 leaves "a", so 0.
    const Case cases[] = {
        {"a/b/c.txt", "/", -1, 4},
        {"a/b/c.txt", "/", 3, 2},
        {"a/b/c.txt", "/", 1, 0},
        {"abcabc", "bc", -1, 5},
        {"abcabc", "bc", 5, 2}, // the match must end by the start
                                // position
        {"abcabc", "bc", 6, 5},
        {"abc", "x", -1, 0},
        {"abc", "", -1, 3},
        {"abc", "a", 4, 0}, // start past the end
        {"", "a", -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InStrRev(c.s, c.find, c.start), c.want)
            << c.s.toStdString() << " / " << c.find.toStdString() << " from " << c.start;
    EXPECT_EQ(InStrRev("A.B.b", "b", -1, Compare::Text), 5);
    EXPECT_EQ(InStrRev("A.B.c", "b", -1, Compare::Text), 3);
}

TEST(Strings, TrimRemovesBlanksOnlyAndCaseFunctionsChangeCase)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a b  "), "a b  ");
    EXPECT_EQ(RTrim("  a b  "), "  a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t"); // tabs are not blanks here
    EXPECT_EQ(Trim(" \r\n"), "\r\n");
    EXPECT_EQ(Trim("    "), "");
    // The accented letter must change too, so a conversion limited to ASCII would fail here.
    EXPECT_EQ(UCase("Tavrin é"), "TAVRIN É");
    EXPECT_EQ(LCase("QUORREL"), "quorrel");
}

TEST(Strings, ReplaceFollowsStartCountAndCompare)
{
    // Text before start is left out of the result: from 3, "a-b-c" is "b-c" and becomes "b+c".
    // Inserted text is not searched again, so "aa" with "a" made "aa" stops at four characters.
    const SliceCase cases[] = {
        {"all", Replace("a-b-c", "-", "+"), "a+b+c"},
        {"none found", Replace("abc", "x", "y"), "abc"},
        {"empty find", Replace("abc", "", "y"), "abc"},
        {"delete", Replace("a--b", "-", ""), "ab"},
        {"count 1", Replace("a-b-c", "-", "+", 1, 1), "a+b-c"},
        {"count 0", Replace("a-b-c", "-", "+", 1, 0), "a-b-c"},
        {"start drops the head", Replace("a-b-c", "-", "+", 3), "b+c"},
        {"start past end", Replace("abc", "a", "b", 4), ""},
        {"case counts", Replace("Abc abc", "a", "x"), "Abc xbc"},
        {"text compare", Replace("Abc abc", "a", "x", 1, -1, vbTextCompare), "xbc xbc"},
        {"longer result", Replace("aa", "a", "aa"), "aaaa"},
        {"empty text", Replace("", "a", "b"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(Strings, SplitOfEmptyTextIsEmptyAndJoinRestores)
{
    // Empty text gives a list with no items, while a lone separator gives two empty ones, so
    // callers must check the size before they take item 0.
    EXPECT_TRUE(Split("").isEmpty());
    EXPECT_TRUE(Split(QString(), ",").isEmpty());
    EXPECT_EQ(Split("a,b,,c", ","), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(Split("a b"), (QStringList{"a", "b"}));
    EXPECT_EQ(Split(",", ","), (QStringList{"", ""}));
    EXPECT_EQ(Split("abc", ""), (QStringList{"abc"}));
    // The limit counts pieces, and the last piece keeps the rest with its separators.
    EXPECT_EQ(Split("a,b,c", ",", 2), (QStringList{"a", "b,c"}));
    EXPECT_EQ(Split("a,b,c", ",", 1), (QStringList{"a,b,c"}));
    EXPECT_EQ(Split("aXbxc", "x", -1, vbTextCompare), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Split("a||b", "||"), (QStringList{"a", "b"}));
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Join({}, ","), "");
    EXPECT_EQ(Join(Split("x;y;;z", ";"), ";"), "x;y;;z");
}

TEST(Strings, BuildersCodesAndComparison)
{
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    EXPECT_EQ(StringOf(4, u'*'), "****");
    EXPECT_EQ(StringOf(2, QStringLiteral("xy")), "xx");
    EXPECT_EQ(StringOf(2, QString()), "");
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Chr(13) + Chr(10), "\r\n");
    EXPECT_EQ(Chr(233), QString::fromUtf8("é"));
    // Chr and Asc work in Windows-1252, where the euro sign is byte 0x80. A character without a
    // byte there comes back from Asc as 63, the question mark.
    EXPECT_EQ(Chr(0x80), QString::fromUtf8("€"));
    EXPECT_EQ(Chr(256), "");
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc(QString::fromUtf8("€")), 0x80);
    EXPECT_EQ(Asc(QString::fromUtf8("ж")), 63);
    EXPECT_EQ(Asc(""), 0);
    EXPECT_EQ(AscW(QString::fromUtf8("ж")), 0x436);
    // A character above U+FFFF takes two UTF-16 units. AscW has to join them, and StrReverse has
    // to move them as a pair, or the text would hold broken halves.
    EXPECT_EQ(ChrW(0x1F600).size(), 2);
    EXPECT_EQ(AscW(ChrW(0x1F600)), 0x1F600);
    EXPECT_EQ(StrComp("a", "b"), -1);
    EXPECT_EQ(StrComp("b", "a"), 1);
    EXPECT_EQ(StrComp("A", "a"), -1);
    EXPECT_EQ(StrComp("A", "a", vbTextCompare), 0);
    EXPECT_EQ(StrReverse("abc"), "cba");
    EXPECT_EQ(StrReverse(""), "");
    EXPECT_EQ(StrReverse("a" + ChrW(0x1F600)), ChrW(0x1F600) + "a");
}

TEST(Strings, Windows1252TableRoundTrips)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. Getting the same byte back also proves that no two bytes share a character.
    for (int b = 0; b < 256; ++b) {
        const QChar c = cp1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(unicodeToCp1252(c), b) << b;
    }
    EXPECT_EQ(unicodeToCp1252(QChar(0x20AC)), 0x80);
    EXPECT_EQ(unicodeToCp1252(QChar(0x0436)), -1);
}
