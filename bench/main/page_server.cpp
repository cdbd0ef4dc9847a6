#include "bench/main/page_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace benchmain {

namespace {

// The answer to one request (its head read whole), for the page at path. A query is allowed and
// answered with the same page: a tab on "page?2" shows the page under an address of its own.
QByteArray answer(const QByteArray& head, const QByteArray& path, const QByteArray& body)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const bool get = requestLine.value(0) == "GET" || requestLine.value(0) == "HEAD";
    QByteArray target = requestLine.value(1);
    if (const qsizetype query = target.indexOf('?'); query >= 0)
        target.truncate(query);
    const bool found = get && target == path;
    const QByteArray content = found ? body : QByteArrayLiteral("Not found\n");
    QByteArray reply = found ? "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                             : "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
    reply +=
        "Content-Length: " + QByteArray::number(content.size()) + "\r\nConnection: close\r\n\r\n";
    if (requestLine.value(0) != "HEAD")
        reply += content;
    return reply;
}

} // namespace

PageServer::PageServer(QByteArray body, QString name)
    : body_(std::move(body)), name_(std::move(name))
{
}

PageServer::~PageServer()
{
    quit();
    wait();
}

QUrl PageServer::start()
{
    QThread::start();
    // The thread says its port (0: it could not listen) once it listens.
    while (port_.loadAcquire() == 0 && isRunning())
        QThread::msleep(5);
    const int port = port_.loadAcquire();
    if (port <= 0)
        return {};
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(name_));
}

void PageServer::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        port_.storeRelease(-1);
        return;
    }
    const QByteArray path = '/' + name_.toUtf8();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, path] {
                // A request's head ends with an empty line; the pages ask with GET, no body.
                if (s->property("answered").toBool()) {
                    s->readAll();
                    return;
                }
                QByteArray head = s->property("head").toByteArray() + s->readAll();
                if (!head.contains("\r\n\r\n")) {
                    s->setProperty("head", head);
                    return;
                }
                s->setProperty("answered", true);
                const QByteArray reply = answer(head, path, body_);
                if (reply.startsWith("HTTP/1.1 200"))
                    served_.fetchAndAddRelaxed(1);
                s->write(reply);
                s->disconnectFromHost();
            });
        }
    });
    port_.storeRelease(server.serverPort());
    exec();
}

} // namespace benchmain
