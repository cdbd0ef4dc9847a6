// The lean browser's page script and the reading of its answers, without an engine.
#include "platform/browser/lean_page.h"

#include "platform/browser/page_script.h"

#include <QVariantList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace browser;

namespace {

QVariantList box(QVariant first = 3)
{
    return {first, 120, 800, 600, 784, 600, 784, 3000};
}

QVariantMap answer()
{
    return {{"title", "T"},     {"quirks", false}, {"bodyScroll", "no"},      {"bodyZoom", "150%"},
            {"hasFocus", true}, {"body", box()},   {"documentElement", box()}};
}

// The script carries out the call given, once and before the facts, and asks for the texts
// given; the program's writes are there, and nothing is left to fill in.
TEST(LeanPage, TheScriptCarriesTheCallAndTheTextsAsked)
{
    struct Case {
        const char* call;
        int texts;
        const char* tried;
        const char* textsTest;
    };
    const Case cases[] = {
        {"", 0, "try {  }", "if (0 & 2)"},
        {"focus()", 0, "try { P.focus(); }", "if (0 & 8)"},
        {"scrollTo(0, 120)", kBodyText, "try { P.scrollTo(0, 120); }", "if (2 & 4)"},
        {"", kBodyText | kBodyMarkup | kLeanLists, "try {  }", "if (14 & 8)"},
        {"setInnerHTML(\"CALL TEXTS\")", kLeanLists | 0x100,
         "try { P.setInnerHTML(\"CALL TEXTS\"); }", "if (8 & 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const QString script = leanPageScript(c.call, c.texts);
        EXPECT_EQ(script.count(QLatin1String(c.tried)), 1);
        EXPECT_TRUE(script.contains(QLatin1String(c.textsTest)));
        EXPECT_TRUE(script.contains(pageWriteMembers()));
        QString rest = script;
        rest.remove(QLatin1String(c.tried));
        for (const char* mark : {"PAGE_WRITES", "CALL", "TEXTS"})
            EXPECT_FALSE(rest.contains(QLatin1String(mark))) << mark;
        // Asked again, the same script.
        EXPECT_EQ(leanPageScript(c.call, c.texts), script);
    }
}

TEST(LeanPage, AnAnswerOfTheExpectedShapeIsTaken)
{
    const LeanFacts f = leanFactsOf(answer());
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.title, "T");
    EXPECT_FALSE(f.quirks);
    EXPECT_EQ(f.bodyScroll, "no");
    EXPECT_EQ(f.bodyZoom, "150%");
    EXPECT_TRUE(f.hasFocus);
    EXPECT_EQ(f.body, (ElementBox{3, 120, 800, 600, 784, 600, 784, 3000}));
    EXPECT_EQ(f.documentElement, f.body);
}

TEST(LeanPage, TheTextsComeOnlyWhenAnsweredAsTexts)
{
    // The texts are asked for at the load's end only; a page that answers them with anything
    // but a text leaves them out, and the rest of its answer stands.
    struct Case {
        const char* name;
        QVariant text;
        QVariant markup;
        std::optional<QString> innerText;
        std::optional<QString> innerHTML;
    };
    const Case cases[] = {
        {"none asked", QVariant(), QVariant(), std::nullopt, std::nullopt},
        {"both", "words", "<p>words</p>", "words", "<p>words</p>"},
        {"empty ones", "", "", "", ""},
        {"not texts", 5, QVariantList{"a"}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap m = answer();
        if (c.text.isValid())
            m["innerText"] = c.text;
        if (c.markup.isValid())
            m["innerHTML"] = c.markup;
        const LeanFacts f = leanFactsOf(m);
        ASSERT_TRUE(f.valid);
        EXPECT_EQ(f.innerText, c.innerText);
        EXPECT_EQ(f.innerHTML, c.innerHTML);
    }
}

TEST(LeanPage, AnAnswerOfAnyOtherShapeIsNotTaken)
{
    // What a page that has replaced the things the ask reads could make of the answer.
    struct Case {
        const char* name;
        QVariant answer;
    };
    auto with = [](const char* key, const QVariant& v) {
        QVariantMap m = answer();
        if (v.isValid())
            m[key] = v;
        else
            m.remove(key);
        return QVariant(m);
    };
    const Case cases[] = {
        {"nothing", QVariant()},
        {"a text", QVariant("facts")},
        {"a list", QVariant(QVariantList{1, 2})},
        {"title missing", with("title", QVariant())},
        {"title a number", with("title", 5)},
        {"quirks a text", with("quirks", "yes")},
        {"body a text", with("body", "0,0")},
        {"box of seven", with("body", QVariantList{1, 2, 3, 4, 5, 6, 7})},
        {"box with a text", with("documentElement", box("3"))},
        {"box with a flag", with("documentElement", box(true))},
        {"box with NaN", with("body", box(std::numeric_limits<double>::quiet_NaN()))},
        {"box with infinity", with("body", box(std::numeric_limits<double>::infinity()))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LeanFacts f = leanFactsOf(c.answer);
        EXPECT_FALSE(f.valid);
        EXPECT_EQ(f.title, "");
        EXPECT_EQ(f.body, ElementBox{});
    }
}

TEST(LeanPage, NumbersAndTextsAreClipped)
{
    QVariantMap m = answer();
    m["body"] = box(1e300);
    m["title"] = QString(5 * 1024 * 1024, QLatin1Char('x'));
    const LeanFacts f = leanFactsOf(m);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.body.scrollLeft, 10000000);
    EXPECT_EQ(f.title.size(), 4 * 1024 * 1024);
}

TEST(LeanPage, AnAnswerOvertakenByNewerWritesGivesThePagesSizesAndKeepsWhatTheyWrote)
{
    // The facts as the program's writes left them, from sizes read before the page grew: a
    // scroll to 400 of 1000, the scroll word set to "yes", no zoom, no focus.
    PageFacts written;
    written.bodyScroll = "yes";
    written.documentElement = ElementBox{0, 400, 800, 600, 784, 600, 784, 1000};
    written.body = ElementBox{0, 0, 800, 600, 784, 600, 784, 1000};
    // The page's answer: grown to 3000, scrolled to 120, its words "no" and "150%", focused.
    const LeanFacts standards = leanFactsOf(answer());
    QVariantMap q = answer();
    q["quirks"] = true;
    const LeanFacts quirks = leanFactsOf(q);
    ASSERT_TRUE(standards.valid && quirks.valid);
    struct Case {
        const char* name;
        const LeanFacts& answer;
        LeanPending pending;
        int bodyTop, documentTop; // the scroll positions then
        bool wordsFromAnswer;     // the scroll and zoom words and the focus
    };
    const Case cases[] = {
        {"the latest answer is the page as it stands", standards, {}, 120, 120, true},
        {"a newer write of another kind: the page's position",
         standards,
         {true, {}},
         120,
         120,
         false},
        {"a newer scroll, within the grown page",
         standards,
         {true, QPoint(0, 2000)},
         120,
         2000,
         false},
        {"a newer scroll past the end stops at the page's end",
         standards,
         {true, QPoint(0, 100000)},
         120,
         3000 - 600,
         false},
        {"a newer scroll above the top", standards, {true, QPoint(-5, -5)}, 120, 0, false},
        {"in a quirks page the body scrolls", quirks, {true, QPoint(0, 2000)}, 2000, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageFacts f = written;
        bool quirksMode = false;
        takeLeanAnswer(c.answer, c.pending, &f, &quirksMode);
        EXPECT_EQ(quirksMode, c.answer.quirks);
        EXPECT_EQ(f.documentElement.scrollHeight, 3000);
        EXPECT_EQ(f.body.scrollHeight, 3000);
        EXPECT_EQ(f.body.scrollTop, c.bodyTop);
        EXPECT_EQ(f.documentElement.scrollTop, c.documentTop);
        EXPECT_EQ(f.bodyScroll, c.wordsFromAnswer ? "no" : "yes");
        EXPECT_EQ(f.bodyZoom, c.wordsFromAnswer ? "150%" : "");
        EXPECT_EQ(f.hasFocus, c.wordsFromAnswer);
    }
}

} // namespace
