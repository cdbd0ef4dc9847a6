// What the data folder's own scheme serves, and how own pages' addresses are told to the
// program.

#include "platform/browser/own_pages.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/qstring_print.h"
#include "tests/support/temp_env.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using browser::ownPageAddress;
using browser::ownPageFile;
using browser::shownAddress;
using browser::shownTitle;

const QStringList kPages = {"Browsehtm.htm", "webblock.htm", "Z_JPGQvVIEW_*.htm"};

// A data folder with pages, pictures, a private file, a sub-folder, and links in and out.
struct DataFolder {
    test_support::TempEnv env;
    QString data = env.path("home/.local/share/Tavrin");
    QString outside = env.path("home/outside");

    DataFolder()
    {
        EXPECT_TRUE(vb::MkPath(data + "/sub"));
        EXPECT_TRUE(vb::MkPath(data + "/folder.gif"));
        EXPECT_TRUE(vb::MkPath(outside));
        for (const QString& f :
             {data + "/Browsehtm.htm", data + "/webblock.htm", data + "/Z_JPGQvVIEW_Beach Day.htm",
              data + "/welc.gif", data + "/Photo.JPG", data + "/BrowseHist.txt",
              data + "/sub/x.gif", data + "/sub/Browsehtm.htm", outside + "/secret.gif",
              outside + "/Browsehtm.htm"})
            EXPECT_TRUE(vb::writeLines(f, {"x"}));
        EXPECT_TRUE(QFile::link(outside + "/secret.gif", data + "/escape.gif"));
        EXPECT_TRUE(QFile::link(outside, data + "/outlink"));
        EXPECT_TRUE(QFile::link(data + "/welc.gif", data + "/inside.gif"));
        EXPECT_TRUE(QFile::link(outside + "/Browsehtm.htm", data + "/Z_JPGQvVIEW_link.htm"));
        browser::setOwnPagePatterns(data, kPages);
    }
};

TEST(OwnPageScheme, ServesOnlyThePagesAndPicturesAtTheTopOfTheFolderToTheProgramAndItsPages)
{
    DataFolder f;
    const QString own = "appdata://data";
    struct Case {
        const char* url;
        QString initiator;
        const char* servedFile; // nullptr: refused
        const char* type;
    };
    const Case cases[] = {
        // The program's own navigations, and the own pages' pictures.
        {"appdata://data/Browsehtm.htm", "", "Browsehtm.htm", "text/html"},
        {"appdata://data/webblock.htm", "", "webblock.htm", "text/html"},
        {"appdata://data/Z_JPGQvVIEW_Beach%20Day.htm", "", "Z_JPGQvVIEW_Beach Day.htm",
         "text/html"},
        {"appdata://data/welc.gif", own, "welc.gif", "image/gif"},
        {"appdata://data/Photo.JPG", own, "Photo.JPG", "image/jpeg"},
        {"appdata://data/inside.gif", own, "welc.gif", "image/gif"},
        {"APPDATA://DATA/welc.gif", own, "welc.gif", "image/gif"},
        // Nothing for a web page or a page opened from a file.
        {"appdata://data/welc.gif", "file://", nullptr, nullptr},
        {"appdata://data/Browsehtm.htm", "http://example.com", nullptr, nullptr},
        {"appdata://data/welc.gif", "null", nullptr, nullptr},
        {"appdata://data/welc.gif", "appdata://other", nullptr, nullptr},
        // Files that are neither own pages nor pictures, or not there.
        {"appdata://data/BrowseHist.txt", "", nullptr, nullptr},
        {"appdata://data/missing.gif", "", nullptr, nullptr},
        {"appdata://data/folder.gif", "", nullptr, nullptr},
        {"appdata://data/", "", nullptr, nullptr},
        {"appdata://data", "", nullptr, nullptr},
        {"appdata://data/%00.gif", "", nullptr, nullptr},
        // Nothing below or above the folder, by any spelling.
        {"appdata://data/sub/x.gif", "", nullptr, nullptr},
        {"appdata://data/sub%2Fx.gif", "", nullptr, nullptr},
        {"appdata://data/sub%5Cx.gif", "", nullptr, nullptr},
        {"appdata://data/sub/Browsehtm.htm", "", nullptr, nullptr},
        {"appdata://data/../outside/secret.gif", "", nullptr, nullptr},
        {"appdata://data/..%2Foutside%2Fsecret.gif", "", nullptr, nullptr},
        {"appdata://data/%2E%2E%2Foutside%2Fsecret.gif", "", nullptr, nullptr},
        {"appdata://data/..", "", nullptr, nullptr},
        {"appdata://data//etc/passwd", "", nullptr, nullptr},
        {"appdata://data/%2Fetc%2Fpasswd", "", nullptr, nullptr},
        {"appdata://data/outlink/secret.gif", "", nullptr, nullptr},
        // Links leading out of the folder.
        {"appdata://data/escape.gif", own, nullptr, nullptr},
        {"appdata://data/Z_JPGQvVIEW_link.htm", "", nullptr, nullptr},
        // Other hosts, ports, users, queries and schemes.
        {"appdata://other/welc.gif", "", nullptr, nullptr},
        {"appdata://data:81/welc.gif", "", nullptr, nullptr},
        {"appdata://me@data/welc.gif", "", nullptr, nullptr},
        {"appdata://data/welc.gif?x=1", "", nullptr, nullptr},
        {"file:///welc.gif", "", nullptr, nullptr},
    };
    const QString real = QFileInfo(f.data).canonicalFilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " from " + c.initiator.toStdString());
        const auto served = ownPageFile(f.data, QUrl(QString::fromUtf8(c.url)), QUrl(c.initiator));
        if (!c.servedFile) {
            EXPECT_FALSE(served.has_value()) << served->path.toStdString();
            continue;
        }
        ASSERT_TRUE(served.has_value());
        EXPECT_EQ(served->path, real + "/" + c.servedFile);
        EXPECT_EQ(served->mimeType, QByteArray(c.type));
    }
}

