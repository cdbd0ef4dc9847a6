/*
 * Turns dates, times, numbers and text into strings by pattern, using the names, digit separators
 * and default forms of runtimeLocale(). The public overloads at the end bring their value to one
 * of three engines: formatDate, formatNumber or formatText. The first two compare the pattern with
 * the named forms, then read it as a custom pattern. A number pattern is split into sections, one
 * is picked by the sign of the value, and its tokens are measured before digits are placed. The
 * helpers keep no state of their own between calls.
 */
#include "platform/vb/format.h"

#include "platform/vb/convert.h"
#include "platform/vb/decimal_text.h"

#include <cmath>
#include <vector>

namespace vb {
namespace {

// Names of formats and AM/PM tokens are matched whole and in any case, so "short date" is the same
// as "Short Date". Callers trim the pattern first where outer blanks should not count.
bool sameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Pads to at least two digits and does not cut longer numbers: 7 gives "07", 123 stays "123".
QString pad2(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

// ---- Named date forms ------------------------------------------------------------------

// The locale's short date, with the year always in four digits (a two-digit year is
// ambiguous in lists that span decades).
QString shortDate(const QDate& d)
{
    QString f = runtimeLocale().dateFormat(QLocale::ShortFormat);
    // The test for "yyyy" must come first, because replacing "yy" inside "yyyy" would double it to
    // eight letters. "M/d/yy" becomes "M/d/yyyy", and a format that already has four is left as it
    // is.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return runtimeLocale().toString(d, f);
}

QString longDate(const QDate& d)
{
    return runtimeLocale().toString(d, QLocale::LongFormat);
}

// The locale's time with seconds and without the time zone.
QString longTime(const QTime& t)
{
    QString f = runtimeLocale().timeFormat(QLocale::LongFormat);
    QString cleaned;
    bool quoted = false;
    // In Qt's time formats a t outside single quotes stands for the time zone, so it is dropped,
    // while a t in quoted text is kept. The quotes themselves are copied, since the cleaned string
    // is read as a format again. "h:mm:ss AP t" becomes "h:mm:ss AP " and the trim removes the
    // blank left behind.
    for (const QChar c : f) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        cleaned += c;
    }
    return runtimeLocale().toString(t, cleaned.trimmed());
}

QString generalDate(const QDateTime& dt)
{
    // A date equal to zeroDate() counts as no date, which is how a bare time is passed in. A time
    // of exactly midnight counts as no time, so a plain date is not followed by zeros.
    const bool hasDate = dt.date() != zeroDate();
    const bool hasTime = dt.time() != QTime(0, 0);
    if (hasDate && hasTime)
        return shortDate(dt.date()) + u' ' + longTime(dt.time());
    if (hasTime)
        return longTime(dt.time());
    return shortDate(dt.date());
}

// Hours 0 to 11 are the first half of the day and 12 to 23 the second. "AMPM" takes the locale's
// words, or AM and PM when the locale has none. The slash forms are cut out of the token itself,
// so they keep the case of the pattern: at hour 15, "a/p" gives "p" and "AM/PM" gives "PM".
QString amPm(int hour, const QString& token)
{
    const bool pm = hour >= 12;
    if (sameText(token, "AMPM")) {
        const QString s = pm ? runtimeLocale().pmText() : runtimeLocale().amText();
        return s.isEmpty() ? QString(pm ? QStringLiteral("PM") : QStringLiteral("AM")) : s;
    }
    const QStringList parts = token.split(u'/');
    const QString& chosen = pm ? parts.value(1) : parts.value(0);
    return chosen;
}

// The AM/PM tokens at position i of the pattern ("AM/PM", "A/P", "AMPM"), or 0.
int amPmTokenLength(const QString& p, qsizetype i)
{
    const QStringView rest = QStringView(p).mid(i);
    if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive))
        return 5;
    if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive))
        return 3;
    if (rest.startsWith(QLatin1String("AMPM"), Qt::CaseInsensitive))
        return 4;
    return 0;
}

// ---- Date patterns -----------------------------------------------------------------------

