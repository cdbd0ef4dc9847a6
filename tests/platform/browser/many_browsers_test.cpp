#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <gtest/gtest.h>

using namespace browser;

namespace {

// A browser window keeps many real browsers at once (one per tab, most of them parked off
// screen); every one of them must load its page promptly.
class TabsForm : public forms::Form {
public:
    forms::ControlArray<WebBrowser> WebBrowser9{this, "WebBrowser9"};

protected:
    void design() override { Move(0, 0, 12000, 9000); }
};

TEST(ManyBrowsersOnScreen, TwentyTwoBrowsersAllCompleteTheirPages)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    ScopedEngineFactory factory(
        [] { return std::make_unique<WebEngine>(profileFor(profileDir.path())); });
    const QString page = env.path("page.htm");
    ASSERT_TRUE(test_support::writeFile(
        page, "<html><head><title>Tab page</title></head><body>tab</body></html>"));

    TabsForm form;
    form.Show();
    constexpr int kCount = 22;
    int complete = 0;
    for (int i = 0; i < kCount; ++i) {
        ASSERT_TRUE(form.WebBrowser9.Load(i));
        WebBrowser& b = form.WebBrowser9(i);
        // Only the first is on screen; the others are parked to the right, as hidden tabs are.
        b.Move(i == 0 ? 0 : 100000, 0, 6000, 4000);
        b.setVisible(true);
        b.DocumentComplete.connect([&complete, &b](Dispatch d, QString) {
            if (d == b.Object())
                ++complete;
        });
    }
    for (int i = 0; i < kCount; ++i)
        form.WebBrowser9(i).Navigate2(page);
    EXPECT_TRUE(test_support::waitUntil([&] { return complete == kCount; }, 15000))
        << complete << " of " << kCount << " pages completed";

    // A parked browser's page counts as hidden, so it draws no frames nobody sees; moved into
    // the window it is shown again, and the one moved out in its place is hidden.
    auto pageShown = [&](int i) {
        QWebEnginePage* page = static_cast<WebEngine*>(form.WebBrowser9(i).engine())->page();
        QString state;
        page->runJavaScript(QStringLiteral("document.visibilityState"),
                            [&state](const QVariant& v) { state = v.toString(); });
        EXPECT_TRUE(test_support::waitUntil([&] { return !state.isEmpty(); }, 5000));
        return state == QLatin1String("visible");
    };
    EXPECT_TRUE(pageShown(0));
    EXPECT_FALSE(pageShown(5));
    form.WebBrowser9(5).Move(0, 0, 6000, 4000);
    form.WebBrowser9(0).Move(100000, 0, 6000, 4000);
    EXPECT_TRUE(pageShown(5));
    EXPECT_FALSE(pageShown(0));
    // Partly inside the window is on screen.
    form.WebBrowser9(0).Move(-3000, 0, 6000, 4000);
    EXPECT_TRUE(pageShown(0));
    // Just beyond the window's right edge, until the window grows over it.
    form.WebBrowser9(0).Move(form.ScaleWidth() + 300, 0, 6000, 4000);
    EXPECT_FALSE(pageShown(0));
    form.Move(0, 0, form.Width() + 3000, form.Height());
    EXPECT_TRUE(pageShown(0));
    forms::Unload(form);
}

