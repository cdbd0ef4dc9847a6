#include "platform/win/window_calls.h"

#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/win/window_handles.h"

namespace win {
namespace {

// ---- redraw lock ------------------------------------------------------------------------------

// Holds back the paint of a top-level window while it is locked. What changes under the lock
// is marked for repainting as usual and painted in one pass at the release, and only that:
// turning the window's updates off and on again would throw those marks away and repaint the
// whole window with every control in it (a tab switch locks the window around a few changes).
class PaintHold : public QObject {
public:
    explicit PaintHold(QWidget* w) : window_(w) { w->installEventFilter(this); }
    ~PaintHold() override
    {
        if (!window_)
            return;
        window_->removeEventFilter(this);
        // The window asked for its paint once and waits for it: the request comes now.
        if (held_)
            QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == window_ && e->type() == QEvent::UpdateRequest) {
            held_ = true;
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    bool held_ = false;
};

struct Lock {
    QPointer<QWidget> widget;
    HWND handle = 0;
    bool updatesWereEnabled = true;
    std::unique_ptr<PaintHold> hold; // a top-level window's lock; else its updates are off
};

Lock& theLock()
{
    static Lock l;
    return l;
}

// ---- key and button state -----------------------------------------------------------------

// Follows the key and mouse events this program receives, so that a key's state can be asked
// for at any time as the programs do with GetAsyncKeyState.
class InputTracker : public QObject {
public:
    QSet<int> keysDown;
    Qt::MouseButtons buttons;
    // Presses of each button so far: a press and its release may both come between two looks
    // at the state.
    int leftPresses = 0, rightPresses = 0, middlePresses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A press reaches the window first, then each widget it passes through: counted once,
        // at the window.
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
            watched && watched->isWindowType()) {
            switch (static_cast<QMouseEvent*>(e)->button()) {
            case Qt::LeftButton:
                ++leftPresses;
                break;
            case Qt::RightButton:
                ++rightPresses;
                break;
            case Qt::MiddleButton:
                ++middlePresses;
                break;
            default:
                break;
            }
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->isAutoRepeat())
                break;
            if (e->type() == QEvent::KeyPress)
                keysDown.insert(k->key());
            else
                keysDown.remove(k->key());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            buttons = static_cast<QMouseEvent*>(e)->buttons();
            break;
        case QEvent::ApplicationDeactivate:
            // Releases happen where we cannot see them once another program is in front.
            keysDown.clear();
            buttons = Qt::NoButton;
            break;
        default:
            break;
        }
        return false;
    }
};

InputTracker* tracker()
{
    static QPointer<InputTracker> t;
    if (!t && QCoreApplication::instance()) {
        t = new InputTracker;
        t->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(t);
    }
    return t;
}

void startTracking()
{
    tracker();
}
Q_COREAPP_STARTUP_FUNCTION(startTracking)

// ---- metrics and parameters -------------------------------------------------------------

std::map<int, int>& metricOverrides()
{
    static std::map<int, int> m;
    return m;
}

struct Parameters {
    bool screenSaverActive = true;
    bool gradientCaptions = true;
    quint32 inhibitCookie = 0;
    bool inhibited = false;
};

Parameters& params()
{
    static Parameters p;
    return p;
}

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");

QString& busForTests()
{
    static QString name;
    return name;
}

QDBusConnection screenSaverBus()
{
    return busForTests().isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(busForTests());
}

// Asks the desktop's screen-saver service to hold the screen saver back. The service ends the
// hold by itself when this program ends, so a crash never leaves the screen saver off.
void inhibitScreenSaver()
{
    Parameters& p = params();
    if (p.inhibited)
        return;
    QDBusConnection bus = screenSaverBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaverService,
        QStringLiteral("Inhibit"));
    const QString app = QCoreApplication::applicationName().isEmpty()
                            ? QStringLiteral("Tavrin")
                            : QCoreApplication::applicationName();
    call << app << QStringLiteral("Screen saver turned off in the program");
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        p.inhibitCookie = reply.arguments().constFirst().toUInt();
        p.inhibited = true;
    }
}

void releaseScreenSaver()
{
    Parameters& p = params();
    if (!p.inhibited)
        return;
    p.inhibited = false;
    QDBusConnection bus = screenSaverBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaverService,
        QStringLiteral("UnInhibit"));
    call << p.inhibitCookie;
    bus.call(call, QDBus::Block, 2000);
}

QScreen* primary()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

