// A person makes a profile of their own in the set-up window and switches to it.
#include "tests/e2e/tavrin_journey.h"

#include <QFile>

namespace e2e {
namespace {

class TavrinProfiles : public TavrinJourney {
protected:
    void SetUp() override
    {
        server.page(QStringLiteral("/a.html"), QStringLiteral("Page A"), QStringLiteral("A"));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
    }
    // Opens Profiles > User Profiles Setup from the menu bar; returns the set-up window.
    WindowId openSetup()
    {
        desktop.click(at(517, 11));
        desktop.click(at(600, 59));
        return tavrin->waitForWindow(QRegularExpression(QStringLiteral("User Profile Setup$")),
                                     20s);
    }
    // A point of another window's client area.
    QPoint in(WindowId w, int x, int y) const
    {
        return desktop.clientGeometry(w).topLeft() + QPoint(x, y);
    }
    bool gone(WindowId w) const { return !tavrin->windows().contains(w); }
};

// Opens the set-up window from the Profiles menu, types a user name and a screen title, clicks
// Add User and Exit; then presses Ctrl+Z, picks the new profile from the list and clicks Select.
// The window's title then ends with the profile's screen title.
TEST_F(TavrinProfiles, CreateAProfileAndSwitchToItWithCtrlZ)
{
    const WindowId setup = openSetup();
    ASSERT_NE(setup, 0u) << "the set-up window did not open";
    desktop.settledGeometry(setup);
    desktop.click(in(setup, 418, 52));
    desktop.type(QStringLiteral("Kim"));
    desktop.click(in(setup, 418, 76));
    desktop.type(QStringLiteral("Kim Browser"));
    desktop.click(in(setup, 174, 522)); // Add User
    const QString list = home.dataFolder() + QStringLiteral("/BrowseProfiles.txt");
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile f(list);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("Kim");
        },
        10s))
        << "the profile list does not hold the new profile";
    EXPECT_TRUE(waitUntil(
        [&] { return QFile::exists(home.dataFolder() + QStringLiteral("/BrowseKim.txt")); }, 10s))
        << "no profile file was written";
    desktop.click(in(setup, 630, 522)); // Exit
    ASSERT_TRUE(waitUntil([&] { return gone(setup); }, 10s)) << "the set-up window stayed";

    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == window; }, 10s));
    desktop.key(QStringLiteral("ctrl+z"));
    const WindowId select =
        tavrin->waitForWindow(QRegularExpression(QStringLiteral("^Select User Profile$")), 20s);
    ASSERT_NE(select, 0u) << "Ctrl+Z showed no profile list";
    desktop.settledGeometry(select);
    desktop.click(in(select, 38, 38));  // the first profile of the list: Kim
    desktop.click(in(select, 75, 227)); // Select
    ASSERT_TRUE(waitUntil([&] { return gone(select); }, 10s)) << "the profile list stayed";
    goTo(server.url(QStringLiteral("/a.html")));
    EXPECT_TRUE(
        waitUntil([&] { return title() == QStringLiteral("Page A - Tavrin - Kim Browser"); }, 20s))
        << why();
}

} // namespace
} // namespace e2e
