// A person at Tavrin's default window: the search box beside the address box takes a search,
// and a toolbar band dragged onto a row of its own pushes the page down instead of covering it.
#include "tests/e2e/support/screen_text.h"
#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinLayout : public TavrinJourney {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startTavrin()); }

    // The place on the screen of the word of the bars (the top `rows` of the client area)
    // that starts with `word`, on the lowest row that has one, leftmost there (the band
    // captions stand left of the buttons that may share their word); null when none is read.
    QRect barWord(const QString& word, int rows = 140) const
    {
        const QRect area(client().topLeft(), QSize(client().width(), rows));
        QRect found;
        waitUntil(
            [&] {
                for (const auto& [text, place] : readWords(desktop.grab(area), area.topLeft())) {
                    if (!text.startsWith(word))
                        continue;
                    const bool lower = found.isNull() || place.center().y() > found.bottom();
                    const bool sameRowLeft = !found.isNull() &&
                                             qAbs(place.center().y() - found.center().y()) < 6 &&
                                             place.left() < found.left();
                    if (lower || sameRowLeft)
                        found = place;
                }
                return !found.isNull();
            },
            10s);
        return found;
    }
    // The longest run of white pixels on screen row `y` between x `from` and `to`.
    std::pair<int, int> whiteRun(int y, int from, int to) const
    {
        const QImage row = desktop.grab(QRect(from, y, to - from, 1));
        int best = 0, bestStart = 0, run = 0;
        for (int x = 0; x < row.width(); ++x) {
            run = row.pixel(x, 0) == qRgb(255, 255, 255) ? run + 1 : 0;
            if (run > best) {
                best = run;
                bestStart = from + x - run + 1;
            }
        }
        return {bestStart, best};
    }
};

// Beside the caption "Search:" on the address row stands a white box a person can click into
// and type a search: at least 150 pixels of it, with the words typed showing in it.
TEST_F(TavrinLayout, TheDefaultWindowHasASearchBoxToTypeIn)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to find the captions";
    const QRect caption = barWord(QStringLiteral("Search"));
    ASSERT_FALSE(caption.isNull())
        << "no \"Search:\" caption on the bars: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("bars")).toStdString();
    const int right = client().right();
    // Rows just above the words, where the box's grey hint text does not break its white.
    int start = 0, width = 0;
    for (int y = caption.top() - 3; y <= caption.top(); ++y) {
        const auto [s, w] = whiteRun(y, caption.right() + 2, right);
        if (w > width) {
            start = s;
            width = w;
        }
    }
    EXPECT_GE(width, 150)
        << "the search band holds no box to type in: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("no-search-box")).toStdString();
    if (width < 40)
        return;
    desktop.click(QPoint(start + width / 2, caption.center().y()));
    desktop.type(QStringLiteral("penguins"));
    const QRect box(start, caption.top() - 4, width, caption.height() + 8);
    EXPECT_TRUE(waitUntil(
        [&] { return readText(desktop.grab(box)).contains(QStringLiteral("penguins")); }, 10s))
        << "the words typed do not show in the search box: "
        << desktop.keep(desktop.grab(box), QStringLiteral("search-box")).toStdString();
    screenshot(QStringLiteral("tavrin_layout_search_box"));
}

// The person drags the "Usr>>" band by its gripper below the last row of bands: a row of its
// own opens, and the window is laid out again at once: the first line of the start page is
// still in sight below the bars, not covered by the new row.
TEST_F(TavrinLayout, ABandDraggedOntoANewRowPushesThePageDown)
{
    if (!haveOcr())
        GTEST_SKIP() << "no OCR to find the captions";
    const QRect user = barWord(QStringLiteral("Usr"));
    ASSERT_FALSE(user.isNull())
        << desktop.keep(desktop.grab(client()), QStringLiteral("bars")).toStdString();
    // The start page's first line, the program's name and version, right under the bars.
    const QRect pageTop(client().left(), client().top() + 110, 500, 60);
    ASSERT_TRUE(waitUntil(
        [&] { return readText(desktop.grab(pageTop)).contains(QStringLiteral("Version")); }, 20s))
        << desktop.keep(desktop.grab(client()), QStringLiteral("start-page")).toStdString();
    // The gripper stands just left of the caption.
    const QPoint gripper(user.left() - 5, user.center().y());
    desktop.drag(gripper, QPoint(client().left() + 40, user.bottom() + 22), 8);
    // The band now starts a row of its own at the left edge.
    QRect moved;
    EXPECT_TRUE(waitUntil(
        [&] {
            moved = barWord(QStringLiteral("Usr"), 170);
            return !moved.isNull() && moved.top() > user.bottom();
        },
        10s))
        << "the band did not move to a new row: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("after-drag")).toStdString();
    const QRect below(client().left(), moved.bottom() + 8, 500, 70);
    EXPECT_TRUE(waitUntil(
        [&] { return readText(desktop.grab(below)).contains(QStringLiteral("Version")); }, 10s))
        << "the new row covers the top of the page: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("page-covered")).toStdString();
    screenshot(QStringLiteral("tavrin_layout_band_on_new_row"));
}

} // namespace
} // namespace e2e
