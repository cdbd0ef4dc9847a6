/*
 * Shows the history window on screen and keeps pictures of it. One test fills a cache, lets the
 * real web engine load a clicked entry offline, then waits in turn for the load, the text and the
 * painted colour. The other builds the window twice on the fake engine, under two look settings,
 * and compares pictures of the day box. Each form is unloaded while the cache and the engine
 * factory it was built with still exist.
 */
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/common/theme_state.h"
#include "controls/xp_look/chosen_look.h"
#include "history_viewer/history_window.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/net/url_cache.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace {

// Lindhop on the real engine: today's history is listed, and a click shows the page from the
// copy the browser stored, with the browser offline. The picture is kept in the build's
// screenshots folder.
TEST(HistoryWindowOnScreen, PreviewsADaysEntryOffline)
{
    test_support::TempEnv env;
    // Static, so the folder is not removed when the test body ends but at program exit.
    static QTemporaryDir profileDir;
    browser::ScopedEngineFactory factory([] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(profileDir.path()));
    });

    net::UrlCache cache; // the user's shared store, in this test's cache folder
    ASSERT_TRUE(cache.isOpen());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The .invalid domain is reserved and never resolves, so the text can only come from the
    // stored copy.
    const QString address = "https://news.invalid/today";
    ASSERT_TRUE(cache.recordVisit("u", address, "News", now));
    ASSERT_TRUE(
        cache.storePageCopy(address,
                            "<html><head><title>News</title></head>"
                            "<body style='background:#2a6; color:white; font:28px sans-serif'>"
                            "<h1>Offline copy</h1><p>Served from the URL cache.</p></body></html>",
                            "HTTP/1.1 200 OK", now));
    ASSERT_TRUE(cache.recordVisit("u", "http://other.invalid/", "Other", now));
    // Three visits are stored, yet the list below must hold two rows: the visit to the .gif is
    // left out.
    ASSERT_TRUE(cache.recordVisit("u", "https://news.invalid/logo.gif", "", now));

    lindhop::Form1 form(cache);
    form.Show();
    ASSERT_EQ(form.ListView1->ListItems().Count(), 2);
    EXPECT_EQ(form.nlabel->Caption(), "2");

    bool previewed = false;
    // Connected before the click, so the event can't be missed. The object and address are both
    // compared, so a completion for another object or page does not count.
    form.w1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (d == form.w1->Object() && url == address)
            previewed = true;
    });
    form.ListView1->setSelectedItem(&form.ListView1->ListItems("s1"));
    form.ListView1->Click.raise();
    ASSERT_TRUE(test_support::waitUntil([&] { return previewed; }, 30000));
    EXPECT_TRUE(form.w1->Offline());
    EXPECT_EQ(form.w1->LocationURL(), address);
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return form.w1->Document().innerText().contains("Offline copy"); }, 15000));

    // Let the page paint before the picture is taken.
    QImage shot;
    // The page colour #2a6 is red 0x22, green 0xaa, blue 0x66, so it passes both bounds. A white
    // area not yet painted has red 0xff and fails, and the grab is repeated.
    const bool painted = test_support::waitUntil(
        [&] {
            shot = form.hostWidget()->window()->grab().toImage();
            const int x = shot.width() / 2;
            const int y = shot.height() * 3 / 4; // inside the preview
            const QColor c = shot.pixelColor(x, y);
            return c.green() > 0x80 && c.red() < 0x60;
        },
        15000);
    EXPECT_TRUE(painted);
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/lindhop_offline_preview.png"));
    forms::Unload(form);
}

// Lindhop in the XP look that Tavrin's start-up profile chose (Olive green): its day box and
// option buttons are drawn by the look, so they differ from the plain ones.
TEST(HistoryWindowOnScreen, WearsTavrinsXpLook)
{
    test_support::TempEnv env;
    browser::FakeWeb web;
    browser::ScopedEngineFactory factory(
        [&web] { return std::make_unique<browser::FakeEngine>(&web); });
    net::UrlCache cache;
    ASSERT_TRUE(cache.isOpen());
    // The colour scheme is state shared by the whole process: it is kept here and put back at the
    // end.
    const QString saved = controls::themeState().XpColorScheme;
    const QString tavrin = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(QDir().mkpath(tavrin));
    vb::writeLines(tavrin + "/BrowseProfiles.txt", {"Anna^x"});

    // Writes the choice and applies it before the form is built, since the form takes its look
    // from it. Returns a picture of the day box alone; a null file skips the screenshot.
    auto shoot = [&](const char* choice, const char* file) {
        vb::writeLines(tavrin + "/QvWinXPAnna.txt", {choice});
        controls::xp::FollowTavrinXpLook();
        lindhop::Form1 form(cache);
        form.Show();
        QWidget* window = form.hostWidget()->window();
        EXPECT_TRUE(test_support::waitUntil([&] { return window->isVisible(); }, 5000));
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(form.WindowsXPC1.EngineStarted, QLatin1String(choice) != QLatin1String("4"));
        if (file) {
            const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
            QDir().mkpath(dir);
            EXPECT_TRUE(window->grab().toImage().save(dir + QLatin1Char('/') + file));
        }
        const QImage box = form.cmbday->widget()->grab().toImage();
        forms::Unload(form);
        return box;
    };
    const QImage plain = shoot("4", nullptr);
    const QImage olive = shoot("1", "lindhop_xp_look_olive_green.png");
    // Equal sizes come first: pictures of different size would be unequal whatever the look drew.
    EXPECT_EQ(plain.size(), olive.size());
    EXPECT_NE(plain, olive);
    controls::themeState().XpColorScheme = saved;
}

} // namespace
