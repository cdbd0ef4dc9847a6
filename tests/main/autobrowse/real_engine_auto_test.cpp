// AutoBrowse and AutoRefresh on the real web engine, with pages from a loopback HTTP server:
// three pages in tab 1 at two seconds each (the last a long page with auto-scroll), tab 2
// reloaded at an interval, and a picture of the window while the indicators show.

#include "main/autobrowse/auto_browse.h"
#include "main/autobrowse/autobrowse_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include <QColor>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    return test_support::waitUntil(done, ms);
}

QByteArray pageHtml(const char* title, int height)
{
    return QByteArray("<!DOCTYPE html><html><head><title>") + title +
           "</title></head><body style='height:" + QByteArray::number(height) + "px'><h1>" + title +
           "</h1></body></html>";
}

// A 64 x 48 picture of one colour, as a user's photo to list.
bool savePicture(const QString& path, const QColor& colour)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "JPG");
}

// Tavrin on the real engine in a fresh home: its data folder, then the session started the way
// the program starts, up to tab 1's start page complete.
struct RealTavrin {
    test_support::TempEnv env;
    dialogs::ScriptedDialogs dialogs;
    QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    bool made = vb::MkPath(data).ok;
    browser::ScopedEngineFactory factory{
        [d = data] { return std::make_unique<browser::WebEngine>(browser::profileFor(d)); }};
    tavrin::TavrinSession session;

    bool start()
    {
        if (!made)
            return false;
        session.otherInstanceRunning = [] { return false; };
        session.start();
        if (!waitFor([&] { return session.hasMainWindow() && !session.hasSplash(); }))
            return false;
        tavrin::frmBrowse& f = session.mainWindow();
        return waitFor([&] { return !f.tabbusy(1) && !f.WebBrowser1->Busy(); });
    }
};

} // namespace

TEST(AutomaticBrowsingOnTheRealEngine, ListInTab1AndAutoRefreshOfTab2)
{
    RealTavrin t;
    const QString& data = t.data;
    browser_test::LoopbackServer server;
    server.page("/one", pageHtml("One", 200));
    server.page("/two", pageHtml("Two", 200));
    server.page("/long", pageHtml("Long", 6000));
    server.page("/tab2", pageHtml("Tab Two", 200));

    const QString list = data + "/BrowseAutoLOCAL.txt";
    ASSERT_TRUE(
        vb::writeLines(list, {"Delay1^0^0^10^100^2s^^^None", server.url("/one") + "^2s^0^^0^",
                              server.url("/two") + "^2s^0^^0^", server.url("/long") + "^2s^1^1^0^"})
            .ok);

    ASSERT_TRUE(t.start());
    tavrin::frmBrowse& f = t.session.mainWindow();

    autoBrowseVars(f).selectablist = list;
    tavrin::ToggleAutoBrowse(f);
    ASSERT_TRUE(f.mnuauto->Checked());
    ASSERT_TRUE(waitFor([&] { return server.requests("/two") >= 1; }));
    // The long page scrolls down on its own: its position, as the page reports it, moves.
    auto scrolledDown = [&] {
        const browser::Document d = f.WebBrowser1->Document();
        return !d.isNull() && f.WebBrowser1->LocationURL().endsWith("/long") &&
               std::max(d.body().scrollTop, d.documentElement().scrollTop) > 20;
    };
    EXPECT_TRUE(waitFor(scrolledDown, 30000));
    // After the long page the list starts again.
    ASSERT_TRUE(waitFor([&] { return server.requests("/one") >= 2; }));

    // A picture with the indicators showing.
    ASSERT_TRUE(waitFor([&] { return f.Label1->Caption().startsWith("AutoBr"); }, 5000));
    QWidget* window = f.hostWidget()->window();
    const QImage shot = window->grab().toImage();
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/autobrowse_indicators.png"));

    tavrin::ToggleAutoBrowse(f);
    EXPECT_FALSE(f.mnuauto->Checked());

    // AutoRefresh of tab 2: the server sees the reloads.
    f.WebBrowser9(2).Navigate2(server.url("/tab2"));
    ASSERT_TRUE(waitFor([&] { return server.requests("/tab2") >= 1 && !f.WebBrowser9(2).Busy(); }));
    f.TabStrip1(0).Tabs(2).setSelected(true);
    ASSERT_EQ(f.websw, 2);
    t.dialogs.expectInputBox("Enter Refresh Interval", "2s");
    f.shft = "x";
    f.RefreshCurrentTab();
    f.shft.clear();
    ASSERT_GT(f.refnext(2), 0);
    ASSERT_TRUE(waitFor([&] { return server.requests("/tab2") >= 4; }, 20000));
    tavrin::ToggleTabAutoRefresh(f, 2);
    EXPECT_EQ(f.refnext(2), 0);
}

