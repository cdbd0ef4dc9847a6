// What the two halves of Tavrin's sweep share: keys, the windows and menus a row may leave
// open, and the way they are closed again before the next row.
#pragma once

#include <QElapsedTimer>

#include "tests/e2e/support/accessible.h"
#include "tests/e2e/tavrin_journey.h"

namespace e2e {

class TavrinSweepBase : public TavrinJourney {
protected:
    // Keys pressed at once, one after another, `delay` ms apart, as xdotool names them.
    void keys(const QString& names, int delay = 25) const
    {
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(delay)};
        args += names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        desktop.tool(QStringLiteral("xdotool"), args);
    }
    bool popupShows() const { return !desktop.popupWindows(tavrin->pid()).isEmpty(); }
    QList<WindowId> furtherWindows() const
    {
        QList<WindowId> out;
        for (WindowId w : tavrin->windows())
            if (w != window)
                out << w;
        return out;
    }

    // Closes the menus and the further windows a row left open; the titles of the windows that
    // would not close.
    QStringList closeLeftovers()
    {
        for (int i = 0; i < 3 && popupShows(); ++i) {
            keys(QStringLiteral("Escape"));
            waitUntil([&] { return !popupShows(); }, 2s);
        }
        // A dialog takes its Escape once it has the keyboard; else its refusing button is
        // clicked, as a hand answers it (under load the window manager may leave the keyboard
        // with the main window, which a modal question blocks); else the window manager closes
        // it. A question answered may be followed by another, and a loaded machine may take a
        // while to answer: rounds are given until none is left or 45 s have gone. What was done
        // is kept for a failure's message.
        closeLog.clear();
        const auto note = [this](const QString& what) {
            QStringList left;
            for (WindowId w : furtherWindows())
                left << QStringLiteral("0x%1").arg(w, 0, 16);
            closeLog << QStringLiteral("%1 (active 0x%2; left %3)")
                            .arg(what)
                            .arg(desktop.activeWindow(), 0, 16)
                            .arg(left.join(QLatin1Char(' ')));
        };
        QElapsedTimer rounds;
        rounds.start();
        QList<WindowId> left;
        // A window that comes late (a question its handler asks a moment after the row's
        // checks) is taken on when it shows, while the rounds' time lasts; one that comes after
        // that is the next row's to close (its menu or click then finds the window blocked).
        do {
            while (rounds.elapsed() < 45000 &&
                   (!furtherWindows().isEmpty() ||
                    (!closeLog.isEmpty() &&
                     waitUntil([&] { return !furtherWindows().isEmpty(); }, 500ms)))) {
                for (WindowId w : furtherWindows()) {
                    desktop.activate(w);
                    waitUntil([&] { return desktop.activeWindow() == w; }, 2s);
                    keys(QStringLiteral("Escape"));
                }
                const bool gone = waitUntil([&] { return furtherWindows().isEmpty(); }, 2s);
                note(QStringLiteral("Escape"));
                if (gone)
                    break;
                bool clicked = false;
                for (WindowId w : furtherWindows())
                    clicked = clickRefusingButton(w) || clicked;
                if (clicked) {
                    const bool answered = waitUntil([&] { return furtherWindows().isEmpty(); }, 2s);
                    note(QStringLiteral("a refusing button clicked"));
                    if (answered)
                        break;
                }
                for (WindowId w : furtherWindows())
                    desktop.requestClose(w);
                const bool closed = waitUntil([&] { return furtherWindows().isEmpty(); }, 3s);
                note(QStringLiteral("close asked"));
                if (closed)
                    break;
                // A question without a Cancel button takes its default answer.
                for (WindowId w : furtherWindows()) {
                    desktop.activate(w);
                    waitUntil([&] { return desktop.activeWindow() == w; }, 2s);
                    if (!popupShows())
                        keys(QStringLiteral("Return"));
                }
                waitUntil([&] { return furtherWindows().isEmpty(); }, 2s);
                note(QStringLiteral("Return"));
            }
            // What is left is read once: a window that shows after this reading is the next
            // settling's, not a failure of this one.
        } while (!(left = furtherWindows()).isEmpty() && rounds.elapsed() < 45000);
        QStringList titles;
        for (WindowId w : left) {
            // What kind of window it is, for the failure's message.
            QString props;
            desktop.tool(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), QStringLiteral("0x") + QString::number(w, 16),
                          QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("WM_TRANSIENT_FOR"),
                          QStringLiteral("_NET_WM_STATE"), QStringLiteral("WM_HINTS")},
                         &props);
            const QRect g = desktop.clientGeometry(w);
            titles << QStringLiteral("%1 [%2,%3 %4x%5; %6]")
                          .arg(desktop.title(w))
                          .arg(g.x())
                          .arg(g.y())
                          .arg(g.width())
                          .arg(g.height())
                          .arg(props.simplified());
        }
        if (!titles.isEmpty())
            titles << QStringLiteral("\n  what was tried: ") +
                          closeLog.join(QStringLiteral("\n    "));
        return titles;
    }
    QStringList closeLog;

    // Clicks the button of window `w` that says no (No, Cancel, Close, else OK); false when it
    // shows none.
    bool clickRefusingButton(WindowId w)
    {
        const QRect inside = desktop.clientGeometry(w);
        if (inside.isEmpty())
            return false;
        const QList<Accessible> buttons =
            findAccessible(QStringLiteral("push button"), QStringLiteral("*"), tavrin->pid());
        for (const char* refusal : {"No", "Cancel", "Close", "Exit", "OK"})
            for (const Accessible& b : buttons)
                if (inside.contains(b.rect.center()) &&
                    QString(b.name).remove(QLatin1Char('&')).trimmed() == QLatin1String(refusal)) {
                    desktop.click(b.rect.center());
                    return true;
                }
        return false;
    }

    // The windows and buttons the accessibility bus shows, for a failure's message.
    QString leftoverControls() const
    {
        QStringList out;
        for (const QString& line : accessibleTree(tavrin->pid()).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("push button")) ||
                line.contains(QStringLiteral("dialog")) || line.contains(QStringLiteral("alert")) ||
                line.trimmed().startsWith(QStringLiteral("frame")))
                out << line;
        return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    // The main thread's stack: a window that will not close may belong to a program that no
    // longer answers, and where it stands tells why.
    QString mainThreadStack() const
    {
        const QString all = tavrin->stacks();
        const qsizetype main = all.lastIndexOf(QStringLiteral("Thread 1 "));
        return main < 0 ? all : all.mid(main);
    }
};

} // namespace e2e
