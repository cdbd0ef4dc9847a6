/*
 * Gives Qt top-level windows the style words of the Windows API and lets one object control the
 * frame, dragging and system menu of a form. GetWindowLong reads a stored word or works it out
 * from the Qt flags; SetWindowLong stores both words and has applyStyles turn them into flags and
 * size limits. clsBrowse changes style bits through these two functions, using the handle
 * setClient obtained, so setClient has to come first. As an event filter on that form it also
 * starts a drag or opens the menu on mouse events.
 */
#include "controls/misc/cls_browse.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/win/window_calls.h"
#include "platform/win/window_handles.h"

namespace controls {

namespace {

// The words are kept as dynamic properties of the widget itself, so they last as long as the
// window and are shared by any clsBrowse objects attached to it.
const char* const kStyleProp = "controlsWindowStyle";
const char* const kExStyleProp = "controlsWindowExStyle";

// The style words of a window that has none stored yet, read from its Qt flags.
long styleFromFlags(const QWidget* w)
{
    const Qt::WindowFlags f = w->windowFlags();
    long s = 0;
    if (!(f & Qt::FramelessWindowHint)) {
        s |= WS_BORDER;
        // Without CustomizeWindowHint Qt picks the title bar and its buttons by default, so they
        // count as present; with it, only those named by a flag do. WS_BORDER and WS_DLGFRAME
        // together make up WS_CAPTION.
        if (!(f & Qt::CustomizeWindowHint) || (f & Qt::WindowTitleHint))
            s |= WS_DLGFRAME;
    }
    if (!(f & Qt::CustomizeWindowHint) || (f & Qt::WindowSystemMenuHint))
        s |= WS_SYSMENU;
    if (!(f & Qt::CustomizeWindowHint) || (f & Qt::WindowMinimizeButtonHint))
        s |= WS_MINIMIZEBOX;
    if (!(f & Qt::CustomizeWindowHint) || (f & Qt::WindowMaximizeButtonHint))
        s |= WS_MAXIMIZEBOX;
    // Equal minimum and maximum sizes mean the user cannot resize the window, which is what a
    // missing WS_THICKFRAME stands for. applyStyles makes the same translation in reverse.
    if (w->minimumSize() != w->maximumSize())
        s |= WS_THICKFRAME;
    return s;
}

long exStyleFromFlags(const QWidget* w)
{
    const Qt::WindowFlags f = w->windowFlags();
    long s = 0;
    // Qt::Tool shares bits with other window types, so the masked type has to be compared as a
    // whole instead of testing for a bit.
    if ((f & Qt::WindowType_Mask) == Qt::Tool)
        s |= WS_EX_TOOLWINDOW;
    if (f & Qt::WindowContextHelpButtonHint)
        s |= WS_EX_CONTEXTHELP;
    if (f & Qt::WindowStaysOnTopHint)
        s |= WS_EX_TOPMOST;
    return s;
}

void applyStyles(QWidget* w, long style, long ex)
{
    // The flags are built from nothing, so a Qt flag that has no counterpart in the two words is
    // dropped when they are applied.
    Qt::WindowFlags f = (ex & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    // Without both caption bits there is no title bar; without any there is no frame at all.
    if ((style & WS_CAPTION) == 0)
        f |= Qt::FramelessWindowHint;
    f |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION)
        f |= Qt::WindowTitleHint;
    // The boxes live in the title bar: without it they are not asked for (Qt would otherwise put
    // a title bar back), while the style word keeps them for when the title bar returns.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        if (style & WS_SYSMENU)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            f |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            f |= Qt::WindowMaximizeButtonHint;
        if (ex & WS_EX_CONTEXTHELP)
            f |= Qt::WindowContextHelpButtonHint;
    }
    if (ex & WS_EX_TOPMOST)
        f |= Qt::WindowStaysOnTopHint;
    const bool visible = w->isVisible();
    // setWindowFlags hides the window, so visibility and activation are read beforehand and put
    // back afterwards. Unchanged flags skip this and spare the window a flicker.
    if (w->windowFlags() != f) {
        const bool wasActive = QApplication::activeWindow() == w;
        w->setWindowFlags(f);
        if (visible) {
            w->show();
            win::restoreActiveWindow(w, wasActive);
        }
    }
    // When resizing is allowed, only a fixed size is released; limits that already differ stay as
    // they are. When it is not, the window is pinned at its current size.
    if (style & WS_THICKFRAME) {
        if (w->minimumSize() == w->maximumSize()) {
            w->setMinimumSize(0, 0);
            w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    } else if (w->minimumSize() != w->maximumSize()) {
        w->setFixedSize(w->size());
    }
}

// Child widgets give null, so the style functions return 0 for them and change nothing.
QWidget* topLevelOf(win::HWND hwnd)
{
    QWidget* w = win::widgetOf(hwnd);
    return (w && w->isWindow()) ? w : nullptr;
}

} // namespace

long GetWindowLong(win::HWND hwnd, int index)
{
    QWidget* w = topLevelOf(hwnd);
    if (!w)
        return 0;
    if (index == GWL_STYLE) {
        const QVariant v = w->property(kStyleProp);
        // A stored word takes precedence over the flags, so Qt flags changed elsewhere after the
        // first SetWindowLong do not show up here.
        return v.isValid() ? v.toLongLong() : styleFromFlags(w);
    }
    if (index == GWL_EXSTYLE) {
        const QVariant v = w->property(kExStyleProp);
        return v.isValid() ? v.toLongLong() : exStyleFromFlags(w);
    }
    return 0;
}

long SetWindowLong(win::HWND hwnd, int index, long value)
{
    QWidget* w = topLevelOf(hwnd);
    if (!w || (index != GWL_STYLE && index != GWL_EXSTYLE))
        return 0;
    const long previous = GetWindowLong(hwnd, index);
    // The other word is fixed now as well, because applyStyles is about to replace the flags it
    // would be worked out from. Hiding the title bar, for instance, drops the button flags, while
    // the stored style keeps WS_MINIMIZEBOX.
    const long other = GetWindowLong(hwnd, index == GWL_STYLE ? GWL_EXSTYLE : GWL_STYLE);
    w->setProperty(index == GWL_STYLE ? kStyleProp : kExStyleProp, qlonglong(value));
    w->setProperty(index == GWL_STYLE ? kExStyleProp : kStyleProp, qlonglong(other));
    applyStyles(w, index == GWL_STYLE ? value : other, index == GWL_STYLE ? other : value);
    return previous;
}

clsBrowse::~clsBrowse()
{
    setClient(nullptr);
}

// The old form loses the filter before the new one gets it, so events come from one form at a
// time. Passing null just detaches. A handle the form already has is reused, and registration
// happens only when there is none.
void clsBrowse::setClient(QWidget* form)
{
    if (client_)
        client_->removeEventFilter(this);
    client_ = form;
    hwnd_ = 0;
    if (form) {
        hwnd_ = win::handleOf(form);
        if (hwnd_ == 0)
            hwnd_ = win::registerWindow(form);
        form->installEventFilter(this);
    }
}

// A value of 0 means read only, so the word cannot be set to 0 this way. The result is the word
// after the change.
long clsBrowse::WindowStyle(long value) const
{
    if (value != 0)
        SetWindowLong(hwnd_, GWL_STYLE, value);
    return GetWindowLong(hwnd_, GWL_STYLE);
}

long clsBrowse::WindowExStyle(long value) const
{
    if (value != 0)
        SetWindowLong(hwnd_, GWL_EXSTYLE, value);
    return GetWindowLong(hwnd_, GWL_EXSTYLE);
}

// Passing WS_CAPTION with on false clears both caption bits and leaves the others. True means that
// the word reads back as written; without a handle the result is false.
bool clsBrowse::setStyleBits(long bits, bool on)
{
    long s = GetWindowLong(hwnd_, GWL_STYLE);
    s = on ? (s | bits) : (s & ~bits);
    SetWindowLong(hwnd_, GWL_STYLE, s);
    PreDraw();
    return hwnd_ != 0 && GetWindowLong(hwnd_, GWL_STYLE) == s;
}

bool clsBrowse::setExStyleBits(long bits, bool on)
{
    long s = GetWindowLong(hwnd_, GWL_EXSTYLE);
    s = on ? (s | bits) : (s & ~bits);
    SetWindowLong(hwnd_, GWL_EXSTYLE, s);
    PreDraw();
    return hwnd_ != 0 && GetWindowLong(hwnd_, GWL_EXSTYLE) == s;
}

// Unlike setExStyleBits, this asks for no repaint and reports no result.
void clsBrowse::setTopMost(bool on)
{
    long s = GetWindowLong(hwnd_, GWL_EXSTYLE);
    SetWindowLong(hwnd_, GWL_EXSTYLE, on ? (s | WS_EX_TOPMOST) : (s & ~WS_EX_TOPMOST));
}

void clsBrowse::PreDraw()
{
    if (QWidget* w = topLevelOf(hwnd_))
        w->update();
}

void clsBrowse::ShowSysMenu(int x, int y)
{
    QWidget* w = topLevelOf(hwnd_);
    if (!w)
        return;
    QMenu menu(w);
    QAction* restore = menu.addAction(QObject::tr("&Restore"));
    QAction* minimise = menu.addAction(QObject::tr("Mi&nimize"));
    QAction* maximise = menu.addAction(QObject::tr("Ma&ximize"));
    menu.addSeparator();
    QAction* close = menu.addAction(QObject::tr("&Close"));
    restore->setEnabled(w->isMaximized() || w->isMinimized());
    maximise->setEnabled(!w->isMaximized());
    // Takes the low 16 bits as a signed screen coordinate, so 65436 becomes -100, a point left of
    // the main screen. exec waits for the user and returns null when the menu is dismissed, which
    // matches none of the actions.
    QAction* chosen = menu.exec(QPoint(qint16(x), qint16(y)));
    if (chosen == restore)
        w->showNormal();
    else if (chosen == minimise)
        w->showMinimized();
    else if (chosen == maximise)
        w->showMaximized();
    else if (chosen == close)
        w->close();
}

void clsBrowse::DragWindow()
{
    // A widget has no windowHandle until its native window exists. The move itself is then run by
    // the window system.
    if (client_ && client_->windowHandle())
        client_->windowHandle()->startSystemMove();
}

// Returns false on each path, so the form still receives the events that are acted on here.
bool clsBrowse::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj != client_)
        return false;
    if (ev->type() != QEvent::MouseButtonPress && ev->type() != QEvent::MouseButtonRelease)
        return false;
    auto* m = static_cast<QMouseEvent*>(ev);
    // A press a child control did not take arrives here too: only the form's own surface counts.
    if (client_->childAt(m->position().toPoint()))
        return false;
    if (ev->type() == QEvent::MouseButtonPress) {
        // Dragging starts on the press because the system move needs the button held down; the
        // menu waits for the release.
        if (m->button() == Qt::LeftButton && AutoDrag)
            DragWindow();
    } else {
        const QPoint at = QCursor::pos();
        if (m->button() == Qt::RightButton && AutoSysMenu)
            ShowSysMenu(at.x(), at.y());
    }
    return false;
}

} // namespace controls
