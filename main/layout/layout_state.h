#pragma once

#include <QString>

namespace tavrin::layout {

// The module-wide variables of the main-window layout, shared by every browser window of the
// process (one LayoutState per TavrinSession).
struct LayoutState {
    // "x" once a pass has recorded the first maximised window of the process; never cleared.
    QString MaximizedSizeTaken;
    // Outer Height and Top of that first maximised window (twips).
    double MaximizedHeight = 0;
    double MaximizedTop = 0;
    // Heights of the top and the bottom window of a top-and-bottom split (twips).
    double SplitTopHeight = 0;
    double SplitBottomHeight = 0;
    // "x" while a split pair is being made: its windows take no update lock.
    QString SplitCreateState;
    // "x" = the bottom window of a split is still to start.
    QString SplitSecondPending;
    // The wallpaper of the page frame is on; "x" = it is suppressed in favour of the menu bar's.
    QString WallpaperOn;
    QString WallpaperSuppressed;
    // "x" = the location bar gets no room ("Status Bar" unchecked).
    QString StatusBarHidden;
    // Colour of the location bar's text.
    unsigned StatusTextColor = 0x80000012;
    // The floating clock of Toolbar mode: "x" on; corner "a" bottom right, "b" top right; its
    // colours as decimal text.
    QString ClockOnTabBar;
    QString ClockCorner;
    QString ClockBackColor = QStringLiteral("16777215");
    QString ClockForeColor = QStringLiteral("0");
    // The text the window-size files were last written with by this process, so that a layout
    // pass that changes nothing does not rewrite them.
    QString LastSizeText;
    QString LastPopupSizeText;
};

} // namespace tavrin::layout
