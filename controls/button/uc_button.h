#pragma once

#include <QFont>
#include <QImage>
#include <QVariant>
#include <functional>
#include <utility>

#include "controls/common/picture.h"
#include "controls/subclass/subclass.h"
#include "platform/forms/control_array.h"
#include "platform/forms/event.h"
#include "platform/forms/user_control.h"
#include "platform/win/types.h"

class QLabel;

namespace controls {

using PropertyBag = forms::PropertyBag;
class Surface;

// The flat XP-style toolbar button: a picture, an optional caption and an optional drop-down
// arrow, painted in a classic or Office-XP look for its state (0 normal, 1 hot, 2 pressed,
// 4 disabled, 5 refresh). Sizes and positions are twips (15 to the pixel); drawing lands in the
// user control's backing image. The main window tunes it through the public variables below.
//
// A form control: declare it as a member of a form (forms::Ctl<ucButton> or
// forms::ControlArray<ucButton>); the form gives it Left/Top in its container's scale, Visible,
// ToolTipText, Tag, Container, ZOrder, SetFocus and hWnd. The button sets its own Width and
// Height on every redraw. Its Enabled is its own property: a disabled button still raises
// MouseDown and MouseUp. Array events carry the Index first (Click(Index)). Saved settings go
// through the user control's property bag (loadProperties / saveProperties); an element loaded
// at run time copies the saved settings of the array's first element.
class ucButton : public forms::UserControl, public ISubclass {
public:
    // Drawn as it may be, it is a button to a person.
    int accessibleRole() const override;

protected:
    QString accessibleCaption() const override { return caption_; }

public:
    // Pictures here are the platform's picture objects (the user control's own Picture
    // property is not used by this control).
    using Picture = controls::Picture;

    explicit ucButton(forms::ControlHost& host, bool userMode = true);
    ~ucButton() override;

    // n twips in pixels, rounded halves to even (px(45) = 3, px(55) = 4).
    static int px(double twips);

    // --- life cycle -------------------------------------------------------------------------
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // --- persisted properties --------------------------------------------------------------
    QString Caption() const { return caption_; }
    void setCaption(const QString& v);
    int CaptionPosition() const { return captionPosition_; }
    void setCaptionPosition(int v);
    QFont Font() const { return font_; }
    void setFont(const QFont& f);
    Picture ButtonPicture() const { return picture_; }
    void setButtonPicture(Picture p);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool v);
    int ImageHeight() const { return imageHeight_; }
    void setImageHeight(int v);
    int ButtonStyle() const { return buttonStyle_; }
    void setButtonStyle(int v);
    bool Checked() const { return checked_; }
    void setChecked(bool v);
    win::ColorValue BackColour() const { return backColour_; }
    void setBackColour(win::ColorValue v) { backColour_ = v; }
    win::ColorValue ForeColour() const { return foreColour_; }
    void setForeColour(win::ColorValue v);
    bool UseParentColour() const { return useParentColour_; }
    void setUseParentColour(bool v);
    win::ColorValue HilightColour() const { return hilightColour_; }
    void setHilightColour(win::ColorValue v) { hilightColour_ = v; }
    bool OfficeXPStyle() const { return officeXP_; }
    void setOfficeXPStyle(bool v);
    bool HasSeparator() const { return hasSeparator_; }
    void setHasSeparator(bool v);
    bool HiColourDisplay() const { return hiColour_; }
    void setHiColourDisplay(bool v) { hiColour_ = v; }

    // --- public variables set by the main window ------------------------------------------
    bool thinner = false;
    bool thinner1 = false;
    bool thinner2 = false;
    bool topsw = false;
    bool colorsw = false;
    QString Enabled1;
    QVariant saveheight;
    bool dropcheck = false;
    QString gradsw;
    QVariant buttoncolor;
    QVariant buttontextcolor;
    QString tooltip;
    QString prssw;
    QString xp5;
    QString graddir;
    QString gradint;
    win::ColorValue gradcolr = 0;

    // Called on every mouse move over the button, to hide the main window's menu-bar hover
    // frame; empty by default.
    std::function<void()> HideMenuHoverFrame;

    // --- drawing ---------------------------------------------------------------------------
    void Redraw(int state);

