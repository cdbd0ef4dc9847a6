// Tavrin on the real web engine: start-up through the splash, the start page in tab 1, Go on a
// local page, its title on the tab, a picture of the window, and a switch to another tab and
// back.

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include <QDir>
#include <QImage>
#include <QUrl>
#include <QWidget>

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
    ASSERT_TRUE(
        vb::writeLines(page, {"<html><head><title>Local # page</title></head>",
                              "<body style='background:#2a6; color:white; font:32px sans-serif'>",
                              "<h1>Local page</h1></body></html>"}));

    // Tavrin starts as it does for a user: the splash, then the main window on its first tick.
    tavrin::TavrinSession session;
    session.otherInstanceRunning = [] { return false; };
    session.start();
    ASSERT_TRUE(waitFor([&] { return session.hasMainWindow() && !session.hasSplash(); }));
    tavrin::frmBrowse& f = session.mainWindow();
    ASSERT_TRUE(waitFor([&] { return !f.tabbusy(1) && !f.WebBrowser1->Busy(); }))
        << f.Label2->Caption().toStdString();
    // Tab 1 shows the start page written into the data folder.
    EXPECT_EQ(f.WebBrowser1->LocationURL(),
              QUrl::fromLocalFile(data + "/Browsehtm.htm").toString(QUrl::FullyEncoded));
    EXPECT_EQ(f.WebBrowser1->LocationName(), "Tavrin Start Web Page");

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

    // The page is on screen in the window's client area: keep a picture of the window.
    QWidget* window = f.hostWidget()->window();
    QImage shot;
    const bool painted = waitFor([&] {
        shot = window->grab().toImage();
        const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        return c.green() > 0x80 && c.red() < 0x60;
    });
    EXPECT_TRUE(painted);
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/tavrin_local_page.png"));

    // Tab 2 has its start page by now: the hidden tabs load after the page in sight.
    ASSERT_TRUE(waitFor([&] {
        return !f.tabbusy(2) && f.WebBrowser9(2).LocationURL().endsWith("/Browsehtm.htm");
    }));
    // Parked on the start page, it holds nothing of the engine: no drawing surface, no page.
    browser::Engine* tab2 = f.WebBrowser9(2).engine();
    EXPECT_EQ(tab2->rest(), browser::PageRest::Discarded);
    EXPECT_TRUE(tab2->widget()->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(f.WebBrowser9(2).LocationName(), "Tavrin Start Web Page");
    const QString caption2 = f.TabStrip1(0).Tabs(2).Tag();
    f.TabStrip1(0).Tabs(2).setSelected(true);
    EXPECT_EQ(f.websw, 2);
    EXPECT_TRUE(f.Combo1->Text().endsWith("/Browsehtm.htm")) << f.Combo1->Text().toStdString();
    // Shown, its page is made and drawn, the tab and its reads as they were.
    EXPECT_TRUE(waitFor([&] {
        return tab2->rest() == browser::PageRest::Active &&
               !tab2->widget()->findChildren<QWidget*>().isEmpty() &&
               !tab2->facts().innerText.isEmpty();
    }));
    // Drawn: the start page's grey version line at its top left.
    EXPECT_TRUE(waitFor([&] {
        const QImage view = tab2->widget()->grab().toImage();
        for (int y = 0; y < qMin(30, view.height()); ++y)
            for (int x = 0; x < qMin(300, view.width()); ++x)
                if (view.pixelColor(x, y).lightness() < 0xc0)
                    return true;
        return false;
    }));
    EXPECT_TRUE(window->grab().save(dir + "/tavrin_parked_start_page_shown.png"));
    EXPECT_EQ(f.TabStrip1(0).Tabs(2).Tag(), caption2);
    EXPECT_EQ(f.WebBrowser9(2).LocationName(), "Tavrin Start Web Page");
    EXPECT_FALSE(f.WebBrowser9(2).Busy());
    EXPECT_FALSE(tab2->canGoBack());

    // A parked start page navigated elsewhere: the page loads, with the start page to go back to.
    ASSERT_TRUE(waitFor([&] {
        return !f.tabbusy(3) && f.WebBrowser9(3).LocationURL().endsWith("/Browsehtm.htm");
    }));
    browser::Engine* tab3 = f.WebBrowser9(3).engine();
    EXPECT_EQ(tab3->rest(), browser::PageRest::Discarded);
    f.WebBrowser9(3).Navigate2(page);
    EXPECT_TRUE(waitFor([&] {
        return f.WebBrowser9(3).LocationName() == "Local # page" && !f.WebBrowser9(3).Busy() &&
               f.WebBrowser9(3).ReadyState() == 4;
    })) << f.WebBrowser9(3).LocationName().toStdString();
    EXPECT_TRUE(tab3->canGoBack());
    f.TabStrip1(0).Tabs(1).setSelected(true);
    EXPECT_EQ(f.websw, 1);
    EXPECT_TRUE(f.Combo1->Text().startsWith("file://"));
    EXPECT_TRUE(f.Label2->Caption().startsWith("Location: Local  page  --  file://"))
        << f.Label2->Caption().toStdString();

    // Tab 1 parked a while keeps its page (frozen) and its drawing surface, hidden; shown
    // again, it is drawn with its caption, address and Back list as they were.
    browser::Engine* tab1 = f.WebBrowser1->engine();
    const QString caption1 = f.TabStrip1(0).Tabs(1).Tag();
    const QString url1 = f.WebBrowser1->LocationURL();
    ASSERT_TRUE(tab1->canGoBack());
    f.TabStrip1(0).Tabs(2).setSelected(true);
    // Left last for tab 2, tab 1 keeps its surface for the way back; once tab 2 is left for
    // tab 3 in turn, tab 1 rests like any other tab out of sight.
    f.TabStrip1(0).Tabs(3).setSelected(true);
    EXPECT_EQ(f.websw, 3);
    EXPECT_TRUE(
        waitFor([&] { return tab1->holdsSurface() && tab1->rest() == browser::PageRest::Frozen; }));
    EXPECT_EQ(f.WebBrowser1->LocationURL(), url1);
    EXPECT_EQ(f.WebBrowser1->LocationName(), "Local # page");
    EXPECT_EQ(f.WebBrowser1->ReadyState(), 4);
    f.TabStrip1(0).Tabs(1).setSelected(true);
    EXPECT_EQ(f.websw, 1);
    EXPECT_TRUE(
        waitFor([&] { return tab1->holdsSurface() && tab1->rest() == browser::PageRest::Active; }));
    EXPECT_TRUE(waitFor([&] {
        shot = window->grab().toImage();
        const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        return c.green() > 0x80 && c.red() < 0x60;
    }));
    EXPECT_TRUE(shot.save(dir + "/tavrin_parked_web_page_shown.png"));
    EXPECT_EQ(f.TabStrip1(0).Tabs(1).Tag(), caption1);
    EXPECT_EQ(f.WebBrowser1->LocationURL(), url1);
    EXPECT_EQ(f.WebBrowser1->LocationName(), "Local # page");
    EXPECT_TRUE(tab1->canGoBack());
    EXPECT_TRUE(f.Label2->Caption().startsWith("Location: Local  page  --  file://"))
        << f.Label2->Caption().toStdString();

    // A tab button shows its page at once and the window follows it; clicks quicker than the
    // pages' pictures end on the last tab clicked, and nothing of an earlier click comes after.
    const auto showsTab = [&](int position, const char* location) {
        return f.websw == position && f.SelectedTabPosition() == position &&
               f.Combo1->Text() == f.TabBrowser(position)->LocationURL() &&
               f.Label2->Caption().startsWith(location);
    };
    f.WebTabBar_Click(2);
    EXPECT_EQ(f.websw, 2);
    EXPECT_TRUE(waitFor([&] { return showsTab(2, "Location: Tavrin Start Web Page  --  "); }))
        << f.Label2->Caption().toStdString();
    // The second click comes before the first one's page is painted.
    f.WebTabBar_Click(1);
    f.WebTabBar_Click(2);
    EXPECT_TRUE(waitFor([&] { return showsTab(2, "Location: Tavrin Start Web Page  --  "); }))
        << f.Label2->Caption().toStdString();
    f.WebTabBar_Click(1);
    f.WebTabBar_Click(2);
    f.WebTabBar_Click(1);
    EXPECT_EQ(f.websw, 1);
    EXPECT_TRUE(waitFor([&] { return showsTab(1, "Location: Local  page  --  file://"); }))
        << f.Label2->Caption().toStdString();
    // A tab chosen in the strip itself while a button's switch still waits.
    f.WebTabBar_Click(2);
    f.TabStrip1(0).Tabs(1).setSelected(true);
    EXPECT_TRUE(waitFor([&] { return showsTab(1, "Location: Local  page  --  file://"); }))
        << f.Label2->Caption().toStdString();
    test_support::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(showsTab(1, "Location: Local  page  --  file://"))
        << f.Label2->Caption().toStdString();
}
