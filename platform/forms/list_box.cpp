#include "platform/forms/list_box.h"

#include <QListWidget>
#include <QScrollBar>
#include <iterator>
#include <vector>

#include "platform/forms/list_items.h"

namespace forms {

using detail::kItemDataRole;

// A list whose widget waits keeps its items (text and ItemData) until the widget takes them.
// It has no current row and nothing selected: whatever would set one makes the widget first, so
// that the row, the selection and what the list shows are Qt's own.
struct ListBox::Waiting {
    std::vector<std::unique_ptr<QListWidgetItem>> items;
};

namespace {

QAbstractItemView::SelectionMode selectionModeOf(int multiSelect)
{
    return multiSelect == 0   ? QAbstractItemView::SingleSelection
           : multiSelect == 1 ? QAbstractItemView::MultiSelection
                              : QAbstractItemView::ExtendedSelection;
}

} // namespace

ListBox::ListBox(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    // A window's design makes three list boxes and leaves them hidden (the drop-down list, the
    // typed addresses, the notices), each a scroll area of six widgets that a further window
    // seldom shows: their widgets wait until first shown.
    if (host.isDesigning()) {
        waiting_ = std::make_unique<Waiting>();
        attachWidgetLater();
        return;
    }
    attachWidget(makeWidget());
    widgetAdopted();
}

ListBox::~ListBox() = default;

QWidget* ListBox::makeWidget()
{
    auto* l = new QListWidget(Container()->hostWidget());
    l->setSelectionMode(selectionModeOf(multiSelect_));
    l->setUniformItemSizes(true);
    if (waiting_) {
        for (auto& it : waiting_->items)
            l->addItem(it.release());
        waiting_.reset();
    }
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this] {
        if (!changingByCode())
            Click.raise();
    });
    QObject::connect(l->verticalScrollBar(), &QScrollBar::valueChanged, l, [this] {
        if (!changingByCode())
            Scroll.raise();
    });
    return l;
}

void ListBox::widgetAdopted()
{
    watchWidget(list()->viewport());
}

QListWidget* ListBox::list() const
{
    return static_cast<QListWidget*>(widget());
}

QListWidget* ListBox::madeList()
{
    ensureWidget();
    return list();
}

int ListBox::count() const
{
    return waiting_ ? int(waiting_->items.size()) : list()->count();
}

QListWidgetItem* ListBox::item(int index) const
{
    return waiting_ ? waiting_->items[std::size_t(index)].get() : list()->item(index);
}

void ListBox::checkIndex(int index) const
{
    detail::checkItemIndex(index, count());
}

void ListBox::AddItem(const QString& item, int index)
{
    const int at = detail::addItemPosition(count(), index, sorted_, item,
                                           [this](int i) { return this->item(i)->text(); });
    auto* it = new QListWidgetItem(item);
    it->setData(kItemDataRole, 0);
    if (waiting_) {
        waiting_->items.insert(waiting_->items.begin() + at, std::unique_ptr<QListWidgetItem>(it));
    } else {
        ByCode guard(*this);
        list()->insertItem(at, it);
    }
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
    if (waiting_) {
        for (const QString& text : items)
            waiting_->items.push_back(std::make_unique<QListWidgetItem>(text));
        newIndex_ = count() - 1;
        return;
    }
    // One insertion into the model for the whole run: the view lays itself out once, not once
    // per item.
    QListWidget* l = list();
    ByCode guard(*this);
    l->addItems(items);
    newIndex_ = l->count() - 1;
}

QStringList ListBox::Items() const
{
    QStringList out;
    const int n = count();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << item(i)->text();
    return out;
}

void ListBox::RemoveItem(int index)
{
    detail::checkItemToRemove(index, count());
    if (waiting_) {
        waiting_->items.erase(waiting_->items.begin() + index);
        return;
    }
    ByCode guard(*this);
    delete list()->takeItem(index);
}

void ListBox::Clear()
{
    if (waiting_) {
        waiting_->items.clear();
    } else {
        ByCode guard(*this);
        list()->clear();
    }
    newIndex_ = -1;
}

QString ListBox::List(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    return item(index)->text();
}

void ListBox::setList(int index, const QString& text)
{
    checkIndex(index);
    item(index)->setText(text);
}

int ListBox::ListCount() const
{
    return count();
}

int ListBox::ListIndex() const
{
    return waiting_ ? -1 : list()->currentRow();
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw Error(380, QStringLiteral("Invalid property value"));
    if (waiting_ && index < 0)
        return; // no current row to clear
    QListWidget* l = madeList();
    if (!l || (index == l->currentRow() && (index < 0 || l->item(index)->isSelected())))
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
    return item(index)->data(kItemDataRole).toLongLong();
}

void ListBox::setItemData(int index, long value)
{
    checkIndex(index);
    item(index)->setData(kItemDataRole, qlonglong(value));
}

bool ListBox::Selected(int index) const
{
    checkIndex(index);
    return !waiting_ && list()->item(index)->isSelected();
}

void ListBox::setSelected(int index, bool v)
{
    checkIndex(index);
    if (waiting_ && !v)
        return; // nothing is selected yet
    QListWidget* l = madeList();
    if (!l || l->item(index)->isSelected() == v)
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
    return waiting_ ? 0 : int(list()->selectedItems().size());
}

void ListBox::setMultiSelect(int v)
{
    if (v == multiSelect_ || v < 0 || v > 2)
        return;
    multiSelect_ = v;
    if (QListWidget* l = list())
        l->setSelectionMode(selectionModeOf(v));
}

int ListBox::TopIndex() const
{
    QListWidget* l = const_cast<ListBox*>(this)->madeList();
    if (!l || l->count() == 0)
        return 0;
    const int row = l->indexAt(QPoint(2, 2)).row();
    return row < 0 ? 0 : row;
}

void ListBox::setTopIndex(int index)
{
    if (index < 0 || index >= count())
        throw Error(380, QStringLiteral("Invalid property value"));
    QListWidget* l = madeList();
    if (!l)
        return;
    ByCode guard(*this);
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}

QString ListBox::Text() const
{
    const int i = ListIndex();
    return i < 0 ? QString() : item(i)->text();
}

int ListBox::ItemFromPoint(double x, double y) const
{
    QListWidget* l = const_cast<ListBox*>(this)->madeList();
    if (!l)
        return -1;
    const QPoint p(int(Container()->widthToPixels(x)), int(Container()->heightToPixels(y)));
    const QPoint inViewport = l->viewport()->mapFrom(l, p);
    const QModelIndex i = l->indexAt(inViewport);
    return i.isValid() ? i.row() : -1;
}

int ListBox::VisibleRows() const
{
    QListWidget* l = const_cast<ListBox*>(this)->madeList();
    if (!l)
        return 0;
    const int rowH = l->count() ? l->sizeHintForRow(0) : l->fontMetrics().height();
    return rowH > 0 ? l->viewport()->height() / rowH : 0;
}

void ListBox::applyColors()
{
    QListWidget* l = list();
    if (!l)
        return;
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
