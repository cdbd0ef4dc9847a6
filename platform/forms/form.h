#pragma once

#include <QDeadlineTimer>
#include <QImage>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/drawing_surface.h"
#include "platform/forms/surface_host.h"
#include "platform/gdi/picture.h"

class QEventLoop;
class QMenuBar;
class QObject;
class QWidget;

namespace forms {

class Menu;
namespace detail {
class FormWindow;
class FormClient;
} // namespace detail

// A top-level window. A program's form derives from it, declares its controls as members
// (Ctl<T>, ControlArray<T>) and sets them up in design(), which runs on every load:
//
//   class frmMain : public forms::Form {
//   public:
//       frmMain() { Load.connect([this] { Form_Load(); }); }
//       forms::Ctl<forms::CommandButton> Command1{this, "Command1"};
//   protected:
//       void design() override {
//           setCaption("Main");
//           Move(0, 0, 4800, 3600);
//           Command1->setCaption("OK");
//           Command1->Click.connect([this] { Unload(*this); });
//       }
//   };
//
// Touching a control of an unloaded form loads it. Unloading destroys the controls and the
// window; the form object and its member variables stay, and the form can be loaded again.
class Form : public SurfaceHost {
public:
    Form();
    ~Form() override;

    // ---- lifecycle
    bool isLoaded() const { return loaded_; }
    void ensureLoaded() override;
    // Runs the first part of a load ahead of need: the window (hidden, without a handle), the
    // controls and the design. The form is not loaded yet: it is not among Forms(), has had no
    // Load event, its timers wait, and touching it does not load it. The next Load goes on
    // from there.
    void designAhead();
    bool isDesignedAhead() const { return designedAhead_; }
    // Puts away a design made ahead without loading it (its controls and window go).
    void discardDesign();
    // Makes the drawing store of a window designed ahead at the outer size (twips) it will most
    // likely have at its first show, and writes its memory now, while the program is idle: the
    // show then finds it ready. Shown at another size, the window makes its store again there.
    void prepareDrawingStoreAhead(double widthTwips, double heightTwips);
    // The size (pixels) the store made ahead was asked for; empty when none was.
    QSize drawingStoreSizeAhead() const { return storeSizeAhead_; }
    bool isDesigning() const override { return designing_; }
    // Shows the form (loading it first). Modal: returns when the form is hidden or unloaded;
    // other forms and their timers keep running meanwhile.
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Hide();
    bool isModal() const { return modal_; }

    // ---- events
    Event<> Initialize{this, "Initialize"};
    Event<> Load{this, "Load"};
    Event<> Activate{this, "Activate"};
    Event<> Deactivate{this, "Deactivate"};
    Event<bool&, int> QueryUnload{this, "QueryUnload"}; // Cancel, UnloadMode
    Event<bool&> Unload{this, "Unload"};                // Cancel
    Event<> Terminate{this, "Terminate"};
    Event<> Resize{this, "Resize"};
    Event<> Paint{this, "Paint"};
    Event<> Click{this, "Click"};
    Event<> DblClick{this, "DblClick"};
    Event<int, int, double, double> MouseDown{
        this, "MouseDown"}; // Button, Shift, X, Y (in the form's scale)
    Event<int, int, double, double> MouseMove{this, "MouseMove"};
    Event<int, int, double, double> MouseUp{this, "MouseUp"};
    Event<int&, int> KeyDown{this, "KeyDown"}; // KeyCode (0 consumes), Shift
    Event<int&> KeyPress{this, "KeyPress"};    // KeyAscii (0 consumes)
    Event<int&, int> KeyUp{this, "KeyUp"};
    Event<DataObject&, int&, int, int, double, double> OLEDragDrop{this, "OLEDragDrop"};

