/*
 * Paints the XP look over existing controls by listening to their window messages. An attach call
 * settles the kind of control and ends in HookWindow, which subscribes to that kind's messages;
 * WindowProc turns these into a state and asks for repaints. On a paint message the painter for
 * the kind usually draws on a transparent image laid over the control, while an enabled push
 * button is composed whole. Tab strips and list views use two windows: hwnd_ for the tab row or
 * header, body_ for the strip or list behind it. DetachWindow undoes an attachment, and attach
 * calls and the destructor go through it.
 */
#include "controls/xp_look/engine.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTreeView>
#include <QWidget>
#include <map>
#include <tuple>

#include "controls/xp_look/bar_painters.h"
#include "controls/xp_look/box_painters.h"
#include "controls/xp_look/button_painters.h"
#include "controls/xp_look/dialog_theming.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/dir_list_box.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/file_list_box.h"
#include "platform/forms/frame.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/slider.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/units.h"
#include "platform/gdi/dc.h"
#include "platform/vb/error.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"
#include "platform/win/window_handles.h"

namespace controls::xp {

namespace {

std::map<HWND, int>& schemes()
{
    static std::map<HWND, int> table;
    return table;
}

// Calls back on chosen Qt events of one object (the combo box's list closing).
class EventWatcher : public QObject {
public:
    // The watcher is not parented to its target, so whoever creates it must delete it; in this
    // code the engine's Watch does. Its destruction also ends the event filter.
    EventWatcher(QObject* target, QEvent::Type type, std::function<void()> fn)
        : type_(type), fn_(std::move(fn))
    {
        target->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == type_)
            fn_();
        // False lets the event go on to its target: the watcher looks on and stops nothing.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> fn_;
};

} // namespace

struct cVorEVAEngine::Watch {
    // Held as a plain QObject: the engine's type must not name a class private to this file.
    QPointer<QObject> closeUp;
    // The QPointer turns null once the watcher is gone, and deleting null does nothing, so this
    // can follow the delete in DetachWindow.
    ~Watch() { delete closeUp.data(); }
};

// Scheme 0 is stored as no entry at all. The table thus holds just the windows that chose a
// scheme, and a 0 from WindowScheme means that none was set.
void SetWindowScheme(HWND hwnd, int scheme)
{
    if (scheme == 0)
        schemes().erase(hwnd);
    else
        schemes()[hwnd] = scheme;
}

int WindowScheme(HWND hwnd)
{
    auto it = schemes().find(hwnd);
    return it == schemes().end() ? 0 : it->second;
}

// Attach compares these names to choose a kind, so a change to one must be made there too. The
// first cast that succeeds wins, which makes the order matter for derived classes. A null control
// or one of another class gives an empty name, and Attach then leaves it unthemed.
QString ControlClassName(const forms::ControlBase* c)
{
    if (!c)
        return QString();
    // Most derived kinds first: a check box and an option button share their base.
    if (dynamic_cast<const forms::CheckBox*>(c))
        return QStringLiteral("ThunderRT6CheckBox");
    if (dynamic_cast<const forms::OptionButton*>(c))
        return QStringLiteral("ThunderRT6OptionButton");
    if (dynamic_cast<const forms::CommandButton*>(c))
        return QStringLiteral("ThunderRT6CommandButton");
    if (dynamic_cast<const forms::ComboBox*>(c))
        return QStringLiteral("ThunderRT6ComboBox");
    if (dynamic_cast<const forms::DriveListBox*>(c))
        return QStringLiteral("ThunderRT6DriveListBox");
    if (dynamic_cast<const forms::TextBox*>(c))
        return QStringLiteral("ThunderRT6TextBox");
    if (dynamic_cast<const forms::FileListBox*>(c))
        return QStringLiteral("ThunderRT6FileListBox");
    if (dynamic_cast<const forms::DirListBox*>(c))
        return QStringLiteral("ThunderRT6DirListBox");
    if (dynamic_cast<const forms::ListBox*>(c))
        return QStringLiteral("ThunderRT6ListBox");
    if (dynamic_cast<const forms::Frame*>(c))
        return QStringLiteral("ThunderRT6Frame");
    if (dynamic_cast<const forms::PictureBox*>(c))
        return QStringLiteral("ThunderRT6PictureBoxDC");
    if (dynamic_cast<const forms::Slider*>(c))
        return QStringLiteral("Slider20WndClass");
    if (dynamic_cast<const forms::ProgressBar*>(c))
        return QStringLiteral("ProgressBar20WndClass");
    if (dynamic_cast<const forms::TabStrip*>(c))
        return QStringLiteral("TabStrip20WndClass");
    if (dynamic_cast<const forms::StatusBar*>(c))
        return QStringLiteral("StatusBar20WndClass");
    if (dynamic_cast<const forms::ListView*>(c))
        return QStringLiteral("ListView20WndClass");
    return QString();
}

cVorEVAEngine::cVorEVAEngine() : watch_(std::make_unique<Watch>()) {}

cVorEVAEngine::~cVorEVAEngine()
{
    UnloadEngine();
}

// The answer depends on the state at the moment of the message. A button that becomes disabled
// gets its own drawing back, because paintButton then lays no more than the rim over it.
long cVorEVAEngine::MsgResponse() const
{
    // The control paints first and the engine over it; everything else reaches the engine first.
    // An enabled push button is the exception: its themed picture covers all of it, caption and
    // focus mark included, so its own drawing would only be painted over.
    if (CurrentMessage() == WM_PAINT)
        return kind_ == Kind::Button && attached_ && windowEnabled() ? 0 : 2;
    return 1;
}

// Detaching comes first, so an engine serves one control at a time and a refused control leaves it
// with none. The kind and the control are stored after the last refusal but before HookWindow,
// which chooses its messages by the kind.
void cVorEVAEngine::Attach(forms::ControlBase* ObjThis)
{
    DetachWindow();
    auto* c = dynamic_cast<forms::Control*>(ObjThis);
    if (!c || !c->hWnd())
        return; // a windowless control has nothing to theme
    const QString cls = ControlClassName(c);
    HWND hwnd = c->hWnd();
    Kind k = Kind::None;
    if (cls == QLatin1String("ThunderRT6CheckBox"))
        k = Kind::CheckBox;
    else if (cls == QLatin1String("ThunderRT6ComboBox") ||
             cls == QLatin1String("ThunderRT6DriveListBox"))
        k = Kind::ComboBox;
    else if (cls == QLatin1String("ThunderRT6CommandButton"))
        k = Kind::Button;
    else if (cls == QLatin1String("ThunderRT6Frame")) {
        // A frame without a border has no line to theme and keeps its plain look.
        if (static_cast<forms::Frame*>(c)->BorderStyle() == 0)
            return;
        k = Kind::Frame;
    } else if (cls == QLatin1String("ListView20WndClass")) {
        if (IdeSubClass)
            return;
        // The column header is a window of its own over the list: the engine follows the
        // pointer and paints the header there, and paints the border on the list's window.
        QTreeView* tree = static_cast<forms::ListView*>(c)->tree();
        QHeaderView* header = tree ? tree->header() : nullptr;
        if (!header)
            return;
        // The border goes only after a header has been found, so a list view turned away above
        // keeps its own.
        RemoveBorder(hwnd);
        body_ = hwnd;
        QWidget* items = header->viewport();
        // The header's visible area may have no handle yet; it needs one, since messages are
        // attached by handle.
        hwnd = win::handleOf(items) ? win::handleOf(items) : win::registerWindow(items);
        k = Kind::ListView;
    } else if (cls == QLatin1String("ThunderRT6OptionButton"))
        k = Kind::OptionButton;
    else if (cls == QLatin1String("ProgressBar20WndClass"))
        k = Kind::ProgressBar;
    else if (cls == QLatin1String("Slider20WndClass"))
        k = Kind::Slider;
    else if (cls == QLatin1String("StatusBar20WndClass"))
        k = Kind::StatusBar;
    else if (cls == QLatin1String("ThunderRT6ListBox") ||
             cls == QLatin1String("ThunderRT6DirListBox")) {
        RemoveBorder(hwnd);
        k = Kind::ListBox;
    } else if (cls == QLatin1String("ThunderRT6FileListBox")) {
        RemoveBorder(hwnd);
        k = Kind::FileListBox;
    } else if (cls == QLatin1String("TabStrip20WndClass")) {
        // The tab row is a window of its own over the strip: the engine follows the pointer and
        // paints the tabs there, and paints the body on the strip's window.
        QWidget* strip = win::widgetOf(hwnd);
        QTabBar* bar = strip ? strip->findChild<QTabBar*>() : nullptr;
        if (!bar)
            return;
        // body_ must be set before HookWindow runs: messagesOfKind adds the second window's paint
        // message only when body_ is not 0.
        body_ = hwnd;
        hwnd = win::handleOf(bar) ? win::handleOf(bar) : win::registerWindow(bar);
        k = Kind::TabStrip;
    } else if (cls == QLatin1String("ThunderRT6TextBox")) {
        RemoveBorder(hwnd);
        k = Kind::TextBox;
    } else if (cls == QLatin1String("ThunderRT6PictureBoxDC")) {
        RemoveBorder(hwnd);
        k = Kind::PictureBox;
    }
    if (k == Kind::None)
        return;
    control_ = c;
    kind_ = k;
    HookWindow(hwnd);
}

// Paints nothing itself: the window is hooked so that HookWindow registers it as an owner, and its
// message and input boxes are themed as they are built. A zero handle returns before detaching,
// so, unlike a failed Attach, it leaves the present attachment alone.
void cVorEVAEngine::BeforeAttachMessageBox(HWND lhWnd)
{
    if (!lhWnd)
        return;
    DetachWindow();
    kind_ = Kind::MessageBoxOwner;
    HookWindow(lhWnd);
}

// Works like BeforeAttachMessageBox, but the different kind makes HookWindow register the window
// for the common dialogs instead.
void cVorEVAEngine::BeforeAttachCommonDialog(HWND lhWnd)
{
    if (!lhWnd)
        return;
    DetachWindow();
    kind_ = Kind::DialogOwner;
    HookWindow(lhWnd);
}

// Attaches to a control known by its handle alone, such as a dialog's child. control_ stays null,
// so paintNow takes the checked state and the like from the Qt widget. Window classes other than
// the three tested here are declined, which leaves the engine detached.
void cVorEVAEngine::AfterAttachMessageBox(HWND lhWnd)
{
    if (!lhWnd)
        return;
    DetachWindow();
    const QString cls = GetWindowClass(lhWnd);
    if (cls == QLatin1String("Edit")) {
        if (GetWindowClass(win::GetParent(lhWnd)).contains(QLatin1String("ComboBox")))
            return; // the edit field of a combo box is the combo box's
        RemoveBorder(lhWnd);
        kind_ = Kind::TextBox;
    } else if (cls == QLatin1String("Button")) {
        QWidget* w = win::widgetOf(lhWnd);
        // One window class covers push buttons, check boxes and option buttons, so the Qt class
        // tells them apart. The read-only box of a file dialog is also known by its caption, and
        // whatever matches nothing counts as a push button.
        const bool check = (w && w->inherits("QCheckBox")) ||
                           GetWindowCaption(lhWnd) == QLatin1String("Open as &read-only");
        kind_ = check ? Kind::CheckBox
                      : (w && w->inherits("QRadioButton") ? Kind::OptionButton : Kind::Button);
    } else if (cls == QLatin1String("ComboBox")) {
        kind_ = Kind::ComboBox;
    } else {
        return;
    }
    HookWindow(lhWnd);
}

void cVorEVAEngine::UnloadEngine()
{
    DetachWindow();
}

// Reads hwnd_, body_ and kind_, so these must be set before the call. The result holds pairs
// because two kinds listen on a second window. A push button gets 11 messages: paint, two for
// focus, two for keys, five for the pointer and enable. A tab strip gets 7, the last being the
// paint of its body.
std::vector<std::pair<HWND, UINT>> cVorEVAEngine::messagesOfKind() const
{
    std::vector<std::pair<HWND, UINT>> m;
    const HWND h = hwnd_;
    m.push_back({h, WM_PAINT});
    switch (kind_) {
    case Kind::MessageBoxOwner:
    case Kind::DialogOwner:
        m.push_back({h, WM_ACTIVATE});
        // Owner windows show no themed state of their own, so the pointer, key and enable messages
        // are not wanted for them.
        return m;
    default:
        break;
    }
    if (kind_ == Kind::Button) {
        m.push_back({h, WM_SETFOCUS});
        m.push_back({h, WM_KILLFOCUS});
    }
    if (kind_ == Kind::Button || kind_ == Kind::CheckBox || kind_ == Kind::OptionButton) {
        m.push_back({h, WM_KEYDOWN});
        m.push_back({h, WM_KEYUP});
    }
    switch (kind_) {
    case Kind::Adodc:
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::ComboBox:
    case Kind::InnerCombo:
    case Kind::ListView:
    case Kind::OptionButton:
    case Kind::Slider:
    case Kind::TabStrip:
        m.push_back({h, WM_MOUSEMOVE});
        m.push_back({h, WM_MOUSEENTER});
        m.push_back({h, WM_MOUSELEAVE});
        m.push_back({h, WM_LBUTTONDOWN});
        m.push_back({h, WM_LBUTTONUP});
        break;
    default:
        break;
    }
    switch (kind_) {
    case Kind::PictureBox:
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::InnerCombo:
    case Kind::OptionButton:
    case Kind::ComboBox:
    case Kind::TextBox:
    case Kind::ListBox:
    case Kind::FileListBox:
        m.push_back({h, WM_ENABLE});
        break;
    default:
        break;
    }
    if (kind_ == Kind::ComboBox || kind_ == Kind::InnerCombo)
        m.push_back({h, WM_COMMAND});
    if ((kind_ == Kind::TabStrip || kind_ == Kind::ListView) && body_)
        m.push_back({body_, WM_PAINT});
    return m;
}

// Some messages may be refused and the rest still serve. Only those granted are recorded, so that
// DetachWindow does not release a message that another listener holds.
void cVorEVAEngine::HookWindow(HWND hwnd)
{
    hwnd_ = hwnd;
    for (const auto& [h, msg] : messagesOfKind()) {
        try {
            AttachMessage(this, h, msg);
            subscribed_.push_back({h, msg});
        } catch (...) {
            // A message another listener of the same object holds already: go without it. The
            // refusal is the expected answer there, not a failure to trace.
        }
    }
    // One granted message is enough to count as attached. With none, the handle and kind are
    // cleared and the engine is back to serving nothing.
    attached_ = !subscribed_.empty();
    if (!attached_) {
        hwnd_ = 0;
        kind_ = Kind::None;
        return;
    }
    // Registering waits until the hook has succeeded, and DetachWindow unregisters by the same
    // kind and handle, which keeps the owner's count in balance.
    if (kind_ == Kind::MessageBoxOwner || kind_ == Kind::DialogOwner)
        RegisterDialogOwner(hwnd_, kind_ == Kind::DialogOwner);
    state_ = windowEnabled() ? StateNormal : StateDisabled;
    QWidget* w = win::widgetOf(hwnd_);
    // With no selected tab the index is -1; it is raised to 0 so that both items start as valid
    // numbers.
    if (kind_ == Kind::TabStrip)
        currentItem_ = lastItem_ = std::max(0, selectedTab());
    if (w && (kind_ == Kind::Slider || kind_ == Kind::TabStrip || kind_ == Kind::ListView) &&
        !w->hasMouseTracking()) {
        // Thumb, tab and header-item hover follow the pointer inside the control.
        w->setMouseTracking(true);
        // Remembered so that DetachWindow turns tracking off only where the engine turned it on.
        mouseTrackingAdded_ = true;
    }
    if (kind_ == Kind::ComboBox || kind_ == Kind::InnerCombo)
        watchComboList();
    invalidate();
}

void cVorEVAEngine::watchComboList()
{
    auto* combo = qobject_cast<QComboBox*>(win::widgetOf(hwnd_));
    if (!combo || !combo->view())
        return;
    // The list's window closing is the close-up notice the engine waits for.
    const HWND h = hwnd_;
    // The watcher captures this engine, so it must not outlive it: DetachWindow deletes it, and so
    // does Watch. The call imitates the Windows message, with the notice number 8 in the high word
    // of wParam and the combo box's handle in lParam, which is what WindowProc tests for.
    watch_->closeUp = new EventWatcher(combo->view()->window(), QEvent::Hide, [this, h]() {
        WindowProc(h, WM_COMMAND, WPARAM(8) << 16, LPARAM(h));
    });
}

// Subscriptions and the owner entry are released first, because that needs the handle and kind
// which the resets at the end clear. Calling it on an engine that holds nothing is harmless, and
// the attach calls and destructor rely on that.
void cVorEVAEngine::DetachWindow()
{
    if (!attached_ && subscribed_.empty()) {
        kind_ = Kind::None;
        return;
    }
    if (kind_ == Kind::MessageBoxOwner || kind_ == Kind::DialogOwner)
        UnregisterDialogOwner(hwnd_, kind_ == Kind::DialogOwner);
    for (const auto& [h, msg] : subscribed_)
        DetachMessage(this, h, msg);
    subscribed_.clear();
    delete watch_->closeUp.data();
    if (QWidget* w = win::widgetOf(hwnd_)) {
        if (mouseTrackingAdded_)
            w->setMouseTracking(false);
        // Asks for a fresh paint with the engine gone, so that the themed picture does not stay on
        // the control.
        w->update();
    }
    if (QWidget* b = win::widgetOf(body_))
        b->update();
    body_ = 0;
    mouseTrackingAdded_ = false;
    attached_ = false;
    hwnd_ = 0;
    control_ = nullptr;
    kind_ = Kind::None;
    over_ = pressed_ = focused_ = false;
    hotHeader_ = -1;
}

bool cVorEVAEngine::windowEnabled() const
{
    return win::IsWindowEnabled(hwnd_);
}

void cVorEVAEngine::invalidate()
{
    if (QWidget* w = win::widgetOf(hwnd_))
        w->update();
}

// Qt allows painting on a widget only during its paint event. Within one, as painting_ tells, the
// drawing is done at once; at other times a repaint is requested and comes later as WM_PAINT.
void cVorEVAEngine::RedrawControl()
{
    if (painting_)
        paintNow();
    else
        invalidate();
}

bool cVorEVAEngine::isDroppedDown() const
{
    auto* combo = qobject_cast<QComboBox*>(win::widgetOf(hwnd_));
    return combo && combo->view() && combo->view()->isVisible();
}

// Asks the style where the thumb lies, using the same options as the slider branch of paintNow, so
// the area that reacts is the thumb that is drawn. The two sets of options need to stay alike. A
// widget that is not a QSlider has no thumb and gives false.
bool cVorEVAEngine::isOverThumb(LPARAM lParam) const
{
    auto* s = qobject_cast<QSlider*>(win::widgetOf(hwnd_));
    if (!s)
        return false;
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = s->sliderPosition();
    opt.sliderValue = s->value();
    opt.tickPosition = s->tickPosition();
    opt.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    const QRect handle =
        s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    return handle.contains(QPoint(std::int16_t(LoWord(lParam)), std::int16_t(HiWord(lParam))));
}

int cVorEVAEngine::selectedTab() const
{
    auto* bar = qobject_cast<QTabBar*>(win::widgetOf(hwnd_));
    return bar ? bar->currentIndex() : -1;
}

// Keeps both the old and the new hot tab for the painter. With tab 1 hot, a move onto tab 3 leaves
// lastItem_ 1 and currentItem_ 3 and returns true; further moves within tab 3 return false and
// cause no repaint. A point on no tab changes nothing.
bool cVorEVAEngine::hotTabChanged(LPARAM lParam)
{
    auto* bar = qobject_cast<QTabBar*>(win::widgetOf(hwnd_));
    if (!bar)
        return false;
    const int hit = bar->tabAt(QPoint(std::int16_t(LoWord(lParam)), std::int16_t(HiWord(lParam))));
    if (hit < 0 || hit == currentItem_)
        return false;
    lastItem_ = currentItem_;
    currentItem_ = hit;
    return true;
}

// For a list view hwnd_ is the header's viewport, as Attach set it, so the header itself is the
// parent. Other kinds give null here unless their parent happens to be a header.
QHeaderView* cVorEVAEngine::header() const
{
    QWidget* items = win::widgetOf(hwnd_);
    return items ? qobject_cast<QHeaderView*>(items->parentWidget()) : nullptr;
}

// Unlike hotTabChanged, a point past the last item counts as a change too: the index becomes -1,
// and paintHeader then draws no hot item.
bool cVorEVAEngine::hotHeaderChanged(LPARAM lParam)
{
    QHeaderView* h = header();
    if (!h)
        return false;
    const int hit =
        h->logicalIndexAt(QPoint(std::int16_t(LoWord(lParam)), std::int16_t(HiWord(lParam))));
    if (hit == hotHeader_)
        return false;
    hotHeader_ = hit;
    return true;
}

void cVorEVAEngine::pointerEntered()
{
    over_ = true;
    TrackMouseLeave(hwnd_);
    // A pressed state survives the pointer's return. This is the case of the combo box that
    // pointerLeft kept pressed because its list was open.
    if (state_ != StatePressed) {
        if (kind_ == Kind::Slider) {
            // The slider turns hot only over its thumb (mouse moves decide).
        } else if (kind_ == Kind::ComboBox || kind_ == Kind::InnerCombo) {
            if (!isDroppedDown())
                state_ = StateHot;
        } else {
            state_ = StateHot;
        }
    }
    if (kind_ == Kind::Button)
        invalidate();
    else
        RedrawControl();
}

// Has three outcomes: a combo box with its list open stays pressed without a repaint, a tab strip
// starts hover again from its selection, and the other kinds fall back to normal or disabled.
void cVorEVAEngine::pointerLeft()
{
    if ((kind_ == Kind::ComboBox || kind_ == Kind::InnerCombo) && isDroppedDown()) {
        // The open list holds the pointer: the box stays pressed until the list closes.
        state_ = StatePressed;
        over_ = false;
        return;
    }
    if (kind_ == Kind::TabStrip) {
        // The tab the pointer left is drawn clean; then hover starts again from the selection.
        cleanItem_ = true;
        over_ = false;
        state_ = StateNormal;
        RedrawControl();
        currentItem_ = lastItem_ = std::max(0, selectedTab());
        cleanItem_ = false;
        return;
    }
    over_ = false;
    hotHeader_ = -1;
    // This forgets the pressed look but leaves pressed_ alone, so a slider being dragged still
    // counts as held when the pointer strays off it.
    state_ = windowEnabled() ? StateNormal : StateDisabled;
    RedrawControl();
}

// Messages for both windows arrive here, told apart by hwnd. The result is 0 for every message;
// whether the control handles it as well is settled by MsgResponse. Exceptions are recorded and
// stopped here.
LRESULT cVorEVAEngine::WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam)
{
    try {
        switch (iMsg) {
        case WM_ACTIVATE:
            return 0; // dialogs are themed as they are created (see the dialog theming)
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            focused_ = iMsg == WM_SETFOCUS;
            invalidate();
            return 0;
        case WM_ENABLE:
            state_ = windowEnabled() ? StateNormal : StateDisabled;
            invalidate();
            return 0;
        case WM_PAINT:
            if (hwnd == body_ && body_) {
                if (QWidget* b = win::widgetOf(body_)) {
                    if (kind_ == Kind::TabStrip)
                        paintTabs(b, true);
                    else if (kind_ == Kind::ListView)
                        paintBorder(b);
                }
                return 0;
            }
            if (hwnd != hwnd_)
                return 0;
            painting_ = true;
            // The inner catch makes sure that painting_ is cleared after a painter throws. Left
            // set, it would make RedrawControl paint outside a paint event.
            try {
                paintNow();
            } catch (...) {
                vb::recordSwallowedException(std::current_exception());
            }
            painting_ = false;
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP: {
            const bool down = iMsg == WM_KEYDOWN;
            // A held key sends repeated key-down messages. Comparing with the earlier value means
            // that a repeat asks for no repaint, and a change asks for one only for the space bar,
            // code 32.
            const bool changed = pressed_ != down;
            pressed_ = down;
            if (changed && LoWord(LPARAM(wParam)) == 32)
                invalidate();
            return 0;
        }
        case WM_COMMAND:
            // The list has closed: this ends the pressed state that pointerLeft kept. The handle
            // in lParam must be this combo box's own, so notices about other windows are passed
            // over.
            if (LPARAM(hwnd_) == lParam && HiWord(LPARAM(wParam)) == 8) {
                state_ = windowEnabled() ? StateNormal : StateDisabled;
                over_ = false;
                RedrawControl();
            }
            return 0;
        case WM_MOUSEENTER:
            pointerEntered();
            return 0;
        case WM_MOUSELEAVE:
            pointerLeft();
            return 0;
        case WM_MOUSEMOVE:
            switch (kind_) {
            case Kind::Slider: {
                // While pressed_ is set neither branch applies, so a thumb being dragged does not
                // change its look when the pointer slips off it.
                const bool onThumb = isOverThumb(lParam);
                if (onThumb && !over_ && !pressed_) {
                    state_ = StateHot;
                    over_ = true;
                    RedrawControl();
                } else if (!onThumb && over_ && !pressed_) {
                    state_ = StateNormal;
                    over_ = false;
                    RedrawControl();
                }
                break;
            }
            case Kind::TabStrip:
                if (hotTabChanged(lParam))
                    RedrawControl();
                break;
            case Kind::ListView:
                // While the header is held down the hot item is frozen, so dragging a column edge
                // across other items does not light them up.
                if (state_ != StatePressed && hotHeaderChanged(lParam)) {
                    state_ = StateHot;
                    RedrawControl();
                }
                break;
            default:
                break;
            }
            return 0;
        case WM_LBUTTONDOWN:
            pressed_ = true;
            state_ = StatePressed;
            invalidate();
            return 0;
        case WM_LBUTTONUP:
            pressed_ = false;
            // The released state lasts until a later message changes it. A slider is settled at
            // once, because its thumb may have ended up away from the pointer.
            state_ = StateReleased;
            if (kind_ == Kind::Slider)
                state_ = isOverThumb(lParam) ? StateHot : StateNormal;
            // Choosing one option button can clear another of its group, so those under the same
            // parent are repainted together.
            if (kind_ == Kind::OptionButton && IsMouseOver(hwnd_))
                RepaintOptionButtons(win::GetParent(hwnd_));
            else if (kind_ != Kind::TabStrip)
                invalidate();
            // Forgetting the hot item makes the next move count as a change even over the same
            // item, and that brings the header from released back to hot.
            hotHeader_ = -1;
            return 0;
        default:
            return 0;
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        return 0; // a failed read of the control never leaves the window procedure
    }
}

namespace {

// A transparent image the size of the widget with a device context on it: the painters draw
// into it and it is laid over the control's own drawing.
struct Overlay {
    QImage image;
    // Works on image, so it is declared after it: members are destroyed in reverse order, and the
    // context goes before the picture it draws on.
    std::unique_ptr<gdi::DC> dc;
    explicit Overlay(QSize s) : image(s, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::transparent);
        dc = std::make_unique<gdi::DC>(&image);
    }
};

int pixels(double twips)
{
    return forms::twipsToPixels(twips);
}

} // namespace