TEST(OwnPageScheme, AFolderWhoseProgramNamedNoPagesServesNoPages)
{
    DataFolder f;
    test_support::TempEnv other;
    const QString folder = other.path("plain");
    ASSERT_TRUE(vb::MkPath(folder));
    ASSERT_TRUE(vb::writeLines(folder + "/Browsehtm.htm", {"x"}));
    EXPECT_FALSE(ownPageFile(folder, QUrl("appdata://data/Browsehtm.htm"), QUrl()));
    EXPECT_FALSE(ownPageAddress(QUrl::fromLocalFile(folder + "/Browsehtm.htm"), folder).isValid());
    EXPECT_FALSE(ownPageFile(QString(), QUrl("appdata://data/welc.gif"), QUrl()));
}

TEST(OwnPageScheme, PagesNamedAgainReplaceTheNamesBefore)
{
    DataFolder f;
    const QUrl start = QUrl::fromLocalFile(f.data + "/Browsehtm.htm");
    const QUrl block = QUrl::fromLocalFile(f.data + "/webblock.htm");
    ASSERT_TRUE(ownPageAddress(start, f.data).isValid());
    browser::setOwnPagePatterns(f.data, {"WEBBLOCK.*"});
    EXPECT_FALSE(ownPageAddress(start, f.data).isValid());
    EXPECT_FALSE(ownPageFile(f.data, QUrl("appdata://data/Browsehtm.htm"), QUrl()));
    EXPECT_TRUE(ownPageAddress(block, f.data).isValid());
    EXPECT_TRUE(browser::isOwnPageFile(block));
    EXPECT_FALSE(browser::isOwnPageFile(start));
    browser::setOwnPagePatterns(f.data, {});
    EXPECT_FALSE(ownPageAddress(block, f.data).isValid());
    EXPECT_FALSE(browser::isOwnPageFile(block));
}

