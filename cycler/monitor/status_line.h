#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The one line a Quorrel machine writes into its status file every three seconds: eleven fields
// joined by "^" (a twelfth, the last refused command, only while there is one).
namespace monitor {

// What the status line reads of Quorrel's main window.
struct CyclerFacts {
    // The check marks of mnustart, mnustop and mnupause.
    bool started = false;
    bool stopped = false;
    bool paused = false;
    QString locationURL;  // WebBrowser1.LocationURL
    QString locationName; // WebBrowser1.LocationName
    QString counter;      // Label2's caption, "n of m"
    QString currentplaylist;
};

// What the monitoring itself adds.
struct StatusExtras {
    QString user;          // USERNAME
    QString programFolder; // no trailing separator
    QString version;       // "major.minor.revision"
    bool stripShown = false;
    QString msgdat1; // message text
    QString msgdat3; // its sender
    QString bibsw;   // picture-in-picture position; empty when none is shown
    QString bibname;
    QString note; // the last refused command, for the console; empty when none
};

// "Started", "Stopped" or "Paused": the marks tested in that order, a later one overriding.
QString cyclingStateText(const CyclerFacts& facts);
// A field as written: a "^" or a line break would shift the fields after it for every reader,
// so each becomes a blank.
QString statusField(const QString& value);
// The fields of the line, cleaned.
QStringList statusFields(const QDateTime& now, const CyclerFacts& facts, const StatusExtras& x);
QString BuildStatusLine(const QDateTime& now, const CyclerFacts& facts, const StatusExtras& x);

} // namespace monitor
