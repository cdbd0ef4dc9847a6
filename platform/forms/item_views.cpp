#include "platform/forms/item_views.h"

#include <QMouseEvent>
#include <QTreeWidget>

#include "platform/forms/colors.h"
#include "platform/forms/control.h"
#include "platform/forms/units.h"

namespace forms::detail {

void applyViewportColors(QTreeView* view, win::ColorValue back, win::ColorValue fore)
{
    if (!view)
        return;
    QPalette pal = view->viewport()->palette();
    pal.setColor(QPalette::Base, toQColor(back));
    pal.setColor(QPalette::Text, toQColor(fore));
    view->viewport()->setPalette(pal);
}

QMouseEvent* leftPressOnRows(QTreeView* view, QObject* watched, QEvent* e, bool swallowed)
{
    if (swallowed || !view || watched != view->viewport() || e->type() != QEvent::MouseButtonPress)
        return nullptr;
    auto* me = static_cast<QMouseEvent*>(e);
    return me->button() == Qt::LeftButton ? me : nullptr;
}

QPoint rowsPoint(const Control& c, QTreeView* view, double x, double y)
{
    const QPoint inView(roundHalfEven(c.Container()->widthToPixels(x)),
                        roundHalfEven(c.Container()->heightToPixels(y)));
    return view->viewport()->mapFrom(view, inView);
}

void makeCurrent(QTreeWidget* view, QTreeWidgetItem* item, bool keepOthers)
{
    if (!item) {
        view->clearSelection();
        view->setCurrentItem(nullptr);
        return;
    }
    if (!keepOthers)
        view->clearSelection();
    view->setCurrentItem(item);
    item->setSelected(true);
}

KeepSelection::KeepSelection(QTreeWidget* view) : view_(view), current_(view->currentItem())
{
    for (QTreeWidgetItem* s : view->selectedItems())
        selected_.push_back(s);
}

KeepSelection::~KeepSelection()
{
    // A single-selection view whose current row is taken out selects the row it moves to (the
    // parent, when its last child went): only the rows kept are selected again.
    view_->clearSelection();
    if (current_ && view_->currentItem() != current_)
        view_->setCurrentItem(current_, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* s : selected_)
        s->setSelected(true);
}

} // namespace forms::detail