// Buttons, tab strips and list headers have routines of their own; the other kinds share one
// overlay that is laid on the control at the end. A branch that returns early leaves the control's
// own drawing as it was, and so do the owner kinds, which reach the default.
void cVorEVAEngine::paintNow()
{
    QWidget* w = win::widgetOf(hwnd_);
    if (!w || !attached_ || w->width() <= 0 || w->height() <= 0)
        return;
    if (kind_ == Kind::Button) {
        paintButton(w);
        return;
    }
    if (kind_ == Kind::TabStrip) {
        paintTabs(w, false);
        return;
    }
    if (kind_ == Kind::ListView) {
        paintHeader(w);
        return;
    }
    Overlay o(w->size());
    const HDC hdc = o.dc->hdc();
    const bool enabled = windowEnabled();
    // Being disabled outranks whatever pointer state was last recorded.
    const int boxState = enabled ? state_ : StateDisabled;
    switch (kind_) {
    case Kind::ComboBox:
    case Kind::InnerCombo: {
        cComboBoxXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.State = boxState;
        p.ColorScheme = SchemeColor;
        // Only an editable combo box has a line edit; for a plain list EditWindow keeps its
        // default.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            p.EditWindow = win::handleOf(combo->lineEdit())
                               ? win::handleOf(combo->lineEdit())
                               : win::registerWindow(combo->lineEdit());
        p.DrawComboBox();
        break;
    }
    case Kind::TextBox:
    case Kind::PictureBox:
    case Kind::ListBox:
    case Kind::FileListBox: {
        // The themed border takes the control's outer pixel ring, where its own border was.
        cTextBoxXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.ILeft = 0, p.ITop = 0, p.IRight = w->width(), p.IBottom = w->height();
        p.State = boxState;
        p.ColorScheme = SchemeColor;
        p.DrawTextBoxXP();
        break;
    }
    case Kind::ProgressBar: {
        auto* c = dynamic_cast<forms::ProgressBar*>(control_);
        if (!c)
            return;
        // The control's own background and bar are white under the themed bar.
        FillRectColor(RECT{0, 0, w->width(), w->height()}, 0xFFFFFF, hdc);
        cProgressBarXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.Min = int(c->Min());
        p.Max = int(c->Max());
        // Clamping comes before the 16-bit cast: 40000 becomes 32767, where the cast alone would
        // wrap it to -25536.
        p.Value = std::int16_t(std::clamp(c->Value(), -32768.0, 32767.0));
        p.Orientation = c->Orientation();
        p.Scrolling = c->Scrolling();
        p.ColorScheme = SchemeColor;
        p.DrawProgressBar();
        break;
    }
    case Kind::CheckBox: {
        cCheckBoxXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.Enabled = enabled;
        p.Over = over_;
        p.Down = state_ == StatePressed;
        // This value stands for a dialog's check box, which has no control object; a form's
        // control replaces it below. The grayed value 2 can come only from the control, as the Qt
        // button is read as plain 0 or 1.
        p.Alignment = IsLeftText(hwnd_);
        if (auto* c = dynamic_cast<forms::CheckBox*>(control_)) {
            p.Value = c->Value();
            p.Alignment = c->Alignment();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            p.Value = b->isChecked() ? 1 : 0;
        }
        p.DrawCheckBox();
        break;
    }
    case Kind::OptionButton: {
        cOptionButtonXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.Enabled = enabled;
        p.Over = over_;
        p.Down = state_ == StatePressed;
        if (auto* c = dynamic_cast<forms::OptionButton*>(control_)) {
            p.Value = c->Value();
            p.Alignment = c->Alignment();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            p.Value = b->isChecked();
            p.Alignment = IsLeftText(hwnd_);
        }
        p.DrawOptionButton();
        break;
    }
    case Kind::StatusBar: {
        cStatusBarXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.DrawBar();
        if (auto* c = dynamic_cast<forms::StatusBar*>(control_))
            for (int i = 1; i <= c->Panels().Count(); ++i) {
                // Panels are numbered from 1. The position passed on is the panel's right edge,
                // added up in twips and then turned into pixels, so the sum is rounded once rather
                // than its two parts separately.
                forms::Panel& panel = c->Panels(i);
                if (panel.Visible())
                    p.DrawPanel(pixels(panel.Left() + panel.Width()));
            }
        break;
    }
    case Kind::Slider: {
        auto* c = dynamic_cast<forms::Slider*>(control_);
        auto* s = qobject_cast<QSlider*>(w);
        if (!c || !s)
            return;
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = s->sliderPosition();
        opt.sliderValue = s->value();
        opt.tickPosition = s->tickPosition();
        opt.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
        const QRect groove =
            s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, s);
        const QRect handle =
            s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
        cSliderXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.Min = c->Min();
        p.Max = c->Max();
        p.Value = std::int16_t(c->Value());
        p.Orientation = c->Orientation();
        p.TickStyle = c->TickStyle();
        // Focus shows only while the slider is neither held nor hot; otherwise the tracked state
        // is drawn, and disabled comes before both.
        p.State = !enabled
                      ? StateDisabled
                      : (s->hasFocus() && !pressed_ && state_ != StateHot ? StateFocused : state_);
        const bool vertical = c->Orientation() != 0;
        // The thumb's centre cannot come nearer to the groove's ends than half its length, so the
        // channel is shortened by that much. A horizontal groove from 0 to 199 with a thumb 10
        // wide gives a channel from 5 to 195. For a vertical slider the rectangle is turned: left
        // and right hold y positions, which lets the tick marks below use them for both
        // directions.
        const int span = vertical ? handle.height() : handle.width();
        if (vertical)
            p.ChannelRect = RECT{groove.top() + span / 2, groove.center().x() - 2,
                                 groove.bottom() + 1 - span / 2, groove.center().x() + 2};
        else
            p.ChannelRect = RECT{groove.left() + span / 2, groove.center().y() - 2,
                                 groove.right() + 1 - span / 2, groove.center().y() + 2};
        p.ThumbRect = RECT{handle.left(), handle.top(), handle.right() + 1, handle.bottom() + 1};
        // A frequency of at least 1 keeps the division below from dividing by zero and the loop
        // from running forever.
        const int freq = std::max(1, c->TickFrequency());
        if (c->Max() > c->Min()) {
            // The count includes the start, while the loop adds positions strictly between the two
            // ends. From 0 to 10 in steps of 5 the count is 3 and one position, that of 5, is
            // stored.
            p.TickCount = (c->Max() - c->Min()) / freq + 1;
            const int from = p.ChannelRect.left;
            const int length = p.ChannelRect.right - p.ChannelRect.left - 1;
            // The last argument turns the scale over for a vertical slider, so that larger values
            // lie higher up.
            for (int v = c->Min() + freq; v < c->Max(); v += freq)
                p.TickPositions.push_back(from + QStyle::sliderPositionFromValue(
                                                     c->Min(), c->Max(), v, length, vertical));
        }
        p.DrawSlider();
        break;
    }
    case Kind::Frame: {
        auto* c = dynamic_cast<forms::Frame*>(control_);
        if (!c)
            return;
        cFrameXP p;
        p.hwnd = hwnd_;
        p.hdc = hdc;
        p.FontItalic = c->FontItalic();
        p.FontSize = c->FontSize();
        p.FontUnderline = c->FontUnderline();
        p.FrameCaption = c->Caption();
        p.FrameFont = c->FontName();
        p.Backcolor = c->BackColor();
        p.Forecolor = c->ForeColor();
        p.DrawFrame();
        break;
    }
    default:
        return;
    }
    // The context is closed before the picture is used, so nothing is still drawing on it.
    o.dc.reset();
    QPainter painter(w);
    painter.drawImage(0, 0, o.image);
}

