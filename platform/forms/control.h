#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <Qt>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/forms/colors.h"
#include "platform/forms/constants.h"
#include "platform/forms/event.h"
#include "platform/forms/font_info.h"
#include "platform/gdi/picture.h"
#include "platform/vb/error.h"
#include "platform/win/types.h"

class QEvent;
class QObject;
class QWidget;

namespace forms {

class Control;
class ControlBase;
class ControlBridge;
class Form;
namespace detail {
class WidgetPlace;
}

// Thrown for the runtime errors the programs expect to be able to trap ("errors ignored"):
// a missing control-array element, an invalid property value. Event::raise catches it.
class Error : public std::runtime_error, public vb::NumberedError {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number)
    {
    }
    int Number() const { return number_; }
    int errorNumber() const noexcept override { return number_; }

private:
    int number_;
};

class ControlHost;

namespace detail {
// A form member that is created when the form loads and destroyed when it unloads (Ctl<T>,
// ControlArray<T>).
// Unloaded controls: stopped at once, destroyed when no event handler is running.
void retire(std::unique_ptr<ControlBase> c);
void retireWidget(QWidget* w);
void collectRetired();

// True when an event reached watched only because a child control passed it on.
bool cameFromChildControl(const QWidget* watched, const QWidget* origin, const QWidget* self);

class MemberSlot {
public:
    // Registers with the host; a slot leaves it again when destroyed (members of a derived form
    // die before the form's base part).
    explicit MemberSlot(ControlHost* host);
    virtual ~MemberSlot();
    MemberSlot(const MemberSlot&) = delete;
    MemberSlot& operator=(const MemberSlot&) = delete;
    virtual void createMember() = 0;
    virtual void destroyMember() = 0;

private:
    ControlHost* slotHost_;
};
} // namespace detail

// Something that holds controls: a form, a picture box, a frame, a user control. Positions of
// the controls inside are in its scale (twips unless its ScaleMode says otherwise).
class ControlHost {
public:
    ControlHost();
    virtual ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // The widget that children's widgets live in (platform layers only).
    virtual QWidget* hostWidget() = 0;
    // The form this host is on (itself for a form).
    virtual Form* hostForm() = 0;
    // Loads the form if it is not loaded (implicit load on first access).
    virtual void ensureLoaded() {}
    // True while the host's design step runs (elements made then are design-time ones).
    virtual bool isDesigning() const { return false; }

    // Conversions between this host's scale and pixels of its client area.
    virtual double xToPixels(double x) const;
    virtual double yToPixels(double y) const;
    virtual double widthToPixels(double w) const;
    virtual double heightToPixels(double h) const;
    virtual double pixelsToX(double px) const;
    virtual double pixelsToY(double py) const;
    virtual double pixelsToWidth(double px) const;
    virtual double pixelsToHeight(double py) const;

    // Creates a control of kind T on this host, owned by it (destroyed with the host or when its
    // form unloads).
    template <class T> T& add(const QString& name = QString())
    {
        auto p = std::make_unique<T>(*this);
        T& r = *p;
        if (!name.isEmpty())
            r.setName(name);
        adopt(std::move(p));
        return r;
    }
    void adopt(std::unique_ptr<ControlBase> c);
    // Releases an owned control (for an unloaded control-array element).
    std::unique_ptr<ControlBase> release(ControlBase* c);
    // The controls this host created, in creation order.
    std::vector<ControlBase*> ownedControls() const;
    // The visible controls whose Container is this host, in the order they were put there.
    const std::vector<Control*>& containedControls() const { return contained_; }

    void registerSlot(detail::MemberSlot* slot) { slots_.push_back(slot); }
    void unregisterSlot(detail::MemberSlot* slot)
    {
        slots_.erase(std::remove(slots_.begin(), slots_.end(), slot), slots_.end());
    }

protected:
    // Destroys every owned control and the members created on load (reverse order).
    void destroyChildren();
    void createSlots();

private:
    friend class Control;
    // True while createSlots makes the members.
    bool makingMembers_ = false;
    std::vector<std::unique_ptr<ControlBase>> owned_;
    std::vector<detail::MemberSlot*> slots_;
    std::vector<Control*> contained_;
};

