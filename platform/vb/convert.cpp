/*
 * Converts between text and numbers, rounds, and produces random numbers, all by the runtime's
 * rules. Text is read in two ways over the same digit readers: Val() takes the leading part that
 * makes sense, while parseNumber() accepts a text only as a whole and feeds IsNumeric() and the
 * C... conversions, which throw where the try... forms return nullopt. Output goes through
 * numberText(), which sets the digits and the leading zero. The random functions share one seed
 * and the last number drawn, so their results depend on call order.
 */
#include "platform/vb/convert.h"

#include "platform/vb/decimal_text.h"
#include "platform/vb/error.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace vb {
namespace {

// A carriage return is not a blank here.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Reads "&H..." / "&O..." / "&..." digits starting at text[i] (just after '&'). Returns the
// value as the runtime types it (16-bit when the digits fit 16 bits, else 32-bit), or nullopt
// on overflow. i is left after the digits; `any` tells whether a digit was read.
std::optional<double> readRadix(const QString& text, qsizetype& i, bool skipBlanks, bool& any)
{
    // Without a letter the digits are octal: "&17" is 15.
    int base = 8;
    if (i < text.size() && (text[i] == u'H' || text[i] == u'h')) {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == u'O' || text[i] == u'o')) {
        ++i;
    }
    std::uint64_t value = 0;
    any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (skipBlanks && isBlank(c))
            continue;
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0 || digit >= base)
            break;
        value = value * std::uint64_t(base) + std::uint64_t(digit);
        any = true;
        // Checked after each digit, so value is at most 32 bits before the next multiplication and
        // cannot overflow its 64 bits.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // The sign comes from the width: "&HFFFF" is -1 and "&H8000" is -32768, but "&H10000" is 65536
    // and "&HFFFFFFFF" is -1 again.
    if (value <= 0xFFFF)
        return double(std::int16_t(std::uint16_t(value)));
    return double(std::int32_t(std::uint32_t(value)));
}

// Reads a decimal number at text[i]: sign, digits, point, exponent. Returns the characters
// that make it up (for strtod) and leaves i after them. skipBlanks: ignore blanks anywhere (Val).
QByteArray readDecimal(const QString& text, qsizetype& i, bool skipBlanks, int& mantissaDigits)
{
    QByteArray out;
    mantissaDigits = 0;
    auto skip = [&] {
        while (skipBlanks && i < text.size() && isBlank(text[i]))
            ++i;
    };
    skip();
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        out += char(text[i].unicode());
        ++i;
    }
    bool point = false;
    for (;; ++i) {
        skip();
        if (i >= text.size())
            break;
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            out += char(c.unicode());
            ++mantissaDigits;
        } else if (c == u'.' && !point) {
            out += '.';
            point = true;
        } else {
            break;
        }
    }
    // An exponent needs a mantissa before it; callers take a digit count of 0 as "no number".
    if (mantissaDigits == 0)
        return out;
    skip();
    if (i < text.size() &&
        (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        // strtod does not know the D exponent, so it is rewritten: "1D3" becomes "1e3".
        QByteArray exponent = "e";
        auto skipJ = [&] {
            while (skipBlanks && j < text.size() && isBlank(text[j]))
                ++j;
        };
        skipJ();
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            exponent += char(text[j].unicode());
            ++j;
        }
        int expDigits = 0;
        for (;; ++j) {
            skipJ();
            if (j >= text.size() || text[j] < u'0' || text[j] > u'9')
                break;
            exponent += char(text[j].unicode());
            ++expDigits;
        }
        // The exponent is read with its own index j and taken over only when it has digits, so
        // Val() reads "1E" as 1.
        if (expDigits > 0) {
            out += exponent;
            i = j;
        } else if (!skipBlanks) {
            // "1E" is not a whole number for the strict reader; Val just stops before the E.
            i = j;
            mantissaDigits = 0;
        }
    }
    return out;
}

double checkedInteger(double v, double lo, double hi)
{
    if (!std::isfinite(v))
        throw Error(errOverflow);
    // Rounding comes before the range check: for an Integer, 32767.4 gives 32767, while 32767.5
    // rounds to 32768 and overflows.
    const double r = roundHalfEven(v);
    if (r < lo || r > hi)
        throw Error(errOverflow);
    return r;
}

