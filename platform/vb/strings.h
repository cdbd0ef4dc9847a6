#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The string functions of the forms runtime, with its rules: positions count from 1, 0 means
// "not found", and arguments out of range never crash. Where the runtime would raise an error
// (a negative length, a start position below 1) these return the empty text or 0 instead, so a
// caller that guards each step simply gets nothing.
namespace vb {

// How two texts are compared: Binary is exact (case counts), Text ignores case.
enum class Compare { Binary = 0, Text = 1 };

constexpr Compare vbBinaryCompare = Compare::Binary;
constexpr Compare vbTextCompare = Compare::Text;

// Number of characters.
inline int Len(const QString& s)
{
    return int(s.size());
}

// The first n characters; the whole text when n >= Len; "" when n <= 0.
QString Left(const QString& s, int n);
// The last n characters; the whole text when n >= Len; "" when n <= 0.
QString Right(const QString& s, int n);
// From position start (1-based) to the end; "" when start is past the end or below 1.
QString Mid(const QString& s, int start);
// At most length characters from position start; "" when start is past the end, start < 1
// or length < 0.
QString Mid(const QString& s, int start, int length);

// Position (1-based) of find in s, searching from position start; 0 when absent. An empty
// find gives start (when start is within s); an empty s gives 0; start < 1 gives 0.
int InStr(const QString& s, const QString& find, Compare compare = Compare::Binary);
int InStr(int start, const QString& s, const QString& find, Compare compare = Compare::Binary);
// Position (1-based) of the last find in s that ends at or before position start (-1 = the
// end of s); 0 when absent or when start is past the end.
int InStrRev(const QString& s, const QString& find, int start = -1,
             Compare compare = Compare::Binary);

QString UCase(const QString& s);
QString LCase(const QString& s);

// Remove blanks (character 32 only; tabs and line ends stay, as in the runtime).
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Trim(const QString& s);

// Replaces find by with in s. As in the runtime, the result starts at position start (the
// part before it is dropped) and count limits the replacements (-1 = all). An empty find
// gives s from start unchanged; start < 1 gives "".
QString Replace(const QString& s, const QString& find, const QString& with, int start = 1,
                int count = -1, Compare compare = Compare::Binary);

// Splits s at every delimiter. An empty s gives an empty list; an empty delimiter gives a list
// with s as its only element; limit > 0 caps the number of parts (the last holds the rest).
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "), int limit = -1,
                  Compare compare = Compare::Binary);
QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));

// n blanks ("" when n <= 0).
QString Space(int n);
// n copies of ch ("" when n <= 0); the runtime's String(n, ch).
QString StringOf(int n, QChar ch);
// n copies of the first character of s ("" when s is empty or n <= 0).
QString StringOf(int n, const QString& s);

// The character for a code in the Windows-1252 code page (0-255), as Chr does on the systems
// these programs come from; codes outside 0-255 give "".
QString Chr(int code);
// The character for a Unicode code point; "" when out of range.
QString ChrW(int code);
// The Windows-1252 code of the first character; a character outside that code page gives 63
// ("?"); an empty text gives 0 (where the runtime raises an error).
int Asc(const QString& s);
// The Unicode code of the first character; 0 for an empty text.
int AscW(const QString& s);

// -1, 0 or 1 as a sorts before, equal to or after b.
int StrComp(const QString& a, const QString& b, Compare compare = Compare::Binary);
QString StrReverse(const QString& s);

// Windows-1252 <-> Unicode for one byte/character (bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to
// the control characters of the same code, as Windows does).
QChar cp1252ToUnicode(unsigned char byte);
// The byte for a character, or -1 when it has none in Windows-1252.
int unicodeToCp1252(QChar ch);

} // namespace vb
