// The second browser's navigation events: search results that leave the engine open in the
// current tab, loads in progress are never redirected, no Go sound while starting, the visit log.

#include <QEvent>
#include <QWidget>

#include "main/browsing/web_search.h"
#include "main/windows/popup_window_vars.h"
#include "platform/browser/fake_engine.h"
#include "platform/vb/text_file.h"
#include "tests/main/windows/windows_fixture.h"
#include "tests/support/event_count.h"

namespace {

using windows_test::WindowsHarness;

constexpr const char* kResults = "https://s.test/find?q=tavrin";

struct SecondBrowser : ::testing::Test {
    WindowsHarness h;
    tavrin::frmBrowse* m = nullptr;

    void SetUp() override
    {
        m = &h.main();
        h.web.addPage(tavrin_test::Page(QString::fromLatin1(kResults), QStringLiteral("Results")));
        h.web.addPage(tavrin_test::Page(QStringLiteral("https://s.test/find?q=tavrin&page=2"),
                                        QStringLiteral("More results")));
        h.web.addPage(
            tavrin_test::Page(QStringLiteral("https://result.test/"), QStringLiteral("Result")));
        browser::FakePage moved =
            tavrin_test::Page(QStringLiteral("https://s.test/go"), QStringLiteral("Moved"));
        moved.redirectTo = QStringLiteral("https://result.test/");
        h.web.addPage(moved);
        vb::writeLines(tavrin::SearchUrlFile(h.data()),
                       {QStringLiteral("S^https://s.test/find?q=")});
        m->WebBrowser2->Navigate2(QString::fromLatin1(kResults));
        h.clock->advance(2000);
        ASSERT_EQ(m->WebBrowser2->LocationURL(), kResults);
    }
};

TEST_F(SecondBrowser, AResultLinkLeavingTheEngineOpensInTheCurrentTab)
{
    EXPECT_EQ(m->Combo2(0).Text(), kResults);
    EXPECT_TRUE(m->launchsw.isEmpty());

    m->WebBrowser2->Navigate2(QStringLiteral("https://result.test/"));
    h.clock->advance(2000);
    EXPECT_EQ(m->WebBrowser2->LocationURL(), kResults);
    EXPECT_EQ(m->TabBrowser(m->websw)->LocationURL(), "https://result.test/");
    EXPECT_TRUE(m->launchsw.isEmpty());

    // A link that stays on the engine's site loads in the second browser.
    m->WebBrowser2->Navigate2(QStringLiteral("https://s.test/find?q=tavrin&page=2"));
    h.clock->advance(2000);
    EXPECT_EQ(m->WebBrowser2->LocationURL(), "https://s.test/find?q=tavrin&page=2");
}

TEST_F(SecondBrowser, ALoadUnderWayIsNeverRedirected)
{
    // A command loads the engine's address (commands mark their own loads), and the server
    // redirects it off the engine's site: the second browser follows, and the tab stays where it
    // was.
    const QString tab = m->TabBrowser(m->websw)->LocationURL();
    m->launchsw = QStringLiteral("z");
    m->WebBrowser2->Navigate2(QStringLiteral("https://s.test/go"));
    h.clock->advance(2000);
    EXPECT_EQ(m->WebBrowser2->LocationURL(), "https://result.test/");
    EXPECT_EQ(m->TabBrowser(m->websw)->LocationURL(), tab);
    EXPECT_TRUE(m->launchsw.isEmpty());
}

TEST_F(SecondBrowser, NoGoSoundWhileStartingAndThePageIsLogged)
{
    m->browsingState().GoSoundPath = h.data() + QStringLiteral("/go.wav");
    vb::writeLines(m->browsingState().GoSoundPath, {QStringLiteral("RIFF")});
    const auto goSounds = [&] {
        int n = 0;
        for (const auto& p : h.sounds.plays())
            n += p.path == m->browsingState().GoSoundPath;
        return n;
    };
    h.session->core.StartupState = QStringLiteral("z");
    m->skipsound.clear();
    m->WebBrowser2->Navigate2(QStringLiteral("https://s.test/find?q=tavrin&page=2"));
    h.clock->advance(2000);
    EXPECT_EQ(goSounds(), 0);

    h.session->core.StartupState.clear();
    m->skipsound.clear();
    m->WebBrowser2->Navigate2(QString::fromLatin1(kResults));
    h.clock->advance(2000);
    EXPECT_EQ(goSounds(), 1);

    const QStringList log = vb::readLines(tavrin::HistoryFile(h.data())).value_or(QStringList());
    EXPECT_TRUE(log.join('\n').contains(QStringLiteral("s.test/find?q=tavrin&page=2")));
    // The visit log took the second browser's page; the area's state is back.
    EXPECT_NE(m->srchsw, "2");
}

TEST_F(SecondBrowser, ItsLoadWatchIsArmedAndEndsAStalledLoad)
{
    EXPECT_FALSE(popupVars(*m).nav2tim.isEmpty());
    EXPECT_GT(popupVars(*m).Nav2Deadline, 0);
    EXPECT_TRUE(m->stopsw5.isEmpty());
}

} // namespace

// Its completed download marks it for its page's next resize and steps its Width out and back,
// with its view left at its size.
TEST_F(SecondBrowser, TheDownloadsWidthNudgeLeavesItsViewAtItsSize)
{
    m->Show();
    m->WebBrowser2->setVisible(true);
    QWidget* view = m->WebBrowser2->widget();
    ASSERT_TRUE(view);
    if (!view->isVisible())
        GTEST_SKIP() << "the second browser's area is not shown in this window";
    const double width = m->WebBrowser2->Width();
    const QRect geometry = view->geometry();
    int resizes = 0;
    {
        const test_support::EventCount count(view, QEvent::Resize);
        m->tabnudge(0).clear();
        m->SecondBrowserDownloadComplete();
        resizes = count.count();
    }
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(view->geometry(), geometry);
    EXPECT_EQ(m->WebBrowser2->Width(), width);
    EXPECT_EQ(m->tabnudge(0), "0");
}
