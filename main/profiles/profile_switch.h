#pragma once

// Changing the profile of a running main window: switching to another profile (Ctrl+Z) and
// applying an edited profile in place, the reset that comes before either reload, and the
// menu commands of the Profiles and History menus.

#include <QString>

namespace tavrin {

class frmBrowse;

// "&Switch User Profile": the selection dialog, then the window rebuilt for the chosen profile
// (its home pages opened unless "Do Not Navigate To Users Home Page" was ticked). Switching asks
// for no password: the history password guards the history and blocking functions only.
void SwitchUserProfile(frmBrowse& f);
// "&Create or Update User Profiles": the setup window on the current profile; an updated
// current profile (or the very first one) is applied in place, keeping the open pages.
void EditUserProfiles(frmBrowse& f);
// A command that needs a profile, run without one: asks "Cannot <what> until user profile
// created. Do you want to create a user profile now?"; Yes opens the setup window, with the
// next band build a first one again. The favorites' commands first take the highlight off the
// picture buttons (clearHighlights).
void OfferProfileCreation(frmBrowse& f, const QString& what, bool clearHighlights);
// Puts the window's profile-driven state back to its factory values before a reload: " " the
// full reset of a switch, "x" the partial one of an edit (navsw1 "x").
void ResetBrowserState(frmBrowse& f, const QString& mode);
// "Stop &Logging To History/Stop WebSite Blocking": stopping asks the history password, resuming
// does not.
void ToggleHistoryLogging(frmBrowse& f);
// Connects the Profiles and History menu items of a window (the keyboard raises them too).
void WireProfileMenus(frmBrowse& f);

} // namespace tavrin
