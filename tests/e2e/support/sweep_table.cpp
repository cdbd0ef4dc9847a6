/*
 * Drives a table of interface inputs against a live program and reports the rows that missed their
 * handler, their effect or their way back. Each row takes its marks in both traces just before it
 * acts, so what is read afterwards belongs to that row. Misses gather in a list instead of
 * stopping the test, and the results become a text table written out at the end. The swallowed
 * trace is read afresh from its file at each call and its marks are line counts, so that file must
 * not shrink while the rows run.
 */
#include "tests/e2e/support/sweep_table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace e2e {

QStringList TraceFile::lines() const
{
    QFile f(path_);
    // A file not there yet reads as no lines, so a mark taken then is 0 and covers whatever is
    // written later.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Splitting gives at least one piece, even for an empty file, so removeLast has something to
    // take. "a\nb\n" gives "a", "b" and "", and "a\nb\nc" gives "a", "b" and "c": both return two
    // lines.
    QStringList out = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // A line still being written is left for the next read.
    out.removeLast();
    return out;
}

namespace {

// The swallowed failures that are faults of the program itself.
QStringList programmingErrors(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("swallowed programming error:")))
            out << l;
    return out;
}

} // namespace

void runSweep(const QString& title, std::vector<SweepRow>& rows, HandlerTrace& handlers,
              const TraceFile& swallowed, const std::function<void(const SweepRow&)>& between,
              std::chrono::milliseconds timeout, const std::function<bool()>& running)
{
    QMap<QString, int> perKind, gapsPerKind;
    QStringList table;
    int failed = 0;
    for (SweepRow& row : rows) {
        ++perKind[row.kind];
        const QString head =
            QStringLiteral("%1 | %2 | %3 | %4")
                .arg(row.kind, row.input, row.handler.isEmpty() ? QStringLiteral("-") : row.handler,
                     row.effect.isEmpty() ? QStringLiteral("-") : row.effect);
        // Gaps are listed before the pattern is looked at, so they stay in the table even when
        // SWEEP_ONLY is set.
        if (!row.gap.isEmpty()) {
            ++gapsPerKind[row.kind];
            table << head + QStringLiteral(" | known gap: ") + row.gap;
            continue;
        }
        // SWEEP_ONLY=<pattern>: only the rows whose input matches run (while mending one).
        const QString only = qEnvironmentVariable("SWEEP_ONLY");
        // The pattern may match anywhere in the input: "Top" picks "Options > Always On Top". A
        // row passed over here is still in its kind's count.
        if (!only.isEmpty() && !QRegularExpression(only).match(row.input).hasMatch())
            continue;
        if (running && !running()) {
            ADD_FAILURE() << "the program ended before \"" << row.input.toStdString() << "\"";
            table << head + QStringLiteral(" | not run: the program had ended");
            ++failed;
            continue;
        }
        QElapsedTimer took;
        took.start();
        if (between)
            between(row);
        // Marked after `between`, so that handlers reached while preparing the row cannot pass for
        // the work of its input.
        handlers.mark();
        const int swallowedMark = swallowed.mark();
        QStringList misses;
        if (row.act)
            row.act();
        if (!row.handler.isEmpty() && !handlers.waitFor(row.handler, timeout))
            misses << QStringLiteral("reached no %1 (reached: %2)")
                          .arg(row.handler,
                               handlers.linesSince()
                                   .filter(QRegularExpression(QStringLiteral("(?<!_Tick)$")))
                                   .join(QLatin1Char(' ')));
        // Polled until the check returns empty; `instead` keeps the last answer for the message.
        // The handler, the effect and the way back each get the full timeout, so a failing row can
        // take about 30 s at the default.
        if (row.seen) {
            QString instead;
            if (!waitUntil([&] { return (instead = row.seen()).isEmpty(); }, timeout))
                misses << QStringLiteral("no %1: %2").arg(row.effect, instead);
        }
        // Done even after a miss, since the next row counts on the program being back.
        if (row.back)
            row.back();
        if (row.backSeen) {
            QString instead;
            if (!waitUntil([&] { return (instead = row.backSeen()).isEmpty(); }, timeout))
                misses << QStringLiteral("not back: ") + instead;
        }
        // Timers tick all the while: what the input reached is the rest.
        QStringList reached = handlers.linesSince();
        reached.removeIf([](const QString& l) { return l.endsWith(QStringLiteral("_Tick")); });
        // Read after the way back, so an error swallowed there also counts against this row.
        const QStringList faults = programmingErrors(swallowed.since(swallowedMark));
        if (!faults.isEmpty())
            misses << QStringLiteral("swallowed: ") + faults.join(QStringLiteral("; "));
        const QString time =
            QStringLiteral(" (%1 s)").arg(double(took.elapsed()) / 1000, 0, 'f', 1);
        // A row that names no handler still passes when some were reached; they are only noted in
        // its line.
        if (misses.isEmpty()) {
            table << head + QStringLiteral(" | ok") + time +
                         (row.handler.isEmpty() && !reached.isEmpty()
                              ? QStringLiteral(" [reached ") + reached.join(QLatin1Char(' ')) +
                                    QLatin1Char(']')
                              : QString());
        } else {
            ++failed;
            table << head + QStringLiteral(" | FAILED") + time + QStringLiteral(": ") +
                         misses.join(QStringLiteral("; "));
            ADD_FAILURE() << row.kind.toStdString() << " \"" << row.input.toStdString()
                          << "\": " << misses.join(QStringLiteral("\n  ")).toStdString();
        }
    }
    QStringList counts;
    // QMap goes through the kinds in sorted order, and a kind without gaps reads as 0.
    for (auto it = perKind.cbegin(); it != perKind.cend(); ++it)
        counts << QStringLiteral("%1 %2 (%3 known gaps)")
                      .arg(it.value())
                      .arg(it.key())
                      .arg(gapsPerKind.value(it.key()));
    QStringList failures;
    for (const QString& line : table)
        if (line.contains(QStringLiteral(" | FAILED")))
            failures << line;
    const QString file = keepTable(title, table.join(QLatin1Char('\n')));
    std::printf("%s: %d rows, %d failed; %s; the table: %s\n%s", qPrintable(title),
                int(rows.size()), failed, qPrintable(counts.join(QStringLiteral(", "))),
                qPrintable(file),
                qPrintable(failures.isEmpty()
                               ? QString()
                               : QStringLiteral("  ") + failures.join(QStringLiteral("\n  ")) +
                                     QLatin1Char('\n')));
}

QString keepTable(const QString& name, const QString& text)
{
    const QString folder = QDir::current().filePath(QStringLiteral("e2e-screens"));
    QDir().mkpath(folder);
    QString base = name;
    // "Main menu: keys" becomes "Main_menu__keys", which leaves no slash to point into another
    // folder.
    for (QChar& c : base)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    const QString path = folder + QLatin1Char('/') + base + QStringLiteral(".txt");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8() + '\n');
    return path;
}

} // namespace e2e