QString formatDatePattern(const QDateTime& dt, const QString& p)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    const QLocale& loc = runtimeLocale();

    // A first pass looks for an AM/PM token, because the token normally stands after the hour and
    // the hour has to be written before it is reached. Escaped characters and quoted text are
    // skipped, so letters in a literal do not switch the clock to twelve hours.
    bool twelveHour = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i] == u'\\') {
            ++i;
        } else if (p[i] == u'"') {
            while (++i < p.size() && p[i] != u'"') {
            }
        } else if (amPmTokenLength(p, i)) {
            twelveHour = true;
        }
    }

    QString out;
    bool afterHour = false; // an m that follows an hour is minutes
    qsizetype i = 0;
    while (i < p.size()) {
        const QChar c = p[i];
        // A backslash copies the next character as it is. One at the very end of the pattern
        // writes nothing, and the step of two still ends the loop.
        if (c == u'\\') {
            if (i + 1 < p.size())
                out += p[i + 1];
            i += 2;
            continue;
        }
        // Quoted text is copied without its quotes. When the closing quote is missing, the rest of
        // the pattern is the literal. Literals leave afterHour alone, so an m after "h" and some
        // quoted text is still minutes.
        if (c == u'"') {
            qsizetype j = i + 1;
            while (j < p.size() && p[j] != u'"')
                out += p[j++];
            i = j + 1;
            continue;
        }
        // This test must come before those for "/" and for letter runs. Otherwise the slash of
        // "AM/PM" would be taken as a date separator and its M as a month.
        if (const int n = amPmTokenLength(p, i)) {
            out += amPm(time.hour(), p.mid(i, n));
            i += n;
            continue;
        }
        if (c == u'/') {
            out += dateSeparator();
            ++i;
            continue;
        }
        // Separators do not clear afterHour, which is what makes the mm of "hh:mm" minutes.
        if (c == u':') {
            out += timeSeparator();
            ++i;
            continue;
        }
        // The run counts equal letters without regard to case, so "Dd" is read as "dd".
        const QChar lc = c.toLower();
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run].toLower() == lc)
            ++run;
        // Moves past the n letters a code uses and hands n back. Letters of the run beyond the
        // longest code stay in the pattern and are read on the next turn: seven d give the long
        // date and then the day number.
        auto take = [&](qsizetype n) {
            i += n;
            return n;
        };
        switch (lc.unicode()) {
        case u'd': {
            const qsizetype n = take(std::min<qsizetype>(run, 6));
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += pad2(date.day());
            else if (n == 3)
                out += loc.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += loc.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                out += shortDate(date);
            else
                out += longDate(date);
            afterHour = false;
            break;
        }
        case u'm': {
            // One or two m are minutes just after an hour; three or four are a month name in any
            // place. The flag is cleared afterwards, so in "hh:mm mm" the second pair is the
            // month.
            const qsizetype n = take(std::min<qsizetype>(run, 4));
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute()) : pad2(time.minute());
            } else if (n == 1) {
                out += QString::number(date.month());
            } else if (n == 2) {
                out += pad2(date.month());
            } else if (n == 3) {
                out += loc.monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += loc.monthName(date.month(), QLocale::LongFormat);
            }
            afterHour = false;
            break;
        }
        case u'y': {
            // There are codes for one, two and four letters. Three y are therefore read as a
            // two-digit year followed by the day of the year.
            const qsizetype n = take(run >= 4 ? 4 : (run >= 2 ? 2 : 1));
            if (n == 4)
                out += QString::number(date.year()).rightJustified(4, u'0');
            else if (n == 2)
                out += pad2(date.year() % 100);
            else
                out += QString::number(date.dayOfYear());
            afterHour = false;
            break;
        }
        case u'h': {
            const qsizetype n = take(std::min<qsizetype>(run, 2));
            int h = time.hour();
            // On the twelve-hour clock hours 0 and 12 are both written as 12, and 13 becomes 1.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : pad2(h);
            afterHour = true;
            break;
        }
        case u'n': {
            const qsizetype n = take(std::min<qsizetype>(run, 2));
            out += n == 1 ? QString::number(time.minute()) : pad2(time.minute());
            afterHour = false;
            break;
        }
        case u's': {
            const qsizetype n = take(std::min<qsizetype>(run, 2));
            out += n == 1 ? QString::number(time.second()) : pad2(time.second());
            afterHour = false;
            break;
        }
        case u'w': {
            const qsizetype n = take(std::min<qsizetype>(run, 2));
            if (n == 1) {
                out += QString::number(Weekday(date));
            } else {
                // Counts weeks from the one that holds 1 January, with a new week starting
                // whenever Weekday comes back to 1. If 1 January has Weekday 7, that day gives (1
                // + 7 - 2) / 7 + 1 = 1 and the next day gives 7 / 7 + 1 = 2.
                const QDate jan1(date.year(), 1, 1);
                out += QString::number((date.dayOfYear() + Weekday(jan1) - 2) / 7 + 1);
            }
            afterHour = false;
            break;
        }
        case u'q':
            take(1);
            // Integer division puts three months in each quarter: May gives 4 / 3 + 1 = 2,
            // December 11 / 3 + 1 = 4.
            out += QString::number((date.month() - 1) / 3 + 1);
            afterHour = false;
            break;
        case u't':
            // Fewer than five t have no meaning and are copied as text, in the case the pattern
            // has them.
            if (run >= 5) {
                take(5);
                out += longTime(time);
                afterHour = false;
            } else {
                out += p.mid(i, run);
                take(run);
            }
            break;
        case u'c':
            take(1);
            out += generalDate(dt);
            afterHour = false;
            break;
        default:
            out += c;
            ++i;
            break;
        }
    }
    return out;
}

