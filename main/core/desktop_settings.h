#pragma once

#include <QString>

namespace tavrin {

class TavrinSession;
class frmBrowse;

// Desktop settings the window changes while it runs and puts back at exit.

// Fault reports of the system while Tavrin runs (nothing to switch on this platform: kept so
// that the load and the shutdown read as they do elsewhere).
void SetErrorReporting(const QString& mode);
// Office documents shown inside the browser ("On" / "Old"); there is no such setting here.
void SetOfficeDocsInBrowser(TavrinSession& s, const QString& mode);
// The system screen saver on (true) or held off (false). Turning it on again happens only when
// Tavrin itself held it off, so that a screen saver the user switched off stays off.
void ShowScreenSaver(TavrinSession& s, bool show);
// While Tavrin holds the screen saver off, a record in the data folder says so; a start that
// finds it (the last run ended without its shutdown) lets the screen saver run again.
QString ScreenSaverRecordFile(const TavrinSession& s);
void RestoreHeldDesktopSettings(TavrinSession& s);
// One tick of Timer2(index): 0 shows the clock (drawing its hands) or the next side picture,
// 1 moves the notice box (defined with the clock in main/desktop).
void UpdateClockOrPictures(frmBrowse& f, int index);

} // namespace tavrin
