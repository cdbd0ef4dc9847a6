// Favorites on the real web engine, against a small local HTTP server: a favorite opened from
// the tree in a new tab, a group of three pages launched, and a picture of the favorites area.

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/favorites/favorites_open.h"
#include "main/favorites/favorites_pages.h"
#include "main/favorites/favorites_tree.h"
#include "main/favorites/tab_groups.h"
#include "main/profiles/profile_files.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/profiles/profile_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace {

// Answers a request for /name with a page that has the name as title and heading. The answers are
// sent from signal handlers, so they go out only while the event loop of the server's thread runs.
class PageServer : public QObject {
public:
    PageServer()
    {
        // No port is given, so the system picks a free one. url() reads it from the socket and is
        // therefore of use only after this call.
        server_.listen(QHostAddress::LocalHost);
        // One signal can stand for several waiting connections, so the loop takes them until none
        // is left. The sockets are children of server_ and are destroyed with it at the latest.
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [s] { answer(s); });
        });
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path);
    }

private:
    static void answer(QTcpSocket* s)
    {
        const QByteArray request = s->readAll();
        // "GET /daily HTTP/1.1" split at the spaces has "/daily" as its second part, and mid(1)
        // drops the slash. value() gives an empty array for a part that is not there, so a short
        // request leads to an empty name.
        const QString path =
            QString::fromLatin1(request.split('\n').value(0).split(' ').value(1)).mid(1);
        const QByteArray body = "<html><head><title>" + path.toLatin1() +
                                "</title></head><body><h1>" + path.toLatin1() +
                                "</h1></body></html>";
        s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // The socket closes only after the bytes still waiting have been written, so the page is
        // not cut short.
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

// The calls stand in ASSERT_TRUE, because the steps after each one build on the state waited for.
bool waitFor(const std::function<bool()>& done)
{
    return test_support::waitUntil(done, 60000);
}

TEST(FavoritesOnTheRealEngine, OpenLaunchAndPicture)
{
    test_support::TempEnv env;
    PageServer server;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(vb::MkPath(data));
    // Set before the session starts and kept to the end of the test, so the window's browsers are
    // made as real engines. The lambda holds its own copy of the data path.
    browser::ScopedEngineFactory factory(
        [data] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });

    // The favorites stand behind the header lines in a profile's file, so the list begins with a
    // default header.
    QStringList lines = tavrin_test::DefaultProfileHeader();
    lines << "Folder>News"
          << "Folder>News\\Local"
          << "Folder>Tools"
          << "Daily^" + server.url("daily") + "^Fold>News"
          << "Town^" + server.url("town") + "^Fold>News\\Local"
          << "Start^" + server.url("start");
    ASSERT_TRUE(vb::writeLines(tavrin::UserProfileFile(data, "Kid"), lines));
    ASSERT_TRUE(vb::writeLines(tavrin::ProfileListFile(data), {"Kid^x"}));
    // The fields of a group line are number and title, address, tiling and two scroll positions;
    // the empty third field means that no tiling is saved.
    ASSERT_TRUE(
        vb::writeLines(data + "/Trio.group", {"01 one^" + server.url("one") + "^^0^0",
                                              "02 two^" + server.url("two") + "^^0^0",
                                              "03 three^" + server.url("three") + "^^0^0"}));

    tavrin::TavrinSession session;
    // A fixed answer keeps the start independent of what else runs on the machine.
    session.otherInstanceRunning = [] { return false; };
    session.start();
    // The main window can exist while the splash is still up, so the test waits for both
    // conditions before it uses the window.
    ASSERT_TRUE(waitFor([&] { return session.hasMainWindow() && !session.hasSplash(); }));
    tavrin::frmBrowse& f = session.mainWindow();
    ASSERT_TRUE(waitFor([&] { return !f.WebBrowser1->Busy(); }));

    tavrin::PressFavoritesButton(f);
    tavrin::LoadFavoritesTree(f);
    forms::TreeView& tree = f.TreeView1(0);
    // The key has to match the saved line without its title, port included, so it is built from
    // the same server address.
    const QString key = server.url("daily") + "^Fold>News";
    ASSERT_TRUE(tree.Nodes().Exists(key));
    tree.Nodes(key).EnsureVisible();
    tree.setSelectedItem(&tree.Nodes(key));
    const int before = f.numtabs;
    tavrin::OpenFavoriteInTab(f, 1);
    EXPECT_EQ(f.numtabs, before + 1);
    // The command returns before the page has loaded; the new tab is there at once, but its
    // address has to be waited for.
    ASSERT_TRUE(
        waitFor([&] { return f.TabBrowser(f.websw)->LocationURL() == server.url("daily"); }));

    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(
        f.hostWidget()->window()->grab().toImage().save(dir + "/tavrin_favorites_area.png"));

    tavrin::ShowGroupsPage(f, 3);
    forms::TreeView& pages = f.TreeView1(1);
    ASSERT_TRUE(pages.Nodes().Exists("Trio"));
    pages.setSelectedItem(&pages.Nodes("Trio"));
    tavrin::LaunchGroup(f);
    // The count becomes that of the group's lines, whatever number of tabs was open before; the
    // three pages load after that.
    EXPECT_EQ(f.numtabs, 3);
    ASSERT_TRUE(waitFor([&] {
        return f.TabBrowser(1)->LocationURL() == server.url("one") &&
               f.TabBrowser(2)->LocationURL() == server.url("two") &&
               f.TabBrowser(3)->LocationURL() == server.url("three");
    }));
}

} // namespace