// An invalid date gives an empty string whatever the pattern. The trimmed copy serves to recognise
// the named forms; a custom pattern is used untrimmed, so blanks at its ends appear in the result.
QString formatDate(const QDateTime& dt, const QString& pattern)
{
    if (!dt.isValid())
        return QString();
    const QString p = pattern.trimmed();
    if (p.isEmpty() || sameText(p, "General Date"))
        return generalDate(dt);
    if (sameText(p, "Long Date"))
        return longDate(dt.date());
    if (sameText(p, "Short Date"))
        return shortDate(dt.date());
    if (sameText(p, "Medium Date"))
        return formatDatePattern(dt, QStringLiteral("dd-mmm-yy"));
    if (sameText(p, "Long Time"))
        return longTime(dt.time());
    if (sameText(p, "Medium Time"))
        return formatDatePattern(dt, QStringLiteral("hh:mm AM/PM"));
    if (sameText(p, "Short Time"))
        return formatDatePattern(dt, QStringLiteral("hh:mm"));
    return formatDatePattern(dt, pattern);
}

// ---- Number patterns ---------------------------------------------------------------------

struct NumToken {
    // Zero and Hash both reserve a digit place. A Zero place is filled with 0 when the number has
    // no digit for it, a Hash place stays empty.
    enum Kind { Zero, Hash, Point, Comma, Percent, Exponent, Literal } kind;
    QString text; // Literal: the text; Exponent: "E+", "e-"...
};

// Splits a section into tokens so that the later steps need not care about quotes and escapes. An
// E counts as an exponent when a sign follows directly, otherwise it is plain text. Unclosed
// quotes run to the end of the section.
std::vector<NumToken> tokenizeNumber(const QString& p)
{
    std::vector<NumToken> tokens;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        switch (c.unicode()) {
        case u'0':
            tokens.push_back({NumToken::Zero, {}});
            break;
        case u'#':
            tokens.push_back({NumToken::Hash, {}});
            break;
        case u'.':
            tokens.push_back({NumToken::Point, {}});
            break;
        case u',':
            tokens.push_back({NumToken::Comma, {}});
            break;
        case u'%':
            tokens.push_back({NumToken::Percent, {}});
            break;
        case u'E':
        case u'e':
            if (i + 1 < p.size() && (p[i + 1] == u'+' || p[i + 1] == u'-')) {
                tokens.push_back({NumToken::Exponent, p.mid(i, 2)});
                ++i;
            } else {
                tokens.push_back({NumToken::Literal, QString(c)});
            }
            break;
        case u'\\':
            if (i + 1 < p.size())
                tokens.push_back({NumToken::Literal, QString(p[++i])});
            break;
        case u'"': {
            QString lit;
            while (++i < p.size() && p[i] != u'"')
                lit += p[i];
            tokens.push_back({NumToken::Literal, lit});
            break;
        }
        default:
            tokens.push_back({NumToken::Literal, QString(c)});
            break;
        }
    }
    return tokens;
}

bool isDigitToken(const NumToken& t)
{
    return t.kind == NumToken::Zero || t.kind == NumToken::Hash;
}

