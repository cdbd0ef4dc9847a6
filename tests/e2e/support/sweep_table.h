#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <vector>

#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/handler_trace.h"

// A sweep of what a person can reach in one program: a table whose rows each name one input
// (a menu item, a button, a key, a pointer move), the handler it must reach in the program
// (a line of the program's handler trace), the effect a person then sees, and the way back to
// where the row started. The rows run one after another on one running program.
namespace e2e {

struct SweepRow {
    // "menu item", "button", "key", "right-click", "hover", "pointer", "drop-down", "check box"
    QString kind;
    // What the person does, in words ("Options > Always On Top").
    QString input;
    // The handler trace's line it must reach ("frmQuorrel1.mnuatop_Click"); empty: none of the
    // program's own (the window manager's or the toolkit's work alone).
    QString handler;
    // The effect a person sees, in words, and its check: empty when it shows, else what shows
    // instead. No check: the input names no effect beyond its handler.
    QString effect;
    std::function<void()> act;
    std::function<QString()> seen;
    // Back to the row's start; its check as for the effect.
    std::function<void()> back;
    std::function<QString()> backSeen;
    // Not yet working: why (the row is listed, not run).
    QString gap;
};

// The lines a program appended to a trace file since a mark: the swallowed-failure trace
// (SUITE_TRACE_SWALLOWED).
class TraceFile {
public:
    explicit TraceFile(QString path) : path_(std::move(path)) {}
    QString path() const { return path_; }
    QStringList lines() const;
    int mark() const { return int(lines().size()); }
    QStringList since(int mark) const { return lines().mid(mark); }

private:
    QString path_;
};

// Writes a sweep's whole table beside the screenshots (e2e-screens/NAME.txt) and returns its
// path: the table runs to hundreds of lines, and a failure's own lines must not drown in it
// where only the first part of a run's output is read.
QString keepTable(const QString& name, const QString& text);

// Runs the rows in order. Each row: a mark in both traces, its input, a wait (up to `timeout`)
// for its handler line and its effect, its way back and the check of that; then the swallowed
// programming errors since the mark. Every miss is a failure of the running test naming the
// row. `between` runs before each row (to put the program in the state the row needs).
// Prints the count of rows per kind and the rows that failed; the table with each row's result
// goes to a file (keepTable). When `running` says
// the program has ended, the rows left are not run.
void runSweep(const QString& title, std::vector<SweepRow>& rows, HandlerTrace& handlers,
              const TraceFile& swallowed,
              const std::function<void(const SweepRow&)>& between = nullptr,
              std::chrono::milliseconds timeout = 10s,
              const std::function<bool()>& running = nullptr);

} // namespace e2e
