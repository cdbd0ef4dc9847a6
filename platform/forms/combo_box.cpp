/*
 * Runs a combo box control on a Qt combo box that is made in the constructor. What the user does
 * arrives through Qt signals and the event filter and is raised as Change, Click and DropDown.
 * Code that alters the box does so under a ByCode guard, which the signal handlers check so that
 * they stay silent; the setters then raise the event themselves where one is due. lastText_ holds
 * the text last reported or set, against which typing is compared. The edit field exists in styles
 * 0 and 1 but not in 2, so code that needs it asks lineEdit() first.
 */
#include "platform/forms/combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/forms/constants.h"
#include "platform/forms/list_items.h"
#include "platform/forms/ole_drag.h"

namespace forms {

using detail::kItemDataRole;

namespace {
// Opens the list as wide as the program asked, even when that is wider than the box.
class WideComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    int dropped = 0;
    std::function<void()> onDropDown;
    void showPopup() override
    {
        // Raised before the list opens, so items a handler adds here are in the list when it
        // shows.
        if (onDropDown)
            onDropDown();
        // With a box 100 pixels wide, a dropped width of 250 widens the list, while 80 leaves it
        // to Qt.
        if (dropped > width())
            view()->setMinimumWidth(dropped);
        QComboBox::showPopup();
    }
};
} // namespace

ComboBox::ComboBox(ControlHost& host) : Control(host)
{
    setDefaultColors(vbWindowBackground, vbWindowText);
    build();
}

// The cast relies on build() having attached the widget, which the constructor does before
// anything else can call this.
QComboBox* ComboBox::box() const
{
    return static_cast<QComboBox*>(widget());
}

void ComboBox::build()
{
    auto* b = new WideComboBox(Container()->hostWidget());
    if (style_ != 2) {
        // Given its edit field rather than made editable: setEditable makes the drop-down list
        // at once, and a window's design makes four combo boxes whose lists wait for their
        // first drop-down. The field, its inline completion and the keys are the same.
        auto* e = new QLineEdit(b);
        e->setPalette(b->palette());
        b->setLineEdit(e);
    }
    // Qt would otherwise add the typed text to the list when Enter is pressed in the edit field.
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setMaxVisibleItems(8);
    b->onDropDown = [this] { DropDown.raise(); };
    // Qt sends activated for a choice by the user, even when the same item is picked again, so
    // Click follows then too.
    QObject::connect(b, &QComboBox::activated, b, [this](int) {
        if (changingByCode())
            return;
        lastText_ = box()->currentText();
        Click.raise();
    });
    attachWidget(b);
    if (QLineEdit* e = b->lineEdit())
        watchEdit(e);
}

// The connection hangs on the edit field, so it goes when a change to style 2 deletes the field.
// Comparing with lastText_ keeps a repeated report of the same text from raising Change twice.
void ComboBox::watchEdit(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& t) {
        if (changingByCode() || t == lastText_)
            return;
        lastText_ = t;
        Change.raise();
    });
    watchWidget(e);
}

void ComboBox::setStyle(int v)
{
    if (v == style_ || v < 0 || v > 2)
        return;
    style_ = v;
    QComboBox* b = box();
    ByCode guard(*this);
    b->setEditable(v != 2);
    b->setInsertPolicy(QComboBox::NoInsert);
    // Going from style 2 to an editable one gives a new edit field, which needs its signals, its
    // event filter and the locked state set on it again.
    if (QLineEdit* e = b->lineEdit()) {
        watchEdit(e);
        e->setReadOnly(locked_);
    }
}

void ComboBox::AddItems(const QStringList& items)
{
    // In a sorted list each place depends on the items already there, so the items go in one by
    // one.
    if (sorted_) {
        for (const QString& item : items)
            AddItem(item);
        return;
    }
    if (items.isEmpty())
        return;
    // One insertion into the model for the whole run, rather than one per item.
    QComboBox* b = box();
    ByCode guard(*this);
    const QString keepText = b->isEditable() ? b->currentText() : QString();
    // Qt selects the first item put into an empty box, and moving the index also rewrites the edit
    // text. Both are noted before the insertion and put back after it, index first, text last.
    const int keepIndex = b->currentIndex() < 0 ? -1 : b->currentIndex();
    b->insertItems(b->count(), items);
    if (keepIndex < 0)
        b->setCurrentIndex(-1);
    if (b->isEditable())
        b->setEditText(keepText);
    newIndex_ = b->count() - 1;
}