TEST(OwnPageScheme, OwnPagesGoThroughTheSchemeAndAreToldByTheirFileAddress)
{
    DataFolder f;
    struct Case {
        QString file;   // as the program names it
        QString scheme; // the address loaded, empty when the file: address is loaded as it is
    };
    const Case cases[] = {
        {f.data + "/Browsehtm.htm", "appdata://data/Browsehtm.htm"},
        {f.data + "/./sub/../Browsehtm.htm", "appdata://data/Browsehtm.htm"},
        {f.data + "/browsehtm.htm", "appdata://data/browsehtm.htm"},
        {f.data + "/Z_JPGQvVIEW_Beach Day.htm", "appdata://data/Z_JPGQvVIEW_Beach%20Day.htm"},
        {f.data + "/Z_JPGQvVIEW_#1.htm", "appdata://data/Z_JPGQvVIEW_%231.htm"},
        {f.data + "/BrowseHist.txt", ""},
        {f.data + "/welc.gif", ""},
        {f.data + "/sub/Browsehtm.htm", ""},
        {f.outside + "/Browsehtm.htm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QUrl file = QUrl::fromLocalFile(c.file);
        const QUrl loaded = ownPageAddress(file, f.data);
        EXPECT_EQ(loaded.isValid() ? loaded.toString(QUrl::FullyEncoded) : QString(), c.scheme);
        if (loaded.isValid()) {
            EXPECT_EQ(shownAddress(loaded, f.data),
                      QUrl::fromLocalFile(QFileInfo(c.file).absoluteFilePath())
                          .adjusted(QUrl::NormalizePathSegments));
        }
    }
    // A file address with a query or a fragment is left alone; a fragment on the scheme address
    // stays on the address told.
    EXPECT_FALSE(ownPageAddress(
                     QUrl::fromLocalFile(f.data + "/Browsehtm.htm").resolved(QUrl("#top")), f.data)
                     .isValid());
    EXPECT_EQ(shownAddress(QUrl("appdata://data/Browsehtm.htm#top"), f.data).toString(),
              QUrl::fromLocalFile(f.data + "/Browsehtm.htm").toString() + "#top");
    // Other addresses are told as they are.
    for (const char* other : {"http://example.com/", "appdata://other/Browsehtm.htm",
                              "appdata://data/sub/x.gif", "file:///etc/passwd"})
        EXPECT_EQ(shownAddress(QUrl(other), f.data), QUrl(other)) << other;
}

// The engine names an untitled or failed own page by its scheme address: the program is told the
// file's name, as for a page opened from a file. Other titles, and addresses that name no own
// page of the folder, stay as they are.
TEST(OwnPageScheme, AnOwnPageNamedByItsAddressIsTitledByItsFile)
{
    DataFolder f;
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {
        {"appdata://data/JPGQvVIEW_gone.htm", "JPGQvVIEW_gone.htm"},
        {"APPDATA://data/Browsehtm.htm", "Browsehtm.htm"},
        {"appdata://data/Z_JPGQvVIEW_Beach%20Day.htm", "Z_JPGQvVIEW_Beach Day.htm"},
        {" appdata://data/Browsehtm.htm ", "Browsehtm.htm"},
        {"appdata://other/Browsehtm.htm", "appdata://other/Browsehtm.htm"},
        {"appdata://data/sub/x.gif", "appdata://data/sub/x.gif"},
        {"About appdata://data/Browsehtm.htm", "About appdata://data/Browsehtm.htm"},
        {"Tavrin Start Web Page", "Tavrin Start Web Page"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownTitle(QString::fromUtf8(c.title), f.data), QString::fromUtf8(c.shown))
            << c.title;
    EXPECT_EQ(shownTitle(QStringLiteral("appdata://data/Browsehtm.htm"), QString()),
              QStringLiteral("appdata://data/Browsehtm.htm"));
}

} // namespace

// An own page that names local pictures and films by their file addresses (Quorrel's generated
// pages) names them by their shared names as the scheme serves it; nothing else changes.
TEST(OwnPageScheme, AServedPageNamesItsLocalPicturesAndFilmsByTheirSharedNames)
{
    test_support::TempEnv env;
    const QString data = env.path("data");
    ASSERT_TRUE(vb::MkPath(data));
    ASSERT_TRUE(vb::MkPath(env.path("my pictures")));
    const QString picture = env.path("my pictures/Beach & Sun.jpg");
    const QString film = env.path("my pictures/clip.webm");
    const QString text = env.path("my pictures/notes.txt");
    for (const QString& f : {picture, film, text})
        ASSERT_TRUE(vb::writeLines(f, {"x"}));
    const QString pictureUrl = QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
    const QString filmUrl = QUrl::fromLocalFile(film).toString(QUrl::FullyEncoded);
    const QString textUrl = QUrl::fromLocalFile(text).toString(QUrl::FullyEncoded);
    const QString missing = QUrl::fromLocalFile(env.path("gone.png")).toString();
    const struct {
        QString page;
        QString served;
    } cases[] = {
        {"<img src='" + QString(pictureUrl).replace("&", "&amp;") + "' />",
         "<img src='~picture-1.jpg' />"},
        {"<IMG SRC = \"" + pictureUrl + "\">", "<IMG SRC = \"~picture-1.jpg\">"},
        {"<source src=\"" + filmUrl + "\">", "<source src=\"~video-2.webm\">"},
        // Not a picture or film, a file that is not there, not a file address, not an attribute.
        {"<img src='" + textUrl + "'>", "<img src='" + textUrl + "'>"},
        {"<img src='" + missing + "'>", "<img src='" + missing + "'>"},
        {"<img src='http://a.test/x.jpg'>", "<img src='http://a.test/x.jpg'>"},
        {"<p>" + pictureUrl + "</p>", "<p>" + pictureUrl + "</p>"},
        {"<img data-src='x' src=\"" + pictureUrl + "?q\">",
         "<img data-src='x' src=\"" + pictureUrl + "?q\">"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(browser::shareNamedMedia(data, c.page.toUtf8())), c.served)
            << c.page.toStdString();
    // What it shared is served to the folder's own pages only, from its file.
    const QUrl ownPage("appdata://data/page.htm");
    const auto served = browser::ownPageFile(data, QUrl("appdata://data/~picture-1.jpg"), ownPage);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->path, QFileInfo(picture).canonicalFilePath());
    EXPECT_FALSE(
        browser::ownPageFile(data, QUrl("appdata://data/~picture-1.jpg"), QUrl("http://a.test/")));
}
