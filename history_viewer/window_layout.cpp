/*
 * Turns a control's geometry at load into tag text and back, then scales it from those load
 * values, so repeated resizes never add up rounding errors.
 */
#include "history_viewer/window_layout.h"

#include <QStringList>
#include <algorithm>

namespace lindhop {

QString layoutTag(double left, double top, double width, double height,
                  std::optional<double> fontSize)
{
    QString tag;
    for (double v : {left, top, width, height})
        tag += QString::number(v, 'g', 15) + QLatin1Char(' ');
    if (fontSize)
        tag += QString::number(*fontSize, 'g', 15) + QLatin1Char(' ');
    return tag;
}

TagLayout parseLayoutTag(const QString& tag)
{
    const QStringList parts = tag.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double values[5] = {0, 0, 0, 0, 0};
    // Numbers past the fifth are ignored, and missing ones keep their 0.
    for (int i = 0; i < 5 && i < parts.size(); ++i) {
        bool ok = false;
        const double v = parts[i].toDouble(&ok);
        values[i] = ok ? v : 0;
    }
    return TagLayout{values[0], values[1], values[2], values[3], values[4]};
}

TagLayout scaledLayout(const TagLayout& atLoad, double xs, double ys)
{
    // With xs 2 and ys 1.5, a 100 by 100 control becomes 200 by 150 and font size 8 becomes 12.
    return TagLayout{atLoad.left * xs, atLoad.top * ys, atLoad.width * xs, atLoad.height * ys,
                     atLoad.fontSize * std::min(xs, ys)};
}

} // namespace lindhop
