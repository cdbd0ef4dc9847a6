#include "platform/forms/menu.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <utility>

#include "platform/forms/form.h"
#include "platform/vb/clock.h"

namespace forms {

namespace {
PopupMenuHook& popupHook()
{
    static PopupMenuHook h;
    return h;
}
const char* kMenuName = "formsMenuName";

// The menu draws an action's shortcut beside its text, and assistive technology reads it as the
// item's key, while the name stays the caption. Bound to the menu alone (a widget shortcut of a
// menu that never holds the focus), the key never fires the action: the window's key preview
// keeps it.
void showShortcutOnly(QAction* a, const QString& keys)
{
    a->setShortcutContext(Qt::WidgetShortcut);
    a->setShortcut(QKeySequence(keys));
}
} // namespace

void setPopupMenuHook(PopupMenuHook hook)
{
    popupHook() = std::move(hook);
}

// A window's menus hold hundreds of items, and most submenus are never opened: an item's action
// (with its connections to the menu it stands in) is made only when its submenu is first opened
// or asked for, when it goes on the menu bar or gets a shortcut, or when it is asked for itself.
Menu::Menu(ControlHost& host) : ControlBase(host) {}

Menu::~Menu()
{
    // Whichever of an item and its submenu goes first undoes the link between them.
    for (Menu* item : unmade_) {
        item->waiting_ = false;
        item->placed_ = false;
        item->parent_ = nullptr;
    }
    if (waiting_ && parent_)
        std::erase(parent_->unmade_, this);
    delete submenu_.data();
    delete action_.data();
}

QAction* Menu::action()
{
    if (actionMade_)
        return action_;
    actionMade_ = true;
    action_ = new QAction(form_ ? static_cast<QObject*>(form_->window()) : nullptr);
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // The system does not tick an item when it is chosen; the program does.
        action_->setChecked(checked_);
        Click.raise();
    });
    if (!caption_.isEmpty()) {
        action_->setProperty(kMenuName, Name());
        applyCaption();
    }
    if (checkable_)
        action_->setCheckable(true);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
    if (!shortcut_.isEmpty())
        action_->setShortcut(QKeySequence(shortcut_));
    else if (!shortcutText_.isEmpty())
        showShortcutOnly(action_, shortcutText_);
    if (hasSubmenu())
        action_->setMenu(ownMenu());
    return action_;
}

void Menu::retire()
{
    if (waiting_) {
        // Never made: it leaves the submenu before anyone sees it.
        std::erase(parent_->unmade_, this);
        waiting_ = false;
        placed_ = false;
    }
    if (action_)
        action_->setVisible(false);
}

QMenu* Menu::ownMenu()
{
    if (!submenu_) {
        submenu_ = new QMenu();
        QObject::connect(submenu_, &QMenu::aboutToShow, submenu_, [this] { makeItems(); });
        if (action_)
            action_->setMenu(submenu_);
    }
    return submenu_;
}

void Menu::makeItems()
{
    if (itemsMade_)
        return;
    itemsMade_ = true;
    QMenu* menu = ownMenu();
    for (Menu* item : std::exchange(unmade_, {})) {
        item->waiting_ = false;
        if (QAction* a = item->action())
            menu->addAction(a);
    }
}

QMenu* Menu::submenu()
{
    QMenu* menu = ownMenu();
    makeItems();
    return menu;
}

void Menu::unplace()
{
    if (!placed_)
        return;
    placed_ = false;
    if (waiting_) {
        waiting_ = false;
        std::erase(parent_->unmade_, this);
    } else if (parent_) {
        if (action_)
            parent_->submenu()->removeAction(action_);
    } else if (form_ && form_->hasMenuBarWidget()) {
        if (action_)
            form_->menuBar()->removeAction(action_);
        // The bar may have lost its last entry.
        form_->layoutWindow();
    }
}

