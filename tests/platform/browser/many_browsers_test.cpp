#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace browser;

namespace {

// A browser window keeps many real browsers at once (one per tab, most of them parked off
// screen); every one of them must load its page.
class TabsForm : public forms::Form {
public:
    forms::ControlArray<WebBrowser> WebBrowser9{this, "WebBrowser9"};

protected:
    void design() override { Move(0, 0, 12000, 9000); }
};

// Known fault, kept as the reproduction: with more than about seven real browsers in one
// process, DocumentComplete comes only some fifty seconds after the pages are drawn (a plain
// QWebEngineView with the same profile, channel and scripts completes in two seconds). Enable
// once the engine completes its loads promptly.
TEST(ManyBrowsersOnScreen, DISABLED_TwentyTwoBrowsersAllCompleteTheirPages)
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return complete == kCount; }, 15000))
        << complete << " of " << kCount << " pages completed";
    forms::Unload(form);
}

} // namespace
