#pragma once

#include <QStringList>

namespace gdi {

// The font families to ask for when a program names a desktop font that this system does not
// have. The programs' layouts were measured with narrow sans-serif faces ("MS Sans Serif",
// "Tahoma", "Arial"); the metric-compatible Liberation faces keep captions inside the widths
// the layouts give them, where a wider face would clip them. The named face stays first, so an
// installed font of that name still wins.
QStringList fontFamiliesFor(const QString& name);

} // namespace gdi
