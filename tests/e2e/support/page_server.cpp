/*
 * Answers HTTP requests from a worker object on a second thread, while the test fills the pages
 * from its own. The constructor waits until the worker has its port, which url() needs. Each
 * complete request is recorded, then answered from the stored pages. Both threads reach the pages,
 * types and request list through mutex_.
 */
#include "tests/e2e/support/page_server.h"

#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>

namespace e2e {

// Lives on the server's thread: reads each request's first line and answers it whole.
class PageServerWorker : public QObject {
public:
    explicit PageServerWorker(PageServer* owner) : owner_(owner)
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                serve(s);
        });
    }
    quint16 listen()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        return server_.serverPort();
    }

private:
    // A request may arrive in pieces, so its bytes gather in pending_ until the blank line that
    // ends the headers; "GET /a.html?x=1 HTTP/1.1" then gives "/a.html".
    void serve(QTcpSocket* s)
    {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
            QByteArray& seen = pending_[s];
            seen += s->readAll();
            if (!seen.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> first = seen.left(seen.indexOf("\r\n")).split(' ');
            // The first line is split off before this, since `seen` refers to the map entry
            // removed here.
            pending_.remove(s);
            QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QStringLiteral("/");
            path = path.section(QLatin1Char('?'), 0, 0);
            // Recorded before the reply, so once a client has its page, requests() already holds
            // the path.
            owner_->record(path);
            s->write(owner_->answer(path));
            s->disconnectFromHost();
        });
    }

    PageServer* owner_;
    QTcpServer server_{this}; // a child: it moves to the server thread with the worker
    QMap<QTcpSocket*, QByteArray> pending_;
};

PageServer::PageServer()
{
    thread_.start();
    QSemaphore ready;
    auto* worker = new PageServerWorker(this);
    worker->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    // Queued to the worker's thread, where its sockets must be used; `ready` may live on this
    // stack because acquire() waits for the release.
    QMetaObject::invokeMethod(worker, [this, worker, &ready] {
        port_ = worker->listen();
        ready.release();
    });
    ready.acquire();
}

PageServer::~PageServer()
{
    // The worker uses this object's members, so its thread must be over before they are destroyed.
    thread_.quit();
    thread_.wait();
}

void PageServer::page(const QString& path, const QByteArray& html)
{
    QMutexLocker lock(&mutex_);
    pages_[path] = html;
}

void PageServer::file(const QString& path, const QByteArray& body, const QByteArray& type)
{
    QMutexLocker lock(&mutex_);
    pages_[path] = body;
    types_[path] = type;
}

void PageServer::page(const QString& path, const QString& title, const QString& body)
{
    // One arg() call fills both places, so a "%2" in the title stays as text; neither part is
    // HTML-escaped.
    page(path, QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                              "</head><body>%2</body></html>")
                   .arg(title, body)
                   .toUtf8());
}

QUrl PageServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path));
}

QStringList PageServer::requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

void PageServer::record(const QString& path)
{
    QMutexLocker lock(&mutex_);
    requests_ << path;
}

QByteArray PageServer::answer(const QString& path)
{
    // Held through the lookup and the copy, since the test may replace a page meanwhile.
    QMutexLocker lock(&mutex_);
    const auto page = pages_.constFind(path);
    const bool found = page != pages_.constEnd();
    const QByteArray body = found ? *page : QByteArray("<html><body>not here</body></html>");
    // Site icons are asked for on their own; an empty answer keeps them quiet.
    const QByteArray type = types_.value(path, QByteArrayLiteral("text/html; charset=utf-8"));
    return QByteArray(found ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n") +
           "Content-Type: " + type +
           "\r\nCache-Control: no-store\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace e2e