void ComboBox::AddItem(const QString& item, int index)
{
    QComboBox* b = box();
    const int at = detail::addItemPosition(b->count(), index, sorted_, item,
                                           [b](int i) { return b->itemText(i); });
    ByCode guard(*this);
    const QString keepText = b->isEditable() ? b->currentText() : QString();
    const int keepIndex = b->currentIndex() < 0 ? -1 : b->currentIndex();
    b->insertItem(at, item);
    // AddItems stores no number with its items; ItemData reads 0 for those as well, since an unset
    // value converts to 0.
    b->setItemData(at, 0, kItemDataRole);
    // Adding an item never selects it; the edit text stays.
    if (keepIndex < 0)
        b->setCurrentIndex(-1);
    if (b->isEditable())
        b->setEditText(keepText);
    newIndex_ = at;
}

void ComboBox::RemoveItem(int index)
{
    QComboBox* b = box();
    detail::checkItemToRemove(index, b->count());
    ByCode guard(*this);
    const QString keepText = b->isEditable() ? b->currentText() : QString();
    // Asked before the removal, because Qt then moves the selection to a neighbour. Removing the
    // current item leaves nothing selected and the edit field empty; removing another keeps the
    // edit text.
    const bool wasCurrent = b->currentIndex() == index;
    b->removeItem(index);
    if (wasCurrent)
        b->setCurrentIndex(-1);
    if (b->isEditable())
        b->setEditText(wasCurrent ? QString() : keepText);
    if (wasCurrent)
        lastText_.clear();
}

void ComboBox::Clear()
{
    ByCode guard(*this);
    box()->clear();
    if (box()->isEditable())
        box()->setEditText(QString());
    newIndex_ = -1;
    lastText_.clear();
}

// Index -1 stands for the text now shown. Another index outside the list reads as an empty string
// and raises no error.
QString ComboBox::List(int index) const
{
    QComboBox* b = box();
    if (index == -1)
        return Text();
    if (index < 0 || index >= b->count())
        return QString();
    return b->itemText(index);
}

void ComboBox::setList(int index, const QString& text)
{
    QComboBox* b = box();
    detail::checkItemIndex(index, b->count());
    ByCode guard(*this);
    b->setItemText(index, text);
}

int ComboBox::ListCount() const
{
    return box()->count();
}

// Qt keeps its current index while the user types. With "b" selected at index 1 and the field
// changed to "bc", Qt still says 1, but the answer here is -1.
int ComboBox::ListIndex() const
{
    QComboBox* b = box();
    const int i = b->currentIndex();
    if (i < 0)
        return -1;
    if (b->isEditable() && b->currentText() != b->itemText(i))
        return -1; // the typed text matches no item
    return i;
}

void ComboBox::setListIndex(int index)
{
    QComboBox* b = box();
    if (index < -1 || index >= b->count())
        throw Error(380, QStringLiteral("Invalid property value"));
    if (index == ListIndex())
        return;
    {
        // The guard's block ends before Click is raised, so the handler runs outside it and sees
        // the new selection and lastText_ already in place.
        ByCode guard(*this);
        b->setCurrentIndex(index);
        if (index < 0 && b->isEditable())
            b->setEditText(QString());
        lastText_ = b->currentText();
    }
    Click.raise();
}

long ComboBox::ItemData(int index) const
{
    QComboBox* b = box();
    detail::checkItemIndex(index, b->count());
    return b->itemData(index, kItemDataRole).toLongLong();
}

void ComboBox::setItemData(int index, long value)
{
    QComboBox* b = box();
    detail::checkItemIndex(index, b->count());
    b->setItemData(index, qlonglong(value), kItemDataRole);
}

// Affects later additions; items already in the list keep their places.
void ComboBox::setSorted(bool v)
{
    sorted_ = v;
}

QString ComboBox::Text() const
{
    QComboBox* b = box();
    return b->isEditable() ? b->currentText()
                           : (b->currentIndex() < 0 ? QString() : b->currentText());
}

void ComboBox::setText(const QString& t)
{
    QComboBox* b = box();
    if (t == Text())
        return;
    if (!b->isEditable()) {
        // The match ignores case, so "red" selects an item "Red". The selection goes through
        // setListIndex, so this path raises Click, not Change, and nothing if that item is already
        // selected.
        const int i = b->findText(t, Qt::MatchFixedString);
        if (i < 0)
            throw Error(383, QStringLiteral("'Text' property is read-only"));
        setListIndex(i);
        return;
    }
    {
        ByCode guard(*this);
        // An item with exactly this text becomes the current one. Without a match Qt's index stays
        // as it was, and ListIndex reports -1 because the texts differ.
        const int i = b->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            b->setCurrentIndex(i);
        b->setEditText(t);
        // A text set by code shows from its start, as the platform's edit boxes show it. Qt
        // leaves the caret at the end, so a text wider than a box the user is not typing in
        // showed only its tail (the page of an address, not its site).
        if (QLineEdit* e = b->lineEdit(); e && !e->hasFocus())
            e->setCursorPosition(0);
        lastText_ = t;
    }
    Change.raise();
}

