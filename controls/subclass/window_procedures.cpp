/*
 * Gives Qt widgets replaceable window procedures. Once SetWindowProc has put an event filter on a
 * widget, the filter turns its Qt events into messages, and dispatch sends each to the current
 * procedure while a context on a stack remembers the Qt event. A procedure that passes the message
 * down the chain ends in DefaultWidgetProc, which finds that context and lets the widget handle
 * the event. Records keyed by window handle hold the procedures, timers and leave request, and are
 * dropped when the widget is destroyed. The tables have no lock, so the calls belong on the GUI
 * thread.
 */
#include "controls/subclass/window_procedures.h"
#include "controls/subclass/pointer_messages.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/forms/control.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/win/window_handles.h"

namespace controls {

namespace {

// The Qt event a message is being dispatched for, so that the window's own handling can hand
// exactly that event on to the widget.
struct EventContext {
    HWND hwnd;
    UINT msg;
    QObject* target;
    QEvent* event;
    // Keeps the widget from handling one event twice when a procedure calls the previous one more
    // than once.
    bool delivered;
};

struct Record {
    QPointer<QWidget> widget;
    WNDPROC defaultProc;
    // Equal to defaultProc while nothing is replaced; the filter then leaves events to Qt.
    WNDPROC current;
    bool bridged = false;
    // One request covers one leave: the filter clears it when it sends WM_MOUSELEAVE.
    bool trackLeave = false;
    // Maps the caller's timer id to the id the clock gave.
    std::map<WPARAM, vb::TimerId> timers;
};

std::unordered_map<HWND, Record>& records()
{
    static std::unordered_map<HWND, Record> table;
    return table;
}

std::vector<EventContext*>& contexts()
{
    static std::vector<EventContext*> stack;
    return stack;
}

// Searches from the innermost context outwards, so a nested dispatch finds its own event first. A
// message sent by SendMessage without a matching Qt event finds no context and does nothing. The
// answer is 0 in all cases.
LRESULT DefaultWidgetProc(HWND hwnd, UINT msg, WPARAM, LPARAM)
{
    auto& stack = contexts();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        EventContext* c = *it;
        if (c->hwnd == hwnd && c->msg == msg) {
            if (!c->delivered && c->event) {
                c->delivered = true;
                // The widget's own handling, past the event filters (which are what got us
                // here): a forms control's event handling, then the widget's.
                forms::deliverHeldEvent(c->target, c->event);
            }
            return 0;
        }
    }
    return 0;
}

class MessageBridge;
MessageBridge* bridge();

// Qt leaves the released button out of buttons(), so a left release with Shift held gives MK_SHIFT
// without MK_LBUTTON.
WPARAM keyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    WPARAM w = 0;
    if (buttons & Qt::LeftButton)
        w |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        w |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        w |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        w |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        w |= MK_CONTROL;
    return w;
}

// Letters and digits need no case, because Qt numbers them as Windows does: Key_A is 0x41 and
// gives 65, with or without Shift.
WPARAM virtualKeyOf(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        return WPARAM(k->key() & 0xFFFF);
    }
}

// Creates the record on first use, and drops it when its widget has gone. The map does not move
// its elements as it grows, so the pointer holds until the record is erased; that can happen
// inside a procedure, so look it up again after calling one.
Record* recordOf(HWND hwnd)
{
    auto& table = records();
    auto it = table.find(hwnd);
    if (it != table.end()) {
        if (!it->second.widget) {
            table.erase(it);
            return nullptr;
        }
        return &it->second;
    }
    QWidget* w = win::widgetOf(hwnd);
    if (!w)
        return nullptr;
    Record& r = table[hwnd];
    r.widget = w;
    r.defaultProc = MakeWindowProc(&DefaultWidgetProc);
    r.current = r.defaultProc;
    return &r;
}

