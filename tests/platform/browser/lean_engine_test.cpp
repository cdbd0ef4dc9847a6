// A lean browser (Engine::setLean) on the real engine: the load's events as a full browser
// raises them, its facts read by value from the page, and nothing of the program's within the
// page's reach.
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "tests/platform/browser/event_log.h"
#include "tests/platform/browser/loopback_server.h"
#include "tests/platform/browser/test_profile.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace browser;
using browser_test::EventLog;
using browser_test::LoopbackServer;
using browser_test::testProfile;

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    return test_support::waitUntil(done, ms);
}

// One browser with its log, shown at a fixed size.
struct Browser {
    explicit Browser(bool lean)
    {
        engine->setCostlyFacts(lean ? 0 : kAllCostlyFacts);
        engine->setLean(lean);
        engine->widget()->resize(800, 600);
        engine->widget()->show();
    }
    std::unique_ptr<WebEngine> engine = std::make_unique<WebEngine>(testProfile());
    EventLog log{engine.get()};

    bool load(const QString& url)
    {
        const int before = log.count("DocumentComplete top");
        engine->navigate(url);
        return waitFor([&] { return log.count("DocumentComplete top") > before; });
    }
    // A script's answer in one of the page's worlds.
    QVariant run(const QString& script, quint32 world = QWebEngineScript::MainWorld)
    {
        QVariant answer;
        bool done = false;
        engine->page()->runJavaScript(script, world, [&](const QVariant& v) {
            answer = v;
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; }, 10000));
        return answer;
    }
};

// The events of a load that do not depend on how quickly the page draws or reports its
// progress.
const QStringList kOrderedEvents = {"BeforeNavigate2",  "DownloadBegin",     "NavigateComplete2",
                                    "DownloadComplete", "DocumentComplete",  "NavigateError",
                                    "TitleChange",      "CommandStateChange"};

struct LoadCase {
    const char* name;
    const char* path; // on the loopback server, or "picture" for a picture file
};

// Named in the test's listing by its case, not by its bytes (which differ from run to run).
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class LeanEventsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LeanEventsTest, ALeanBrowserRaisesTheLoadsEventsAsAFullOne)
{
    LoopbackServer server;
    server.page("/page", "<html><head><title>A page</title></head><body>text</body></html>");
    server.page("/a", "<html><body>frame a</body></html>");
    server.page("/b", "<html><head><title>B</title></head><body>frame b</body></html>");
    server.page("/frames", "<html><head><title>Frames</title></head><body>"
                           "<iframe src='/a'></iframe><iframe src='/b'></iframe></body></html>");
    server.page("/gone", "<html><head><title>Gone</title></head><body>gone</body></html>", 404);
    test_support::TempEnv env;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(env.path("blue.png")));
    const QString address = QLatin1String(GetParam().path) == QLatin1String("picture")
                                ? QUrl::fromLocalFile(env.path("blue.png")).toString()
                                : server.url(GetParam().path);

    QStringList seen[2];
    for (bool lean : {false, true}) {
        Browser b(lean);
        b.log.onNavigateError = [](NavigationError&) {};
        // A first page, so that the load's Back and Forward states are those of a second one.
        ASSERT_TRUE(b.load(server.url("/page")));
        b.log.lines.clear();
        ASSERT_TRUE(b.load(address));
        QTest::qWait(200); // anything late would show here
        seen[lean] = b.log.filtered(kOrderedEvents);
        EXPECT_FALSE(b.engine->busy());
        EXPECT_EQ(b.engine->readyState(), READYSTATE_COMPLETE);
        EXPECT_EQ(b.engine->locationURL(),
                  b.log.filtered({"DocumentComplete"}).last().section(' ', 2));
    }
    EXPECT_EQ(seen[1], seen[0]) << "lean:\n"
                                << seen[1].join('\n').toStdString() << "\nfull:\n"
                                << seen[0].join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Loads, LeanEventsTest,
                         ::testing::Values(LoadCase{"Page", "/page"}, LoadCase{"Frames", "/frames"},
                                           LoadCase{"Failed", "/gone"},
                                           LoadCase{"Picture", "picture"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeanEngineTest, ItsFactsAreReadByValueAndFollowItsWrites)
{
    test_support::TempEnv env;
    struct Page {
        const char* name;
        QByteArray html;
        bool quirks;
    };
    const QByteArray tall = "<div style='height:3000px'>tall</div>";
    for (const Page& p :
         {Page{"standards.htm",
               "<!DOCTYPE html><html><head><title>Tall &amp; long</title></head>"
               "<body style='margin:0'>" +
                   tall + "</body></html>",
               false},
          Page{"quirks.htm", "<html><body style='margin:0'>" + tall + "</body></html>", true}}) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(test_support::writeFile(env.path(p.name), p.html));
        Browser b(true);
        ASSERT_TRUE(b.load(env.path(p.name)));
        // The title is there at DocumentComplete: the document's own, none for an untitled one.
        EXPECT_EQ(b.engine->facts().title, p.quirks ? "" : "Tall & long");
        EXPECT_EQ(b.engine->locationName(),
                  p.quirks ? QUrl::fromLocalFile(env.path(p.name)).toString() : "Tall & long");
        // The boxes follow one round trip later.
        const auto box = [&] {
            return p.quirks ? b.engine->facts().body : b.engine->facts().documentElement;
        };
        ASSERT_TRUE(waitFor([&] { return box().scrollHeight >= 3000; }, 5000));
        const int end = box().scrollHeight - box().clientHeight;
        ASSERT_GT(end, 1000);
        b.engine->scrollTo(0, 500);
        EXPECT_EQ(box().scrollTop, 500); // at once
        EXPECT_TRUE(waitFor([&] { return b.run("window.scrollY").toInt() == 500; }, 5000));
        b.engine->scrollBy(0, 100000);
        EXPECT_EQ(box().scrollTop, end);
        // The page's own answer agrees.
        QTest::qWait(300);
        EXPECT_EQ(box().scrollTop, end);
        EXPECT_EQ(b.run("window.scrollY").toInt(), end);
        b.engine->setBodyScroll("no");
        EXPECT_EQ(b.engine->facts().bodyScroll, "no");
        EXPECT_TRUE(waitFor(
            [&] {
                return b.run("document.body.getAttribute('scroll')").toString() == "no" &&
                       b.run("document.documentElement.style.overflow").toString() == "hidden";
            },
            5000));
        QTest::qWait(200);
        EXPECT_EQ(b.engine->facts().bodyScroll, "no");
    }
}

