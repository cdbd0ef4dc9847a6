#pragma once

#include <QString>
#include <concepts>
#include <cstdint>
#include <optional>

// Number and text conversions of the forms runtime.
//
// Two families: the lenient Val, which reads what it can and never fails, and the strict C*
// conversions, which throw vb::Error (Type mismatch, Overflow) where the runtime raises an
// error. Code that relies on a conversion failing uses the strict ones (or the try* forms that
// return std::nullopt instead of throwing).
namespace vb {

// ---- Lenient reading ---------------------------------------------------------------------

// The number at the start of s: blanks, tabs and line feeds anywhere are ignored, an optional
// sign, digits with one decimal point and an exponent (E or D), or "&H" hex / "&O" octal
// (up to 4 hex digits is a 16-bit value: "&HFFFF" is -1). Reading stops at the first other
// character; no number gives 0. Never throws: a value out of range gives 0.
double Val(const QString& s);

// ---- Strict conversions --------------------------------------------------------------------

// The whole text as a number (blanks around it allowed; decimal with '.', exponent, "&H"/"&O"),
// or nullopt when it is not one. No digit grouping, no currency sign.
std::optional<double> parseNumber(const QString& s);

// True when s (or the value) converts to a number.
bool IsNumeric(const QString& s);

// Rounding as the runtime's integer conversions do it: halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double v);
// Round(v, digits): halves to even at the given number of decimals (counted on the decimal
// text of v, so Round(2.675, 2) is 2.68 like 2.675 reads, not 2.67 like its binary value).
double Round(double v, int digits = 0);
// Int: the largest whole number not above v (Int(-2.5) = -3). Fix: drops the fraction.
double Int(double v);
double Fix(double v);

// CInt: 16-bit Integer (-32768..32767), CLng: 32-bit Long, both rounding halves to even.
// Throw vb::Error(errOverflow) out of range, vb::Error(errTypeMismatch) for text that is no
// number.
int CInt(double v);
int CInt(const QString& s);
std::int32_t CLng(double v);
std::int32_t CLng(const QString& s);
double CDbl(const QString& s);
float CSng(double v);
float CSng(const QString& s);
// "True"/"False" in any case, or a number (non-zero is True); other text throws Type mismatch.
bool CBool(const QString& s);
inline bool CBool(double v)
{
    return v != 0.0;
}

std::optional<int> tryCInt(const QString& s);
std::optional<std::int32_t> tryCLng(const QString& s);
std::optional<double> tryCDbl(const QString& s);
std::optional<bool> tryCBool(const QString& s);

// ---- Number text -----------------------------------------------------------------------------

// CStr of a number: "5", "-5", "0.5", "1.5E+20" (15 significant digits for a Double, 7 for a
// Single). CStr of a Boolean: "True" / "False".
QString CStr(double v);
QString CStr(float v);
QString CStr(long long v);
// Other whole-number types (int, long, std::size_t...) go through the long long form.
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, long long>) QString CStr(T v)
{
    return CStr(static_cast<long long>(v));
}
QString CStr(bool v);
QString CStr(const QString& s);
QString CStr(const char*) = delete; // spell text as QString

// Str: as CStr, with a blank in place of the sign for a value that is not negative and no
// zero before the decimal point (" 5", "-5", " .5").
QString Str(double v);
QString Str(float v);
QString Str(long long v);
// Other whole-number types (int, long, std::size_t...) go through the long long form.
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, long long>) QString Str(T v)
{
    return Str(static_cast<long long>(v));
}

// The text that writing a number to a text file puts down: Str plus a trailing blank
// (" 5 ", "-5 ", " 1200 ", " .5 ").
QString PrintNumber(double v);
QString PrintNumber(float v);
QString PrintNumber(long long v);
// Other whole-number types (int, long, std::size_t...) go through the long long form.
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, long long>) QString PrintNumber(T v)
{
    return PrintNumber(static_cast<long long>(v));
}

// One line as writing several items separated by ";" puts it down: texts as they are,
// numbers as PrintNumber, Booleans as "True"/"False". PrintText("w=", 5, "x") is "w= 5 x".
inline QString printItem(const QString& s)
{
    return s;
}
inline QString printItem(const char* s)
{
    return QString::fromUtf8(s);
}
inline QString printItem(bool b)
{
    return CStr(b);
}
inline QString printItem(float v)
{
    return PrintNumber(v);
}
inline QString printItem(double v)
{
    return PrintNumber(v);
}
template <std::integral T>
requires(!std::same_as<T, bool>) QString printItem(T v)
{
    return PrintNumber(static_cast<long long>(v));
}
template <typename... Items> QString PrintText(const Items&... items)
{
    QString line;
    ((line += printItem(items)), ...);
    return line;
}

// Hex digits in capitals; a negative value is written as its 16-bit form when it fits an
// Integer ("FFFF" for -1), else its 32-bit form. Oct likewise in octal.
QString Hex(long long v);
QString Oct(long long v);

// ---- Random numbers ----------------------------------------------------------------------

// The runtime's generator: without Randomize the same sequence comes every run.
// Rnd() gives the next value in [0, 1); Rnd(negative) restarts from a seed made of that value;
// Rnd(0) repeats the last value.
float Rnd();
float Rnd(float n);
// Mixes seed into the generator state (the runtime uses the Timer value when no seed is given).
void Randomize(double seed);
// Back to the state of a fresh process (tests).
void resetRnd();

} // namespace vb
