#include "platform/forms/shared_menus.h"

#include <QMenu>

#include "platform/forms/menu.h"

namespace forms {

void ShareMenuItem(Menu& popup, Menu& item)
{
    if (&popup == &item || !item.action())
        return;
    QMenu* menu = popup.submenu();
    // One action may stand in several menus at once: the bar keeps it and the popup shows it.
    if (!menu->actions().contains(item.action()))
        menu->addAction(item.action());
}

} // namespace forms
