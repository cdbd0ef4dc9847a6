// The pool through which browsers keep their pages' texts: equal texts kept once.

#include "platform/browser/page_texts.h"

#include <gtest/gtest.h>

#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using browser::sharedPageText;

namespace {

// A text made anew each time, as each report from a page brings it.
QString fresh(const QString& text)
{
    return QString(text.constData(), text.size());
}

const QString kPage =
    QString("<p>A page's body, long enough to be worth keeping once. ").repeated(3);

} // namespace

TEST(PageTexts, EqualTextsAreKeptOnceAndOthersAsTheyCame)
{
    const QString first = sharedPageText(fresh(kPage));
    const QString second = sharedPageText(fresh(kPage));
    EXPECT_EQ(second, kPage);
    EXPECT_EQ(second.constData(), first.constData());

    // As long, but another text: its own, and the first stays as it was.
    QString other = fresh(kPage);
    other[10] = QLatin1Char('#');
    const QString third = sharedPageText(other);
    EXPECT_EQ(third, other);
    EXPECT_EQ(third.constData(), other.constData());
    EXPECT_EQ(first, kPage);

    // Shorter texts come back as they are.
    const QString title = fresh("A title");
    EXPECT_EQ(sharedPageText(title).constData(), title.constData());
    EXPECT_NE(sharedPageText(fresh("A title")).constData(), title.constData());
}

TEST(PageTexts, APageThatChangesGetsItsOwnTextAndTheOthersKeepTheirs)
{
    // Two browsers on one page, then the first page's text changes.
    QString browser1 = sharedPageText(fresh(kPage));
    const QString browser2 = sharedPageText(fresh(kPage));
    ASSERT_EQ(browser1.constData(), browser2.constData());
    browser1 = sharedPageText(fresh(kPage + "changed"));
    EXPECT_EQ(browser1, kPage + "changed");
    EXPECT_NE(browser1.constData(), browser2.constData());
    EXPECT_EQ(browser2, kPage);
    // A third browser on the first page gets the second's copy.
    EXPECT_EQ(sharedPageText(fresh(kPage)).constData(), browser2.constData());
}

TEST(PageTexts, ATextNoBrowserHoldsIsNotKept)
{
    {
        const QString held = sharedPageText(fresh(kPage + "once"));
    }
    // Nobody holds the text now: an equal one that comes is kept as it came, not an old copy
    // (the old one, still alive while the new one is made, has another address).
    const QString again = fresh(kPage + "once");
    const QString kept = sharedPageText(again);
    EXPECT_EQ(kept.constData(), again.constData());
}

TEST(PageTexts, OnlyTheLastFewTextsAreLookedAt)
{
    // Seventeen texts held at once: the first is no longer looked at.
    std::vector<QString> held;
    for (int i = 0; i < 17; ++i)
        held.push_back(sharedPageText(fresh(kPage + QString::number(i))));
    EXPECT_NE(sharedPageText(fresh(kPage + "0")).constData(), held[0].constData());
    EXPECT_EQ(sharedPageText(fresh(kPage + "16")).constData(), held[16].constData());
}

#ifdef __GLIBC__
TEST(PageTexts, ALargeTextIsLetGoOnceNoBrowserHoldsItEvenIfOnlyTitlesCome)
{
    // A large page's markup (2 MB as the program keeps it), shown by one browser that then
    // moves on to pages whose texts are all short (their titles).
    const QString large = QString("<p>A large page's markup. ").repeated(40000);
    // In use, in the heap or mapped on its own.
    const auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    QString browser = sharedPageText(fresh(large));
    const std::size_t held = inUse();
    browser = sharedPageText(fresh("The next page's title"));
    // The first title after that lets it go.
    (void)sharedPageText(fresh("Another title"));
    const std::size_t after = inUse();
    EXPECT_LT(after + std::size_t(large.size()) * sizeof(QChar) / 2, held)
        << "in use " << held << " bytes while held, " << after << " after";
}
#endif