// The nearest widget at or above w that has a handle.
HWND nearestHandle(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (HWND h = handleOf(w))
            return h;
    return 0;
}

// The property that holds a control's visible text.
const char* textPropertyOf(const QWidget* w)
{
    if (w->isWindow())
        return "windowTitle";
    for (const char* name : {"text", "plainText", "title"}) {
        const int i = w->metaObject()->indexOfProperty(name);
        if (i >= 0 && w->metaObject()->property(i).isWritable() &&
            w->metaObject()->property(i).metaType() == QMetaType::fromType<QString>())
            return name;
    }
    return "windowTitle";
}

} // namespace

// ---- redraw lock ------------------------------------------------------------------------------

bool LockWindowUpdate(HWND hwnd)
{
    Lock& l = theLock();
    if (hwnd == 0) {
        if (l.hold)
            l.hold.reset();
        else if (l.widget && l.updatesWereEnabled)
            l.widget->setUpdatesEnabled(true);
        l = {};
        return true;
    }
    if (l.widget)
        return false;
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    l.widget = w;
    l.handle = hwnd;
    l.updatesWereEnabled = w->updatesEnabled();
    if (w->isWindow())
        l.hold = std::make_unique<PaintHold>(w);
    else
        w->setUpdatesEnabled(false);
    return true;
}

HWND lockedWindow()
{
    const Lock& l = theLock();
    return l.widget ? l.handle : 0;
}

// ---- position, z-order and state ------------------------------------------------------------

void restoreActiveWindow(QWidget* w, bool wasActive)
{
    if (!wasActive || !w || !w->isVisible() || QApplication::activeWindow() == w)
        return;
    QApplication::setActiveWindow(w);
}

void clearStartIconic(QWidget* w)
{
    if (!w || !w->isWindow())
        return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // The widget lets go of its id under new flags; its window keeps the X window it had.
    QWindow* window = w->windowHandle();
    const auto id = window && window->handle() ? static_cast<xcb_window_t>(window->winId()) : 0;
    if (!c || id == 0)
        return;
    // The hints are nine numbers: the flags, the input model, the initial state, and the icon
    // and group fields; the initial state counts only with its flag set.
    constexpr uint32_t kStateHint = 1u << 1;
    constexpr uint32_t kNormalState = 1;
    constexpr uint32_t kIconicState = 3;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    if (!reply)
        return;
    const int bytes = xcb_get_property_value_length(reply);
    if (reply->format == 32 && bytes >= int(3 * sizeof(uint32_t))) {
        std::vector<uint32_t> hints(std::size_t(bytes) / sizeof(uint32_t));
        std::memcpy(hints.data(), xcb_get_property_value(reply), hints.size() * sizeof(uint32_t));
        if ((hints[0] & kStateHint) && hints[2] == kIconicState) {
            hints[2] = kNormalState;
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                                32, uint32_t(hints.size()), hints.data());
            xcb_flush(c);
        }
    }
    std::free(reply);
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    if (!(flags & SWP_NOMOVE))
        w->move(x, y);
    if (!(flags & SWP_NOSIZE))
        w->resize(qMax(0, cx), qMax(0, cy));
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            if (w->isWindow()) {
                const bool want = insertAfter == HWND_TOPMOST;
                if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != want) {
                    const Qt::WindowFlags f = want ? w->windowFlags() | Qt::WindowStaysOnTopHint
                                                   : w->windowFlags() & ~Qt::WindowStaysOnTopHint;
                    if (QWindow* win = w->windowHandle()) {
                        // Tell the window system directly: setWindowFlags would hide and
                        // re-create a shown window.
                        w->overrideWindowFlags(f);
                        win->setFlags(f);
                    } else {
                        w->setWindowFlags(f);
                    }
                }
                if (want && w->isVisible())
                    w->raise();
            }
        } else if (insertAfter == HWND_TOP) {
            w->raise();
        } else if (insertAfter == HWND_BOTTOM) {
            w->lower();
        }
    }
    if (flags & SWP_HIDEWINDOW) {
        w->hide();
    } else if (flags & SWP_SHOWWINDOW) {
        const bool keep = w->testAttribute(Qt::WA_ShowWithoutActivating);
        if (flags & SWP_NOACTIVATE)
            w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, keep);
    }
    if (!(flags & SWP_NOACTIVATE) && w->isWindow() && w->isVisible() && !(flags & SWP_NOZORDER))
        w->activateWindow();
    if (flags & SWP_FRAMECHANGED)
        w->update();
    return true;
}

