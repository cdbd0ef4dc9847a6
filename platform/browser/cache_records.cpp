/*
 * Keeps one recorder per engine profile, which writes each cookie the profile reports into a
 * shared URL cache. The recorder is a child of the profile and is found again through a property
 * on it. Users must be added first: a cookie that arrives while none is registered is not stored.
 */
#include "platform/browser/cache_records.h"

#include "platform/net/url_cache.h"
#include "platform/vb/clock.h"

#include <QFileInfo>
#include <QNetworkCookie>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace browser::detail {

namespace {
const char* const kRecordsProperty = "vbProfileRecords";
} // namespace

ProfileRecords& ProfileRecords::of(QWebEngineProfile* profile)
{
    // The property holds a plain QObject pointer, so the cast is right only while nothing else
    // sets this name.
    if (auto* made = profile->property(kRecordsProperty).value<QObject*>())
        return *static_cast<ProfileRecords*>(made);
    auto* records = new ProfileRecords(profile);
    profile->setProperty(kRecordsProperty, QVariant::fromValue<QObject*>(records));
    return *records;
}

ProfileRecords::ProfileRecords(QWebEngineProfile* profile) : QObject(profile)
{
    if (QWebEngineCookieStore* store = profile->cookieStore())
        connect(store, &QWebEngineCookieStore::cookieAdded, this,
                [this](const QNetworkCookie& c) { recordCookie(c); });
}

ProfileRecords::~ProfileRecords() = default;

net::UrlCache* ProfileRecords::cache()
{
    const QString path = net::UrlCache::defaultDatabasePath();
    // A changed path replaces the store and destroys the old one, so callers must not keep the
    // pointer between calls.
    if (!cache_ || QFileInfo(path).absoluteFilePath() != cache_->databasePath())
        cache_ = std::make_unique<net::UrlCache>(path);
    return cache_->isOpen() ? cache_.get() : nullptr;
}

void ProfileRecords::addUser(const QString& user)
{
    ++users_[user];
}

void ProfileRecords::removeUser(const QString& user)
{
    // A user added twice needs two removals before the entry goes; an unknown user is ignored.
    auto it = users_.find(user);
    if (it != users_.end() && --it.value() <= 0)
        users_.erase(it);
}

void ProfileRecords::recordCookie(const QNetworkCookie& c)
{
    if (users_.isEmpty())
        return;
    net::UrlCache* uc = cache();
    if (!uc)
        return;
    const QDateTime now = vb::clock().currentDateTime().toUTC();
    const QDateTime expires = c.isSessionCookie() ? QDateTime() : c.expirationDate().toUTC();
    for (auto it = users_.cbegin(); it != users_.cend(); ++it)
        uc->storeCookie(it.key(), c.domain() + c.path(), c.toRawForm(), now, expires);
}

} // namespace browser::detail
