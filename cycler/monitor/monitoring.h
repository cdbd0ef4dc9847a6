#pragma once

#include <QString>

#include "cycler/monitor/bib_window.h"
#include "cycler/monitor/console_window.h"
#include "cycler/monitor/monitor.h"
#include "cycler/setup/setup_state.h"

namespace monitor {

// Everything of the monitoring that Quorrel's main window holds, and the few calls it makes:
//   load:                      attach(strip controls)  (reads the status folder too)
//   Timer5 (3000 ms) tick:     Timer5_Tick()
//   mnustatloc / mnumon click: mnustatloc_Click() / mnumon_Click(...)
//   unload:                    unload()  (deletes this machine's status file, closes the
//                              console and the picture-in-picture window)
// LayoutCyclerWindow reads monitor.state.bibsw and bib.window() to place the picture-in-picture
// window, and monitor.strip.shown() for the strip.
class QuorrelMonitoring {
public:
    QuorrelMonitoring(CyclerLink& link, const QString& folder);

    Monitor monitor;
    BibWindowHost bib;
    ConsoleOpener console;

    void attach(const StripControls& strip, bool connectTimer6 = true);
    void Timer5_Tick() { monitor.Timer5_Tick(); }
    void mnustatloc_Click() { monitor.mnustatloc_Click(); }
    // The console behind the setup password.
    void mnumon_Click(setup::PasswordVars password, forms::Form* owner);
    void unload();
    // The console and the picture-in-picture window close (the main window is going).
    void closeWindows();

private:
    QString folder_;
};

} // namespace monitor
