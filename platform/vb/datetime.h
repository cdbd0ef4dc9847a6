#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

// Date and time functions of the forms runtime. The current time comes from the runtime clock
// (platform/vb/clock.h), so a test that installs a virtual clock decides what Now is.
//
// Dates are wall-clock values as the runtime keeps them: arithmetic and differences count the
// time shown on the clock, not elapsed seconds across a daylight-saving change.
namespace vb {

// ---- The locale that the date and number texts follow ------------------------------------

// The locale of the user's session by default (day and month names, short date, time format,
// separators). Tests pin one with ScopedRuntimeLocale.
const QLocale& runtimeLocale();
void setRuntimeLocale(const QLocale& locale);

class ScopedRuntimeLocale {
public:
    explicit ScopedRuntimeLocale(const QLocale& locale) : previous_(runtimeLocale())
    {
        setRuntimeLocale(locale);
    }
    ~ScopedRuntimeLocale() { setRuntimeLocale(previous_); }

private:
    QLocale previous_;
};

// The system's date separator ("/" in the US) and time separator (":").
QString dateSeparator();
QString timeSeparator();

// ---- Now -------------------------------------------------------------------------------

QDateTime Now();
QDate Date();
QTime Time();
// Seconds since midnight, with the fraction.
double Timer();

// ---- Parts -----------------------------------------------------------------------------

enum DayOfWeek : int {
    vbUseSystemDayOfWeek = 0,
    vbSunday = 1,
    vbMonday = 2,
    vbTuesday = 3,
    vbWednesday = 4,
    vbThursday = 5,
    vbFriday = 6,
    vbSaturday = 7,
};

// 1 for the first day of the week (Sunday unless firstDay says otherwise) to 7.
int Weekday(const QDate& date, int firstDay = vbSunday);
inline int Weekday(const QDateTime& dt, int firstDay = vbSunday)
{
    return Weekday(dt.date(), firstDay);
}
// The day's name in the runtime locale for weekday number n (1-7, counted from firstDay);
// "" out of range.
QString WeekdayName(int n, bool abbreviate = false, int firstDay = vbSunday);
// The month's name (1-12) in the runtime locale; "" out of range.
QString MonthName(int month, bool abbreviate = false);

inline int Year(const QDateTime& d)
{
    return d.date().year();
}
inline int Month(const QDateTime& d)
{
    return d.date().month();
}
inline int Day(const QDateTime& d)
{
    return d.date().day();
}
inline int Hour(const QDateTime& d)
{
    return d.time().hour();
}
inline int Minute(const QDateTime& d)
{
    return d.time().minute();
}
inline int Second(const QDateTime& d)
{
    return d.time().second();
}

// A date from parts that may run over (month 13 is January of the next year, day 0 the last
// day of the month before). Invalid QDate when the result is out of range.
QDate DateSerial(int year, int month, int day);
// A time of day from parts that may run over; wraps past midnight as the runtime does.
QTime TimeSerial(int hour, int minute, int second);

// ---- Arithmetic --------------------------------------------------------------------------

// interval: "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w" days, "ww" weeks, "h" hours,
// "n" minutes, "s" seconds (any case). Adding months keeps the day, or the month's last day
// when it has fewer. An unknown interval or an invalid date gives an invalid QDateTime.
QDateTime DateAdd(const QString& interval, double number, const QDateTime& date);
// The number of interval boundaries between a and b (negative when b is earlier): DateDiff("d")
// counts midnights, DateDiff("s") seconds, "ww" the firstDay weekdays passed, "w" whole weeks.
// Returns nullopt for an unknown interval or an invalid date.
std::optional<std::int64_t> DateDiff(const QString& interval, const QDateTime& a,
                                     const QDateTime& b, int firstDay = vbSunday);

// ---- Reading date text -------------------------------------------------------------------

// Reads a typed date and/or time: ISO (2026-01-05, 2026/01/05), the locale's short, medium
// and long dates, month names ("January 5, 2026", "5 Jan 2026"), with an optional time
// ("14:05", "14:05:09", "2:05 PM"). A time alone is on the runtime's day zero, 1899-12-30.
// Two-digit years 30-99 are 1930-1999, 00-29 are 2000-2029.
std::optional<QDateTime> CDate(const QString& text);
bool IsDate(const QString& text);
// The date part of a date text (nullopt when none), and the time part.
std::optional<QDate> DateValue(const QString& text);
std::optional<QTime> TimeValue(const QString& text);

// The runtime's day zero (a time without a date sits on it).
QDate zeroDate();

// CStr of a date: the short date and the long time, the date left out when it is day zero
// and the time left out at midnight.
QString CStr(const QDateTime& dt);

} // namespace vb