int ComboBox::SelStart() const
{
    QLineEdit* e = box()->lineEdit();
    if (!e)
        return 0;
    // With a selection this is its first character, wherever the caret stands; without one it is
    // the caret.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

void ComboBox::setSelStart(int v)
{
    // Clamped to the text, from 0 to its length. Moving the caret drops the selection, so SelStart
    // has to be set before SelLength.
    if (QLineEdit* e = box()->lineEdit())
        e->setCursorPosition(std::max(0, std::min<int>(v, int(e->text().size()))));
}

int ComboBox::SelLength() const
{
    QLineEdit* e = box()->lineEdit();
    return e ? int(e->selectedText().size()) : 0;
}

void ComboBox::setSelLength(int v)
{
    if (QLineEdit* e = box()->lineEdit()) {
        const int start = SelStart();
        // Cut to what follows the start: in "hello" with SelStart 2, a length of 10 becomes 3 and
        // selects "llo". A negative length becomes 0.
        e->setSelection(start, std::max(0, std::min<int>(v, int(e->text().size()) - start)));
    }
}

QString ComboBox::SelText() const
{
    QLineEdit* e = box()->lineEdit();
    return e ? e->selectedText() : QString();
}

void ComboBox::setDroppedWidth(int pixels)
{
    if (pixels < 0 || pixels == droppedWidth_)
        return;
    droppedWidth_ = pixels;
    // The box reads this each time it opens, so a new width counts from the next drop-down.
    static_cast<WideComboBox*>(box())->dropped = pixels;
}

void ComboBox::setLocked(bool v)
{
    if (v == locked_)
        return;
    locked_ = v;
    if (QLineEdit* e = box()->lineEdit())
        e->setReadOnly(v);
}

// Sets both the Base and Button pairs, so the colours hold for the editable styles and for the
// pick-only one.
void ComboBox::applyColors()
{
    QComboBox* b = box();
    QPalette pal = b->palette();
    pal.setColor(QPalette::Base, toQColor(BackColor()));
    pal.setColor(QPalette::Text, toQColor(ForeColor()));
    pal.setColor(QPalette::Button, toQColor(BackColor()));
    pal.setColor(QPalette::ButtonText, toQColor(ForeColor()));
    b->setPalette(pal);
}

// Copies settings, not contents: the items, text and selection of the other box stay behind. From
// another kind of control only the common part is taken.
void ComboBox::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const ComboBox*>(&other)) {
        setStyle(o->style_);
        setSorted(o->sorted_);
        setLocked(o->locked_);
        setDroppedWidth(o->droppedWidth_);
        oleDragMode_ = o->oleDragMode_;
    }
}

// Follows a drag from press to move. A press on the selection is noted in dragFrom_, moves are
// held back until the pointer has gone far enough, and a release forgets the press. Events of
// other widgets, or in manual mode, go straight to the base class.
bool ComboBox::filterEvent(QObject* watched, QEvent* e)
{
    QLineEdit* edit = box()->lineEdit();
    if (oleDragMode_ != vbOLEDragAutomatic || !edit || watched != edit)
        return Control::filterEvent(watched, e);
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        const int at = edit->cursorPositionAt(me->position().toPoint());
        // Both ends count: with "ell" selected in "hello", the caret positions 1 to 4 are on the
        // selection.
        const bool onSelection =
            edit->hasSelectedText() && at >= edit->selectionStart() && at <= edit->selectionEnd();
        dragFrom_ = me->button() == Qt::LeftButton && onSelection ? me->position().toPoint()
                                                                  : QPoint(-1, -1);
        // A press on the selection keeps it, so that the move below can take it away.
        if (dragFrom_.x() >= 0) {
            // The base class still sees the press, but its answer is dropped: the edit field must
            // not get it, or it would clear the selection.
            Control::filterEvent(watched, e);
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        dragFrom_ = QPoint(-1, -1);
    } else if (e->type() == QEvent::MouseMove && dragFrom_.x() >= 0) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The distance is the sum of both axes: with a start distance of 10, a move of 6 across
        // and 4 down begins the drag.
        if ((me->buttons() & Qt::LeftButton) &&
            (me->position().toPoint() - dragFrom_).manhattanLength() >=
                QApplication::startDragDistance()) {
            // Cleared before the drag runs, so that a later move cannot start a second one from
            // the same press.
            dragFrom_ = QPoint(-1, -1);
            RunManualDrag(edit, edit->selectedText(), OLEStartDrag, OLECompleteDrag);
            return true;
        }
        // A move still too short is swallowed too, or the edit field would change the selection
        // about to be dragged.
        return true;
    }
    return Control::filterEvent(watched, e);
}

} // namespace forms
