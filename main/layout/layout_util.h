#pragma once

// Small helpers shared by the layout routines: guarded access to the toolbar buttons and array
// elements that a window may lack (a missing one is a skipped step). The flag tests come with
// them from main/core/window_idioms.h.

#include <QString>

#include "main/core/window_idioms.h"
#include "platform/forms/control_array.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/toolbar.h"

namespace browser {
class WebBrowser;
}

namespace tavrin {
class frmBrowse;
}

namespace tavrin::layout {

// The box of the page, in twips: the browser's, the tab strip's, or the tiled area's. The
// favorites area and the sliding favorites bar fit beside it.
struct PageBox {
    double top, left, height, width;
};

// The browser the window's commands act on: the first one, or the tab's that websw names.
browser::WebBrowser* currentBrowser(frmBrowse& f);

// Button `index` (1-based) of a toolbar, or nullptr when the toolbar has fewer buttons.
inline forms::ToolbarButton* button(forms::Toolbar& bar, int index)
{
    return index >= 1 && index <= bar.Buttons().Count() ? &bar.Buttons(index) : nullptr;
}

// The button with that key, or nullptr.
forms::ToolbarButton* buttonByKey(forms::Toolbar& bar, const QString& key);

// Whether the toolbars show large icons, with or without text (mnularge, mnularge1).
bool largeToolbarIcons(frmBrowse& f);

// The width of button `index`, 0 when the toolbar has fewer buttons.
inline double buttonWidth(forms::Toolbar& bar, int index)
{
    forms::ToolbarButton* b = button(bar, index);
    return b ? b->Width() : 0;
}

inline void showButton(forms::Toolbar& bar, int index, bool visible)
{
    if (forms::ToolbarButton* b = button(bar, index))
        b->setVisible(visible);
}

template <class T> void showElement(forms::ControlArray<T>& a, int index, bool visible)
{
    if (T* c = a.find(index))
        c->setVisible(visible);
}

// The 1-based index of the strip's selected page, 0 when none is selected.
inline int selectedPage(forms::TabStrip& strip)
{
    forms::Tab* t = strip.SelectedItem();
    return t ? t->Index() : 0;
}

} // namespace tavrin::layout
