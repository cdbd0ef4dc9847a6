#pragma once

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// A menu item. Top-level items (no parent menu) go on the form's menu bar; an item with
// children opens a submenu. Caption "-" is a separator; "&" marks the access key; a Tab in the
// caption starts the shortcut text. Setting Checked does not raise Click (the programs call the
// handler themselves). Menu arrays: ControlArray<Menu>, a run-time element goes after the
// array's last element.
class Menu : public ControlBase {
public:
    explicit Menu(ControlHost& host);
    ~Menu() override;

    // Puts the item at the end of parent's submenu (nullptr: on the menu bar).
    void setParentMenu(Menu* parent);
    Menu* ParentMenu() const { return parent_; }

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    bool Checked() const { return checked_; }
    void setChecked(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    // A key sequence in Qt's text form ("Ctrl+B", "F5"); empty for none.
    QString Shortcut() const { return shortcut_; }
    void setShortcut(const QString& keys);

    Event<> Click{this, "Click"};

    void copyDesignFrom(const ControlBase& other) override;
    void retire() override;

    // For the platform layers and tests. An item of a submenu gets its action when the submenu
    // is first opened or asked for, or when it is asked for itself.
    QAction* action();
    QMenu* submenu(); // made on first use, with its items
    bool hasSubmenu() const { return submenu_ != nullptr || !unmade_.empty(); }

private:
    // After the item afterItem of a submenu not opened yet, else after the action afterAction.
    void place(const Menu* afterItem, QAction* afterAction);
    void unplace();
    void applyCaption();
    QMenu* ownMenu(); // the submenu, without making its items' actions
    void makeItems();

    Menu* parent_ = nullptr;
    QPointer<QAction> action_;
    QPointer<QMenu> submenu_;
    // The items placed in this submenu before it was first opened, in their order; their actions
    // are made then.
    std::vector<Menu*> unmade_;
    QString caption_;
    QString shortcut_;
    bool checked_ = false;
    bool checkable_ = false; // once checked, an item keeps its check box
    bool enabled_ = true;
    bool visible_ = true;
    bool placed_ = false;
    bool waiting_ = false;    // placed in its parent's unmade_
    bool itemsMade_ = false;  // this submenu's items have their actions
    bool actionMade_ = false; // made once; gone with its form's window after that
};

// How PopupMenu shows a menu. The default runs the menu's own loop; under the virtual clock (or
// with a hook installed) the hook gets the menu and the point and PopupMenu returns when it
// returns, so tests can pick an item: forms::setPopupMenuHook([](Menu& m, QPoint) {
// m... ->Click.raise(); }). A null hook under the virtual clock returns at once.
using PopupMenuHook = std::function<void(Menu& menu, QPoint screenPos)>;
void setPopupMenuHook(PopupMenuHook hook);

namespace detail {
void runPopupMenu(Menu& menu, QPoint screenPos);
}

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
template <> struct ArrayEvents<Menu, void> : detail::ArrayEventsBase<Menu> {
    FORMS_INDEXED_EVENT(Menu, Click);
};
} // namespace forms
