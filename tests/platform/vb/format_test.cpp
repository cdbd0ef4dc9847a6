/*
 * Checks the vb layer's formatting, parsing, clock and date arithmetic against fixed expected
 * values. Results that depend on language are pinned with a ScopedRuntimeLocale, and the clock
 * test swaps in a ScopedVirtualClock, so neither the machine's settings nor the current time
 * decides an outcome. Large groups of cases are tables walked by one loop that prints the failing
 * input. Formatting and parsing share one sample moment, so text written one way and read the
 * other must meet at the same value. Where a test declares a second locale, the checks after it
 * run under that one.
 */
#include <gtest/gtest.h>

#include "tests/support/qstring_print.h"

#include "platform/vb/clock.h"
#include "platform/vb/format.h"

using namespace vb;

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Monday 5 January 2026, 14:03:09.
QDateTime sample()
{
    // The day, month and second are single digits and the hour is past noon, so padded and
    // unpadded patterns, and 12-hour and 24-hour ones, give different texts.
    return QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9));
}

} // namespace

TEST(Format, DatePatterns)
{
    ScopedRuntimeLocale us(kUs);
    struct Case {
        const char* pattern;
        const char* want;
    };
    // "mm" is the month unless it follows an hour: "mm/dd/yyyy" starts with 01, while "HH:mm:ss"
    // has 03 in the middle; "nn" is minutes in its own right. "hh" counts to 24 until an AM/PM
    // marker appears, so 14 becomes 02. "w" is 2 because Sunday is 1. "ww" is also 2: 1 January
    // 2026 is a Thursday, so week 1 ends on Saturday the 3rd and the 5th falls in the next.
    const Case cases[] = {
        {"yyyy-MM-dd", "2026-01-05"},
        {"HH:mm:ss", "14:03:09"},
        {"hh:nn:ss", "14:03:09"},
        {"ddd", "Mon"},
        {"dddd", "Monday"},
        {"yyyy-MM-dd  ddd", "2026-01-05  Mon"},
        {"mm/dd/yyyy", "01/05/2026"},
        {"m/d/yy", "1/5/26"},
        {"hh:mm AM/PM", "02:03 PM"},
        {"h:mm am/pm", "2:03 pm"},
        {"h:mm a/p", "2:03 p"},
        {"dddd, mmmm dd, yyyy --", "Monday, January 05, 2026 --"},
        {"mmm d", "Jan 5"},
        {"yyyy/MM/dd HH:mm:ss", "2026/01/05 14:03:09"},
        {"q", "1"},
        {"y", "5"},
        {"w", "2"},
        {"ww", "2"},
        {"\\h\\h hh", "hh 14"},
        {"\"at\" HH", "at 14"},
        {"Short Date", "1/5/2026"},
        {"Long Date", "Monday, January 5, 2026"},
        {"Medium Date", "05-Jan-26"},
        {"Short Time", "14:03"},
        {"Medium Time", "02:03 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(sample(), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.want))
            << c.pattern;
    // Midnight and noon on the 12-hour clock.
    EXPECT_EQ(Format(QTime(0, 5), "h:mm AM/PM"), "12:05 AM");
    EXPECT_EQ(Format(QTime(12, 5), "h:mm AM/PM"), "12:05 PM");
    EXPECT_EQ(Format(QDate(2026, 12, 31), "yyyy-MM-dd ddd"), "2026-12-31 Thu");
    // A null date-time gives empty text, not the zero date.
    EXPECT_EQ(Format(QDateTime()), "");
}

TEST(Format, NamedTimeAndGeneralDateFollowTheLocale)
{
    ScopedRuntimeLocale us(kUs);
    // This text is taken from the code under test, checked at both ends, then reused below as the
    // expected time part.
    const QString longTime = Format(sample(), "Long Time");
    // The locale may put a narrow blank before PM; the digits and the marker are what count.
    EXPECT_TRUE(longTime.startsWith("2:03:09")) << longTime.toStdString();
    EXPECT_TRUE(longTime.endsWith("PM")) << longTime.toStdString();
    // The general form leaves out the half that carries nothing: a midnight time is dropped, and
    // so is the zero date.
    EXPECT_EQ(CStr(sample()), "1/5/2026 " + longTime);
    EXPECT_EQ(CStr(QDateTime(QDate(2026, 1, 5), QTime(0, 0))), "1/5/2026");
    EXPECT_EQ(CStr(QDateTime(zeroDate(), QTime(14, 3, 9))), longTime);
    EXPECT_EQ(Format(sample()), CStr(sample()));
    EXPECT_EQ(Format(sample(), "ttttt"), longTime);

    ScopedRuntimeLocale de(kGerman);
    EXPECT_EQ(dateSeparator(), ".");
    EXPECT_EQ(timeSeparator(), ":");
    // The slash in a pattern stands for the locale's date separator, so it comes out as a dot
    // here.
    EXPECT_EQ(Format(sample(), "yyyy/MM/dd HH:mm:ss"), "2026.01.05 14:03:09");
    EXPECT_EQ(Format(sample(), "Short Date"), "05.01.2026");
    EXPECT_EQ(Format(sample(), "dddd"), "Montag");
}

// Rounding works on the decimal digits as written. The double nearest 1.005 lies slightly below
// it, so rounding the binary value would give 1.00 instead of 1.01. A carry can also move the
// exponent: 9.999 rounds to 10.00 and must print as 1.00E+01. A negative that rounds to zero loses
// its sign.
TEST(Format, NumberPatterns)
{
    ScopedRuntimeLocale us(kUs);
    struct Case {
        double v;
        const char* pattern;
        const char* want;
    };
    // Semicolons split a pattern into positive, negative and zero sections, and the negative
    // section gets the value without its sign, so -5 gives (5). A trailing comma divides by a
    // thousand: 1234567 becomes 1234.567, then 1,235. Digits fill placeholders from the right,
    // around literals: 5551234 gives 555-1234. "#" drops a missing digit but the decimal point
    // stays, hence "5.".
    const Case cases[] = {
        {5, "0", "5"},
        {5, "00", "05"},
        {5, "000", "005"},
        {123, "00", "123"},
        {3.14159, "0.0", "3.1"},
        {0.05, "0.0", "0.1"}, // halves away from zero, on the decimal value
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {1.005, "0.00", "1.01"},
        {1234567.891, "#,##0", "1,234,568"},
        {1234.5, "#,##0.00", "1,234.50"},
        {999.999, "#,##0.00", "1,000.00"},
        {12, "#,##0", "12"},
        {0.256, "0%", "26%"},
        {0.5, "0.0%", "50.0%"},
        {0, "#", ""},
        {0.5, "#.##", ".5"},
        {5, "#.##", "5."},
        {1.5, "#.00", "1.50"},
        {1.5, "0.##", "1.5"},
        {1.0, "0.0#", "1.0"},
        {1234567, "#,##0,", "1,235"},
        {1234567, "0.00E+00", "1.23E+06"},
        {0.000123, "0.0E-00", "1.2E-04"},
        {9.999, "0.00E+00", "1.00E+01"},
        {0, "0.00E+00", "0.00E+00"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {-0.001, "0", "0"},
        {42, "\"#\"0", "#42"},
        {42, "$#,##0.00", "$42.00"},
        {-42, "$#,##0.00", "-$42.00"},
        {5551234, "###-####", "555-1234"},
        {5, "", "5"},
        {1.5, "", "1.5"},
        {1234.5, "Standard", "1,234.50"},
        {3, "Fixed", "3.00"},
        {0.123, "Percent", "12.30%"},
        {12345, "Scientific", "1.23E+04"},
        {1, "Yes/No", "Yes"},
        {0, "On/Off", "Off"},
        {2, "True/False", "True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.v, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.want))
            << c.v << " with " << c.pattern;
    EXPECT_EQ(Format(7, "00"), "07"); // integers and texts that read as numbers
    EXPECT_EQ(Format(QStringLiteral("7"), "00"), "07");
    EXPECT_EQ(Format(QStringLiteral(" 12 "), "000"), "012");
    EXPECT_EQ(Format(true), "True");
}

TEST(Format, SystemNumberFormatAndOtherLocales)
{
    ScopedRuntimeLocale us(kUs);
    // 1536.25 is exact in binary, so this is a true tie and goes away from zero, for the negative
    // value too.
    EXPECT_EQ(FormatNumber(1536.25, 1), "1,536.3");
    EXPECT_EQ(FormatNumber(-1536.25, 1), "-1,536.3");
    EXPECT_EQ(FormatNumber(1234.5), "1,234.50");
    // The optional flags are, in order, leading zero, parentheses for negatives, and digit
    // grouping.
    EXPECT_EQ(FormatNumber(0.5, 1, false), ".5");
    EXPECT_EQ(FormatNumber(-3, 0, true, true), "(3)");
    EXPECT_EQ(FormatNumber(1234.5, 0, true, false, false), "1235");
    EXPECT_EQ(Format(0.5, "General Number"), "0.5");

    ScopedRuntimeLocale de(kGerman);
    // Comma and point in a pattern mark roles, grouping and decimal; the locale supplies the
    // characters printed.
    EXPECT_EQ(Format(1234.5, "#,##0.00"), "1.234,50");
    EXPECT_EQ(FormatNumber(1536.25, 1), "1.536,3");
    EXPECT_EQ(Format(0.5, ""), "0,5");
}

TEST(Format, TextValues)
{
    ScopedRuntimeLocale us(kUs);
    EXPECT_EQ(Format("abc", ">"), "ABC");
    EXPECT_EQ(Format("ABC", "<"), "abc");
    // "@" puts a blank where a character is missing and fills from the right; a leading "!" fills
    // from the left instead. "&" leaves nothing for a missing character.
    EXPECT_EQ(Format("ab", "@@@@"), "  ab");
    EXPECT_EQ(Format("ab", "!@@@@"), "ab  ");
    EXPECT_EQ(Format("ab", "&&&&"), "ab");
    EXPECT_EQ(Format("5551234", "@@@-@@@@"), "555-1234");
    EXPECT_EQ(Format("hello", "0.00"), "hello"); // no number: unchanged
    EXPECT_EQ(Format("hello"), "hello");
    // Text that is no number but reads as a date takes the date pattern.
    EXPECT_EQ(Format("2026-01-05", "dddd"), "Monday");
}

TEST(DateTime, NowDateTimeAndTimerReadTheRuntimeClock)
{
    ScopedVirtualClock clk(QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)));
    EXPECT_EQ(Now(), QDateTime(QDate(2026, 1, 5), QTime(9, 0, 0)));
    // The step is in milliseconds. Timer counts seconds since midnight, so 9 * 3600 + 1.5 gives
    // 32401.5.
    clk->advance(1500);
    EXPECT_EQ(Date(), QDate(2026, 1, 5));
    EXPECT_EQ(Time(), QTime(9, 0, 1, 500));
    EXPECT_DOUBLE_EQ(Timer(), 32401.5);
    // Two seconds from here cross midnight, so the date must move on and Timer must start again
    // from zero.
    clk->setDateTime(QDateTime(QDate(2026, 1, 5), QTime(23, 59, 59)));
    clk->advance(2000);
    EXPECT_EQ(Date(), QDate(2026, 1, 6));
    EXPECT_DOUBLE_EQ(Timer(), 1.0);
    EXPECT_EQ(Format(Now(), "yyyy-MM-dd HH:mm:ss"), "2026-01-06 00:00:01");
}

TEST(DateTime, WeekdaysAndNames)
{
    ScopedRuntimeLocale us(kUs);
    const QDate monday(2026, 1, 5);
    // Days count from 1 at the first day of the week, which is Sunday unless another is passed; 0
    // marks an invalid date.
    EXPECT_EQ(Weekday(monday), 2);
    EXPECT_EQ(Weekday(monday, vbMonday), 1);
    EXPECT_EQ(Weekday(QDate(2026, 1, 4)), vbSunday);
    EXPECT_EQ(Weekday(QDate(2026, 1, 10)), vbSaturday);
    EXPECT_EQ(Weekday(QDate()), 0);
    EXPECT_EQ(WeekdayName(1), "Sunday");
    // The index is relative to the first-day argument, so 1 is Monday here and 7 is Sunday.
    EXPECT_EQ(WeekdayName(1, true, vbMonday), "Mon");
    EXPECT_EQ(WeekdayName(7, false, vbMonday), "Sunday");
    EXPECT_EQ(WeekdayName(8), "");
    EXPECT_EQ(MonthName(1), "January");
    EXPECT_EQ(MonthName(12, true), "Dec");
    EXPECT_EQ(MonthName(13), "");
}

TEST(DateTime, SerialsRunOverAsTheRuntimeDoes)
{
    // Months and days out of range carry into their neighbours. Month 0 is the December before, so
    // month -11 is January 2025, and day 0 is the last day of the previous month.
    EXPECT_EQ(DateSerial(2026, 13, 1), QDate(2027, 1, 1));
    EXPECT_EQ(DateSerial(2026, 3, 0), QDate(2026, 2, 28));
    EXPECT_EQ(DateSerial(2026, 0, 1), QDate(2025, 12, 1));
    EXPECT_EQ(DateSerial(2026, -11, 1), QDate(2025, 1, 1));
    EXPECT_EQ(DateSerial(2026, 1, 32), QDate(2026, 2, 1));
    // Two-digit years are placed in a century: 26 becomes 2026, but 99 becomes 1999.
    EXPECT_EQ(DateSerial(26, 1, 5), QDate(2026, 1, 5));
    EXPECT_EQ(DateSerial(99, 1, 5), QDate(1999, 1, 5));
    EXPECT_FALSE(DateSerial(10000, 1, 1).isValid());
    // Times wrap within one day and drop the extra days. For 10, 90, 61 the minutes carry to 11:30
    // and the seconds to 11:31:01.
    EXPECT_EQ(TimeSerial(25, 0, 0), QTime(1, 0));
    EXPECT_EQ(TimeSerial(0, -1, 0), QTime(23, 59));
    EXPECT_EQ(TimeSerial(10, 90, 61), QTime(11, 31, 1));
}

TEST(DateTime, DateAddAndDateDiff)
{
    // Half a minute before midnight on a month's last day, so small steps cross a day and a month
    // at once.
    const QDateTime late(QDate(2026, 1, 31), QTime(23, 59, 30));
    EXPECT_EQ(DateAdd("d", 1, late), QDateTime(QDate(2026, 2, 1), QTime(23, 59, 30)));
    EXPECT_EQ(DateAdd("s", 45, late), QDateTime(QDate(2026, 2, 1), QTime(0, 0, 15)));
    EXPECT_EQ(DateAdd("n", -60, late), QDateTime(QDate(2026, 1, 31), QTime(22, 59, 30)));
    EXPECT_EQ(DateAdd("h", -24, late), QDateTime(QDate(2026, 1, 30), QTime(23, 59, 30)));
    EXPECT_EQ(DateAdd("m", 1, late).date(), QDate(2026, 2, 28)); // the month's last day
    EXPECT_EQ(DateAdd("q", 1, late).date(), QDate(2026, 4, 30));
    EXPECT_EQ(DateAdd("yyyy", 1, QDateTime(QDate(2024, 2, 29), QTime(0, 0))).date(),
              QDate(2025, 2, 28));
    EXPECT_EQ(DateAdd("ww", 1, late).date(), QDate(2026, 2, 7));
    EXPECT_EQ(DateAdd("D", -31, late).date(), QDate(2025, 12, 31));
    // An unknown interval or a null start yields an invalid result.
    EXPECT_FALSE(DateAdd("x", 1, late).isValid());
    EXPECT_FALSE(DateAdd("d", 1, QDateTime()).isValid());

    const auto at = [](int d, int h, int m, int s = 0) {
        return QDateTime(QDate(2026, 1, d), QTime(h, m, s));
    };
    struct Case {
        const char* interval;
        QDateTime a, b;
        std::int64_t want;
    };
    // Most intervals count boundaries crossed, not time elapsed: 10:59 to 11:01 is one hour
    // although two minutes passed. "ww" counts week starts on Sunday, while "w" counts full spans
    // of seven days, so the 13 days from the 1st to the 14th give 1. An earlier second argument
    // gives a negative count.
    const Case cases[] = {
        {"d", at(5, 23, 0), at(6, 1, 0), 1}, // a midnight passed
        {"d", at(5, 1, 0), at(5, 23, 0), 0},
        {"d", at(6, 0, 0), at(5, 0, 0), -1},
        {"s", at(5, 23, 0), at(6, 1, 0), 7200},
        {"s", at(5, 10, 0, 30), at(5, 10, 0, 29), -1},
        {"h", at(5, 10, 59), at(5, 11, 1), 1},
        {"n", at(5, 10, 59, 59), at(5, 11, 1, 0), 2},
        {"ww", at(3, 12, 0), at(4, 12, 0), 1}, // Saturday to Sunday
        {"ww", at(4, 12, 0), at(10, 12, 0), 0},
        {"w", at(1, 0, 0), at(14, 0, 0), 1},
        {"m", at(31, 0, 0), QDateTime(QDate(2026, 2, 1), QTime(0, 0)), 1},
        {"yyyy", QDateTime(QDate(2025, 12, 31), QTime(23, 59)), at(1, 0, 0), 1},
        {"q", QDateTime(QDate(2025, 12, 31), QTime(0, 0)), at(1, 0, 0), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateDiff(c.interval, c.a, c.b), c.want)
            << c.interval << " " << c.a.toString().toStdString() << " -> "
            << c.b.toString().toStdString();
    EXPECT_FALSE(DateDiff("x", at(1, 0, 0), at(2, 0, 0)).has_value());
    EXPECT_FALSE(DateDiff("d", QDateTime(), at(2, 0, 0)).has_value());
}

TEST(DateTime, TypedDatesAndTimesAreRead)
{
    ScopedRuntimeLocale us(kUs);
    struct Case {
        const char* text;
        QDateTime want;
    };
    const QTime midnight(0, 0);
    // A date alone gets midnight and a time alone gets the zero date. 12 AM is hour 0 and 12 PM
    // stays 12.
    const Case good[] = {
        {"2026-01-05", QDateTime(QDate(2026, 1, 5), midnight)},
        {"2026/01/05 14:03:09", sample()},
        {"2026-1-5 14:03:09", sample()},
        {"1/5/2026", QDateTime(QDate(2026, 1, 5), midnight)},
        {"1/5/26", QDateTime(QDate(2026, 1, 5), midnight)},
        {"1/5/99", QDateTime(QDate(1999, 1, 5), midnight)},
        {"January 5, 2026", QDateTime(QDate(2026, 1, 5), midnight)},
        {"5 Jan 2026", QDateTime(QDate(2026, 1, 5), midnight)},
        {"Monday, January 5, 2026", QDateTime(QDate(2026, 1, 5), midnight)},
        {"  1/5/2026   2:03:09 PM ", sample()},
        {"14:03", QDateTime(zeroDate(), QTime(14, 3))},
        {"2:03 pm", QDateTime(zeroDate(), QTime(14, 3))},
        {"12:00 AM", QDateTime(zeroDate(), QTime(0, 0))},
        {"12:30 PM", QDateTime(zeroDate(), QTime(12, 30))},
        {"3 PM", QDateTime(zeroDate(), QTime(15, 0))},
    };
    for (const auto& c : good) {
        const auto got = CDate(QString::fromUtf8(c.text));
        // Must stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(*got, c.want) << c.text;
        EXPECT_TRUE(IsDate(QString::fromUtf8(c.text))) << c.text;
    }
    // A bare number is no date, and days or hours that don't exist are refused, not carried over
    // as DateSerial would.
    for (const char* bad :
         {"", "abc", "25:00", "2026-13-01", "13:00 PM", "5", "1H30M", "2026-02-30", "10:61"}) {
        EXPECT_FALSE(CDate(QString::fromUtf8(bad)).has_value()) << bad;
        EXPECT_FALSE(IsDate(QString::fromUtf8(bad))) << bad;
    }
    EXPECT_EQ(DateValue("1/5/2026 2:03 PM"), QDate(2026, 1, 5));
    EXPECT_EQ(TimeValue("1/5/2026 2:03 PM"), QTime(14, 3));
    EXPECT_FALSE(DateValue("nonsense").has_value());

    // The date text shown in a list reads back.
    for (int back = 0; back <= 30; ++back) {
        // Thirty days back reaches 6 December 2025, so the round trip covers one- and two-digit
        // days and months and a change of year.
        const QDate d = QDate(2026, 1, 5).addDays(-back);
        EXPECT_EQ(DateValue(Format(d, "Short Date")), d);
    }
    ScopedRuntimeLocale de(kGerman);
    EXPECT_EQ(DateValue("05.01.2026"), QDate(2026, 1, 5));
    EXPECT_EQ(DateValue("5. Januar 2026"), QDate(2026, 1, 5));
}
