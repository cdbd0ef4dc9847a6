#include "platform/win/window_handles.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace win {
namespace {

// A widget's entry stays until a sweep finds its widget gone: a window holds a few hundred
// control widgets, and watching each one's destruction would cost a connection apiece. Every
// look-up checks that the widget is still alive, so a dead entry answers nothing.
struct Entry {
    QPointer<QWidget> widget;
    const QWidget* address; // the key in byWidget, which the dead pointer no longer tells
};

struct HandleTable {
    HWND next = 0x10010; // looks like a handle, never 0
    QHash<HWND, Entry> byHandle;
    QHash<const QWidget*, HWND> byWidget;
    // The next sweep comes when the table reaches this size: twice what was alive at the last
    // sweep, so the sweeps' work is spread over the registrations that made it necessary.
    qsizetype sweepAt = 256;
};

HandleTable& table()
{
    static HandleTable t;
    return t;
}

void sweep(HandleTable& t)
{
    for (auto it = t.byHandle.begin(); it != t.byHandle.end();) {
        if (it->widget) {
            ++it;
            continue;
        }
        // Another widget may have been made at the same address since, with its own handle.
        if (const auto w = t.byWidget.find(it->address); w != t.byWidget.end() && *w == it.key())
            t.byWidget.erase(w);
        it = t.byHandle.erase(it);
    }
    t.sweepAt = std::max<qsizetype>(256, 2 * t.byHandle.size());
}

} // namespace

HWND registerWindow(QWidget* widget)
{
    if (!widget)
        return 0;
    HandleTable& t = table();
    if (HWND h = t.byWidget.value(widget, 0); h && t.byHandle.value(h).widget == widget)
        return h;
    if (t.byHandle.size() >= t.sweepAt)
        sweep(t);
    const HWND h = (t.next += 4);
    t.byHandle.insert(h, Entry{widget, widget});
    t.byWidget.insert(widget, h);
    return h;
}

QWidget* widgetOf(HWND hwnd)
{
    if (hwnd == 0)
        return nullptr;
    const HandleTable& t = table();
    const auto it = t.byHandle.constFind(hwnd);
    return it == t.byHandle.cend() ? nullptr : it->widget.data();
}

HWND handleOf(const QWidget* widget)
{
    if (!widget)
        return 0;
    const HWND h = table().byWidget.value(widget, 0);
    return widgetOf(h) == widget ? h : 0;
}

std::size_t handleTableSize()
{
    return std::size_t(table().byHandle.size());
}

} // namespace win
