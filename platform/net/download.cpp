/*
 * Fetches a file, http or https address into a target file, writing chunks as they arrive to a
 * QSaveFile, so that the target is replaced only after the whole transfer succeeded. Each download
 * is an object that deletes itself. Refused arguments go straight to finish(), while timeouts,
 * aborts and write errors abort the reply and get there through onFinished(). finish() acts once
 * and hands the result to the callback through the runtime clock.
 */
#include "platform/net/download.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include "platform/vb/clock.h"
#include "platform/vb/private_files.h"

namespace net {

namespace {

// One manager for the program's downloads, owned by the application object.
QNetworkAccessManager* manager()
{
    // The pointer turns null when the application object deletes the manager, so a later
    // application object gets a new one.
    static QPointer<QNetworkAccessManager> m;
    if (!m)
        m = new QNetworkAccessManager(QCoreApplication::instance());
    return m;
}

bool supportedScheme(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("file") || s == QLatin1String("http") || s == QLatin1String("https");
}

} // namespace

Download::Download(const QUrl& url, const QString& targetPath, DownloadDone done, QObject* context)
    : done_(std::move(done)), context_(context), hadContext_(context != nullptr)
{
    result_.url = url;
    result_.filePath = targetPath;
}

Download::~Download()
{
    if (file_)
        file_->cancelWriting(); // QSaveFile drops its temporary file unless committed
}

QPointer<Download> Download::start(const QUrl& url, const QString& targetPath, DownloadDone done,
                                   QObject* context, int timeoutMs)
{
    auto* d = new Download(url, targetPath, std::move(done), context);
    // The object goes by deleteLater(), so the handle turns null by itself. After an immediate
    // failure in begin() it is still set on return.
    QPointer<Download> handle(d);
    d->begin(timeoutMs);
    return handle;
}

void Download::begin(int timeoutMs)
{
    DownloadResult r = result_;
    if (!result_.url.isValid() || result_.url.isRelative() || !supportedScheme(result_.url)) {
        r.error = QStringLiteral("cannot download \"%1\": only file, http and https addresses")
                      .arg(result_.url.toString());
        finish(r);
        return;
    }
    if (result_.filePath.isEmpty()) {
        r.error = QStringLiteral("no target file given");
        finish(r);
        return;
    }
    file_ = new QSaveFile(result_.filePath, this);
    if (!file_->open(QIODevice::WriteOnly)) {
        r.error = QStringLiteral("cannot write %1: %2").arg(result_.filePath, file_->errorString());
        finish(r);
        return;
    }
    vb::makePrivate(*file_);
    QNetworkRequest request(result_.url);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = manager()->get(request);
    reply_->setParent(this);
    connect(reply_, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &Download::onFinished);
    // One limit for the whole transfer: arriving data does not extend it.
    vb::callLater(qMax(1, timeoutMs), this, [this, timeoutMs] {
        if (!finished_ && reply_) {
            abortReason_ = QStringLiteral("timed out after %1 ms").arg(timeoutMs);
            reply_->abort();
        }
    });
}

void Download::abort()
{
    if (finished_)
        return;
    // The first reason stays, so a caller's abort does not hide an earlier write error.
    if (abortReason_.isEmpty())
        abortReason_ = QStringLiteral("aborted");
    if (reply_)
        reply_->abort();
}

void Download::onReadyRead()
{
    if (finished_ || !reply_ || !file_)
        return;
    const QByteArray chunk = reply_->readAll();
    // A short write counts as a failure too. The reason is set before abort(), because that emits
    // finished() and onFinished() reads it.
    if (file_->write(chunk) != chunk.size()) {
        abortReason_ =
            QStringLiteral("cannot write %1: %2").arg(result_.filePath, file_->errorString());
        reply_->abort();
    }
}

void Download::onFinished()
{
    if (finished_ || !reply_)
        return;
    DownloadResult r = result_;
    // Qt gives file:// answers a made-up status of 200; only a real HTTP answer has one.
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool http = reply_->url().scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive);
    r.httpStatus = http && status.isValid() ? status.toInt() : 0;
    // Our own reason goes first: an aborted reply also carries Qt's cancel error, which would hide
    // a timeout or write failure. A status such as 304 that Qt does not treat as an error still
    // fails here.
    if (!abortReason_.isEmpty()) {
        r.error = abortReason_;
    } else if (reply_->error() != QNetworkReply::NoError) {
        r.error = reply_->errorString();
    } else if (r.httpStatus != 0 && (r.httpStatus < 200 || r.httpStatus > 299)) {
        r.error = QStringLiteral("server answered %1").arg(r.httpStatus);
    } else {
        onReadyRead(); // whatever arrived with the end
        // The last write can fail as well, so the reason is checked again before commit() puts the
        // file in place.
        if (!abortReason_.isEmpty())
            r.error = abortReason_;
        else if (!file_->commit())
            r.error =
                QStringLiteral("cannot write %1: %2").arg(result_.filePath, file_->errorString());
        else
            r.ok = true;
    }
    finish(r);
}

void Download::finish(DownloadResult result)
{
    if (finished_)
        return;
    // Set before the reply is aborted, so that a handler or the pending timeout running from here
    // on does nothing.
    finished_ = true;
    if (file_ && !result.ok)
        file_->cancelWriting();
    result_ = result;
    if (reply_) {
        reply_->disconnect(this);
        if (reply_->isRunning())
            reply_->abort();
    }
    // Reported through the runtime clock, never from inside start() or a network callback.
    QObject* ctx = hadContext_ ? context_.data() : nullptr;
    // Without a context the callback is always posted; with one that has since been destroyed it
    // is dropped.
    if (!hadContext_ || ctx) {
        // The closure holds its own callback and result, as this object may be gone when it runs.
        vb::callLater(0, ctx, [done = std::move(done_), result] {
            if (done)
                done(result);
        });
    }
    deleteLater();
}

} // namespace net
