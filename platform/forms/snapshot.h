#pragma once

#include <QImage>

namespace forms {

class Control;

// What a control shows on screen now, its contained windows included, at its size in pixels; a
// null image when it has no window yet.
QImage grabControl(const Control& control);

} // namespace forms
