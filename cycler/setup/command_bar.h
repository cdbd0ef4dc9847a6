#pragma once

#include <QString>

namespace controls {
class McToolBar;
class CyclerToolBar;
} // namespace controls

namespace setup {

// Quorrel's dialogs use one-button toolbars as push buttons: drawing mode 5, button gradient 3,
// hover colour 0x0080C0FF, tooltip style 0 and tooltip icon 1. Sizes in pixels.
void setupCommandBar(controls::CyclerToolBar& bar, const QString& caption,
                     const QString& toolTip = QString(), int buttonsWidth = 0,
                     int buttonsHeight = 0);
// The caption of the bar's one button.
QString commandBarCaption(const controls::McToolBar& bar);

} // namespace setup
