/*
 * Checks the numeric and text conversions against inputs with known results, then the random
 * sequence and resumeNext. Val takes the number it finds at the start of a text, whereas CInt and
 * CLng need the whole text to be one and throw vb::Error otherwise; their try forms return an
 * empty optional instead. The random generator keeps its state between calls, so its test resets
 * it before and after.
 */
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include <cmath>
#include <set>

#include "platform/vb/convert.h"
#include "platform/vb/error.h"

using namespace vb;

TEST(Convert, ValReadsTheLeadingNumberAndIgnoresBlanks)
{
    struct Case {
        QString text;
        double want;
    };
    // Hex of up to four digits reads as a signed 16-bit value: &HFFFF is -1 and &H8000 is -32768.
    // &H10000 needs a wider type and stays 65536, while &HFFFFFFFF fills 32 bits and is -1 again.
    const Case cases[] = {
        {" 1200 ", 1200},   {"-5 ", -5},
        {"  12abc", 12},    {"1 2 3", 123}, // blanks inside are skipped too
        {"3.5.1", 3.5},     {".5", 0.5},
        {"-.25x", -0.25},   {"+7", 7},
        {"1E3", 1000},      {"1.5D2", 150},
        {"2E", 2},          {"1,000", 1},
        {"abc", 0},         {"", 0},
        {"-", 0},           {"&HFF", 255},
        {"&hff", 255},      {"&HFFFF", -1},
        {"&H8000", -32768}, {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, {"&H1FFFFFFFF", 0}, // out of range: nothing
        {"&O17", 15},       {"&17", 15},
        {"1E999", 0},       {"\t 42\n", 42},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.want) << c.text.toStdString();
}

TEST(Convert, IntegerConversionsRoundHalvesToEvenAndRefuseOverflow)
{
    struct Case {
        double v;
        int want;
    };
    const Case cases[] = {{0.5, 0},    {1.5, 2},         {2.5, 2},        {3.5, 4},
                          {-0.5, 0},   {-1.5, -2},       {-2.5, -2},      {2.4999, 2},
                          {2.5001, 3}, {32767.4, 32767}, {-32768, -32768}};
    for (const auto& c : cases)
        EXPECT_EQ(CInt(c.v), c.want) << c.v;
    // The range counts after rounding: 32767.4 in the table passes, but 32767.5 ties to the even
    // neighbour and overflows.
    EXPECT_THROW(CInt(32767.5), Error); // rounds to 32768
    EXPECT_THROW(CInt(40000.0), Error);
    EXPECT_THROW(CInt(NAN), Error);
    EXPECT_EQ(CLng(40000.5), 40000);
    EXPECT_EQ(CLng(-2147483648.0), std::int32_t(-2147483647 - 1));
    EXPECT_THROW(CLng(3e9), Error);
    try {
        CInt(99999.0);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errOverflow);
        EXPECT_EQ(e.description(), "Overflow");
    }
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    // Ties go to the even last digit at the place asked for: 2.675 is 267.5 hundredths and becomes
    // 268, while 2.665 is 266.5 and becomes 266.
    EXPECT_DOUBLE_EQ(Round(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(Round(2.665, 2), 2.66);
    EXPECT_DOUBLE_EQ(Round(-1.25, 1), -1.2);
    EXPECT_DOUBLE_EQ(Round(1.23456, 3), 1.235);
    EXPECT_DOUBLE_EQ(Round(9.995, 2), 10.0);
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.9), 2);
}

TEST(Convert, StrictConversionsRefuseTextThatIsNoNumber)
{
    EXPECT_EQ(CInt(" 12 "), 12);
    EXPECT_EQ(CInt("2.5"), 2);
    EXPECT_EQ(CInt("&HFF"), 255);
    EXPECT_EQ(CInt("-7"), -7);
    EXPECT_DOUBLE_EQ(CDbl("1.5E2"), 150);
    EXPECT_FLOAT_EQ(CSng("0.25"), 0.25f);
    // Val would take 130 from "130M" or 12 from "12abc"; here anything left over after the number,
    // or no number at all, refuses the text.
    for (const char* bad : {"", " ", "130M", "1H30M", "12abc", "abc", "1E", ".", "1 2", "--1"}) {
        EXPECT_FALSE(tryCInt(bad).has_value()) << bad;
        EXPECT_FALSE(IsNumeric(bad)) << bad;
        try {
            CLng(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), errTypeMismatch) << bad;
        }
    }
    EXPECT_FALSE(tryCInt("40000").has_value()); // overflow, not a mismatch
    EXPECT_EQ(tryCLng("40000"), 40000);
    EXPECT_TRUE(IsNumeric(" -1.5e3 "));
    EXPECT_TRUE(IsNumeric("&H1F"));
}