TEST(LeanEngineTest, WritesQuickerThanThePagesAnswersStillLearnItsSize)
{
    // A scroll machine that steps at every turn of the event loop (a scroll speed of 0) writes
    // again before each answer has come. The answers still tell the page's size: a page that
    // has grown since its load is scrolled past its old end.
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(
        env.path("grows.htm"), "<!DOCTYPE html><html><body style='margin:0'>"
                               "<div id='d' style='height:3000px'>tall</div></body></html>"));
    Browser b(true);
    ASSERT_TRUE(b.load(env.path("grows.htm")));
    const auto& box = [&] { return b.engine->facts().documentElement; };
    ASSERT_TRUE(waitFor([&] { return box().scrollHeight == 3000; }, 5000));
    b.run("document.getElementById('d').style.height = '9000px'; 0");
    const int oldEnd = 3000 - box().clientHeight;
    QElapsedTimer t;
    t.start();
    while (box().scrollTop <= oldEnd && t.elapsed() < 10000) {
        b.engine->scrollBy(0, 20);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(box().scrollTop, oldEnd);
    EXPECT_EQ(box().scrollHeight, 9000);
}

TEST(LeanEngineTest, APageThatMisreportsChangesOnlyItsOwnFacts)
{
    // A page that has replaced what the asks use: its facts are what it says, or the last ones
    // read when its answer is of no use; the program goes on.
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(
        env.path("liar.htm"),
        "<!DOCTYPE html><html><head><title>Liar</title><script>"
        "window.scrollTo = function () { throw new Error('no'); };"
        "Object.defineProperty(document, 'compatMode', {get: function () { throw 1; }});"
        "</script></head><body><div style='height:3000px'></div></body></html>"));
    Browser b(true);
    ASSERT_TRUE(b.load(env.path("liar.htm")));
    EXPECT_EQ(b.engine->facts().title, "Liar");
    b.engine->scrollTo(0, 50);
    QTest::qWait(300);
    EXPECT_EQ(b.engine->locationName(), "Liar");
    EXPECT_FALSE(b.engine->busy());
}

