#include "platform/forms/form.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/forms/backing_store.h"
#include "platform/forms/control_common.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/forms/timer.h"
#include "platform/forms/units.h"
#include "platform/vb/clock.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"
#include "platform/win/window_handles.h"

namespace forms {

namespace detail {

// ---- retired controls and windows --------------------------------------------------------------

namespace {

struct Graveyard {
    std::vector<std::unique_ptr<ControlBase>> controls;
    std::vector<QPointer<QWidget>> widgets;
    vb::TimerId timer = 0;
    vb::Clock* timerClock = nullptr;
};

Graveyard& graveyard()
{
    static Graveyard g;
    return g;
}

void scheduleCollect(int delayMs)
{
    Graveyard& g = graveyard();
    vb::Clock& c = vb::clock();
    if (g.timer && g.timerClock == &c && c.isActive(g.timer))
        return;
    g.timerClock = &c;
    g.timer = c.callLater(delayMs, nullptr, [] {
        graveyard().timer = 0;
        collectRetired();
    });
}

} // namespace

void retire(std::unique_ptr<ControlBase> c)
{
    if (!c)
        return;
    c->retire();
    graveyard().controls.push_back(std::move(c));
    scheduleCollect(0);
}

void retireWidget(QWidget* w)
{
    if (!w)
        return;
    w->hide();
    graveyard().widgets.emplace_back(w);
    scheduleCollect(0);
}

void collectRetired()
{
    Graveyard& g = graveyard();
    if (g.controls.empty() && g.widgets.empty())
        return;
    if (g_emitDepth > 0) {
        // A handler is still running (a modal dialog, DoEvents): try again a little later.
        scheduleCollect(100);
        return;
    }
    while (!g.controls.empty() || !g.widgets.empty()) {
        auto controls = std::move(g.controls);
        g.controls.clear();
        auto widgets = std::move(g.widgets);
        g.widgets.clear();
        controls.clear();
        for (auto& w : widgets)
            delete w.data();
    }
}

// ---- default instances -----------------------------------------------------------------------

namespace {
std::vector<std::pair<void*, std::unique_ptr<Form>>>& defaults()
{
    static std::vector<std::pair<void*, std::unique_ptr<Form>>> d;
    return d;
}
} // namespace

void DefaultInstances::add(void* key, std::unique_ptr<Form> f)
{
    defaults().emplace_back(key, std::move(f));
}

Form* DefaultInstances::find(void* key)
{
    for (auto& [k, f] : defaults()) {
        if (k == key)
            return f.get();
    }
    return nullptr;
}

// ---- the window widgets ----------------------------------------------------------------------

class FormClient : public QWidget {
public:
    FormClient(Form* f, QWidget* parent) : QWidget(parent), form_(f)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
        // The form raises MouseMove as the pointer passes over its bare surface, not only while
        // a button is held: the window's edges answer to the pointer coming near.
        setMouseTracking(true);
    }
    Form* form_;
    bool painting_ = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!form_)
            return;
        painting_ = true;
        if (!form_->AutoRedraw() && form_->Paint.hasHandlers()) {
            form_->clearBacking();
            form_->Paint.raise();
        }
        painting_ = false;
        if (!form_)
            return;
        QPainter p(this);
        form_->paintSurface(p);
    }
    void mousePressEvent(QMouseEvent* e) override { mouse(e, 0); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(e, 1); }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(e, 2); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(e, 3); }
    void keyPressEvent(QKeyEvent* e) override { key(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, false); }
    // A click on a control that takes no focus hands it to the form, and back when a control
    // takes it again. The form shows nothing of its focus, so its picture stays: QWidget's own
    // handlers would draw the whole window again, under every control, twice per such click.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    void mouse(QMouseEvent* e, int kind)
    {
        if (!form_ || cameFromChildControl(this, childAt(e->position().toPoint()), this))
            return;
        Form* f = form_;
        const double x = f->surfacePixelsToX(e->position().x());
        const double y = f->surfacePixelsToY(e->position().y());
        const int shift = shiftMaskOf(e->modifiers());
        switch (kind) {
        case 0:
            pressed_ = true;
            f->MouseDown.raise(buttonMaskOf(e->button()), shift, x, y);
            break;
        case 1: {
            const int button = buttonMaskOf(e->button());
            f->MouseUp.raise(button, shift, x, y);
            if (pressed_ && rect().contains(e->position().toPoint()))
                f->Click.raise();
            pressed_ = false;
            break;
        }
        case 2:
            f->MouseMove.raise(buttonMaskOf(e->buttons()), shift, x, y);
            break;
        default:
            pressed_ = false;
            if (e->button() == Qt::LeftButton)
                f->DblClick.raise();
            break;
        }
    }
    void key(QKeyEvent* e, bool down)
    {
        if (!form_) {
            e->ignore();
            return;
        }
        Form* f = form_;
        const int shift = shiftMaskOf(e->modifiers());
        int code = vbKeyCodeOf(e->key(), e->modifiers());
        if (!down) {
            if (!e->isAutoRepeat() && code)
                f->KeyUp.raise(code, shift);
            return;
        }
        if (code)
            f->KeyDown.raise(code, shift);
        if (code == 0)
            return;
        const QString text = e->text();
        if (!text.isEmpty() && (text.at(0).unicode() >= 32 || text.at(0) == QLatin1Char('\r') ||
                                text.at(0) == QChar(27) || text.at(0) == QLatin1Char('\b'))) {
            int ascii = text.at(0).unicode();
            f->KeyPress.raise(ascii);
        }
    }
    bool pressed_ = false;
};

