#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

class QNetworkCookie;
class QWebEngineProfile;

namespace net {
class UrlCache;
}

namespace browser::detail {

// What the browsers of one engine profile write into the URL cache. They share one store,
// opened when first needed: each browser opening its own held a database connection (and its
// page cache) per browser, 20 a Tavrin window, each opened anew on the main thread at the
// window's first web page or cookie. The profile's cookies are recorded here once each, for
// every user the profile's live browsers record under: recorded by each browser, a cookie was
// stored as many times as browsers were open, and its use count read that number.
class ProfileRecords : public QObject {
public:
    // The profile's records, made with its first browser; they go with the profile.
    static ProfileRecords& of(QWebEngineProfile* profile);

    // The URL cache at its current place (opened again should the place have moved, as a
    // test's own folders do); null when it cannot be opened.
    net::UrlCache* cache();

    // A browser records under `user` from now on, or no longer.
    void addUser(const QString& user);
    void removeUser(const QString& user);

private:
    explicit ProfileRecords(QWebEngineProfile* profile);
    ~ProfileRecords() override;
    void recordCookie(const QNetworkCookie& cookie);

    std::unique_ptr<net::UrlCache> cache_;
    QHash<QString, int> users_; // user -> live browsers recording under it
};

} // namespace browser::detail