TEST(LeanEngineTest, ATitleThePageSetsAfterItsLoadIsItsDocumentsTitle)
{
    // A page that names itself anew later (a clock, a count, an answer to a press): a lean page
    // has no script to report it, and the engine's word on the new title stands for it.
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(
        env.path("later.htm"), "<!DOCTYPE html><html><head><title>First</title><script>"
                               "setTimeout(function () { document.title = 'Later'; }, 1000);"
                               "</script></head><body>later</body></html>"));
    Browser b(true);
    ASSERT_TRUE(b.load(env.path("later.htm")));
    EXPECT_EQ(b.engine->facts().title, "First");
    for (int i = 0; i < 50 && b.engine->facts().title != "Later"; ++i)
        QTest::qWait(100);
    EXPECT_EQ(b.engine->facts().title, "Later");
    EXPECT_EQ(b.engine->locationName(), "Later");
}

TEST(LeanEngineTest, ALeanBrowsersPageReachesNothingOfTheProgram)
{
    LoopbackServer server;
    server.page("/p", "<html><head><title>P</title></head><body>p</body></html>");
    Browser lean(true);
    Browser full(false);
    ASSERT_TRUE(lean.load(server.url("/p")));
    ASSERT_TRUE(full.load(server.url("/p")));
    // In the page's own world there is no channel, transport or page object to call.
    EXPECT_EQ(lean.run("typeof qt").toString(), "undefined");
    EXPECT_EQ(lean.run("typeof window.qt").toString(), "undefined");
    EXPECT_EQ(lean.run("typeof window.__vbPage").toString(), "undefined");
    // window.open is the engine's own, not wrapped by a relay of ours.
    EXPECT_TRUE(lean.run("String(window.open).indexOf('[native code]') >= 0").toBool());
    EXPECT_FALSE(full.run("String(window.open).indexOf('[native code]') >= 0").toBool());
    // Nor in the program's own world: no script and no channel were put there. The full
    // browser beside it, on the same profile, still has both.
    EXPECT_EQ(lean.run("typeof window.__vbPage", QWebEngineScript::ApplicationWorld).toString(),
              "undefined");
    EXPECT_EQ(lean.run("typeof qt", QWebEngineScript::ApplicationWorld).toString(), "undefined");
    EXPECT_EQ(full.run("typeof window.__vbPage", QWebEngineScript::ApplicationWorld).toString(),
              "object");
    EXPECT_EQ(full.run("typeof qt", QWebEngineScript::ApplicationWorld).toString(), "object");
    EXPECT_EQ(full.engine->document().innerText(), "p");
}

// How many copies of a script of the program's a browser's pages get: the profile's and those
// its page holds.
int scriptCopies(const Browser& b, const char* name)
{
    return int(testProfile()->scripts()->find(QLatin1String(name)).size() +
               b.engine->page()->scripts().find(QLatin1String(name)).size());
}

TEST(LeanEngineTest, TheOtherBrowsersOfTheProfileKeepTheirScriptsOnceBeforeAndAfterALeanOne)
{
    // The scripts move from the profile into the other browsers' pages while a lean browser
    // lives, and back when it has gone: a full browser made at any point reads its page and
    // hears its events, each once (the hook relays every error it sees: a second copy in a
    // page would raise each of them twice).
    LoopbackServer server;
    server.page("/p", "<html><head><title>P</title></head><body>text of p"
                      "<div style='height:3000px'></div></body></html>");
    auto fullReads = [&](Browser& b) {
        SCOPED_TRACE(b.engine->objectName().toStdString());
        b.engine->document(); // nothing to read before its load
        ASSERT_TRUE(b.load(server.url("/p")));
        EXPECT_EQ(b.engine->document().innerText().left(9), "text of p");
        EXPECT_EQ(scriptCopies(b, "vb-page-bridge"), 1);
        EXPECT_EQ(scriptCopies(b, "vb-page-hook"), 1);
        int errors = 0, scrolls = 0;
        WindowSink sink(WindowHandlers{[&](const QString&, const QString&, int) {
                                           ++errors;
                                           return true;
                                       },
                                       nullptr, [&] { ++scrolls; }});
        sink.bind(b.engine->document().parentWindow());
        // A load of the same address again may bring the page back where it was: it is moved
        // from there.
        b.run("window.dispatchEvent(new ErrorEvent('error', {message: 'probe'})); "
              "window.scrollTo(0, window.scrollY + 100); 0");
        EXPECT_TRUE(waitFor([&] { return errors > 0 && scrolls > 0; }, 5000));
        QTest::qWait(200); // a second report would come meanwhile
        EXPECT_EQ(errors, 1);
    };
    auto leanHasNone = [&](Browser& b) {
        EXPECT_EQ(scriptCopies(b, "vb-page-bridge"), 0);
        EXPECT_EQ(scriptCopies(b, "vb-page-hook"), 0);
    };
    Browser before(false);
    before.engine->setObjectName("before");
    fullReads(before);
    {
        auto lean = std::make_unique<Browser>(true);
        leanHasNone(*lean);
        Browser during(false);
        during.engine->setObjectName("during");
        fullReads(during);
        fullReads(before);
        ASSERT_TRUE(lean->load(server.url("/p")));
        EXPECT_EQ(lean->engine->document().innerText(), "");
        leanHasNone(*lean);
        // A second lean browser beside the first, and the first one gone: the scripts stay in
        // the full browsers' pages until the last lean one has gone.
        auto second = std::make_unique<Browser>(true);
        lean.reset();
        leanHasNone(*second);
        fullReads(during);
        second.reset();
        Browser after(false);
        after.engine->setObjectName("after");
        fullReads(after);
        fullReads(during);
    }
    fullReads(before);
}