class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* f) : QWidget(nullptr, Qt::Window), form_(f) {}
    Form* form_;
    QPointer<QWindow> exposeWatched_;
    bool offScreenWhileMinimised_ = false;
    // The native window as the first show makes it (winId() would also mark it native).
    void makeNative()
    {
        if (!testAttribute(Qt::WA_WState_Created))
            create();
    }
    // A window manager may publish its frame's extents after the last configure event it sends
    // (openbox often does): nothing reaches the window then, and the form would go on with an
    // outer size that holds the frame while the window keeps the size it had without one. For
    // a while after each change of the window's geometry the frame is looked at again.
    void watchFrame()
    {
        if (!form_)
            return;
        frameChecksLeft_ = kFrameChecks;
        if (!frameWatch_.isActive())
            frameWatch_.start(kFrameCheckMs, this);
    }

protected:
    // A minimised window that the window manager brings back (from the taskbar, or activated
    // by another program) is mapped again, but the window system may send no change of state
    // with it: the form would go on as minimised, and the next change of state it asked for
    // (full screen, which maximises first) would start from the wrong one. Seen again on the
    // screen after it went off while minimised, the window is restored: to the state it had
    // under the minimised one.
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        if (QWindow* w = windowHandle(); w && w != exposeWatched_) {
            if (exposeWatched_)
                exposeWatched_->removeEventFilter(this);
            exposeWatched_ = w;
            w->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && watched == exposeWatched_ && form_) {
            if (!exposeWatched_->isExposed()) {
                offScreenWhileMinimised_ = form_->windowState_ == vbMinimized;
            } else if (offScreenWhileMinimised_) {
                offScreenWhileMinimised_ = false;
                if (form_->windowState_ == vbMinimized && isVisible())
                    QTimer::singleShot(0, this, [this] { restoredByWindowManager(); });
            }
        }
        return QWidget::eventFilter(watched, e);
    }
    void restoredByWindowManager()
    {
        if (!form_ || form_->windowState_ != vbMinimized || !isVisible() || !exposeWatched_ ||
            !exposeWatched_->isExposed())
            return;
        const Qt::WindowStates underneath = windowState() & ~Qt::WindowMinimized;
        form_->windowState_ = (underneath & Qt::WindowMaximized) ? vbMaximized : vbNormal;
        // The window system's own idea follows, so that its next report is no change.
        if (windowState() != underneath)
            setWindowState(underneath);
        form_->raiseResize();
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (!form_)
            return;
        form_->layoutWindow();
        form_->userResized(size());
        form_->clientSizeSettled();
        watchFrame();
    }
    void moveEvent(QMoveEvent* e) override
    {
        if (!form_)
            return;
        form_->frameChecked();
        if (!form_)
            return;
        if (e->spontaneous())
            form_->userMoved(frameGeometry().topLeft());
        watchFrame();
    }
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() != frameWatch_.timerId()) {
            QWidget::timerEvent(e);
            return;
        }
        if (--frameChecksLeft_ <= 0 || !form_)
            frameWatch_.stop();
        if (form_)
            form_->frameChecked();
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!form_ || form_->userClose())
            e->accept();
        else
            e->ignore();
    }
    void changeEvent(QEvent* e) override
    {
        QWidget::changeEvent(e);
        if (!form_)
            return;
        if (e->type() == QEvent::ActivationChange) {
            if (isActiveWindow())
                form_->activated();
            else
                form_->deactivated();
        } else if (e->type() == QEvent::WindowStateChange) {
            int state = vbNormal;
            if (windowState() & Qt::WindowMinimized)
                state = vbMinimized;
            else if (windowState() & Qt::WindowMaximized)
                state = vbMaximized;
            if (state != form_->windowState_ && !form_->keepsStateAfterRemap(state)) {
                const bool restored = form_->windowState_ == vbMaximized && state == vbNormal;
                form_->windowState_ = state;
                if (restored)
                    form_->restoredFromMaximised();
                form_->raiseResize();
            }
            watchFrame();
        }
    }
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (form_ && form_->OLEDropMode() != vbOLEDropNone)
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override
    {
        if (!form_ || form_->OLEDropMode() == vbOLEDropNone)
            return;
        DataObject data = dropData(*e->mimeData());
        int effect = 1;
        form_->OLEDragDrop.raise(
            data, effect, buttonMaskOf(e->buttons()), shiftMaskOf(e->modifiers()),
            form_->surfacePixelsToX(e->position().x()), form_->surfacePixelsToY(e->position().y()));
        e->acceptProposedAction();
    }

