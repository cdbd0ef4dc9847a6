#include "platform/browser/own_pages.h"
#include "platform/vb/file_read.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace browser {

namespace {

// Largest file read whole: the pages and the pictures of a start page or a picture page. Shared
// films are read as they play.
constexpr qint64 kMaxServed = 64 * 1024 * 1024;

QString cleanFolder(const QString& folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

// A folder's own-page name patterns, with their expressions made once: a page's name is checked
// at every navigation and at every AutoBrowse step, and making an expression is the costly part.
struct OwnPageNames {
    QStringList patterns;
    QList<QRegularExpression> expressions;
};

QHash<QString, OwnPageNames>& patternsByFolder()
{
    static QHash<QString, OwnPageNames> all;
    return all;
}

// Pictures shared with the folder's pages: folder -> (name -> canonical path).
QHash<QString, QHash<QString, QString>>& sharedPictures()
{
    static QHash<QString, QHash<QString, QString>> all;
    return all;
}

bool isOwnPageName(const QString& folder, const QString& name)
{
    const auto names = patternsByFolder().constFind(cleanFolder(folder));
    if (names == patternsByFolder().cend())
        return false;
    for (const QRegularExpression& re : names->expressions)
        if (re.match(name).hasMatch())
            return true;
    return false;
}

QByteArray pictureType(const QString& name)
{
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("gif"), "image/gif"},   {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"}, {QStringLiteral("png"), "image/png"},
        {QStringLiteral("bmp"), "image/bmp"},   {QStringLiteral("ico"), "image/x-icon"},
        {QStringLiteral("webp"), "image/webp"},
    };
    return types.value(QFileInfo(name).suffix().toLower());
}

// The films a page may show once the program shared them: played from their file as they stand.
QByteArray videoType(const QString& name)
{
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("mpg"), "video/mpeg"},     {QStringLiteral("mpeg"), "video/mpeg"},
        {QStringLiteral("wmv"), "video/x-ms-wmv"}, {QStringLiteral("avi"), "video/x-msvideo"},
        {QStringLiteral("webm"), "video/webm"},    {QStringLiteral("ogv"), "video/ogg"},
        {QStringLiteral("mp4"), "video/mp4"},
    };
    return types.value(QFileInfo(name).suffix().toLower());
}

// Shares one file of the user's under a name of the program's own ("~<kind>-<n>.<ext>").
QString shareFile(const QString& folder, const QString& path, const QString& kind,
                  QByteArray (*typeOf)(const QString&))
{
    const QString real = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || real.isEmpty() || !QFileInfo(real).isFile() || typeOf(real).isEmpty())
        return {};
    QHash<QString, QString>& shared = sharedPictures()[cleanFolder(folder)];
    for (auto it = shared.cbegin(); it != shared.cend(); ++it)
        if (it.value() == real)
            return it.key();
    const QString name = QLatin1Char('~') + kind + QLatin1Char('-') +
                         QString::number(shared.size() + 1) + QLatin1Char('.') +
                         QFileInfo(real).suffix().toLower();
    shared.insert(name, real);
    return name;
}

bool isOwnScheme(const QUrl& url)
{
    return url.scheme().compare(QLatin1String(kOwnPageScheme), Qt::CaseInsensitive) == 0 &&
           url.host().compare(QLatin1String(kOwnPageHost), Qt::CaseInsensitive) == 0 &&
           url.port() == -1 && url.userInfo().isEmpty();
}

// The one file name a scheme address names ("appdata://data/<name>"), or empty: nothing in a
// sub-folder, nothing above the folder, no query.
QString nameIn(const QUrl& url)
{
    if (!url.isValid() || !isOwnScheme(url) || url.hasQuery())
        return {};
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const QString name = path.mid(1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)))
        return {};
    return name;
}

// Registered before main(): the engine accepts schemes only before the application exists.
const bool schemeRegistered = [] {
    registerOwnPageScheme();
    return true;
}();

} // namespace

void registerOwnPageScheme()
{
    static bool done = false;
    if (done || QCoreApplication::instance())
        return;
    done = true;
    QWebEngineUrlScheme scheme(kOwnPageScheme);
    // A host gives the pages a real origin: their pictures, named relatively, resolve against
    // it, and the handler can tell the pages' own requests from anybody else's.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    // No flags: not local (no reach into file: addresses), not open to fetch() or to other
    // origins.
    scheme.setFlags({});
    QWebEngineUrlScheme::registerScheme(scheme);
}

QStringList ownPagePatterns(const QString& dataFolder)
{
    return patternsByFolder().value(cleanFolder(dataFolder)).patterns;
}

void setOwnPagePatterns(const QString& dataFolder, const QStringList& patterns)
{
    OwnPageNames names{patterns, {}};
    for (const QString& p : patterns) {
        QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                              QRegularExpression::CaseInsensitiveOption);
        re.optimize();
        names.expressions << re;
    }
    patternsByFolder().insert(cleanFolder(dataFolder), names);
}

QString shareOwnPagePicture(const QString& folder, const QString& picturePath)
{
    return shareFile(folder, picturePath, QStringLiteral("picture"), pictureType);
}

QString shareOwnPageVideo(const QString& folder, const QString& videoPath)
{
    return shareFile(folder, videoPath, QStringLiteral("video"), videoType);
}

bool isOwnPageFile(const QUrl& fileUrl)
{
    const auto& all = patternsByFolder();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (ownPageAddress(fileUrl, it.key()).isValid())
            return true;
    return false;
}

