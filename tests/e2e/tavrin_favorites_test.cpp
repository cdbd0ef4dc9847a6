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
    desktop.click(addFavoriteButton());
    const WindowId name =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("^Tavrin$")), 10s);
    ASSERT_NE(name, 0u) << "no name was asked for";
    desktop.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(name); }, 10s));

    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    const int asked = int(server.requests().count(QStringLiteral("/keep.html")));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    desktop.click(favoritesButton());
    const QRect entry = favoriteEntry(QStringLiteral("Zz Kept page"));
    ASSERT_FALSE(entry.isNull()) << "the favorites list does not hold the page";
    screenshot(QStringLiteral("tavrin_wm_favorites_area"));
    desktop.click(entry.center());
    EXPECT_TRUE(
        waitUntil([&] { return title().startsWith(QStringLiteral("Zz Kept page - ")); }, 20s))
        << why();
    EXPECT_GT(server.requests().count(QStringLiteral("/keep.html")), asked);
}

} // namespace
} // namespace e2e
