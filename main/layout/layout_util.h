#pragma once

// Small helpers shared by the layout routines: flag tests and guarded access to the toolbar
// buttons and array elements that a window may lack (a missing one is a skipped step).

#include <QString>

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

// The browser the window's commands act on: the first one, or the tab's that websw names.
browser::WebBrowser* currentBrowser(frmBrowse& f);

inline bool is(const QString& v, const char* s)
{
    return v == QLatin1String(s);
}

// Button `index` (1-based) of a toolbar, or nullptr when the toolbar has fewer buttons.
inline forms::ToolbarButton* button(forms::Toolbar& bar, int index)
{
    return index >= 1 && index <= bar.Buttons().Count() ? &bar.Buttons(index) : nullptr;
}

// The button with that key, or nullptr.
forms::ToolbarButton* buttonByKey(forms::Toolbar& bar, const QString& key);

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
