/*
 * Offers one-based string calls on top of QString, whose own positions count from 0. Arguments are
 * checked first and then shifted down by one, and on the way back the shift up by one turns an
 * index into a position. Searching, replacing, splitting and comparing take their case rule from
 * one helper, and the code page calls share one table for both directions. Nothing is kept between
 * calls. Positions and lengths count UTF-16 units, so a character above U+FFFF takes two.
 */
#include "platform/vb/strings.h"

#include <array>

namespace vb {
namespace {

Qt::CaseSensitivity sensitivity(Compare c)
{
    return c == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Bytes 0x80-0x9F of Windows-1252; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString Left(const QString& s, int n)
{
    // QString::left() takes a negative count as the whole text, so without the guard Left(s, -1)
    // would give everything.
    return n <= 0 ? QString() : s.left(n);
}

QString Right(const QString& s, int n)
{
    return n <= 0 ? QString() : s.right(n);
}

QString Mid(const QString& s, int start)
{
    if (start < 1 || start > s.size())
        return QString();
    return s.mid(start - 1);
}

QString Mid(const QString& s, int start, int length)
{
    // QString::mid() reads a length of -1 as "to the end", so lengths below 1 must stop here.
    if (start < 1 || length <= 0 || start > s.size())
        return QString();
    return s.mid(start - 1, length);
}

int InStr(const QString& s, const QString& find, Compare compare)
{
    return InStr(1, s, find, compare);
}

int InStr(int start, const QString& s, const QString& find, Compare compare)
{
    if (start < 1 || s.isEmpty() || start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // InStr(3, "abcabc", "bc") searches from index 2, finds index 4 and gives 5.
    const qsizetype at = s.indexOf(find, start - 1, sensitivity(compare));
    return at < 0 ? 0 : int(at) + 1;
}

int InStrRev(const QString& s, const QString& find, int start, Compare compare)
{
    if (start == -1)
        start = int(s.size());
    if (start < 1 || start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    // The match must end by start, not merely begin there: InStrRev("abcabc", "abc", 5) has limit
    // 2 and gives 1, since the match at index 3 would end at position 6.
    const qsizetype limit = qsizetype(start) - find.size(); // last possible 0-based start
    // lastIndexOf() counts a negative position from the end of the text, so a find longer than the
    // searched part has to stop here.
    if (limit < 0)
        return 0;
    const qsizetype at = s.lastIndexOf(find, limit, sensitivity(compare));
    return at < 0 ? 0 : int(at) + 1;
}

QString UCase(const QString& s)
{
    // The result can be longer than s ("ß" becomes "SS"), so positions found in one need not fit
    // the other.
    return s.toUpper();
}
QString LCase(const QString& s)
{
    return s.toLower();
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

QString Replace(const QString& s, const QString& find, const QString& with, int start, int count,
                Compare compare)
{
    if (start < 1 || start > s.size())
        return QString();
    QString rest = s.mid(start - 1);
    // An empty find would match at the same index again and again, and with count -1 the loop
    // below would not end.
    if (find.isEmpty() || count == 0)
        return rest;
    QString out;
    out.reserve(rest.size());
    qsizetype from = 0;
    int done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = rest.indexOf(find, from, sensitivity(compare));
        if (at < 0)
            break;
        // The search goes on behind the match in rest, so inserted text is not searched again and
        // replacing "a" by "aa" ends. Replace("banana", "a", "o", 3, 1) works on "nana" and gives
        // "nona".
        out += QStringView(rest).mid(from, at - from);
        out += with;
        from = at + find.size();
        ++done;
    }
    out += QStringView(rest).mid(from);
    return out;
}

QStringList Split(const QString& s, const QString& delimiter, int limit, Compare compare)
{
    QStringList parts;
    if (s.isEmpty() || limit == 0)
        return parts;
    // As in Replace(), an empty delimiter would match without moving forward.
    if (delimiter.isEmpty() || limit == 1) {
        parts << s;
        return parts;
    }
    qsizetype from = 0;
    for (;;) {
        // One place is kept for the rest: "a,b,c" with limit 2 stops after "a" and gives "a" and
        // "b,c".
        if (limit > 0 && parts.size() == limit - 1)
            break;
        const qsizetype at = s.indexOf(delimiter, from, sensitivity(compare));
        if (at < 0)
            break;
        parts << s.mid(from, at - from);
        from = at + delimiter.size();
    }
    parts << s.mid(from);
    return parts;
}

QString Join(const QStringList& parts, const QString& delimiter)
{
    return parts.join(delimiter);
}

QString Space(int n)
{
    return n <= 0 ? QString() : QString(n, u' ');
}

QString StringOf(int n, QChar ch)
{
    return n <= 0 ? QString() : QString(n, ch);
}

QString StringOf(int n, const QString& s)
{
    return s.isEmpty() ? QString() : StringOf(n, s.at(0));
}

QChar cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

int unicodeToCp1252(QChar ch)
{
    const char16_t u = ch.unicode();
    // U+0080 to U+009F are left to the table search: U+0081 stands at index 1 and gives 0x81,
    // while a character the table lacks gives -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == u)
            return int(0x80 + i);
    return -1;
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        return QString();
    return QString(cp1252ToUnicode(static_cast<unsigned char>(code)));
}

QString ChrW(int code)
{
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    const char32_t c = char32_t(code);
    // A code above 0xFFFF becomes a surrogate pair, so the result then has Len 2; AscW() joins
    // such a pair again.
    return QString::fromUcs4(&c, 1);
}

int Asc(const QString& s)
{
    if (s.isEmpty())
        return 0;
    const int b = unicodeToCp1252(s.at(0));
    return b < 0 ? int('?') : b;
}

int AscW(const QString& s)
{
    if (s.isEmpty())
        return 0;
    if (s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate())
        return int(QChar::surrogateToUcs4(s.at(0), s.at(1)));
    return s.at(0).unicode();
}

int StrComp(const QString& a, const QString& b, Compare compare)
{
    const int c = QString::compare(a, b, sensitivity(compare));
    // QString::compare() promises only the sign of its result, so it is brought down to -1, 0 or
    // 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString StrReverse(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = s.size(); i > 0;) {
        --i;
        // Keep a surrogate pair in its order so the character survives.
        if (i > 0 && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate()) {
            out += s.at(i - 1);
            out += s.at(i);
            --i;
        } else {
            out += s.at(i);
        }
    }
    return out;
}

} // namespace vb
