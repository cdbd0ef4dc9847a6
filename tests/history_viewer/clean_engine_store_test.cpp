/*
 * Proves that a clean wipes what a real web engine stored about a visited page and leaves the
 * user's own files alone. The test program starts itself again as the browsing process, so that
 * process has ended before its files are searched. Meanwhile the parent serves the page from a
 * local socket, and must keep its event loop running until the child ends. The data folder and the
 * address reach the child through two environment variables. The raw bytes of the folder are
 * searched for each secret both before and after the clean.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>

#include "history_viewer/engine_store_clean.h"
#include "platform/browser/web_runtime.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

// What the visited page leaves behind: its text in the HTTP cache, a value in the site's local
// storage, in its session storage and in its IndexedDB, and a cookie.
const QByteArray kPageSecret = "zq7PageSecretText";
// Goes into both local and session storage, so a file that holds it does not tell which of the two
// it came from.
const QByteArray kStoredSecret = "zq7LocalStorageSecret";
const QByteArray kDatabaseSecret = "zq7IndexedDbSecret";
const QByteArray kCookieSecret = "zq7CookieSecret";

// One page that keeps secrets in every store a site can reach.
class SecretSite : public QObject {
public:
    SecretSite()
    {
        // No port is given, so the system picks a free one. url() reads that port back, so it is
        // of use only once the server listens.
        server_.listen(QHostAddress::LocalHost);
        // One signal can stand for several waiting connections, so the loop takes them until none
        // is left. Nothing is answered unless this thread's event loop runs.
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, this, [s] { answer(s); });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }

private:
    static void answer(QTcpSocket* s)
    {
        // The path is not looked at, so a request for /favicon.ico gets the same page. A later
        // chunk of a request does not begin with these bytes and is ignored.
        if (!s->readAll().startsWith("GET /"))
            return;
        // The title turns to "stored" only when the IndexedDB transaction completes. Both setItem
        // calls come earlier in the script, so by then every storage call has been made.
        const QByteArray body = "<html><head><title>loading</title></head><body><p>" + kPageSecret +
                                "</p><script>\n"
                                "localStorage.setItem('k', '" +
                                kStoredSecret +
                                "');\n"
                                "sessionStorage.setItem('k', '" +
                                kStoredSecret +
                                "');\n"
                                "const open = indexedDB.open('db', 1);\n"
                                "open.onupgradeneeded = () => open.result.createObjectStore('s');\n"
                                "open.onsuccess = () => {\n"
                                "  const t = open.result.transaction('s', 'readwrite');\n"
                                "  t.objectStore('s').put('" +
                                kDatabaseSecret +
                                "', 'k');\n"
                                "  t.oncomplete = () => { document.title = 'stored'; };\n"
                                "};\n"
                                "</script></body></html>";
        // Both ages are 86400 seconds, one day. They make the page cacheable and the cookie a
        // persistent one; without its Max-Age it would be a session cookie, which need not reach
        // the disk.
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                 "Cache-Control: max-age=86400\r\n"
                 "Set-Cookie: sid=" +
                 kCookieSecret +
                 "; Max-Age=86400; Path=/\r\n"
                 "Content-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written, so the answer is not cut short.
        s->disconnectFromHost();
    }
    QTcpServer server_;
};

// Every file under folder that holds the text, by its path below folder.
QStringList filesHolding(const QString& folder, const QByteArray& text)
{
    QStringList found;
    // Hidden and system files must be asked for, or QDirIterator passes them over.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Matches raw bytes, so text is found only where it is stored uncompressed and in this
        // encoding.
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text))
            found << QDir(folder).relativeFilePath(path);
    }
    return found;
}

QStringList allFiles(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorting keeps the failure message stable.
    found.sort();
    return found;
}

} // namespace

// The browsing process of the test below: Tavrin's engine profile of the data folder visits the
// page and ends, as Tavrin does. Skipped when run on its own.
TEST(EngineStoreVisit, VisitsThePageAndEnds)
{
    const QString folder = qEnvironmentVariable("LINDHOP_TEST_DATA_FOLDER");
    const QString url = qEnvironmentVariable("LINDHOP_TEST_URL");
    if (folder.isEmpty() || url.isEmpty())
        GTEST_SKIP() << "runs only as a process of CleanEngineStore.TheVisitedPagesSecretsGo";
    auto* page = new QWebEnginePage(browser::profileFor(folder));
    QEventLoop loop;
    // Connected before the load starts, so the change cannot be missed. The page's first title,
    // "loading", is ignored.
    QObject::connect(page, &QWebEnginePage::titleChanged, &loop, [&loop](const QString& title) {
        if (title == QLatin1String("stored"))
            loop.quit();
    });
    // A page that never finishes ends the loop with 1, which fails the assertion below. The parent
    // waits 120 seconds, long enough for this failure to be reported first.
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    page->load(QUrl(url));
    ASSERT_EQ(loop.exec(), 0) << "the page never stored its secrets";
    // The engine writes local storage a moment after the page asks.
    QTimer::singleShot(3000, &loop, [&loop] { loop.quit(); });
    loop.exec();
    delete page;
}

TEST(CleanEngineStore, TheVisitedPagesSecretsGo)
{
    test_support::TempEnv env;
    const QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    ASSERT_TRUE(QDir().mkpath(data));
    SecretSite site;

    QProcess visit;
    QProcessEnvironment pe = QProcessEnvironment::systemEnvironment();
    pe.insert(QStringLiteral("LINDHOP_TEST_DATA_FOLDER"), data);
    pe.insert(QStringLiteral("LINDHOP_TEST_URL"), site.url());
    visit.setProcessEnvironment(pe);
    // Puts the child's errors and its test output in one stream, so readAll() below shows both
    // when the visit fails.
    visit.setProcessChannelMode(QProcess::MergedChannels);
    visit.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EngineStoreVisit.VisitsThePageAndEnds")});
    ASSERT_TRUE(visit.waitForStarted(10000));
    QElapsedTimer waited;
    waited.start();
    // Waiting with waitForFinished() would stop this thread's event loop, and the site could not
    // answer the child. Events are handled in slices of at most 50 ms instead.
    while (visit.state() != QProcess::NotRunning && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(visit.state(), QProcess::NotRunning);
    // A skipped visit would end with 0 as well; the search for the secrets below catches that
    // case.
    ASSERT_EQ(visit.exitCode(), 0) << visit.readAll().toStdString();

    // The engine did keep every secret, or the test proves nothing.
    for (const QByteArray& secret : {kPageSecret, kStoredSecret, kDatabaseSecret, kCookieSecret})
        ASSERT_FALSE(filesHolding(data, secret).isEmpty())
            << secret.constData() << " is not in the store:\n"
            << allFiles(data).join("\n").toStdString();

    // The user's own files, and the engine's preferences, which hold no visit.
    const QString prefs = data + "/browser/" + lindhop::EnginePreferencesFile;
    ASSERT_TRUE(QFile::exists(prefs));
    // Read only after the browsing process has ended, so nothing but the clean can account for a
    // difference later.
    const QByteArray prefsBefore = test_support::fileBytes(prefs);
    const QByteArray profile = "Fav^http://kept.example/\r\n";
    ASSERT_TRUE(test_support::writeFile(data + "/BrowseAnna.txt", profile));
    ASSERT_TRUE(test_support::writeFile(data + "/BrowseList.txt", "Anna^x\r\n"));

    QProcess lindhop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    lindhop.setProcessEnvironment(environment);
    lindhop.start(LINDHOP_EXE, {"clean"});
    // Blocking is fine here, as the clean needs no answer from the site.
    ASSERT_TRUE(lindhop.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(lindhop.readAllStandardOutput());
    EXPECT_EQ(lindhop.exitCode(), 0) << lindhop.readAllStandardError().toStdString();
    for (const char* words : {"the web engine's HTTP cache", "cookies", "site storage"})
        EXPECT_TRUE(out.contains(words)) << out.toStdString();

    // The host is searched for too, since a leftover record could name the visited site without
    // holding a secret.
    for (const QByteArray& secret :
         {kPageSecret, kStoredSecret, kDatabaseSecret, kCookieSecret, QByteArray("127.0.0.1")})
        EXPECT_EQ(filesHolding(data, secret), QStringList()) << secret.constData();
    // The engine names IndexedDB folders after the site's host, so the address could survive in a
    // path even when no file's content holds it.
    for (const QString& file : allFiles(data))
        EXPECT_FALSE(file.contains("127.0.0.1")) << file.toStdString();
    EXPECT_EQ(test_support::fileBytes(data + "/BrowseAnna.txt"), profile);
    EXPECT_EQ(test_support::fileBytes(data + "/BrowseList.txt"), QByteArray("Anna^x\r\n"));
    EXPECT_EQ(test_support::fileBytes(prefs), prefsBefore);
}
