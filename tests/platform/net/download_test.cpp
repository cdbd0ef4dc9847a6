/*
 * Runs net::downloadToFile against local files and a small loopback server and checks the reported
 * result as well as what is left on disk. Each test starts a download, then pumps the event loop
 * until the callback has filled an optional result, because the report comes later and not from
 * inside the call. A virtual clock drives the download's time limit, so the timeout test moves
 * time forward instead of waiting. On failure the target folder must look as it did before.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <optional>

#include "platform/net/download.h"
#include "platform/vb/clock.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

using net::DownloadResult;

namespace {

// A tiny HTTP server on 127.0.0.1 for one test: it answers every request with the canned
// reply (or, when the reply is empty, never answers), and stops when the test ends.
class LoopbackServer : public QObject {
public:
    explicit LoopbackServer(QByteArray reply) : reply_(std::move(reply))
    {
        // Port 0 lets the system pick a free port, so test runs side by side do not collide; url()
        // asks the server which one it got.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // The socket would otherwise belong to the QTcpServer; as a child of this object
                // it is deleted along with it.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request_ += s->readAll();
                    // A request may arrive in several pieces, so nothing is sent until the blank
                    // line that ends the headers has come.
                    if (!request_.contains("\r\n\r\n") || reply_.isEmpty())
                        return;
                    s->write(reply_);
                    // The socket closes only after the pending reply bytes have been written.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    bool listening() const { return server_.isListening(); }

private:
    QTcpServer server_;
    QByteArray reply_;
    QByteArray request_;
};

// Content-Length is taken from the body, so the client can tell when the reply is complete.
QByteArray httpReply(int status, const char* reason, const QByteArray& body)
{
    return QByteArray("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: image/x-icon\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Runs the event loop (and the clock's posted work) until the download reported, at most
// ten seconds of real time.
bool waitForResult(const std::optional<DownloadResult>& result)
{
    // Real time, not the virtual clock, bounds the wait; otherwise a report that never comes would
    // hang the test while the virtual clock stands still.
    QElapsedTimer t;
    t.start();
    while (!result && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        vb::DoEvents();
    }
    return result.has_value();
}

using test_support::fileBytes;

// Nothing but the target (if any) may be left in the folder: no temporary files.
QStringList filesIn(const QString& dir)
{
    // Hidden files are listed too, since a leftover temporary file might have a hidden name.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

TEST(Download, CopiesAFileAddressAndReportsThroughTheClock)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clk;
    QDir().mkpath(env.path("src"));
    QDir().mkpath(env.path("icons"));
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end. The 14 bytes are 2 control bytes, 10 characters, the 0xFF and the literal's own closing
    // zero.
    const QByteArray body("\x00\x01icon bytes\xff", 14);
    ASSERT_TRUE(test_support::writeFile(env.path("src/site.ico"), body));
    std::optional<DownloadResult> result;
    int calls = 0;
    net::downloadToFile(QUrl::fromLocalFile(env.path("src/site.ico")), env.path("icons/a.ico"),
                        [&](const DownloadResult& r) {
                            ++calls;
                            result = r;
                        });
    EXPECT_FALSE(result); // never from inside the call
    ASSERT_TRUE(waitForResult(result));
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    // No HTTP took place for a file address, so the status stays 0.
    EXPECT_EQ(result->httpStatus, 0);
    EXPECT_EQ(result->filePath, env.path("icons/a.ico"));
    EXPECT_EQ(fileBytes(env.path("icons/a.ico")), body);
    EXPECT_EQ(filesIn(env.path("icons")), QStringList{"a.ico"});
    clk->advance(60000); // the time limit passing later changes nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(Download, FetchesFromALoopbackServer)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clk;
    LoopbackServer server(httpReply(200, "OK", "ICONDATA"));
    ASSERT_TRUE(server.listening());
    // An older file of that name is replaced whole.
    ASSERT_TRUE(test_support::writeFile(env.path("fav.ico"), "old"));
    std::optional<DownloadResult> result;
    net::downloadToFile(server.url("/favicon.ico"), env.path("fav.ico"),
                        [&](const DownloadResult& r) { result = r; });
    ASSERT_TRUE(waitForResult(result));
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_EQ(result->httpStatus, 200);
    EXPECT_EQ(fileBytes(env.path("fav.ico")), "ICONDATA");
}

// Each case must report exactly like a real failure: later, with ok false, an error text and no
// target file. Only the server's answer carries a status; the others fail without one and give 0.
TEST(Download, FailuresLeaveNoFileAndKeepAnOlderOne)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clk;
    LoopbackServer notFound(httpReply(404, "Not Found", "<html>no such page</html>"));
    const QString dir = env.path("icons");
    QDir().mkpath(dir);
    struct Case {
        const char* name;
        QUrl url;
        QString target;
        int status;
    };
    const Case cases[] = {
        {"404", notFound.url("/missing.ico"), dir + "/a.ico", 404},
        {"missing local file", QUrl::fromLocalFile(env.path("nothing.ico")), dir + "/b.ico", 0},
        {"unsupported scheme", QUrl("ftp://example.com/x.ico"), dir + "/c.ico", 0},
        {"not an address", QUrl("not a url at all"), dir + "/d.ico", 0},
        {"relative", QUrl("x.ico"), dir + "/e.ico", 0},
        {"target folder missing", QUrl::fromLocalFile(env.path("nothing.ico")),
         env.path("no/such/folder/f.ico"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DownloadResult> result;
        net::downloadToFile(c.url, c.target, [&](const DownloadResult& r) { result = r; });
        // Even an address that can be refused at once is not reported from inside the call.
        EXPECT_FALSE(result);
        ASSERT_TRUE(waitForResult(result));
        EXPECT_FALSE(result->ok);
        EXPECT_FALSE(result->error.isEmpty());
        EXPECT_EQ(result->httpStatus, c.status);
        // The 404 reply has an HTML body, which must not end up as the icon.
        EXPECT_FALSE(QFileInfo::exists(c.target));
    }
    EXPECT_TRUE(filesIn(dir).isEmpty());

    // A failed fetch leaves the file that was there.
    ASSERT_TRUE(test_support::writeFile(dir + "/keep.ico", "previous"));
    std::optional<DownloadResult> result;
    // The same server answers 404 for this path too, so the older file must survive with its bytes
    // unchanged.
    net::downloadToFile(notFound.url("/keep.ico"), dir + "/keep.ico",
                        [&](const DownloadResult& r) { result = r; });
    ASSERT_TRUE(waitForResult(result));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(fileBytes(dir + "/keep.ico"), "previous");
    EXPECT_EQ(filesIn(dir), QStringList{"keep.ico"});
}

TEST(Download, ASilentServerTimesOutAndAbortStops)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clk;
    LoopbackServer silent{QByteArray()};
    std::optional<DownloadResult> result;
    // The null argument means no context object, and 5000 is the time limit in milliseconds of the
    // virtual clock.
    net::downloadToFile(
        silent.url("/slow.ico"), env.path("slow.ico"), [&](const DownloadResult& r) { result = r; },
        nullptr, 5000);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(); // let the request go out
    // The limit is tested to the millisecond: at 4999 there is no report yet, and one more brings
    // the timeout.
    clk->advance(4999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    clk->advance(1);
    ASSERT_TRUE(waitForResult(result));
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(result->error.contains("timed out")) << result->error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(env.path("slow.ico")));

    // The optional is used again, so it must be emptied first or the next wait would return at
    // once with the old timeout.
    result.reset();
    QPointer<net::Download> d = net::downloadToFile(silent.url("/slow.ico"), env.path("slow2.ico"),
                                                    [&](const DownloadResult& r) { result = r; });
    ASSERT_TRUE(d);
    d->abort();
    ASSERT_TRUE(waitForResult(result));
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "aborted");
    // Neither the timeout nor the abort may leave a target or a partial file behind.
    EXPECT_TRUE(filesIn(env.root()).isEmpty());
}

TEST(Download, NoReportWhenTheContextIsGone)
{
    test_support::TempEnv env;
    vb::ScopedVirtualClock clk;
    auto context = std::make_unique<QObject>();
    bool called = false;
    // The QPointer turns null when the download object is deleted, which is how the loop below
    // sees that it has finished without any report.
    QPointer<net::Download> d = net::downloadToFile(
        QUrl::fromLocalFile(env.path("none")), env.path("x"),
        [&](const DownloadResult&) { called = true; }, context.get());
    // The context goes before the event loop has run, so the download cannot have reported yet.
    context.reset();
    QElapsedTimer t;
    t.start();
    while (d && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        // Outside a running exec() loop, processEvents() may leave deleteLater() requests pending,
        // so they are delivered here by hand; otherwise d might stay set until the ten seconds are
        // over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vb::DoEvents();
    }
    // Moving the clock on by 100 seconds would bring out a time limit that was still pending and
    // called back.
    clk->advance(100000);
    EXPECT_FALSE(d);
    EXPECT_FALSE(called);
}
