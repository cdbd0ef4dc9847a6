#include "platform/forms/font_info.h"

#include <QStringList>

#include "platform/gdi/font_names.h"

namespace forms {

QFont FontSpec::toQFont() const
{
    QFont f;
    const QString lower = Name.trimmed().toLower();
    const bool mono = lower == QLatin1String("courier new") || lower == QLatin1String("courier") ||
                      lower == QLatin1String("fixedsys");
    f.setStyleHint(mono ? QFont::Monospace : QFont::SansSerif);
    f.setFamilies(gdi::fontFamiliesFor(Name.isEmpty() ? QStringLiteral("MS Sans Serif") : Name));
    f.setPointSizeF(Size > 0 ? Size : 8.25);
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(Strikethrough);
    return f;
}

} // namespace forms
