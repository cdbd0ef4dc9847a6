#pragma once

// Small helpers the toolbar routines share.

#include <QString>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/forms/control_array.h"
#include "platform/forms/menu.h"
#include "platform/vb/error.h"

namespace tavrin::toolbars {

inline bool is(const QString& flag, const char* value)
{
    return flag == QLatin1String(value);
}

// Runs one step of a routine that goes on when a step fails.
template <class F> inline void step(F&& f)
{
    vb::resumeNext(std::forward<F>(f));
}

// The check of an item of a menu array; false for an item that does not exist.
inline bool checked(forms::ControlArray<forms::Menu>& menus, int i)
{
    forms::Menu* m = menus.find(i);
    return m && m->Checked();
}

inline void setChecked(forms::ControlArray<forms::Menu>& menus, int i, bool v)
{
    if (forms::Menu* m = menus.find(i))
        m->setChecked(v);
}

// The same for a fixed list of menu items the toolbars make themselves.
template <std::size_t N> inline bool checked(const std::array<forms::Menu*, N>& menus, int i)
{
    return i >= 0 && std::size_t(i) < N && menus[std::size_t(i)] &&
           menus[std::size_t(i)]->Checked();
}

template <std::size_t N>
inline void setChecked(const std::array<forms::Menu*, N>& menus, int i, bool v)
{
    if (i >= 0 && std::size_t(i) < N && menus[std::size_t(i)])
        menus[std::size_t(i)]->setChecked(v);
}

} // namespace tavrin::toolbars
