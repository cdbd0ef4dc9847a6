/*
 * Builds the search order for one requested face: the trimmed name itself, unless it is blank,
 * then three substitutes from a fixed-pitch, serif or sans-serif group chosen by the lower-cased
 * name.
 */
#include "platform/gdi/font_names.h"

namespace gdi {

QStringList fontFamiliesFor(const QString& name)
{
    const QString lower = name.trimmed().toLower();
    QStringList families;
    if (!name.trimmed().isEmpty())
        families << name.trimmed();
    if (lower == QLatin1String("courier new") || lower == QLatin1String("courier") ||
        lower == QLatin1String("fixedsys") || lower == QLatin1String("lucida console")) {
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono")
                 << QStringLiteral("Monospace");
    } else if (lower == QLatin1String("times new roman") || lower == QLatin1String("times") ||
               lower == QLatin1String("georgia")) {
        families << QStringLiteral("Liberation Serif") << QStringLiteral("DejaVu Serif")
                 << QStringLiteral("Serif");
    } else {
        // Blank and unlisted names end here, so the result is never empty: " Tahoma " gives Tahoma
        // and these three.
        families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans")
                 << QStringLiteral("Sans Serif");
    }
    return families;
}

} // namespace gdi
