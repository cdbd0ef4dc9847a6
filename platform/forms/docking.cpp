#include "platform/forms/docking.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/forms/control.h"

namespace forms {

namespace {

class ResizeWatcher : public QObject {
public:
    ResizeWatcher(std::function<void()> fn, QObject* parent) : QObject(parent), fn_(std::move(fn))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            fn_();
        return false;
    }

private:
    std::function<void()> fn_;
};

} // namespace

void dockToEdge(Control& c, int align, bool keepLeft)
{
    ControlHost* h = c.Container();
    if (align == 0 || !h)
        return;
    QWidget* parent = h->hostWidget();
    if (!parent)
        return;
    const double cw = h->pixelsToWidth(parent->width());
    const double ch = h->pixelsToHeight(parent->height());
    const double x0 = h->pixelsToX(0), y0 = h->pixelsToY(0);
    const double left = keepLeft ? c.Left() : x0;
    switch (align) {
    case 1:
        c.Move(left, y0, cw, c.Height());
        break;
    case 2:
        c.Move(left, y0 + ch - c.Height(), cw, c.Height());
        break;
    case 3:
        c.Move(x0, y0, c.Width(), ch);
        break;
    case 4:
        c.Move(x0 + cw - c.Width(), y0, c.Width(), ch);
        break;
    default:
        break;
    }
}

QObject* watchContainerResizes(Control& c, std::function<void()> fn)
{
    ControlHost* h = c.Container();
    QWidget* parent = h ? h->hostWidget() : nullptr;
    if (!parent)
        return nullptr;
    auto* w = new ResizeWatcher(std::move(fn), parent);
    parent->installEventFilter(w);
    return w;
}

} // namespace forms
