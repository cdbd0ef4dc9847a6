#pragma once

#include "platform/forms/control.h"

class QListWidget;

namespace forms {

// The ListBox. Click is raised when the user changes the selection and when code sets ListIndex
// or Selected to a new value (once each). MultiSelect: 0 none, 1 simple, 2 extended.
class ListBox : public Control {
public:
    explicit ListBox(ControlHost& host);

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

    Event<> Scroll;
    Event<int&> ItemCheck;

    void copyDesignFrom(const ControlBase& other) override;

protected:
    bool clicksOnMouseUp() const override { return false; }
    void applyColors() override;

private:
    QListWidget* list() const;
    void checkIndex(int index) const;

    int multiSelect_ = 0;
    bool sorted_ = false;
    int newIndex_ = -1;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<ListBox, void> : ControlArrayEvents<ListBox> {
    FORMS_INDEXED_EVENT(ListBox, Scroll);
};
} // namespace forms
