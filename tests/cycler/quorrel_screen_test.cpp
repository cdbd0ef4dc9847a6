#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>
#include <gtest/gtest.h>

#include "cycler/window/frm_quorrel1.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

QImage grab(quorrel::frmQuorrel1& f)
{
    return f.hostWidget()->window()->grab().toImage();
}

// Whether the middle of the page area shows about this colour.
bool showsColour(quorrel::frmQuorrel1& f, QColor want, QImage* shot)
{
    *shot = grab(f);
    const QColor c = shot->pixelColor(shot->width() / 3, shot->height() / 2);
    return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
           std::abs(c.blue() - want.blue()) < 40;
}

// Quorrel on the real engine cycles a list of three entries (2 s each, the long page 6 s to have
// time to scroll), served by a local HTTP server and from a local picture: every entry shows in
// order, the long page scrolls to its end, and the list starts again. Pictures of the page and the
// picture entry go to the build's screenshots folder.
TEST(QuorrelOnScreen, CyclesPagePictureAndLongPage)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    browser::ScopedEngineFactory factory([] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(profileDir.path()));
    });
    browser_test::LoopbackServer server;
    server.page("/page", "<html><head><title>Page</title></head>"
                         "<body style='margin:0;background:#2a6'><h1>Page</h1></body></html>");
    server.page("/long", "<html><head><title>Long</title></head><body style='margin:0;"
                         "background:#26a'><div style='height:1400px'>Long</div></body></html>");
    const QString folder = env.path("Quorrel");
    QDir().mkpath(folder);
    // The toolbar's pictures, as the first start copies them into Quorrel's folder.
    for (const char* name : {"QuorrelToolbar.png", "QuorrelBusy.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SUITE_QUORREL_RESOURCES "/") + name,
                                folder + QLatin1Char('/') + name));
    QImage red(1600, 1200, QImage::Format_RGB32);
    red.fill(QColor(0xcc, 0x22, 0x22));
    ASSERT_TRUE(red.save(folder + "/red.jpg", "JPG"));
    ASSERT_TRUE(test_support::writeFile(folder + "/QuorrelDefault.txt",
                                        ("Delay1^100^^^^None\r\n" + server.url("/page") +
                                         "^2s^0^^0^\r\n" + folder + "/red.jpg^2s^0^^0^\r\n" +
                                         server.url("/long") + "^6s^1^2^0^\r\n")
                                            .toUtf8()));

    quorrel::frmQuorrel1 form;
    form.AppPath = folder;
    form.Show();
    // The window's own first page is not an entry: under load it can complete after the start.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return !form.WebBrowser1->Busy() && form.WebBrowser1->ReadyState() == 4; }, 30000));
    QStringList seen;
    int maxScroll = 0;
    form.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        if (d == form.WebBrowser1->Object() && url != "about:blank" &&
            (seen.isEmpty() || seen.last() != url))
            seen << url;
    });
    form.mnustart->Click.raise();

    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    QImage shot;
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return showsColour(form, QColor(0x22, 0xaa, 0x66), &shot); }, 30000));
    EXPECT_TRUE(shot.save(dir + "/quorrel_page_entry.png"));
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return showsColour(form, QColor(0xcc, 0x22, 0x22), &shot); }, 30000));
    EXPECT_TRUE(shot.save(dir + "/quorrel_picture_entry.png"));

    // The long page scrolls to its end, then the list starts again.
    ASSERT_TRUE(test_support::waitUntil(
        [&] {
            const browser::Document doc = form.WebBrowser1->Document();
            maxScroll = std::max(maxScroll, doc.body().scrollTop + doc.documentElement().scrollTop);
            return seen.size() >= 4;
        },
        90000))
        << seen.join(' ').toStdString();
    EXPECT_EQ(seen.value(0), server.url("/page"));
    EXPECT_TRUE(seen.value(1).contains("Z_JPGQUORVIEW_red.htm")) << seen.value(1).toStdString();
    EXPECT_EQ(seen.value(2), server.url("/long"));
    EXPECT_EQ(seen.value(3), server.url("/page"));
    EXPECT_GT(maxScroll, 500);
    // Quorrel's browser gives its pages nothing of the program's: no page script or channel in
    // either world.
    auto* web = qobject_cast<browser::WebEngine*>(form.WebBrowser1->engine());
    ASSERT_NE(web, nullptr);
    for (quint32 world :
         {quint32(QWebEngineScript::MainWorld), quint32(QWebEngineScript::ApplicationWorld)}) {
        QString answer;
        web->page()->runJavaScript("typeof window.__vbPage + ' ' + typeof qt", world,
                                   [&](const QVariant& v) { answer = v.toString(); });
        ASSERT_TRUE(test_support::waitUntil([&] { return !answer.isEmpty(); }, 10000));
        EXPECT_EQ(answer, "undefined undefined") << world;
    }
    forms::Unload(form);
}

