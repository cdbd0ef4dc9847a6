#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "history_viewer/history_window.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/net/url_cache.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace {

// Lindhop on the real engine: today's history is listed, and a click shows the page from the
// copy the browser stored, with the browser offline. The picture is kept in the build's
// screenshots folder.
TEST(HistoryWindowOnScreen, PreviewsADaysEntryOffline)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    browser::ScopedEngineFactory factory([] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(profileDir.path()));
    });

    net::UrlCache cache; // the user's shared store, in this test's cache folder
    ASSERT_TRUE(cache.isOpen());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString address = "https://news.invalid/today";
    ASSERT_TRUE(cache.recordVisit("u", address, "News", now));
    ASSERT_TRUE(
        cache.storePageCopy(address,
                            "<html><head><title>News</title></head>"
                            "<body style='background:#2a6; color:white; font:28px sans-serif'>"
                            "<h1>Offline copy</h1><p>Served from the URL cache.</p></body></html>",
                            "HTTP/1.1 200 OK", now));
    ASSERT_TRUE(cache.recordVisit("u", "http://other.invalid/", "Other", now));
    ASSERT_TRUE(cache.recordVisit("u", "https://news.invalid/logo.gif", "", now));

    lindhop::Form1 form(cache);
    form.Show();
    ASSERT_EQ(form.ListView1->ListItems().Count(), 2);
    EXPECT_EQ(form.nlabel->Caption(), "2");

    bool previewed = false;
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

} // namespace