// Expects plain digits. A separator goes in wherever the digits still to come are a multiple of
// three: in "1234567" that is before the 2 (six left) and before the 5 (three left).
QString groupDigits(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// One section of a number pattern applied to the magnitude of v (the sign is the caller's).
QString formatNumberSection(double magnitude, const QString& section)
{
    const QLocale& loc = runtimeLocale();
    const QString decimalSep = loc.decimalPoint();
    const QString groupSep = loc.groupSeparator();
    std::vector<NumToken> tokens = tokenizeNumber(section);

    // Where the parts of the pattern are.
    std::size_t pointAt = tokens.size(), expAt = tokens.size();
    // Both positions stay at tokens.size() when the part is missing, so the comparisons below need
    // no special case. The first exponent and the first point before it count.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == NumToken::Exponent && expAt == tokens.size())
            expAt = k;
        if (tokens[k].kind == NumToken::Point && pointAt == tokens.size() && k < expAt)
            pointAt = k;
    }
    const std::size_t intEnd = std::min(pointAt, expAt);
    int firstIntDigit = -1, lastIntDigit = -1, intZeros = 0, intPlaces = 0, fracPlaces = 0;
    int percents = 0;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == NumToken::Percent)
            ++percents;
        if (!isDigitToken(tokens[k]))
            continue;
        if (k < intEnd) {
            if (firstIntDigit < 0)
                firstIntDigit = int(k);
            lastIntDigit = int(k);
            ++intPlaces;
            if (tokens[k].kind == NumToken::Zero)
                ++intZeros;
        } else if (k > pointAt && k < expAt) {
            ++fracPlaces;
        }
    }
    // Commas between integer placeholders group the digits; commas right after the last
    // one (before the point) divide by a thousand each.
    bool grouping = false;
    int scale = 0;
    for (std::size_t k = 0; k < intEnd; ++k) {
        if (tokens[k].kind != NumToken::Comma)
            continue;
        if (firstIntDigit >= 0 && int(k) > firstIntDigit && int(k) < lastIntDigit)
            grouping = true;
    }
    // Literals may stand between the scaling commas. Under "#,##0,," the two last commas make
    // scale 2, so 1234567890 becomes 1234.56789 and is shown as 1,235.
    if (lastIntDigit >= 0) {
        for (std::size_t k = std::size_t(lastIntDigit) + 1; k < intEnd; ++k) {
            if (tokens[k].kind == NumToken::Comma)
                ++scale;
            else if (tokens[k].kind != NumToken::Literal)
                break;
        }
    }

    // Percent signs and scaling commas change the value before any rounding, so the decimals of
    // the pattern apply to what is shown: 0.256 under "0.00%" is rounded as 25.6 and gives 25.60%.
    double value = magnitude;
    for (int k = 0; k < percents; ++k)
        value *= 100.0;
    for (int k = 0; k < scale; ++k)
        value /= 1000.0;

    // Scientific form.
    QString exponentText;
    if (expAt < tokens.size()) {
        int expZeros = 0, expPlaces = 0;
        for (std::size_t k = expAt + 1; k < tokens.size(); ++k)
            if (isDigitToken(tokens[k])) {
                ++expPlaces;
                if (tokens[k].kind == NumToken::Zero)
                    ++expZeros;
            }
        int exponent = 0;
        // The mantissa gets as many integer digits as the pattern has integer places, and at least
        // one. For 12345, "0.00E+00" gives 1.2345 with exponent 4, while "##0.0E+0" gives 123.45
        // with exponent 2.
        const int lead = std::max(intPlaces, 1);
        // Zero has no logarithm, so it skips the scaling and keeps exponent 0.
        if (value != 0.0) {
            exponent = int(std::floor(std::log10(value))) - (lead - 1);
            value /= std::pow(10.0, exponent);
            // A trial rounding on a copy shows whether the mantissa would gain a digit. 9.996 with
            // two decimals rounds to 10.00, so the exponent goes up by one and the value becomes
            // 0.9996, which the rounding below turns into 1.00. The value itself stays unrounded
            // here, so it is not rounded twice.
            auto d = detail::toDecimal(value);
            detail::roundDecimal(d, fracPlaces, detail::HalfRule::AwayFromZero);
            if (detail::toDouble(d) >= std::pow(10.0, lead)) { // 9.99 -> 10.0
                ++exponent;
                value /= 10.0;
            }
        }
        // A negative exponent shows its minus with either form. A plus is written for "E+" and
        // left out for "E-".
        const QString sign =
            exponent < 0 ? QStringLiteral("-")
                         : (tokens[expAt].text.endsWith(u'+') ? QStringLiteral("+") : QString());
        QString digits = QString::number(std::abs(exponent));
        digits = digits.rightJustified(std::max(expZeros, 1), u'0');
        (void)expPlaces;
        exponentText = tokens[expAt].text.left(1) + sign + digits;
    }

    // In the scientific form the value is the mantissa by now, so the same digit steps serve both
    // forms. Rounding comes before the split into integer and fraction digits so that a carry
    // reaches the integer part: 1.996 under "0.00" becomes 2.00.
    auto d = detail::toDecimal(value);
    detail::roundDecimal(d, fracPlaces, detail::HalfRule::AwayFromZero);
    QString intDigits = QString::fromStdString(detail::integerDigits(d));
    // Without a 0 among the integer places a lone zero is not written, so 0.5 under "#.00" starts
    // with the decimal separator.
    if (intDigits == QLatin1String("0") && intZeros == 0)
        intDigits.clear();
    if (intDigits.size() < intZeros)
        intDigits = intDigits.rightJustified(intZeros, u'0');
    const QString fracDigits = QString::fromStdString(detail::fractionDigits(d, fracPlaces));
    int fracShown = fracPlaces; // "#" places drop trailing zeros
    {
        // Walks back from the last fraction place and drops zeros under "#" until it meets another
        // digit or a 0 place. For 1.5 under "0.0##" the digits are "500": the last two go, and the
        // walk stops at the 0 place, leaving 1.5. The decimal separator is still written when no
        // fraction digit is left.
        int placeIndex = fracPlaces;
        for (std::size_t k = expAt; k-- > pointAt + 1 && placeIndex > 0;) {
            if (!isDigitToken(tokens[k]))
                continue;
            --placeIndex;
            if (tokens[k].kind == NumToken::Hash && fracDigits[placeIndex] == u'0' &&
                fracShown == placeIndex + 1)
                fracShown = placeIndex;
            else
                break;
        }
    }

    // Integer digits go right-aligned into the integer placeholders; extra digits go with the
    // first one.
    std::vector<QString> intSlots(static_cast<std::size_t>(intPlaces));
    {
        // The slots let literals stand between digits. 12345 under "00-00" fills the slots from
        // the right with 5, 4 and 3, and the first takes the remaining "12", which gives 123-45.
        // Places left of a short number stay empty.
        qsizetype remaining = intDigits.size();
        for (int slot = intPlaces - 1; slot >= 0; --slot) {
            if (slot == 0) {
                intSlots[0] = intDigits.left(remaining);
            } else if (remaining > 0) {
                intSlots[std::size_t(slot)] = intDigits.mid(remaining - 1, 1);
                --remaining;
            }
        }
    }
    QString grouped;
    if (grouping)
        grouped = groupDigits(intDigits, groupSep);

    QString out;
    int intSlot = 0, fracSlot = 0;
    bool groupedDone = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const NumToken& t = tokens[k];
        if (k == expAt) {
            out += exponentText;
            break; // exponent placeholders are written with it
        }
        switch (t.kind) {
        case NumToken::Zero:
        case NumToken::Hash:
            if (k < intEnd) {
                // With grouping the whole integer part is written at the first integer place and
                // the other places write nothing, because the separators change how many
                // characters there are. Literals between the places then follow the number.
                if (grouping) {
                    if (!groupedDone)
                        out += grouped;
                    groupedDone = true;
                } else {
                    out += intSlots[std::size_t(intSlot)];
                }
                ++intSlot;
            } else {
                if (fracSlot < fracShown)
                    out += fracDigits[fracSlot];
                ++fracSlot;
            }
            break;
        case NumToken::Point:
            if (k == pointAt)
                out += decimalSep;
            break;
        case NumToken::Comma:
            break;
        case NumToken::Percent:
            out += u'%';
            break;
        case NumToken::Exponent:
            break;
        case NumToken::Literal:
            out += t.text;
            break;
        }
    }
    // Anything after the exponent's digits is literal text.
    if (expAt < tokens.size()) {
        // The exponent's own places were written with exponentText, so they are passed over before
        // the remaining text is copied.
        std::size_t k = expAt + 1;
        while (k < tokens.size() && isDigitToken(tokens[k]))
            ++k;
        for (; k < tokens.size(); ++k)
            if (tokens[k].kind == NumToken::Literal)
                out += tokens[k].text;
            else if (tokens[k].kind == NumToken::Percent)
                out += u'%';
    }
    return out;
}

