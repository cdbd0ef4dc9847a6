#pragma once

#include <QFont>
#include <QString>

namespace forms {

// The Font of a form or control: what the programs read and set (Font.Name, .Size, .Bold...).
struct FontSpec {
    QString Name = QStringLiteral("MS Sans Serif");
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;

    bool operator==(const FontSpec&) const = default;

    // The Qt font that shows it. Names of fonts the desktop does not have fall back to its
    // usual sans-serif font.
    QFont toQFont() const;
};

} // namespace forms