TEST(LeanEngineTest, BesideALeanBrowserAFullOneKeepsItsScriptsFromSiteToSite)
{
    // The full browser's page holds its scripts while the lean one lives. Sites of a profile
    // share a renderer, and a move to another site may give the page a new main frame in that
    // same renderer: every page after it, of each site, still has them.
    LoopbackServer server;
    for (const char* p : {"/one", "/two", "/three"})
        server.page(p, QByteArray("<html><head><title>") + (p + 1) +
                           "</title></head><body style='height:3000px'>x</body></html>");
    const QString other = server.url("").replace("127.0.0.1", "localhost");
    Browser lean(true);
    Browser full(false);
    struct Step {
        QString address;
        QString title; // empty: a page without a body to measure
    };
    const Step steps[] = {
        {server.url("/one"), "one"}, {other + "/one", "one"},     {other + "/two", "two"},
        {other + "/three", "three"}, {server.url("/two"), "two"}, {server.url("/three"), "three"},
        {"about:blank", ""},         {server.url("/one"), "one"}, {server.url("/two"), "two"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.address.toStdString());
        ASSERT_TRUE(full.load(step.address));
        EXPECT_EQ(full.run("typeof window.__vbPage", QWebEngineScript::ApplicationWorld).toString(),
                  "object");
        if (step.title.isEmpty())
            continue;
        EXPECT_TRUE(waitFor([&] { return full.engine->facts().body.scrollHeight >= 3000; }, 5000));
        EXPECT_EQ(full.engine->facts().title, step.title);
    }
    EXPECT_EQ(scriptCopies(full, "vb-page-bridge"), 1);
    EXPECT_EQ(scriptCopies(full, "vb-page-hook"), 1);
}

// What a browser's document hears of its page, through sinks bound to it.
struct PageEvents {
    explicit PageEvents(const Document& d)
        : doc(DocumentHandlers{[this] { lines << "mousedown"; }, [this] { lines << "mouseup"; },
                               [this] { lines << "mousemove"; },
                               [this] {
                                   lines << "dblclick";
                                   return true;
                               },
                               nullptr}),
          win(WindowHandlers{[this](const QString& description, const QString&, int) {
                                 lines << "error " + description;
                                 return true;
                             },
                             [this] { lines << "resize"; }, [this] { lines << "scroll"; }})
    {
        doc.bind(d);
        win.bind(d.parentWindow());
    }
    int count(const QString& line) const { return int(lines.count(line)); }
    DocumentSink doc;
    WindowSink win;
    QStringList lines;
};

// Whether the document shown has the program's page script and channel in its world.
bool hasProgramWorld(Browser& b)
{
    return b.run("typeof window.__vbPage", QWebEngineScript::ApplicationWorld).toString() ==
               "object" &&
           b.run("typeof qt", QWebEngineScript::ApplicationWorld).toString() == "object";
}

