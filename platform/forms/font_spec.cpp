/*
 * Turns font settings into a QFont, picking substitute families by a case-insensitive match on the
 * name, then copying size and styles.
 */
#include "platform/forms/font_spec.h"

#include <QStringList>

namespace forms {

QFont FontSpec::toQFont() const
{
    QFont f;
    const QString lower = Name.toLower();
    if (lower == QLatin1String("ms sans serif") || lower == QLatin1String("microsoft sans serif") ||
        lower == QLatin1String("tahoma") || lower == QLatin1String("arial") || Name.isEmpty()) {
        f.setStyleHint(QFont::SansSerif);
        // Qt tries these in order, so an installed font of the requested name wins over the
        // substitutes.
        f.setFamilies(QStringList{Name, QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    } else if (lower == QLatin1String("courier new") || lower == QLatin1String("courier") ||
               lower == QLatin1String("fixedsys")) {
        f.setStyleHint(QFont::Monospace);
        f.setFamilies(
            QStringList{Name, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    } else {
        f.setFamily(Name);
    }
    // QFont refuses point sizes of zero or less, so a Size of 0 or -3 gives 8.25.
    f.setPointSizeF(Size > 0 ? Size : 8.25);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(Strikethrough);
    return f;
}

} // namespace forms
