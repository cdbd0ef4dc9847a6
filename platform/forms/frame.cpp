#include "platform/forms/frame.h"

#include <QGroupBox>

#include "platform/forms/form.h"

namespace forms {

Frame::Frame(ControlHost& host) : Control(host)
{
    auto* g = new QGroupBox(host.hostWidget());
    g->setFocusPolicy(Qt::NoFocus);
    setTabStop(false);
    attachWidget(g);
}

Frame::~Frame()
{
    destroyChildren();
}

void Frame::ensureLoaded()
{
    if (Form* f = Parent())
        f->ensureLoaded();
}

void Frame::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    static_cast<QGroupBox*>(widget())->setTitle(c);
}

void Frame::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    static_cast<QGroupBox*>(widget())->setFlat(v == 0);
}

void Frame::applyColors()
{
    QWidget* w = widget();
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(BackColor()));
    pal.setColor(QPalette::WindowText, toQColor(ForeColor()));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void Frame::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Frame*>(&other)) {
        setCaption(o->caption_);
        setBorderStyle(o->borderStyle_);
    }
}

} // namespace forms
