// A person keeps a page among the favorites and finds it again the next day.
#include "tests/e2e/tavrin_journey.h"

#include <QFile>

namespace e2e {
namespace {

class TavrinFavorites : public TavrinJourney {
protected:
    void SetUp() override
    {
        server.page(QStringLiteral("/keep.html"), QStringLiteral("Zz Kept page"),
                    QStringLiteral("<h1>Kept</h1>"));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
    }
    // The favorites list's last entry: the lowest line of dark text in the list.
    QPoint lastFavorite() const
    {
        const QRect list(at(100, 150), QSize(90, 300));
        const QImage shot = desktop.grab(list);
        int last = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 90)
                    last = y;
        return last < 0 ? QPoint() : list.topLeft() + QPoint(30, last - 4);
    }
    QPoint favoritesButton() const { return at(518, 49); }
};

// Opens a page, shows the favorites with the toolbar's Favorites button, clicks Add Favorite and
// accepts the name offered; closes Tavrin from the window manager and starts it again; shows
// the favorites and clicks the new entry: the page opens.
TEST_F(TavrinFavorites, AddCloseStartAgainAndOpenWithAClick)
{
    // Without a profile the favorites shown are another browser's: the person first makes a
    // profile of their own.
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    goTo(server.url(QStringLiteral("/keep.html")));
    ASSERT_TRUE(
        waitUntil([&] { return title().startsWith(QStringLiteral("Zz Kept page - ")); }, 20s))
        << why();
    desktop.click(favoritesButton());
    desktop.settledGeometry(window);
    desktop.click(at(48, 113)); // Add Favorite
    const WindowId name =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("^Tavrin$")), 10s);
    ASSERT_NE(name, 0u) << "no name was asked for";
    desktop.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(name); }, 10s));

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    const int asked = int(server.requests().count(QStringLiteral("/keep.html")));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    desktop.click(favoritesButton());
    QPoint entry;
    ASSERT_TRUE(waitUntil([&] { return !(entry = lastFavorite()).isNull(); }, 10s))
        << "the favorites list is empty";
    screenshot(QStringLiteral("tavrin_wm_favorites_area"));
    desktop.click(entry);
    EXPECT_TRUE(
        waitUntil([&] { return title().startsWith(QStringLiteral("Zz Kept page - ")); }, 20s))
        << why();
    EXPECT_GT(server.requests().count(QStringLiteral("/keep.html")), asked);
}

} // namespace
} // namespace e2e
