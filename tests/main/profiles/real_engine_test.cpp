// Profiles and blocking on the real web engine, against a small local HTTP server: a profile
// with two home pages starts into them, a blocked address is never requested, a page whose
// links hold a Level 3 keyword is replaced once it has loaded, and pictures of the setup window
// and the History Display.

#include <QDir>
#include <QHash>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/profile_files.h"
#include "main/profiles/web_blocking.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/profiles/profile_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace {

// Answers every GET with a small page named after its path, and remembers the paths asked for.
class PageServer : public QObject {
public:
    // Listens on loopback at a port the system picks, so test runs do not collide over a fixed
    // one. The server lives on the test's own thread: requests are answered only while that thread
    // processes events, and the tests can read paths without a lock.
    PageServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // takes them until none is left.
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        });
    }
    // Takes the path without its leading slash, the same form answer() records: url("first") is
    // fetched as "/first" and appears in paths as "first".
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }
    // In order of arrival with repeats kept, so a test can count how often a page was fetched.
    QStringList paths;
    QHash<QString, QByteArray> bodies; // pages of their own, by path

private:
    // For "GET /cards HTTP/1.1" the second word of the first line is "/cards", and mid(1) leaves
    // "cards". The method is not looked at, so a POST is recorded as well.
    void answer(QTcpSocket* s)
    {
        const QByteArray request = s->readAll();
        // value() gives an empty item where a part is missing, so a short request yields an empty
        // path instead of an index out of range.
        const QList<QByteArray> first = request.split('\n').value(0).split(' ');
        const QString path = QString::fromLatin1(first.value(1)).mid(1);
        paths << path;
        QByteArray body = "<html><head><title>" + path.toLatin1() + "</title></head><body>";
        // The keyword stands only in the link, not in the address or the visible text, so this
        // page can only be caught by looking into its loaded content.
        if (path == QLatin1String("cards"))
            body += "<a href='http://poker.example/'>play</a>";
        body += "<h1>" + path.toLatin1() + "</h1></body></html>";
        // An entry in bodies replaces the whole generated page, title included.
        if (bodies.contains(path))
            body = bodies.value(path);
        s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the buffered answer has been written. The socket is a child of server_
        // and is freed with it.
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

bool waitFor(const std::function<bool()>& done)
{
    return test_support::waitUntil(done, 20000);
}

// Only saving is checked; the picture is not compared with anything.
void saveShot(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(w->grab().toImage().save(dir + QLatin1Char('/') + name));
}

TEST(ProfilesOnTheRealEngine, HomePagesBlockingAndTheProfileWindows)
{
    test_support::TempEnv env;
    PageServer server;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(vb::MkPath(data));
    // The lambda holds its own copy of data because it runs later, when an engine is wanted. The
    // factory has to be in place before session.start().
    browser::ScopedEngineFactory factory(
        [data] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });

    QStringList header = tavrin_test::DefaultProfileHeader();
    header[0] = QStringLiteral("Kid's Browser");
    // Each address is followed by "::", the last one too. Two addresses here give the two tabs
    // checked below.
    header[1] = server.url(QStringLiteral("first")) + QStringLiteral("::") +
                server.url(QStringLiteral("second")) + QStringLiteral("::");
    header[50] = tavrin_test::ProfileHarness::options(QStringLiteral("B1,!4&&2"));
    ASSERT_TRUE(vb::writeLines(tavrin::UserProfileFile(data, QStringLiteral("Kid")), header));
    ASSERT_TRUE(vb::writeLines(tavrin::ProfileListFile(data), {QStringLiteral("Kid^x")}));
    // The first line is the comma-separated keyword list. "casino" is met in an address and
    // "poker" in a page's content, so each keyword exercises a different check.
    ASSERT_TRUE(vb::writeLines(tavrin::WebBlockingFile(data),
                               {QStringLiteral("casino,poker"), QStringLiteral("True"),
                                QStringLiteral("x"), QStringLiteral("x")}));

    tavrin::TavrinSession session;
    // Replaced before start() so that the result does not depend on what else is running on the
    // machine.
    session.otherInstanceRunning = [] { return false; };
    session.start();
    ASSERT_TRUE(waitFor([&] { return session.hasMainWindow() && !session.hasSplash(); }));
    tavrin::frmBrowse& f = session.mainWindow();
    // The caption is the page's title (none yet), " - " and the profile's program part.
    EXPECT_TRUE(f.Caption().contains(QStringLiteral(" - Tavrin - Kid's Browser")))
        << f.Caption().toStdString();
    ASSERT_TRUE(waitFor([&] {
        return server.paths.contains(QStringLiteral("first")) &&
               server.paths.contains(QStringLiteral("second"));
    })) << server.paths.join(' ').toStdString();
    EXPECT_EQ(f.numtabs, 2);

    // A blocked address: the block page, and the server never asked.
    ASSERT_TRUE(waitFor([&] { return !f.WebBrowser1->Busy(); }));
    f.WebBrowser1->Navigate2(server.url(QStringLiteral("casino")));
    ASSERT_TRUE(waitFor([&] { return tavrin::IsBlockPage(data, f.WebBrowser1->LocationURL()); }))
        << f.WebBrowser1->LocationURL().toStdString();
    // Checked only once the block page is showing. Straight after Navigate2 it would pass simply
    // because no request had had time to arrive.
    EXPECT_FALSE(server.paths.contains(QStringLiteral("casino")));

    // A page whose link holds a Level 3 keyword is replaced after it loads.
    f.WebBrowser1->Navigate2(server.url(QStringLiteral("cards")));
    // Reads the file afresh on each call, since waitFor polls it; a file that cannot be read
    // counts as empty text.
    const auto history = [&] {
        return vb::readLines(data + QStringLiteral("/BrowseHist.txt"))
            .value_or(QStringList())
            .join('\n');
    };
    // The log is waited for before the address, because the tab still shows the block page from
    // the previous step and IsBlockPage alone could pass at once.
    ASSERT_TRUE(waitFor([&] {
        return history().contains(
            QStringLiteral("Keyword Found='poker' in Web Page(Level2 or Level3)"));
    })) << history().toStdString();
    // Unlike "casino", this page was requested: its content had to arrive before the keyword could
    // be found.
    EXPECT_TRUE(server.paths.contains(QStringLiteral("cards")));
    ASSERT_TRUE(waitFor([&] { return tavrin::IsBlockPage(data, f.WebBrowser1->LocationURL()); }))
        << f.WebBrowser1->LocationURL().toStdString();
    EXPECT_TRUE(history().contains(QStringLiteral("Keyword Found='casino' (Level1)")));

    // Pictures of the History Display and the setup window.
    tavrin::ShowHistoryDisplay(f);
    tavrin::frmBrowse7& h = session.historyDisplay();
    ASSERT_TRUE(waitFor([&] { return h.Visible(); }));
    saveShot(h.hostWidget()->window(), QStringLiteral("tavrin_history_display.png"));
    tavrin::frmBrowse1& setup = session.profileSetup();
    // Loaded and given its profile before Show(), so the picture has Kid's settings in it.
    forms::Load(setup);
    setup.SelectProfile(QStringLiteral("Kid"));
    setup.Show();
    ASSERT_TRUE(waitFor([&] { return setup.Visible(); }));
    saveShot(setup.hostWidget()->window(), QStringLiteral("tavrin_profile_setup.png"));
    forms::Unload(setup);
}

