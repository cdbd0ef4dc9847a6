// A person makes Tavrin's window small (640 x 480, the smallest size it is made for) with the
// favorites area shown: every button of the toolbar and of the area's page column stays whole
// and inside the window.
#include "tests/e2e/tavrin_journey.h"

#include "tests/e2e/support/screen_text.h"

namespace e2e {
namespace {

class TavrinSmallWindow : public TavrinJourney {
protected:
    // The rows (of the client area) where a dark line crosses the whole width of the area's
    // page column: the lower edges of its buttons.
    QList<int> pageButtonEdges(const QRect& column) const
    {
        const QImage shot = desktop.grab(column.translated(client().topLeft()));
        QList<int> edges;
        for (int y = 0; y < shot.height(); ++y) {
            int dark = 0;
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 40 ? 1 : 0;
            const int row = y + column.top();
            if (dark >= shot.width() * 9 / 10 && (edges.isEmpty() || row - edges.last() > 4))
                edges << row;
        }
        return edges;
    }
};

// Restores the maximised window and has the window manager make it 640 x 480, in Toolbar mode
// (F4), and shows the favorites area with the Favorites button. The toolbar's captions read
// whole, and the eight page buttons of the area stand one under the other inside the window,
// above the location line.
TEST_F(TavrinSmallWindow, ToolbarAndFavoritesAreaAt640x480)
{
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    desktop.toggleState(window, QStringLiteral("maximized_vert,maximized_horz"));
    ASSERT_TRUE(waitUntil(
        [&] { return !desktop.states(window).contains(QStringLiteral("MAXIMIZED_VERT")); }, 10s))
        << "the window was not restored";
    desktop.settledGeometry(window);
    desktop.moveResize(window, QRect(20, 20, 640, 480));
    ASSERT_TRUE(waitUntil([&] { return client().size() == QSize(640, 480); }, 10s))
        << "the window did not take 640 x 480";
    desktop.settledGeometry(window);
    // The address box has the keys (found by name: the search box shares its row).
    desktop.click(
        control(QStringLiteral("combo box"), QStringLiteral("*"), QStringLiteral("Toolbar8(0)")));
    desktop.key(QStringLiteral("F4"));
    desktop.settledGeometry(window, 1500ms);
    desktop.click(at(518, 49)); // Favorites
    desktop.settledGeometry(window, 1500ms);

    // The area's page column runs down its left side, from below its own small bar to the
    // location line; its eight buttons share it. The first may be drawn pressed (its lower edge
    // light): the lower edges of the other seven cross the column, one button's height apart.
    const QRect column(8, 160, 70, client().height() - 160 - 20);
    QList<int> edges;
    EXPECT_TRUE(waitUntil([&] { return (edges = pageButtonEdges(column)).size() >= 7; }, 10s))
        << "the page column shows " << edges.size() << " button edges; the window: "
        << desktop.keep(desktop.grab(client()), QStringLiteral("small-window")).toStdString();
    for (int i = 2; i < edges.size(); ++i)
        EXPECT_NEAR(edges[i] - edges[i - 1], edges[1] - edges[0], 2)
            << "the page buttons are not of one height (button edge " << i + 1 << ")";

    if (haveOcr()) {
        // The captions under the toolbar's buttons, read left to right.
        const QString read =
            readText(desktop.grab(QRect(at(0, 49), QSize(client().width(), 18))), 3);
        for (const char* caption : {"Back", "Forward", "Stop", "Refresh", "Home", "Favorites"})
            EXPECT_TRUE(read.contains(QLatin1String(caption)))
                << caption << " is not whole on the toolbar, which reads \"" << read.toStdString()
                << "\"";
    }
    screenshot(QStringLiteral("tavrin_wm_small_window_favorites_area"));
}

} // namespace
} // namespace e2e