// Common to everything that sits on a form: visual controls, timers and menus.
class ControlBase {
public:
    explicit ControlBase(ControlHost& host);
    virtual ~ControlBase();
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    QString Name() const { return name_; }
    void setName(const QString& n)
    {
        name_ = n;
        nameChanged();
    }
    // The index in its control array, or -1.
    int Index() const { return index_; }
    QString Tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }
    // The form the control is on.
    Form* Parent() const { return form_; }
    ControlHost& owner() const { return *owner_; }

    // Copies the design-time properties of another element of the same array (run-time Load).
    virtual void copyDesignFrom(const ControlBase& other);
    // Unloaded: stop working now (timers stop, widgets hide, menus leave the bar); the object
    // itself is destroyed later, when no event handler is running.
    virtual void retire();

    // Set by the control array.
    void setIndex(int i)
    {
        index_ = i;
        nameChanged();
    }

protected:
    // Called after the design name changed.
    virtual void nameChanged() {}
    ControlHost* owner_;
    Form* form_;

private:
    QString name_;
    QString tag_;
    int index_ = -1;
};

// What OLEDragDrop hands over: the dropped text (and file names), the addresses the drag
// carries (a link's address, where its text is the link's caption) and whether it came from
// another program (a file manager's file) rather than from this one (a page's link or text).
class DataObject {
public:
    // Clipboard formats asked for: 1 = text, 15 = files.
    bool GetFormat(int format) const;
    QString GetData(int format = 1) const;
    QStringList Files() const { return files_; }
    QList<QUrl> Urls() const { return urls_; }
    bool FromOtherProgram() const { return fromOtherProgram_; }
    void setText(const QString& t) { text_ = t; }
    void setFiles(const QStringList& f) { files_ = f; }
    void setUrls(const QList<QUrl>& u) { urls_ = u; }
    void setFromOtherProgram(bool other) { fromOtherProgram_ = other; }

private:
    QString text_;
    QStringList files_;
    QList<QUrl> urls_;
    bool fromOtherProgram_ = false;
};

// A part of a control that the control draws itself and a person uses as a control of its own
// (a button of a drawn tool bar): what assistive technology shows of it.
struct AccessiblePart {
    QString name;
    int role = 0;     // a QAccessible::Role
    QRect screenRect; // where it shows on the screen; empty while it does not
};

// A visual control: a real Qt widget behind a VB-like interface. Left/Top/Width/Height are in
// the container's scale (twips by default) and kept exactly as assigned; the widget gets pixels
// (15 twips a pixel, halves to even). Setters compare before they write, so setting a value a
// control already has repaints nothing.
class Control : public ControlBase {
public:
    explicit Control(ControlHost& host);
    ~Control() override;

