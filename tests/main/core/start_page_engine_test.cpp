// Tavrin's own pages on the real web engine: the start page, written into data folders whose
// names hold markup, comes through the data folder's scheme with its pictures; a local page the
// user opens reads no other files.

#include "main/core/start_page.h"
#include "main/profiles/web_blocking.h"
#include "main/toolbars/nav_picture.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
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

// The value of a script expression run in the page's own world.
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
        60000);
}

// A data folder as Tavrin's start settles it: its own pages named, the pictures in place.
QString tavrinDataFolder(test_support::TempEnv& env, const QString& home)
{
    const QString data = env.path(home + "/.local/share/Tavrin");
    EXPECT_TRUE(vb::MkPath(data));
    browser::serveOwnPages(data, tavrin::OwnPageNames());
    // The pictures the page expects in the data folder: 8 x 8, 9 x 9 and 10 x 10 pixels.
    const QStringList pictures = {"webtab.gif", "welc.gif", "comp.gif"};
    for (int i = 0; i < pictures.size(); ++i) {
        QImage picture(8 + i, 8 + i, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(data + "/" + pictures[i], "PNG"));
    }
    tavrin::WriteStartPage(data);
    return data;
}

} // namespace

TEST(StartPageOnTheRealEngine, MarkupInTheFolderNameRunsNothingAndThePicturesLoad)
{
    // The engine's profile of each folder may still be writing its own files when the view is
    // gone, so the temporary folder is not always removable at once; that says nothing of the page.
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    // The first name ends the attribute and adds markup, and its "#" would cut the address;
    // the second adds an event handler that runs when the cut address fails to load.
    for (const QString& home : {QStringLiteral("a\"><b>#x"),
                                QStringLiteral("a\" onerror=\"document.title='ran'\" x=\"")}) {
        SCOPED_TRACE(home.toStdString());
        test_support::TempEnv env;
        const QString data = tavrinDataFolder(env, home);

        browser::WebEngine engine(browser::profileFor(data));
        engine.widget()->resize(800, 600);
        engine.widget()->show();
        engine.navigate(tavrin::StartPageFile(data));
        // The program sees the file's address; the engine shows the page from the scheme.
        ASSERT_TRUE(loaded(engine, tavrin::StartPageFile(data)));
        EXPECT_EQ(engine.page()->url().scheme(), "appdata");
        EXPECT_EQ(engine.locationName(), "Tavrin Start Web Page");

        // Nothing from the folder name became markup or ran.
        EXPECT_EQ(evaluate(engine, "document.title").toString(), "Tavrin Start Web Page");
        EXPECT_EQ(evaluate(engine, "document.querySelectorAll('b, [onerror], [x]').length").toInt(),
                  0);
        EXPECT_EQ(evaluate(engine, "document.images.length").toInt(), 2);

        // Both pictures and the background are shown at their own sizes.
        evaluate(engine, "window.__bg = new Image();"
                         "window.__bg.src = getComputedStyle(document.body).backgroundImage"
                         ".replace(/^url\\(\"?|\"?\\)$/g, ''); 0");
        const QString sizes = "[window.__bg.naturalWidth].concat(Array.from(document.images, "
                              "i => i.complete ? i.naturalWidth : -1)).join(',')";
        EXPECT_TRUE(test_support::waitUntil(
            [&] { return evaluate(engine, sizes).toString() == "8,9,10"; }, 20000))
            << evaluate(engine, sizes).toString().toStdString();
    }
}

TEST(OwnPagesOnTheRealEngine, ALocalPageReadsNoOtherFilesNorTheOwnPages)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString data = tavrinDataFolder(env, QStringLiteral("user"));
    const QString history = data + "/BrowseHist.txt";
    ASSERT_TRUE(vb::writeLines(history, {"secret visit"}));
    const QString startPage = QUrl::fromLocalFile(tavrin::StartPageFile(data)).toString();
    const QString historyUrl = QUrl::fromLocalFile(history).toString();

    // A page the user opens from a file, beside and inside the data folder: every way it might
    // read a file, or reach the own pages' scheme, is tried and its outcome noted.
    const QString attack = QStringLiteral(R"(<html><head><title>Probe</title></head><body>
<img id="own" src="appdata://data/welc.gif">
<img id="near" src="%3">
<iframe id="frame" src="file:///etc/passwd"></iframe>
<script>
window.results = {};
function note(key, promise) {
  promise.then(text => results[key] = 'READ ' + String(text).length)
         .catch(e => results[key] = 'refused');
}
note('fetchPasswd', fetch('file:///etc/passwd').then(r => r.text()));
note('fetchHistory', fetch('%1').then(r => r.text()));
note('fetchOwnPage', fetch('appdata://data/Browsehtm.htm').then(r => r.text()));
note('fetchStartPage', fetch('%2').then(r => r.text()));
note('xhrPasswd', new Promise((ok, fail) => {
  const x = new XMLHttpRequest();
  x.onload = () => ok(x.responseText);
  x.onerror = () => fail();
  try { x.open('GET', 'file:///etc/passwd'); x.send(); } catch (e) { fail(); }
}));
</script></body></html>)")
                               .arg(historyUrl, startPage, "welc.gif");
    for (const QString& page : {env.path("pages/probe.htm"), data + "/probe.htm"}) {
        SCOPED_TRACE(page.toStdString());
        ASSERT_TRUE(vb::MkPath(QFileInfo(page).path()));
        ASSERT_TRUE(vb::writeLines(page, {attack}));
        browser::WebEngine engine(browser::profileFor(data));
        engine.widget()->resize(800, 600);
        engine.widget()->show();
        engine.navigate(page);
        ASSERT_TRUE(loaded(engine, page));
        // Not one of the own pages: it is shown from its file, as the user asked.
        EXPECT_EQ(engine.page()->url().scheme(), "file");

        const QString keys = "['fetchPasswd','fetchHistory','fetchOwnPage','fetchStartPage',"
                             "'xhrPasswd']";
        ASSERT_TRUE(test_support::waitUntil(
            [&] { return evaluate(engine, keys + ".every(k => k in results)").toBool(); }, 20000));
        EXPECT_EQ(evaluate(engine, keys + ".map(k => k + '=' + results[k]).join(' ')").toString(),
                  "fetchPasswd=refused fetchHistory=refused fetchOwnPage=refused "
                  "fetchStartPage=refused xhrPasswd=refused");
        // No picture of the data folder through the scheme, nor from its file beside the page,
        // and nothing of /etc/passwd in the frame.
        test_support::runEventsFor(500);
        EXPECT_EQ(evaluate(engine, "document.getElementById('own').naturalWidth").toInt(), 0);
        EXPECT_EQ(evaluate(engine, "document.getElementById('near').naturalWidth").toInt(), 0);
        EXPECT_EQ(evaluate(engine, "(() => { try { const d = document.getElementById('frame')"
                                   ".contentDocument; return d ? d.body.innerText.length : -1; } "
                                   "catch (e) { return -1; } })()")
                      .toInt(),
                  -1);
    }
}

