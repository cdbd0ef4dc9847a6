#pragma once

// The pages a program writes into its data folder and shows in its own browsers (a start page,
// a block page, picture pages), served through the data folder's own scheme.
//
// A page opened from a file: address could otherwise read any file of the user by script, so a
// program that names its own pages has local pages' reach into other files turned off. The
// engine then also refuses every local picture to a local page, so the program's own pages are
// not loaded from file: but from "appdata://data/<name>", which serves the named pages and the
// pictures at the top of the data folder, to the program's own navigations and to its own pages
// only, and nothing outside the folder. Those pages name their pictures relatively. The engine
// reports these pages under their file: addresses, so the programs see no difference.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <optional>

class QWebEnginePage;
class QWebEngineProfile;

namespace browser {

inline constexpr char kOwnPageScheme[] = "appdata";
inline constexpr char kOwnPageHost[] = "data";

// Makes the scheme known to the engine. The engine takes schemes only before the application
// object exists: a static initializer calls it, and prepareWebEngineProcess() again (harmless).
void registerOwnPageScheme();

// The file-name patterns (wildcards, case-insensitive) of dataFolder's own pages; empty until
// the program names them (serveOwnPages() in web_runtime.h).
QStringList ownPagePatterns(const QString& dataFolder);
void setOwnPagePatterns(const QString& dataFolder, const QStringList& patterns);

// A picture outside the folder that one of its pages may show (a picture the user opened): the
// page names it by the returned name ("~picture-<n>.<ext>"), which the scheme serves, to the
// folder's own pages only, from that one file. Nothing else outside the folder becomes
// reachable, and a name is only ever handed out by the program. Empty when the file is no
// picture or does not exist. Sharing the same file again gives the same name.
QString shareOwnPagePicture(const QString& folder, const QString& picturePath);
// The same for a film the user listed (a video page plays it): "~video-<n>.<ext>", served as
// it is read, without the size limit of pages and pictures. Empty when the file is no film of a
// known kind or does not exist.
QString shareOwnPageVideo(const QString& folder, const QString& videoPath);

// An own page as the scheme serves it: every src attribute that names a local picture or film
// by its file: address names it by its shared name instead, so a page the program wrote may show
// the pictures and films it names, and nothing else outside the folder. Other text is kept as
// it stands.
QByteArray shareNamedMedia(const QString& folder, const QByteArray& page);

// True for the file: address of an own page of any folder that has them.
bool isOwnPageFile(const QUrl& fileUrl);

// The scheme address of a file: address of one of folder's own pages (at the top of folder),
// or an invalid QUrl for any other address.
QUrl ownPageAddress(const QUrl& fileUrl, const QString& folder);
// The file: address that a scheme address stands for; any other address as it is.
QUrl shownAddress(const QUrl& url, const QString& folder);

// A page title as the program sees it: a title that is a scheme address of one of folder's own
// pages (the engine names an untitled or failed page by its address) becomes the file's name, as
// the engine names a page opened from a file; any other title as it is.
QString shownTitle(const QString& title, const QString& folder);

// What the scheme serves for a request: the file and its type, or nothing. Only the program
// itself (no initiator) and the scheme's own pages may ask; the file must lie at the top of
// folder (no "..", no sub-folder, no absolute path, no link that leads out of it) and be one of
// the own pages or a picture.
struct OwnPageFile {
    QString path;
    QByteArray mimeType;
    bool streamed = false; // a shared picture or film: read from its file as asked, not whole
};
std::optional<OwnPageFile> ownPageFile(const QString& folder, const QUrl& url,
                                       const QUrl& initiator);

// Keeps a renderer of one site of a profile running while it lives: a page without a view shows
// a small page of that site once and then rests, frozen. The engine runs one renderer per site
// and ends it once no page of the site is left, so a browser that goes back and forth between
// two sites (AutoBrowse between a list's local pages and its picture pages, which come through
// the scheme above) otherwise waited for a new renderer to start at every such step.
class SiteRendererHold : public QObject {
public:
    // page: an address of the site, loaded once (a page of the scheme above, or a local file).
    SiteRendererHold(QWebEngineProfile* profile, const QUrl& page, QObject* parent = nullptr);
    ~SiteRendererHold() override;
    QString site() const { return site_; }
    // The scheme (and host) that one hold covers: pages of one site share its renderer.
    static QString siteOf(const QUrl& url);

private:
    QWebEnginePage* page_ = nullptr;
    QString site_;
};

// Serves the scheme for one data folder (installed on that folder's profile).
class OwnPageHandler : public QWebEngineUrlSchemeHandler {
public:
    OwnPageHandler(const QString& folder, QObject* parent);
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QString folder_;
};

} // namespace browser