double strictNumber(const QString& s)
{
    const auto n = parseNumber(s);
    if (!n)
        throw Error(errTypeMismatch);
    return *n;
}

QString trimExponent(QString s)
{
    // Qt writes "1e+15"; the runtime writes "1E+15".
    return s.replace(u'e', u'E');
}

QString numberText(double v, int significant, bool leadingZero)
{
    // Negative zero also compares equal to 0.0, so it is written without a sign.
    if (v == 0.0 || !std::isfinite(v))
        return QStringLiteral("0");
    QString s = trimExponent(QString::number(v, 'g', significant));
    // Str() drops the zero before the point: 0.5 becomes ".5" and -0.5 becomes "-.5".
    if (!leadingZero) {
        if (s.startsWith(QLatin1String("0.")))
            s.remove(0, 1);
        else if (s.startsWith(QLatin1String("-0.")))
            s.remove(1, 1);
    }
    return s;
}

QString withSignBlank(const QString& s)
{
    return s.startsWith(u'-') ? s : u' ' + s;
}

// A fixed start gives the same sequence in every run until Randomize() or a negative Rnd()
// argument changes the seed.
constexpr std::uint32_t kRndInitial = 0x50000;
std::uint32_t g_rndSeed = kRndInitial;
float g_rndLast = 0.f;

std::uint32_t floatBits(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

float rndStep()
{
    // Unsigned wrap-around does no harm, since only the low 24 bits are kept.
    g_rndSeed = (g_rndSeed * 1140671485u + 12820163u) & 0xFFFFFFu;
    // The divisor is 2^24, so the result lies from 0 up to but not including 1. A float holds any
    // 24-bit seed exactly, so nothing rounds up to 1.
    g_rndLast = float(g_rndSeed) / 16777216.0f;
    return g_rndLast;
}

} // namespace

