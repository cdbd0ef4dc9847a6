#pragma once

// The main window's small desktop services: holding the system screen saver off while Tavrin
// runs (and starting it at once), Work Offline, going to the tray when minimised, and closing
// with the open tabs saved for the next start.

#include <QString>
#include <QStringList>

namespace tavrin {

class frmBrowse;

// Click of mnuscrsav: flips the check and holds the screen saver off or lets it run again.
void ToggleScreenSaver(frmBrowse& f);
// Alt+D: starts the screen saver now.
void StartScreenSaver(frmBrowse& f);
// Click of mnuwoff(index): 0 Work Offline, 1 tray when minimised, 3 close and save the session.
void SetSessionOptions(frmBrowse& f, int index);
// The addresses of the window's tabs in tab order (tabmap), one per tab that shows a browser.
QStringList SessionAddresses(frmBrowse& f);

} // namespace tavrin