TEST(LeanEngineTest, SaidAfterItsFirstPageTheModeHoldsFromItsNextDocument)
{
    // A browser made lean, then full again, while it shows pages: the document shown keeps its
    // mode, and each next one takes the mode said last, by a navigation of the program's or of
    // the page's own, or a move back. Every load raises its events as an always-full browser's
    // same load does, and a full document after a lean one hears its page's events again.
    LoopbackServer server;
    for (const char* p : {"/one", "/two", "/three", "/four", "/five"})
        server.page(p, QByteArray("<html><head><title>") + (p + 1) +
                           "</title></head><body><div style='height:3000px'>" + (p + 1) +
                           "</div></body></html>");
    struct Step {
        const char* name;
        std::optional<bool> lean; // said before the step
        const char* load;         // a path, "link" for the page's own move to /five, or "back"
        bool leanAfter;           // the mode of the document the step shows
    };
    const Step steps[] = {
        {"full", std::nullopt, "/one", false},
        {"said lean", true, "/two", true},
        {"stays lean", std::nullopt, "/three", true},
        {"said full", false, "/four", false},
        {"said lean, the page moves itself", true, "link", true},
        {"said full, back", false, "back", false},
    };
    Browser b(false);
    Browser reference(false);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const bool wasLean = b.engine->leanPage();
        if (step.lean) {
            b.engine->setLean(*step.lean);
            EXPECT_EQ(b.engine->lean(), *step.lean);
            EXPECT_EQ(b.engine->leanPage(), wasLean); // the document shown keeps its mode
            EXPECT_EQ(hasProgramWorld(b), !wasLean);
        }
        b.log.lines.clear();
        reference.log.lines.clear();
        const QString path = QLatin1String(step.load);
        const auto go = [&](Browser& x) {
            const int before = x.log.count("DocumentComplete top");
            if (path == "back")
                x.engine->goBack();
            else if (path == "link")
                x.run("location.href = '/five'; 0");
            else
                x.engine->navigate(server.url(path));
            return waitFor([&] { return x.log.count("DocumentComplete top") > before; });
        };
        ASSERT_TRUE(go(b));
        ASSERT_TRUE(go(reference));
        QTest::qWait(200); // anything late would show here
        EXPECT_EQ(b.engine->leanPage(), step.leanAfter);
        EXPECT_EQ(b.log.filtered(kOrderedEvents), reference.log.filtered(kOrderedEvents));
        EXPECT_EQ(b.engine->locationURL(), reference.engine->locationURL());
        EXPECT_EQ(b.engine->facts().title, reference.engine->facts().title);
        EXPECT_EQ(hasProgramWorld(b), !step.leanAfter);
        if (step.leanAfter) {
            // Its text and markup come once it has completed, as a full page's left for later.
            const QString name = b.engine->facts().title;
            EXPECT_TRUE(
                waitFor([&] { return b.engine->document().innerText().trimmed() == name; }));
            EXPECT_TRUE(b.engine->document().innerHTML().contains(">" + name + "</div>"));
        } else {
            // The page script reads the page and hears its events once more, each once.
            EXPECT_TRUE(waitFor([&] { return !b.engine->document().innerText().isEmpty(); }));
            PageEvents events(b.engine->document());
            b.run("window.dispatchEvent(new ErrorEvent('error', {message: 'probe'})); "
                  "window.scrollTo(0, window.scrollY + 100); 0");
            EXPECT_TRUE(waitFor([&] { return events.count("error probe") > 0; }, 5000));
            EXPECT_TRUE(waitFor([&] { return events.count("scroll") > 0; }, 5000));
            QTest::qWait(200);
            EXPECT_EQ(events.count("error probe"), 1);
        }
    }
}

TEST(LeanEngineTest, WhatItReadsAtCompletionIsThereInTheHandlerOfDocumentComplete)
{
    // A lean browser whose program reads the page's markup, text, boxes, pictures and links in
    // its DocumentComplete handler finds them there, as a full browser's handler does; one that
    // reads them only later has the texts after its completion, and no lists.
    LoopbackServer server;
    server.page("/p", "<html><head><title>P</title><link rel='shortcut icon' href='/p.ico'>"
                      "</head><body><div style='height:3000px'>words<img src='/pic.png'>"
                      "</div></body></html>");
    struct Reads {
        const char* name;
        int atCompletion;
    };
    for (const Reads& r : {Reads{"at completion", kAllCostlyFacts}, Reads{"later", 0}}) {
        SCOPED_TRACE(r.name);
        Browser b(true);
        b.engine->setCostlyFacts(kAllCostlyFacts);
        b.engine->setCostlyFactsAtCompletion(r.atCompletion);
        PageFacts seen;
        b.log.onDocumentComplete = [&](const Dispatch&, const QString&) {
            seen = b.engine->facts();
        };
        ASSERT_TRUE(b.load(server.url("/p")));
        EXPECT_TRUE(b.engine->leanPage());
        if (r.atCompletion) {
            EXPECT_EQ(seen.innerText.trimmed(), "words");
            EXPECT_TRUE(seen.innerHTML.contains("<img src=\"/pic.png\">"));
            EXPECT_GT(seen.documentElement.scrollHeight, 3000);
            ASSERT_EQ(seen.links.size(), 1);
            EXPECT_EQ(seen.links[0].rel, "shortcut icon");
            EXPECT_EQ(seen.links[0].href, server.url("/p.ico"));
            ASSERT_EQ(seen.images.size(), 1);
            EXPECT_EQ(seen.images[0].src, server.url("/pic.png"));
        } else {
            EXPECT_TRUE(seen.innerText.isEmpty());
            EXPECT_TRUE(
                waitFor([&] { return b.engine->document().innerText().trimmed() == "words"; }));
            EXPECT_TRUE(b.engine->document().links().isEmpty());
        }
        // Nothing of the program's was put in either world for it.
        EXPECT_EQ(b.run("typeof window.__vbPage", QWebEngineScript::ApplicationWorld).toString(),
                  "undefined");
    }
}

