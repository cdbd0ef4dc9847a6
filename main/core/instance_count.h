#pragma once

#include <QString>
#include <functional>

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

// A process that was killed never counted itself out. So that its step does not stay in the
// file, a count is never written higher than the number of Tavrin processes that run on this
// data folder: the next start or end of any Tavrin of the folder mends it.

// Counts one process in: 1 when no other Tavrin runs (running 1 or less; a count left by a run
// that did not end normally is dropped), else the count plus 1, at most running. running is
// the number of Tavrin processes on this data folder, this one included. Returns the new count.
int CountInstanceIn(const QString& dataFolder, int running);
// Counts one process out: the count less 1, at most othersRunning (the other Tavrin processes
// on this data folder). When no process is left, the count file and the saved-colours file are
// deleted. Returns the count left.
int CountInstanceOut(const QString& dataFolder, int othersRunning);

// How many Tavrin processes run on this data folder, this one included: those that counted
// themselves in there and still run (the same user's Tavrins on other data folders keep counts
// of their own), or what a test puts in its place (an empty function puts the real count back).
int RunningInstances(const QString& dataFolder);
// Whether a Tavrin process other than this one runs on this data folder.
bool OtherInstanceRunning(const QString& dataFolder);
void setRunningInstancesForTesting(std::function<int()> counter);

// How the count's step reaches the file: at once, or on a thread of its own (Behind). The step
// takes the lock file and writes the count whole, and each waits for the disk (a few ms, a few
// hundred under load): a start does not wait for it. Whatever reads or changes the count in
// this process waits for the step behind first.
enum class CountWrite { Now, Behind };

// Counts this process in and loads the saved colours (first main window of the process).
void CountInstanceAndLoadColors(TavrinSession& s, CountWrite write = CountWrite::Now);
// Waits until a count step written Behind is in the file (at once when there is none).
void WaitForInstanceCount();
// Counts this process out (final shutdown pass of the process's main window), after its own
// step in.
void CountInstanceOut(CoreState& core);

} // namespace tavrin