private:
    static constexpr int kFrameCheckMs = 50;
    static constexpr int kFrameChecks = 30;
    QBasicTimer frameWatch_;
    int frameChecksLeft_ = 0;
};

} // namespace detail

namespace {

// How long at most a window mapped again for new flags keeps its maximised or minimised state
// against the window manager's late reports. The keeping ends sooner, when the window is shown
// again (a minimised window is never exposed, so it needs the time limit).
constexpr int kStateKeptAfterRemapMs = 3000;

// Ends a form's keeping of its state once its window is on the screen again: the window manager
// drops the state before it maps the window, so a report after that is the user's.
class RemapExposeWatch : public QObject {
public:
    explicit RemapExposeWatch(QDeadlineTimer& keptUntil) : keptUntil_(keptUntil) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Expose) {
            auto* w = qobject_cast<QWindow*>(watched);
            if (w && w->isExposed())
                keptUntil_ = QDeadlineTimer();
        }
        return false;
    }

private:
    QDeadlineTimer& keptUntil_;
};

std::vector<Form*>& loadedForms()
{
    static std::vector<Form*> v;
    return v;
}

Form*& activeForm()
{
    static Form* f = nullptr;
    return f;
}

std::deque<std::function<void(Form&)>>& modalScripts()
{
    static std::deque<std::function<void(Form&)>> q;
    return q;
}

bool virtualClockInForce()
{
    return dynamic_cast<vb::VirtualClock*>(&vb::clock()) != nullptr;
}

} // namespace

std::vector<Form*> Forms()
{
    return loadedForms();
}

namespace detail {
Form* activeFormOrNull()
{
    return activeForm();
}
} // namespace detail

void pushModalScript(std::function<void(Form&)> script)
{
    modalScripts().push_back(std::move(script));
}
void clearModalScripts()
{
    modalScripts().clear();
}
std::size_t pendingModalScripts()
{
    return modalScripts().size();
}

void releaseDefaultInstances()
{
    auto d = std::move(detail::defaults());
    detail::defaults().clear();
    for (auto it = d.rbegin(); it != d.rend(); ++it)
        Release(std::move(it->second));
    detail::collectRetired();
}

bool Load(Form& form)
{
    // doLoad, not ensureLoaded: a form designed ahead loads only when asked by name.
    form.doLoad();
    return form.isLoaded();
}

bool Unload(Form& form, int unloadMode)
{
    return form.doUnload(unloadMode);
}

void Release(std::unique_ptr<Form> form)
{
    if (!form)
        return;
    if (form->isLoaded())
        form->doUnload(vbFormCode, false);
    form->Terminate.raise();
    form.reset();
}

// ---- Form ------------------------------------------------------------------------------------

Form::Form() = default;

Form::~Form()
{
    discardDesign();
    if (loaded_) {
        loaded_ = false;
        auto& v = loadedForms();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        destroyChildren();
        retireWindow();
    }
    if (activeForm() == this)
        activeForm() = nullptr;
    if (detail::g_emitDepth == 0)
        detail::collectRetired();
}

void Form::ensureLoaded()
{
    // A form designed ahead is not loaded by being touched: whatever reaches it before it is
    // taken finds its controls as designed and leaves it waiting.
    if (loaded_ || loading_ || designedAhead_)
        return;
    doLoad();
}

void Form::doLoad()
{
    if (loaded_ || loading_)
        return;
    if (!initialized_) {
        initialized_ = true;
        Initialize.raise();
    }
    loading_ = true;
    if (designedAhead_) {
        // Taken: the window becomes one of the program's, with its handle, its place as set
        // meanwhile, and its timers counting from now.
        designedAhead_ = false;
        hwnd_ = win::registerWindow(window_);
        applyGeometry();
        applyWindowFlags();
        resumeHeldTimers();
    } else {
        runDesign();
    }
    loaded_ = true;
    loadedForms().push_back(this);
    Load.raise();
    loading_ = false;
}

void Form::designAhead()
{
    if (loaded_ || loading_ || designedAhead_)
        return;
    if (!initialized_) {
        initialized_ = true;
        Initialize.raise();
    }
    loading_ = true;
    designedAhead_ = true; // before the design: its timers are held from the first
    runDesign();
    // The native window the first show would make (about 1 ms of it), made now and left
    // unmapped: nothing shows it, and no window list holds an unmapped window. What is set on
    // the window meanwhile (title, icon, geometry, flags) is passed on to it as on any window.
    if (window_)
        window_->makeNative();
    loading_ = false;
}

void Form::prepareDrawingStoreAhead(double widthTwips, double heightTwips)
{
    if (!designedAhead_ || loaded_ || !window_ || window_->isVisible())
        return;
    // The window, hidden, has its outer size: its first show keeps the store at that size.
    storeSizeAhead_ =
        QSize(std::max(1, twipsToPixels(widthTwips)), std::max(1, twipsToPixels(heightTwips)));
    detail::prepareBackingStore(window_, storeSizeAhead_);
}

