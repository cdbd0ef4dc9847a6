/*
 * Reads what a growing trace file gained since mark(), which stores its size in bytes. Each look
 * reopens the file and reads on from that offset. Both waits poll linesSince() through
 * waitUntil(), so only whole lines can match.
 */
#include "tests/e2e/support/handler_trace.h"

#include <QFile>
#include <utility>

#include "tests/e2e/support/desktop.h"

namespace e2e {

HandlerTrace::HandlerTrace(QString file) : file_(std::move(file)) {}

void HandlerTrace::enable() const
{
    qputenv("SUITE_TRACE_HANDLERS", file_.toLocal8Bit());
}

void HandlerTrace::mark()
{
    QFile f(file_);
    // A file not there yet marks 0, so all it later receives counts.
    mark_ = f.exists() ? f.size() : 0;
}

QStringList HandlerTrace::linesSince(Moves moves) const
{
    QFile f(file_);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(mark_))
        return {};
    // With no newline yet, lastIndexOf() gives -1 and nothing is kept.
    QByteArray added = f.readAll();
    // A line still being written counts once it is whole.
    added.truncate(added.lastIndexOf('\n') + 1);
    QStringList lines;
    for (const QByteArray& line : added.split('\n')) {
        if (line.isEmpty() || (moves == Moves::Left && line.endsWith("_MouseMove")))
            continue;
        lines << QString::fromUtf8(line);
    }
    return lines;
}

bool HandlerTrace::waitFor(const QString& line, std::chrono::milliseconds timeout) const
{
    // Pointer-move lines are dropped by default, so a wait for one must keep them or time out.
    const Moves moves = line.endsWith(QStringLiteral("_MouseMove")) ? Moves::Kept : Moves::Left;
    return waitUntil([&] { return linesSince(moves).contains(line); }, timeout);
}

QString HandlerTrace::waitForMatch(const std::function<bool(const QString&)>& wanted,
                                   std::chrono::milliseconds timeout) const
{
    QString found;
    waitUntil(
        [&] {
            for (const QString& line : linesSince(Moves::Kept))
                if (wanted(line)) {
                    found = line;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

} // namespace e2e
