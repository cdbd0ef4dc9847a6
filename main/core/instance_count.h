#pragma once

#include <QString>

namespace tavrin {

class TavrinSession;
struct CoreState;

// The running Tavrin processes share two files in the data folder: the count of running
// processes and the system colours as they were before any of them changed them. The last
// process to end deletes both; a saved-colours file found by a process that starts alone is left
// over from a run that ended without restoring the colours, and is put back.

// <data>/BrowseInstance.txt.
QString InstanceCountFile(const QString& dataFolder);

// Counts this process in and loads the saved colours (first main window of the process).
void CountInstanceAndLoadColors(TavrinSession& s);
// Counts this process out (final shutdown pass of the process's main window).
void CountInstanceOut(CoreState& core);

} // namespace tavrin