LRESULT dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, QObject* target, QEvent* ev)
{
    // The context lives in this frame, so it must leave the stack before the return. Catching
    // everything below ensures that the pop is reached; after an error the result is 0.
    EventContext ctx{hwnd, msg, target, ev, false};
    contexts().push_back(&ctx);
    LRESULT result = 0;
    try {
        result = SendMessage(hwnd, msg, wParam, lParam);
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        // A window procedure never lets an error out into the event loop.
    }
    contexts().pop_back();
    return result;
}

class MessageBridge : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        auto* widget = qobject_cast<QWidget*>(obj);
        if (!widget)
            return false;
        const HWND hwnd = win::handleOf(widget);
        auto& table = records();
        auto it = table.find(hwnd);
        if (it == table.end())
            return false;
        Record& rec = it->second;
        UINT msg = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        switch (ev->type()) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(ev);
            const QPoint p = m->position().toPoint();
            msg = WM_MOUSEMOVE;
            wParam = keyStateOf(m->buttons(), m->modifiers());
            lParam = MakeMouseLParam(p.x(), p.y());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(ev);
            const QPoint p = m->position().toPoint();
            const bool left = m->button() == Qt::LeftButton;
            const bool right = m->button() == Qt::RightButton;
            // Other buttons have no message here and stay with Qt.
            if (!left && !right)
                return false;
            if (ev->type() == QEvent::MouseButtonPress)
                msg = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
            else if (ev->type() == QEvent::MouseButtonRelease)
                msg = left ? WM_LBUTTONUP : WM_RBUTTONUP;
            else if (left)
                msg = WM_LBUTTONDBLCLK;
            else
                return false;
            wParam = keyStateOf(m->buttons(), m->modifiers());
            lParam = MakeMouseLParam(p.x(), p.y());
            break;
        }
        case QEvent::Leave:
            if (!rec.trackLeave)
                return false;
            rec.trackLeave = false;
            msg = WM_MOUSELEAVE;
            break;
        case QEvent::Enter:
            msg = WM_MOUSEENTER;
            break;
        case QEvent::Paint:
            msg = WM_PAINT;
            break;
        case QEvent::Resize: {
            const QSize s = static_cast<QResizeEvent*>(ev)->size();
            // Sent first and without an event, so DefaultWidgetProc has nothing to deliver for it.
            // The resize event itself travels with WM_SIZE, and the widget handles it once.
            dispatch(hwnd, WM_WINDOWPOSCHANGING, 0, 0, obj, nullptr);
            msg = WM_SIZE;
            lParam = MakeMouseLParam(s.width(), s.height());
            break;
        }
        case QEvent::Move:
            dispatch(hwnd, WM_WINDOWPOSCHANGING, 0, 0, obj, nullptr);
            msg = WM_MOVE;
            lParam = MakeMouseLParam(widget->x(), widget->y());
            break;
        case QEvent::EnabledChange:
            msg = WM_ENABLE;
            wParam = widget->isEnabled() ? 1 : 0;
            break;
        case QEvent::FocusIn:
            msg = WM_SETFOCUS;
            break;
        case QEvent::FocusOut:
            msg = WM_KILLFOCUS;
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            msg = ev->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
            wParam = virtualKeyOf(static_cast<QKeyEvent*>(ev));
            break;
        default:
            return false;
        }
        // Only windows whose procedure was replaced take the message route; the others keep
        // Qt's handling untouched.
        auto again = table.find(hwnd);
        // Searched afresh because the WM_WINDOWPOSCHANGING dispatch above may have replaced the
        // procedure or removed the record, which would leave rec dangling.
        if (again == table.end() || again->second.current == again->second.defaultProc)
            return false;
        dispatch(hwnd, msg, wParam, lParam, obj, ev);
        // Stops Qt's own delivery, as DefaultWidgetProc has already made it if the chain got that
        // far. A procedure that keeps WM_PAINT to itself thus leaves the widget unpainted.
        return true;
    }
};

MessageBridge* bridge()
{
    // Never deleted, so widgets destroyed late in the program's exit still find their filter and
    // connection context.
    static MessageBridge* b = new MessageBridge;
    return b;
}

