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

struct NewWindowState {
    // Menu checks of the opener, applied and emptied by the new window.
    QString OpenerTextOnRight;
    QString ImagePanelRebuild;
    QString OpenerPicturesOff;
    QString OpenerImagesInset;
    QString OpenerToolbarOnRight;
    QString OpenerTextOff;
    QString OpenerMenuBar;
    QString OpenerButtonsStayPressed;
    QString OpenerLargeFavoriteIcons;
    QString OpenerClock;
    QString OpenerAlternatePointer;
    // Copies of the opener's window variables (kept after use).
    QString OpenerNobutsw, OpenerThinsw, OpenerButsw, OpenerHidesw, OpenerFavsw, OpenerBarsw,
        OpenerHighsw, OpenerToffsw;
    // The caption base of the new window.
    QString OpenerTitle;
};

} // namespace tavrin
