#pragma once

#include <QString>

namespace tavrin {

class frmBrowse;

// Rebuilds every toolbar picture after the icon set, the icon size, the button mode or the XP
// style changed: refills the main window's small and large toolbar lists, binds them to the
// classic toolbars, gives the XP buttons their pictures, shows the classic bar or its XP panel,
// and has the captions, the Links bar, the favorites tabs, the right-hand bar, the web-tab bar
// and the status indicators redone. Does nothing before the window is set up.
void ApplyToolbarIcons(frmBrowse& f);

// The image lists and pictures of the bars ApplyToolbarIcons leaves out: the right-hand
// toolbar (always), and, unless mode is "x", the favorites-area and popup bars with their XP
// twins 57 to 68.
void AssignToolbarIcons(frmBrowse& f, const QString& mode);

// Whether the own icon sets get the transparency rule that keeps their files' own alpha
// channel. Icon files here always carry one, so the rule holds on every system.
bool OsVersionTest();

} // namespace tavrin
