#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Restarting Quorrel from a command: the new process is started by its full path with an
// argument vector (no shell, no generated script) and waits for the old one to end before it
// opens its window.
namespace monitor {

// The arguments of the successor: the program's own arguments (without an earlier wait) and the
// wait for this process.
QStringList restartArguments(const QStringList& ownArguments, qint64 pid);
// The arguments without the wait.
QStringList withoutWaitArguments(const QStringList& arguments);
// The process the arguments ask to wait for; 0 when none.
qint64 predecessorPid(const QStringList& arguments);
// Call first thing in main(): when started as a successor, waits (at most timeoutMs) for the
// predecessor to end. procRoot is /proc except in tests.
void awaitPredecessor(const QStringList& arguments, int timeoutMs = 30000,
                      const QString& procRoot = QStringLiteral("/proc"));

// The SHA-256 of data as 64 lower-case hex digits.
QString sha256Hex(const QByteArray& data);

} // namespace monitor
