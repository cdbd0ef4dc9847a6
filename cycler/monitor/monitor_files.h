#pragma once

#include <QString>

#include "controls/lists/list_fields.h"
#include "platform/vb/files.h"

// The files through which Quorrel machines are watched and steered: where the status folder is
// (QuorrelMonitor.ini in Quorrel's folder), and the status and command file of each machine in
// that shared folder.
namespace monitor {

// folder + "/QuorrelMonitor.ini".
QString StatusFolderFile(const QString& folder);
// Line 1 of the status-folder file as the user typed it; "" when the file is missing or empty.
QString readStatusFolderLine(const QString& folder);
// Writes the answer as the only line of the status-folder file.
vb::FileResult writeStatusFolderLine(const QString& folder, const QString& answer);

// The site's default status folder, a setting (empty unless an administrator set it). It applies
// only to machines whose upper-cased name holds the site prefix, also a setting.
QString siteDefaultStatusFolder();
void setSiteDefaults(const QString& prefix, const QString& folder);

// What the status-folder prompt asks, from the main window's menu and the console's alike.
inline const QString kStatusFolderPrompt = QStringLiteral(
    "Enter Path and Directory of Quorrel Monitor Status Files. This should be a non-secured "
    "location that all PC's running Quorrel program can write status files to. Then all PC's "
    "running Quorrel can be monitored.");
// The default answer of the status-folder prompt and the value at load: line 1 of the file, or
// the site default when that is empty.
QString configuredStatusFolder(const QString& folder);
// The folder without one trailing "\" or "/" (only the last character is looked at).
QString withoutTrailingSeparator(const QString& path);
// The status folder in force at load: configuredStatusFolder without its trailing separator.
QString loadStatloc(const QString& folder);

// This machine's name: the COMPUTERNAME value.
QString machineName();

// statloc + "/Quorrel" + machine + ".mn" and ".ms".
QString MachineStatusFile(const QString& statloc, const QString& machine);
QString MachineCommandFile(const QString& statloc, const QString& machine);

// The machine name of a status file name: the part after "Quorrel" and before the first ".".
QString machineFromStatusFileName(const QString& fileName);

using lists::isSafeFileNamePart;

} // namespace monitor
