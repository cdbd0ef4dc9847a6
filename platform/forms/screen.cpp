#include "platform/forms/screen.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "platform/forms/form.h"

namespace forms {

ScreenObject& Screen()
{
    static ScreenObject s;
    return s;
}

double ScreenObject::Width() const
{
    if (override_.Width > 0)
        return override_.Width;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * 15.0 : 0;
}

double ScreenObject::Height() const
{
    if (override_.Width > 0)
        return override_.Height;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() * 15.0 : 0;
}

ScreenRect ScreenObject::WorkArea() const
{
    if (override_.Width > 0)
        return override_;
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {};
    const QRect a = s->availableGeometry();
    return {a.left() * 15.0, a.top() * 15.0, a.width() * 15.0, a.height() * 15.0};
}

void ScreenObject::overrideSizeForTests(double width, double height)
{
    override_ = width > 0 ? ScreenRect{0, 0, width, height} : ScreenRect{};
}

void ScreenObject::setMousePointer(int v)
{
    if (v == mousePointer_)
        return;
    mousePointer_ = v;
    if (overridden_) {
        QApplication::restoreOverrideCursor();
        overridden_ = false;
    }
    if (v == vbDefault)
        return;
    QCursor c(Qt::ArrowCursor);
    switch (v) {
    case vbHourglass:
        c = QCursor(Qt::WaitCursor);
        break;
    case vbArrowHourglass:
        c = QCursor(Qt::BusyCursor);
        break;
    case vbCrosshair:
        c = QCursor(Qt::CrossCursor);
        break;
    case vbIbeam:
        c = QCursor(Qt::IBeamCursor);
        break;
    case vbNoDrop:
        c = QCursor(Qt::ForbiddenCursor);
        break;
    case vbSizeAll:
    case vbSizePointer:
        c = QCursor(Qt::SizeAllCursor);
        break;
    case vbSizeWE:
        c = QCursor(Qt::SizeHorCursor);
        break;
    case vbSizeNS:
        c = QCursor(Qt::SizeVerCursor);
        break;
    case vbCustom:
        if (!mouseIcon_.isNull())
            c = QCursor(QPixmap::fromImage(mouseIcon_));
        break;
    default:
        break;
    }
    QApplication::setOverrideCursor(c);
    overridden_ = true;
}

void ScreenObject::setMouseIcon(const QImage& icon)
{
    mouseIcon_ = icon;
    if (mousePointer_ == vbCustom) {
        mousePointer_ = vbDefault;
        setMousePointer(vbCustom);
    }
}

Form* ScreenObject::ActiveForm() const
{
    return detail::activeFormOrNull();
}

Control* ScreenObject::ActiveControl() const
{
    Form* f = ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

} // namespace forms
