#include "platform/forms/status_region.h"

#include <QAccessible>
#include <QWidget>

namespace forms {

StatusRegion::StatusRegion(ControlHost& host) : Control(host)
{
    setTabStop(false);
    if (host.isDesigning())
        attachWidgetLater();
    else {
        attachWidget(makeWidget());
        widgetAdopted();
    }
}

QWidget* StatusRegion::makeWidget()
{
    // A plain widget without a background paints nothing: what the controls below it show
    // stays as it is, and the pointer goes through to them.
    auto* w = new QWidget(Container()->hostWidget());
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setAutoFillBackground(false);
    w->setFocusPolicy(Qt::NoFocus);
    return w;
}

void StatusRegion::widgetAdopted()
{
    // Below its siblings: a look-up of what lies at a point finds the row's own controls.
    if (QWidget* w = widget())
        w->lower();
}

int StatusRegion::accessibleRole() const
{
    return QAccessible::StatusBar;
}

} // namespace forms
