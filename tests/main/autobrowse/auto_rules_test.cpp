// The rules of automatic browsing that need no window: site-name completion, display times,
// AutoRefresh intervals and the mode icons of each icon set.

#include "main/autobrowse/auto_browse.h"

#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>

using namespace tavrin;

TEST(AutoBrowseRules, BareSiteNamesAreCompletedAndOtherAddressesKept)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"cnn", "www.cnn.com"},
        {"www.cnn", "www.cnn.com"},
        {"WWW.Cnn", "WWW.Cnn.com"},
        {"cnn.com", "www.cnn.com"},
        {"Cnn.COM", "www.Cnn.COM"},
        {"www.cnn.com", "www.cnn.com"},
        {"news.cnn.com", "news.cnn.com"},
        {"example.org", "example.org"},
        {"http://a.test/x", "http://a.test/x"},
        {"/home/u/page.htm", "/home/u/page.htm"},
        {"C:\\Pics\\a.jpg", "C:\\Pics\\a.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompleteSiteAddress(QString::fromLatin1(c.in)), QString::fromLatin1(c.out))
            << c.in;
}

TEST(AutoBrowseRules, DisplayTimesCountSecondsOrMinutes)
{
    // A trailing s in either case means seconds; a bare number means minutes.
    EXPECT_EQ(DisplayTimeSeconds("30s"), 30);
    EXPECT_EQ(DisplayTimeSeconds("30S"), 30);
    EXPECT_EQ(DisplayTimeSeconds("2"), 120);
    // The fraction counts in full here, 1.5 * 60 = 90, whereas AutoRefresh rounds the same text to
    // two minutes.
    EXPECT_EQ(DisplayTimeSeconds("1.5"), 90);
    EXPECT_EQ(DisplayTimeSeconds(""), 0);
}

TEST(AutoRefreshRules, IntervalsAreAcceptedOnlyInTheirRange)
{
    // Zero seconds means the text is refused. Bare numbers are minutes up to 30, and an s suffix
    // allows at most 59, so "60s" fails although "1" gives the same minute. "1.5" rounds to 120,
    // but "0.5" is refused, not raised to one minute.
    const struct {
        const char* text;
        int seconds;
    } cases[] = {
        {"30s", 30}, {"30S", 30}, {"30", 1800}, {"1", 60}, {"59s", 59}, {"1.5", 120}, {"60s", 0},
        {"31", 0},   {"0.5", 0},  {"0", 0},     {"", 0},   {"abc", 0},  {"-5", 0},    {"s", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoRefreshIntervalSeconds(QString::fromLatin1(c.text)), c.seconds) << c.text;
}

TEST(AutoIndicatorRules, EachIconSetHasItsModeIcons)
{
    // Sets d3 and d8 share one pair of icons.
    const struct {
        const char* set;
        const char* browse;
        const char* refresh;
    } cases[] = {
        {"d2", "autob", "autor"},  {"d3", "autob1", "autor1"}, {"d8", "autob1", "autor1"},
        {"m", "autobm", "autorm"}, {"d9", "a15", "a26"},       {"", "a15", "a26"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutoBrowseIconKey(QString::fromLatin1(c.set)), QString::fromLatin1(c.browse));
        EXPECT_EQ(AutoRefreshIconKey(QString::fromLatin1(c.set)), QString::fromLatin1(c.refresh));
    }
}
