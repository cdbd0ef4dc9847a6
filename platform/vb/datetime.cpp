/*
 * Date and time functions on wall-clock values, with names, separators and date layouts taken from
 * one replaceable locale. CDate reads text in two steps: splitTime cuts a time off the end, then
 * parseDatePart tries the rest against an ordered list of formats; IsDate, DateValue and TimeValue
 * build on it. Arithmetic in weeks, days or shorter units goes through milliseconds since day
 * zero, while months and years go through QDate. The locale slot is shared state, so setting it
 * changes what later calls read and write.
 */
#include "platform/vb/datetime.h"

#include "platform/vb/clock.h"
#include "platform/vb/format.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <memory>

namespace vb {
namespace {

// Empty until runtimeLocale() fills it or setRuntimeLocale() replaces it. Replacing destroys the
// old object, so a reference from runtimeLocale() is good only until the next set; take a copy to
// hold it longer.
std::unique_ptr<QLocale>& localeSlot()
{
    static std::unique_ptr<QLocale> slot;
    return slot;
}

// First character of a locale format that is not a field letter or a quote.
QString separatorIn(const QString& format, const QString& fallback)
{
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

constexpr std::int64_t kMsPerDay = 86400000;

// Milliseconds since the runtime's day zero, on the wall clock.
std::int64_t wallMs(const QDateTime& dt)
{
    return zeroDate().daysTo(dt.date()) * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

QDateTime fromWallMs(std::int64_t ms)
{
    std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    // A moment before day zero leaves a negative rest, so a day is borrowed: -1 ms becomes day -1
    // at 23:59:59.999.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    return QDateTime(zeroDate().addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

// Division rounded down, where plain / cuts towards zero: floorDiv(-1, 12) is -1, not 0. Month
// carries below January and interval counts before day zero rely on it.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool inRuntimeRange(const QDate& d)
{
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

// Values outside 1-7, vbUseSystemDayOfWeek among them, take the locale's first day. Qt's 7 for
// Sunday becomes 1, its 1 for Monday becomes 2.
int resolveFirstDay(int firstDay)
{
    if (firstDay >= vbSunday && firstDay <= vbSaturday)
        return firstDay;
    const int qtDay = runtimeLocale().firstDayOfWeek(); // Monday = 1 ... Sunday = 7
    return qtDay % 7 + 1;
}

// ---- Reading -----------------------------------------------------------------------------

struct TimePart {
    QTime time;
    QString rest; // the text before the time
};

// Three outcomes: nullopt when a time is there but out of range, which makes CDate refuse the
// whole text; a null QTime with the full text when no time is found; otherwise the time and the
// trimmed text before it.
std::optional<TimePart> splitTime(const QString& text)
{
    const QString sep = QRegularExpression::escape(timeSeparator());
    static const QString ampm = QStringLiteral("(AM|PM|A|P)");
    // Built on each call because the separator follows the current locale, and escaped because a
    // bare "." would match any character. The lazy first group finds the leftmost hour, so
    // "14:05:09" is not read as 05:09; the lookbehind keeps an hour from starting inside a longer
    // number, as in "123:45".
    const QRegularExpression clock(
        QStringLiteral(
            "^(.*?)\\s*(?<![\\d])(\\d{1,2})(?:%1|:)(\\d{1,2})(?:(?:%1|:)(\\d{1,2}))?\\s*%2?$")
            .arg(sep, ampm),
        QRegularExpression::CaseInsensitiveOption);
    // Without minutes the marker is required, or the last number of a date could pass for an hour.
    const QRegularExpression hourOnly(
        QStringLiteral("^(.*?)\\s*(?<![\\d])(\\d{1,2})\\s*%1$").arg(ampm),
        QRegularExpression::CaseInsensitiveOption);
    int h = 0, m = 0, s = 0;
    QString marker, rest;
    auto match = clock.match(text);
    if (match.hasMatch()) {
        rest = match.captured(1);
        h = match.captured(2).toInt();
        m = match.captured(3).toInt();
        s = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
        marker = match.captured(5).toUpper();
    } else {
        match = hourOnly.match(text);
        if (!match.hasMatch())
            return TimePart{QTime(), text};
        rest = match.captured(1);
        h = match.captured(2).toInt();
        marker = match.captured(3).toUpper();
    }
    // A marker demands a 12-hour value: 12 AM is 0, 12 PM stays 12, 2 PM is 14, and "14:05 PM" is
    // refused.
    if (!marker.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        if (marker.startsWith(u'A'))
            h = h == 12 ? 0 : h;
        else
            h = h == 12 ? 12 : h + 12;
    }
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return TimePart{QTime(h, m, s), rest.trimmed()};
}

// Listed in order of preference, since parseDatePart takes the first that fits: year-first forms,
// then the locale's, then spelled-out months. removeDuplicates keeps the first of equal entries,
// so the order holds.
QStringList dateFormats()
{
    QStringList formats = {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                           QStringLiteral("yyyy.M.d")};
    const QLocale& loc = runtimeLocale();
    for (auto kind : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
        QString f = loc.dateFormat(kind);
        formats << f;
        // A long date is also typed without its day name ("5. Januar 2026").
        for (const char* dayName : {"dddd, ", "dddd "})
            if (f.startsWith(QLatin1String(dayName)))
                formats << f.mid(qsizetype(std::strlen(dayName)));
        // Accept the year with two or four digits whichever the locale shows.
        if (f.contains(QLatin1String("yyyy")))
            formats << QString(f).replace(QLatin1String("yyyy"), QLatin1String("yy"));
        else if (f.contains(QLatin1String("yy")))
            formats << QString(f).replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    formats << QStringLiteral("MMMM d, yyyy") << QStringLiteral("MMMM d yyyy")
            << QStringLiteral("MMM d, yyyy") << QStringLiteral("MMM d yyyy")
            << QStringLiteral("d MMMM yyyy") << QStringLiteral("d MMM yyyy")
            << QStringLiteral("d-MMM-yyyy") << QStringLiteral("d-MMM-yy")
            << QStringLiteral("dddd, MMMM d, yyyy") << QStringLiteral("ddd, MMM d, yyyy");
    formats.removeDuplicates();
    return formats;
}

std::optional<QDate> parseDatePart(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QLocale& loc = runtimeLocale();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QString& format : dateFormats()) {
        for (const QLocale* l : {&loc, &english}) {
            QDate d = l->toDate(text, format);
            if (!d.isValid())
                continue;
            // Qt puts two-digit years in 1900-1999, so 29 arrives as 1929 and becomes 2029, while
            // 30 stays 1930.
            if (format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy")) &&
                d.year() < 1930)
                d = d.addYears(100);
            if (inRuntimeRange(d))
                return d;
        }
    }
    return std::nullopt;
}

} // namespace

const QLocale& runtimeLocale()
{
    auto& slot = localeSlot();
    if (!slot)
        slot = std::make_unique<QLocale>(QLocale::system());
    return *slot;
}

void setRuntimeLocale(const QLocale& locale)
{
    localeSlot() = std::make_unique<QLocale>(locale);
}

QString dateSeparator()
{
    return separatorIn(runtimeLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
}

QString timeSeparator()
{
    return separatorIn(runtimeLocale().timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
}

QDateTime Now()
{
    return clock().currentDateTime();
}
// Date(), Time() and Timer() each read the clock anew. Code that needs a matching date and time
// takes both from one Now(), or midnight may fall between the calls.
QDate Date()
{
    return Now().date();
}
QTime Time()
{
    return Now().time();
}
double Timer()
{
    return Now().time().msecsSinceStartOfDay() / 1000.0;
}

int Weekday(const QDate& date, int firstDay)
{
    if (!date.isValid())
        return 0;
    const int sundayBased = date.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    // Adding 7 keeps the remainder from going negative: a Sunday with Monday first is (1 - 2 + 7)
    // % 7 + 1 = 7.
    return (sundayBased - resolveFirstDay(firstDay) + 7) % 7 + 1;
}

QString WeekdayName(int n, bool abbreviate, int firstDay)
{
    if (n < 1 || n > 7)
        return QString();
    const int sundayBased = (n - 1 + resolveFirstDay(firstDay) - 1) % 7 + 1;
    const int qtDay = sundayBased == 1 ? 7 : sundayBased - 1;
    return runtimeLocale().dayName(qtDay, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString MonthName(int month, bool abbreviate)
{
    if (month < 1 || month > 12)
        return QString();
    return runtimeLocale().monthName(month,
                                     abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

QDate DateSerial(int year, int month, int day)
{
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Months are carried from a zero base: month 0 of 2026 gives m0 = -1, a carry of -1 year,
    // hence December 2025.
    const int m0 = month - 1;
    const int y = year + int(floorDiv(m0, 12));
    const int m = int(m0 - floorDiv(m0, 12) * 12) + 1;
    const QDate first(y, m, 1);
    if (!first.isValid())
        return QDate();
    // Counting from the first of the month lets the day run over either way: day 0 of March 2026
    // is 28 February.
    const QDate d = first.addDays(day - 1);
    return inRuntimeRange(d) ? d : QDate();
}

QTime TimeSerial(int hour, int minute, int second)
{
    const std::int64_t total = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
    // Wraps in both directions: hour 25 gives 01:00, and minute -1 gives -60 s, then 86340 s,
    // which is 23:59.
    const std::int64_t inDay = total - floorDiv(total, 86400) * 86400;
    return QTime::fromMSecsSinceStartOfDay(int(inDay * 1000));
}

QDateTime DateAdd(const QString& interval, double number, const QDateTime& date)
{
    if (!date.isValid() || !std::isfinite(number))
        return QDateTime();
    const QString i = interval.toLower();
    const std::int64_t n = std::int64_t(std::trunc(number));
    QDateTime out;
    // Calendar units keep the time and let QDate shorten the day to fit: 31 January 2026 plus one
    // month is 28 February. The other units are plain wall-clock milliseconds.
    if (i == QLatin1String("yyyy"))
        out = QDateTime(date.date().addYears(int(n)), date.time());
    else if (i == QLatin1String("q"))
        out = QDateTime(date.date().addMonths(int(n * 3)), date.time());
    else if (i == QLatin1String("m"))
        out = QDateTime(date.date().addMonths(int(n)), date.time());
    else if (i == QLatin1String("d") || i == QLatin1String("y") || i == QLatin1String("w"))
        out = fromWallMs(wallMs(date) + n * kMsPerDay);
    else if (i == QLatin1String("ww"))
        out = fromWallMs(wallMs(date) + n * 7 * kMsPerDay);
    else if (i == QLatin1String("h"))
        out = fromWallMs(wallMs(date) + n * 3600000);
    else if (i == QLatin1String("n"))
        out = fromWallMs(wallMs(date) + n * 60000);
    else if (i == QLatin1String("s"))
        out = fromWallMs(wallMs(date) + n * 1000);
    else
        return QDateTime();
    if (!inRuntimeRange(out.date()))
        return QDateTime();
    return out;
}

std::optional<std::int64_t> DateDiff(const QString& interval, const QDateTime& a,
                                     const QDateTime& b, int firstDay)
{
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    const QString i = interval.toLower();
    const QDate da = a.date(), db = b.date();
    if (i == QLatin1String("yyyy"))
        return db.year() - da.year();
    if (i == QLatin1String("q"))
        return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    if (i == QLatin1String("m"))
        return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    if (i == QLatin1String("d") || i == QLatin1String("y"))
        return da.daysTo(db);
    if (i == QLatin1String("w"))
        return da.daysTo(db) / 7;
    // Both dates move back to the first day of their week, so the distance is a multiple of 7.
    // With Sunday first, Saturday to the next day counts 1.
    if (i == QLatin1String("ww")) {
        const QDate wa = da.addDays(-(Weekday(da, firstDay) - 1));
        const QDate wb = db.addDays(-(Weekday(db, firstDay) - 1));
        return wa.daysTo(wb) / 7;
    }
    // Each side is rounded down to its unit before subtracting, so 10:59 to 11:00 is one hour.
    if (i == QLatin1String("h"))
        return floorDiv(wallMs(b), 3600000) - floorDiv(wallMs(a), 3600000);
    if (i == QLatin1String("n"))
        return floorDiv(wallMs(b), 60000) - floorDiv(wallMs(a), 60000);
    if (i == QLatin1String("s"))
        return floorDiv(wallMs(b), 1000) - floorDiv(wallMs(a), 1000);
    return std::nullopt;
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

std::optional<QDateTime> CDate(const QString& text)
{
    // Runs of blanks shrink to one, as the formats have to match the text exactly.
    const QString t = text.simplified();
    if (t.isEmpty())
        return std::nullopt;
    const auto timePart = splitTime(t);
    if (!timePart)
        return std::nullopt;
    if (timePart->rest.isEmpty()) {
        if (!timePart->time.isValid())
            return std::nullopt;
        return QDateTime(zeroDate(), timePart->time);
    }
    const auto date = parseDatePart(timePart->rest);
    if (!date)
        return std::nullopt;
    // A date alone gets midnight and a time alone sits on day zero, so TimeValue and DateValue
    // return those for the part not typed.
    return QDateTime(*date, timePart->time.isValid() ? timePart->time : QTime(0, 0));
}

bool IsDate(const QString& text)
{
    return CDate(text).has_value();
}

std::optional<QDate> DateValue(const QString& text)
{
    const auto dt = CDate(text);
    if (!dt)
        return std::nullopt;
    return dt->date();
}

std::optional<QTime> TimeValue(const QString& text)
{
    const auto dt = CDate(text);
    if (!dt)
        return std::nullopt;
    return dt->time();
}

QString CStr(const QDateTime& dt)
{
    return FormatDateTime(dt, 0);
}

} // namespace vb
