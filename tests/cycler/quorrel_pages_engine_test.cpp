// Quorrel's pages on the real web engine: its generated picture and video pages show the
// picture or film their entry names, and neither they nor a local page of a list read any other
// file of the user's.

#include "controls/lists/autobrowse_list.h"
#include "cycler/engine/cycler_files.h"
#include "cycler/engine/media_pages.h"
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_print.h"
#include "tests/support/qt_messages.h"
#include "tests/support/temp_env.h"

#include <QFileInfo>
#include <QImage>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QVariant evaluate(browser::WebEngine& engine, const QString& script)
{
    QVariant result;
    bool done = false;
    engine.page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    EXPECT_TRUE(test_support::waitUntil([&] { return done; }, 20000)) << script.toStdString();
    return result;
}

bool loaded(browser::WebEngine& engine, const QString& file)
{
    return test_support::waitUntil(
        [&] {
            return !engine.busy() && engine.readyState() == browser::READYSTATE_COMPLETE &&
                   engine.locationURL() == QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
        },
        30000);
}

// Every way a page might read a file: each outcome is noted in window.results.
QString probeScript(const QStringList& files)
{
    QString s = QStringLiteral("<script>window.results = {};\n"
                               "function note(key, p) { p.then(t => results[key] = 'READ ' + "
                               "String(t).length).catch(e => results[key] = 'refused'); }\n");
    for (int i = 0; i < files.size(); ++i) {
        const QString url = QUrl::fromLocalFile(files[i]).toString(QUrl::FullyEncoded);
        s += QStringLiteral("note('fetch%1', fetch('%2').then(r => r.text()));\n"
                            "note('xhr%1', new Promise((ok, fail) => { const x = new "
                            "XMLHttpRequest(); x.onload = () => ok(x.responseText); x.onerror = "
                            "fail; try { x.open('GET', '%2'); x.send(); } catch (e) { fail(); } "
                            "}));\n")
                 .arg(i)
                 .arg(url);
    }
    s += QStringLiteral("</script><iframe id='frame' src='file:///etc/passwd'></iframe>");
    return s;
}

// What the probe found: "fetch0=refused xhr0=refused ..." and whether any text of the frame
// could be read.
QString probeResults(browser::WebEngine& engine, int files)
{
    QStringList keys;
    for (int i = 0; i < files; ++i)
        keys << QStringLiteral("'fetch%1'").arg(i) << QStringLiteral("'xhr%1'").arg(i);
    const QString list = QLatin1Char('[') + keys.join(QLatin1Char(',')) + QLatin1Char(']');
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return evaluate(engine, list + ".every(k => k in results)").toBool(); }, 20000));
    test_support::runEventsFor(300);
    return evaluate(engine, list + ".map(k => k + '=' + results[k]).join(' ')").toString() +
           QStringLiteral(" frame=") +
           evaluate(engine, "(() => { try { const d = document.getElementById('frame')"
                            ".contentDocument; return d && d.body && d.body.innerText.length ? "
                            "'READ' : 'nothing'; } catch (e) { return 'nothing'; } })()")
               .toString();
}

