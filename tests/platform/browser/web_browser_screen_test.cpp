#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/form.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace browser;

namespace {

class PageForm : public forms::Form {
public:
    forms::Ctl<WebBrowser> WebBrowser1{this, "WebBrowser1"};

protected:
    void design() override
    {
        setCaption("Browser");
        Move(0, 0, 12000, 9000);
        WebBrowser1->Move(0, 0, 11800, 8500);
    }
};

// A form with one WebBrowser on the real engine shows a local page; the picture of it is kept
// in the build's screenshots folder.
TEST(WebBrowserOnScreen, FormShowsALocalPage)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    ScopedEngineFactory factory(
        [] { return std::make_unique<WebEngine>(profileFor(profileDir.path())); });
    const QString page = env.path("page.htm");
    ASSERT_TRUE(test_support::writeFile(
        page, "<html><head><title>Local page</title></head>"
              "<body style='background:#2a6; color:white; font:32px sans-serif'>"
              "<h1>Local page</h1><p>Shown by the WebBrowser control.</p></body></html>"));

    PageForm form;
    bool complete = false;
    form.WebBrowser1->DocumentComplete.connect([&](Dispatch d, QString) {
        if (d == form.WebBrowser1->Object())
            complete = true;
    });
    form.Show();
    form.WebBrowser1->Navigate2(page);
    ASSERT_TRUE(test_support::waitUntil([&] { return complete; }, 30000));
    EXPECT_EQ(form.WebBrowser1->Document().title(), "Local page");
    // Let the page paint before the picture is taken.
    QImage shot;
    const bool painted = test_support::waitUntil(
        [&] {
            shot = form.hostWidget()->window()->grab().toImage();
            const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
            return c.green() > 0x80 && c.red() < 0x60;
        },
        15000);
    EXPECT_TRUE(painted);
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/browser_form_local_page.png"));
    forms::Unload(form);
}

} // namespace
