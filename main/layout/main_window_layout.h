#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// The main window's layout as the core and browsing use it. The layout subsystem will lay out
// every bar, pane and browser for each button mode, full screen, split screen, tiling and the
// popup-browser window; until it is built these give a plain usable window: the address bar on
// top, the web tabs under it, the current tab's browser filling the rest above the bottom
// location line, and the saved window size.

// The Resize event of frmBrowse, also called directly. Returns at once while skipresize1 is
// "x" and does nothing while skipresize is "b". While StartupState is "x" (the first layout after
// start-up) it restores the saved window size, empties StartupState and applies the start-up
// colour scheme.
void LayoutMainWindow(frmBrowse& f);

// Gives the window its saved size and position from QvSize.txt (QvSizePopup.txt for popup
// windows); without a readable file, during start-up on screens wider than 12120 twips, the
// window becomes 12280 x 8860 twips, centred.
void RestoreWindowSize(frmBrowse& f);

// <data>/QvSize.txt (main windows) or <data>/QvSizePopup.txt (popup windows).
QString WindowSizeFile(const QString& dataFolder, bool popup);

// Full screen of the window on or off (the layout subsystem adds its bars and button states).
void ToggleFullScreen(frmBrowse& f);
// The Click of Command12 "Full Screen".
void PressFullScreenButton(frmBrowse& f);

// Creates and styles the status indicator buttons ucButton1(113..123) (hidden until their
// functions are on).
void SetupStatusIndicators(frmBrowse& f);
// Shows and places the indicators of the functions that are on; none are on yet.
void ArrangeStatusIndicators(frmBrowse& f);

} // namespace tavrin
