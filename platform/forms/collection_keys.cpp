#include "platform/forms/collection_keys.h"

#include <algorithm>

namespace forms {

Error keyNotUniqueError()
{
    return Error(ccErrKeyNotUnique, QStringLiteral("Key is not unique in collection"));
}

Error elementNotFoundError()
{
    return Error(ccErrElementNotFound, QStringLiteral("Element not found"));
}

Error indexOutOfBoundsError()
{
    return Error(ccErrIndexOutOfBounds, QStringLiteral("Index out of bounds"));
}

Error invalidKeyError()
{
    return Error(ccErrInvalidKey, QStringLiteral("Invalid key"));
}

bool isNumericKey(const QString& key)
{
    const QString k = key.trimmed();
    // Most keys are text: a character no number can hold settles it without parsing, which
    // matters for lists of many long keys (the history display keys each row by its line). A
    // number is digits, sign, point and exponent, or a short "inf"/"nan" form.
    const bool numberCharsOnly = std::all_of(k.begin(), k.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
               c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('e') ||
               c == QLatin1Char('E');
    });
    if (!numberCharsOnly && k.size() > 9)
        return false;
    // Nor can a short key with a letter outside "infinity" and "nan" (a list keyed "s1", "s2",
    // ... checks each of its rows).
    const bool infOrNanChars = std::all_of(k.begin(), k.end(), [](QChar c) {
        const QChar l = c.toLower();
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
               c == QLatin1Char('-') || c == QLatin1Char('.') || l == QLatin1Char('e') ||
               l == QLatin1Char('i') || l == QLatin1Char('n') || l == QLatin1Char('f') ||
               l == QLatin1Char('t') || l == QLatin1Char('y') || l == QLatin1Char('a');
    });
    if (!infOrNanChars)
        return false;
    bool ok = false;
    k.toDouble(&ok);
    return ok;
}

} // namespace forms