// The border is drawn on body_, but the state comes from the header, the window whose pointer
// messages are followed. The context is closed before the image is laid on the window, as in
// paintNow.
void cVorEVAEngine::paintBorder(QWidget* w)
{
    // The list view's own window: the themed border takes its outer pixel ring.
    if (w->width() <= 0 || w->height() <= 0)
        return;
    Overlay o(w->size());
    cTextBoxXP p;
    p.hwnd = body_;
    p.hdc = o.dc->hdc();
    p.ILeft = 0, p.ITop = 0, p.IRight = w->width(), p.IBottom = w->height();
    p.State = windowEnabled() ? state_ : StateDisabled;
    p.ColorScheme = SchemeColor;
    p.DrawTextBoxXP();
    o.dc.reset();
    QPainter painter(w);
    painter.drawImage(0, 0, o.image);
}

// Needs the header's model for the captions and draws nothing without one.
void cVorEVAEngine::paintHeader(QWidget* w)
{
    QHeaderView* h = header();
    if (!h || !h->model())
        return;
    Overlay o(w->size());
    cListViewXP p;
    p.hwnd = hwnd_;
    p.hdc = o.dc->hdc();
    if (control_) {
        p.ItemFont = control_->FontName();
        p.ItemSize = control_->FontSize();
        p.ItemItalic = control_->FontItalic();
        p.ItemUnderline = control_->FontUnderline();
    }
    p.Width = w->width();
    p.State = windowEnabled() ? state_ : StateDisabled;
    // Fills in the painter's rectangle for one item. Positions are relative to the visible area,
    // so a scrolled header gives shifted or negative values. An item at 100 that is 80 wide runs
    // from 100 to 180.
    auto itemRect = [&](int logical) {
        p.ILeft = h->sectionViewportPosition(logical);
        p.IRight = p.ILeft + h->sectionSize(logical);
        p.ITop = 0;
        p.IBottom = w->height();
    };
    // Every item runs the header's full height: the header's bottom is every item's bottom.
    const int bottom = w->height();
    // The order builds up layers: clean background, lower border, the hot item's face, and the
    // captions last so that the hot face does not cover one.
    p.CleanHeaders(bottom);
    p.DrawDownBorder(bottom);
    // The stored index is checked again, because items may have been removed or hidden since the
    // last move: with three items left, index 3 is refused.
    const bool hot =
        over_ && hotHeader_ >= 0 && hotHeader_ < h->count() && !h->isSectionHidden(hotHeader_);
    if (hot) {
        itemRect(hotHeader_);
        p.DrawListView();
    }
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        itemRect(i);
        p.ItemCaption = h->model()->headerData(i, Qt::Horizontal).toString();
        p.SetTextParams();
    }
    o.dc.reset();
    QPainter painter(w);
    painter.drawImage(0, 0, o.image);
}

