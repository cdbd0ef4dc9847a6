#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <ctime>
#include <ostream>

#include "platform/net/url_cache.h"

// Readable test output for Qt values (found by argument-dependent lookup: Qt's types live in the
// global namespace).
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QDate& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QDateTime& d, std::ostream* os)
{
    *os << d.toString(Qt::ISODateWithMs).toStdString();
}

// Small helpers shared by Lindhop's tests.
namespace viewer_test {

inline QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

inline net::UrlCacheEntry entry(const QString& url, quint32 type, const QDateTime& access)
{
    net::UrlCacheEntry e;
    e.sourceUrl = url;
    e.entryType = type;
    e.lastAccess = access;
    return e;
}

// Sets the process time zone (a POSIX TZ text such as "UTC-9", nine hours east) for one test
// and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
        : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool had_;
    QByteArray old_;
};

} // namespace viewer_test
