#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "main/desktop/site_icons.h"
#include "platform/gdi/picture.h"
#include "tests/main/desktop/desktop_fixture.h"

using desktop_test::Desktop;

namespace {

TEST(SiteIcons, CacheFileNameRule)
{
    const std::pair<const char*, const char*> table[] = {
        {"http://a.b.c/", "a_b.ico"},
        {"http://a.b.c/dir/page.htm", "a_b.ico"},
        {"http://a.b.c/favicon.ico", "a_b.ico"},
        {"http://a.b.c:8080/x", "a_b.ico"},
        {"http://www.example.com/", "www_example.ico"},
        {"http://intranet/page.htm", ""},
        {"file:///home/me/page.htm", ""},
        {"about:blank", ""},
        // Another scheme keeps its "//": no valid file name, so never a cached icon.
        {"https://a.b.c/", "https://a_b.ico"},
    };
    for (auto [address, name] : table)
        EXPECT_EQ(tavrin::SiteIconFileName(QString::fromLatin1(address)), QString::fromLatin1(name))
            << address;
    EXPECT_EQ(tavrin::SiteIconAddress(QStringLiteral("http://a.b.c:8080/x/y")),
              QStringLiteral("http://a.b.c:8080/favicon.ico"));
    EXPECT_EQ(tavrin::SiteIconAddress(QStringLiteral("http://intranet/x")), QString());
}

// The icon fetches go to a recorder: the test says when (and whether) each one answers.
struct Icons : Desktop {
    struct Call {
        QString url;
        QString path;
        tavrin::DesktopState::IconDone done;
        bool stopped = false;
    };
    std::vector<std::shared_ptr<Call>> calls;

