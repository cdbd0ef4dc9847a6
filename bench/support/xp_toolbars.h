#pragma once

// Puts a started Tavrin window in toolbar mode with every toolbar button made, XP style 1 and
// gradients on every item, so that band and pane painting is part of what a benchmark measures.

#include "main/core/frm_browse.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/toolbar_bands.h"

namespace bench_support {

inline void showXpToolbarsWithGradients(tavrin::frmBrowse& f)
{
    f.butsw = QStringLiteral("t");
    tavrin::BuildToolbarBands(f);
    for (int i = 0; i <= 123; ++i)
        if (!f.ucButton1.find(i))
            f.ucButton1.Load(i);
    tavrin::ToggleXPStyle1(f);
    tavrin::xpStyleState(f).mnugrad1[0]->setChecked(true);
    tavrin::SetGradientDirection(f, 0);
}

} // namespace bench_support