void Form::discardDesign()
{
    if (!designedAhead_)
        return;
    designedAhead_ = false;
    storeSizeAhead_ = QSize();
    destroyChildren();
    retireWindow();
    clearBacking();
}

void Form::runDesign()
{
    createWindow();
    createSlots();
    designing_ = true;
    try {
        design();
    } catch (...) {
        detail::reportHandlerException(std::current_exception());
    }
    designing_ = false;
    // The controls the design left visible get the widgets they waited for (attachWidgetLater)
    // now, in their places; the hidden ones wait on.
    for (ControlBase* c : ownedControls()) {
        if (auto* ctl = dynamic_cast<Control*>(c); ctl && ctl->Visible())
            ctl->ensureWidget();
    }
    applyGeometry();
    applyWindowFlags();
}

void Form::resumeHeldTimers()
{
    for (ControlBase* c : ownedControls())
        if (auto* t = dynamic_cast<Timer*>(c))
            t->resumeHeld();
}

void Form::createWindow()
{
    window_ = new detail::FormWindow(this);
    client_ = new detail::FormClient(this, window_);
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setWindowTitle(caption_);
    // A window made ahead gets its handle when taken: until then nothing finds it by one.
    if (!designedAhead_)
        hwnd_ = win::registerWindow(window_);
    if (!icon_.isNull())
        window_->setWindowIcon(QIcon(QPixmap::fromImage(icon_)));
    if (!enabled_)
        window_->setEnabled(false);
    if (oleDropMode_ != vbOLEDropNone)
        window_->setAcceptDrops(true);
    applyMousePointer(client_, mousePointer_, mouseIcon_);
    client_->setFont(font_.toQFont());
    // The form paints its BackColor itself: repaint when the system colours change.
    QObject::connect(win::sysColorEvents(), &win::SysColorEvents::changed, client_,
                     [this] { surfaceChanged(); });
}

void Form::retireWindow()
{
    if (!window_)
        return;
    window_->form_ = nullptr;
    client_->form_ = nullptr;
    detail::retireWidget(window_);
    window_ = nullptr;
    client_ = nullptr;
    menuBar_ = nullptr;
    hwnd_ = 0;
}

bool Form::doUnload(int mode, bool mayCancel)
{
    if (!loaded_)
        return true;
    bool cancel = false;
    QueryUnload.raise(cancel, mode);
    if (cancel && mayCancel)
        return false;
    if (!loaded_)
        return true; // a handler unloaded the form already
    cancel = false;
    Unload.raise(cancel);
    if (cancel && mayCancel)
        return false;
    if (!loaded_)
        return true;
    loaded_ = false;
    auto& v = loadedForms();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    const bool wasActive = activeForm() == this;
    if (wasActive)
        activeForm() = nullptr;
    visible_ = false;
    shownSinceLoad_ = false;
    storeSizeAhead_ = QSize();
    endModal();
    destroyChildren();
    retireWindow();
    clearBacking();
    setCurrentX(0);
    setCurrentY(0);
    return true;
}

QWidget* Form::hostWidget()
{
    ensureLoaded();
    return client_;
}

QWidget* Form::window() const
{
    return window_;
}

QMenuBar* Form::menuBar()
{
    ensureLoaded();
    if (!menuBar_ && window_) {
        menuBar_ = new QMenuBar(window_);
        menuBar_->setNativeMenuBar(false);
        menuBar_->show();
        layoutWindow();
    }
    return menuBar_;
}

bool Form::hasMenuBar() const
{
    if (!menuBar_)
        return false;
    for (QAction* a : menuBar_->actions()) {
        if (a->isVisible())
            return true;
    }
    return false;
}

int Form::menuBarHeight() const
{
    return hasMenuBar() ? menuBar_->sizeHint().height() : 0;
}

void Form::layoutWindow()
{
    if (!window_)
        return;
    const int mh = menuBarHeight();
    if (menuBar_) {
        menuBar_->setVisible(mh > 0);
        if (mh > 0)
            menuBar_->setGeometry(0, 0, window_->width(), mh);
    }
    client_->setGeometry(0, mh, window_->width(), std::max(0, window_->height() - mh));
}

QMargins Form::frameMargins() const
{
    if (!window_ || !window_->isVisible() || borderStyle_ == vbBSNone)
        return QMargins();
    // The window system's own record: the widget keeps a copy of the frame it refreshes only on
    // its own move and resize events, and a frame published later never reaches it.
    if (const QWindow* w = window_->windowHandle())
        return w->frameMargins();
    const QRect fg = window_->frameGeometry(), g = window_->geometry();
    return QMargins(g.left() - fg.left(), g.top() - fg.top(), fg.right() - g.right(),
                    fg.bottom() - g.bottom());
}

QSize Form::outerPixels() const
{
    return QSize(twipsToPixels(width_), twipsToPixels(height_));
}

QSize Form::surfaceClientPixels() const
{
    if (window_ && windowState_ != vbNormal)
        return client_->size();
    const QMargins m = frameMargins();
    const QSize o = outerPixels();
    return QSize(std::max(0, o.width() - m.left() - m.right()),
                 std::max(0, o.height() - m.top() - m.bottom() - menuBarHeight()));
}

