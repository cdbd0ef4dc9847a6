#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;
class QSaveFile;

namespace net {

struct DownloadResult {
    bool ok = false;
    QUrl url;
    QString filePath;   // the target file
    int httpStatus = 0; // 0 when the answer was not HTTP (file:// or no answer)
    QString error;      // empty on success
};

using DownloadDone = std::function<void(const DownloadResult&)>;

// Fetches a file:// or http(s):// address into a file, in the background. The bytes go to a
// temporary file beside the target, which replaces the target only once the whole body has
// arrived with a success status: a failure never leaves a half file, and an older file of that
// name stays as it was. The result is reported once, through the runtime clock (vb::callLater),
// so it arrives like any other event of the program and never from inside the call that
// started it. A download that has not finished within its time limit is abandoned as failed.
class Download final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    // Starts a download. `done` is not called when `context` is destroyed first (a null
    // context means always). The returned object deletes itself after reporting; hold it in a
    // QPointer to abort.
    static QPointer<Download> start(const QUrl& url, const QString& targetPath, DownloadDone done,
                                    QObject* context = nullptr, int timeoutMs = kDefaultTimeoutMs);

    // Stops the download; it reports a failure.
    void abort();

    ~Download() override;

private:
    Download(const QUrl& url, const QString& targetPath, DownloadDone done, QObject* context);
    void begin(int timeoutMs);
    void onReadyRead();
    void onFinished();
    void finish(DownloadResult result);

    DownloadResult result_;
    DownloadDone done_;
    QPointer<QObject> context_;
    bool hadContext_ = false;
    QNetworkReply* reply_ = nullptr;
    QSaveFile* file_ = nullptr;
    QString abortReason_;
    bool finished_ = false;
};

// Shorthand for Download::start.
inline QPointer<Download> downloadToFile(const QUrl& url, const QString& targetPath,
                                         DownloadDone done, QObject* context = nullptr,
                                         int timeoutMs = Download::kDefaultTimeoutMs)
{
    return Download::start(url, targetPath, std::move(done), context, timeoutMs);
}

} // namespace net