// Cuts at semicolons outside quotes and escapes. Quotes and backslashes stay in the sections
// because tokenizeNumber reads them again. The result has at least one entry, even for an empty
// pattern, so callers may use sections[0] without a test.
QStringList splitSections(const QString& p)
{
    QStringList sections;
    QString current;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'\\' && i + 1 < p.size()) {
            current += c;
            current += p[++i];
        } else if (c == u'"') {
            current += c;
            while (++i < p.size()) {
                current += p[i];
                if (p[i] == u'"')
                    break;
            }
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// True when the section shows nothing but zeros for v (so "-0" is not written).
bool roundsToZero(double magnitude, const QString& section)
{
    // The test runs on the finished text, since the decimals, percent signs and scaling commas of
    // the section decide what is left: 0.001 is zero under "0.00" but not under "0.000". Text
    // without any digit counts as zero too.
    const QString shown = formatNumberSection(magnitude, section);
    for (const QChar c : shown)
        if (c.isDigit() && c != u'0')
            return false;
    return true;
}

QString formatNumber(double v, const QString& pattern)
{
    // Infinities and NaN have no digits to place and would break the logarithm and rounding steps,
    // so they go out as CStr writes them.
    if (!std::isfinite(v))
        return CStr(v);
    const QString p = pattern.trimmed();
    if (p.isEmpty() || sameText(p, "General Number")) {
        QString s = CStr(v);
        return s.replace(u'.', runtimeLocale().decimalPoint());
    }
    if (sameText(p, "Currency"))
        return runtimeLocale().toCurrencyString(v, QString(), 2);
    // Several names are shorthand for a pattern and go through this function once more, so they
    // follow the same rules for sign and rounding as a custom pattern.
    if (sameText(p, "Fixed"))
        return formatNumber(v, QStringLiteral("0.00"));
    if (sameText(p, "Standard"))
        return formatNumber(v, QStringLiteral("#,##0.00"));
    if (sameText(p, "Percent"))
        return formatNumber(v, QStringLiteral("0.00%"));
    if (sameText(p, "Scientific"))
        return formatNumber(v, QStringLiteral("0.00E+00"));
    if (sameText(p, "Yes/No"))
        return v != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (sameText(p, "True/False"))
        return v != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (sameText(p, "On/Off"))
        return v != 0 ? QStringLiteral("On") : QStringLiteral("Off");

    // The untrimmed pattern is split, so blanks at its ends are kept as literal text.
    const QStringList sections = splitSections(pattern);
    // An empty section counts as not given, and the value falls back to the first one.
    if (v == 0.0 && sections.size() >= 3 && !sections[2].isEmpty())
        return formatNumberSection(0.0, sections[2]);
    // A negative section gets the magnitude and no minus, because the section itself shows the
    // sign: -5 under "0;(0)" gives (5).
    if (v < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatNumberSection(-v, sections[1]);
    const QString& section = sections[0];
    if (v < 0) {
        if (roundsToZero(-v, section))
            return formatNumberSection(0.0, section);
        return u'-' + formatNumberSection(-v, section);
    }
    return formatNumberSection(v, section);
}

// ---- Text patterns ---------------------------------------------------------------------

// Text placeholders (outside quotes and escapes) make a pattern a text pattern.
bool hasTextPlaceholders(const QString& p)
{
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'\\')
            ++i;
        else if (c == u'"')
            while (++i < p.size() && p[i] != u'"') {
            }
        else if (c == u'@' || c == u'&' || c == u'<' || c == u'>' || c == u'!')
            return true;
    }
    return false;
}

