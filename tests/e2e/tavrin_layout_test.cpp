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
