#pragma once

// The XP-style buttons of a window under test. The window's design loads only the buttons its
// start needs; the XP look's commands reach every one of ucButton1(0..123).

#include "main/core/frm_browse.h"
#include "main/toolbars/toolbar_bands.h"

namespace tavrin_test {

// Loads every XP-style button the window does not have yet.
inline void loadEveryXpButton(tavrin::frmBrowse& w)
{
    for (int i = 0; i <= 123; ++i)
        if (!w.ucButton1.find(i))
            w.ucButton1.Load(i);
}

// Toolbar mode with its bands built and every XP-style button there, before the XP look is
// turned on.
inline void toolbarModeWithEveryXpButton(tavrin::frmBrowse& w)
{
    w.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(w);
    loadEveryXpButton(w);
}

} // namespace tavrin_test