bool IsTopmost(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    return w && w->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool ShowWindow(HWND hwnd, int cmdShow)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    const bool wasVisible = w->isVisible();
    const bool noActivate = cmdShow == SW_SHOWNOACTIVATE || cmdShow == SW_SHOWNA ||
                            cmdShow == SW_SHOWMINNOACTIVE || cmdShow == SW_MINIMIZE;
    const bool keep = w->testAttribute(Qt::WA_ShowWithoutActivating);
    if (noActivate)
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
    switch (cmdShow) {
    case SW_HIDE:
        w->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (w->isWindow())
            w->showMinimized();
        else
            w->show();
        break;
    case SW_SHOWMAXIMIZED:
        if (w->isWindow())
            w->showMaximized();
        else
            w->show();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (w->isWindow())
            w->showNormal();
        else
            w->show();
        break;
    default:
        w->show();
        break;
    }
    w->setAttribute(Qt::WA_ShowWithoutActivating, keep);
    return wasVisible;
}

bool IsWindow(HWND hwnd)
{
    return widgetOf(hwnd) != nullptr;
}

bool IsWindowVisible(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    return w && w->isVisible();
}

bool IsWindowEnabled(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    return w && w->isEnabled();
}

bool EnableWindow(HWND hwnd, bool enable)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    const bool wasDisabled = !w->isEnabled();
    w->setEnabled(enable);
    return wasDisabled;
}

HWND GetParent(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    return w ? nearestHandle(w->parentWidget()) : 0;
}

bool SetWindowText(HWND hwnd, const QString& text)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    return w->setProperty(textPropertyOf(w), text);
}

QString GetWindowText(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    return w ? w->property(textPropertyOf(w)).toString() : QString();
}

bool GetWindowRect(HWND hwnd, RECT* rect)
{
    QWidget* w = widgetOf(hwnd);
    if (!w || !rect)
        return false;
    const QRect r =
        w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

bool GetClientRect(HWND hwnd, RECT* rect)
{
    QWidget* w = widgetOf(hwnd);
    if (!w || !rect)
        return false;
    *rect = {0, 0, w->width(), w->height()};
    return true;
}

// ---- activation -----------------------------------------------------------------------------

HWND GetActiveWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    return handleOf(QApplication::activeWindow());
}

HWND SetActiveWindow(HWND hwnd)
{
    const HWND before = GetActiveWindow();
    if (QWidget* w = widgetOf(hwnd))
        w->window()->activateWindow();
    return before;
}

HWND GetForegroundWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::applicationState() != Qt::ApplicationActive)
        return 0;
    return GetActiveWindow();
}

bool SetForegroundWindow(HWND hwnd)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    w->window()->raise();
    w->window()->activateWindow();
    return true;
}

// ---- pointer and keys ---------------------------------------------------------------------

bool GetCursorPos(POINT* pt)
{
    if (!pt)
        return false;
    const QPoint p = QCursor::pos();
    *pt = {p.x(), p.y()};
    return true;
}

bool SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return true;
}

bool ScreenToClient(HWND hwnd, POINT* pt)
{
    QWidget* w = widgetOf(hwnd);
    if (!w || !pt)
        return false;
    const QPoint p = w->mapFromGlobal(QPoint(pt->x, pt->y));
    *pt = {p.x(), p.y()};
    return true;
}

bool ClientToScreen(HWND hwnd, POINT* pt)
{
    QWidget* w = widgetOf(hwnd);
    if (!w || !pt)
        return false;
    const QPoint p = w->mapToGlobal(QPoint(pt->x, pt->y));
    *pt = {p.x(), p.y()};
    return true;
}

HWND WindowFromPoint(POINT pt)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    return nearestHandle(QApplication::widgetAt(pt.x, pt.y));
}