double Val(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    if (i < s.size() && s[i] == u'&') {
        ++i;
        bool any = false;
        const auto v = readRadix(s, i, true, any);
        return v.value_or(0.0);
    }
    int digits = 0;
    // Blanks are skipped even between digits, and reading stops at the first character that does
    // not fit: "12 34 kg" gives 1234.
    const QByteArray text = readDecimal(s, i, true, digits);
    if (digits == 0)
        return 0.0;
    const double v = std::strtod(text.constData(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

std::optional<double> parseNumber(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    qsizetype end = s.size();
    while (end > i && isBlank(s[end - 1]))
        --end;
    const QString body = s.mid(i, end - i);
    if (body.isEmpty())
        return std::nullopt;
    qsizetype j = 0;
    std::optional<double> value;
    if (body[0] == u'&') {
        j = 1;
        bool any = false;
        // Blanks inside the text are not skipped here, unlike in Val(), so "1 2" is rejected.
        value = readRadix(body, j, false, any);
        // "&H" alone leaves value at 0, so only this flag tells it from "&H0".
        if (!any)
            return std::nullopt;
    } else {
        int digits = 0;
        const QByteArray text = readDecimal(body, j, false, digits);
        if (digits == 0)
            return std::nullopt;
        const double v = std::strtod(text.constData(), nullptr);
        if (!std::isfinite(v))
            return std::nullopt;
        value = v;
    }
    // Leftover characters make the whole text invalid: " 12 " is 12, but "12 kg" is no number.
    if (j != body.size() || !value)
        return std::nullopt;
    return value;
}

bool IsNumeric(const QString& s)
{
    return parseNumber(s).has_value();
}

double roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return v;
    const double floor = std::floor(v);
    const double diff = v - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1.0;
    // Exactly halfway, the even neighbour wins: 2.5 gives 2, 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double Round(double v, int digits)
{
    if (digits <= 0 || !std::isfinite(v))
        return roundHalfEven(v);
    // Rounding to decimal places is done on a decimal form of the value, with halves again going
    // to the even digit.
    auto d = detail::toDecimal(v);
    detail::roundDecimal(d, digits, detail::HalfRule::Even);
    return detail::toDouble(d);
}

double Int(double v)
{
    // Int() goes down and Fix() goes towards zero: -2.5 gives -3 here and -2 there.
    return std::floor(v);
}
double Fix(double v)
{
    return std::trunc(v);
}

int CInt(double v)
{
    return int(checkedInteger(v, -32768.0, 32767.0));
}
int CInt(const QString& s)
{
    return CInt(strictNumber(s));
}
std::int32_t CLng(double v)
{
    return std::int32_t(checkedInteger(v, -2147483648.0, 2147483647.0));
}
std::int32_t CLng(const QString& s)
{
    return CLng(strictNumber(s));
}
double CDbl(const QString& s)
{
    return strictNumber(s);
}

float CSng(double v)
{
    // Checked before the cast, because converting a double beyond float's range is undefined in
    // C++.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        throw Error(errOverflow);
    return float(v);
}
float CSng(const QString& s)
{
    return CSng(strictNumber(s));
}

bool CBool(const QString& s)
{
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Besides the two words, any text that parses as a number is accepted, and only zero is False:
    // "0.1" gives True.
    return strictNumber(s) != 0.0;
}

std::optional<int> tryCInt(const QString& s)
{
    try {
        // Text that is not a number and a number out of range both end as nullopt.
        return CInt(s);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<std::int32_t> tryCLng(const QString& s)
{
    try {
        return CLng(s);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<double> tryCDbl(const QString& s)
{
    return parseNumber(s);
}

std::optional<bool> tryCBool(const QString& s)
{
    try {
        return CBool(s);
    } catch (const Error&) {
        return std::nullopt;
    }
}

QString CStr(double v)
{
    // 15 digits hide binary rounding noise: 0.1 + 0.2 is written "0.3". The float forms use 7 for
    // the same reason.
    return numberText(v, 15, true);
}
QString CStr(float v)
{
    return numberText(double(v), 7, true);
}
QString CStr(long long v)
{
    return QString::number(v);
}
QString CStr(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}
QString CStr(const QString& s)
{
    return s;
}

QString Str(double v)
{
    return withSignBlank(numberText(v, 15, false));
}
QString Str(float v)
{
    return withSignBlank(numberText(double(v), 7, false));
}
QString Str(long long v)
{
    return withSignBlank(QString::number(v));
}

QString PrintNumber(double v)
{
    // A number is printed with a sign place before it and a blank after it: 5 gives " 5 " and -5
    // gives "-5 ".
    return Str(v) + u' ';
}
QString PrintNumber(float v)
{
    return Str(v) + u' ';
}
QString PrintNumber(long long v)
{
    return Str(v) + u' ';
}

namespace {

// Hex and Oct show a negative number as its two's complement in the width of an Integer when
// it fits one, else in the width of a Long.
std::uint64_t bitsForDigits(long long v)
{
    if (v >= 0)
        return std::uint64_t(v);
    // -1 fits 16 bits and shows as FFFF in Hex(); -32769 does not and shows as FFFF7FFF.
    if (v >= -32768)
        return std::uint16_t(std::int16_t(v));
    return std::uint32_t(std::int32_t(v));
}

} // namespace

QString Hex(long long v)
{
    return QString::number(bitsForDigits(v), 16).toUpper();
}

QString Oct(long long v)
{
    return QString::number(bitsForDigits(v), 8);
}

float Rnd()
{
    return rndStep();
}

float Rnd(float n)
{
    // Zero repeats the last number without moving the sequence; before the first draw that is 0.
    if (n == 0.f)
        return g_rndLast;
    // A negative argument replaces the seed with one made from its own bits, so the same argument
    // gives the same number each time. A positive one just draws the next.
    if (n < 0.f) {
        const std::uint32_t b = floatBits(n);
        g_rndSeed = ((b & 0xFFFFFFu) + (b >> 24)) & 0xFFFFFFu;
    }
    return rndStep();
}

void Randomize(double seed)
{
    std::uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    std::uint32_t high = std::uint32_t(bits >> 32);
    // The upper half of the double is folded to 16 bits and placed in bits 8 to 23. For seed 1.0
    // the upper half is 0x3FF00000, which gives 0x3FF000.
    high = ((high & 0xFFFFu) ^ (high >> 16)) << 8;
    // The low byte of the old seed survives, so the same argument repeats a sequence only from the
    // same low byte. g_rndLast is untouched, so Rnd(0) still returns the earlier number.
    g_rndSeed = (g_rndSeed & 0xFFu) | (high & 0xFFFF00u);
}

void resetRnd()
{
    g_rndSeed = kRndInitial;
    g_rndLast = 0.f;
}

} // namespace vb