// Parked browsers start their loads once the on-screen one has finished, so the page the user
// looks at does not wait behind the hidden tabs; a slow on-screen page holds them only briefly.
TEST(ManyBrowsersOnScreen, ParkedBrowsersLoadAfterTheOnScreenOne)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    ScopedEngineFactory factory(
        [] { return std::make_unique<WebEngine>(profileFor(profileDir.path())); });
    browser_test::LoopbackServer server;
    server.hang("/slow");
    const QString page = env.path("page.htm");
    ASSERT_TRUE(test_support::writeFile(page, "<html><body>parked</body></html>"));

    TabsForm form;
    form.Show();
    ASSERT_TRUE(form.WebBrowser9.Load(0));
    ASSERT_TRUE(form.WebBrowser9.Load(1));
    WebBrowser& shown = form.WebBrowser9(0);
    WebBrowser& parked = form.WebBrowser9(1);
    shown.Move(0, 0, 6000, 4000);
    parked.Move(100000, 0, 6000, 4000);
    shown.setVisible(true);
    parked.setVisible(true);
    int parkedComplete = 0;
    parked.DocumentComplete.connect([&](Dispatch d, QString) {
        if (d == parked.Object())
            ++parkedComplete;
    });

    shown.Navigate2(server.url("/slow"));
    parked.Navigate2(page);
    EXPECT_TRUE(parked.Busy());
    test_support::runEventsFor(500);
    EXPECT_EQ(parkedComplete, 0);
    // The on-screen load ends: the parked one goes ahead.
    shown.Stop();
    EXPECT_TRUE(test_support::waitUntil([&] { return parkedComplete == 1; }, 15000));

    // An on-screen page that never finishes holds the parked ones for a moment only.
    shown.Navigate2(server.url("/slow"));
    parked.Navigate2(page);
    EXPECT_TRUE(test_support::waitUntil([&] { return parkedComplete == 2; }, 15000));
    EXPECT_TRUE(shown.Busy());
    shown.Stop();
    // A held browser brought into sight starts at once.
    shown.Navigate2(server.url("/slow"));
    parked.Navigate2(page);
    int begun = 0;
    parked.DownloadBegin.connect([&] { ++begun; });
    parked.Move(0, 0, 6000, 4000);
    shown.Move(100000, 0, 6000, 4000);
    // Well before the longest hold.
    EXPECT_TRUE(test_support::waitUntil([&] { return begun > 0; }, 1000));
    EXPECT_TRUE(test_support::waitUntil([&] { return parkedComplete == 3; }, 15000));
    shown.Stop();
    parked.Move(100000, 0, 6000, 4000);
    shown.Move(0, 0, 6000, 4000);
    // A held load that is stopped never starts.
    shown.Navigate2(server.url("/slow"));
    parked.Navigate2(page);
    parked.Stop();
    EXPECT_FALSE(parked.Busy());
    shown.Stop();
    test_support::runEventsFor(2500);
    EXPECT_EQ(parkedComplete, 3);
    forms::Unload(form);
}

// A hidden browser's held load waits while the browser is placed and sized (as a window's
// layout places its hidden busy picture browser while tab 1 loads), and starts once it is shown.
TEST(ManyBrowsersOnScreen, AHiddenBrowserPlacedWhileHeldKeepsWaitingUntilShown)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    ScopedEngineFactory factory(
        [] { return std::make_unique<WebEngine>(profileFor(profileDir.path())); });
    browser_test::LoopbackServer server;
    server.hang("/slow");
    const QString page = env.path("hidden.htm");
    ASSERT_TRUE(test_support::writeFile(page, "<html><body>hidden</body></html>"));

    TabsForm form;
    form.Show();
    ASSERT_TRUE(form.WebBrowser9.Load(0));
    ASSERT_TRUE(form.WebBrowser9.Load(1));
    WebBrowser& shown = form.WebBrowser9(0);
    WebBrowser& hidden = form.WebBrowser9(1);
    shown.Move(0, 0, 6000, 4000);
    shown.setVisible(true);
    hidden.setVisible(false);
    auto asked = [&] {
        return !static_cast<WebEngine*>(hidden.engine())->page()->requestedUrl().isEmpty();
    };
    int begun = 0;
    hidden.DownloadBegin.connect([&] { ++begun; });

    shown.Navigate2(server.url("/slow"));
    hidden.Navigate2(page);
    EXPECT_TRUE(hidden.Busy());
    // Placed in the window's sight and sized while still hidden, over several turns.
    const struct {
        double left, top, width, height;
    } places[] = {{0, 0, 6000, 4000}, {-175, -30, 1200, 385}, {300, 200, 1200, 800}};
    for (const auto& at : places) {
        hidden.Move(at.left, at.top, at.width, at.height);
        test_support::runEventsFor(100);
        EXPECT_FALSE(asked());
    }
    EXPECT_EQ(begun, 0);
    // Shown: it waits no longer, well before the longest hold.
    hidden.setVisible(true);
    EXPECT_TRUE(test_support::waitUntil([&] { return begun > 0; }, 1000));
    EXPECT_TRUE(asked());
    EXPECT_TRUE(test_support::waitUntil([&] { return !hidden.Busy(); }, 15000));
    EXPECT_TRUE(shown.Busy());
    shown.Stop();
    forms::Unload(form);
}

