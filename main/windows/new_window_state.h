#pragma once

// What an opener hands a new browser window before the window loads: the module-wide hand-over
// flags that the new window takes over at its first navigation. One instance, owned by
// TavrinSession. Flags are strings: "x" = on, empty = off. At most one window opens at a time,
// and each opening overwrites them.

#include <QString>

namespace tavrin {

// A further window's parked tab browsers get the start page once its first page is complete, or
// this long after the window's set-up when that page never completes (a stopped load).
constexpr int kStartPageFillFallbackMs = 1500;
// The browsers are filled one at a time, this far apart, so that the window's timers and input
// are served between them; the first follows the page's completion by as much.
constexpr int kStartPageFillStepMs = 10;

struct NewWindowState {
    // Menu checks of the opener, applied and emptied by the new window.
    QString OpenerTextOnRight;
    // The opener's "Images Switch" check. Kept apart from the toolbars' panel-rebuild request,
    // which the new window's own button-mode set-up would otherwise take for itself.
    QString OpenerImagesSwitch;
    // "x" = the next image-button mode command only lays the picture panel out again.
    QString ImagePanelRebuild;
    QString OpenerPicturesOff;
    QString OpenerImagesInset;
    QString OpenerToolbarOnRight;
    QString OpenerTextOff;
    QString OpenerMenuBar;
    QString OpenerButtonsStayPressed;
    QString OpenerClock;
    QString OpenerAlternatePointer;
    // Copies of the opener's window variables (kept after use).
    QString OpenerNobutsw, OpenerThinsw, OpenerButsw, OpenerHidesw, OpenerFavsw, OpenerBarsw,
        OpenerHighsw, OpenerToffsw;
    // The caption base of the new window.
    QString OpenerTitle;
};

} // namespace tavrin
