#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace e2e {

using namespace std::chrono_literals;

// The handler trace a program writes while it runs (SUITE_TRACE_HANDLERS=<file>): one line per
// event of a control, a menu item or a form that reached a handler, such as
// "frmBrowse.mnuOptions_Click" or "frmBrowse.Command1(3)_Click". The reader looks at what a
// step added: mark() before the input, then waitFor() the line the input must bring.
class HandlerTrace {
public:
    // A trace in `file`, which need not exist yet.
    explicit HandlerTrace(QString file);

    QString file() const { return file_; }
    // Sets SUITE_TRACE_HANDLERS in this process's environment, which the programs it starts
    // from now on inherit.
    void enable() const;

    // From now on only the lines written after this point count.
    void mark();
    // The whole lines written since the mark; the pointer-move lines (many while the pointer
    // travels) only when asked for.
    enum class Moves { Left, Kept };
    QStringList linesSince(Moves moves = Moves::Left) const;
    // Waits until `line` has been written since the mark; false when it is not within `timeout`.
    bool waitFor(const QString& line, std::chrono::milliseconds timeout = 10s) const;
    // Waits until a line written since the mark passes `wanted`; gives it (empty when none
    // came within `timeout`).
    QString waitForMatch(const std::function<bool(const QString&)>& wanted,
                         std::chrono::milliseconds timeout = 10s) const;

private:
    QString file_;
    qint64 mark_ = 0;
};

} // namespace e2e
