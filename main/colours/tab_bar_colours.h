#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// The web-tab and favorites-tab bars take the colour settings again when TabStripRecolor asks
// for it (the flag turns many requests between two loop ticks into one recolour). Flag "x"
// first makes both bars repaint their buttons.
void ApplyMcToolBarColors(frmBrowse& f, const QString& flag);

// The light face of the XP-like bars (red 242, green 242, blue 225).
constexpr unsigned kLightTabFace = 0xE1F2F2;

} // namespace tavrin