int virtualKeyFromQtKey(int k)
{
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // the same codes
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

int qtKeyFromVirtualKey(int vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    if (vk >= VK_F1 && vk <= VK_F24)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return Qt::Key_Shift;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return Qt::Key_Control;
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
        return Qt::Key_Alt;
    case VK_PAUSE:
        return Qt::Key_Pause;
    case VK_CAPITAL:
        return Qt::Key_CapsLock;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

std::int16_t GetAsyncKeyState(int vk)
{
    constexpr std::int16_t down = std::int16_t(0x8000);
    InputTracker* t = tracker();
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    Qt::MouseButtons buttons = t ? t->buttons : Qt::NoButton;
    if (gui)
        buttons |= QGuiApplication::mouseButtons();
    switch (vk) {
    case VK_LBUTTON:
        return buttons.testFlag(Qt::LeftButton) ? down : 0;
    case VK_RBUTTON:
        return buttons.testFlag(Qt::RightButton) ? down : 0;
    case VK_MBUTTON:
        return buttons.testFlag(Qt::MiddleButton) ? down : 0;
    default:
        break;
    }
    const int key = qtKeyFromVirtualKey(vk);
    if (key == 0)
        return 0;
    if (t && t->keysDown.contains(key))
        return down;
    if (gui) {
        const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
        if ((key == Qt::Key_Shift && m.testFlag(Qt::ShiftModifier)) ||
            (key == Qt::Key_Control && m.testFlag(Qt::ControlModifier)) ||
            (key == Qt::Key_Alt && m.testFlag(Qt::AltModifier)))
            return down;
    }
    return 0;
}

std::int16_t GetKeyState(int vk)
{
    return GetAsyncKeyState(vk);
}

int MouseButtonPresses(int vk)
{
    const InputTracker* t = tracker();
    if (!t)
        return 0;
    switch (vk) {
    case VK_LBUTTON:
        return t->leftPresses;
    case VK_RBUTTON:
        return t->rightPresses;
    case VK_MBUTTON:
        return t->middlePresses;
    default:
        return 0;
    }
}

// ---- system metrics and parameters ---------------------------------------------------------

int GetSystemMetrics(int index)
{
    if (auto it = metricOverrides().find(index); it != metricOverrides().end())
        return it->second;
    constexpr int caption = 19, frame = 4;
    QScreen* s = primary();
    const QRect screen = s ? s->geometry() : QRect();
    const QRect avail = s ? s->availableGeometry() : QRect();
    const QStyle* style =
        qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    switch (index) {
    case SM_CXSCREEN:
        return screen.width();
    case SM_CYSCREEN:
        return screen.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    case SM_CYCAPTION:
        return caption;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CYMENU:
        return 19;
    case SM_CXFULLSCREEN:
        return avail.width();
    case SM_CYFULLSCREEN:
        return qMax(0, avail.height() - caption);
    case SM_SWAPBUTTON:
        return 0;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return frame;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CXMAXIMIZED:
        return avail.width() + 2 * frame;
    case SM_CYMAXIMIZED:
        return avail.height() + 2 * frame;
    case SM_CMONITORS:
        return s ? int(QGuiApplication::screens().size()) : 0;
    default:
        return 0;
    }
}

void overrideSystemMetricForTests(int index, int value)
{
    if (value < 0)
        metricOverrides().erase(index);
    else
        metricOverrides()[index] = value;
}

RECT workArea()
{
    QScreen* s = primary();
    const QRect a = s ? s->availableGeometry() : QRect();
    return {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
}

bool screenSaverActive()
{
    return params().screenSaverActive;
}

void setScreenSaverActive(bool active)
{
    params().screenSaverActive = active;
    if (active)
        releaseScreenSaver();
    else
        inhibitScreenSaver();
}

bool startScreenSaver()
{
    QDBusConnection bus = screenSaverBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"), kScreenSaverService,
        QStringLiteral("SetActive"));
    call << true;
    return bus.send(call);
}

bool screenSaverInhibitedByService()
{
    return params().inhibited;
}

void useScreenSaverBusForTests(const QString& connectionName)
{
    busForTests() = connectionName;
}

bool SystemParametersInfo(unsigned action, unsigned uiParam, void* pv, unsigned)
{
    switch (action) {
    case SPI_GETSCREENSAVEACTIVE:
        if (!pv)
            return false;
        *static_cast<int*>(pv) = screenSaverActive() ? 1 : 0;
        return true;
    case SPI_SETSCREENSAVEACTIVE:
        setScreenSaverActive(uiParam != 0);
        return true;
    case SPI_GETWORKAREA:
        if (!pv)
            return false;
        *static_cast<RECT*>(pv) = workArea();
        return true;
    case SPI_GETGRADIENTCAPTIONS:
        if (!pv)
            return false;
        *static_cast<int*>(pv) = params().gradientCaptions ? 1 : 0;
        return true;
    case SPI_SETGRADIENTCAPTIONS:
        params().gradientCaptions = pv != nullptr;
        return true;
    default:
        return false;
    }
}

} // namespace win
