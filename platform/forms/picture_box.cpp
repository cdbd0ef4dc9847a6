#include "platform/forms/picture_box.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include "platform/forms/docking.h"
#include "platform/forms/form.h"
#include "platform/forms/units.h"

namespace forms {

PictureBox::PictureBox(ControlHost& host) : SurfaceControl(host)
{
    auto* frame = new QFrame(host.hostWidget());
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setLineWidth(2);
    client_ = new detail::SurfaceClientWidget(this, frame);
    attachWidget(frame);
    watchWidget(client_);
    layoutClient();
    watchSystemColours();
}

PictureBox::~PictureBox()
{
    detachClient();
    destroyChildren();
}

void PictureBox::retire()
{
    Control::retire();
    detachClient();
    delete dockWatcher_;
    dockWatcher_ = nullptr;
}

void PictureBox::ensureLoaded()
{
    if (Form* f = Parent())
        f->ensureLoaded();
}

int PictureBox::borderWidth() const
{
    if (borderStyle_ == 0)
        return 0;
    return appearance_ == 1 ? 2 : 1;
}

QSize PictureBox::surfaceClientPixels() const
{
    const int b = borderWidth();
    return QSize(std::max(0, pixelWidth() - 2 * b), std::max(0, pixelHeight() - 2 * b));
}

void PictureBox::layoutClient()
{
    auto* frame = static_cast<QFrame*>(widget());
    if (!frame || !client_)
        return;
    if (borderStyle_ == 0)
        frame->setFrameStyle(QFrame::NoFrame);
    else if (appearance_ == 1)
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    else
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(borderWidth() > 1 ? 2 : 1);
    const int b = borderWidth();
    client_->setGeometry(b, b, std::max(0, frame->width() - 2 * b),
                         std::max(0, frame->height() - 2 * b));
}

void PictureBox::sizeChanged()
{
    layoutClient();
    Resize.raise();
}

void PictureBox::paintClient(QPainter& p)
{
    raisePaint();
    paintSurface(p);
}

void PictureBox::setPicture(const QImage& p)
{
    picture_ = p;
    if (autoSize_ && !p.isNull()) {
        const int b = borderWidth();
        setWidth(Container()->pixelsToWidth(p.width() + 2 * b));
        setHeight(Container()->pixelsToHeight(p.height() + 2 * b));
    }
    surfaceChanged();
    Change.raise();
}

void PictureBox::setAutoSize(bool v)
{
    if (v == autoSize_)
        return;
    autoSize_ = v;
    if (v && !picture_.isNull())
        setPicture(picture_);
}

void PictureBox::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    layoutClient();
}

void PictureBox::setAppearance(int v)
{
    if (v == appearance_)
        return;
    appearance_ = v;
    layoutClient();
}

void PictureBox::setAlign(int v)
{
    if (v == align_ || v < 0 || v > 4)
        return;
    align_ = v;
    if (v != 0 && !dockWatcher_)
        dockWatcher_ = watchContainerResizes(*this, [this] { dock(); });
    dock();
}

void PictureBox::dock()
{
    dockToEdge(*this, align_);
}

void PictureBox::applyColors()
{
    // The surface paints BackColor itself.
    surfaceChanged();
    if (QWidget* w = widget()) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, toQColor(BackColor()));
        w->setPalette(pal);
    }
}

void PictureBox::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const PictureBox*>(&other)) {
        setBorderStyle(o->borderStyle_);
        setAppearance(o->appearance_);
        setAutoRedraw(o->AutoRedraw());
        setScaleMode(o->ScaleMode());
        setPicture(o->picture_);
        setAutoSize(o->autoSize_);
    }
}

} // namespace forms