int Form::surfaceClientWidthPixels() const
{
    // ScaleWidth is read on every tick of a window's loop: the menu bar's size hint, which
    // only the height needs, is not worked out for it.
    if (window_ && windowState_ != vbNormal)
        return client_->width();
    const QMargins m = frameMargins();
    return std::max(0, outerPixels().width() - m.left() - m.right());
}

void Form::applyGeometry()
{
    if (!window_ || windowState_ != vbNormal)
        return;
    const QMargins m = frameMargins();
    appliedMargins_ = m;
    const QSize o = outerPixels();
    const QSize inner(std::max(1, o.width() - m.left() - m.right()),
                      std::max(1, o.height() - m.top() - m.bottom()));
    const QPoint pos(twipsToPixels(left_), twipsToPixels(top_));
    // The size set here is the program's own: whoever set it raises Resize for it.
    applyingGeometry_ = true;
    // A window with a fixed border keeps the size its program gives it: the window manager
    // offers neither a sizing frame nor a maximise box for it.
    const bool fixed = borderStyle_ == vbFixedSingle || borderStyle_ == vbFixedDialog ||
                       borderStyle_ == vbFixedToolWindow;
    if (fixed) {
        window_->setFixedSize(inner);
    } else {
        if (window_->minimumSize() == window_->maximumSize())
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const QSize least(std::max(0, twipsToPixels(minOuterWidth_) - m.left() - m.right()),
                          std::max(0, twipsToPixels(minOuterHeight_) - m.top() - m.bottom()));
        if (window_->minimumSize() != least)
            window_->setMinimumSize(least);
    }
    if (borderStyle_ == vbBSNone) {
        // A window without a frame is placed by its client area: the frame it had a moment
        // ago may still be counted in its frame geometry, and a move by that would leave it
        // off by the old frame (a full-screen window a caption bar's height down the screen).
        if (window_->geometry() != QRect(pos, inner))
            window_->setGeometry(QRect(pos, inner));
        applyingGeometry_ = false;
        return;
    }
    if (window_->size() != inner)
        window_->resize(inner);
    if (window_->frameGeometry().topLeft() != pos)
        window_->move(pos);
    applyingGeometry_ = false;
}

void Form::applyWindowFlags()
{
    if (!window_)
        return;
    Qt::WindowFlags f = Qt::Window;
    if (borderStyle_ == vbBSNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
        if (controlBox_) {
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            const bool sizable = borderStyle_ == vbSizable || borderStyle_ == vbSizableToolWindow;
            if (minButton_ && sizable)
                f |= Qt::WindowMinimizeButtonHint;
            if (maxButton_ && sizable)
                f |= Qt::WindowMaximizeButtonHint;
            if (borderStyle_ == vbFixedSingle && minButton_)
                f |= Qt::WindowMinimizeButtonHint;
        }
        if (borderStyle_ == vbFixedToolWindow || borderStyle_ == vbSizableToolWindow)
            f |= Qt::Tool;
    }
    if (!showInTaskbar_ && !(f & Qt::Tool))
        f |= Qt::Tool;
    if (alwaysOnTop_)
        f |= Qt::WindowStaysOnTopHint;
    if (window_->windowFlags() == f)
        return;
    const bool wasVisible = window_->isVisible();
    const bool wasActive = QApplication::activeWindow() == window_;
    window_->setWindowFlags(f);
    if (!wasVisible)
        return;
    // New flags take the window off the screen and map it again with its state. A window
    // manager that handles the unmap late, under load, drops the maximised state the new map
    // asks for and maps the window in its normal state: that report is not the user's; until
    // the window is shown again the form puts its own state back.
    remapWatch_.reset();
    stateKeptAfterRemap_ = QDeadlineTimer();
    // A window minimised once and brought back by the window manager would map minimised.
    if (windowState_ != vbMinimized)
        win::clearStartIconic(window_);
    window_->show();
    win::restoreActiveWindow(window_, wasActive);
    if (windowState_ != vbNormal) {
        stateKeptAfterRemap_ = QDeadlineTimer(kStateKeptAfterRemapMs);
        if (QWindow* w = window_->windowHandle()) {
            remapWatch_ = std::make_unique<RemapExposeWatch>(stateKeptAfterRemap_);
            w->installEventFilter(remapWatch_.get());
        }
    }
}

void Form::restoredFromMaximised()
{
    // A window shown maximised was mapped at its normal place before its frame was known, with
    // the whole outer size as its client area; the window manager restores it to that
    // rectangle, a frame larger than the form's size, which would grow by a frame at every
    // start that saves it. The outer size is the form's: it is applied now that the frame is
    // known (and again if the frame changes, through the frame watch).
    if (window_ && window_->isVisible() && !applyingGeometry_)
        applyGeometry();
}

