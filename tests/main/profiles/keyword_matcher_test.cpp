/*
 * Holds the keyword matcher to one rule, that the earliest keyword in the list wins wherever it
 * stands in the text, first with fixed cases and then against a plain search on random input.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "main/profiles/keyword_matcher.h"

namespace {

// The first keyword of the list that occurs, found the slow way.
std::optional<int> naive(const QStringList& keywords, const QString& text)
{
    // List order decides, not the place in the text. Empty keywords are skipped because contains()
    // is true for an empty string, which would let them win at once.
    for (int i = 0; i < keywords.size(); ++i)
        if (!keywords[i].isEmpty() && text.contains(keywords[i]))
            return i;
    return std::nullopt;
}

TEST(KeywordMatcher, FirstKeywordOfTheListWinsWhereverItOccurs)
{
    struct Case {
        QStringList keywords;
        const char* text;
        std::optional<int> found;
    } cases[] = {
        {{"CASINO"}, "A CASINO NIGHT", 0},
        {{"NIGHT", "CASINO"}, "CASINO NIGHT", 0},
        {{"", "A"}, "BAD", 1},
        {{"HERS", "HIS", "SHE", "HE"}, "USHERS", 0},
        {{"ABCD", "BC"}, "XABCX", 1},
        {{"AAB"}, "AAAAB", 0},
        {{"X"}, "", std::nullopt},
        {{}, "ANY", std::nullopt},
        {{"BAD WORD"}, "BADWORD", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tavrin::KeywordMatcher(c.keywords).firstFound(QString::fromLatin1(c.text)),
                  c.found)
            << c.text;
}

TEST(KeywordMatcher, AgreesWithASearchPerKeyword)
{
    // The fixed seed gives the same rounds on each run, so a failing one can be repeated.
    QRandomGenerator random(7);
    const auto word = [&](int maxLength) {
        QString w;
        const int n = 1 + int(random.bounded(maxLength));
        for (int i = 0; i < n; ++i)
            w += QChar(u'A' + char16_t(random.bounded(3))); // a small alphabet makes overlaps
        return w;
    };
    for (int round = 0; round < 300; ++round) {
        QStringList keywords;
        // The bound is drawn anew on each pass, so lists hold one to eight keywords and lean
        // towards the short ones.
        for (int i = 0; i < 1 + int(random.bounded(8)); ++i)
            keywords << word(5);
        const QString text = word(40);
        EXPECT_EQ(tavrin::KeywordMatcher(keywords).firstFound(text), naive(keywords, text))
            << keywords.join(QLatin1Char(',')).toStdString() << " in " << text.toStdString();
    }
}

} // namespace
