#pragma once

// What the new-window, popup-toolbar and caption routines keep per window beside the form's own
// variables, and the routines of main/windows that callers outside the form reach.

#include <QString>

namespace tavrin {

class frmBrowse;

struct WindowChrome {
    QString alloff;         // "x" = every bar of the popup was switched off at once
    int ActivateTries = 0;  // attempts to give the activation back to ahwnd
    QString TopmostApplied; // "x" while this second window has re-asserted Always On Top
    int captret = 0;        // result of the last window-text call with the title bar off
};

// The window's own record; a window starts with an empty one when its events are wired.
WindowChrome& chromeOf(const frmBrowse& f);
void ResetChrome(const frmBrowse& f);

// An XP button of the popup strip (49-57) or of the second browser's strip in a main window
// (57-63), run as its Toolbar5 key.
void PopupToolbarButton(frmBrowse& f, int XPButton);
// MouseUp of Toolbar5: records the modifier for the click that follows; in a popup window a
// right click shows or hides the toolbar.
void Toolbar5_MouseUp(frmBrowse& f, int Button, int Shift);
// The popup window's chrome switches of its toolbar.
void ToggleStatusBar(frmBrowse& f);
void TogglePopupToolbar(frmBrowse& f);
void ToggleAllPopupBars(frmBrowse& f);
void TogglePopupResizable(frmBrowse& f);
// Shows the hidden popup toolbar while the pointer is at the top of the window.
void AutoHidePopupToolbar(frmBrowse& f);

void WirePopupToolbar(frmBrowse& f);
void WireSecondBrowser(frmBrowse& f);

} // namespace tavrin
