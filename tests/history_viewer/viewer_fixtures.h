#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <ostream>

#include "tests/support/qstring_print.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/url_cache_entries.h"

// Readable test output for Qt values (found by argument-dependent lookup: Qt's types live in the
// global namespace).
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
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

using test_support::ScopedTimeZone;
using test_support::utc;
inline constexpr auto& entry = test_support::cacheEntry;

} // namespace viewer_test