    // Size in twips, as last set by the control itself.
    double widthTwips() const { return widthTw_; }
    double heightTwips() const { return heightTw_; }
    int CurrentState() const { return currentState_; }
    bool MouseTracked() const { return mouseTracked_; }
    // What the button painted last (the user control's backing image). A hidden button's
    // picture is drawn when it is shown or asked for here.
    const QImage& image() const;
    // False while a hidden button's picture waits to be drawn.
    bool holdsPicture() const { return !pictureWaits_; }
    // The labels, null until a redraw first shows a caption or a drop-down arrow.
    QLabel* captionLabel() const { return lblCaption_; }
    QLabel* arrowLabel() const { return lblDD_; }
    win::ColorValue captionColour() const { return captionColour_; }
    HWND hwnd() const { return hWnd(); }
    // How many times the control has painted (a property change while painting is suspended
    // paints nothing).
    int paintCount() const { return paintCount_; }

    // ISubclass
    LRESULT WindowProc(HWND hwnd, UINT iMsg, WPARAM wParam, LPARAM lParam) override;
    long MsgResponse() const override;

    // --- events: Button (1 left, 2 right, 4 middle), Shift (1 Shift, 2 Ctrl, 4 Alt), X, Y twips
    forms::Event<int, int, float, float> MouseDown{this, "MouseDown"};
    forms::Event<int, int, float, float> MouseUp{this, "MouseUp"};
    forms::Event<> Click{this, "Click"};

    void copyDesignFrom(const forms::ControlBase& other) override;

protected:
    bool filterEvent(QObject* watched, QEvent* e) override;
    void visibleChanged() override;
    void widgetAdopted() override;

private:
    void attachMessages();
    void changedAndRedraw();
    // Stores a property's new value and redraws the button in its current state.
    template <class T> void assignAndRedraw(T& field, T value)
    {
        field = std::move(value);
        changedAndRedraw();
    }
    void setSizeTwips(double w, double h);
    // The redraw after the early returns: sizes, labels, state and colours, and the picture
    // itself unless the button is hidden.
    void draw(int state, bool withPicture);
    void drawWaitingPicture();
    void DrawButtonPicture(Surface& dc, int x, int y, bool shadow, bool plain);
    bool PaintHotGradient(Surface& dc);
    void DrawSweepGradient(Surface& dc, int w, int h);
    void DrawSoftShadow(Surface& dc);
    void box(Surface& dc, double x1, double y1, double x2, double y2, win::ColorValue c,
             bool filled);
    void line(Surface& dc, double x1, double y1, double x2, double y2, win::ColorValue c);
    void clickFromSurface();
    void surfacePress(QMouseEvent* e);
    void surfaceRelease(QMouseEvent* e);
    bool labelEvent(QObject* label, QEvent* e);
    QLabel* madeCaptionLabel();
    QLabel* madeArrowLabel();

    const bool userMode_;
    QString caption_;
    int captionPosition_ = 0;
    QFont font_;
    QFont ambientFont_;
    Picture picture_;
    bool enabled_ = true;
    int imageHeight_ = 16;
    int buttonStyle_ = 0;
    bool checked_ = false;
    win::ColorValue backColour_ = 0x8000000F;
    win::ColorValue foreColour_ = 0x80000007;
    bool useParentColour_ = false;
    win::ColorValue hilightColour_ = 0;
    bool officeXP_ = false;
    bool hasSeparator_ = false;
    bool hiColour_ = true;

    int currentState_ = 0;
    // The state of the last redraw, and whether its picture waits for the button to be shown.
    int drawnState_ = 5;
    bool pictureWaits_ = false;
    bool mouseTracked_ = false;
    bool terminating_ = false;
    bool attached_ = false;
    win::ColorValue faceColour_ = 0;
    win::ColorValue gradientColourA_ = 0;
    win::ColorValue gradientColourB_ = 0;

    QLabel* lblCaption_ = nullptr;
    QLabel* lblDD_ = nullptr;
    bool shBordVisible_ = false;
    win::ColorValue captionColour_ = 0;
    win::ColorValue arrowColour_ = 0;
    double widthTw_ = 0;
    double heightTw_ = 0;
    bool pressedOnSurface_ = false;
    bool pressedOnCaption_ = false;
    bool pressedOnArrow_ = false;
    // A label's press or release on its way to the surface (Qt hands the event on to the
    // parent after the label ignored it): the surface drives the looks but raises nothing.
    bool labelPressPassing_ = false;
    bool labelReleasePassing_ = false;
    int paintCount_ = 0;
};

} // namespace controls