void ensureBridged(HWND hwnd, Record& rec)
{
    // Runs once per record; a second pass would connect the destroyed handler twice.
    if (rec.bridged || !rec.widget)
        return;
    rec.bridged = true;
    rec.widget->installEventFilter(bridge());
    QObject::connect(rec.widget, &QObject::destroyed, bridge(), [hwnd]() {
        // Reads the table directly: QPointer is already null when destroyed is emitted, so
        // recordOf would drop the record before WM_DESTROY could be sent.
        auto& table = records();
        auto it = table.find(hwnd);
        if (it == table.end())
            return;
        WNDPROC proc = it->second.current;
        for (auto& [id, timer] : it->second.timers)
            vb::clock().cancel(timer);
        it->second.timers.clear();
        if (proc && proc != it->second.defaultProc) {
            try {
                CallWindowProc(proc, hwnd, WM_DESTROY, 0, 0);
            } catch (...) {
                vb::recordSwallowedException(std::current_exception());
            }
        }
        // Erased by key, not through the iterator, because a procedure that calls SetWindowProc
        // during WM_DESTROY makes recordOf remove the record first.
        records().erase(hwnd);
    });
}

} // namespace

WNDPROC MakeWindowProc(WindowProcFn fn)
{
    // Procedures are compared by pointer, so two calls with the same function give unequal ones.
    // To undo a replacement, hand back the very value SetWindowProc returned; that makes current
    // equal defaultProc again.
    return std::make_shared<const WindowProcFn>(std::move(fn));
}

bool IsWindow(HWND hwnd)
{
    return hwnd != 0 && win::widgetOf(hwnd) != nullptr;
}

WNDPROC GetWindowProc(HWND hwnd)
{
    Record* r = recordOf(hwnd);
    return r ? r->current : WNDPROC();
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc)
{
    Record* r = recordOf(hwnd);
    // An empty answer means failure, since current is never empty: it starts as the default and an
    // empty proc is refused here.
    if (!r || !proc)
        return WNDPROC();
    ensureBridged(hwnd, *r);
    WNDPROC previous = r->current;
    r->current = std::move(proc);
    return previous;
}

LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc || !*proc)
        return 0;
    WNDPROC keep = proc; // the call may replace the window's procedure
    return (*keep)(hwnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Record* r = recordOf(hwnd);
    if (!r)
        return 0;
    return CallWindowProc(r->current, hwnd, msg, wParam, lParam);
}

bool TrackMouseLeave(HWND hwnd)
{
    Record* r = recordOf(hwnd);
    if (!r)
        return false;
    ensureBridged(hwnd, *r);
    r->trackLeave = true;
    return true;
}

bool SetTimer(HWND hwnd, WPARAM id, int ms)
{
    Record* r = recordOf(hwnd);
    if (!r)
        return false;
    ensureBridged(hwnd, *r);
    auto it = r->timers.find(id);
    // Setting an id again replaces its timer; without the cancel the old one would keep ticking
    // with nothing left to stop it by.
    if (it != r->timers.end())
        vb::clock().cancel(it->second);
    // The callback captures the handle, not the record, so a late tick for a vanished window ends
    // in SendMessage returning 0. An interval of 0 or less becomes 1 ms.
    r->timers[id] = vb::clock().callEvery(std::max(ms, 1), r->widget, [hwnd, id]() {
        try {
            SendMessage(hwnd, WM_TIMER, id, 0);
        } catch (...) {
            vb::recordSwallowedException(std::current_exception());
        }
    });
    return true;
}

bool KillTimer(HWND hwnd, WPARAM id)
{
    Record* r = recordOf(hwnd);
    if (!r)
        return false;
    auto it = r->timers.find(id);
    if (it == r->timers.end())
        return false;
    vb::clock().cancel(it->second);
    r->timers.erase(it);
    return true;
}

} // namespace controls