// A picture entry's page comes through the data folder's own scheme, which reaches no file
// outside the folder: the local picture it shows (kept elsewhere) must still load.
TEST(AutomaticBrowsingOnTheRealEngine, ALocalPictureEntryShowsItsPicture)
{
    RealTavrin t;
    const QString& data = t.data;
    const QString pictures = t.env.path("pictures");
    ASSERT_TRUE(vb::MkPath(pictures));
    const QString photo = pictures + "/Harbour.jpg";
    ASSERT_TRUE(savePicture(photo, QColor(0xcc, 0x22, 0x22)));
    const QString list = data + "/BrowseAutoPICTURE.txt";
    ASSERT_TRUE(vb::writeLines(list, {"Delay1^0^0^10^100^2s^^^None", photo + "^60s^0^^0^"}).ok);

    ASSERT_TRUE(t.start());
    tavrin::frmBrowse& f = t.session.mainWindow();

    autoBrowseVars(f).selectablist = list;
    tavrin::ToggleAutoBrowse(f);
    ASSERT_TRUE(f.mnuauto->Checked());
    ASSERT_TRUE(waitFor([&] {
        return f.WebBrowser1->LocationURL().endsWith("Z_JPGAUTOQvVIEW_Harbour.htm") &&
               !f.WebBrowser1->Busy();
    }));
    auto* web = dynamic_cast<browser::WebEngine*>(f.WebBrowser1->engine());
    ASSERT_NE(web, nullptr);
    int width = -2;
    auto ask = [&] {
        web->page()->runJavaScript("document.images.length && document.images[0].complete ? "
                                   "document.images[0].naturalWidth : -1",
                                   [&width](const QVariant& v) { width = v.toInt(); });
    };
    // The picture may still be on its way when the page completes: ask until it has come.
    EXPECT_TRUE(waitFor(
        [&] {
            if (width > 0)
                return true;
            width = -2;
            ask();
            test_support::waitUntil([&] { return width != -2; }, 2000);
            return width > 0;
        },
        20000))
        << "natural width " << width;
    EXPECT_EQ(width, 64);
    tavrin::ToggleAutoBrowse(f);
}

// A list that goes from local pages to a picture entry and back: the picture pages come from
// the data folder's own scheme, another site than the pages, and each such step used to wait
// for a renderer to start. While AutoBrowse runs, the renderers of both sites are held.
TEST(AutomaticBrowsingOnTheRealEngine, StepsBetweenLocalPagesAndPicturesStartNoNewRenderer)
{
    RealTavrin t;
    const QString& data = t.data;
    const QString pages = t.env.path("pages");
    ASSERT_TRUE(vb::MkPath(pages));
    const QString photo = pages + "/Quay.jpg";
    ASSERT_TRUE(savePicture(photo, QColor(0x22, 0x22, 0xcc)));
    ASSERT_TRUE(
        vb::writeLines(pages + "/local.htm", {QString::fromLatin1(pageHtml("Local", 200))}).ok);
    const QString list = data + "/BrowseAutoMIXED.txt";
    ASSERT_TRUE(vb::writeLines(list, {"Delay1^0^0^10^100^2s^^^None", pages + "/local.htm^1s^0^^0^",
                                      photo + "^1s^0^^0^"})
                    .ok);

    ASSERT_TRUE(t.start());
    tavrin::frmBrowse& f = t.session.mainWindow();
    auto* web = dynamic_cast<browser::WebEngine*>(f.WebBrowser1->engine());
    ASSERT_NE(web, nullptr);
    const auto holds = [&] {
        int n = 0;
        for (const QObject* o : web->children())
            n += o->objectName().startsWith("AutoBrowse renderer hold") ? 1 : 0;
        return n;
    };

    // The renderer of each completed entry, after the first round (which starts them).
    QList<qint64> renderers;
    int completions = 0;
    f.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (!(d == f.WebBrowser1->Object()) || f.WebBrowser1->Busy() || url == "about:blank")
            return;
        if (++completions > 2)
            renderers << web->page()->renderProcessPid();
    });
    autoBrowseVars(f).selectablist = list;
    tavrin::ToggleAutoBrowse(f);
    ASSERT_TRUE(f.mnuauto->Checked());
    ASSERT_TRUE(waitFor([&] { return renderers.size() >= 4; }, 30000)) << completions;
    EXPECT_EQ(holds(), 2);
    const QSet<qint64> distinct(renderers.cbegin(), renderers.cend());
    EXPECT_EQ(distinct.size(), 2) << renderers.size();
    EXPECT_NE(renderers[0], renderers[1]); // the two sites keep their own renderers

    tavrin::ToggleAutoBrowse(f);
    EXPECT_FALSE(f.mnuauto->Checked());
    EXPECT_EQ(holds(), 0);
}