// Serves both windows of a tab strip: with body set it paints the strip's window behind the tab
// row, without it the row itself. Both go through the same tabs in the same order, and the offset
// makes the two pictures meet.
void cVorEVAEngine::paintTabs(QWidget* w, bool body)
{
    auto* bar = qobject_cast<QTabBar*>(win::widgetOf(hwnd_));
    if (!bar)
        return;
    // Tab rectangles in the coordinates of the window painted on.
    const QPoint offset = body ? bar->mapTo(w, QPoint(0, 0)) : QPoint(0, 0);
    Overlay o(w->size());
    const HDC hdc = o.dc->hdc();
    cTabStripXP p;
    p.hwnd = win::handleOf(w);
    p.hdc = hdc;
    p.ColorScheme = SchemeColor;
    if (control_) {
        p.ItemFont = control_->FontName();
        p.ItemSize = control_->FontSize();
        p.ItemItalic = control_->FontItalic();
        p.ItemUnderline = control_->FontUnderline();
    }
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i).translated(offset);
        TabItem item;
        // The painter's tab rectangle leaves room for the hot lines above and the body below.
        item.rect = RECT{r.left() + 2, r.top() + 2, r.right() - 1, r.bottom()};
        item.caption = bar->tabText(i);
        if (!bar->tabIcon(i).isNull())
            item.image = bar->tabIcon(i).pixmap(bar->iconSize()).toImage();
        p.Tabs.push_back(item);
    }
    if (body) {
        // The white body starts at the foot of the first tab; with no tabs it fills the whole
        // window.
        const int tb = p.Tabs.empty() ? 0 : p.Tabs.front().rect.bottom;
        FillRectColor(RECT{0, tb, w->width(), w->height()}, 0xFFFFFF, hdc);
    }
    p.DrawBody = body;
    p.Selected = bar->currentIndex();
    p.CleanItem = cleanItem_ ? 1 : 0;
    // Every tab plain first, so that a whole repaint shows them all; then the hot one.
    for (int i = 0; i < int(p.Tabs.size()); ++i) {
        if (i == p.Selected)
            continue;
        // Making the current and the last item the same tab limits the call to that one tab, and
        // CleanItem has it drawn plain.
        p.CurrentItem = p.LastItem = i;
        p.CleanItem = 1;
        p.DrawTabStrip();
    }
    // The loop left CleanItem at 1, so the engine's own setting is put back before the hot tab is
    // drawn.
    p.CleanItem = cleanItem_ ? 1 : 0;
    // The stored numbers may be out of date when tabs have been removed; one past the end gives
    // way to the selected tab. With the pointer elsewhere the selected tab is also the current
    // one.
    p.LastItem = lastItem_ < int(p.Tabs.size()) ? lastItem_ : p.Selected;
    p.CurrentItem = over_ && currentItem_ < int(p.Tabs.size()) ? currentItem_ : p.Selected;
    // When the painter reports false, the selected tab is drawn by itself instead, provided there
    // is one.
    if (!p.DrawTabStrip() && p.Selected >= 0) {
        p.CurrentItem = p.LastItem = p.Selected;
        p.DrawTabStrip();
    }
    if (p.Selected >= 0 && p.CurrentItem != p.Selected) {
        // The selected tab stands out over its neighbours.
        p.CurrentItem = p.LastItem = p.Selected;
        p.DrawTabStrip();
    }
    o.dc.reset();
    QPainter painter(w);
    painter.drawImage(0, 0, o.image);
}

