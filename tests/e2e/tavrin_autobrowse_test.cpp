// A person sets up AutoBrowse with three pages and lets Tavrin show them in turn.
#include "tests/e2e/tavrin_journey.h"

#include <algorithm>

#include "tests/e2e/support/accessible.h"

namespace e2e {
namespace {

class TavrinAutoBrowse : public TavrinJourney {
protected:
    // Opens the AutoBrowse menu (its title found by name) and takes an item with `keys`, one
    // after another: Qt leaves popup menus out of what it shows to the accessibility bus.
    void autoBrowseMenu(const QStringList& keys)
    {
        desktop.click(menuTitle(QStringLiteral("AutoBrowse")));
        QList<WindowId> menus;
        ASSERT_TRUE(waitUntil(
            [&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s))
            << "the AutoBrowse menu did not open";
        desktop.settledGeometry(menus.first(), 300ms);
        for (const QString& k : keys)
            desktop.key(k);
        ASSERT_TRUE(waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s))
            << "the AutoBrowse menu stayed open";
    }
    // The display time box of a row (0 = first) of the list window titled `in`: the row's box of
    // that tip among the rows, which all share it.
    QPoint timeBox(const QString& in, int row) const
    {
        QList<QRect> boxes;
        waitUntil(
            [&] {
                boxes.clear();
                for (const Accessible& a : findAccessible(
                         QStringLiteral("text"),
                         QStringLiteral("Enter minutes. To specify time in seconds, enter in "
                                        "number of seconds followed by 's'(Example 30s)."),
                         tavrin->pid(), in))
                    boxes << a.rect;
                return boxes.size() > row;
            },
            10s);
        std::sort(boxes.begin(), boxes.end(),
                  [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        if (boxes.size() <= row) {
            ADD_FAILURE() << "no display time box in row " << row + 1;
            return {};
        }
        return boxes[row].center();
    }
};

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
    // "&Setup Auto Browse Web Address's List" shares its key with the "Auto Web &Switch" above
    // it: the second press of the key reaches it, Enter takes it.
    ASSERT_NO_FATAL_FAILURE(
        autoBrowseMenu({QStringLiteral("s"), QStringLiteral("s"), QStringLiteral("Return")}));
    const WindowId list =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("AutoBrowse List = ")), 20s);
    ASSERT_NE(list, 0u) << "the AutoBrowse list did not open";
    desktop.settledGeometry(list);
    const QString in = desktop.title(list);
    // Its settings column stands whole in the window: its last button above the window's foot
    // (it stood below it) and the button that took two lines.
    for (const char* name : {"Copy List To", "Select AB List Startup"}) {
        const QRect button = desktop.find(QStringLiteral("push button"), QString::fromLatin1(name),
                                          tavrin->pid(), in);
        EXPECT_TRUE(desktop.clientGeometry(list).contains(button))
            << name << " lies outside the window";
    }
    screenshot(QStringLiteral("tavrin_screens_autobrowse_setup"), list);
    // Each row: the address box (named by its design name) and the display time box.
    for (int row = 0; row < 3; ++row) {
        desktop.click(control(QStringLiteral("text"), QStringLiteral("Text1(%1)").arg(row), in));
        desktop.type(
            server.url(QLatin1Char('/') + names[row] + QStringLiteral(".html")).toString());
        desktop.click(timeBox(in, row));
        desktop.type(QStringLiteral(".05"));
    }
    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Update"), in));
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

    ASSERT_NO_FATAL_FAILURE(autoBrowseMenu({QStringLiteral("t")})); // Turn On/Off Auto Browse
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
