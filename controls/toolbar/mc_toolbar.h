#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/common/picture.h"
#include "controls/subclass/subclass.h"
#include "platform/forms/control_array.h"
#include "platform/forms/event.h"
#include "platform/forms/user_control.h"
#include "platform/win/types.h"

class QMimeData;
class QFontMetrics;

namespace controls {

using PropertyBag = forms::PropertyBag;
class Surface;

// One button of the bar.
struct ToolBarButton {
    QString Caption = QStringLiteral("B");
    Picture Icon;
    bool Enabled = true;
    int Type = 0; // 0 button, any other value a separator
    QString ToolTipText;
    int ToolTipIcon = 1;
    bool Pressed = false;
    int IconAlignment = 4; // 0 top, 1 bottom, 2 left, 3 right, 4 centre
    int Left = 0;
    int Top = 0;
    bool InChevron = false;
};

// A drawing box of the bar: a widget that shows a kept image and hands its mouse events to the
// bar. The bar itself (picMain) and the chevron list (picChevron) are such boxes.
class ToolbarBox : public QWidget {
    Q_OBJECT
public:
    explicit ToolbarBox(QWidget* parent = nullptr);
    QImage image; // what is drawn stays here
    std::function<void(ToolbarBox*, int button, int shift, float x, float y)> onMouseMove;
    std::function<void(ToolbarBox*, int button, int shift, float x, float y)> onMouseDown;
    std::function<void(ToolbarBox*, int button, int shift, float x, float y)> onMouseUp;
    std::function<void(ToolbarBox*)> onClick;
    // Called after a release's handlers (its click included) while the box still exists.
    std::function<void()> onReleaseEnds;
    // Whether the release being handled makes a click (true only while it is handled).
    bool clickFollows() const { return clickFollows_; }
    std::function<void(ToolbarBox*)> onDblClick;
    std::function<void(const QMimeData*, int effect, int button, int shift, float x, float y)>
        onDrop;
    // The marker passed as the mouse button of moves (999 for the chevron list).
    int moveButtonMarker = -1;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    bool pressedHere_ = false;
    bool clickFollows_ = false;
};

// The owner-drawn button bar: a grid of buttons with icon and caption in one of eight styles
// (ButtonsMode 0 to 7), with a chevron list for the buttons that do not fit. Sizes of buttons
// are pixels. Owners talk to it through the properties below and its events.
//
// A form control: declare it as a member of a form (forms::Ctl<McToolBar> or
// forms::ControlArray<McToolBar>); the form gives it Left/Top/Width in its container's scale,
// Visible, ToolTipText, Tag, Container, ZOrder, SetFocus and hWnd. The bar sets its own Height
// from its rows and lays its buttons out again whenever its size changes. Array events carry
// the Index first (Click(Index, ButtonIndex)). Saved settings go through the user control's
// property bag: a form's design step calls loadProperties(&bag) (an empty bag for all defaults),
// which reads them and, at run time, makes no button current and lays the bar out; an element
// loaded at run time copies the saved settings of the array's first element.
class McToolBar : public forms::UserControl, public ISubclass {
public:
    // A tool bar whose buttons (drawn by the bar) are named by caption, else tooltip.
    int accessibleRole() const override;
    std::vector<forms::AccessiblePart> accessibleParts() const override;
    // Pictures here are the platform's picture objects (the user control's own Picture
    // property is not used by this control).
    using Picture = controls::Picture;

    explicit McToolBar(forms::ControlHost& host, bool userMode = true);
    ~McToolBar() override;