namespace {

// The themed face of a push button depends only on its size, whether it is down, the scheme
// and the 3D-face colour: a form's buttons share a few faces, drawn once and kept.
QImage buttonFace(int W, int H, bool down, int scheme, COLORREF sysFace)
{
    // Every input that can change the face belongs in the key. The 3D-face colour is not handed to
    // the painter below, yet it is compared here, so a change of system colours leads to new faces
    // instead of the kept ones.
    struct Key {
        int w, h, scheme;
        bool down;
        COLORREF face;
        bool operator<(const Key& o) const
        {
            return std::tie(w, h, scheme, down, face) <
                   std::tie(o.w, o.h, o.scheme, o.down, o.face);
        }
    };
    static std::map<Key, QImage> kept;
    const Key key{W, H, scheme, down, sysFace};
    // A QImage shares its pixels until one copy is changed, so returning a kept face is cheap and
    // a caller's changes do not reach the store.
    if (auto it = kept.find(key); it != kept.end())
        return it->second;
    QImage composite(W, H, QImage::Format_ARGB32_Premultiplied);
    composite.fill(Qt::black);
    {
        gdi::DC dc(&composite);
        cButtonXP face;
        face.hdc = dc.hdc();
        face.ClientWidth = W;
        face.ClientHeight = H;
        face.Enabled = true;
        face.Down = down;
        // PreDraw selects the face pass. The rim, which also varies with focus and hover, is drawn
        // later by paintButton, and so neither of them needs a place in the key.
        face.PreDraw = true;
        face.ColorScheme = scheme;
        face.DrawButtonXP();
    }
    // Sizes come and go as forms resize: a small store, started afresh when it fills.
    if (kept.size() >= 64)
        kept.clear();
    kept.emplace(key, composite);
    return composite;
}

} // namespace

