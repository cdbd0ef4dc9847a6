#pragma once

// Duties of the user-interface loop that live with their own subsystems (the drop-down list
// menus, full-screen sliding bars, caption and activation, split-screen synchronisation,
// appearance and menu-state synchronisation, and the settings re-apply for the colour dialogs).
// The loop calls each at its place in the tick.

#include <QString>

namespace tavrin {

class frmBrowse;

// Closing an open drop-down list by a mouse click; true ends the tick.
bool CloseDropDownListByMouse(frmBrowse& f);
// Opening the list a request code in ddown asks for; true ends the tick.
bool OpenRequestedDropDownList(frmBrowse& f);
// byp "x13" (full re-apply) or "x14" (colours only): re-applies the settings; empties byp.
void ApplySettingsRequest(frmBrowse& f);
// The window caption follows the current tab's title: title + " - " + the part of capt from the
// program's name on; the start page's file name never shows. Compares before it writes.
// (These five are in main/windows/caption_and_topmost.cpp.)
void UpdateWindowCaption(frmBrowse& f);
// Giving the activation back to ahwnd (actsw), the opener to the front (BringOpenerToFront), the
// first-navigation topmost hand-over (fixsw) and the Always On Top re-assertion of second
// windows.
void ReturnActivation(frmBrowse& f);
void BringOpenerToFrontDuty(frmBrowse& f);
void TopmostHandOver(frmBrowse& f);
void ReassertAlwaysOnTop(frmBrowse& f);
// Colours of the search box, the address and search panes, bands and frames; menu checks that
// follow settings any window may change; XP-button recolouring; menu-bar gradients. (The colour
// duties are in main/colours/loop_colours.cpp, the menu checks in main/desktop/menu_sync.cpp.)
void SyncSearchBoxColours(frmBrowse& f);
void SyncPaneColours(frmBrowse& f);
void SyncMenuStates(frmBrowse& f);
void SyncWindowColours(frmBrowse& f);
void RecolorXPButtonsDuty(frmBrowse& f);
void RepaintMenuBarGradients(frmBrowse& f);
// Split-screen synchronisation (only while mnu2b is checked); true ends the tick.
bool SyncSplitScreen(frmBrowse& f);
// The Kids-mode hover reset (the sliding bars are main/desktop/sliding_bars.h).
void HoverHighlightReset(frmBrowse& f);
// The default search engine of BrowseSearch.txt (the line marked "^<==") into SearchEngineHost
// and SearchEngineName; nothing changes without such a line.
void ReadDefaultSearchEngine(frmBrowse& f);

// The fixed engine shown when none is chosen.
inline const char* kFixedSearchHost = "www.google.com";
inline const char* kFixedSearchName = "Google";

} // namespace tavrin
