#pragma once

// The icon-size settings: the menu items of one window that refine the large size, and the two
// process-wide settings they set (kept by the main window, read by every window through it).

#include <QString>
#include <array>

#include "platform/forms/control.h"
#include "platform/forms/menu.h"

namespace tavrin {

class frmBrowse;

class IconState : public forms::ControlBase {
public:
    explicit IconState(forms::ControlHost& host);
    ~IconState() override;

    // Process-wide (meaningful on the main window's state; see iconSettings):
    // 24 = large pictures are 24 px instead of 32; 0 = the default 32.
    int LargeIconSize = 0;
    // "x" = the FullScreen bar keeps small pictures while large icons are on.
    QString SmallFullScreenIcons;

    // This window's menu items: 0 "Set Large (Size 32) Toolbar Icons Smaller (Size 24)",
    // 1 "Fullscreen Toolbar Icons Small when Large Icons" (made by the window's design).
    std::array<forms::Menu*, 2> mnuiconsz{};
};

// The icon state of a window; made on first use.
IconState& iconState(frmBrowse& f);
// The process-wide settings: those of the main window.
IconState& iconSettings(frmBrowse& f);

} // namespace tavrin
