#pragma once

// A small HTTP server on the loopback for the scenario benchmarks (--http): it serves one page,
// so that both programs load their tabs over HTTP, through the engine's network stack, as a
// page from the web is loaded, rather than from a file. It runs in a thread of its own: the
// runner's own thread spends most of its time blocked on its children's output.

#include <QByteArray>
#include <QThread>
#include <QUrl>

namespace benchmain {

class PageServer : public QThread {
public:
    // Serves body as text/html at /<name>; anything else is answered 404.
    PageServer(QByteArray body, QString name);
    ~PageServer() override;
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    // Listens on a free loopback port; the page's address, or an empty URL when it could not.
    QUrl start();
    // The requests answered with the page.
    int pagesServed() const { return served_.loadRelaxed(); }

protected:
    void run() override;

private:
    QByteArray body_;
    QString name_;
    QAtomicInt port_ = 0;
    QAtomicInt served_ = 0;
};

} // namespace benchmain
