#pragma once

#include <memory>

#include "platform/forms/control.h"

class QListWidget;
class QListWidgetItem;

namespace forms {

// The ListBox. Click is raised when the user changes the selection and when code sets ListIndex
// or Selected to a new value (once each). MultiSelect: 0 none, 1 simple, 2 extended.
class ListBox : public Control {
public:
    explicit ListBox(ControlHost& host);
    ~ListBox() override;

    void AddItem(const QString& item, int index = -1);
    // Appends many items at once, as AddItem would one by one (each in its sorted place when
    // Sorted is on); NewIndex is the last one's.
    void AddItems(const QStringList& items);
    // The texts of all items, in order.
    QStringList Items() const;
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    int NewIndex() const { return newIndex_; }
    long ItemData(int index) const;
    void setItemData(int index, long value);
    bool Selected(int index) const;
    void setSelected(int index, bool v);
    int SelCount() const;
    int MultiSelect() const { return multiSelect_; }
    void setMultiSelect(int v);
    bool Sorted() const { return sorted_; }
    void setSorted(bool v) { sorted_ = v; }
    int TopIndex() const;
    void setTopIndex(int index);
    // The text of the selected item ("" when none).
    QString Text() const;
    // The item under a point in the control's scale, or -1 (the item-from-point message).
    int ItemFromPoint(double x, double y) const;
    // Rows that fit in the box.
    int VisibleRows() const;

    Event<> Scroll{this, "Scroll"};
    Event<int&> ItemCheck{this, "ItemCheck"};

    void copyDesignFrom(const ControlBase& other) override;

protected:
    QWidget* makeWidget() override;
    void widgetAdopted() override;
    bool clicksOnMouseUp() const override { return false; }
    void applyColors() override;

private:
    // The items of a list whose widget waits (list_box.cpp).
    struct Waiting;
    QListWidget* list() const;
    // The list's widget, made now if it waits: for what only the widget knows (the current
    // row, the rows in sight). Null only for a list unloaded before its widget was made.
    QListWidget* madeList();
    int count() const;
    QListWidgetItem* item(int index) const;
    void checkIndex(int index) const;

    int multiSelect_ = 0;
    bool sorted_ = false;
    int newIndex_ = -1;
    std::unique_ptr<Waiting> waiting_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<ListBox, void> : ControlArrayEvents<ListBox> {
    FORMS_INDEXED_EVENT(ListBox, Scroll);
};
} // namespace forms
