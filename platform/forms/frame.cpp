#include "platform/forms/frame.h"

#include <QGroupBox>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <algorithm>

#include "platform/forms/form.h"

namespace forms {

namespace {

// The group box painted in bands of rows. The style draws a frame's border and inside as a
// picture stretched over the frame's whole height, and Qt's raster engine hands a fill of more
// than about a hundred rows to its pool of threads in pieces, however little of it the paint's
// region keeps: a page frame whose inside lies under the browsers waited on those threads for
// the thin ring around the page (1-4 ms at a further window's first paint on a busy machine,
// most of it waking the threads). Clipped to bands of fewer rows, the same drawing stays on this
// thread, pixel for pixel as before.
class GroupBoxWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Qt splits a fill of 96 spans or more (a span a row here).
        constexpr int kBandRows = 95;
        QStylePainter p(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QRect bounds = e->region().boundingRect();
        for (int y = bounds.top(); y <= bounds.bottom(); y += kBandRows) {
            p.setClipRect(QRect(bounds.left(), y, bounds.width(),
                                std::min(kBandRows, bounds.bottom() + 1 - y)));
            p.drawComplexControl(QStyle::CC_GroupBox, option);
        }
    }
};

} // namespace

Frame::Frame(ControlHost& host) : Control(host)
{
    auto* g = new GroupBoxWidget(host.hostWidget());
    g->setFocusPolicy(Qt::NoFocus);
    // A frame raises MouseMove as the pointer passes over it, not only while a button is held.
    g->setMouseTracking(true);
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
    refreshAccessibleName();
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
