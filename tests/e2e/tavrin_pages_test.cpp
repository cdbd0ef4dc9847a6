// A person browses with Tavrin's default window (the web-tab strip shown): types addresses,
// clicks links and pages, right-clicks a page.
#include "tests/e2e/tavrin_journey.h"

namespace e2e {
namespace {

class TavrinPages : public TavrinJourney {
protected:
    void SetUp() override
    {
        // A page whose own handlers say in its title what reached it.
        server.page(QStringLiteral("/a.html"),
                    QByteArray("<!DOCTYPE html><html><head><title>Page A</title></head>"
                               "<body style='margin:0;height:100vh'"
                               " onmousedown=\"if(event.target.tagName!='A')"
                               "document.title='Mouse down '+event.button\""
                               " oncontextmenu=\"document.title='Context menu'\">"
                               "<a href='/b.html' style='font-size:48px'>Go to page B</a>"
                               "</body></html>"));
        server.page(QStringLiteral("/b.html"), QStringLiteral("Page B"), QStringLiteral("B"));
        ASSERT_NO_FATAL_FAILURE(startTavrin());
        goTo(server.url(QStringLiteral("/a.html")));
        ASSERT_TRUE(waitForPageTitle(QStringLiteral("Page A"))) << why();
    }
};

// Types the address of a page into the address box and presses Enter: the page's title shows
// in the window's title (checked in SetUp), and the server was asked for it.
TEST_F(TavrinPages, AnAddressTypedAndEnterShowsThePage)
{
    EXPECT_TRUE(server.heard(QStringLiteral("/a.html")));
}

// Clicks the link at the top of the page: the linked page comes.
TEST_F(TavrinPages, ClickingALinkFollowsIt)
{
    desktop.click(inPage(40, 25));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Page B"))) << why();
}

// Presses the left button in the page, away from the link: the page's own handler runs.
TEST_F(TavrinPages, APressInThePageReachesItsHandler)
{
    desktop.click(inPage(300, 300));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Mouse down 0"))) << why();
}

// Right-clicks the page: the page hears it and the browser's menu for pages opens where the
// pointer is; Tavrin's own question about the number of tabs never comes.
TEST_F(TavrinPages, ARightClickOpensThePagesMenu)
{
    const QPoint point = inPage(300, 300);
    desktop.click(point, 3);
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Context menu"))) << why();
    QList<WindowId> menus;
    EXPECT_TRUE(
        waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); }, 10s))
        << "no menu opened";
    for (WindowId m : menus)
        EXPECT_TRUE(desktop.frameGeometry(m).adjusted(-4, -4, 4, 4).contains(point))
            << "a menu opened away from the pointer";
    for (WindowId w : tavrin->windows())
        EXPECT_EQ(w, window) << "another window opened: " << desktop.title(w).toStdString();
    desktop.key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([&] { return desktop.popupWindows(tavrin->pid()).isEmpty(); }, 10s));
}

} // namespace
} // namespace e2e
