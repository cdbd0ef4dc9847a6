/*
 * Joins the monitor, the picture-in-picture window and the console to the main window's load, menu
 * clicks and unload.
 */
#include "cycler/monitor/monitoring.h"

#include "cycler/setup/password_form.h"

namespace monitor {

// bib is built from monitor.state, so monitor must stay declared before bib in the class.
QuorrelMonitoring::QuorrelMonitoring(CyclerLink& link, const QString& folder)
    : monitor(link, folder), bib(monitor.state, link, folder), folder_(folder)
{
    monitor.setBibDisplay(&bib);
}

void QuorrelMonitoring::attach(const StripControls& strip, bool connectTimer6)
{
    monitor.strip.attach(strip, connectTimer6);
    monitor.load();
}

void QuorrelMonitoring::mnumon_Click(setup::PasswordVars password, forms::Form* owner)
{
    if (!setup::PasswordCheckPassed(password, owner))
        return;
    console.open(folder_, owner);
    // The callback holds this object, so it must outlive the console's use of it.
    if (frmQuorrel6* c = console.console())
        c->openBibSetup = [this](frmQuorrel6& f) { bib.openSetup(f.Left(), f.Top()); };
}

void QuorrelMonitoring::unload()
{
    // Set before WriteStatusFile, which deletes the file instead of writing it when it sees "x".
    monitor.state.exitsw = QStringLiteral("x");
    monitor.WriteStatusFile();
    closeWindows();
}

void QuorrelMonitoring::closeWindows()
{
    console.close();
    bib.close();
}

} // namespace monitor
