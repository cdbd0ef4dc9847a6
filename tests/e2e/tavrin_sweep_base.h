// What the two halves of Tavrin's sweep share: keys, the windows and menus a row may leave
// open, and the way they are closed again before the next row.
#pragma once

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
        // A dialog takes its Escape once it has the keyboard; else the window manager closes it.
        // A question answered may be followed by another: a third round is given for that.
        for (int i = 0; i < 3 && !furtherWindows().isEmpty(); ++i) {
            for (WindowId w : furtherWindows()) {
                desktop.activate(w);
                waitUntil([&] { return desktop.activeWindow() == w; }, 2s);
                keys(QStringLiteral("Escape"));
            }
            if (waitUntil([&] { return furtherWindows().isEmpty(); }, 2s))
                break;
            for (WindowId w : furtherWindows())
                desktop.requestClose(w);
            if (waitUntil([&] { return furtherWindows().isEmpty(); }, 3s))
                break;
            // A question without a Cancel button takes its default answer.
            for (WindowId w : furtherWindows()) {
                desktop.activate(w);
                waitUntil([&] { return desktop.activeWindow() == w; }, 2s);
                keys(QStringLiteral("Return"));
            }
            waitUntil([&] { return furtherWindows().isEmpty(); }, 2s);
        }
        QStringList titles;
        for (WindowId w : furtherWindows())
            titles << desktop.title(w);
        return titles;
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