void Menu::place(const Menu* afterItem, QAction* afterAction)
{
    unplace();
    if (parent_ && !parent_->itemsMade_) {
        // Its submenu has not been opened yet: the item waits, in its place, for its action.
        auto& items = parent_->unmade_;
        auto at = std::find(items.begin(), items.end(), afterItem);
        items.insert(at == items.end() ? items.end() : at + 1, this);
        waiting_ = true;
        placed_ = true;
        // The parent's own item shows that it opens a submenu.
        if (parent_->action_)
            parent_->ownMenu();
        return;
    }
    QWidget* container = nullptr;
    if (parent_)
        container = parent_->submenu();
    else if (form_)
        container = form_->menuBar();
    if (!container)
        return;
    QAction* before = nullptr;
    if (afterAction) {
        const QList<QAction*> acts = container->actions();
        const int i = int(acts.indexOf(afterAction));
        if (i >= 0 && i + 1 < acts.size())
            before = acts.at(i + 1);
    }
    container->insertAction(before, action());
    placed_ = true;
    if (!parent_ && form_)
        form_->layoutWindow();
}

void Menu::setParentMenu(Menu* parent)
{
    // Out of the old container first: the action would otherwise stay there as well.
    unplace();
    parent_ = parent;
    place(nullptr, nullptr);
}

void Menu::applyCaption()
{
    // A separator carries no text: a menu draws a separator's text as a section heading.
    const bool separator = caption_ == QLatin1String("-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : caption_);
}

void Menu::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    if (!action_)
        return;
    action_->setProperty(kMenuName, Name());
    applyCaption();
}

void Menu::setChecked(bool v)
{
    if (v == checked_)
        return;
    checked_ = v;
    if (v)
        checkable_ = true;
    if (!action_)
        return;
    if (v)
        action_->setCheckable(true);
    action_->setChecked(v);
}

void Menu::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    if (action_)
        action_->setEnabled(v);
}

void Menu::setVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    if (action_)
        action_->setVisible(v);
    if (!parent_ && form_)
        form_->layoutWindow();
}

void Menu::setShortcut(const QString& keys)
{
    if (keys == shortcut_)
        return;
    shortcut_ = keys;
    if (keys.isEmpty() && !action_)
        return;
    QAction* a = action();
    if (!a)
        return;
    a->setShortcut(QKeySequence(keys));
    // The shortcut works while the form is active, even with its menu hidden.
    if (form_ && form_->window() && !keys.isEmpty())
        form_->window()->addAction(a);
}

void Menu::setShortcutText(const QString& keys)
{
    if (keys == shortcutText_)
        return;
    shortcutText_ = keys;
    if (action_ && shortcut_.isEmpty())
        showShortcutOnly(action_, keys);
}

void Menu::copyDesignFrom(const ControlBase& other)
{
    ControlBase::copyDesignFrom(other);
    const auto* o = dynamic_cast<const Menu*>(&other);
    if (!o)
        return;
    unplace();
    parent_ = o->parent_;
    caption_ = o->caption_;
    if (action_) {
        action_->setProperty(kMenuName, Name());
        applyCaption();
    }
    setEnabled(o->enabled_);
    setChecked(o->checked_);
    setShortcutText(o->shortcutText_);
    // After the last element of the array in the same menu.
    if (parent_ && !parent_->itemsMade_) {
        const Menu* after = o;
        for (const Menu* m : parent_->unmade_)
            if (m->Name() == Name())
                after = m;
        place(after, nullptr);
        return;
    }
    QWidget* container =
        parent_ ? parent_->submenu() : (form_ ? static_cast<QWidget*>(form_->menuBar()) : nullptr);
    QAction* after = o->action_;
    if (container) {
        for (QAction* a : container->actions()) {
            if (a->property(kMenuName).toString() == Name())
                after = a;
        }
    }
    place(nullptr, after);
}

// ---- PopupMenu -------------------------------------------------------------------------------

void detail::runPopupMenu(Menu& menu, QPoint global)
{
    if (popupHook()) {
        popupHook()(menu, global);
        return;
    }
    if (dynamic_cast<vb::VirtualClock*>(&vb::clock()))
        return;
    // The items of a hidden top-level menu show too (the usual way to hold a context menu).
    menu.submenu()->exec(global);
}

} // namespace forms
