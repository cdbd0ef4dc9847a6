#pragma once

// The Options menu's on/off settings that other parts of the program read (which commands open
// in a new tab, zoom for all tabs, popup resize detection, sounds, the favorites folder icon and
// bold folder names), the files that keep them per profile, and the e-mail command.

#include <QString>

namespace tavrin {

class TavrinSession;
class frmBrowse;

// Click of mnus2(index): 0 flips the stop-new-windows option; 2..8 flip an open option and
// write OpenOption<user>.txt anew with all seven checks.
void SetOpenOptions(frmBrowse& f, int index);
// Click of mnusnd(index): sounds, zoom for all tabs, popup resize detection, folder icon style,
// bold folder names.
void SetMiscOptions(frmBrowse& f, int index);
// The Email button: the profile's e-mail target opens as a page (a target with ".com") or with
// the desktop's handler (a mail address, a program).
void SendEmail(frmBrowse& f);

// The pointers: the hourglass over the favorites trees, the window and the screen while work
// runs; then back to the alternate pointer (mnufarw checked, the profile's colour iconcolr
// "1".."6" taking the mouse icon of Command1..Command6) or the default one.
void SetBusyPointer(frmBrowse& f);
void RestoreMousePointer(frmBrowse& f);
void ToggleAlternatePointer(frmBrowse& f);
void SetAlternatePointerIcon(frmBrowse& f);

// Writes a marker or settings file of the data folder; when that fails (a read-only folder,
// a full disk) the user is told once per run and the program carries on with its settings
// kept in memory. Returns whether the file was written.
bool WriteSettingsFile(TavrinSession& s, const QString& path, const QStringList& lines);
// Removes a marker file; a failure is told the same way.
bool RemoveSettingsFile(TavrinSession& s, const QString& path);

} // namespace tavrin