// A held load starts after the on-screen page's completion has been handled: making the hidden
// browser's page in the engine would hold up the completed page's DocumentComplete. A load the
// completion's handler starts on screen holds the hidden ones in turn, and so does one started a
// moment after the completion (a further window asked for as the page completes loads its page
// a turn or more later).
TEST(ManyBrowsersOnScreen, HeldLoadsStartAfterTheOnScreenPagesCompletionIsHandled)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    ScopedEngineFactory factory(
        [] { return std::make_unique<WebEngine>(profileFor(profileDir.path())); });
    const QString first = env.path("first.htm");
    const QString second = env.path("second.htm");
    const QString hidden = env.path("hidden.htm");
    ASSERT_TRUE(test_support::writeFile(first, "<html><body>first</body></html>"));
    ASSERT_TRUE(test_support::writeFile(second, "<html><body>second</body></html>"));
    ASSERT_TRUE(test_support::writeFile(hidden, "<html><body>hidden</body></html>"));

    TabsForm form;
    form.Show();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(form.WebBrowser9.Load(i));
    WebBrowser& shown = form.WebBrowser9(0);
    shown.Move(0, 0, 6000, 4000);
    shown.setVisible(true);
    for (int i = 1; i < 4; ++i) {
        form.WebBrowser9(i).Move(100000, 0, 6000, 4000);
        form.WebBrowser9(i).setVisible(true);
    }
    // Whether the engine has been asked for a browser's page yet.
    auto asked = [&](int i) {
        return !static_cast<WebEngine*>(form.WebBrowser9(i).engine())
                    ->page()
                    ->requestedUrl()
                    .isEmpty();
    };
    std::vector<int> complete(4, 0);
    for (int i = 0; i < 4; ++i) {
        WebBrowser& b = form.WebBrowser9(i);
        b.DocumentComplete.connect([&complete, &b, i](Dispatch d, QString) {
            if (d == b.Object())
                ++complete[i];
        });
    }

    // The renderer started first, so that the timed loads below are quick.
    shown.Navigate2(second);
    ASSERT_TRUE(test_support::waitUntil([&] { return complete[0] == 1; }, 15000));

    struct Case {
        const char* name;
        int parked;         // the hidden browser whose load is held
        bool navigateAgain; // another on-screen load follows the completion
        int againAfterMs;   // that long after the completion's handler (0: in it)
    };
    const Case cases[] = {
        {"the on-screen page completes", 1, false, 0},
        {"its completion starts another on-screen page", 2, true, 0},
        {"another on-screen page starts 100 ms after the completion", 3, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> askedAtCompletion;
        std::vector<bool> askedAtSecondLoad;
        bool again = c.navigateAgain;
        QElapsedTimer held;
        qint64 lastCompletionAfter = 0;
        auto handler = shown.DocumentComplete.connect([&](Dispatch d, QString) {
            if (d != shown.Object())
                return;
            askedAtCompletion.push_back(asked(c.parked));
            if (!again)
                lastCompletionAfter = held.elapsed();
            if (!std::exchange(again, false))
                return;
            if (c.againAfterMs == 0) {
                shown.Navigate2(second);
                return;
            }
            QTimer::singleShot(c.againAfterMs, [&] {
                askedAtSecondLoad.push_back(asked(c.parked));
                shown.Navigate2(second);
            });
        });
        const int shownBefore = complete[0];
        held.start();
        shown.Navigate2(first);
        form.WebBrowser9(c.parked).Navigate2(hidden);
        EXPECT_TRUE(form.WebBrowser9(c.parked).Busy());
        EXPECT_FALSE(asked(c.parked));
        const std::size_t loads = c.navigateAgain ? 2 : 1;
        EXPECT_TRUE(test_support::waitUntil([&] { return complete[c.parked] == 1; }, 15000));
        // Held until the last on-screen page had completed and been handled; then loaded.
        EXPECT_EQ(complete[0], shownBefore + int(loads));
        // A held load starts after 1.5 s at the latest, whatever is on screen: a machine slow
        // enough to take that long over the two small pages says nothing of the order.
        if (lastCompletionAfter < 1400) {
            EXPECT_EQ(askedAtCompletion, std::vector<bool>(loads, false));
            if (c.againAfterMs > 0) {
                EXPECT_EQ(askedAtSecondLoad, std::vector<bool>{false});
            }
        }
        EXPECT_TRUE(asked(c.parked));
        EXPECT_FALSE(form.WebBrowser9(c.parked).Busy());
        shown.DocumentComplete.disconnect(handler);
    }
    forms::Unload(form);
}

} // namespace