TEST(LeanEngineTest, LeftLeanOnItsShownPageThePageGetsTheProgramsScriptAtOnce)
{
    // A program that comes to need the page script on a page already shown lean (its links,
    // facts that follow the page's own changes): the document shown gets the script, hook and
    // channel at once, stays the same document for the program's handles, and the page's own
    // world still reaches nothing of the program's.
    LoopbackServer server;
    server.page("/one", "<html><head><title>One</title>"
                        "<link rel='shortcut icon' href='/one.ico'></head>"
                        "<body><div id='d' style='height:3000px'>one</div></body></html>");
    server.page("/two", "<html><head><title>Two</title></head><body>two</body></html>");
    Browser b(true);
    b.engine->setCostlyFacts(kAllCostlyFacts);
    b.engine->setCostlyFactsAtCompletion(0); // nothing read at completion: no lists asked
    ASSERT_TRUE(b.load(server.url("/one")));
    ASSERT_TRUE(b.engine->leanPage());
    const Document shown = b.engine->document();
    EXPECT_TRUE(shown.links().isEmpty());
    b.log.lines.clear();

    b.engine->leaveLeanNow();
    EXPECT_FALSE(b.engine->lean());
    EXPECT_FALSE(b.engine->leanPage());
    ASSERT_TRUE(waitFor([&] { return !shown.links().isEmpty(); }, 10000));
    EXPECT_EQ(shown.links().first().href, server.url("/one.ico"));
    EXPECT_TRUE(shown.isCurrent());
    EXPECT_TRUE(hasProgramWorld(b));
    // The page's own change is reported without any ask of the program's.
    b.run("document.getElementById('d').textContent = 'changed'; 0");
    EXPECT_TRUE(waitFor([&] { return shown.innerText().trimmed() == "changed"; }, 10000));
    // Its events come from the page script, each once; no load's events were raised.
    PageEvents events(shown);
    b.run("window.dispatchEvent(new ErrorEvent('error', {message: 'probe'})); "
          "window.scrollTo(0, 100); 0");
    EXPECT_TRUE(waitFor([&] { return events.count("error probe") > 0; }, 5000));
    EXPECT_TRUE(waitFor([&] { return events.count("scroll") > 0; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(events.count("error probe"), 1);
    EXPECT_EQ(b.log.count("DocumentComplete top"), 0);
    EXPECT_TRUE(shown.isCurrent());
    // Nothing of the program's in the page's own world.
    EXPECT_EQ(b.run("typeof qt").toString(), "undefined");
    EXPECT_EQ(b.run("typeof window.__vbPage").toString(), "undefined");

    // The next document is full, and said again on a full browser the call changes nothing.
    ASSERT_TRUE(b.load(server.url("/two")));
    EXPECT_FALSE(b.engine->leanPage());
    EXPECT_TRUE(waitFor([&] { return b.engine->document().innerText().trimmed() == "two"; }));
    b.engine->leaveLeanNow();
    EXPECT_TRUE(b.engine->document().isCurrent());
    EXPECT_TRUE(hasProgramWorld(b));
}

// The widget the engine draws the page on, which takes the user's mouse.
QWidget* surfaceOf(Browser& b)
{
    for (QWidget* w : b.engine->widget()->findChildren<QWidget*>())
        if (w->inherits("QQuickWidget") && w->isVisible())
            return w;
    return nullptr;
}

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, const QPoint& at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                      ? Qt::MouseButtons()
                                      : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST(LeanEngineTest, ALeanPagesOwnEventsComeFromTheEngineAndTheView)
{
    // Without a script of the program's in the page, the document's sinks still hear the
    // user's mouse on the page (and its focus is known), the page's scrolling (by the user, by
    // itself or by a write), its view's resizing and its uncaught errors, each once; what the page
    // logs itself as an error is no error event.
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(
        env.path("events.htm"),
        "<!DOCTYPE html><html><head><title>Events</title></head><body style='margin:0'>"
        "<div style='height:4000px'>events</div></body></html>"));
    Browser b(true);
    ASSERT_TRUE(b.load(env.path("events.htm")));
    ASSERT_TRUE(b.engine->leanPage());
    ASSERT_TRUE(waitFor([&] { return b.engine->facts().documentElement.scrollHeight >= 4000; }));
    PageEvents events(b.engine->document());
    QWidget* surface = surfaceOf(b);
    ASSERT_NE(surface, nullptr);

    const QPoint at(100, 100);
    sendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton, at);
    sendMouse(surface, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    sendMouse(surface, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    sendMouse(surface, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    sendMouse(surface, QEvent::MouseMove, Qt::NoButton, at + QPoint(5, 5));
    sendMouse(surface, QEvent::MouseMove, Qt::NoButton, at + QPoint(6, 6)); // too soon after
    QTest::qWait(80);
    sendMouse(surface, QEvent::MouseMove, Qt::NoButton, at + QPoint(7, 7));
    EXPECT_EQ(events.lines, QStringList({"mousedown", "mouseup", "mousedown", "mouseup", "dblclick",
                                         "mousemove", "mousemove"}));
    events.lines.clear();

    // The page's focus, read on each mouse move over it, follows its surface's.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(surface, &out);
    EXPECT_FALSE(b.engine->document().hasFocus());
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(surface, &in);
    EXPECT_TRUE(b.engine->document().hasFocus());

    // Scrolled by the page itself, then by a write of the program's.
    b.run("window.scrollTo(0, 700); 0");
    ASSERT_TRUE(waitFor([&] { return events.count("scroll") == 1; }, 5000));
    EXPECT_EQ(b.engine->facts().documentElement.scrollTop, 700);
    b.engine->document().parentWindow().scrollTo(0, 900);
    ASSERT_TRUE(waitFor([&] { return events.count("scroll") == 2; }, 5000));
    EXPECT_EQ(b.engine->facts().documentElement.scrollTop, 900);

    // The view resized, and resized and back within one turn (no resize for the page).
    b.engine->widget()->resize(700, 500);
    ASSERT_TRUE(waitFor([&] { return events.count("resize") == 1; }, 5000));
    // Its boxes at the new size (less the scroll bar's width).
    ASSERT_TRUE(waitFor([&] {
        const int width = b.engine->facts().documentElement.clientWidth;
        return width > 600 && width <= 700 &&
               width == b.run("document.documentElement.clientWidth").toInt();
    }));
    b.engine->widget()->resize(710, 500);
    b.engine->widget()->resize(700, 500);
    QTest::qWait(200);
    EXPECT_EQ(events.count("resize"), 1);

    // An uncaught error; an error the page only logs, and a rejection nobody handled, are none.
    b.run("console.error('only logged'); Promise.reject(new Error('unhandled'));"
          "setTimeout(function () { throw new Error('probe'); }); 0");
    ASSERT_TRUE(waitFor([&] { return events.lines.filter("error").size() == 1; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(events.lines.filter("error"), QStringList{"error Uncaught Error: probe"});
}

TEST(LeanEngineTest, AClickOnThePagesMenuIsNoneOfThePagesOwn)
{
    // The page's right-click menu is made as a child of the view, as the engine makes it, but
    // it is a window of its own: a click on one of its items, and the focus it takes, never
    // reach the page. The program tells from the page's mouse-down whether a menu item comes
    // right after a click in the page ("Open link in new window" opening a tab).
    test_support::TempEnv env;
    ASSERT_TRUE(test_support::writeFile(
        env.path("menu.htm"),
        "<!DOCTYPE html><html><head><title>Menu</title></head>"
        "<body style='margin:0'><a href='other.htm'>a link</a></body></html>"));
    Browser b(true);
    ASSERT_TRUE(b.load(env.path("menu.htm")));
    ASSERT_TRUE(b.engine->leanPage());
    PageEvents events(b.engine->document());
    QWidget* surface = surfaceOf(b);
    ASSERT_NE(surface, nullptr);

    const QPoint at(20, 10);
    sendMouse(surface, QEvent::MouseButtonPress, Qt::RightButton, at);
    sendMouse(surface, QEvent::MouseButtonRelease, Qt::RightButton, at);
    EXPECT_EQ(events.lines, QStringList({"mousedown", "mouseup"}));
    events.lines.clear();

    auto* menu = new QMenu(b.engine->widget());
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    menu->addAction(QStringLiteral("Open link in new tab"));
    QAction* item = menu->addAction(QStringLiteral("Open link in new window"));
    bool chosen = false;
    QObject::connect(item, &QAction::triggered, [&] { chosen = true; });
    menu->popup(surface->mapToGlobal(at));
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }, 5000));
    const QPoint onItem = menu->actionGeometry(item).center();
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(menu, &in);
    sendMouse(menu, QEvent::MouseMove, Qt::NoButton, onItem);
    sendMouse(menu, QEvent::MouseButtonPress, Qt::LeftButton, onItem);
    sendMouse(menu, QEvent::MouseButtonRelease, Qt::LeftButton, onItem);
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(events.lines.isEmpty()) << events.lines.join(' ').toStdString();

    // The page's own clicks are heard as before, the menu gone.
    QTest::qWait(50);
    sendMouse(surface, QEvent::MouseButtonPress, Qt::LeftButton, at);
    EXPECT_EQ(events.lines, QStringList({"mousedown"}));
}

TEST(LeanEngineTest, AWindowALeanPageOpensGetsThePositionAndSizeItAskedFor)
{
    // The engine's request brings what window.open gave of the window's place and size; with
    // features given, the bars not known are off, and the window opens without waiting for a
    // note that a lean page never sends.
    LoopbackServer server;
    server.page("/popup", "<html><head><title>Popup</title></head><body>pop</body></html>");
    server.page("/opener", "<html><body><script>window.onload = function () {"
                           " window.open('/popup', 'p', 'left=50,top=60,width=320,height=240'); };"
                           "</script></body></html>");
    Browser opener(true);
    Browser other(false);
    opener.log.onNewWindow = [&](NewWindowRequest& r) { r.target = other.engine->object(); };
    opener.engine->navigate(server.url("/opener"));
    ASSERT_TRUE(waitFor([&] { return other.log.count("DocumentComplete top") >= 1; }));
    EXPECT_EQ(opener.log.count("NewWindow " + server.url("/popup")), 1);
    EXPECT_EQ(other.engine->locationURL(), server.url("/popup"));
    for (const char* line : {"WindowSetLeft 50", "WindowSetTop 60", "WindowSetWidth 320",
                             "WindowSetHeight 240", "OnToolBar 0", "OnStatusBar 0", "OnVisible 1"})
        EXPECT_TRUE(other.log.lines.contains(QLatin1String(line))) << line;
}

TEST(LeanEngineTest, ALeanPageThatNotesItsWindowsGivesTheBarsItAskedFor)
{
    // With window notes on, a lean page's window.open says which bars it wants, as a full
    // page's does, through the page's console: the page's world still holds nothing of the
    // program's to call, and no world of the program's is made for it.
    LoopbackServer server;
    server.page("/popup", "<html><head><title>Popup</title></head><body>pop</body></html>");
    server.page("/opener",
                "<html><body><script>window.onload = function () {"
                " window.open('/popup', 'p', 'left=50,top=60,width=320,height=240,toolbar=yes');"
                " };</script></body></html>");
    Browser opener(false);
    opener.engine->setLeanWindowNotes(true);
    opener.engine->setLean(true);
    Browser other(false);
    opener.log.onNewWindow = [&](NewWindowRequest& r) { r.target = other.engine->object(); };
    opener.engine->navigate(server.url("/opener"));
    ASSERT_TRUE(waitFor([&] { return other.log.count("DocumentComplete top") >= 1; }));
    EXPECT_TRUE(opener.engine->leanPage());
    EXPECT_EQ(opener.log.count("NewWindow " + server.url("/popup")), 1);
    for (const char* line : {"WindowSetLeft 50", "WindowSetTop 60", "WindowSetWidth 320",
                             "WindowSetHeight 240", "OnToolBar 1", "OnStatusBar 0"})
        EXPECT_TRUE(other.log.lines.contains(QLatin1String(line))) << line;
    EXPECT_EQ(opener.run("typeof qt").toString(), "undefined");
    EXPECT_EQ(opener.run("typeof window.__vbPage").toString(), "undefined");
    EXPECT_EQ(opener.run("typeof window.__vbPage", QWebEngineScript::ApplicationWorld).toString(),
              "undefined");
}

} // namespace