    // ---- geometry, in the container's scale
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v);
    void setTop(double v);
    // A negative size is refused: the old value stays.
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, std::optional<double> top = std::nullopt,
              std::optional<double> width = std::nullopt,
              std::optional<double> height = std::nullopt);

    // ---- common properties
    bool Visible() const { return visible_; }
    void setVisible(bool v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    win::ColorValue BackColor() const { return backColor_; }
    void setBackColor(win::ColorValue c);
    win::ColorValue ForeColor() const { return foreColor_; }
    void setForeColor(win::ColorValue c);
    FontSpec Font() const { return font_; }
    void setFont(const FontSpec& f);
    QString FontName() const { return font_.Name; }
    void setFontName(const QString& v);
    double FontSize() const { return font_.Size; }
    void setFontSize(double v);
    bool FontBold() const { return font_.Bold; }
    void setFontBold(bool v);
    bool FontItalic() const { return font_.Italic; }
    void setFontItalic(bool v);
    bool FontUnderline() const { return font_.Underline; }
    void setFontUnderline(bool v);
    QString ToolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool v);
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int v);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int v);
    QImage MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage& icon);
    void setMouseIcon(const gdi::Picture& icon) { setMouseIcon(icon.image()); }
    int OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(int v);
    // The window handle (stable while the control exists). A control whose widget waits gets
    // it now.
    win::HWND hWnd() const;

    // The host the control sits in; moving it into a picture box or frame keeps its
    // Left/Top values, now in the new container's scale.
    ControlHost* Container() const { return host_; }
    void setContainer(ControlHost& host);

    void ZOrder(int position = vbBringToFront);
    void SetFocus();
    void Refresh();

    // ---- events
    Event<> Click{this, "Click"};
    Event<> DblClick{this, "DblClick"};
    Event<int, int, double, double> MouseDown{this, "MouseDown"}; // Button, Shift, X, Y
    Event<int, int, double, double> MouseMove{this, "MouseMove"};
    Event<int, int, double, double> MouseUp{this, "MouseUp"};
    Event<int&, int> KeyDown{this, "KeyDown"}; // KeyCode (set 0 to consume), Shift
    Event<int&> KeyPress{this, "KeyPress"};    // KeyAscii (set 0 to consume)
    Event<int&, int> KeyUp{this, "KeyUp"};
    Event<> GotFocus{this, "GotFocus"};
    Event<> LostFocus{this, "LostFocus"};
    // Data, Effect, Button, Shift, X, Y
    Event<DataObject&, int&, int, int, double, double> OLEDragDrop{this, "OLEDragDrop"};

    void copyDesignFrom(const ControlBase& other) override;
    void retire() override;

    // For the platform layers (gdi, win, browser) only; program code never uses it. Null
    // while the widget waits (attachWidgetLater) and after the control is unloaded.
    QWidget* widget() const { return widget_.data(); }
    // Makes the widget of a control whose widget waits; nothing for any other.
    void ensureWidget();
    // Geometry in pixels within the container, as drawn.
    int pixelLeft() const;
    int pixelTop() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Mouse coordinates in this control's scale (overridden by controls with their own scale).
    virtual double mouseX(double px) const;
    virtual double mouseY(double py) const;

    // What assistive technology (a screen reader, the outside tests) calls the control: the
    // caption it shows, else its tooltip, else its design name ("Image1(3)" for an element of
    // an array). Derived from what the control already has, so that no program names it.
    QString accessibleName() const;
    // Its role there, a QAccessible::Role: a control a person clicks is a button, whatever it
    // is drawn as; kinds give their own otherwise.
    virtual int accessibleRole() const;
    // True when a handler takes the control's Click, DblClick, MouseDown or MouseUp.
    bool actsOnClick() const;
    // The parts the control draws itself that act as controls of their own, in their order.
    virtual std::vector<AccessiblePart> accessibleParts() const { return {}; }
    // What assistive technology reads as the control's description (a region's text); empty:
    // the widget's own.
    virtual QString accessibleDescription() const { return {}; }

