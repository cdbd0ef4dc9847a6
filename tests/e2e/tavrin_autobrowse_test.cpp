// A person sets up AutoBrowse with three pages and lets Tavrin show them in turn.
#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinAutoBrowse : public TavrinJourney {};

// Makes a profile (AutoBrowse lists belong to one), opens AutoBrowse > Setup Auto Browse Web
// Address's List, types three addresses with a display time of .05 minutes (three seconds)
// each, clicks Update and closes the list; then AutoBrowse > Turn On/Off Auto
// Browse: the three pages show one after the other, each asked of the server.
TEST_F(TavrinAutoBrowse, ThreePagesShowInTurn)
{
    const QStringList names{QStringLiteral("First"), QStringLiteral("Second"),
                            QStringLiteral("Third")};
    for (const QString& name : names)
        server.page(QLatin1Char('/') + name + QStringLiteral(".html"),
                    name + QStringLiteral(" page"), name);
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    // AutoBrowse lists belong to a profile.
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart());
    desktop.click(at(347, 11));  // AutoBrowse
    desktop.click(at(450, 147)); // Setup Auto Browse Web Address's List
    const WindowId list =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("AutoBrowse List = ")), 20s);
    ASSERT_NE(list, 0u) << "the AutoBrowse list did not open";
    const QPoint origin = desktop.settledGeometry(list).topLeft();
    for (int row = 0; row < 3; ++row) {
        desktop.click(origin + QPoint(166, 49 + 24 * row));
        desktop.type(
            server.url(QLatin1Char('/') + names[row] + QStringLiteral(".html")).toString());
        desktop.click(origin + QPoint(343, 49 + 24 * row));
        desktop.type(QStringLiteral(".05"));
    }
    desktop.click(origin + QPoint(703, 375)); // Update
    // "Update Complete": OK.
    WindowId done = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window && w != list)
                    done = w;
            return done != 0;
        },
        10s))
        << "the list was not saved";
    desktop.settledGeometry(done, 300ms);
    desktop.key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(done); }, 10s));
    desktop.requestClose(list);
    ASSERT_TRUE(waitUntil([&] { return !tavrin->windows().contains(list); }, 10s));

    desktop.click(at(347, 11)); // AutoBrowse
    desktop.click(at(450, 37)); // Turn On/Off Auto Browse
    for (const QString& name : names)
        EXPECT_TRUE(
            waitUntil([&] { return title().startsWith(name + QStringLiteral(" page")); }, 30s))
            << name.toStdString() << " did not show; " << why();
    for (const QString& name : names)
        EXPECT_TRUE(server.heard(QLatin1Char('/') + name + QStringLiteral(".html")))
            << name.toStdString();
}

} // namespace
} // namespace e2e
