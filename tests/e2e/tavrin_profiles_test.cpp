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
    // A control of another of Tavrin's windows, found by role and name in that window.
    QPoint in(WindowId w, const QString& role, const QString& name) const
    {
        return control(role, name, desktop.title(w));
    }
    bool gone(WindowId w) const { return !tavrin->windows().contains(w); }
};

// Opens the set-up window from the Profiles menu and makes two profiles: Kim, the first, which
// becomes the current one as it is added, and Lee. Then presses Ctrl+Z, picks Lee from the list
// and clicks Select. The window's title then ends with Lee's screen title.
TEST_F(TavrinProfiles, CreateAProfileAndSwitchToItWithCtrlZ)
{
    const WindowId setup = openSetup();
    ASSERT_NE(setup, 0u) << "the set-up window did not open";
    desktop.settledGeometry(setup);
    for (const char* name : {"Kim", "Lee"}) {
        desktop.click(
            in(setup, QStringLiteral("text"), QStringLiteral("This is the user profile name")));
        desktop.type(QString::fromLatin1(name));
        desktop.click(in(setup, QStringLiteral("text"),
                         QStringLiteral("This will be the screen title at top of screen")));
        desktop.type(QString::fromLatin1(name) + QStringLiteral(" Browser"));
        desktop.click(in(setup, QStringLiteral("push button"), QStringLiteral("Add User")));
        const QString file =
            home.dataFolder() + QStringLiteral("/Browse") + QString::fromLatin1(name) + ".txt";
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(file); }, 10s))
            << "no profile file was written for " << name;
    }
    screenshot(QStringLiteral("tavrin_wm_profile_setup"), setup);
    const QString list = home.dataFolder() + QStringLiteral("/BrowseProfiles.txt");
    EXPECT_TRUE(waitUntil(
        [&] {
            QFile f(list);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("Lee");
        },
        10s))
        << "the profile list does not hold the new profile";
    desktop.click(in(setup, QStringLiteral("push button"), QStringLiteral("Exit")));
    ASSERT_TRUE(waitUntil([&] { return gone(setup); }, 10s)) << "the set-up window stayed";

    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == window; }, 10s));
    desktop.key(QStringLiteral("ctrl+z"));
    // The list is captioned like the window it serves, with the current profile's title.
    WindowId select = 0;
    waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (w != window && desktop.title(w) == QStringLiteral("Tavrin - Kim Browser"))
                    select = w;
            return select != 0;
        },
        20s);
    ASSERT_NE(select, 0u) << "Ctrl+Z showed no profile list";
    desktop.settledGeometry(select);
    desktop.click(in(select, QStringLiteral("list item"), QStringLiteral("Kim")));
    desktop.key(QStringLiteral("Down")); // the next one: Lee
    desktop.click(in(select, QStringLiteral("push button"), QStringLiteral("Select")));
    ASSERT_TRUE(waitUntil([&] { return gone(select); }, 10s)) << "the profile list stayed";
    // The window is rebuilt for the profile: its caption names it once the switch is done.
    ASSERT_TRUE(waitUntil([&] { return title().endsWith(QStringLiteral(" - Lee Browser")); }, 30s))
        << why();
    desktop.settledGeometry(window);
    goTo(server.url(QStringLiteral("/a.html")));
    EXPECT_TRUE(
        waitUntil([&] { return title() == QStringLiteral("Page A - Tavrin - Lee Browser"); }, 20s))
        << why();
}

} // namespace
} // namespace e2e
