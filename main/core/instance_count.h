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

// The count is read, changed and written back under a lock file beside it
// (<data>/BrowseInstance.lck), so that processes starting or ending at the same moment never lose
// a step. A count that is not a small whole number (empty, text, negative, huge) reads as 0, and
// the count never goes below 0.

// Counts one process in: 1 when no other Tavrin runs (a count left by a run that did not end
// normally is dropped), else the count plus 1. Returns the new count.
int CountInstanceIn(const QString& dataFolder, bool othersRunning);
// Counts one process out. When no process is left, the count file and the saved-colours file
// are deleted. Returns the count left.
int CountInstanceOut(const QString& dataFolder);

// Counts this process in and loads the saved colours (first main window of the process).
void CountInstanceAndLoadColors(TavrinSession& s);
// Counts this process out (final shutdown pass of the process's main window).
void CountInstanceOut(CoreState& core);

} // namespace tavrin
