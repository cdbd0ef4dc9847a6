#include "main/browsing/address_text.h"

#include "platform/vb/text_file.h"
#include "tests/support/temp_env.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

struct CompletionCase {
    const char* typed;
    const char* navigated;
};

// What Go makes of a typed text (after the leading "http://" is gone).
const CompletionCase kCompletion[] = {
    {"google", "www.google.com"},
    {"www.google", "www.google.com"},
    {"WWW.Google", "WWW.Google.com"},
    {"google.com", "www.google.com"},
    {"google.COM/news?x=1", "www.google.COM/news?x=1"},
    {"google.community", "www.google.community"}, // ".COM" as the start of a longer word
    {"www.google.com", "www.google.com"},
    {"www.comics", "www.comics"}, // holds ".COM": neither ending is added
    {"www.example.org", "www.example.org"},
    {"example.org", "example.org"},
    {"HTTPS://example.com", "HTTPS://example.com"},
    {"HTTPS://intranet", "HTTPS://intranet"},
    {"https://a.com/?u=http://b.com", "https://a.com/?u=http://b.com"},
    {"localhost/page", "localhost/page"},
    {"/home/user/page.htm", "/home/user/page.htm"},
};

} // namespace

TEST(AddressCompletion, FollowsTheCompletionTable)
{
    // EXPECT_EQ lets the loop go on after a failing row, and the typed text in the message tells
    // which row it was.
    for (const auto& c : kCompletion)
        EXPECT_EQ(CompleteAddress(QString::fromUtf8(c.typed)), QString::fromUtf8(c.navigated))
            << c.typed;
}

TEST(AddressCompletion, OnlyALeadingHttpIsRemoved)
{
    EXPECT_EQ(StripLeadingHttp("http://google"), "google");
    EXPECT_EQ(StripLeadingHttp("HTTP://google"), "google");
    EXPECT_EQ(StripLeadingHttp("Http://google"), "google");
    // "https" starts with the same four letters, so the match has to take in the "://" as well.
    EXPECT_EQ(StripLeadingHttp("https://google"), "https://google");
    // An address in the query stays whole: the page it goes to is the one the user typed.
    const QString redirect = "example.org/go?to=http://other.org/x";
    EXPECT_EQ(StripLeadingHttp(redirect), redirect);
    // Both steps run in the order a typed text takes: strip first, then complete.
    EXPECT_EQ(CompleteAddress(StripLeadingHttp(redirect)), redirect);
    EXPECT_EQ(StripLeadingHttp("http://a.org/?u=http://b.org"), "a.org/?u=http://b.org");
}

TEST(AddressCompletion, StoredForm)
{
    EXPECT_EQ(StoredAddressForm("http://www.a.com/"), "www.a.com");
    EXPECT_EQ(StoredAddressForm("HTTP://www.a.com/x/"), "www.a.com/x");
    EXPECT_EQ(StoredAddressForm("www.a.com/my%20page"), "www.a.com/my page");
    EXPECT_EQ(StoredAddressForm("file:///home/u/a%20b.htm"), "/home/u/a b.htm");
    EXPECT_EQ(StoredAddressForm("a.org/?u=http://b.org"), "a.org/?u=http://b.org");
    EXPECT_EQ(StoredAddressForm("https://a.org"), "https://a.org");
}

TEST(AddressCompletion, AddressAfterTitle)
{
    EXPECT_EQ(AddressAfterTitle("News -- www.a.com"), "www.a.com");
    // The last " -- " counts, so a title may hold the separator itself.
    EXPECT_EQ(AddressAfterTitle("A -- B -- www.b.com"), "www.b.com");
    EXPECT_EQ(AddressAfterTitle("www.c.com"), "www.c.com");
}

TEST(UrlAliases, ExactCaseSensitiveFirstMatchUntilAnEmptyLine)
{
    test_support::TempEnv env;
    const QString file = env.path("urlalias.txt");
    // An ASSERT, because without the file the EXPECT_FALSE checks below would pass for the wrong
    // reason.
    ASSERT_TRUE(
        vb::writeLines(file, {"news^www.news.example", "mail^www.mail.example",
                              "news^www.second.example", "bad line", "", "late^www.late.example"}));

    EXPECT_EQ(LookUpUrlAlias(file, "news"), QString("www.news.example")); // the first one
    EXPECT_EQ(LookUpUrlAlias(file, "mail"), QString("www.mail.example"));
    EXPECT_FALSE(LookUpUrlAlias(file, "NEWS"));     // case-sensitive
    EXPECT_FALSE(LookUpUrlAlias(file, "new"));      // whole text only
    EXPECT_FALSE(LookUpUrlAlias(file, "news "));    // whole text only
    EXPECT_FALSE(LookUpUrlAlias(file, "late"));     // behind the empty line
    EXPECT_FALSE(LookUpUrlAlias(file, "bad line")); // a line without "^" is no alias
    // A missing file is simply a miss.
    EXPECT_FALSE(LookUpUrlAlias(env.path("missing.txt"), "news"));
}

TEST(UrlAliases, OnlyThePartBeforeASecondCaretIsTheAddress)
{
    test_support::TempEnv env;
    const QString file = env.path("urlalias.txt");
    ASSERT_TRUE(vb::writeLines(file, {"q^www.q.example/?a^b"}));
    EXPECT_EQ(LookUpUrlAlias(file, "q"), QString("www.q.example/?a"));
}