protected:
    // Called by a kind's constructor with its widget (parented to host.hostWidget()).
    void attachWidget(QWidget* w);
    // Called by a kind's constructor instead of attachWidget: the widget is made by makeWidget
    // when the control is first made visible or its widget is asked for (hWnd, ZOrder), and
    // takes the place among its siblings' widgets that it would have had if made now. Until
    // then every property keeps its value and the control shows nothing. A form's design
    // leaves most of its pictures hidden, and a widget each is memory a window never uses.
    void attachWidgetLater();
    // True when a control made now on host may wait for its widget: while a form's load makes
    // its members and runs its design, after which the load makes the widgets of the controls
    // left visible.
    static bool widgetMayWait(const ControlHost& host);
    // True while the widget waits to be made.
    bool widgetWaiting() const { return widgetWaits_; }
    // For a kind that would make its widget anew now (a check box given another style): the
    // widget that waits takes the place a widget made now would have, on top of its siblings,
    // last in the focus chain and last among its container's controls.
    void waitAsMadeNow();
    virtual QWidget* makeWidget() { return nullptr; }
    // Called once a widget that waited has been made and taken on the control's properties:
    // what a kind sets up on its widget besides those (watches, hooks) goes here.
    virtual void widgetAdopted() {}
    // Watches one more widget of the control (the edit field inside a combo box).
    void watchWidget(QWidget* w);
    void applyGeometry();
    // Gives the widget the control's geometry r (pixels within its container). The web browser
    // places its page view through its engine, which may hold back the view's size meanwhile.
    virtual void placeWidget(QWidget* w, const QRect& r);
    virtual void applyColors();
    virtual void applyFont();
    // Called after the size changed (for picture boxes' Resize and backing images).
    virtual void sizeChanged() {}
    // Called after Visible changed.
    virtual void visibleChanged() {}
    // The caption the kind shows a person (empty for kinds without one): the first choice for
    // the control's accessible name.
    virtual QString accessibleCaption() const { return {}; }
    // A kind calls it when its caption changed: the widget's own name follows.
    void refreshAccessibleName();
    void nameChanged() override { refreshAccessibleName(); }
    // Raised on a left (or right, where the kind does so) mouse release when the kind has no
    // click of its own. Kinds with their own click signal return false.
    virtual bool clicksOnMouseUp() const { return true; }
    // The Qt event filter of the control's widgets; returns true to swallow the event.
    virtual bool filterEvent(QObject* watched, QEvent* e);
    bool defaultColors() const { return !colorsSet_; }
    // Repaints the control when the session's system colours change (surfaces that paint with
    // system colours call it at creation).
    void watchSystemColours();
    void markColorsSet() { colorsSet_ = true; }
    void setDefaultColors(win::ColorValue back, win::ColorValue fore)
    {
        backColor_ = back;
        foreColor_ = fore;
    }
    // The focus policy of the kind when TabStop is on.
    virtual Qt::FocusPolicy defaultFocusPolicy() const { return Qt::StrongFocus; }
    // True while the control's code (not the user) changes a value, so that Qt's change signals
    // do not raise the event a second time.
    bool changingByCode() const { return byCode_ > 0; }
    struct ByCode {
        explicit ByCode(Control& c) : c_(c) { ++c_.byCode_; }
        ~ByCode() { --c_.byCode_; }
        Control& c_;
    };

private:
    friend class ControlBridge;
    bool handleKey(QEvent* e);
    bool handleMouse(QObject* watched, QEvent* e);
    // BackColor and ForeColor: the first explicit setting counts even when it repeats the
    // kind's default, but only a new colour repaints.
    void setColor(win::ColorValue& slot, win::ColorValue c);

    friend class detail::WidgetPlace;
    // The rest of attachWidget, once the control is among its host's contained controls.
    void adoptWidget(QWidget* w);
    void dropPlace();

    QPointer<QWidget> widget_;
    // While the widget waits: where it goes among the host widget's children.
    detail::WidgetPlace* place_ = nullptr;
    std::vector<ControlBridge*> bridges_;
    ControlHost* host_;
    win::HWND hwnd_ = 0;
    double left_ = 0, top_ = 0, width_ = 1200, height_ = 375;
    bool visible_ = true;
    bool widgetWaits_ = false;
    bool enabled_ = true;
    bool colorsSet_ = false;
    bool watchingSysColors_ = false;
    // Asked to follow the system colours while the widget waited: it does once made.
    bool sysColorsWatchWaits_ = false;
    bool fontSet_ = false;
    win::ColorValue backColor_ = vbButtonFace;
    win::ColorValue foreColor_ = vbButtonText;
    FontSpec font_;
    QString toolTip_;
    bool tabStop_ = true;
    int tabIndex_ = 0;
    int mousePointer_ = vbDefault;
    QImage mouseIcon_;
    int oleDropMode_ = vbOLEDropNone;
    int byCode_ = 0;
    bool pressedInside_ = false;
    int pressedButton_ = 0;
    QObject* watched_ = nullptr;
};

// The Qt cursor for a MousePointer value (custom uses the icon).
void applyMousePointer(QWidget* w, int pointer, const QImage& icon);

// For a layer that holds a control widget's event back in an event filter of its own and hands
// it on later as the window's own handling (the subclassing service turns events into window
// messages this way): the control's handling of the event runs first, then the widget's, so a
// subclassed control still raises its events. Returns true when the event was handled.
bool deliverHeldEvent(QObject* target, QEvent* e);

} // namespace forms
