#include "platform/win/window_handles.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace win {
namespace {

struct Table {
    HWND next = 0x10010; // looks like a handle, never 0
    QHash<HWND, QPointer<QWidget>> byHandle;
    QHash<const QWidget*, HWND> byWidget;
};

Table& table()
{
    static Table t;
    return t;
}

} // namespace

HWND registerWindow(QWidget* widget)
{
    if (!widget)
        return 0;
    Table& t = table();
    if (HWND h = t.byWidget.value(widget, 0); h && t.byHandle.value(h) == widget)
        return h;
    const HWND h = (t.next += 4);
    t.byHandle.insert(h, widget);
    t.byWidget.insert(widget, h);
    QObject::connect(widget, &QObject::destroyed, [h, widget] {
        table().byHandle.remove(h);
        table().byWidget.remove(widget);
    });
    return h;
}

QWidget* widgetOf(HWND hwnd)
{
    if (hwnd == 0)
        return nullptr;
    return table().byHandle.value(hwnd).data();
}

HWND handleOf(const QWidget* widget)
{
    if (!widget)
        return 0;
    const HWND h = table().byWidget.value(widget, 0);
    return widgetOf(h) == widget ? h : 0;
}

} // namespace win
