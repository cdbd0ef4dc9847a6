#include "platform/forms/list_box.h"

#include <QListWidget>
#include <QScrollBar>

#include "platform/forms/list_items.h"

namespace forms {

using detail::kItemDataRole;

ListBox::ListBox(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    auto* l = new QListWidget(host.hostWidget());
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformItemSizes(true);
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        if (!changingByCode())
            Click.raise();
    });
    QObject::connect(l->verticalScrollBar(), &QScrollBar::valueChanged, l, [this] {
        if (!changingByCode())
            Scroll.raise();
    });
    attachWidget(l);
    watchWidget(l->viewport());
}

QListWidget* ListBox::list() const
{
    return static_cast<QListWidget*>(widget());
}

void ListBox::checkIndex(int index) const
{
    detail::checkItemIndex(index, list()->count());
}

void ListBox::AddItem(const QString& item, int index)
{
    QListWidget* l = list();
    const int at = detail::addItemPosition(l->count(), index, sorted_, item,
                                           [l](int i) { return l->item(i)->text(); });
    ByCode guard(*this);
    auto* it = new QListWidgetItem(item);
    it->setData(kItemDataRole, 0);
    l->insertItem(at, it);
    newIndex_ = at;
}

void ListBox::AddItems(const QStringList& items)
{
    if (sorted_) {
        for (const QString& item : items)
            AddItem(item);
        return;
    }
    if (items.isEmpty())
        return;
    // One insertion into the model for the whole run: the view lays itself out once, not once
    // per item.
    QListWidget* l = list();
    ByCode guard(*this);
    l->addItems(items);
    newIndex_ = l->count() - 1;
}

QStringList ListBox::Items() const
{
    QListWidget* l = list();
    QStringList out;
    const int n = l->count();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << l->item(i)->text();
    return out;
}

void ListBox::RemoveItem(int index)
{
    QListWidget* l = list();
    detail::checkItemToRemove(index, l->count());
    ByCode guard(*this);
    delete l->takeItem(index);
}

void ListBox::Clear()
{
    ByCode guard(*this);
    list()->clear();
    newIndex_ = -1;
}

QString ListBox::List(int index) const
{
    if (index < 0 || index >= list()->count())
        return QString();
    return list()->item(index)->text();
}

void ListBox::setList(int index, const QString& text)
{
    checkIndex(index);
    list()->item(index)->setText(text);
}

int ListBox::ListCount() const
{
    return list()->count();
}

int ListBox::ListIndex() const
{
    return list()->currentRow();
}

void ListBox::setListIndex(int index)
{
    QListWidget* l = list();
    if (index < -1 || index >= l->count())
        throw Error(380, QStringLiteral("Invalid property value"));
    if (index == l->currentRow() && (index < 0 || l->item(index)->isSelected()))
        return;
    {
        ByCode guard(*this);
        if (index < 0) {
            l->clearSelection();
            l->setCurrentRow(-1);
        } else if (multiSelect_ == 0) {
            l->setCurrentRow(index);
        } else {
            // In a multi-select list ListIndex moves the focus row and selects it.
            l->setCurrentRow(index, QItemSelectionModel::Select);
        }
    }
    Click.raise();
}

long ListBox::ItemData(int index) const
{
    checkIndex(index);
    return list()->item(index)->data(kItemDataRole).toLongLong();
}

void ListBox::setItemData(int index, long value)
{
    checkIndex(index);
    list()->item(index)->setData(kItemDataRole, qlonglong(value));
}

bool ListBox::Selected(int index) const
{
    checkIndex(index);
    return list()->item(index)->isSelected();
}

void ListBox::setSelected(int index, bool v)
{
    checkIndex(index);
    QListWidget* l = list();
    if (l->item(index)->isSelected() == v)
        return;
    {
        ByCode guard(*this);
        if (multiSelect_ == 0) {
            if (v)
                l->setCurrentRow(index);
            else
                l->clearSelection();
        } else {
            l->item(index)->setSelected(v);
            if (v)
                l->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        }
    }
    Click.raise();
}

int ListBox::SelCount() const
{
    return int(list()->selectedItems().size());
}

void ListBox::setMultiSelect(int v)
{
    if (v == multiSelect_ || v < 0 || v > 2)
        return;
    multiSelect_ = v;
    list()->setSelectionMode(v == 0   ? QAbstractItemView::SingleSelection
                             : v == 1 ? QAbstractItemView::MultiSelection
                                      : QAbstractItemView::ExtendedSelection);
}

int ListBox::TopIndex() const
{
    QListWidget* l = list();
    if (l->count() == 0)
        return 0;
    const int row = l->indexAt(QPoint(2, 2)).row();
    return row < 0 ? 0 : row;
}

void ListBox::setTopIndex(int index)
{
    QListWidget* l = list();
    if (index < 0 || index >= l->count())
        throw Error(380, QStringLiteral("Invalid property value"));
    ByCode guard(*this);
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

QString ListBox::Text() const
{
    const int i = list()->currentRow();
    return i < 0 ? QString() : list()->item(i)->text();
}

int ListBox::ItemFromPoint(double x, double y) const
{
    QListWidget* l = list();
    const QPoint p(int(Container()->widthToPixels(x)), int(Container()->heightToPixels(y)));
    const QPoint inViewport = l->viewport()->mapFrom(l, p);
    const QModelIndex i = l->indexAt(inViewport);
    return i.isValid() ? i.row() : -1;
}

int ListBox::VisibleRows() const
{
    QListWidget* l = list();
    const int rowH = l->count() ? l->sizeHintForRow(0) : l->fontMetrics().height();
    return rowH > 0 ? l->viewport()->height() / rowH : 0;
}

void ListBox::applyColors()
{
    QListWidget* l = list();
    QPalette pal = l->palette();
    pal.setColor(QPalette::Base, toQColor(BackColor()));
    pal.setColor(QPalette::Text, toQColor(ForeColor()));
    l->setPalette(pal);
}

void ListBox::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const ListBox*>(&other)) {
        setMultiSelect(o->multiSelect_);
        setSorted(o->sorted_);
    }
}

} // namespace forms