// An enabled button must be painted completely, since MsgResponse leaves out its own drawing. A
// disabled one has already drawn itself and gets just a rim laid over it.
void cVorEVAEngine::paintButton(QWidget* w)
{
    const int W = w->width();
    const int H = w->height();
    const bool enabled = windowEnabled();
    auto* b = qobject_cast<QAbstractButton*>(w);
    // Three signs count as down: held according to Qt, a toggle that is checked, or a press the
    // engine has recorded itself.
    const bool down = b && (b->isDown() || b->isChecked() || state_ == StatePressed);
    QPainter painter(w);
    auto drawRim = [&](HDC hdc, bool isEnabled) {
        cButtonXP rim;
        rim.hwnd = hwnd_;
        rim.hdc = hdc;
        rim.ClientWidth = W;
        rim.ClientHeight = H;
        rim.Enabled = isEnabled;
        rim.Down = down;
        rim.Over = over_;
        rim.Focused = focused_;
        rim.PreDraw = false;
        rim.ColorScheme = SchemeColor;
        rim.DrawButtonXP();
    };
    if (enabled) {
        // The face first, then the button's caption, picture and focus mark as the plain button
        // draws them on its face colour; every pixel of that drawing that is not the face
        // colour lies over the themed face.
        const COLORREF sysFace = win::GetSysColor(win::COLOR_BTNFACE);
        const QImage composite = buttonFace(W, H, down, SchemeColor, sysFace);
        // The face colour serves as a key: the picture starts filled with it, and pixels that
        // still have it after the caption is drawn are the ones to replace.
        const QRgb faceRgb = gdi::pixelOf(sysFace);
        QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromRgb(faceRgb));
        if (b) {
            QPainter ip(&image);
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.icon = b->icon();
            opt.iconSize = b->iconSize();
            if (down)
                opt.state |= QStyle::State_Sunken;
            // The caption wraps as on the plain button: a themed face must not cut a long
            // caption off at both ends. A dialog's own buttons (a message box's Yes and No)
            // keep the style's layout, their icon beside the caption: with the picture above,
            // the caption falls below the button's foot and only the icons are seen.
            auto* pb = qobject_cast<QPushButton*>(b);
            if (pb && !qobject_cast<QDialogButtonBox*>(pb->parentWidget()))
                forms::DrawButtonCaption(ip, *pb, opt);
            else
                b->style()->drawControl(QStyle::CE_PushButtonLabel, &opt, &ip, b);
            if (b->hasFocus()) {
                QStyleOptionFocusRect f;
                f.initFrom(b);
                // The focus mark sits 4 pixels inside each edge: a 75 x 23 button gets one of 67 x
                // 15.
                f.rect = b->rect().adjusted(4, 4, -4, -4);
                b->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &f, &ip, b);
            }
        }
        // The format holds 32 bits a pixel, so a row can be read as QRgb values. Alpha is forced
        // to full before comparing, which leaves the colour alone to decide. The softened edges of
        // letters differ from the face colour and stay as drawn. Replaced pixels are made opaque.
        for (int y = 0; y < H; ++y) {
            auto* src = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* under = reinterpret_cast<const QRgb*>(composite.constScanLine(y));
            for (int x = 0; x < W; ++x)
                if ((src[x] | 0xFF000000u) == faceRgb)
                    src[x] = under[x] | 0xFF000000u;
        }
        // The rim goes straight onto the composed picture: one picture to put on the window.
        {
            // This must come after the loop above: a rim pixel that happened to have the face
            // colour would otherwise be replaced too.
            gdi::DC dc(&image);
            drawRim(dc.hdc(), true);
        }
        painter.drawImage(0, 0, image);
        return;
    }
    Overlay o(w->size());
    drawRim(o.dc->hdc(), false);
    o.dc.reset();
    painter.drawImage(0, 0, o.image);
}

} // namespace controls::xp
