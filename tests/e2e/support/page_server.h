#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>

namespace e2e {

// A small web server on the loopback address, run on a thread of its own so that it answers
// while the test waits. It serves the pages a test gives it and remembers every path asked for.
class PageServer {
public:
    PageServer();
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Serves `html` at `path` ("/a.html").
    void page(const QString& path, const QByteArray& html);
    // Serves a file of another type (a picture: "image/png") at `path`.
    void file(const QString& path, const QByteArray& body, const QByteArray& type);
    // A page with a title and a body, the common case.
    void page(const QString& path, const QString& title, const QString& body);
    QUrl url(const QString& path) const;
    // The paths asked for so far, in order (without the query).
    QStringList requests() const;
    bool heard(const QString& path) const { return requests().contains(path); }

private:
    friend class PageServerWorker;
    QByteArray answer(const QString& path);
    void record(const QString& path);

    mutable QMutex mutex_;
    QMap<QString, QByteArray> pages_;
    QMap<QString, QByteArray> types_;
    QStringList requests_;
    quint16 port_ = 0;
    QThread thread_;
};

} // namespace e2e
