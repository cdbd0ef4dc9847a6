// What a page may not do to a person, and what a person keeps: a login's cookie set just before
// the close is there at the next start, a page that opens windows on its own stops after a few
// while a click still opens one, a web page's link to a local file opens through no way, and a
// link dragged onto a tab opens its address.
#include "tests/e2e/tavrin_journey.h"

#include <QFile>

#include "tests/e2e/support/screen_text.h"

namespace e2e {
namespace {

class TavrinGuards : public TavrinJourney {
protected:
    // How often the page server was asked for `path`.
    int timesAsked(const QString& path) const { return int(server.requests().count(path)); }
    // Brings the window that shows the page "Web page" to the front (the page's links may have
    // opened a window of their own, or a new tab shown at once).
    void showThePage()
    {
        WindowId shown = 0;
        for (WindowId w : tavrin->windows())
            if (desktop.title(w).startsWith(QStringLiteral("Web page")))
                shown = w;
        if (shown) {
            window = shown;
            desktop.activate(window);
        } else {
            clickTab(1);
        }
        ASSERT_TRUE(webPageShown()) << why();
    }
    bool webPageShown()
    {
        return waitUntil([&] { return title().startsWith(QStringLiteral("Web page - ")); }, 20s);
    }
};

// A person logs in (the page keeps a cookie for a day) and closes Tavrin at once with the
// window's close box: at the next start the site still knows them.
TEST_F(TavrinGuards, ACookieSetJustBeforeTheCloseIsThereAtTheNextStart)
{
    server.page(QStringLiteral("/login.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Login</title></head><body><script>"
                           "document.cookie = 'login=kim; max-age=86400; path=/';"
                           "document.title = document.cookie.includes('login=kim')"
                           " ? 'Logged in' : 'No cookie';</script></body></html>"));
    server.page(QStringLiteral("/who.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Who</title></head><body><script>"
                           "document.title = 'Cookies: ' + (document.cookie || 'none');"
                           "</script></body></html>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/login.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Logged in"))) << why();
    ASSERT_NO_FATAL_FAILURE(closeTavrin());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/who.html")));
    EXPECT_TRUE(waitForPageTitle(QStringLiteral("Cookies: login=kim"))) << why();
}

// A page opens a window every 450 ms on its own, slower than the rate a page may open windows
// at: only a few come. A click on the page's button still opens the window it asks for.
TEST_F(TavrinGuards, APacedPopupFloodOpensAFewWindowsAndAClickStillOpensOne)
{
    server.page(QStringLiteral("/child.html"), QStringLiteral("Child"), QStringLiteral("child"));
    server.page(QStringLiteral("/asked.html"), QStringLiteral("Asked"), QStringLiteral("asked"));
    server.page(QStringLiteral("/flood.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Flood</title></head><body>"
                           "<button style='font-size:40px'"
                           " onclick=\"window.open('/asked.html', '_blank')\">Open</button>"
                           "<script>let n = 0; const t = setInterval(() => {"
                           " window.open('/child.html?' + n, '_blank');"
                           " if (++n == 12) { clearInterval(t); document.title = 'Asked 12'; }"
                           "}, 450);</script></body></html>"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/flood.html")));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (WindowId w : tavrin->windows())
                if (desktop.title(w).startsWith(QStringLiteral("Asked 12")))
                    return true;
            return false;
        },
        30s))
        << why();
    // The windows asked for load their page: those that came have been heard by now.
    waitUntil([&] { return timesAsked(QStringLiteral("/child.html")) >= 12; }, 3s);
    EXPECT_LE(timesAsked(QStringLiteral("/child.html")), 5) << "windows the page opened on its own";
    EXPECT_GE(timesAsked(QStringLiteral("/child.html")), 1);

    // Back on the page: the person's click opens its window.
    for (WindowId w : tavrin->windows())
        if (desktop.title(w).startsWith(QStringLiteral("Asked 12")))
            window = w;
    desktop.activate(window);
    desktop.click(inPage(40, 25));
    EXPECT_TRUE(waitUntil([&] { return server.heard(QStringLiteral("/asked.html")); }, 20s))
        << "the click opened no window";
}

