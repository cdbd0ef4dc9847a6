#include "platform/forms/snapshot.h"

#include <QPixmap>
#include <QWidget>

#include "platform/forms/control.h"

namespace forms {

QImage grabControl(const Control& control)
{
    QWidget* w = control.widget();
    return w ? w->grab().toImage() : QImage();
}

} // namespace forms