TEST(OwnPagesOnTheRealEngine, AnOwnPageWithoutATitleIsNamedByItsFileAndItsLinksStayOnTheScheme)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString data = tavrinDataFolder(env, QStringLiteral("user"));
    const QString picturePage = data + "/Z_JPGQvVIEW_Beach Day.htm";
    ASSERT_TRUE(vb::writeLines(picturePage, {"<html>", "<img src='welc.gif'>",
                                             "<a id='go' href='webblock.htm'>block</a>"}));
    browser::WebEngine engine(browser::profileFor(data));
    struct Heard : browser::EngineEvents {
        QStringList titles;
        QStringList asked;
        void titleChange(const QString& t) override { titles.append(t); }
        void beforeNavigate(browser::NavigationRequest& r) override { asked.append(r.url); }
    } heard;
    engine.setEvents(&heard);
    const QStringList& titles = heard.titles;
    engine.widget()->resize(800, 600);
    engine.widget()->show();
    engine.navigate(picturePage);
    ASSERT_TRUE(loaded(engine, picturePage));
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return titles.contains("Z_JPGQvVIEW_Beach Day.htm"); }, 20000))
        << titles.join('|').toStdString();
    EXPECT_FALSE(titles.join('|').contains("appdata")) << titles.join('|').toStdString();
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return evaluate(engine, "document.images[0].naturalWidth").toInt() == 9; }, 20000));

    // A link of an own page to another: the program hears of it under its file address.
    heard.asked.clear();
    evaluate(engine, "document.getElementById('go').click(); 0");
    ASSERT_TRUE(loaded(engine, tavrin::BlockPageFile(data)));
    EXPECT_EQ(
        heard.asked,
        QStringList{QUrl::fromLocalFile(tavrin::BlockPageFile(data)).toString(QUrl::FullyEncoded)});
    EXPECT_EQ(engine.locationName(), "Web Blocker");
    engine.setEvents(nullptr);
}

// The navigation picture's page is one of the own pages: its picture, which may lie anywhere,
// is shared with the folder's pages and shows, and the page keeps to the start page's renderer
// rather than starting one of its own.
TEST(OwnPagesOnTheRealEngine, TheNavigationPictureShowsAndSharesTheStartPagesRenderer)
{
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    test_support::TempEnv env;
    const QString data = tavrinDataFolder(env, QStringLiteral("user"));
    ASSERT_TRUE(vb::MkPath(env.path("pictures")));
    const QString picture = env.path("pictures/busy's <1>.png");
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString navPage = data + "/Browsehtm1.htm";
    ASSERT_TRUE(
        vb::writeLines(navPage, {"<html>", "<head>",
                                 QStringLiteral("<img src='%1'   width=22 height=22  /></td>")
                                     .arg(tavrin::NavImageSource(data, picture)),
                                 "<body topmargin=0 bgcolor=threedface >"}));

    browser::WebEngine start(browser::profileFor(data));
    start.widget()->resize(800, 600);
    start.widget()->show();
    start.navigate(tavrin::StartPageFile(data));
    ASSERT_TRUE(loaded(start, tavrin::StartPageFile(data)));

    browser::WebEngine nav(browser::profileFor(data));
    nav.widget()->resize(40, 40);
    nav.widget()->show();
    nav.navigate(navPage);
    ASSERT_TRUE(loaded(nav, navPage));
    EXPECT_EQ(nav.page()->url().scheme(), "appdata");
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return evaluate(nav, "document.images[0].naturalWidth").toInt() == 12; }, 20000))
        << evaluate(nav, "document.images[0].src").toString().toStdString();
    EXPECT_NE(start.page()->renderProcessPid(), 0);
    EXPECT_EQ(nav.page()->renderProcessPid(), start.page()->renderProcessPid());
}