// A web page links to a file of the person's own. The engine refuses the click on it; the page
// menu's "Open link in new window" and a drag of the link onto the page's own web tab are
// refused alike. The page's link to another web page opens from the menu as ever.
TEST_F(TavrinGuards, AWebPagesLinkToALocalFileOpensThroughNoWay)
{
    const QString secret = home.path(QStringLiteral("secret.html"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE html><html><head><title>Secret</title></head><body>mine</body></html>");
    }
    const QByteArray fileUrl = QUrl::fromLocalFile(secret).toEncoded();
    server.page(QStringLiteral("/web.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Web page</title></head>"
                           "<body style='margin:0'>"
                           "<a href='") +
                    fileUrl +
                    QByteArray("' style='display:block;font-size:40px;height:60px'>Your file</a>"
                               "<a href='/next.html' style='display:block;font-size:40px;"
                               "height:60px'>Next page</a></body></html>"));
    server.page(QStringLiteral("/next.html"), QStringLiteral("Next"), QStringLiteral("next"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    // One web tab: a link opened from the menu comes in a new tab shown at once.
    ASSERT_NO_FATAL_FAILURE(makeProfileAndRestart([&](QPoint) {
        desktop.click(setupControl(
            QStringLiteral("text"),
            QStringLiteral(
                "Select Number of Web Tabs (1 to 20) to Display When Browser First Starts")));
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(QStringLiteral("1"));
    }));
    goTo(server.url(QStringLiteral("/web.html")));
    ASSERT_TRUE(webPageShown()) << why();
    const auto secretShown = [&] {
        for (WindowId w : tavrin->windows())
            if (desktop.title(w).startsWith(QStringLiteral("Secret")))
                return true;
        return false;
    };

    // The menu on the web link opens it: the menu is used as the person uses it.
    ASSERT_NO_FATAL_FAILURE(openLinkInNewWindowFromTheMenu(inPage(60, 90)));
    EXPECT_TRUE(waitUntil([&] { return server.heard(QStringLiteral("/next.html")); }, 20s))
        << "the menu opened no link at all; " << why();
    ASSERT_NO_FATAL_FAILURE(showThePage());
    ASSERT_NO_FATAL_FAILURE(openLinkInNewWindowFromTheMenu(inPage(60, 30)));
    EXPECT_FALSE(waitUntil(secretShown, 3s)) << "the file opened from the page's menu";

    // The link dragged onto the tab that shows the page: the window would show the file.
    ASSERT_NO_FATAL_FAILURE(showThePage());
    desktop.drag(inPage(60, 30), tab(1), 12);
    EXPECT_FALSE(waitUntil(secretShown, 3s)) << "the file opened from a drop on a tab";
    EXPECT_TRUE(webPageShown()) << why();
}

// A person drags a link of the page onto the second web tab: the tab opens the link's address.
TEST_F(TavrinGuards, ALinkDraggedOntoATabOpensItsAddress)
{
    server.page(QStringLiteral("/links.html"),
                QByteArray("<!DOCTYPE html><html><head><title>Links</title></head>"
                           "<body style='margin:0'><a href='/page5.html' style='display:block;"
                           "font-size:40px;height:60px'>Link to page 5</a></body></html>"));
    server.page(QStringLiteral("/page5.html"), QStringLiteral("Page 5"), QStringLiteral("five"));
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    goTo(server.url(QStringLiteral("/links.html")));
    ASSERT_TRUE(waitForPageTitle(QStringLiteral("Links"))) << why();
    desktop.drag(inPage(60, 30), tab(2), 12);
    EXPECT_TRUE(waitUntil([&] { return server.heard(QStringLiteral("/page5.html")); }, 20s))
        << "the dropped link was not opened; " << why();
}

} // namespace
} // namespace e2e
