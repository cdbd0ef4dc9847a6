#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "cycler/monitor/status_line.h"

namespace monitor {

// The main window's variables of the monitoring, under their names; one owner (Monitor).
struct MonitorState {
    QString statloc;    // the status folder without a trailing separator; empty = none
    QString exitsw;     // "x" on the way out: the status file is deleted instead of written
    QString bibsw;      // position of the shown picture-in-picture window; empty when none
    QString bibname;    // its label, for the status line
    QString msgdat1;    // the message text
    QString msgdat3;    // its sender
    QString firstsw;    // strip mode: "c" centred, "x" ticker, empty after a stop
    QDateTime ltim;     // end time of the message
    QStringList fields; // the fields of the last command obeyed
    QString note;       // the last command refused, reported in the status line
};

// What the monitoring needs of Quorrel's main window.
class CyclerLink {
public:
    virtual ~CyclerLink() = default;
    // The facts the status line reports.
    virtual CyclerFacts cyclerFacts() = 0;
    // The main window's layout routine; it places the strip and the picture-in-picture window.
    virtual void LayoutCyclerWindow() = 0;
    // Gives the keyboard focus back to the main window's browser.
    virtual void focusMainBrowser() {}
    // Shows a refused or unreadable command on the main window's status line.
    virtual void showRefusal(const QString& /*text*/) {}
};

} // namespace monitor
