#include "platform/forms/docking.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/cool_bar.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/toolbar.h"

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

// The edge a control is docked at (0 for none, or a kind of control that cannot dock).
int dockedEdge(const Control& c)
{
    if (const auto* t = dynamic_cast<const Toolbar*>(&c))
        return t->Align();
    if (const auto* b = dynamic_cast<const CoolBar*>(&c))
        return b->Align();
    if (const auto* p = dynamic_cast<const PictureBox*>(&c))
        return p->Align();
    return 0;
}

// The band between the shown top and bottom docked controls of c's container, as the top and
// bottom of the room a side control gets. A top or bottom bar parked beside the client area
// (moved off to the right) takes no room.
void sideBand(const Control& c, double x0, double y0, double cw, double ch, double& top,
              double& bottom)
{
    top = y0;
    bottom = y0 + ch;
    for (const Control* o : c.Container()->containedControls()) {
        if (o == &c || !o->Visible())
            continue;
        const int edge = dockedEdge(*o);
        if (edge != 1 && edge != 2)
            continue;
        if (o->Left() >= x0 + cw || o->Left() + o->Width() <= x0)
            continue;
        if (edge == 1)
            top = std::max(top, o->Top() + o->Height());
        else
            bottom = std::min(bottom, o->Top());
    }
    bottom = std::max(bottom, top);
}

} // namespace

void redockSideControls(ControlHost& host)
{
    // Copied: docking moves controls, which may reorder the host's list.
    const std::vector<Control*> controls = host.containedControls();
    for (Control* o : controls)
        if (const int edge = dockedEdge(*o); edge == 3 || edge == 4)
            dockToEdge(*o, edge);
}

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
    double top = y0, bottom = y0 + ch;
    if (align == 3 || align == 4)
        sideBand(c, x0, y0, cw, ch, top, bottom);
    switch (align) {
    case 1:
        c.Move(left, y0, cw, c.Height());
        break;
    case 2:
        c.Move(left, y0 + ch - c.Height(), cw, c.Height());
        break;
    case 3:
        c.Move(x0, top, c.Width(), bottom - top);
        break;
    case 4:
        c.Move(x0 + cw - c.Width(), top, c.Width(), bottom - top);
        break;
    default:
        break;
    }
    if (align == 1 || align == 2)
        redockSideControls(*h);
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