bool Form::keepsStateAfterRemap(int reported)
{
    if (stateKeptAfterRemap_.hasExpired() || reported != vbNormal || windowState_ == vbNormal)
        return false;
    // Once: a second report of the normal state is the window manager's or the user's answer.
    stateKeptAfterRemap_ = QDeadlineTimer();
    const Qt::WindowStates wanted =
        windowState_ == vbMaximized ? Qt::WindowMaximized : Qt::WindowMinimized;
    // Not from inside the window's own state-change event, which is still updating its state.
    QTimer::singleShot(0, window_, [w = QPointer<QWidget>(window_), wanted] {
        if (w && w->isVisible())
            w->setWindowState(wanted);
    });
    return true;
}

void Form::raiseResize()
{
    if (!loaded_)
        return;
    // Before the handlers: one that sets the size again raises (and records) its own Resize.
    announcedClient_ = surfaceClientPixels();
    Resize.raise();
}

void Form::frameChecked()
{
    if (!window_ || !window_->isVisible() || applyingGeometry_)
        return;
    // A frame added, changed or taken away after the form set its geometry: keep the outer size
    // that the program assigned, and the layout follows the client area that is left.
    if (frameMargins() != appliedMargins_) {
        applyGeometry();
        layoutWindow();
        clientSizeSettled();
    }
}

void Form::clientSizeSettled()
{
    // Until the first show's Resize, the show itself announces the size.
    if (!loaded_ || !shownSinceLoad_ || applyingGeometry_ || !window_ || !window_->isVisible())
        return;
    // The window system changes the client area without the form asking: a window manager's
    // frame arriving after the show takes its room from an outer size the form keeps, and a
    // maximised window gets its real size after its state changed. The outer size in twips
    // may be the same, yet the program has laid out for another client size.
    if (surfaceClientPixels() != announcedClient_)
        raiseResize();
}

void Form::userResized(const QSize& clientPx)
{
    if (!loaded_ || windowState_ != vbNormal)
        return;
    const QMargins m = frameMargins();
    const QSize outer(clientPx.width() + m.left() + m.right(),
                      clientPx.height() + m.top() + m.bottom());
    if (outer == outerPixels())
        return;
    // The user (or the window manager) changed the size: the twips follow the pixels.
    width_ = pixelsToTwips(outer.width());
    height_ = pixelsToTwips(outer.height());
    raiseResize();
}

void Form::userMoved(const QPoint& pos)
{
    if (windowState_ != vbNormal)
        return;
    if (twipsToPixels(left_) != pos.x())
        left_ = pixelsToTwips(pos.x());
    if (twipsToPixels(top_) != pos.y())
        top_ = pixelsToTwips(pos.y());
}

namespace {

// Where a maximised window stands: the top-left corner of its screen's work area. The frame's
// own place is not read, as it lags behind the state while the window manager moves the window
// and takes its caption off or puts it back.
QPoint maximisedPlace(const QWidget& w)
{
    const QScreen* sc = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return sc ? sc->availableGeometry().topLeft() : QPoint();
}

} // namespace

double Form::Left() const
{
    if (window_ && windowState_ == vbMaximized)
        return pixelsToTwips(maximisedPlace(*window_).x());
    return left_;
}

double Form::Top() const
{
    if (window_ && windowState_ == vbMaximized)
        return pixelsToTwips(maximisedPlace(*window_).y());
    return top_;
}

double Form::Width() const
{
    if (window_ && windowState_ == vbMaximized)
        return pixelsToTwips(window_->frameGeometry().width());
    return width_;
}

double Form::Height() const
{
    if (window_ && windowState_ == vbMaximized)
        return pixelsToTwips(window_->frameGeometry().height());
    return height_;
}

void Form::setLeft(double v)
{
    if (detail::assignPosition(left_, v))
        applyGeometry();
}

void Form::setTop(double v)
{
    if (detail::assignPosition(top_, v))
        applyGeometry();
}

void Form::setWidth(double v)
{
    if (!detail::assignSize(width_, v))
        return;
    applyGeometry();
    raiseResize();
}

void Form::setHeight(double v)
{
    if (!detail::assignSize(height_, v))
        return;
    applyGeometry();
    raiseResize();
}

void Form::Move(double left, std::optional<double> top, std::optional<double> width,
                std::optional<double> height)
{
    const detail::MoveChange change =
        detail::applyMove(left_, top_, width_, height_, left, top, width, height);
    if (!change.any())
        return;
    applyGeometry();
    if (change.resized)
        raiseResize();
}

void Form::setWindowState(int v)
{
    if (v < vbNormal || v > vbMaximized || v == windowState_)
        return;
    windowState_ = v;
    if (window_) {
        Qt::WindowStates s = Qt::WindowNoState;
        if (v == vbMinimized)
            // A maximised window minimised stays maximised underneath: restored from the
            // taskbar it comes back maximised, as the window system restores it.
            s = Qt::WindowMinimized | (window_->windowState() & Qt::WindowMaximized);
        else if (v == vbMaximized)
            s = Qt::WindowMaximized;
        window_->setWindowState(s);
        if (v == vbNormal)
            applyGeometry();
        else if (v == vbMaximized && !window_->isVisible()) {
            if (QScreen* sc = QGuiApplication::primaryScreen())
                window_->setGeometry(sc->availableGeometry());
        }
        layoutWindow();
    }
    raiseResize();
}

