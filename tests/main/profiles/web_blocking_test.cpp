/*
 * Checks that pages are blocked by keywords in their title, address or content, and that the
 * settings behind this survive saving and loading. The first tests call the matching functions
 * directly, and the next ones go through the four-line settings file: keywords, on/off switch,
 * Level 2, Level 3. The last group navigates in a running window with a fake engine, where a block
 * shows as the block page and as a line in the history file. Settings have to be on disk before
 * the harness starts, because they are read during the start.
 */
#include <gtest/gtest.h>

#include "main/profiles/page_visits.h"
#include "main/profiles/web_blocking.h"
#include "platform/browser/fake_engine.h"
#include "tests/main/profiles/profile_fixture.h"

namespace {

using tavrin::FindContentKeyword;
using tavrin::FindTitleOrAddressKeyword;

// Empty parts are kept: "a,,b" gives three entries, and an empty text gives one empty entry. The
// tests can thus hand in the gaps that a typed list may have.
QStringList words(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// Matching ignores case, and the result is the keyword as it stands in the list, not as the page
// writes it.
TEST(WebBlocking, TitleAndAddressKeywords)
{
    // Spaces count in one direction only. "badword" is found in the title "Bad Word", but "bad
    // word" is not found in "badword". In an address, %20 stands for the space. An empty text is
    // contained in every string, so an empty keyword taken literally would block each page; the
    // rows with gaps expect no such hit.
    const struct {
        const char* keywords;
        const char* title;
        const char* address;
        const char* hit; // nullptr = no block
    } cases[] = {
        {"casino", "Casino Night", "http://a.test/", "casino"},
        {"casino", "Cards", "http://a.test/CaSiNo/", "casino"},
        {"bad word", "badword", "http://a.test/", nullptr},
        {"badword", "Bad Word", "http://a.test/", "badword"},
        {"bad word", "x", "http://a.test/bad%20word", "bad word"},
        {"bad word", "x", "http://a.test/BAD%20WORD", "bad word"},
        {"a,,b", "nothing here", "http://x.test/", nullptr},
        {",zz", "zz top", "http://x.test/", "zz"},
        {"x, ,y", "no", "http://q.test/", nullptr},
        {"", "anything", "http://x.test/", nullptr},
    };
    for (const auto& c : cases) {
        const auto hit = FindTitleOrAddressKeyword(words(c.keywords), QString::fromLatin1(c.title),
                                                   QString::fromLatin1(c.address));
        if (c.hit)
            EXPECT_EQ(hit.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.hit))
                << c.keywords << " / " << c.title;
        else
            EXPECT_FALSE(hit) << c.keywords << " / " << c.title;
    }
}

TEST(WebBlocking, EmptyKeywordsAreDropped)
{
    EXPECT_EQ(tavrin::UsableKeywords(words(",a,, ,b,")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // A lone comma splits into two empty entries, so nothing usable remains.
    EXPECT_TRUE(tavrin::UsableKeywords(words(",")).isEmpty());
}

TEST(WebBlocking, Level2LooksOutsideMarkupLevel3Anywhere)
{
    // The keyword occurs only inside the tag's link here, never in the visible text. That makes
    // the last argument decide: false skips markup, true searches everything.
    const QString inTag = QStringLiteral("<a href=\"http://poker.test/\">cards</a>");
    const QString inText = QStringLiteral("<p>Play POKER now</p>");
    const QStringList k{QStringLiteral("poker")};
    EXPECT_FALSE(FindContentKeyword(k, inTag, false));
    EXPECT_TRUE(FindContentKeyword(k, inTag, true));
    EXPECT_TRUE(FindContentKeyword(k, inText, false));
    EXPECT_TRUE(FindContentKeyword(k, inText, true));
    // A keyword never spans two runs of text around a tag.
    EXPECT_FALSE(FindContentKeyword({QStringLiteral("pokernight")},
                                    QStringLiteral("poker<br>night"), false));
    // An unclosed tag hides what follows it.
    EXPECT_FALSE(FindContentKeyword(k, QStringLiteral("<p class='poker"), false));
}

// However often one keyword occurs inside tags, every keyword is still looked for.
TEST(WebBlocking, RepetitionInsideMarkupDoesNotEndTheCheck)
{
    // Three thousand hits inside tags would use up any small limit on attempts per keyword.
    const QString tags = QStringLiteral("<img alt=\"spam\">").repeated(3000);
    // "spam" comes first in the list, so all its hits within tags have to be passed over before
    // "casino" gets its turn and is found in the paragraph.
    EXPECT_EQ(
        FindContentKeyword(words("spam,casino"), tags + QStringLiteral("<p>casino</p>"), false)
            .value_or(QString()),
        QStringLiteral("casino"));
    EXPECT_EQ(FindContentKeyword(words("spam"), tags, true).value_or(QString()),
              QStringLiteral("spam"));
    EXPECT_FALSE(FindContentKeyword(words("spam"), tags, false));
}

// The last argument picks the wording: false for a hit in title or address, true for one in the
// page's content. Keyword and address go in unchanged, with their capitals and spaces.
TEST(WebBlocking, BlockedLineWording)
{
    EXPECT_EQ(tavrin::BlockedTitle(QStringLiteral("CaSino"), QStringLiteral("Night"),
                                   QStringLiteral("http://a.test/x y"), false),
              QStringLiteral("Web Site Blocked - Keyword Found='CaSino' (Level1), Web Page "
                             "Name='Night', Url='http://a.test/x y'"));
    EXPECT_EQ(
        tavrin::BlockedTitle(QStringLiteral("k"), QStringLiteral("T"), QStringLiteral("u"), true),
        QStringLiteral("Web Site Blocked - Keyword Found='k' in Web Page(Level2 or Level3), "
                       "Web Page Name='T', Url='u'"));
}

// The whole path has to match, though not its case, and it may come as a file address or as a
// plain path. Another host, a query, another folder or a subfolder is enough to refuse a page that
// merely carries the right file name.
TEST(WebBlocking, ProgramPagesAreExactFiles)
{
    const QString d = QStringLiteral("/tmp/data");
    EXPECT_TRUE(tavrin::IsProgramPage(d, QStringLiteral("file:///tmp/data/webblock.htm")));
    EXPECT_TRUE(tavrin::IsProgramPage(d, QStringLiteral("file:///tmp/data/Browsehtm.htm")));
    EXPECT_TRUE(tavrin::IsProgramPage(d, QStringLiteral("file:///tmp/data/BROWSEHTM.HTM")));
    EXPECT_TRUE(tavrin::IsProgramPage(d, QStringLiteral("/tmp/data/Z_JPGQvVIEW_3.htm")));
    for (const char* other :
         {"http://evil.test/webblock.htm", "http://evil.test/?p=webblock.htm",
          "file:///tmp/data/webblock.htm?x=1", "file:///tmp/other/webblock.htm",
          "http://evil.test/Browsehtm.htm", "file:///tmp/data/sub/Z_JPGQvVIEW_1.htm"})
        EXPECT_FALSE(tavrin::IsProgramPage(d, QString::fromLatin1(other))) << other;
}

TEST(WebBlocking, LoadTakesTheFourLines)
{
    tavrin_test::ProfileHarness h;
    vb::writeLines(tavrin::WebBlockingFile(h.d), {QStringLiteral("a,,b c"), QStringLiteral("True"),
                                                  QString(), QStringLiteral("x")});
    h.startAndHandOver();
    const tavrin::ProfileState& p = h.session->profiles;
    EXPECT_TRUE(h.session->core.WebBlockingOn);
    // Loading keeps the empty keyword between the commas. UsableKeywords is what drops such
    // entries.
    EXPECT_EQ(p.BlockedKeywords,
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b c")}));
    EXPECT_EQ(p.BlockLevel3, QStringLiteral("x"));
    // Level 3 brings Level 2 with it, although the file left that line empty.
    EXPECT_EQ(p.BlockLevel2, QStringLiteral("x"));
}

TEST(WebBlocking, SettingsFileIsMadeWhenMissingAndKeepsItsKeywords)
{
    tavrin_test::ProfileHarness h;
    h.startAndHandOver();
    tavrin::TavrinSession& s = *h.session;
    // The test writes no settings file itself, so the first save has to create one, with an empty
    // keyword line.
    s.core.WebBlockingOn = true;
    s.profiles.BlockLevel2 = QStringLiteral("x");
    ASSERT_TRUE(tavrin::SaveWebBlockingSettings(s));
    EXPECT_EQ(*vb::readLines(tavrin::WebBlockingFile(h.d)),
              (QStringList{QString(), QStringLiteral("True"), QStringLiteral("x"), QString()}));
    // One call changes both places: the list in the session and the first line of the file.
    ASSERT_TRUE(tavrin::SetBlockedKeywords(s, QStringLiteral("one,two")));
    EXPECT_EQ(s.profiles.BlockedKeywords,
              (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    // The file is left read-only, so the next save has to get past that attribute. The "False"
    // found on the second line afterwards shows that it did.
    const int attributes = *vb::GetAttr(tavrin::WebBlockingFile(h.d));
    EXPECT_TRUE(attributes & vb::vbReadOnly);
    s.core.WebBlockingOn = false;
    ASSERT_TRUE(tavrin::SaveWebBlockingSettings(s));
    // Saving the switches must not touch the keywords, which stay on the first line as typed.
    EXPECT_EQ(vb::readLines(tavrin::WebBlockingFile(h.d))->value(0), QStringLiteral("one,two"));
    EXPECT_EQ(vb::readLines(tavrin::WebBlockingFile(h.d))->value(1), QStringLiteral("False"));
    // An empty answer stores an empty keyword line; the switches stay.
    ASSERT_TRUE(tavrin::SetBlockedKeywords(s, QStringLiteral(" ")));
    EXPECT_TRUE(s.profiles.BlockedKeywords.isEmpty());
    EXPECT_EQ(*vb::readLines(tavrin::WebBlockingFile(h.d)),
              (QStringList{QString(), QStringLiteral("False"), QStringLiteral("x"), QString()}));
}

// ---- blocking in a running window

struct BlockingWindow : tavrin_test::ProfileHarness {
    // The settings are written before the start, with blocking switched on. The clock then moves
    // on so that timed work left from the start is done before a test navigates.
    explicit BlockingWindow(const QString& keywords, const QString& level2 = {},
                            const QString& level3 = {})
    {
        vb::writeLines(tavrin::WebBlockingFile(d),
                       {keywords, QStringLiteral("True"), level2, level3});
        startAndHandOver();
        clock->advance(1000);
    }
    // The cast is unchecked and relies on the harness giving the window fake engines.
    browser::FakeEngine& engine1()
    {
        return *static_cast<browser::FakeEngine*>(main().WebBrowser1->engine());
    }
    // Reads the file anew on each call, so a test sees what was logged up to that moment. A
    // missing file gives an empty list.
    QStringList history() { return vb::readLines(tavrin::HistoryFile(d)).value_or(QStringList()); }
};

TEST(WebBlockingWindow, BlockedAddressIsNeverRequestedAndTheBlockPageShows)
{
    BlockingWindow w(QStringLiteral("casino"));
    // The page exists for the engine, so without blocking it would load and the test would fail.
    w.web.addPage(tavrin_test::Page(QStringLiteral("http://casino.test/"), QStringLiteral("Win")));
    // Forgets the calls made during the start, leaving only those of this navigation.
    w.engine1().clearCalls();
    w.main().WebBrowser1->Navigate2(QStringLiteral("http://casino.test/"));
    w.clock->advance(1000);
    const QStringList calls = w.engine1().calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("Canceled http://casino.test/")))
        << calls.join('\n').toStdString();
    EXPECT_TRUE(tavrin::IsBlockPage(w.d, w.main().WebBrowser1->LocationURL()))
        << w.main().WebBrowser1->LocationURL().toStdString();
    const QStringList hist = w.history();
    // Stops here on an empty history, since last() needs at least one line.
    ASSERT_FALSE(hist.isEmpty());
    EXPECT_TRUE(
        hist.last().contains(QStringLiteral("Web Site Blocked - Keyword Found='casino' (Level1)")));
    EXPECT_TRUE(hist.last().endsWith(QStringLiteral(" -- http://casino.test/")));
    // The block page itself is not logged as a visit.
    EXPECT_FALSE(hist.last().contains(QStringLiteral("Web Blocker")));
}

TEST(WebBlockingWindow, Level3KeywordInThePageIsReplacedAfterItLoads)
{
    BlockingWindow w(QStringLiteral("poker"), QStringLiteral("x"), QStringLiteral("x"));
    // Neither title nor address contains "poker"; only the link inside the tag does. The page
    // therefore has to load first, and only the Level 3 search can find the word.
    w.web.addPage(tavrin_test::Page(QStringLiteral("http://cards.test/"), QStringLiteral("Cards"),
                                    QStringLiteral("<a href=\"http://poker.test/\">play</a>")));
    w.main().WebBrowser1->Navigate2(QStringLiteral("http://cards.test/"));
    w.clock->advance(1000);
    EXPECT_TRUE(tavrin::IsBlockPage(w.d, w.main().WebBrowser1->LocationURL()));
    EXPECT_TRUE(w.history().join('\n').contains(
        QStringLiteral("Keyword Found='poker' in Web Page(Level2 or Level3)")));
}

TEST(WebBlockingWindow, StoppedLoggingStopsBlocking)
{
    BlockingWindow w(QStringLiteral("casino"));
    // The same keyword and address as in the first window test, with this menu item checked as the
    // only difference, now end on the page itself.
    w.main().mnusthist->setChecked(true);
    w.web.addPage(tavrin_test::Page(QStringLiteral("http://casino.test/"), QStringLiteral("Win")));
    w.main().WebBrowser1->Navigate2(QStringLiteral("http://casino.test/"));
    w.clock->advance(1000);
    EXPECT_EQ(w.main().WebBrowser1->LocationURL(), QStringLiteral("http://casino.test/"));
}

} // namespace
