#pragma once

#include <QString>
#include <cstdint>

namespace tavrin {

class TavrinSession;
class frmBrowse;

// Desktop settings the window changes while it runs and puts back at exit.

// These settings live in the settings store (there are no machine-wide ones here); the values
// found before the first change are the ones given back.
// Fault reports off while Tavrin runs: empty mode switches them off (a first call only),
// "x" puts back the value the first call found.
void SetErrorReporting(TavrinSession& s, const QString& mode);
// Office documents shown inside the browser: "On" sets the three document types' BrowserFlags
// to 0, "Old" gives back the values found before the run's first change; other modes do nothing.
void SetOfficeDocsInBrowser(TavrinSession& s, const QString& mode);
// BrowserFlags of the document type in DesktopState::progtype.
void SetBrowserFlags(TavrinSession& s, std::int32_t value);
// The page script debugger and its error box kept off, when the profile asks for it.
void ForceScriptDebuggerOff(TavrinSession& s);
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
