#include "platform/forms/surface_control.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

namespace detail {

SurfaceClientWidget::SurfaceClientWidget(SurfaceControl* owner, QWidget* parent)
    : QWidget(parent), owner_(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceClientWidget::paintEvent(QPaintEvent*)
{
    if (!owner_)
        return;
    QPainter p(this);
    owner_->paintClient(p);
}

void SurfaceClientWidget::mousePressEvent(QMouseEvent* e)
{
    e->accept();
}

void SurfaceClientWidget::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}

void SurfaceClientWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
}

void SurfaceClientWidget::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
}

} // namespace detail

// The client is the control's widget or a child of it: when a container's widget went first
// (a form's controls go in the reverse of their order in it), the client went with it.
void SurfaceControl::detachClient()
{
    if (client_ && widget())
        client_->owner_ = nullptr;
}

void SurfaceControl::raisePaint()
{
    painting_ = true;
    if (!AutoRedraw() && Paint.hasHandlers()) {
        clearBacking();
        Paint.raise();
    }
    painting_ = false;
}

void SurfaceControl::surfaceChanged()
{
    if (client_ && widget() && !painting_ && client_->isVisible())
        client_->update();
}

} // namespace forms