    Icons()
    {
        session->desktop.startIconDownload = [this](const QString& url, const QString& path,
                                                    tavrin::DesktopState::IconDone done) {
            auto c = std::make_shared<Call>(Call{url, path, std::move(done)});
            calls.push_back(c);
            return std::function<void()>([c] { c->stopped = true; });
        };
    }
    // Answers a fetch with a small icon file.
    void answer(Call& c)
    {
        QFile f(c.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\0\0\1\0\1\0", 6) + QByteArray(64, '\0'));
        f.close();
        c.done(true);
    }
    // The site's /favicon.ico as the browser shows an icon: a page of that one picture.
    void iconPage(const QString& url)
    {
        browser::FakePage p;
        p.url = url;
        p.images = {{url}};
        web.addPage(p);
    }
    int fetcherWindows() const { return int(session->desktop.iconFetcherWindows.size()); }
    void open(const browser::FakePage& page)
    {
        web.addPage(page);
        w().WebBrowser1->Navigate2(page.url);
        ticks(10);
    }
    QString tabImage(int n)
    {
        return w().TabStrip1(0).Tabs(QStringLiteral("web") + QString::number(n)).Image().toString();
    }
};

TEST(SiteIcons, ACachedIconShowsAtNavigationCompleteWithoutAFetch)
{
    Icons s;
    vb::writeLines(s.session->core.SiteIconFolder + QStringLiteral("www_example.ico"),
                   {QStringLiteral("icon")});
    s.open({.url = QStringLiteral("http://www.example.com/")});
    EXPECT_EQ(s.tabImage(1), QStringLiteral("www_example.ico"));
    EXPECT_TRUE(s.calls.empty());
}

// The visible tab bar draws its buttons from pictures of its own: a site icon shown on the strip's
// tab must reach the tab's button too, whether it came from the cache at NavigateComplete2 or from
// a fetch that the loop hands over later.
TEST(SiteIcons, TheTabBarButtonShowsTheSameIconAsItsTab)
{
    Icons s;
    auto writeIcon = [&](const QString& path, QRgb colour) {
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(colour);
        ASSERT_TRUE(icon.save(path, "PNG"));
    };
    auto buttonPicture = [&](int position) {
        return s.w().WebTabBar().GetButtonValue(position, 3).value<gdi::Picture>().image();
    };
    const QImage plain = s.w().mainWindow().ImageList1->imageFor(QStringLiteral("a6"));
    writeIcon(s.session->core.SiteIconFolder + QStringLiteral("www_example.ico"), 0xff2040e0);
    s.open({.url = QStringLiteral("http://www.example.com/")});
    ASSERT_EQ(s.tabImage(1), QStringLiteral("www_example.ico"));
    const QImage cached = buttonPicture(1);
    EXPECT_FALSE(cached.isNull());
    EXPECT_NE(cached, plain);
    EXPECT_EQ(cached, s.w().mainWindow().ImageList1->imageFor(QStringLiteral("www_example.ico")));

    s.iconPage(QStringLiteral("http://www.fetched.org/favicon.ico"));
    s.open({.url = QStringLiteral("http://www.fetched.org/")});
    ASSERT_FALSE(s.calls.empty());
    Icons::Call& call = *s.calls.back();
    EXPECT_EQ(call.url, QStringLiteral("http://www.fetched.org/favicon.ico"));
    writeIcon(call.path, 0xff20e040);
    call.done(true);
    s.ticks(1);
    ASSERT_EQ(s.tabImage(1), QStringLiteral("www_fetched.ico"));
    const QImage fetched = buttonPicture(1);
    EXPECT_FALSE(fetched.isNull());
    EXPECT_NE(fetched, cached);
    EXPECT_EQ(fetched, s.w().mainWindow().ImageList1->imageFor(QStringLiteral("www_fetched.ico")));
}

TEST(SiteIcons, PageLinkIsResolvedAgainstThePageThenTheFaviconIsTried)
{
    Icons s;
    browser::FakePage page;
    page.url = QStringLiteral("http://www.example.com/dir/page.htm");
    page.links = {{QStringLiteral("stylesheet"), QStringLiteral("a.css")},
                  {QStringLiteral("Shortcut Icon"), QStringLiteral("/img/site.ico")},
                  {QStringLiteral("shortcut icon"), QStringLiteral("other.ico")}};
    s.open(page);
    ASSERT_GE(s.calls.size(), 1u);
    EXPECT_EQ(s.calls[0]->url, QStringLiteral("http://www.example.com/img/site.ico"));
    EXPECT_EQ(s.calls.size(), 1u); // only the first usable icon
    s.iconPage(QStringLiteral("http://www.example.com/favicon.ico"));
    s.calls[0]->done(false);
    s.ticks(3); // the fetcher window loads the site's icon first
    ASSERT_EQ(s.calls.size(), 2u);
    EXPECT_EQ(s.calls[1]->url, QStringLiteral("http://www.example.com/favicon.ico"));
    s.answer(*s.calls[1]);
    EXPECT_TRUE(vb::FileExists(s.session->core.SiteIconFolder + QStringLiteral("www_example.ico")));
    s.ticks(1);
    EXPECT_EQ(s.tabImage(1), QStringLiteral("www_example.ico"));
}

TEST(SiteIcons, AnAnswerThatIsNoPictureIsNotStored)
{
    Icons s;
    s.iconPage(QStringLiteral("http://www.example.com/favicon.ico"));
    s.open({.url = QStringLiteral("http://www.example.com/")});
    ASSERT_EQ(s.calls.size(), 1u);
    vb::writeLines(s.calls[0]->path, {QStringLiteral("<html>Not Found</html>")});
    s.calls[0]->done(true);
    EXPECT_FALSE(
        vb::FileExists(s.session->core.SiteIconFolder + QStringLiteral("www_example.ico")));
    EXPECT_FALSE(vb::FileExists(s.calls[0]->path));
    EXPECT_EQ(s.session->core.IconReadyTab[0], 0);
}

TEST(SiteIcons, StopLoggingFetchesNothingButCachedIconsStillShow)
{
    Icons s;
    s.w().mnusthist->setChecked(true);
    s.open({.url = QStringLiteral("http://www.example.com/")});
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(tavrin::RunningIconFetches(*s.session) + tavrin::WaitingIconFetches(*s.session), 0);
    vb::writeLines(s.session->core.SiteIconFolder + QStringLiteral("www_other.ico"),
                   {QStringLiteral("icon")});
    s.open({.url = QStringLiteral("http://www.other.com/")});
    EXPECT_EQ(s.tabImage(1), QStringLiteral("www_other.ico"));
}

TEST(SiteIcons, AtMostFourFetchesRunAndAnUnansweredOneIsGivenUpAfter30Seconds)
{
    Icons s;
    for (int tab = 1; tab <= 6; ++tab)
        s.iconPage(QStringLiteral("http://h%1.example.com/favicon.ico").arg(tab));
    for (int tab = 1; tab <= 6; ++tab)
        tavrin::RequestSiteIcon(*s.session, tab, s.w().hWnd(),
                                QStringLiteral("h%1_example.ico").arg(tab),
                                {QStringLiteral("http://h%1.example.com/favicon.ico").arg(tab)});
    EXPECT_EQ(tavrin::RunningIconFetches(*s.session), 4);
    EXPECT_EQ(tavrin::WaitingIconFetches(*s.session), 2);
    EXPECT_EQ(s.fetcherWindows(), 4);
    s.clock->advance(1000);
    ASSERT_EQ(s.calls.size(), 4u) << "each fetcher window found its icon";
    s.answer(*s.calls[0]);
    EXPECT_EQ(s.session->core.IconReadyTab[0], 1);
    EXPECT_EQ(s.session->core.IconReadyFile[0], QStringLiteral("h1_example.ico"));
    s.clock->advance(1000);
    EXPECT_EQ(s.calls.size(), 5u);
    s.clock->advance(27000); // 29 s after the first four started
    EXPECT_FALSE(s.calls[1]->stopped);
    s.clock->advance(1000);
    for (int i : {1, 2, 3})
        EXPECT_TRUE(s.calls[std::size_t(i)]->stopped) << i;
    s.clock->advance(1000);
    EXPECT_EQ(s.calls.size(), 6u);
    // A late answer of a fetch given up changes nothing.
    s.answer(*s.calls[1]);
    EXPECT_EQ(s.session->core.IconReadyTab[1], 0);
    s.clock->advance(30000);
    EXPECT_EQ(tavrin::RunningIconFetches(*s.session), 0);
    EXPECT_EQ(tavrin::WaitingIconFetches(*s.session), 0);
    EXPECT_EQ(s.fetcherWindows(), 0);
}

// What the fetcher window loads is stored only when the browser shows it as the site's icon.
TEST(SiteIconFetcher, ErrorPagesRedirectionsAndOtherPagesStoreNothing)
{
    const QString icon = QStringLiteral("http://www.example.com/favicon.ico");
    enum class Answer { Error, Redirect, Page, OtherPicture };
    for (Answer a : {Answer::Error, Answer::Redirect, Answer::Page, Answer::OtherPicture}) {
        Icons s;
        browser::FakePage p;
        p.url = icon;
        switch (a) {
        case Answer::Error:
            p.errorStatus = 404;
            p.text = QStringLiteral("Not Found");
            break;
        case Answer::Redirect:
            p.redirectTo = QStringLiteral("http://www.example.com/home.htm");
            s.web.addPage({.url = p.redirectTo,
                           .images = {{QStringLiteral("http://www.example.com/favicon.ico")}}});
            break;
        case Answer::Page:
            p.text = QStringLiteral("Welcome");
            break;
        case Answer::OtherPicture:
            p.images = {{QStringLiteral("http://www.example.com/logo.png")}};
            break;
        }
        s.web.addPage(p);
        tavrin::RequestSiteIcon(*s.session, 1, s.w().hWnd(), QStringLiteral("www_example.ico"),
                                {icon});
        s.clock->advance(30500);
        EXPECT_TRUE(s.calls.empty()) << int(a);
        EXPECT_EQ(tavrin::RunningIconFetches(*s.session), 0) << int(a);
        EXPECT_EQ(s.fetcherWindows(), 0) << int(a) << ": the window unloads";
        EXPECT_EQ(s.session->core.IconReadyTab[0], 0) << int(a);
        EXPECT_FALSE(
            vb::FileExists(s.session->core.SiteIconFolder + QStringLiteral("www_example.ico")))
            << int(a);
    }
}

// A site that never answers: the window is unloaded after 30 s and its place goes to the next.
TEST(SiteIconFetcher, AWindowWithoutACompletePageUnloadsAfter30Seconds)
{
    Icons s;
    browser::FakePage p;
    p.url = QStringLiteral("http://slow.example.com/favicon.ico");
    p.stalls = true;
    s.web.addPage(p);
    tavrin::RequestSiteIcon(*s.session, 2, s.w().hWnd(), QStringLiteral("slow_example.ico"),
                            {p.url});
    s.clock->advance(29000);
    EXPECT_EQ(s.fetcherWindows(), 1);
    EXPECT_EQ(tavrin::RunningIconFetches(*s.session), 1);
    s.clock->advance(1100);
    EXPECT_EQ(s.fetcherWindows(), 0);
    EXPECT_EQ(tavrin::RunningIconFetches(*s.session), 0);
    EXPECT_TRUE(s.calls.empty());
}

// Two windows asking for their tab 3: each result names the window that asked, and the later
// one takes the slot.
TEST(SiteIconFetcher, EachResultCarriesTheHandleOfTheWindowThatAsked)
{
    Icons s;
    s.iconPage(QStringLiteral("http://a.example.com/favicon.ico"));
    s.iconPage(QStringLiteral("http://b.example.com/favicon.ico"));
    tavrin::RequestSiteIcon(*s.session, 3, win::HWND(101), QStringLiteral("a_example.ico"),
                            {QStringLiteral("http://a.example.com/favicon.ico")});
    tavrin::RequestSiteIcon(*s.session, 3, win::HWND(202), QStringLiteral("b_example.ico"),
                            {QStringLiteral("http://b.example.com/favicon.ico")});
    s.clock->advance(1000);
    ASSERT_EQ(s.calls.size(), 2u);
    s.answer(*s.calls[0]);
    EXPECT_EQ(s.session->core.IconReadyHwnd[2], win::HWND(101));
    EXPECT_EQ(s.session->core.IconReadyFile[2], QStringLiteral("a_example.ico"));
    s.answer(*s.calls[1]);
    EXPECT_EQ(s.session->core.IconReadyHwnd[2], win::HWND(202));
    EXPECT_EQ(s.session->core.IconReadyFile[2], QStringLiteral("b_example.ico"));
    EXPECT_EQ(s.session->core.IconReadyTab[2], 3);
}

} // namespace

namespace {

// "Get Website's Official Icon" off: every tab keeps its default picture at its next navigation,
// cached icon or not, and nothing is fetched.
TEST(SiteIcons, TheIconOptionOffLeavesTheDefaultPicture)
{
    Icons s;
    ASSERT_TRUE(s.w().mnuicon->Checked());
    s.w().mnuicon->Click.raise();
    EXPECT_FALSE(s.w().mnuicon->Checked());
    vb::writeLines(s.session->core.SiteIconFolder + QStringLiteral("www_example.ico"),
                   {QStringLiteral("icon")});
    s.open({.url = QStringLiteral("http://www.example.com/")});
    EXPECT_EQ(s.tabImage(1), QStringLiteral("a6"));
    s.open({.url = QStringLiteral("http://www.other.com/")});
    EXPECT_TRUE(s.calls.empty());
    s.w().mnuicon->Click.raise();
    s.open({.url = QStringLiteral("http://www.example.com/")});
    EXPECT_EQ(s.tabImage(1), QStringLiteral("www_example.ico"));
}

} // namespace

// A site without an icon is not fetched at every load: a tab asking again for an icon on its way
// waits for that fetch, another tab's request of the same icon takes what it stored, and an icon
// whose every address failed is not asked for again for ten minutes.
TEST(SiteIcons, OneIconIsFetchedOnceForEveryRequestOfIt)
{
    Icons s;
    const QString name = QStringLiteral("www_example.ico");
    const QStringList link = {QStringLiteral("http://www.example.com/img/site.ico")};
    auto request = [&](int tab) {
        tavrin::RequestSiteIcon(*s.session, tab, s.w().hWnd(), name, link);
    };
    auto pending = [&] {
        return tavrin::RunningIconFetches(*s.session) + tavrin::WaitingIconFetches(*s.session);
    };

    request(1);
    request(1); // the same tab again while the fetch runs
    request(2); // another tab: waits for the running fetch of the same icon
    EXPECT_EQ(s.calls.size(), 1u);
    EXPECT_EQ(tavrin::RunningIconFetches(*s.session), 1);
    EXPECT_EQ(tavrin::WaitingIconFetches(*s.session), 1);
    s.answer(*s.calls[0]);
    EXPECT_EQ(s.calls.size(), 1u) << "the stored icon serves the waiting tab";
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(s.session->core.IconReadyTab[0], 1);
    EXPECT_EQ(s.session->core.IconReadyTab[1], 2);
    EXPECT_EQ(s.session->core.IconReadyFile[1], name);

    const QString missing = QStringLiteral("www_none.ico");
    const QStringList none = {QStringLiteral("http://www.none.com/img/site.ico")};
    tavrin::RequestSiteIcon(*s.session, 3, s.w().hWnd(), missing, none);
    ASSERT_EQ(s.calls.size(), 2u);
    s.calls[1]->done(false);
    for (const int tab : {3, 4}) // a later load of the same site, in this tab or another
        tavrin::RequestSiteIcon(*s.session, tab, s.w().hWnd(), missing, none);
    EXPECT_EQ(s.calls.size(), 2u);
    EXPECT_EQ(pending(), 0);
    s.clock->advance(tavrin::kMissingIconRetryMs);
    tavrin::RequestSiteIcon(*s.session, 3, s.w().hWnd(), missing, none);
    EXPECT_EQ(s.calls.size(), 3u) << "asked again once the time is up";
    EXPECT_EQ(s.calls[2]->url, none[0]);
}