    // --- life cycle -------------------------------------------------------------------------
    // Values of a newly placed control (one button with the record defaults; no layout).
    void InitProperties();
    // Loads saved properties (missing keys read their defaults), then at run time makes no button
    // current, creates the chevron list, and lays the bar out.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // --- properties -------------------------------------------------------------------------
    int Appearance() const { return appearance_; }
    void setAppearance(int v);
    win::ColorValue Backcolor() const { return backColor_; }
    void setBackcolor(win::ColorValue v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    QFont Font() const { return font_; }
    void setFont(const QFont& f);
    win::ColorValue Forecolor() const { return foreColor_; }
    void setForecolor(win::ColorValue v);
    int ButtonsPerRow_Chev() const { return perRowChev_; }
    void setButtonsPerRow_Chev(int v);
    bool ShowChevron() const { return showChevron_; }
    void setShowChevron(bool v);
    Picture ButtonIcon() const;
    void setButtonIcon(Picture v);
    int ButtonsHeight() const { return buttonsHeight_; }
    void setButtonsHeight(int v);
    int ButtonsPerRow() const { return perRow_; }
    void setButtonsPerRow(int v);
    int ButtonsWidth() const { return buttonsWidth_; }
    void setButtonsWidth(int v);
    QString ButtonCaption() const;
    void setButtonCaption(const QString& v);
    int Button_Type() const;
    void setButton_Type(int v);
    int ButtonsSeperatorWidth() const { return separatorWidth_; }
    void setButtonsSeperatorWidth(int v);
    Picture BackGround() const { return background_; }
    void setBackGround(Picture v);
    int Button_Count() const { return int(buttons_.size()); }
    void setButton_Count(int v);
    int Button_Index() const { return current_; }
    void setButton_Index(int v);
    win::ColorValue HoverColor() const { return hoverColor_; }
    void setHoverColor(win::ColorValue v);
    QString ButtonToolTip() const;
    void setButtonToolTip(const QString& v);
    win::ColorValue ToolTipBackCol() const { return toolTipBackCol_; }
    void setToolTipBackCol(win::ColorValue v);
    win::ColorValue ToolTipForeCol() const { return toolTipForeCol_; }
    void setToolTipForeCol(win::ColorValue v);
    int TooTipStyle() const { return tooTipStyle_; }
    void setTooTipStyle(int v);
    int ButtonToolTipIcon() const;
    void setButtonToolTipIcon(int v);
    int BackGradient() const { return backGradient_; }
    void setBackGradient(int v);
    win::ColorValue BackGradientCol() const { return backGradientCol_; }
    void setBackGradientCol(win::ColorValue v);
    int ButtonsMode() const { return buttonsMode_; }
    void setButtonsMode(int v);
    bool ButtonEnabled() const;
    void setButtonEnabled(bool v);
    bool ButtonPressed() const;
    void setButtonPressed(bool v);
    int ButtonIconAllignment() const;
    void setButtonIconAllignment(int v);
    bool ShowSeperator() const { return showSeparator_; }
    void setShowSeperator(bool v);
    win::ColorValue ButtonsBackColor() const { return buttonsBackColor_; }
    void setButtonsBackColor(win::ColorValue v);
    win::ColorValue ButtonsGradientCol() const { return buttonsGradientCol_; }
    void setButtonsGradientCol(win::ColorValue v);
    int ButtonsGradient() const { return buttonsGradient_; }
    void setButtonsGradient(int v);
    // Actions: they read -1.
    int ButtonRemove() const { return -1; }
    void setButtonRemove(int v);
    int ButtonMoveTo() const { return -1; }
    void setButtonMoveTo(int v);
    int ButtonInsertTo() const { return -1; }
    void setButtonInsertTo(int v);

    // --- methods ----------------------------------------------------------------------------
    // PropertyID: 0 Type, 1 Caption, 2 Enabled, 3 Icon (Picture), 4 IconAlignment, 5 Pressed,
    // 6 ToolTipText, 7 ToolTipIcon.
    QVariant GetButtonValue(int ButtonIndex, int PropertyID) const;
    void SetButtonValue(int ButtonIndex, int PropertyID, const QVariant& NewValue);
    void RemoveButton(int ButtonIndex);
    void InsertButtonTo(int ButtonIndex, int NewIndex);
    void MoveButtonTo(int ButtonIndex, int NewIndex);
    bool PaintGrayScale(Surface& dc, const Picture& picture, int lLeft, int lTop, int lWidth,
                        int lHeight);

    // Relayout and full redraw.
    void Resize();
    void Redraw();
    // While held (holds nest), redraws wait and the bar is drawn once when the last hold ends:
    // an owner that sets many buttons in a row has the bar drawn once instead of each time.
    void holdRedraw() { ++redrawHolds_; }
    void releaseRedraw();

    // --- state for owners and tests --------------------------------------------------------
    const ToolBarButton& button(int n) const { return buttons_.at(std::size_t(n - 1)); }
    const std::vector<int>& chevronSet() const { return chevronSet_; }
    ToolbarBox* picMain() const { return picMain_; }
    ToolbarBox* picChevron() const { return picChevron_; }
    bool chevronVisible() const;
    int chevronLeft() const;
    bool userMode() const { return userMode_; }
    // Called on every first move after the pointer came in, to hide the main window's menu-bar
    // hover frame; empty by default.
    std::function<void()> HideMenuHoverFrame;

    // ISubclass
    LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override;
    long MsgResponse() const override;

    static constexpr const char* kDropHint =
        "Drag/Drop URL's and Favorites onto this area or onto a Web Tab - Right Click to Change "
        "Number of Web Tabs";

    // --- events ---------------------------------------------------------------------------
    forms::Event<> MouseEnter{this, "MouseEnter"};
    forms::Event<> MouseLeave{this, "MouseLeave"};
    forms::Event<int> Hover{this, "Hover"};       // ButtonIndex
    forms::Event<int> Click{this, "Click"};       // ButtonIndex
    forms::Event<int> DblClick{this, "DblClick"}; // ButtonIndex
    // ButtonIndex, Button (1 left, 2 right, 4 middle; 999 for moves over the chevron list),
    // Shift (1 Shift, 2 Ctrl, 4 Alt), X, Y (pixels in the drawing box)
    forms::Event<int, int, int, float, float> MouseUp{this, "MouseUp"};
    forms::Event<int, int, int, float, float> MouseDown{this, "MouseDown"};
    forms::Event<int, int, int, float, float> MouseMove{this, "MouseMove"};
    // Declared for owners that connect it; the bar never raises it.
    forms::Event<> OLECompleteDrag{this, "OLECompleteDrag"};
    // Data, Effect, Button, Shift, X, Y of a drop on the bar.
    forms::Event<const QMimeData*, int, int, int, float, float> OLEDragDrop{this, "OLEDragDrop"};
    // The host's notice that a stored property changed (the designer saves it).
    forms::Event<const QString&> PropertyChanged;

    void copyDesignFrom(const forms::ControlBase& other) override;
    void retire() override;

protected:
    void sizeChanged() override;
    void visibleChanged() override;

    // The painters a revision of the bar may replace: the gradient of the bar's background,
    // the button frames and the faces of modes 5 and 6; the mode-5 face; and whether mode 7 has
    // a face and a second background pass at all.
    virtual void PaintFaceGradient(Surface& dc, int x, int y, int w, int h, win::ColorValue c1,
                                   win::ColorValue c2, int type);
    virtual void DrawFace5(Surface& dc, int x, int y, int w, int h, bool c, bool p);
    virtual bool HasModeSevenFace() const { return true; }
    // A revision that hears the mouse leave the bar drops the press the bar still held.
    void clearMouseDown() { mouseDown_ = false; }

private:
    // What an element of the bar (a button, a separator, or with index 0 the chevron button)
    // looked like when it was last drawn on the bar. Two equal looks draw the same pixels.
    struct ElementLook {
        QRect rect; // its cell; empty when it is not drawn on the bar
        Picture icon;
        QString caption;
        int type = 0;
        int alignment = 0;
        bool pressed = false;
        bool enabled = false;
        bool hot = false;
        bool operator==(const ElementLook&) const = default;
    };
    // Everything besides the elements' own looks that the bar's picture depends on.
    struct BarLook {
        QSize size;
        qint64 background = 0; // the kept background picture
        QFont font;
        int mode = 0, border = 0, perRow = 0, width = 0, height = 0, separatorWidth = 0;
        bool enabled = false, separators = false;
        // As set, and as translated (a system colour follows the system's scheme).
        win::ColorValue back = 0, fore = 0, hover = 0, buttonsBack = 0, buttonsGradientCol = 0;
        std::vector<win::ColorValue> translated;
        int buttonsGradient = 0, backGradient = 0;
        win::ColorValue backGradientCol = 0;
        QString tabButtonsChanged, tabsPressedIsHover;
        bool operator==(const BarLook&) const = default;
    };
    ElementLook lookOf(int n) const;
    BarLook barLook(const ToolbarBox* box) const;
    // Draws again only the elements whose look changed since the bar was last drawn, when each
    // of them keeps to its own cell; false (nothing done) when the whole bar must be drawn.
    bool RedrawChangedOnly(ToolbarBox* box);
    // Draws element n (0 = the chevron button) and returns the box its pixels lie in.
    QRect DrawElement(Surface& dc, int n);
    void DrawFrame(Surface& dc, const ToolbarBox* box, bool onList);
    void RememberLooks(ToolbarBox* box, const std::vector<QRect>& inks);

    bool hasCurrent() const { return current_ >= 1 && current_ <= Button_Count(); }
    ToolBarButton& cur() { return buttons_[std::size_t(current_ - 1)]; }
    const ToolBarButton& cur() const { return buttons_[std::size_t(current_ - 1)]; }
    void changed(const char* name) { PropertyChanged.raise(QString::fromLatin1(name)); }
    void backgroundChanged();
    void ApplyModePreset(int mode);
    QPoint ButtonPosition(int n, bool chevron) const;
    int HitTest(float x, float y, bool chevron) const;
    QRect DrawButton(Surface& dc, int n, const Picture& icon, const QString& caption, bool pressed,
                     bool enabled);
    void Draw3DFrame(Surface& dc, win::ColorValue c, int x, int y, int w, int h, bool sunken,
                     int style);
    void DrawHoverBox(Surface& dc, win::ColorValue c, int x, int y, int w, int h, bool pressed);
    void DrawFace6(Surface& dc, int x, int y, int w, int h, bool c, bool p);
    void DrawFace7(Surface& dc, int x, int y, int w, int h, bool& c, bool p);
    void DrawSeparator(Surface& dc, int n);
    void DesignMarker(Surface& dc, int x, int y, int n);
    QRect DrawIcon(Surface& dc, const Picture& picture, int left, int top, int width, int height,
                   int state, int offset);
    QRect DrawCaption(Surface& dc, const QString& text, int left, int top, int width, int height,
                      bool enabled, int extra);
    // WrapCaption in the bar's font, remembered per text and width.
    QStringList wrappedCaption(const QString& text, int width, const QFontMetrics& fm);
    bool pressedLook(int n) const;
    void createChevron();
    void showChevron();
    void hideChevron();
    void resetToolTip();
    void attachMessages();
    void detachMessages();

    // Box events (the drawing boxes' own handling, which runs before the bar's WindowProc).
    void boxMouseMove(ToolbarBox* box, int button, int shift, float x, float y);
    void boxMouseDown(ToolbarBox* box, int button, int shift, float x, float y);
    void boxMouseUp(ToolbarBox* box, int button, int shift, float x, float y);
    void boxClick(ToolbarBox* box);
    void boxDblClick(ToolbarBox* box);
    // Draws the button a release let up, when nothing has drawn the bar since.
    void drawOwedRelease();

    const bool userMode_;
    ToolbarBox* picMain_ = nullptr;
    QPointer<ToolbarBox> picChevron_;
    ToolbarBox* picDraw_ = nullptr;
    HWND mainHwnd_ = 0;
    std::vector<UINT> attached_;

    std::vector<ToolBarButton> buttons_;
    std::vector<int> chevronSet_;
    int current_ = 1;

    int appearance_ = 0;
    win::ColorValue backColor_ = 0x8000000F;
    int borderStyle_ = 0;
    bool enabled_ = true;
    QFont font_;
    QFont ambientFont_;
    win::ColorValue foreColor_ = 0;
    int perRowChev_ = 3;
    bool showChevron_ = false;
    int buttonsHeight_ = 32;
    int perRow_ = 3;
    int buttonsWidth_ = 32;
    int separatorWidth_ = 10;
    Picture background_;
    win::ColorValue hoverColor_ = 0x8000000F;
    win::ColorValue toolTipBackCol_ = 15138301;
    win::ColorValue toolTipForeCol_ = 0;
    int tooTipStyle_ = 0;
    int backGradient_ = 0;
    win::ColorValue backGradientCol_ = 0xFFFFFF;
    int buttonsMode_ = 3;
    bool showSeparator_ = true;
    win::ColorValue buttonsBackColor_ = 0x8000000F;
    win::ColorValue buttonsGradientCol_ = 0xFFFFFF;
    int buttonsGradient_ = 0;

    bool backgroundPainted_ = false;
    QImage keptMain_; // the bar's painted background
    QImage keptList_; // the chevron list's
    bool mouseInside_ = false;
    bool mouseDown_ = false;
    int ticks_ = 0;
    int lastX_ = -1, lastY_ = -1;
    bool trackingAvailable_ = true;
    bool inResize_ = false;
    int redrawHolds_ = 0;
    bool redrawPending_ = false;
    bool releaseDrawOwed_ = false;
    QFont wrapFont_;
    QHash<QString, QStringList> wrapped_;
    // The looks the bar's picture (picMain) shows, valid while drawnValid_; with each element
    // whether its pixels stayed in its cell.
    bool drawnValid_ = false;
    BarLook drawnBar_;
    std::vector<ElementLook> drawn_;
    std::vector<bool> drawnInside_;
    // Cells RedrawChangedOnly drew lately, each with the look it shows and the box its pixels lie
    // in, for the bar look shotsBar_: a tab switch turns the same few looks of two buttons (hot,
    // pressed, let up) back and forth, and copying a cell drawn before costs far less than
    // drawing its face, picture and caption again. The oldest goes first beyond kMaxShots.
    struct CellShot {
        ElementLook look;
        QImage pixels;
        QRect ink;
    };
    static constexpr std::size_t kMaxShots = 16;
    std::vector<CellShot> shots_;
    BarLook shotsBar_;
    // The shot of a cell that looks as `look` draws it, moved to the newest place; null if none.
    const CellShot* findShot(const ElementLook& look);
    void keepShot(const ElementLook& look, const QImage& picture, const QRect& ink);
};

} // namespace controls

namespace forms {
// The bar's own events reach a control array with the Index first; Click, DblClick, MouseDown,
// MouseUp, MouseMove and OLEDragDrop are the bar's (with ButtonIndex) through the common list.
template <>
struct ArrayEvents<controls::McToolBar, void> : ControlArrayEvents<controls::McToolBar> {
    FORMS_INDEXED_EVENT(controls::McToolBar, MouseEnter);
    FORMS_INDEXED_EVENT(controls::McToolBar, MouseLeave);
    FORMS_INDEXED_EVENT(controls::McToolBar, Hover);
    FORMS_INDEXED_EVENT(controls::McToolBar, OLECompleteDrag);
};
} // namespace forms
