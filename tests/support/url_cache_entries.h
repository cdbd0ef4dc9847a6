#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/net/url_cache.h"

// Building URL cache entries in tests of the cache and of the programs that list it.
namespace test_support {

inline QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// An entry with only what most tests look at; the other fields keep their defaults.
inline net::UrlCacheEntry cacheEntry(const QString& url, quint32 type, const QDateTime& access)
{
    net::UrlCacheEntry e;
    e.sourceUrl = url;
    e.entryType = type;
    e.lastAccess = access;
    return e;
}

} // namespace test_support