// Switching from a web page to a picture entry shows no white frame on the screen: the page
// stays until the picture can paint. What the display shows is read back from the X server as
// fast as it can be, from the page until the picture is there.
TEST(QuorrelOnScreen, NoWhiteFrameBetweenAPageAndAPicture)
{
    test_support::TempEnv env;
    static QTemporaryDir profileDir;
    browser::ScopedEngineFactory factory([] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(profileDir.path()));
    });
    browser_test::LoopbackServer server;
    server.page("/page", "<html><head><title>Page</title></head>"
                         "<body style='margin:0;background:#2a6'><h1>Page</h1></body></html>");
    const QString folder = env.path("Quorrel");
    QDir().mkpath(folder);
    // The toolbar's pictures, as the first start copies them into Quorrel's folder.
    for (const char* name : {"QuorrelToolbar.png", "QuorrelBusy.png"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SUITE_QUORREL_RESOURCES "/") + name,
                                folder + QLatin1Char('/') + name));
    QImage red(1600, 1200, QImage::Format_RGB32);
    red.fill(QColor(0xcc, 0x22, 0x22));
    ASSERT_TRUE(red.save(folder + "/red.jpg", "JPG"));
    ASSERT_TRUE(test_support::writeFile(folder + "/QuorrelDefault.txt",
                                        ("Delay1^100^^^^None\r\n" + server.url("/page") +
                                         "^2s^0^^0^\r\n" + folder + "/red.jpg^2s^0^^0^\r\n")
                                            .toUtf8()));
    quorrel::frmQuorrel1 form;
    form.AppPath = folder;
    form.Show();
    form.mnustart->Click.raise();
    QWidget* window = form.hostWidget()->window();
    auto screenColour = [&] {
        const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
        return shot.isNull() ? QColor() : shot.pixelColor(shot.width() / 3, shot.height() / 2);
    };
    auto near = [](QColor c, QColor want) {
        return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
               std::abs(c.blue() - want.blue()) < 40;
    };
    const QColor green(0x22, 0xaa, 0x66), redColour(0xcc, 0x22, 0x22);
    ASSERT_TRUE(test_support::waitUntil([&] { return near(screenColour(), green); }, 30000));
    QStringList events;
    QElapsedTimer since;
    since.start();
    form.WebBrowser1->BeforeNavigate2.connect(
        [&](browser::Dispatch, QString url, int, QString, QByteArray, QString, bool&) {
            events << QString("nav %1 %2").arg(url.right(20)).arg(since.elapsed());
        });
    form.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch d, QString url) {
        events << QString("dc %1 %2 %3 %4")
                      .arg(url.right(20))
                      .arg(d == form.WebBrowser1->Object())
                      .arg(form.WebBrowser1->Busy())
                      .arg(since.elapsed());
    });
    int frames = 0, white = 0;
    QStringList seen; // the colours in the order they showed
    QElapsedTimer t;
    t.start();
    // Sampled from a running event loop: the engine is fed through it.
    const bool reached = test_support::waitUntil(
        [&] {
            const QColor c = screenColour();
            ++frames;
            const QString tag = c.name() + (form.pageHeld() ? "H" : "");
            if (seen.isEmpty() || !seen.last().startsWith(tag + "@"))
                seen << tag + "@" + QString::number(t.elapsed());
            if (c.red() > 235 && c.green() > 235 && c.blue() > 235)
                ++white;
            return near(c, redColour);
        },
        30000);
    ASSERT_TRUE(reached) << "the picture never showed: " << seen.join(' ').toStdString() << " "
                         << events.join("; ").toStdString();
    EXPECT_EQ(white, 0) << "of " << frames << " frames: " << seen.join(' ').toStdString() << " "
                        << events.join("; ").toStdString();
    EXPECT_GT(frames, 5);
    forms::Unload(form);
}

} // namespace

