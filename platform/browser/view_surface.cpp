// The drawing surface in a browser's view (view_surface.h): found, hidden and shown again. Kept
// apart from the engine's rest, which only says when.
#include "platform/browser/view_surface.h"

#include "platform/browser/browser_view.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <utility>

namespace browser {

namespace {

// A surface hidden while its view was resized (a window laid out before it is first shown) was
// left at its old place by the view's layout, which places only what is visible. Shown there,
// it would draw the page at the old size and again, 7-10 ms each, once the layout caught up on
// the next turn; given the layout's place first, it draws once.
void placeInView(QWidget* surface)
{
    const QWidget* view = surface->parentWidget();
    if (!view)
        return;
    QRect place = view->rect();
    if (const QLayout* l = view->layout())
        place = place.marginsRemoved(l->contentsMargins());
    if (surface->geometry() != place)
        surface->setGeometry(place);
}

} // namespace

QList<QWidget*> ViewSurface::widgets(const QWidget* view)
{
    QList<QWidget*> found;
    if (view)
        for (QWidget* w : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->inherits("QQuickWidget"))
                found.append(w);
    return found;
}

void ViewSurface::holdBack(const QWidget* view)
{
    // Hidden, the widget draws nothing, and the page's frames go no further than the engine's
    // own surface. It keeps the view's size, so the page stays laid out as it will be shown
    // (its sizes and scroll positions are the ones the program reads); a view that has never
    // been shown has the small size it waits at, and lays the page out again when shown. The
    // view's layout places only what is visible: a size the view takes meanwhile reaches the
    // surface when it is shown (placeInView).
    for (QWidget* w : widgets(view)) {
        if (w->isHidden())
            continue;
        w->hide();
        heldBack_.append(w);
    }
}

void ViewSurface::restore(const QWidget* view)
{
    // A surface whose first resize was held back out of sight gets it now: a hidden one when it
    // is shown, a shown one at once.
    QList<QWidget*> resizeNow;
    for (QWidget* w : widgets(view)) {
        if (!w->property(kFirstDrawHeld).toBool())
            continue;
        w->setProperty(kFirstDrawHeld, QVariant());
        if (w->isHidden())
            w->setAttribute(Qt::WA_PendingResizeEvent);
        else
            resizeNow.append(w);
    }
    for (QWidget* w : resizeNow) {
        QResizeEvent resized(w->size(), QSize());
        QCoreApplication::sendEvent(w, &resized);
    }
    // A surface held back out of sight is shown as it is, before its page is told it is seen.
    for (const QPointer<QWidget>& w : std::exchange(heldBack_, {}))
        if (w) {
            placeInView(w);
            w->show();
        }
}

} // namespace browser
