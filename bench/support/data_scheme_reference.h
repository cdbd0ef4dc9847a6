#pragma once

// The bare viewer's way to a page that Tavrin shows from its data folder through the folder's
// own scheme ("appdata://data/<name>", a picture entry's page): the very same address, served to
// the viewer's profile by a handler of the viewer's own. The viewer's load then goes the way
// Tavrin's goes: to another site than the file: pages around it, and the page and its picture
// through a scheme handler on the main thread. A file: copy of the page, which the bare view
// loaded before, stays on the file: pages' site and so never meets what a change of site costs
// the engine.
//
// The scheme is registered as Tavrin registers it (host syntax, no port, no flags). One process
// has one registration of a scheme: when Tavrin's part of the benchmark has registered it
// already, the registration is only checked.

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace bench_support {

inline constexpr char kDataScheme[] = "appdata";
inline constexpr char kDataHost[] = "data";

// Before the application object exists. False when the process has the scheme registered in
// another form than Tavrin's (the two loads would then not take the same way).
inline bool registerDataScheme()
{
    const QWebEngineUrlScheme known = QWebEngineUrlScheme::schemeByName(kDataScheme);
    if (!known.name().isEmpty())
        return known.syntax() == QWebEngineUrlScheme::Syntax::Host &&
               known.defaultPort() == QWebEngineUrlScheme::PortUnspecified &&
               known.flags() == QWebEngineUrlScheme::Flags{};
    if (QCoreApplication::instance())
        return false;
    QWebEngineUrlScheme scheme(kDataScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    scheme.setFlags({});
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}

// The scheme's address of a file at the top of the folder.
inline QUrl dataSchemeAddress(const QString& fileName)
{
    QUrl url;
    url.setScheme(QLatin1String(kDataScheme));
    url.setHost(QLatin1String(kDataHost));
    url.setPath(QLatin1Char('/') + fileName, QUrl::DecodedMode);
    return url;
}

// Serves the files at the top of one folder, and the pictures shared under a name of their own,
// as Tavrin serves its data folder: a page read whole, a shared picture handed over as its file.
// Only what the benchmark itself writes is asked for, so none of Tavrin's checks of who asks.
class DataSchemePages : public QWebEngineUrlSchemeHandler {
public:
    DataSchemePages(const QString& folder, QObject* parent)
        : QWebEngineUrlSchemeHandler(parent), folder_(folder)
    {
    }
    void share(const QString& name, const QString& file) { shared_.insert(name, file); }
    // A page of the benchmark's own, served from memory.
    void addPage(const QString& name, const QByteArray& html) { own_.insert(name, html); }

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        const QString name = url.path(QUrl::FullyDecoded).mid(1);
        if (url.host() != QLatin1String(kDataHost) || name.isEmpty() ||
            name.contains(QLatin1Char('/'))) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        if (const QString file = shared_.value(name); !file.isEmpty()) {
            auto* picture = new QFile(file, job);
            if (!picture->open(QIODevice::ReadOnly)) {
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                return;
            }
            job->reply(typeOf(name), picture);
            return;
        }
        QFile f(QDir(folder_).filePath(name));
        if (!own_.contains(name) && !f.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* data = new QBuffer(job);
        data->setData(own_.contains(name) ? own_.value(name) : f.readAll());
        data->open(QIODevice::ReadOnly);
        job->reply(typeOf(name), data);
    }

private:
    static QByteArray typeOf(const QString& name)
    {
        const QString ext = QFileInfo(name).suffix().toLower();
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
            return "image/jpeg";
        if (ext == QLatin1String("png"))
            return "image/png";
        if (ext == QLatin1String("gif"))
            return "image/gif";
        return "text/html";
    }
    QString folder_;
    QHash<QString, QString> shared_;
    QHash<QString, QByteArray> own_;
};

// A page without a view that shows one small page of a site once and then rests, frozen: the
// engine ends a site's renderer once no page of the site is left, and Tavrin keeps one resting
// on each of the two sites while AutoBrowse runs. The bare view keeps its own the same way, so
// that neither side's step starts a renderer and the figures compare the loads.
class SiteRest : public QObject {
public:
    SiteRest(QWebEngineProfile* profile, const QUrl& page, QObject* parent) : QObject(parent)
    {
        auto* rest = new QWebEnginePage(profile, this);
        rest->setAudioMuted(true);
        QObject::connect(rest, &QWebEnginePage::loadFinished, rest, [rest](bool) {
            if (rest->lifecycleState() == QWebEnginePage::LifecycleState::Active)
                rest->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
        });
        rest->load(page);
    }
};

} // namespace bench_support
