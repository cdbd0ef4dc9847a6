#include "platform/forms/menu.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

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
} // namespace

void setPopupMenuHook(PopupMenuHook hook)
{
    popupHook() = std::move(hook);
}

Menu::Menu(ControlHost& host) : ControlBase(host)
{
    action_ = new QAction(form_ ? static_cast<QObject*>(form_->window()) : nullptr);
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // The system does not tick an item when it is chosen; the program does.
        action_->setChecked(checked_);
        Click.raise();
    });
}

Menu::~Menu()
{
    delete submenu_.data();
    delete action_.data();
}

void Menu::retire()
{
    if (action_)
        action_->setVisible(false);
}

QMenu* Menu::submenu()
{
    if (!submenu_) {
        submenu_ = new QMenu();
        action_->setMenu(submenu_);
    }
    return submenu_;
}

void Menu::unplace()
{
    if (!placed_)
        return;
    placed_ = false;
    if (parent_) {
        parent_->submenu()->removeAction(action_);
    } else if (form_ && form_->hasMenuBarWidget()) {
        form_->menuBar()->removeAction(action_);
        // The bar may have lost its last entry.
        form_->layoutWindow();
    }
}

void Menu::place(QAction* after)
{
    unplace();
    QWidget* container = nullptr;
    if (parent_)
        container = parent_->submenu();
    else if (form_)
        container = form_->menuBar();
    if (!container)
        return;
    QAction* before = nullptr;
    if (after) {
        const QList<QAction*> acts = container->actions();
        const int i = int(acts.indexOf(after));
        if (i >= 0 && i + 1 < acts.size())
            before = acts.at(i + 1);
    }
    container->insertAction(before, action_);
    placed_ = true;
    if (!parent_ && form_)
        form_->layoutWindow();
}

void Menu::setParentMenu(Menu* parent)
{
    // Out of the old container first: the action would otherwise stay there as well.
    unplace();
    parent_ = parent;
    place(nullptr);
}

void Menu::applyCaption()
{
    action_->setSeparator(caption_ == QLatin1String("-"));
    action_->setText(caption_);
}

void Menu::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    action_->setProperty(kMenuName, Name());
    applyCaption();
}

void Menu::setChecked(bool v)
{
    if (v == checked_)
        return;
    checked_ = v;
    if (v)
        action_->setCheckable(true);
    action_->setChecked(v);
}

void Menu::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    action_->setEnabled(v);
}

void Menu::setVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    action_->setVisible(v);
    if (!parent_ && form_)
        form_->layoutWindow();
}

void Menu::setShortcut(const QString& keys)
{
    if (keys == shortcut_)
        return;
    shortcut_ = keys;
    action_->setShortcut(QKeySequence(keys));
    // The shortcut works while the form is active, even with its menu hidden.
    if (form_ && form_->window() && !keys.isEmpty())
        form_->window()->addAction(action_);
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
    action_->setProperty(kMenuName, Name());
    applyCaption();
    setEnabled(o->enabled_);
    setChecked(o->checked_);
    // After the last element of the array in the same menu.
    QWidget* container =
        parent_ ? parent_->submenu() : (form_ ? static_cast<QWidget*>(form_->menuBar()) : nullptr);
    QAction* after = o->action_;
    if (container) {
        for (QAction* a : container->actions()) {
            if (a->property(kMenuName).toString() == Name())
                after = a;
        }
    }
    place(after);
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
