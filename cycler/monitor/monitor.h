#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "cycler/monitor/message_strip.h"
#include "cycler/monitor/monitor_state.h"

namespace monitor {

// The picture-in-picture window as the command poll reaches it.
class BibDisplay {
public:
    virtual ~BibDisplay() = default;
    // Shows the window for a "Display BrowserInBrowser" command (fields 1 to 9), unless one is
    // shown already.
    virtual void ShowBrowserInBrowser(const QStringList& fields) = 0;
    // Asks a shown window to close itself (its stop flag).
    virtual void StopBrowserInBrowser() = 0;
};

// Quorrel's side of the shared-folder link, held by the main window: every three seconds it
// rewrites this machine's status file and then reads, checks, carries out and deletes this
// machine's command file.
class Monitor {
public:
    // folder: Quorrel's own folder (QuorrelMonitor.ini lives there).
    Monitor(CyclerLink& link, const QString& folder);

    MonitorState state;
    MessageStrip strip;

    // The main window's load: the status folder in force.
    void load();
    // The picture-in-picture window (nullptr: such commands are refused and noted).
    void setBibDisplay(BibDisplay* bib) { bib_ = bib; }

    void WriteStatusFile();
    // The tick of Timer5: the status write, then the command poll.
    void Timer5_Tick();
    void pollCommand();
    // "Set Location For Monitor Status Files".
    void mnustatloc_Click();

    // This machine's name, the program file and its arguments (tests set them).
    QString machine;
    QString programPath;
    QStringList programArguments;

private:
    void refuse(const QString& path, const QString& why);
    // Records a refusal for the status line and shows it on this machine's screen.
    void note(const QString& why);
    bool carryOut(const QStringList& fields, QString& why);
    bool restart(const QStringList& fields, QString& why);

    CyclerLink& link_;
    QString folder_;
    BibDisplay* bib_ = nullptr;
    static constexpr int kNoteShownSeconds = 60;
    QDateTime noteShownUntil_;
};

} // namespace monitor
