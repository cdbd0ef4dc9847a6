// A site icon on the real web engine: a page of a small local HTTP server whose /favicon.ico
// answers with an icon gets that icon on its web tab, and a picture of the window is kept.

#include <QDir>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/site_icons.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/gdi/picture.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace {

// A page at every path but /favicon.ico, which answers with a 16x16 icon.
class IconServer : public QObject {
public:
    // Listens without naming a port, so the system picks a free one and url() reads it back. The
    // inner loop empties the queue, since several connections may be waiting when the signal
    // comes.
    IconServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        });
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }
    // Requested paths in order of arrival, without the leading slash. They also serve as the
    // message when the icon never appears.
    QStringList paths;

private:
    // Builds the icon in memory. The bitmap is a 40-byte header, 1024 bytes of pixels and a
    // 64-byte mask, 1128 in all; with the 22 bytes in front the file has 1150.
    static QByteArray icon()
    {
        // ICONDIR, one ICONDIRENTRY, then a 16x16 32-bit bitmap with its AND mask.
        QByteArray pixels;
        // Each pixel is stored as blue, green, red, alpha, here fully opaque.
        for (int i = 0; i < 16 * 16; ++i)
            pixels += QByteArray("\x20\x40\xe0\xff", 4);
        // A mask row needs 16 bits, padded to 4 bytes; all zero bits leave every pixel drawn.
        const QByteArray mask(16 * 4, '\0');
        QByteArray bmp;
        auto bytes = [](std::initializer_list<int> values) {
            QByteArray out;
            for (int v : values)
                out.append(char(v & 0xff));
            return out;
        };
        // Lowest byte first; bytes() masks each shifted value. For example 1088, which is 0x440,
        // becomes 40 04 00 00.
        auto le32 = [&](quint32 v) {
            return bytes({int(v), int(v >> 8), int(v >> 16), int(v >> 24)});
        };
        auto le16 = [&](quint16 v) { return bytes({int(v), int(v >> 8)}); };
        // The height is given as 32 for a 16-pixel icon because it counts the colour rows and the
        // mask rows together.
        bmp += le32(40) + le32(16) + le32(32) + le16(1) + le16(32) + le32(0) +
               le32(pixels.size() + mask.size()) + le32(0) + le32(0) + le32(0) + le32(0);
        bmp += pixels + mask;
        QByteArray ico = le16(0) + le16(1) + le16(1);
        // The image offset is 6 bytes of directory plus 16 for its one entry, so 22.
        ico += bytes({16, 16, 0, 0}) + le16(1) + le16(32) + le32(bmp.size()) + le32(6 + 16);
        return ico + bmp;
    }
    void answer(QTcpSocket* s)
    {
        const QByteArray request = s->readAll();
        // "GET /favicon.ico HTTP/1.1" gives "favicon.ico". value() returns an empty array when a
        // part is absent, so a malformed request ends as an empty path and gets the page.
        const QString path =
            QString::fromLatin1(request.split('\n').value(0).split(' ').value(1)).mid(1);
        paths << path;
        QByteArray type = "text/html";
        QByteArray body = "<html><head><title>Iconic</title></head><body><h1>Iconic</h1>"
                          "</body></html>";
        if (path == QLatin1String("favicon.ico")) {
            type = "image/x-icon";
            body = icon();
        }
        s->write("HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Qt closes the socket only after the pending bytes are written, so the answer isn't cut
        // short.
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

TEST(SiteIconsOnTheRealEngine, TheSitesIconAppearsOnItsTab)
{
    test_support::TempEnv env;
    IconServer server;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(vb::MkPath(data));
    // The factory must be in place before the session starts, and its profile uses the data folder
    // made just above.
    browser::ScopedEngineFactory factory(
        [data] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
    tavrin::TavrinSession session;
    // Keeps the start from depending on whether another Tavrin is running on the machine.
    session.otherInstanceRunning = [] { return false; };
    session.start();
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return session.hasMainWindow() && !session.hasSplash(); }, 60000));
    tavrin::frmBrowse& f = session.mainWindow();
    // Lets the start page finish first, so the two loads don't overlap.
    ASSERT_TRUE(test_support::waitUntil([&] { return !f.WebBrowser1->Busy(); }, 60000));
    const QString page = server.url(QStringLiteral("page"));
    f.WebBrowser1->Navigate2(page);
    const QString name = tavrin::SiteIconFileName(page);
    // A host without a dot has no icon name; the server's numeric address does have dots.
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return f.TabStrip1(0).Tabs(QStringLiteral("web1")).Image().toString() == name; },
        60000))
        << server.paths.join(' ').toStdString();
    EXPECT_TRUE(server.paths.contains(QStringLiteral("favicon.ico")));
    EXPECT_TRUE(vb::FileExists(session.core.SiteIconFolder + name));
    // The tab bar's button, which is what the user sees, carries the icon too.
    const QImage button = f.WebTabBar().GetButtonValue(1, 3).value<gdi::Picture>().image();
    EXPECT_FALSE(button.isNull());
    EXPECT_EQ(button, f.mainWindow().ImageList1->imageFor(name));
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    // The condition never holds, so the call is simply a one-second wait before the window is
    // grabbed, and its result is ignored.
    test_support::waitUntil([] { return false; }, 1000);
    EXPECT_TRUE(f.hostWidget()->window()->grab().toImage().save(dir + "/tavrin_site_icon.png"));
    // The window is unloaded while the session and the engine factory still exist.
    forms::Unload(f);
}

} // namespace
