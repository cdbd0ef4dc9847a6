#pragma once

// Loading a user profile into a main-window instance: the choice of the profile, then its header
// line by line (caption, home pages or saved session, window state, wallpaper, sounds, colours,
// button mode, pictures, icons and options), the tab count, the favorites width and the marker
// files. Settings that drive parts of the window not built here are handed to those parts'
// routines and stay in the file as they are.

#include <QString>
#include <QStringList>

namespace tavrin {

class frmBrowse;
class ProfileFileData;

// Reads the active profile and applies it to the window (see the header comment).
void LoadUserProfile(frmBrowse& f);

// <data>/Session<user>.txt: the addresses of a saved session, one per tab.
QString SessionFile(const QString& dataFolder, const QString& user);

// Steps of the loader, each for its lines of the header.
void ApplyProfileWallpaperAndSounds(frmBrowse& f, const QString& line4);
void ApplyProfileColours(frmBrowse& f, const QString& line5, const QString& line6);
void ApplyProfileButtons(frmBrowse& f, const ProfileFileData& header, bool* ownIcons);
void ApplyProfileOptions(frmBrowse& f, const QString& line51);
void ApplyProfileTabCount(frmBrowse& f, const QString& line51, int sessionCount);
void ApplyProfileMarkers(frmBrowse& f);
void ApplyProfileIconsFile(frmBrowse& f);
// The "no profile" values: silent sounds, toolbar mode, web tabs, a maximised window.
void ApplyNoProfileDefaults(frmBrowse& f);

// The toolbar commands, in the order of the icon-set file lists of sets "d8" and "d9"
// (ProfileState::IconSetSmall and IconSetLarge).
QStringList IconSetCommands();

// A tab count written after "&&", brought into 1..20 (0 when it is no number at all).
int ProfileTabCountOf(const QString& text);

} // namespace tavrin
