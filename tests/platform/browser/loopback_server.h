#pragma once

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace browser_test {

// A tiny HTTP server on 127.0.0.1 for the real-engine tests. It answers the routes a test gives
// it, holds "hang" routes open without an answer, serves at most a bounded number of requests
// and closes itself after a minute even when a test forgets to.
class LoopbackServer : public QObject {
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray location; // for redirects
        bool hang = false;
        int delayMs = 0; // the answer waits this long
        QByteArray type = "text/html; charset=utf-8";
    };

    LoopbackServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
        stopTimer_.setSingleShot(true);
        connect(&stopTimer_, &QTimer::timeout, this, [this] { server_.close(); });
        stopTimer_.start(60000);
    }
    ~LoopbackServer() override { server_.close(); }

    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    void page(const QByteArray& path, const QByteArray& html, int status = 200)
    {
        routes_[path] = Route{status, html, {}, false};
    }
    // A file of another type than a page (a picture).
    void file(const QByteArray& path, const QByteArray& body, const QByteArray& type)
    {
        Route r{200, body, {}, false};
        r.type = type;
        routes_[path] = r;
    }
    void redirect(const QByteArray& path, const QByteArray& to)
    {
        routes_[path] = Route{302, QByteArray(), to, false};
    }
    void hang(const QByteArray& path) { routes_[path] = Route{200, {}, {}, true}; }
    // A page answered only after ms milliseconds.
    void slow(const QByteArray& path, const QByteArray& html, int ms)
    {
        routes_[path] = Route{200, html, {}, false, ms};
    }
    int requests() const { return requests_; }
    // Requests for one path (the engine also asks for /favicon.ico on its own, at a time of its
    // choosing).
    int requests(const QByteArray& path) const { return byPath_.value(path); }

private:
    void accept()
    {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }
    void serve(QTcpSocket* s)
    {
        QByteArray& buf = pending_[s];
        buf += s->readAll();
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buf.left(end);
        buf.remove(0, end + 4);
        if (++requests_ > 500) {
            s->abort();
            return;
        }
        const QList<QByteArray> first = head.split('\n').value(0).trimmed().split(' ');
        QByteArray path = first.value(1);
        ++byPath_[path];
        const auto it = routes_.constFind(path);
        if (it == routes_.constEnd()) {
            write(s, 404, "<html><body>not here</body></html>", {}, Route().type);
            return;
        }
        if (it->hang)
            return;
        if (it->delayMs > 0) {
            const Route r = *it;
            QTimer::singleShot(r.delayMs, s,
                               [this, s, r] { write(s, r.status, r.body, r.location, r.type); });
            return;
        }
        write(s, it->status, it->body, it->location, it->type);
    }
    void write(QTcpSocket* s, int status, const QByteArray& body, const QByteArray& location,
               const QByteArray& type)
    {
        QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n";
        r += "Content-Type: " + type + "\r\n";
        r += "Cache-Control: no-store\r\n";
        if (!location.isEmpty())
            r += "Location: " + location + "\r\n";
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        r += "Connection: close\r\n\r\n";
        r += body;
        s->write(r);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QTimer stopTimer_;
    QHash<QByteArray, Route> routes_;
    QHash<QTcpSocket*, QByteArray> pending_;
    int requests_ = 0;
    QHash<QByteArray, int> byPath_;
};

} // namespace browser_test