    // ---- properties
    QString Name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    // The smallest outer size (twips) the window takes; 0: no limit. The window manager is
    // told, so that a person dragging the frame stops there: a size the program puts back
    // after the drag would be lost while the window manager still holds the frame.
    void setMinimumOuterSize(double width, double height);
    bool ControlBox() const { return controlBox_; }
    void setControlBox(bool v);
    bool MinButton() const { return minButton_; }
    void setMinButton(bool v);
    bool MaxButton() const { return maxButton_; }
    void setMaxButton(bool v);
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool v);
    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void setAlwaysOnTop(bool v);
    QImage Icon() const { return icon_; }
    void setIcon(const QImage& icon);
    void setIcon(const gdi::Picture& icon) { setIcon(icon.image()); }
    win::ColorValue BackColor() const { return backColor_; }
    void setBackColor(win::ColorValue c);
    win::ColorValue ForeColor() const { return foreColor_; }
    void setForeColor(win::ColorValue c);
    FontSpec Font() const { return font_; }
    void setFont(const FontSpec& f);
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int v);
    QImage MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage& icon);
    void setMouseIcon(const gdi::Picture& icon) { setMouseIcon(icon.image()); }
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool v) { keyPreview_ = v; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool Visible() const;
    void setVisible(bool v);
    int WindowState() const { return windowState_; }
    void setWindowState(int v);
    // 0 manual, 1 centre on owner, 2 centre on screen, 3 system default.
    int StartUpPosition() const { return startUpPosition_; }
    void setStartUpPosition(int v) { startUpPosition_ = v; }
    int OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(int v);

    // Outer geometry in twips (screen coordinates), kept exactly as assigned. A maximised
    // window reports the place and size it has on the screen (its place is the corner of the
    // screen's work area); the assigned ones are its normal place, which restoring gives back.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, std::optional<double> top = std::nullopt,
              std::optional<double> width = std::nullopt,
              std::optional<double> height = std::nullopt);

    // A stable handle, valid while the form is loaded (a new one after each load).
    win::HWND hWnd() const;

    void Refresh();
    void SetFocus();
    void ZOrder(int position = vbBringToFront);
    // Shows a menu's submenu at (x, y) in the form's scale (the mouse position when omitted);
    // returns when the menu closes (at once in tests, see setPopupMenuHook).
    void PopupMenu(Menu& menu, int flags = 0, std::optional<double> x = std::nullopt,
                   std::optional<double> y = std::nullopt);
    // The control that has the focus, or nullptr.
    Control* ActiveControl() const;
    // Every control of the form (loaded ones), in creation order.
    std::vector<ControlBase*> Controls() const;

    // ---- host
    QWidget* hostWidget() override;
    Form* hostForm() override { return this; }

    // For the platform layers only.
    QWidget* window() const;
    QMenuBar* menuBar(); // created on first use
    bool hasMenuBar() const;
    bool hasMenuBarWidget() const { return menuBar_ != nullptr; }
    // Used by controls: key preview, focus tracking.
    bool previewKeyDown(int& keyCode, int shift);
    bool previewKeyUp(int& keyCode, int shift);
    bool previewKeyPress(int& keyAscii);
    void layoutWindow();
    // The steps behind Load and Unload (use forms::Load / forms::Unload).
    void doLoad();
    bool doUnload(int mode, bool mayCancel = true);

protected:
    // Creates and sets up the controls; runs on every load, before the Load event.
    virtual void design() {}

private:
    friend class detail::FormWindow;
    friend class detail::FormClient;

    QSize surfaceClientPixels() const override;
    int surfaceClientWidthPixels() const override;
    win::ColorValue surfaceForeColor() const override { return foreColor_; }
    win::ColorValue surfaceBackColor() const override { return backColor_; }
    FontSpec surfaceFont() const override { return font_; }
    const QImage& surfacePicture() const override { return picture_; }
    void surfaceChanged() override;

    void createWindow();
    void runDesign();
    void resumeHeldTimers();
    void retireWindow();
    void applyGeometry();
    void applyWindowFlags();
    void raiseResize();
    // Re-applies the outer size when the window manager's frame is not the one it was set for.
    void frameChecked();
    // Raises Resize when the client area is no longer the size the last Resize announced.
    void clientSizeSettled();
    // A state the window system reports for the window just mapped again that the form keeps
    // out, putting its own back; false when the report stands.
    bool keepsStateAfterRemap(int reported);
    // The window manager restored the maximised window: the form's own normal place and outer
    // size are given to it again.
    void restoredFromMaximised();
    void takeShownWidgetsRepaints();
    QSize outerPixels() const;
    QMargins frameMargins() const;
    int menuBarHeight() const;
    void userResized(const QSize& clientPx);
    void userMoved(const QPoint& pos);
    void activated();
    void deactivated();
    bool userClose();
    void endModal();

    QString name_;
    QString tag_;
    QString caption_;
    int borderStyle_ = vbSizable;
    double minOuterWidth_ = 0, minOuterHeight_ = 0;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true;
    bool showInTaskbar_ = true;
    bool alwaysOnTop_ = false;
    QImage icon_;
    win::ColorValue backColor_ = vbButtonFace;
    win::ColorValue foreColor_ = vbButtonText;
    FontSpec font_;
    QImage picture_;
    int mousePointer_ = vbDefault;
    QImage mouseIcon_;
    bool keyPreview_ = false;
    bool enabled_ = true;
    bool visible_ = false;
    int windowState_ = vbNormal;
    int startUpPosition_ = 3;
    int oleDropMode_ = vbOLEDropNone;
    double left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;

    bool initialized_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool designing_ = false;
    bool designedAhead_ = false;
    QSize storeSizeAhead_;
    bool unloadDuringLoad_ = false;
    bool shownSinceLoad_ = false;
    bool modal_ = false;
    int resizeDepth_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    bool modalDone_ = false;
    detail::FormWindow* window_ = nullptr;
    detail::FormClient* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    win::HWND hwnd_ = 0;
    QMargins appliedMargins_;
    // The client size (ScaleWidth/ScaleHeight in pixels) the last Resize was raised for.
    QSize announcedClient_;
    bool applyingGeometry_ = false;
    // The maximised or minimised state a window taken off the screen and mapped again for new
    // window flags keeps, until this time or until the window is shown again, which
    // remapWatch_ sees (see applyWindowFlags).
    QDeadlineTimer stateKeptAfterRemap_;
    std::unique_ptr<QObject> remapWatch_;
};

