#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace forms {

// The widths of a bar's captions in its font, kept. A bar is laid out again at every button or
// band added, shown or renamed, and a window's layout passes lay its bars out dozens of times
// before its first paint: shaping every caption each time was most of the cost.
class CaptionWidths {
public:
    // The font the widths are in; those kept for another font are forgotten. Called once a
    // layout, not once a caption: comparing fonts is dearer than the look-up.
    void use(const QFont& font);
    // The width of caption in that font; 0 for an empty caption.
    int width(const QString& caption);

private:
    QFont font_;
    QHash<QString, int> widths_;
};

} // namespace forms
