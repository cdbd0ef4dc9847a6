// The web tabs on the real web engine: Go on a local page in tab 1, its title on the tab, and a
// switch to another tab and back.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& done)
{
    return test_support::waitUntil(done, 60000);
}

} // namespace

TEST(WebTabsOnTheRealEngine, GoLoadsALocalPageAndTabsSwitch)
{
    test_support::TempEnv env;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(vb::MkPath(data));
    browser::ScopedEngineFactory factory(
        [data] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
    const QString page = env.path("local page.htm");
    ASSERT_TRUE(vb::writeLines(page, {"<html><head><title>Local # page</title></head>",
                                      "<body><h1>Local page</h1></body></html>"}));

    tavrin::TavrinSession session;
    session.otherInstanceRunning = [] { return false; };
    tavrin::frmBrowse& f = session.mainWindow();
    forms::Load(f);
    f.Show();
    ASSERT_TRUE(waitFor([&] { return !f.tabbusy(1) && !f.WebBrowser1->Busy(); }))
        << f.tabbusy(1) << f.WebBrowser1->Busy() << " " << f.Label2->Caption().toStdString() << " "
        << f.WebBrowser1->LocationURL().toStdString();

    f.Combo1->setText(page);
    int enter = 13;
    f.Combo1->KeyPress.raise(enter);
    // The title without its "#", on tab 1.
    ASSERT_TRUE(waitFor([&] {
        return f.TabStrip1(0).Tabs(1).Tag() == QLatin1String("Local  page");
    })) << f.TabStrip1(0).Tabs(1).Tag().toStdString();
    EXPECT_TRUE(f.Combo1->Text().startsWith("file://")) << f.Combo1->Text().toStdString();
    EXPECT_FALSE(f.tabbusy(1));
    EXPECT_TRUE(f.tabnavurl(1).isEmpty());

    f.TabStrip1(0).Tabs(2).setSelected(true);
    EXPECT_EQ(f.websw, 2);
    EXPECT_TRUE(f.Combo1->Text().endsWith("/Browsehtm.htm")) << f.Combo1->Text().toStdString();
    f.TabStrip1(0).Tabs(1).setSelected(true);
    EXPECT_EQ(f.websw, 1);
    EXPECT_TRUE(f.Combo1->Text().startsWith("file://"));
    EXPECT_TRUE(f.Label2->Caption().startsWith("Location: Local  page  --  file://"))
        << f.Label2->Caption().toStdString();
}