// ">" and "<" change the case of the whole text wherever they stand, and the later one wins. The
// "!" switches the filling to start from the left. These three are removed from the body, so they
// take up no place in the result.
QString formatText(const QString& text, const QString& pattern)
{
    QString s = text;
    bool leftToRight = false;
    QString body;
    for (const QChar c : pattern) {
        if (c == u'>')
            s = s.toUpper();
        else if (c == u'<')
            s = s.toLower();
        else if (c == u'!')
            leftToRight = true;
        else
            body += c;
    }
    int places = 0;
    for (const QChar c : body)
        if (c == u'@' || c == u'&')
            ++places;
    if (places == 0)
        return s; // no text placeholders: the text itself (case changed when asked)

    // Fill the placeholders: right to left by default, so a short text is right-aligned.
    std::vector<QString> fill(static_cast<std::size_t>(places));
    // Text longer than the placeholders is not cut. Filling from the left puts the surplus at the
    // last placeholder, filling from the right puts it at the first: "12345" gives 12-345 under
    // "!@@-@@" and 123-45 under "@@-@@".
    if (leftToRight) {
        for (int k = 0; k < places; ++k)
            fill[std::size_t(k)] = k < s.size() ? QString(s[k]) : QString();
        if (s.size() > places)
            fill[std::size_t(places - 1)] += s.mid(places);
    } else {
        qsizetype remaining = s.size();
        for (int k = places - 1; k >= 0; --k) {
            if (k == 0)
                fill[0] = s.left(remaining);
            else if (remaining > 0) {
                fill[std::size_t(k)] = s.mid(remaining - 1, 1);
                --remaining;
            }
        }
    }
    QString out;
    int k = 0;
    for (const QChar c : body) {
        if (c == u'@' || c == u'&') {
            const QString& f = fill[std::size_t(k++)];
            // An unfilled "@" becomes a blank and an unfilled "&" becomes nothing, so "ab" under
            // "@@@@" is padded to four characters while under "&&&&" it stays "ab".
            out += (f.isEmpty() && c == u'@') ? QStringLiteral(" ") : f;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString Format(const QDateTime& value, const QString& pattern)
{
    return formatDate(value, pattern);
}

// Midnight is the time that the general form leaves out, so a plain date is shown without one.
QString Format(const QDate& value, const QString& pattern)
{
    return formatDate(QDateTime(value, QTime(0, 0)), pattern);
}

// The zero date marks the value as having no date, so a time after midnight is shown alone in the
// general form.
QString Format(const QTime& value, const QString& pattern)
{
    return formatDate(QDateTime(zeroDate(), value), pattern);
}

QString Format(double value, const QString& pattern)
{
    return formatNumber(value, pattern);
}

QString Format(bool value, const QString& pattern)
{
    if (pattern.trimmed().isEmpty())
        return CStr(value);
    // A Boolean is -1 or 0 as a number.
    return formatNumber(value ? -1.0 : 0.0, pattern);
}

// The order of the tests decides the reading. Text placeholders come first, so "123" under "@@@@@"
// is padded as text and not formatted as a number. A number is tried before a date. With an empty
// pattern the text comes back exactly as given, even when it reads as a number.
QString Format(const QString& value, const QString& pattern)
{
    if (hasTextPlaceholders(pattern))
        return formatText(value, pattern);
    if (const auto n = parseNumber(value))
        return pattern.trimmed().isEmpty() ? value : formatNumber(*n, pattern);
    if (pattern.trimmed().isEmpty())
        return value;
    if (const auto d = CDate(value))
        return formatDate(*d, pattern);
    return formatText(value, pattern);
}

QString FormatNumber(double value, int decimals, bool includeLeadingDigit, bool useParens,
                     bool groupDigits)
{
    if (decimals < 0)
        decimals = 2;
    // Builds a pattern for formatNumber. The defaults give "#,##0.00". Without the leading digit
    // the last integer place is "#", so 0.5 loses its zero.
    QString pattern = groupDigits ? QStringLiteral("#,##") : QStringLiteral("#");
    pattern += includeLeadingDigit ? u'0' : u'#';
    if (decimals > 0)
        pattern += u'.' + QString(decimals, u'0');
    // The second section is the same pattern in parentheses and replaces the minus: -1234.5 is
    // written as 1,234.50 between parentheses.
    if (useParens)
        pattern += u';' + QStringLiteral("(") + pattern + QStringLiteral(")");
    return formatNumber(value, pattern);
}

QString FormatDateTime(const QDateTime& value, int namedFormat)
{
    switch (namedFormat) {
    case 1:
        return formatDate(value, QStringLiteral("Long Date"));
    case 2:
        return formatDate(value, QStringLiteral("Short Date"));
    case 3:
        return formatDate(value, QStringLiteral("Long Time"));
    case 4:
        return formatDate(value, QStringLiteral("Short Time"));
    // Any number outside 1 to 4 gives the general form, which an empty pattern selects.
    default:
        return formatDate(value, QString());
    }
}

} // namespace vb