// Load frm: loads the form (Initialize on first use, design, Load). False when it unloaded
// itself during Load.
bool Load(Form& form);
// Unload frm: QueryUnload and Unload (each may cancel), then the window and controls go.
// Returns false when cancelled. Safe inside the form's own event handlers.
bool Unload(Form& form, int unloadMode = vbFormCode);
// Raises Terminate and destroys a form object that the program releases (Set frm = Nothing);
// a loaded form is unloaded first (without the chance to cancel).
void Release(std::unique_ptr<Form> form);

// The loaded forms, in load order (the Forms collection).
std::vector<Form*> Forms();

// The default instance of a form class (frmMain.Show with no variable): made on first use,
// destroyed by releaseDefaultInstances (programs at exit, tests at their end).
template <class T> T& defaultInstance();
void releaseDefaultInstances();

// Modal Show under the virtual clock: the nested loop cannot wait for time that only the test
// moves, so the test queues what the user does in the dialog. Show(vbModal) runs the next queued
// script with the form; if the form is still shown afterwards it is hidden (and a warning says
// so). With no script queued, a warning is printed and Show returns at once.
void pushModalScript(std::function<void(Form&)> script);
void clearModalScripts();
std::size_t pendingModalScripts();

namespace detail {
struct DefaultInstances {
    static void add(void* key, std::unique_ptr<Form> f);
    static Form* find(void* key);
};
template <class T> struct TypeKey {
    static inline char key = 0;
};
Form* activeFormOrNull();
} // namespace detail

template <class T> T& defaultInstance()
{
    void* key = &detail::TypeKey<T>::key;
    if (Form* f = detail::DefaultInstances::find(key))
        return static_cast<T&>(*f);
    auto p = std::make_unique<T>();
    T& r = *p;
    detail::DefaultInstances::add(key, std::move(p));
    return r;
}

// A control declared as a form member: made when the form loads, gone when it unloads.
// Reaching it (->, *, ()) loads the form first, as touching a control of an unloaded form does.
template <class T> class Ctl final : public detail::MemberSlot {
public:
    Ctl(ControlHost* host, const char* name)
        : MemberSlot(host), host_(host), name_(QString::fromUtf8(name))
    {
    }
    Ctl(const Ctl&) = delete;
    Ctl& operator=(const Ctl&) = delete;

    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    T& operator()() { return get(); }
    operator T&() { return get(); }
    T& get()
    {
        if (!ptr_)
            host_->ensureLoaded();
        if (!ptr_)
            throw Error(91, QStringLiteral("Object variable not set: ") + name_);
        return *ptr_;
    }
    // Without loading the form: nullptr when it is not loaded.
    T* peek() const { return ptr_; }

    void createMember() override { ptr_ = &host_->template add<T>(name_); }
    void destroyMember() override { ptr_ = nullptr; }

private:
    ControlHost* host_;
    QString name_;
    T* ptr_ = nullptr;
};

} // namespace forms