// A video entry plays on the real engine without anybody starting it, and its picture moves; a
// file the engine cannot play is named and passed over. The clip is made with GStreamer's
// command-line tool (scripts/install-deps.sh); without it there is nothing to play.
TEST(QuorrelOnScreen, VideoEntryPlaysByItselfAndAnUnplayableOneIsPassedOver)
{
    test_support::TempEnv env;
    const QString folder = env.path("Quorrel");
    QDir().mkpath(folder);
    const QString clip = folder + "/clip.webm";
    QProcess gst;
    gst.start("gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=150", "pattern=ball", "!",
                                 "video/x-raw,width=320,height=240,framerate=30/1", "!", "vp8enc",
                                 "!", "webmmux", "!", "filesink", "location=" + clip});
    if (!gst.waitForFinished(60000) || gst.exitCode() != 0 || !QFile::exists(clip))
        GTEST_SKIP() << "no GStreamer to make a clip with";
    ASSERT_TRUE(test_support::writeFile(folder + "/old.wmv", QByteArray(40000, 'x')));

    static QTemporaryDir profileDir;
    browser::ScopedEngineFactory factory([] {
        return std::make_unique<browser::WebEngine>(browser::profileFor(profileDir.path()));
    });
    ASSERT_TRUE(test_support::writeFile(
        folder + "/QuorrelDefault.txt",
        ("Delay1^100^^^^None\r\n" + clip + "^8s^0^^0^2\r\n" + folder + "/old.wmv^60s^0^^0^\r\n")
            .toUtf8()));
    quorrel::frmQuorrel1 form;
    form.AppPath = folder;
    form.Show();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return !form.WebBrowser1->Busy() && form.WebBrowser1->ReadyState() == 4; }, 30000));
    form.mnustart->Click.raise();

    // The player has its first frame: the held picture of the window before goes.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return form.WebBrowser1->LocationName() == "Play Quorrel Video File - Playing"; },
        30000))
        << form.WebBrowser1->LocationName().toStdString();
    ASSERT_TRUE(test_support::waitUntil([&] { return !form.pageHeld(); }, 5000));
    auto* web = qobject_cast<browser::WebEngine*>(form.WebBrowser1->engine());
    ASSERT_NE(web, nullptr);
    auto played = [&] {
        QString answer;
        web->page()->runJavaScript("String(Player.currentTime) + ' ' + Player.paused",
                                   QWebEngineScript::MainWorld,
                                   [&](const QVariant& v) { answer = v.toString(); });
        EXPECT_TRUE(test_support::waitUntil([&] { return !answer.isEmpty(); }, 10000));
        return answer;
    };
    const QImage first = grab(form);
    test_support::waitUntil([] { return false; }, 1000);
    const QString state = played();
    EXPECT_TRUE(state.endsWith(" false")) << state.toStdString();
    EXPECT_GT(state.section(' ', 0, 0).toDouble(), 0.3) << state.toStdString();
    EXPECT_NE(grab(form), first) << "the picture does not move";

    // After the clip's 8 s: the file the engine cannot play shows its name, is noted and passed
    // over within a few seconds instead of its 60.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return form.Label1->Caption() == "Cannot play video old.wmv - skipped"; }, 30000))
        << form.Label1->Caption().toStdString();
    ASSERT_TRUE(test_support::waitUntil([&] { return form.st.zz == 1; },
                                        (quorrel::frmQuorrel1::kUnplayableShowSeconds + 5) * 1000));
    forms::Unload(form);
}