TEST(QuorrelPagesOnTheRealEngine, PagesShowWhatTheirEntryNamesAndReadNoOtherFile)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString folder = env.path("Quorrel");
    ASSERT_TRUE(vb::MkPath(folder));
    ASSERT_TRUE(vb::MkPath(env.path("pictures")));
    ASSERT_TRUE(vb::MkPath(env.path("lists")));
    // The user's picture (12 x 7), a film, and files no page may read: one of the user's, one
    // of Quorrel's own.
    const QString picture = env.path("pictures/Beach Day.png");
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString film = env.path("pictures/clip.webm");
    ASSERT_TRUE(vb::writeLines(film, {"not really a film"}));
    const QString secret = env.path("pictures/secret.txt");
    ASSERT_TRUE(vb::writeLines(secret, {"secret"}));
    const QString options = folder + "/Quorrel1.ini";
    ASSERT_TRUE(vb::writeLines(options, {"options"}));
    const QStringList unreadable = {QStringLiteral("/etc/passwd"), secret, options};

    // Quorrel's browsers as the program makes them.
    quorrel::UseQuorrelBrowserProfile(folder);
    browser::EngineFactory factory = browser::setEngineFactory({});
    ASSERT_TRUE(factory);
    std::unique_ptr<browser::Engine> made = factory();
    auto* engine = dynamic_cast<browser::WebEngine*>(made.get());
    ASSERT_NE(engine, nullptr);
    engine->widget()->resize(800, 600);
    engine->widget()->show();

    // The picture page, as Quorrel writes it for the entry, with a probe added to it.
    const QString picturePage = quorrel::PicturePagePath(folder, "Beach Day");
    QStringList lines = quorrel::picturePageLines(picture, QString(), QString());
    lines.insert(lines.size() - 1, probeScript(unreadable));
    ASSERT_TRUE(lists::writeMediaPage(picturePage, lines));
    engine->navigate(picturePage);
    ASSERT_TRUE(loaded(*engine, picturePage));
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return evaluate(*engine, "document.images[0].naturalWidth").toInt() == 12; }, 20000));
    EXPECT_EQ(probeResults(*engine, 3), "fetch0=refused xhr0=refused fetch1=refused "
                                        "xhr1=refused fetch2=refused xhr2=refused frame=nothing");

    // The video page names its film through the folder's scheme.
    const QString videoPage = quorrel::VideoPagePath(folder, "clip");
    ASSERT_TRUE(
        lists::writeMediaPage(videoPage, quorrel::videoPageLines(film, QString(), QString())));
    engine->navigate(videoPage);
    ASSERT_TRUE(loaded(*engine, videoPage));
    EXPECT_TRUE(evaluate(*engine, "document.querySelector('source').src")
                    .toString()
                    .startsWith("appdata://data/~video-"));

    // A local page of a list reads nothing either.
    const QString listPage = env.path("lists/page.htm");
    ASSERT_TRUE(vb::writeLines(
        listPage, {"<html><body>list page", probeScript(unreadable), "</body></html>"}));
    engine->navigate(listPage);
    ASSERT_TRUE(loaded(*engine, listPage));
    EXPECT_EQ(probeResults(*engine, 3), "fetch0=refused xhr0=refused fetch1=refused "
                                        "xhr1=refused fetch2=refused xhr2=refused frame=nothing");
}

// A play-list is a file anyone may have written: the effect of its header, read as the programs
// read it, reaches the pages made for a picture (Tavrin's AutoBrowse writes the same lines) and
// for a film, and no markup in it runs there.
TEST(QuorrelPagesOnTheRealEngine, AHostileEffectInAPlayListRunsNoScript)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString folder = env.path("Quorrel");
    ASSERT_TRUE(vb::MkPath(folder));
    ASSERT_TRUE(vb::MkPath(env.path("pictures")));
    const QString picture = env.path("pictures/sea.png");
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString film = env.path("pictures/clip.webm");
    ASSERT_TRUE(vb::writeLines(film, {"not really a film"}));
    const QString hostile = QStringLiteral(
        "Fade\"><script>document.title='INJECTED';window.injected=1</script><x a=\"");
    const QString list = folder + QStringLiteral("/QuorrelDefault.txt");
    ASSERT_TRUE(vb::writeLines(list, {QStringLiteral("Delay1^100^5s^^^") + hostile,
                                      picture + QStringLiteral("^5s^0^^0^"),
                                      film + QStringLiteral("^5s^0^^0^")}));
    const std::optional<lists::AutoBrowseList> read = lists::readList(list);
    ASSERT_TRUE(read);
    const QString effect = read->header.effect;
    ASSERT_TRUE(effect.contains(QStringLiteral("<script>"))) << effect.toStdString();

    quorrel::UseQuorrelBrowserProfile(folder);
    browser::EngineFactory factory = browser::setEngineFactory({});
    ASSERT_TRUE(factory);
    std::unique_ptr<browser::Engine> made = factory();
    auto* engine = dynamic_cast<browser::WebEngine*>(made.get());
    ASSERT_NE(engine, nullptr);
    engine->widget()->resize(800, 600);
    engine->widget()->show();

    const std::pair<QString, QStringList> pages[] = {
        {quorrel::PicturePagePath(folder, "sea"),
         quorrel::picturePageLines(picture, QString(), effect)},
        {quorrel::VideoPagePath(folder, "clip"), quorrel::videoPageLines(film, QString(), effect)},
    };
    for (const auto& [path, lines] : pages) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(lists::writeMediaPage(path, lines));
        engine->navigate(path);
        ASSERT_TRUE(loaded(*engine, path));
        test_support::runEventsFor(300);
        EXPECT_FALSE(evaluate(*engine, "window.injected === 1").toBool());
        EXPECT_NE(evaluate(*engine, "document.title").toString(), QStringLiteral("INJECTED"));
    }
}

} // namespace