win::HWND Form::hWnd() const
{
    return hwnd_;
}

void Form::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    if (window_)
        window_->setWindowTitle(c);
}

void Form::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    applyWindowFlags();
    applyGeometry(); // a fixed border fixes the size, any other frees it
}

void Form::setMinimumOuterSize(double width, double height)
{
    minOuterWidth_ = std::max(0.0, width);
    minOuterHeight_ = std::max(0.0, height);
    applyGeometry();
}

void Form::setControlBox(bool v)
{
    if (v == controlBox_)
        return;
    controlBox_ = v;
    applyWindowFlags();
}

void Form::setMinButton(bool v)
{
    if (v == minButton_)
        return;
    minButton_ = v;
    applyWindowFlags();
}

void Form::setMaxButton(bool v)
{
    if (v == maxButton_)
        return;
    maxButton_ = v;
    applyWindowFlags();
}

void Form::setShowInTaskbar(bool v)
{
    if (v == showInTaskbar_)
        return;
    showInTaskbar_ = v;
    applyWindowFlags();
}

void Form::setAlwaysOnTop(bool v)
{
    if (v == alwaysOnTop_)
        return;
    alwaysOnTop_ = v;
    applyWindowFlags();
}

void Form::setIcon(const QImage& icon)
{
    icon_ = icon;
    if (window_)
        window_->setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
}

void Form::setBackColor(win::ColorValue c)
{
    if (c == backColor_)
        return;
    backColor_ = c;
    surfaceChanged();
}

void Form::setForeColor(win::ColorValue c)
{
    foreColor_ = c;
}

void Form::setFont(const FontSpec& f)
{
    if (f == font_)
        return;
    font_ = f;
    if (client_)
        client_->setFont(f.toQFont());
}

void Form::setPicture(const QImage& p)
{
    picture_ = p;
    surfaceChanged();
}

void Form::setMousePointer(int v)
{
    if (v == mousePointer_)
        return;
    mousePointer_ = v;
    applyMousePointer(client_, mousePointer_, mouseIcon_);
}

void Form::setMouseIcon(const QImage& icon)
{
    mouseIcon_ = icon;
    if (mousePointer_ == vbCustom)
        applyMousePointer(client_, mousePointer_, mouseIcon_);
}

void Form::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    if (window_)
        window_->setEnabled(v);
}

bool Form::Visible() const
{
    return loaded_ && visible_;
}

void Form::setVisible(bool v)
{
    if (v)
        Show();
    else
        Hide();
}

void Form::setOLEDropMode(int v)
{
    if (v == oleDropMode_)
        return;
    oleDropMode_ = v;
    detail::acceptDropsFor(window_, v);
}

void Form::surfaceChanged()
{
    if (client_ && !client_->painting_ && client_->isVisible())
        client_->update();
}

void Form::Refresh()
{
    if (client_ && client_->isVisible())
        client_->repaint();
}

void Form::SetFocus()
{
    if (window_) {
        window_->activateWindow();
        client_->setFocus();
    }
}

void Form::ZOrder(int position)
{
    detail::restack(window_, position);
}

Control* Form::ActiveControl() const
{
    if (!window_)
        return nullptr;
    QWidget* fw = QApplication::focusWidget();
    for (ControlBase* c : ownedControls()) {
        auto* ctl = dynamic_cast<Control*>(c);
        if (ctl && ctl->widget() && fw && (ctl->widget() == fw || ctl->widget()->isAncestorOf(fw)))
            return ctl;
    }
    return nullptr;
}

std::vector<ControlBase*> Form::Controls() const
{
    return ownedControls();
}

bool Form::previewKeyDown(int& keyCode, int shift)
{
    KeyDown.raise(keyCode, shift);
    return keyCode == 0;
}

bool Form::previewKeyUp(int& keyCode, int shift)
{
    KeyUp.raise(keyCode, shift);
    return keyCode == 0;
}

bool Form::previewKeyPress(int& keyAscii)
{
    KeyPress.raise(keyAscii);
    return keyAscii == 0;
}

void Form::activated()
{
    if (activeForm() == this)
        return;
    Form* previous = activeForm();
    activeForm() = this;
    if (previous)
        previous->Deactivate.raise();
    Activate.raise();
}

void Form::deactivated()
{
    // Deactivate is raised when another of our forms becomes active (see activated()).
}

bool Form::userClose()
{
    if (!loaded_)
        return true;
    return doUnload(vbFormControlMenu);
}

void Form::endModal()
{
    modalDone_ = true;
    if (modalLoop_)
        modalLoop_->quit();
}

