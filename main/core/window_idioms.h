#pragma once

// The small idioms the window routines of every folder share, each kept here once. The sources
// under main/ are compiled in batches that put any of them together, so a helper copied into
// several files would meet its copies there; helpers that only look alike but do something
// different carry names that say the difference.

#include <QString>

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/forms/control_array.h"
#include "platform/forms/menu.h"
#include "platform/vb/error.h"

namespace tavrin {

// ---- Flags: the windows' switch variables hold short strings ("x", "t", "fr", ...).

// Whether a flag holds that value.
inline bool is(const QString& flag, const char* value)
{
    return flag == QLatin1String(value);
}

// Whether an on/off flag is on ("x").
inline bool flagOn(const QString& flag)
{
    return is(flag, "x");
}

// ---- Steps

// Runs one step of a routine that goes on when a step fails. The failure is traced with the
// place of the step (see vb::resumeNext).
template <class F> inline void step(F&& f, vb::SourceLocation where = vb::SourceLocation::current())
{
    vb::resumeNext(std::forward<F>(f), where);
}

// ---- Menu checks

// The check of a menu item; false for no item.
inline bool checked(const forms::Menu* m)
{
    return m && m->Checked();
}

inline void setChecked(forms::Menu* m, bool v)
{
    if (m)
        m->setChecked(v);
}

// Turns the check of a menu item over, when there is one.
inline void flipChecked(forms::Menu* m)
{
    if (m)
        m->setChecked(!m->Checked());
}

// The check of an item of a menu array, found without loading the form; false for an item that
// does not exist.
inline bool checked(forms::ControlArray<forms::Menu>& menus, int i)
{
    return checked(menus.find(i));
}

inline void setChecked(forms::ControlArray<forms::Menu>& menus, int i, bool v)
{
    setChecked(menus.find(i), v);
}

// The same for a fixed list of menu items the toolbars make themselves.
template <std::size_t N> inline bool checked(const std::array<forms::Menu*, N>& menus, int i)
{
    return i >= 0 && std::size_t(i) < N && checked(menus[std::size_t(i)]);
}

template <std::size_t N>
inline void setChecked(const std::array<forms::Menu*, N>& menus, int i, bool v)
{
    if (i >= 0 && std::size_t(i) < N)
        setChecked(menus[std::size_t(i)], v);
}

// The check of an existing item of a menu array read through the array itself, which loads the
// form first when it is not loaded yet (checked() does not); false for an item that does not
// exist.
inline bool checkedLoadingForm(forms::ControlArray<forms::Menu>& menus, int i)
{
    return menus.Exists(i) && menus(i).Checked();
}

// checkedLoadingForm() as a step: a read that fails counts as unchecked.
inline bool checkedLoadingFormAsStep(forms::ControlArray<forms::Menu>& menus, int i,
                                     vb::SourceLocation where = vb::SourceLocation::current())
{
    bool on = false;
    step([&] { on = checkedLoadingForm(menus, i); }, where);
    return on;
}

// ---- Designed menus

// A menu item of the design: under its parent, with its caption.
inline void menuItem(forms::Menu& m, forms::Menu& parent, const char* caption)
{
    m.setParentMenu(&parent);
    m.setCaption(QString::fromUtf8(caption));
}

// The same for an item of a menu array, loaded first when it is missing.
inline void menuItemAt(forms::ControlArray<forms::Menu>& a, int i, forms::Menu& parent,
                       const char* caption)
{
    if (!a.Exists(i))
        a.Load(i);
    menuItem(a(i), parent, caption);
}

// ---- Numbers and text

// Rounds to the nearest whole number, a half to the even one, as the programs' conversions do.
inline double roundEven(double v)
{
    return std::nearbyint(v);
}

// The text without its leading blanks (spaces; a tab stays).
inline QString withoutLeadingBlanks(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// The text without the white space at its end.
inline QString trimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

} // namespace tavrin
