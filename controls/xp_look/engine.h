#pragma once

#include <QImage>
#include <memory>

#include "controls/subclass/pointer_messages.h"
#include "controls/subclass/subclass.h"
#include "controls/xp_look/functions.h"

class QHeaderView;
class QPainter;
class QWidget;

namespace forms {
class ControlBase;
class Control;
} // namespace forms

namespace controls::xp {

// What an engine themes.
enum class Kind {
    None,
    Adodc,
    CheckBox,
    ComboBox,
    Button,
    Frame,
    InnerCombo,
    ListView,
    OptionButton,
    ProgressBar,
    Slider,
    StatusBar,
    ListBox,
    FileListBox,
    TabStrip,
    TextBox,
    PictureBox,
    MessageBoxOwner,
    DialogOwner,
};

// The engine's hover and press states.
enum EngineState {
    StateNormal = 0,
    StateHot = 1,
    StateFocused = 2,
    StatePressed = 3,
    StateDisabled = 4,
    StateReleased = 5
};

// The window class name a form control goes by: the names the kinds are chosen by.
QString ControlClassName(const forms::ControlBase* control);

// Themes one window: a standard control of a form, or (in the two owner modes) the owner form of
// message boxes and common dialogs. It listens to the control's messages through the subclassing
// service and paints over the control's own drawing with the painter of its kind. Hover comes
// from the pointer entering and leaving the window: nothing polls while the pointer rests.
class cVorEVAEngine : public ISubclass {
public:
    cVorEVAEngine();
    ~cVorEVAEngine() override;
    cVorEVAEngine(const cVorEVAEngine&) = delete;
    cVorEVAEngine& operator=(const cVorEVAEngine&) = delete;

    // Attaches to a form control; an engine that finds nothing to theme stays unattached.
    void Attach(forms::ControlBase* ObjThis);
    // Owner modes: dialogs shown over this window get their children themed.
    void BeforeAttachMessageBox(HWND lhWnd);
    void BeforeAttachCommonDialog(HWND lhWnd);
    // Attaches to one child of a message box or dialog, by its class name.
    void AfterAttachMessageBox(HWND lhWnd);
    void UnloadEngine();

    int SchemeColor = 2;
    int ActiveScaleMode = 1;
    bool IdeSubClass = false;

    LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override;
    long MsgResponse() const override;

    // Read by tests and the dialog theming.
    Kind kind() const { return kind_; }
    int state() const { return state_; }
    bool over() const { return over_; }
    bool attached() const { return attached_; }
    HWND window() const { return hwnd_; }
    int currentItem() const { return currentItem_; }
    int lastItem() const { return lastItem_; }
    // List views: the column under the pointer (-1 none).
    int hotHeader() const { return hotHeader_; }

private:
    struct Watch;
    void HookWindow(HWND hwnd);
    void DetachWindow();
    std::vector<std::pair<HWND, UINT>> messagesOfKind() const;
    void invalidate();
    // Paints through the kind's painter when called inside a paint, else asks for one.
    void RedrawControl();
    void paintNow();
    void paintButton(QWidget* w);
    void pointerEntered();
    void pointerLeft();
    bool isDroppedDown() const;
    bool isOverThumb(LPARAM lParam) const;
    bool windowEnabled() const;
    bool hotTabChanged(LPARAM lParam);
    int selectedTab() const;
    void paintTabs(QWidget* w, bool body);
    QHeaderView* header() const;
    bool hotHeaderChanged(LPARAM lParam);
    void paintHeader(QWidget* w);
    void paintBorder(QWidget* w);
    void watchComboList();

    HWND hwnd_ = 0;
    bool attached_ = false;
    Kind kind_ = Kind::None;
    forms::Control* control_ = nullptr;
    int state_ = StateNormal;
    bool over_ = false;
    bool focused_ = false;
    bool pressed_ = false;
    bool painting_ = false;
    bool mouseTrackingAdded_ = false;
    // Tab strips: the strip's own window (the body), the tab under the pointer, the one before.
    // List views: the list's own window (the body); the header is the attached window.
    HWND body_ = 0;
    int currentItem_ = 0;
    int lastItem_ = 0;
    bool cleanItem_ = false;
    int hotHeader_ = -1;
    std::vector<std::pair<HWND, UINT>> subscribed_;
    std::unique_ptr<Watch> watch_;
};

// The scheme stored on a form's window for the dialogs shown over it (0 = none).
void SetWindowScheme(HWND hwnd, int scheme);
int WindowScheme(HWND hwnd);

} // namespace controls::xp