TEST(Convert, CBoolReadsTrueFalseAndNumbers)
{
    EXPECT_TRUE(CBool("True"));
    EXPECT_FALSE(CBool("False"));
    EXPECT_TRUE(CBool("true"));
    EXPECT_FALSE(CBool(" FALSE "));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_FALSE(CBool("0"));
    EXPECT_TRUE(CBool(" 2 "));
    EXPECT_THROW(CBool("yes"), Error);
    EXPECT_THROW(CBool(""), Error);
    EXPECT_FALSE(tryCBool("x").has_value());
    EXPECT_EQ(tryCBool("True"), true);
    // Any value but zero is true, without rounding to an integer first, which would make 0.1
    // false.
    EXPECT_TRUE(CBool(0.1));
    EXPECT_FALSE(CBool(0.0));
}

TEST(Convert, NumberTextHasTheBlanksOfTheRuntime)
{
    EXPECT_EQ(PrintNumber(5), " 5 ");
    EXPECT_EQ(PrintNumber(-5), "-5 ");
    EXPECT_EQ(PrintNumber(0), " 0 ");
    EXPECT_EQ(PrintNumber(1200), " 1200 ");
    EXPECT_EQ(PrintNumber(0.5), " .5 ");
    EXPECT_EQ(PrintNumber(-0.5), "-.5 ");
    EXPECT_EQ(PrintNumber(2.25f), " 2.25 ");
    EXPECT_EQ(PrintNumber(0.1f), " .1 "); // a Single keeps 7 digits
    EXPECT_EQ(PrintNumber(std::int64_t(3000000000)), " 3000000000 ");
    EXPECT_EQ(PrintNumber(qint64(-3000000000LL)), "-3000000000 "); // every integer type
    EXPECT_EQ(CStr(std::size_t(7)), "7");
    EXPECT_EQ(Str(short(-2)), "-2");
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(-5), "-5");
    EXPECT_EQ(Str(1.5), " 1.5");
    EXPECT_EQ(CStr(5), "5");
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(-0.5), "-0.5");
    EXPECT_EQ(CStr(1.0 / 3.0), "0.333333333333333");
    // Fifteen digits are the most written in full: 1e15 has sixteen and switches to an exponent,
    // 123456789012345 just fits.
    EXPECT_EQ(CStr(1e15), "1E+15");
    EXPECT_EQ(CStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(CStr(1.5e-7), "1.5E-07");
    EXPECT_EQ(CStr(-0.0), "0");
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(CStr(false), "False");
    // Only numbers bring blanks, a sign place before and one blank after: "w=", " 5 ", "x", "-3 "
    // and "True" are joined as they are.
    EXPECT_EQ(PrintText(QStringLiteral("w="), 5, QStringLiteral("x"), -3, true), "w= 5 x-3 True");
    // What is written reads back through Val.
    for (double v : {0.0, 5.0, -5.0, 1200.0, 0.5, -12.75, 32767.0})
        EXPECT_DOUBLE_EQ(Val(PrintNumber(v)), v) << v;
}

TEST(Convert, HexAndOctWriteTheRuntimeWidths)
{
    EXPECT_EQ(Hex(255), "FF");
    EXPECT_EQ(Hex(0), "0");
    // The width follows the value, not the argument's type: -1 fits 16 bits and gives four digits,
    // whereas -40000 lies below -32768 and is written as 32 bits.
    EXPECT_EQ(Hex(-1), "FFFF");
    EXPECT_EQ(Hex(-40000), "FFFF63C0");
    EXPECT_EQ(Hex(0x1234ABCD), "1234ABCD");
    EXPECT_EQ(Oct(8), "10");
    EXPECT_EQ(Oct(-1), "177777");
}

TEST(Convert, RndRepeatsItsSequenceEveryRunUnlessReseeded)
{
    resetRnd();
    const float a = Rnd(), b = Rnd(), c = Rnd();
    resetRnd();
    EXPECT_EQ(Rnd(), a);
    EXPECT_EQ(Rnd(), b);
    EXPECT_EQ(Rnd(), c);
    EXPECT_EQ(Rnd(0.f), c); // zero repeats the last value
    // Values stay in [0, 1) and spread over the range.
    std::set<int> tenths;
    for (int i = 0; i < 1000; ++i) {
        const float r = Rnd();
        ASSERT_GE(r, 0.f);
        ASSERT_LT(r, 1.f);
        // Sorts each value by its first decimal, so ten entries mean that every tenth of the range
        // was hit.
        tenths.insert(int(r * 10));
    }
    EXPECT_EQ(tenths.size(), 10u);
    // A negative argument restarts a repeatable sequence.
    const float s1 = Rnd(-3.f), s2 = Rnd();
    EXPECT_EQ(Rnd(-3.f), s1);
    EXPECT_EQ(Rnd(), s2);
    Randomize(12345.678);
    const float r1 = Rnd();
    Randomize(99999.5);
    EXPECT_NE(Rnd(), r1);
    resetRnd();
}

TEST(Convert, ResumeNextSwallowsAFailingStep)
{
    int done = 0;
    // CInt throws before the addition happens, so done stays 0 and the next step alone makes it 2.
    // Overflow does not count as a programming error, so swallowing it leaves this test passing.
    EXPECT_FALSE(resumeNext([&] { done += CInt(1e9); }));
    EXPECT_TRUE(resumeNext([&] { done += CInt(2.0); }));
    EXPECT_EQ(done, 2);
}
