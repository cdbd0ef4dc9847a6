#pragma once

#include <QPoint>
#include <QStringList>
#include <vector>

#include "platform/forms/control.h"

class QComboBox;
class QLineEdit;

namespace forms {

// The ComboBox. Style 0 is a drop-down combo (an edit field with a list), 2 a drop-down list
// (pick only); 1 (simple combo) behaves as 0. Click is raised when the user picks an item and
// when code sets ListIndex to another item (once); Change when the user types in the edit field
// or code sets Text to another value.
class ComboBox : public Control {
public:
    explicit ComboBox(ControlHost& host);

    int Style() const { return style_; }
    void setStyle(int v);

    void AddItem(const QString& item, int index = -1);
    // Appends many items at once, as AddItem would one by one (each in its sorted place when
    // Sorted is on): never selects one, keeps the edit text; NewIndex is the last one's.
    void AddItems(const QStringList& items);
    // Out-of-range indexes are refused (Error 5).
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void setList(int index, const QString& text);
    int ListCount() const;
    int ListIndex() const;
    // -1 clears the selection; an index past the list is refused (Error 380).
    void setListIndex(int index);
    // The index of the item added last (-1 when none).
    int NewIndex() const { return newIndex_; }
    long ItemData(int index) const;
    void setItemData(int index, long value);
    bool Sorted() const { return sorted_; }
    void setSorted(bool v);
    QString Text() const;
    // Style 2: the text must be an item's (it selects it); otherwise Error 383.
    void setText(const QString& t);
    int SelStart() const;
    void setSelStart(int v);
    int SelLength() const;
    void setSelLength(int v);
    QString SelText() const;
    // The width of the dropped list in pixels (at least the control's width).
    int DroppedWidth() const { return droppedWidth_; }
    void setDroppedWidth(int pixels);
    bool Locked() const { return locked_; }
    void setLocked(bool v);

    // Automatic: pressing on the selected text of the edit field and moving drags that text
    // away, raising OLEStartDrag (Data, AllowedEffects) before and OLECompleteDrag (Effect:
    // 0 none, 1 copy, 2 move) after. Manual (the default): the field drags nothing.
    int OLEDragMode() const { return oleDragMode_; }
    void setOLEDragMode(int v) { oleDragMode_ = v; }

    Event<> Change{this, "Change"};
    Event<> DropDown{this, "DropDown"};
    Event<DataObject&, int&> OLEStartDrag{this, "OLEStartDrag"};
    Event<int> OLECompleteDrag{this, "OLECompleteDrag"};

    void copyDesignFrom(const ControlBase& other) override;

protected:
    bool clicksOnMouseUp() const override { return false; }
    void applyColors() override;
    bool filterEvent(QObject* watched, QEvent* e) override;

private:
    QComboBox* box() const;
    void build();
    // The edit field raises Change when the user types another text.
    void watchEdit(QLineEdit* e);

    int style_ = 0;
    bool sorted_ = false;
    bool locked_ = false;
    int newIndex_ = -1;
    int droppedWidth_ = 0;
    int oleDragMode_ = 0;
    QPoint dragFrom_{-1, -1}; // where a press on the selected text began; x < 0: none
    QString lastText_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<ComboBox, void> : ControlArrayEvents<ComboBox> {
    FORMS_INDEXED_EVENT(ComboBox, Change);
    FORMS_INDEXED_EVENT(ComboBox, DropDown);
    FORMS_INDEXED_EVENT(ComboBox, OLEStartDrag);
    FORMS_INDEXED_EVENT(ComboBox, OLECompleteDrag);
};
} // namespace forms