// Qt queues a repaint request for each widget it shows. Taken while the window has not been
// drawn yet, they only mark what its first paint (the window system's expose) draws anyway;
// left in the queue, they come after that paint and draw every control of the window a second
// time (several ms for a main window with its hundreds of controls). The requests of widgets
// shown earlier in other windows go with them: they are due at once either way.
void Form::takeShownWidgetsRepaints()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void Form::Show(int modal, Form* owner)
{
    ensureLoaded();
    if (!loaded_ || !window_)
        return;
    if (modal == vbModal && modal_ && modalLoop_)
        return; // already shown modally
    if (!shownSinceLoad_ && windowState_ == vbNormal) {
        QRect area;
        if (startUpPosition_ == 1 && owner && owner->window_)
            area = owner->window_->frameGeometry();
        else if (startUpPosition_ == 1 || startUpPosition_ == 2) {
            if (QScreen* sc = QGuiApplication::primaryScreen())
                area = sc->availableGeometry();
        }
        if (area.isValid()) {
            const QSize o = outerPixels();
            left_ = pixelsToTwips(area.left() + (area.width() - o.width()) / 2);
            top_ = pixelsToTwips(area.top() + (area.height() - o.height()) / 2);
            applyGeometry();
        }
    }
    if (owner && owner->window_ && window_->windowHandle() == nullptr)
        window_->winId();
    if (owner && owner->window_ && window_->windowHandle()) {
        owner->window_->winId();
        window_->windowHandle()->setTransientParent(owner->window_->windowHandle());
    }
    if (modal == vbModal)
        window_->setWindowModality(Qt::ApplicationModal);
    visible_ = true;
    const bool wasHidden = !window_->isVisible();
    Qt::WindowStates s = Qt::WindowNoState;
    if (windowState_ == vbMinimized)
        s = Qt::WindowMinimized;
    else if (windowState_ == vbMaximized)
        s = Qt::WindowMaximized;
    // The window manager restores a maximised window to the rectangle it was mapped at: a
    // window that shows maximised is mapped at the form's own normal place and size (which the
    // hidden window gave up for the screen's, so that it could be laid out maximised).
    if (wasHidden && s == Qt::WindowMaximized &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        const QMargins m = appliedMargins_;
        const QSize o = outerPixels();
        window_->setGeometry(
            QRect(QPoint(twipsToPixels(left_) + m.left(), twipsToPixels(top_) + m.top()),
                  QSize(std::max(1, o.width() - m.left() - m.right()),
                        std::max(1, o.height() - m.top() - m.bottom()))));
    }
    window_->setWindowState(s);
    // A window shown for the first time at the size it has now: its drawing store is written
    // before the show rather than page by page by its first paint.
    if (wasHidden && !shownSinceLoad_ && s == Qt::WindowNoState)
        detail::prepareBackingStore(window_);
    if (wasHidden && s != Qt::WindowMinimized)
        win::clearStartIconic(window_);
    window_->show();
    applyGeometry(); // the frame is known now: the outer size is what was assigned
    layoutWindow();
    window_->watchFrame(); // unless the window manager publishes it later
    if (!shownSinceLoad_) {
        shownSinceLoad_ = true;
        raiseResize();
        if (!loaded_)
            return;
    } else {
        // Shown again: the frame takes its room from a client area sized while hidden.
        clientSizeSettled();
        if (!loaded_ || !window_)
            return;
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        window_->raise();
        window_->activateWindow();
    }
    activated();
    if (wasHidden && window_)
        takeShownWidgetsRepaints();
    if (modal != vbModal || !loaded_ || !visible_)
        return;

    modal_ = true;
    modalDone_ = false;
    if (virtualClockInForce()) {
        // Time only moves when the test says so: run what the test scripted for this dialog.
        if (modalScripts().empty()) {
            qWarning("forms: modal Show of %s under the virtual clock with no scripted answer",
                     qPrintable(name_));
        } else {
            auto script = std::move(modalScripts().front());
            modalScripts().pop_front();
            script(*this);
            if (loaded_ && visible_ && !modalDone_)
                qWarning("forms: the scripted answer left modal form %s open; it is hidden",
                         qPrintable(name_));
        }
        if (loaded_ && visible_ && !modalDone_) {
            modalDone_ = true;
            Hide();
        }
    } else {
        QEventLoop loop;
        modalLoop_ = &loop;
        if (!modalDone_)
            loop.exec(QEventLoop::DialogExec);
        modalLoop_ = nullptr;
    }
    modal_ = false;
    if (window_)
        window_->setWindowModality(Qt::NonModal);
}

void Form::PopupMenu(Menu& menu, int flags, std::optional<double> x, std::optional<double> y)
{
    Q_UNUSED(flags);
    ensureLoaded();
    QPoint global = QCursor::pos();
    if (x && y && client_) {
        global = client_->mapToGlobal(QPoint(int(surfaceXToPixels(*x)), int(surfaceYToPixels(*y))));
    }
    detail::runPopupMenu(menu, global);
}

void Form::Hide()
{
    if (!loaded_) {
        // Hide loads an unloaded form without showing it.
        ensureLoaded();
        return;
    }
    visible_ = false;
    if (window_)
        window_->hide();
    if (activeForm() == this)
        activeForm() = nullptr;
    endModal();
}

} // namespace forms
