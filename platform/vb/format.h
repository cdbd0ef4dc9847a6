#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <concepts>
#include <cstdint>

#include "platform/vb/datetime.h"

// Format of the forms runtime: dates, times and numbers by pattern, in the runtime locale
// (runtimeLocale()).
//
// Date patterns (letters in any case): d dd ddd dddd ddddd (short date) dddddd (long date),
// w ww, m mm mmm mmmm (m after h/hh means minutes), q, y (day of year), yy yyyy, h hh,
// n nn (minutes), s ss, ttttt (long time), c (general), AM/PM am/pm A/P a/p AMPM (12-hour
// clock), "/" and ":" for the system's separators, \x and "text" as literals.
// Named: "General Date", "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time",
// "Short Time".
//
// Number patterns: 0 # . , % E+ E- e+ e-, up to four sections "positive;negative;zero;null",
// \x and "text" as literals; halves are rounded away from zero. Named: "General Number",
// "Currency", "Fixed", "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off".
// An empty pattern gives the plain text of the value (CStr).
namespace vb {

QString Format(const QDateTime& value, const QString& pattern = QString());
QString Format(const QDate& value, const QString& pattern = QString());
QString Format(const QTime& value, const QString& pattern = QString());
QString Format(double value, const QString& pattern = QString());
QString Format(bool value, const QString& pattern = QString());
template <std::integral T>
requires(!std::same_as<T, bool>) QString Format(T value, const QString& pattern = QString())
{
    return Format(double(value), pattern);
}
// Text that reads as a number is formatted as that number, text that reads as a date as that
// date; other text goes through the text placeholders (@ & < > !) or comes back unchanged.
QString Format(const QString& value, const QString& pattern = QString());
inline QString Format(const char* value, const QString& pattern = QString())
{
    return Format(QString::fromUtf8(value), pattern);
}

// The system number format: digit grouping and `decimals` decimals (-1: two) with the
// locale's separators; negative with a minus, or in parentheses when useParens.
QString FormatNumber(double value, int decimals = -1, bool includeLeadingDigit = true,
                     bool useParens = false, bool groupDigits = true);
// Named date forms: 0 general, 1 long date, 2 short date, 3 long time, 4 short time.
QString FormatDateTime(const QDateTime& value, int namedFormat = 0);

} // namespace vb
