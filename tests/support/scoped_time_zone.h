#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace test_support {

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

} // namespace test_support
