#pragma once

#include <QString>
#include <functional>

namespace tavrin {
class frmBrowse;
}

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
    // The maximised height and width of the top window before the split, its halved height.
    double SplitTotalHeight = 0;
    double SplitWindowWidth = 0;
    double SplitHalfHeight = 0;
    // The partner heights each window last followed.
    double SplitTopHeightSeen = 0;
    double SplitBottomHeightSeen = 0;
    unsigned long long SplitTopHwnd = 0, SplitBottomHwnd = 0;
    // "x" = split windows start with the title bar off and the compact toolbar auto-hiding.
    QString CompactSplitScreen;
    // Starts the bottom window of a split for the top window; false when it did not start.
    // Empty: a further instance of the form is loaded, shown and split as the bottom window.
    std::function<bool(frmBrowse&)> StartSplitBottomWindow;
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
    // Sound of the sliding bars (empty = none).
    QString SlideSoundPath;
    // The Always On Top value this process last wrote to the settings store ("TRUE", "FALSE").
    QString TopSettingWritten;
};

} // namespace tavrin::layout