QUrl ownPageAddress(const QUrl& fileUrl, const QString& folder)
{
    if (!fileUrl.isLocalFile() || folder.isEmpty() || fileUrl.hasQuery() || fileUrl.hasFragment())
        return {};
    const QFileInfo file(QDir::cleanPath(fileUrl.toLocalFile()));
    if (file.absolutePath() != cleanFolder(folder) || !isOwnPageName(folder, file.fileName()))
        return {};
    QUrl url;
    url.setScheme(QLatin1String(kOwnPageScheme));
    url.setHost(QLatin1String(kOwnPageHost));
    url.setPath(QLatin1Char('/') + file.fileName(), QUrl::DecodedMode);
    return url;
}

QUrl shownAddress(const QUrl& url, const QString& folder)
{
    const QString name = nameIn(url);
    if (name.isEmpty() || folder.isEmpty())
        return url;
    QUrl shown = QUrl::fromLocalFile(cleanFolder(folder) + QLatin1Char('/') + name);
    shown.setFragment(url.fragment(QUrl::FullyDecoded), QUrl::DecodedMode);
    return shown;
}

QString shownTitle(const QString& title, const QString& folder)
{
    const QString address = title.trimmed();
    if (!address.startsWith(QLatin1String(kOwnPageScheme) + QLatin1String("://"),
                            Qt::CaseInsensitive))
        return title;
    const QUrl file = shownAddress(QUrl(address), folder);
    return file.isLocalFile() ? file.fileName() : title;
}

std::optional<OwnPageFile> ownPageFile(const QString& folder, const QUrl& url,
                                       const QUrl& initiator)
{
    // Only the program (no initiator) and its own pages may ask: a web page, or a page opened
    // from a file, learns nothing of the data folder through this scheme.
    if (!initiator.isEmpty() && !isOwnScheme(initiator))
        return std::nullopt;
    const QString name = nameIn(url);
    if (name.isEmpty() || folder.isEmpty())
        return std::nullopt;
    const QString shared = sharedPictures().value(cleanFolder(folder)).value(name);
    if (!shared.isEmpty()) {
        // A picture or film the program shared: served from its file, and only to the
        // folder's pages.
        if (!QFileInfo(shared).isFile())
            return std::nullopt;
        // Read from the file as the engine asks for it: the program never rewrites the user's
        // files, so nothing is copied whole first.
        const QByteArray picture = pictureType(shared);
        return OwnPageFile{shared, picture.isEmpty() ? videoType(shared) : picture, true};
    }
    QByteArray type = pictureType(name);
    if (type.isEmpty() && isOwnPageName(folder, name))
        type = "text/html";
    if (type.isEmpty())
        return std::nullopt;
    // The file itself, links resolved, must still lie at the top of the folder.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(root + QLatin1Char('/') + name).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || QFileInfo(real).absolutePath() != root ||
        !QFileInfo(real).isFile())
        return std::nullopt;
    return OwnPageFile{real, type};
}

QByteArray shareNamedMedia(const QString& folder, const QByteArray& page)
{
    // The pages are the program's own (Quorrel writes its picture and video pages with the
    // entries' file addresses, escaped for the attribute): only a src attribute whose whole
    // value is a file: address is looked at.
    static const QRegularExpression source(
        QStringLiteral(R"((\bsrc\s*=\s*)(["'])(file:[^"'<>]*)\2)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(page);
    QString out;
    qsizetype done = 0;
    auto it = source.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(3);
        value.replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&#39;"), QLatin1String("'"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const QUrl url(value, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile() || url.hasQuery() || !url.host().isEmpty())
            continue;
        const QString path = url.toLocalFile();
        QString shared = shareOwnPagePicture(folder, path);
        if (shared.isEmpty())
            shared = shareOwnPageVideo(folder, path);
        if (shared.isEmpty())
            continue;
        out += QStringView(text).mid(done, m.capturedStart(3) - done);
        out += shared;
        done = m.capturedEnd(3);
    }
    if (done == 0)
        return page;
    out += QStringView(text).mid(done);
    return out.toUtf8();
}

SiteRendererHold::SiteRendererHold(QWebEngineProfile* profile, const QUrl& page, QObject* parent)
    : QObject(parent), site_(siteOf(page))
{
    if (!profile)
        return;
    page_ = new QWebEnginePage(profile, this);
    // Nothing of the page is ever shown or heard; once loaded it runs no script or timer.
    page_->setAudioMuted(true);
    QObject::connect(page_, &QWebEnginePage::loadFinished, page_, [p = page_](bool) {
        if (p->lifecycleState() == QWebEnginePage::LifecycleState::Active)
            p->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    });
    page_->load(page);
}

SiteRendererHold::~SiteRendererHold()
{
    delete page_;
}

QString SiteRendererHold::siteOf(const QUrl& url)
{
    return url.scheme().toLower() + QLatin1String("://") + url.host().toLower();
}

OwnPageHandler::OwnPageHandler(const QString& folder, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), folder_(folder)
{
}

void OwnPageHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const auto file = ownPageFile(folder_, job->requestUrl(), job->initiator());
    if (!file) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    if (file->streamed) {
        // A shared picture or film is read as the engine asks for it (a film as it plays, with
        // the ranges it seeks to): no size limit, no copy, and the program never rewrites it.
        auto* film = new QFile(file->path, job);
        if (!film->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(file->mimeType, film);
        return;
    }
    vb::ReadRules rules;
    rules.maxBytes = kMaxServed;
    rules.exactName = true;
    const vb::FileRead f = vb::readFile(file->path, rules);
    if (!f.ok()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // Read whole: the program may rewrite the page while the engine still reads it.
    auto* data = new QBuffer(job);
    data->setData(file->mimeType == "text/html" ? shareNamedMedia(folder_, f.bytes) : f.bytes);
    data->open(QIODevice::ReadOnly);
    job->reply(file->mimeType, data);
}

} // namespace browser