// An allowed page's requests to a blocked server never reach it, whatever kind they are, and the
// page is logged once for them each time it is shown. (A frame of a blocked server is a
// navigation: it sends the tab to the block page, as it did before.)
TEST(BlockingOnTheRealEngine, ABlockedServersSubresourcesNeverLeaveAndAreLoggedOnceAPage)
{
    test_support::TempEnv env;
    PageServer server;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(vb::MkPath(data));
    browser::ScopedEngineFactory factory(
        [data] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
    // The blocked server is imitated by a path: "casino/..." lives on the same host and port as
    // the gallery, so the one PageServer would see any request that got out.
    ASSERT_TRUE(
        vb::writeLines(tavrin::WebBlockingFile(data),
                       {QStringLiteral("casino"), QStringLiteral("True"), QString(), QString()}));
    // A WebSocket opens with an HTTP GET, so a handshake that got through would be recorded in
    // paths like any other request.
    const QByteArray socket =
        server.url(QStringLiteral("casino/socket")).replace("http:", "ws:").toUtf8();
    // Seven blocked requests of different kinds, and ok.png as the control that must still load.
    // Errors are swallowed so the script runs to its end, where the delayed fetch of "done" tells
    // the test that the others have been tried.
    server.bodies.insert(QStringLiteral("gallery"), R"(<html><head><title>Gallery</title>
<link rel="stylesheet" href="/casino/style.css">
<script src="/casino/script.js"></script></head><body>
<img src="/casino/picture.png"><img src="/ok.png">
<script>
fetch('/casino/fetch').catch(() => {});
const x = new XMLHttpRequest(); x.open('GET', '/casino/xhr'); x.send();
navigator.sendBeacon('/casino/beacon', 'seen');
try { new WebSocket(')" + socket + R"('); } catch (e) {}
setTimeout(() => fetch('/done').catch(() => {}), 200);
</script></body></html>)");

    tavrin::TavrinSession session;
    session.otherInstanceRunning = [] { return false; };
    session.start();
    ASSERT_TRUE(waitFor([&] { return session.hasMainWindow() && !session.hasSplash(); }));
    tavrin::frmBrowse& f = session.mainWindow();
    ASSERT_TRUE(waitFor([&] { return !f.WebBrowser1->Busy(); }));
    const auto blockedLines = [&] {
        return vb::readLines(data + QStringLiteral("/BrowseHist.txt"))
            .value_or(QStringList())
            .filter(QStringLiteral("Web Site Blocked"));
    };
    // The second visit shows that logging is once per showing, not once per run: the seven blocked
    // requests add one line each time, so the totals are 1 and then 2.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        f.WebBrowser1->Navigate2(server.url(QStringLiteral("gallery")));
        ASSERT_TRUE(waitFor([&] { return server.paths.count(QStringLiteral("done")) >= visit; }))
            << server.paths.join(' ').toStdString() << " at "
            << f.WebBrowser1->LocationURL().toStdString() << " "
            << vb::readLines(data + QStringLiteral("/BrowseHist.txt"))
                   .value_or(QStringList())
                   .join('\n')
                   .toStdString();
        ASSERT_TRUE(waitFor([&] { return blockedLines().size() >= visit; }));
        // Leaves time for a late request or a surplus log line to turn up; without it the exact
        // counts and the "never asked" check could pass too early.
        test_support::runEventsFor(300);
        EXPECT_EQ(f.WebBrowser1->LocationURL(), server.url(QStringLiteral("gallery")));
        EXPECT_EQ(server.paths.count(QStringLiteral("ok.png")), visit);
        // filter() matches part of a path, so one check covers "casino/xhr", "casino/socket" and
        // the rest.
        EXPECT_TRUE(server.paths.filter(QStringLiteral("casino")).isEmpty())
            << server.paths.join(' ').toStdString();
        const QStringList lines = blockedLines();
        // Stops the test on a wrong count, because lines.last() needs a line to exist.
        ASSERT_EQ(lines.size(), visit) << lines.join('\n').toStdString();
        // The expected address ends at "casino/" because which of the blocked requests is logged
        // first is not fixed.
        EXPECT_TRUE(
            lines.last().contains(QStringLiteral("Web Site Blocked - Keyword Found='casino' "
                                                 "(Level1), Web Page Name='Gallery', Url='") +
                                  server.url(QStringLiteral("casino/"))))
            << lines.last().toStdString();
    }
}

} // namespace
