/*
 * Lays out, draws and runs a bar of buttons, with an optional pop-up list for those that do not
 * fit its width. Property setters store a value, announce it and then call Resize when positions
 * depend on it, or Redraw when looks do; Resize ends in Redraw, which paints into the image of a
 * ToolbarBox for its paintEvent to show. The boxes pass mouse events back through callbacks, which
 * keep the hot button (current_), the pressed state and the box in use (picDraw_) that drawing
 * reads. WindowProc adds hover ticks, enter and leave. ReadProperties creates the pop-up list at
 * run time.
 */
#include "controls/toolbar/mc_toolbar.h"

#include <QAccessible>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "controls/common/colour_helpers.h"
#include "controls/common/control_error.h"
#include "controls/common/property_bag.h"
#include "controls/common/surface.h"
#include "controls/common/theme_state.h"
#include "controls/toolbar/toolbar_drawing.h"
#include "platform/forms/colors.h"
#include "platform/forms/keys.h"
#include "platform/win/window_handles.h"

namespace controls {

using win::ColorValue;

namespace {

int rnd(double v)
{
    return int(RoundHalfEven(v));
}

// Serves both attachMessages, which attaches in this order and stops at the first failure, and
// MsgResponse, which answers for the same set. A message added here also needs a case in
// WindowProc to have an effect.
const UINT kToolbarMessages[] = {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
                                 WM_TIMER,     WM_SIZE,       WM_MOVE,        WM_WINDOWPOSCHANGING};

// An empty picture becomes an invalid variant, which pictureFromBag turns back into an empty
// picture, so the pair keeps "no picture" through a save and load.
QVariant pictureToBag(const Picture& p)
{
    if (p.isNothing())
        return QVariant();
    return QVariant(p.image());
}

// An invalid or null value clears the picture; `keep` is returned only for a value of some other
// type that is no picture. An image with an alpha channel comes back as an icon, one without as a
// bitmap.
Picture pictureFromBag(const QVariant& v, const Picture& keep)
{
    if (!v.isValid() || v.isNull())
        return Picture();
    if (v.canConvert<Picture>() && v.typeId() == qMetaTypeId<Picture>())
        return v.value<Picture>();
    if (v.typeId() != QMetaType::QImage)
        return keep;
    const QImage img = v.value<QImage>();
    return img.hasAlphaChannel() ? Picture::fromImage(img, Picture::Icon)
                                 : Picture::fromImage(img, Picture::Bitmap);
}

// Gives `to` the pixels of `from`: into its own pixels when it holds them alone at the same size
// (no new picture made, no fresh memory to fault in), else by sharing them, to be copied at the
// first drawing.
void copyPixels(const QImage& from, QImage& to)
{
    // One memcpy of the whole buffer is right only when size, format and bytes per line all agree.
    // The isDetached test matters too: on shared pixels bits() would first make a deep copy, the
    // cost this branch avoids.
    if (!from.isNull() && to.isDetached() && to.size() == from.size() &&
        to.format() == from.format() && to.bytesPerLine() == from.bytesPerLine())
        std::memcpy(to.bits(), from.constBits(), std::size_t(from.sizeInBytes()));
    else
        to = from;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ToolbarBox

ToolbarBox::ToolbarBox(QWidget* parent) : QWidget(parent)
{
    // Without tracking Qt reports moves only while a mouse button is held, and no button would
    // become hot under a resting hand.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Qt then does not clear the box before paintEvent, which avoids flicker but means the image
    // has to cover the whole box; resizeEvent and Redraw keep it at the box's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only shows the finished image. Buttons are drawn by McToolBar::Redraw, which calls update()
// afterwards, so uncovering the window costs no new drawing of the bar.
void ToolbarBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!image.isNull())
        p.drawImage(0, 0, image);
}

void ToolbarBox::resizeEvent(QResizeEvent* e)
{
    // What was drawn stays; new room shows the old picture's corner colour until redrawn. A box
    // resized while hidden hears of it only when shown, by which time the bar may have drawn
    // its picture at the new size already.
    if (e->size().isEmpty() || image.size() == e->size())
        return;
    // The same format Redraw uses for a new image. Redraw replaces the image only when its size
    // differs, so the one made here is what it goes on to draw into.
    QImage next(e->size(), QImage::Format_RGB32);
    next.fill(image.isNull() ? Qt::white : QColor(image.pixel(0, 0)));
    if (!image.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image);
    }
    image = next;
}

// A moveButtonMarker of 0 or more stands in for the real button mask. createChevron sets 999 on
// the list, so a handler of the bar's MouseMove gets 999 as the button while the pointer is over
// the list.
void ToolbarBox::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove) {
        const int button =
            moveButtonMarker >= 0 ? moveButtonMarker : forms::buttonMaskOf(e->buttons());
        onMouseMove(this, button, forms::shiftMaskOf(e->modifiers()), float(e->position().x()),
                    float(e->position().y()));
    }
}

void ToolbarBox::mousePressEvent(QMouseEvent* e)
{
    pressedHere_ = true;
    if (onMouseDown)
        onMouseDown(this, forms::buttonMaskOf(e->button()), forms::shiftMaskOf(e->modifiers()),
                    float(e->position().x()), float(e->position().y()));
}

// Calls onMouseUp, then onClick, then onReleaseEnds. A click needs both the press and the release
// inside this box. clickFollows_ is set before onMouseUp because boxMouseUp reads it to decide
// whether to put off its redraw, and it is cleared before onReleaseEnds, where a redraw still owed
// is made.
void ToolbarBox::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressedHere_ && rect().contains(e->position().toPoint());
    pressedHere_ = false;
    clickFollows_ = click && onClick;
    // A handler may delete the bar and this box with it, for example by closing the window. The
    // guarded pointer then turns null and no member is touched after the call.
    QPointer<ToolbarBox> self(this);
    if (onMouseUp)
        onMouseUp(this, forms::buttonMaskOf(e->button()), forms::shiftMaskOf(e->modifiers()),
                  float(e->position().x()), float(e->position().y()));
    if (self && click && onClick)
        onClick(this);
    if (self) {
        clickFollows_ = false;
        if (onReleaseEnds)
            onReleaseEnds();
    }
}

// Qt sends this event in place of the second press, so onMouseDown is not called for it;
// boxDblClick sets the pressed state itself.
void ToolbarBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // The release that follows a double click raises no second click.
    pressedHere_ = false;
    if (onDblClick)
        onDblClick(this);
}

// Qt delivers a drop only to a widget that accepted the drag's entry. A box without an onDrop
// handler, such as the chevron list, therefore refuses drags from the start.
void ToolbarBox::dragEnterEvent(QDragEnterEvent* e)
{
    if (onDrop)
        e->acceptProposedAction();
}

void ToolbarBox::dropEvent(QDropEvent* e)
{
    if (!onDrop)
        return;
    onDrop(e->mimeData(), int(e->dropAction()), forms::buttonMaskOf(e->buttons()),
           forms::shiftMaskOf(e->modifiers()), float(e->position().x()), float(e->position().y()));
    e->acceptProposedAction();
}

// ---------------------------------------------------------------------------------------------
// McToolBar: life cycle

McToolBar::McToolBar(forms::ControlHost& host, bool userMode)
    : UserControl(host), userMode_(userMode)
{
    QWidget* parent = host.hostWidget();
    // The container's font is the control's default (what a new control starts with and what
    // is not written to the saved settings).
    ambientFont_ = parent ? parent->font() : QApplication::font();
    font_ = ambientFont_;
    // The bar holds at least one button from here on: setButton_Count refuses values under 1,
    // ReadProperties raises a smaller count to 1, and RemoveButton leaves the last button in
    // place.
    buttons_.resize(1);
    // Neither a click nor the Tab key moves the focus onto the bar; SetFocus does.
    setCanGetFocus(false);
    // The drawing box covers the whole control and takes its mouse; it is the window the bar
    // listens to.
    picMain_ = new ToolbarBox(widget());
    // At least 1 by 1 pixel even when the control has no size yet, because Redraw skips a box that
    // is smaller.
    picMain_->setGeometry(0, 0, std::max(pixelWidth(), 1), std::max(pixelHeight(), 1));
    mainHwnd_ = win::registerWindow(picMain_);
    // picDraw_ is the box that Redraw paints and whose clicks count. It changes to the chevron
    // list in showChevron and when the pointer moves over the list, and back in hideChevron or
    // when the pointer moves over the bar.
    picDraw_ = picMain_;
    picMain_->onMouseMove = [this](ToolbarBox* b, int btn, int sh, float x, float y) {
        boxMouseMove(b, btn, sh, x, y);
    };
    picMain_->onMouseDown = [this](ToolbarBox* b, int btn, int sh, float x, float y) {
        boxMouseDown(b, btn, sh, x, y);
    };
    picMain_->onMouseUp = [this](ToolbarBox* b, int btn, int sh, float x, float y) {
        boxMouseUp(b, btn, sh, x, y);
    };
    picMain_->onClick = [this](ToolbarBox* b) { boxClick(b); };
    picMain_->onReleaseEnds = [this] { drawOwedRelease(); };
    picMain_->onDblClick = [this](ToolbarBox* b) { boxDblClick(b); };
    picMain_->onDrop = [this](const QMimeData* d, int effect, int btn, int sh, float x, float y) {
        OLEDragDrop.raise(d, effect, btn, sh, x, y);
    };
    // The form runtime's property bag reaches the control's own persistence.
    UserControl::InitProperties.connect([this] { InitProperties(); });
    UserControl::ReadProperties.connect([this](forms::PropertyBag& bag) { ReadProperties(bag); });
    UserControl::WriteProperties.connect([this](forms::PropertyBag& bag) { WriteProperties(bag); });
    // Comes last because messages lead to WindowProc, which works on picMain_, and because the
    // attachment needs the window handle registered above.
    attachMessages();
}

// While a hold is on, nothing is drawn here; the last releaseRedraw makes the waiting redraw
// instead.
void McToolBar::visibleChanged()
{
    // A redraw that waited while the bar was hidden is made when the program shows the bar,
    // whether or not its window is shown yet.
    if (Visible() && redrawPending_ && redrawHolds_ == 0)
        Redraw();
}

// Messages are detached first, while the window they belong to still exists. The chevron list was
// created without a parent, so Qt does not delete it with the control's widget and it has to be
// deleted here.
McToolBar::~McToolBar()
{
    detachMessages();
    if (picChevron_)
        delete picChevron_.data();
}

// Each success is noted in attached_, so that detachMessages undoes exactly what was attached,
// also after a failure half way.
void McToolBar::attachMessages()
{
    for (UINT m : kToolbarMessages) {
        try {
            AttachMessage(this, mainHwnd_, m);
            attached_.push_back(m);
        } catch (const ControlError&) {
            // Without its messages the bar has no hover timer, enter and leave notices or hiding
            // of the chevron list; the later attachments are not tried.
            break;
        }
    }
}

void McToolBar::detachMessages()
{
    for (UINT m : attached_)
        DetachMessage(this, mainHwnd_, m);
    attached_.clear();
}

// Writes the fields directly, without change notices, layout or drawing. The font is left as the
// constructor set it, to the container's font.
void McToolBar::InitProperties()
{
    appearance_ = 0;
    backColor_ = forms::vbButtonFace;
    borderStyle_ = 0;
    enabled_ = true;
    foreColor_ = 0;
    perRowChev_ = 3;
    showChevron_ = false;
    buttonsHeight_ = 32;
    perRow_ = 3;
    buttonsWidth_ = 32;
    separatorWidth_ = 10;
    background_ = Picture();
    hoverColor_ = forms::vbButtonFace;
    toolTipBackCol_ = 15138301;
    toolTipForeCol_ = 0;
    // A new bar starts with style 0, while ReadProperties and WriteProperties use 2 as the
    // default. The 0 of a new bar therefore differs from the default and is saved, and a bag
    // without the key gives 2.
    tooTipStyle_ = 0;
    backGradient_ = 0;
    backGradientCol_ = forms::vbWhite;
    buttonsMode_ = 3;
    showSeparator_ = true;
    buttonsBackColor_ = forms::vbButtonFace;
    buttonsGradientCol_ = forms::vbWhite;
    buttonsGradient_ = 0;
    buttons_.assign(1, ToolBarButton());
    current_ = 1;
}

// A key that is not in the bag gives the default named here; a stored value that does not convert
// leaves the field as it was. The fields are set directly, so the saved colours are not
// overwritten by the preset that setButtonsMode would apply.
void McToolBar::ReadProperties(const PropertyBag& bag)
{
    auto readInt = [&bag](const QString& key, int def, int& into) {
        bool ok = false;
        const int v = bag.ReadProperty(key, def).toInt(&ok);
        if (ok)
            into = v;
    };
    // Read as 64 bits and cut to 32, since system colours have the top bit set and may be stored
    // as negative numbers: -2147483644 becomes 0x80000004, which as a plain int conversion from
    // the unsigned form would fail.
    auto readColour = [&bag](const QString& key, ColorValue def, ColorValue& into) {
        bool ok = false;
        const qlonglong v = bag.ReadProperty(key, qlonglong(def)).toLongLong(&ok);
        if (ok)
            into = ColorValue(v & 0xFFFFFFFFLL);
    };
    auto readBool = [&bag](const QString& key, bool def, bool& into) {
        const QVariant v = bag.ReadProperty(key, def);
        if (v.canConvert<bool>())
            into = v.toBool();
    };
    readInt("Appearance", 0, appearance_);
    readColour("BackColor", forms::vbButtonFace, backColor_);
    readInt("BorderStyle", 0, borderStyle_);
    readBool("Enabled", true, enabled_);
    {
        const QVariant f = bag.ReadProperty("Font", QVariant());
        if (f.typeId() == QMetaType::QFont)
            font_ = f.value<QFont>();
    }
    readColour("ForeColor", 0, foreColor_);
    readInt("ButtonsPerRow_Chev", 3, perRowChev_);
    readBool("ShowChevron", false, showChevron_);
    readInt("ButtonsHeight", 32, buttonsHeight_);
    readInt("ButtonsPerRow", 3, perRow_);
    readInt("ButtonsWidth", 32, buttonsWidth_);
    readInt("ButtonsSeperatorWidth", 10, separatorWidth_);
    background_ = pictureFromBag(bag.ReadProperty("BackGround", QVariant()), background_);
    // Starts from the present count, so an unreadable Button_Count leaves the number of buttons
    // unchanged, while a missing one gives 1.
    int count = Button_Count();
    readInt("Button_Count", 1, count);
    readColour("HoverColor", forms::vbButtonFace, hoverColor_);
    readColour("ToolTipBackCol", 15138301, toolTipBackCol_);
    readColour("ToolTipForeCol", 0, toolTipForeCol_);
    readInt("TooTipStyle", 2, tooTipStyle_);
    readInt("BackGradient", 0, backGradient_);
    readColour("BackGradientCol", forms::vbWhite, backGradientCol_);
    readInt("ButtonsMode", 3, buttonsMode_);
    readBool("ShowSeperator", true, showSeparator_);
    readColour("ButtonsBackColor", forms::vbButtonFace, buttonsBackColor_);
    readColour("ButtonsGradientCol", forms::vbWhite, buttonsGradientCol_);
    readInt("ButtonsGradient", 0, buttonsGradient_);
    // Has to come before the loop, which writes into each button's slot. Buttons that exist
    // already are kept and then overwritten key by key.
    buttons_.resize(std::size_t(std::max(count, 1)));
    for (int n = 1; n <= Button_Count(); ++n) {
        ToolBarButton& b = buttons_[std::size_t(n - 1)];
        const QString k = QString::number(n);
        const QVariant caption = bag.ReadProperty("ButtonCaption" + k, "B");
        b.Caption = caption.toString();
        b.Icon = pictureFromBag(bag.ReadProperty("ButtonIcon" + k, QVariant()), b.Icon);
        b.ToolTipText = bag.ReadProperty("ButtonToolTipText" + k, QString()).toString();
        readInt("ButtonToolTipIcon" + k, 0, b.ToolTipIcon);
        readBool("ButtonEnabled" + k, true, b.Enabled);
        readBool("ButtonPressed" + k, false, b.Pressed);
        readInt("ButtonIconAllignment" + k, 4, b.IconAlignment);
        readInt("Button_Type" + k, 0, b.Type);
    }
    // current_ is the hot button: 1 and up for a button, 0 for the chevron button, -1 for none. At
    // run time nothing is hot until the pointer moves; at design time it is the selected button,
    // so the first one is chosen.
    current_ = userMode_ ? -1 : 1;
    // Created before Resize, which gives the list its size once it knows how many buttons have
    // moved there.
    if (userMode_)
        createChevron();
    trackingAvailable_ = true;
    Resize();
}

// Each default has to equal the one ReadProperties uses for the same key. A value equal to its
// default is left out of the bag, so changing a default on one side alone would load a different
// value than was saved.
void McToolBar::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty("Appearance", appearance_, 0);
    // Colours are widened to 64 bits so that a system colour such as 0x80000004 is stored as a
    // positive number; readColour takes either form.
    bag.WriteProperty("BackColor", qlonglong(backColor_), qlonglong(forms::vbButtonFace));
    bag.WriteProperty("BorderStyle", borderStyle_, 0);
    bag.WriteProperty("Enabled", enabled_, true);
    bag.WriteProperty("Font", font_, ambientFont_);
    bag.WriteProperty("ForeColor", qlonglong(foreColor_), qlonglong(0));
    bag.WriteProperty("ButtonsPerRow_Chev", perRowChev_, 3);
    bag.WriteProperty("ShowChevron", showChevron_, false);
    bag.WriteProperty("ButtonsHeight", buttonsHeight_, 32);
    bag.WriteProperty("ButtonsPerRow", perRow_, 3);
    bag.WriteProperty("ButtonsWidth", buttonsWidth_, 32);
    bag.WriteProperty("ButtonsSeperatorWidth", separatorWidth_, 10);
    // No picture is the default: nothing is written for it.
    if (!background_.isNothing())
        bag.WriteProperty("BackGround", pictureToBag(background_), QVariant());
    bag.WriteProperty("Button_Count", Button_Count(), 1);
    bag.WriteProperty("Button_Index", current_, 1);
    bag.WriteProperty("HoverColor", qlonglong(hoverColor_), qlonglong(forms::vbButtonFace));
    bag.WriteProperty("ToolTipBackCol", qlonglong(toolTipBackCol_), qlonglong(15138301));
    bag.WriteProperty("ToolTipForeCol", qlonglong(toolTipForeCol_), qlonglong(0));
    bag.WriteProperty("TooTipStyle", tooTipStyle_, 2);
    bag.WriteProperty("BackGradient", backGradient_, 0);
    bag.WriteProperty("BackGradientCol", qlonglong(backGradientCol_), qlonglong(forms::vbWhite));
    bag.WriteProperty("ButtonsMode", buttonsMode_, 3);
    bag.WriteProperty("ShowSeperator", showSeparator_, true);
    bag.WriteProperty("ButtonsBackColor", qlonglong(buttonsBackColor_),
                      qlonglong(forms::vbButtonFace));
    bag.WriteProperty("ButtonsGradientCol", qlonglong(buttonsGradientCol_),
                      qlonglong(forms::vbWhite));
    bag.WriteProperty("ButtonsGradient", buttonsGradient_, 0);
    for (int n = 1; n <= Button_Count(); ++n) {
        const ToolBarButton& b = buttons_[std::size_t(n - 1)];
        const QString k = QString::number(n);
        bag.WriteProperty("ButtonCaption" + k, b.Caption, QString("B"));
        if (!b.Icon.isNothing())
            bag.WriteProperty("ButtonIcon" + k, pictureToBag(b.Icon), QVariant());
        bag.WriteProperty("ButtonToolTipText" + k, b.ToolTipText, QString());
        bag.WriteProperty("ButtonToolTipIcon" + k, b.ToolTipIcon, 0);
        bag.WriteProperty("ButtonEnabled" + k, b.Enabled, true);
        bag.WriteProperty("ButtonPressed" + k, b.Pressed, false);
        bag.WriteProperty("ButtonIconAllignment" + k, b.IconAlignment, 4);
        bag.WriteProperty("Button_Type" + k, b.Type, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Properties

void McToolBar::backgroundChanged()
{
    // Only marks the kept background image as out of date. It must be called before Redraw, which
    // would otherwise copy the old background under the buttons.
    backgroundPainted_ = false;
}

void McToolBar::setAppearance(int v)
{
    appearance_ = v;
    changed("Appearance");
    Redraw();
}

void McToolBar::setBackcolor(ColorValue v)
{
    backColor_ = v;
    changed("BackColor");
    backgroundChanged();
    Redraw();
}

// Needs a new layout, not just a redraw: any style but 0 moves the first button from 0, 0 to 2, 5
// and adds 7 pixels to the bar's height.
void McToolBar::setBorderStyle(int v)
{
    borderStyle_ = v;
    changed("BorderStyle");
    Resize();
}

void McToolBar::setEnabled(bool v)
{
    enabled_ = v;
    changed("Enabled");
    Redraw();
}

// The wrapped captions need no clearing here: wrappedCaption compares fonts and drops its lines
// when the font has changed.
void McToolBar::setFont(const QFont& f)
{
    font_ = f;
    changed("Font");
    Redraw();
}

void McToolBar::setForecolor(ColorValue v)
{
    foreColor_ = v;
    changed("ForeColor");
    Redraw();
}

void McToolBar::setButtonsPerRow_Chev(int v)
{
    perRowChev_ = v;
    changed("ButtonsPerRow_Chev");
    Resize();
}

// Only stores the choice. Which buttons go into the list is decided in Resize, so the setting
// shows with the next layout.
void McToolBar::setShowChevron(bool v)
{
    showChevron_ = v;
    changed("ShowChevron");
}

// The Button... properties work on the current button. When there is none, the getters return an
// empty, zero or false value and the setters leave at once, without a change notice or a redraw.
Picture McToolBar::ButtonIcon() const
{
    return hasCurrent() ? cur().Icon : Picture();
}

void McToolBar::setButtonIcon(Picture v)
{
    if (!hasCurrent())
        return;
    cur().Icon = std::move(v);
    changed("ButtonIcon");
    Redraw();
}

void McToolBar::setButtonsHeight(int v)
{
    buttonsHeight_ = v;
    changed("ButtonsHeight");
    Resize();
}

void McToolBar::setButtonsPerRow(int v)
{
    perRow_ = v;
    changed("ButtonsPerRow");
    Resize();
}

void McToolBar::setButtonsWidth(int v)
{
    buttonsWidth_ = v;
    changed("ButtonsWidth");
    Resize();
}

QString McToolBar::ButtonCaption() const
{
    return hasCurrent() ? cur().Caption : QString();
}

void McToolBar::setButtonCaption(const QString& v)
{
    if (!hasCurrent())
        return;
    cur().Caption = v;
    changed("ButtonCaption");
    Redraw();
}

int McToolBar::Button_Type() const
{
    return hasCurrent() ? cur().Type : 0;
}

// Any type but 0 is a separator, laid out with separatorWidth_ instead of buttonsWidth_, so the
// buttons after it move and a full layout is needed.
void McToolBar::setButton_Type(int v)
{
    if (!hasCurrent())
        return;
    cur().Type = v;
    changed("Button_Type");
    Resize();
}

void McToolBar::setButtonsSeperatorWidth(int v)
{
    separatorWidth_ = v;
    changed("ButtonsSeperatorWidth");
    Resize();
}

void McToolBar::setBackGround(Picture v)
{
    background_ = std::move(v);
    changed("BackGround");
    backgroundChanged();
    Redraw();
}

// The last button becomes the current one, ready to be filled in through the Button... properties.
// Going from 3 to 5 adds two default buttons and selects button 5; going back to 3 drops the last
// two and selects button 3.
void McToolBar::setButton_Count(int v)
{
    if (v < 1 || v == Button_Count())
        return;
    buttons_.resize(std::size_t(v));
    current_ = v;
    changed("Button_Count");
    Resize();
}

// Owners can select real buttons only: 0 (the chevron button) and -1 (none) raise error 33 like
// any other index outside the bar. Selecting the current button again costs no redraw.
void McToolBar::setButton_Index(int v)
{
    if (v < 1 || v > Button_Count())
        raiseControlError(33, QStringLiteral("Index out or range!!"));
    if (v != current_) {
        current_ = v;
        changed("Button_Index");
        Redraw();
    }
}

void McToolBar::setHoverColor(ColorValue v)
{
    hoverColor_ = v;
    changed("HoverColor");
    Redraw();
}

QString McToolBar::ButtonToolTip() const
{
    return hasCurrent() ? cur().ToolTipText : QString();
}

// No redraw: the text is not part of the bar's picture. WindowProc reads it when the hover ticks
// are up.
void McToolBar::setButtonToolTip(const QString& v)
{
    if (!hasCurrent())
        return;
    cur().ToolTipText = v;
    changed("ButtonToolTip");
}

void McToolBar::setToolTipBackCol(ColorValue v)
{
    toolTipBackCol_ = v;
    changed("ToolTipBackCol");
}

void McToolBar::setToolTipForeCol(ColorValue v)
{
    toolTipForeCol_ = v;
    changed("ToolTipForeCol");
}

void McToolBar::setTooTipStyle(int v)
{
    tooTipStyle_ = v;
    changed("TooTipStyle");
}

int McToolBar::ButtonToolTipIcon() const
{
    return hasCurrent() ? cur().ToolTipIcon : 0;
}

void McToolBar::setButtonToolTipIcon(int v)
{
    if (!hasCurrent())
        return;
    cur().ToolTipIcon = v;
    changed("ButtonToolTipIcon");
}

void McToolBar::setBackGradient(int v)
{
    backGradient_ = v;
    changed("BackGradient");
    backgroundChanged();
    Redraw();
}

void McToolBar::setBackGradientCol(ColorValue v)
{
    backGradientCol_ = v;
    changed("BackGradientCol");
    backgroundChanged();
    Redraw();
}

// The preset overwrites colours, gradients and border set earlier, so code that wants its own
// colours in a mode has to set them after the mode. Resize is used because the preset may change
// the border style and with it the buttons' positions.
void McToolBar::setButtonsMode(int v)
{
    buttonsMode_ = v;
    changed("ButtonsMode");
    ApplyModePreset(v);
    backgroundChanged();
    Resize();
}

bool McToolBar::ButtonEnabled() const
{
    return hasCurrent() && cur().Enabled;
}

void McToolBar::setButtonEnabled(bool v)
{
    if (!hasCurrent())
        return;
    cur().Enabled = v;
    changed("ButtonEnabled");
    Redraw();
}

bool McToolBar::ButtonPressed() const
{
    return hasCurrent() && cur().Pressed;
}

void McToolBar::setButtonPressed(bool v)
{
    if (!hasCurrent())
        return;
    cur().Pressed = v;
    changed("ButtonPressed");
    Redraw();
}

int McToolBar::ButtonIconAllignment() const
{
    return hasCurrent() ? cur().IconAlignment : 0;
}

void McToolBar::setButtonIconAllignment(int v)
{
    if (!hasCurrent())
        return;
    cur().IconAlignment = v;
    changed("ButtonIconAllignment");
    Redraw();
}

void McToolBar::setShowSeperator(bool v)
{
    showSeparator_ = v;
    changed("ShowSeperator");
    Redraw();
}

void McToolBar::setButtonsBackColor(ColorValue v)
{
    buttonsBackColor_ = v;
    changed("ButtonsBackColor");
    Redraw();
}

void McToolBar::setButtonsGradientCol(ColorValue v)
{
    buttonsGradientCol_ = v;
    changed("ButtonsGradientCol");
    Redraw();
}

void McToolBar::setButtonsGradient(int v)
{
    buttonsGradient_ = v;
    changed("ButtonsGradient");
    Redraw();
}

// Acts on the value 1 alone. With no hot button, or with one button left, RemoveButton changes
// nothing.
void McToolBar::setButtonRemove(int v)
{
    if (v != 1)
        return;
    RemoveButton(current_);
    if (current_ > Button_Count())
        current_ = Button_Count();
    Resize();
}

// current_ follows the button to its new place. A wrong index raises an error inside MoveButtonTo,
// before current_ is touched. The layout there has already drawn the bar with the old index, hence
// the second Redraw.
void McToolBar::setButtonMoveTo(int v)
{
    MoveButtonTo(current_, v);
    current_ = v;
    Redraw();
}

void McToolBar::setButtonInsertTo(int v)
{
    InsertButtonTo(current_, v);
    current_ = v;
    Redraw();
}

// ---------------------------------------------------------------------------------------------
// Methods

QVariant McToolBar::GetButtonValue(int ButtonIndex, int PropertyID) const
{
    // The property numbers are shared with SetButtonValue and have to stay in step with it. An
    // index outside the bar raises error 9 here, while SetButtonValue ignores it; an unknown
    // property number gives an invalid variant.
    if (ButtonIndex < 1 || ButtonIndex > Button_Count())
        raiseControlError(9, QStringLiteral("Subscript out of range"));
    const ToolBarButton& b = buttons_[std::size_t(ButtonIndex - 1)];
    switch (PropertyID) {
    case 0:
        return b.Type;
    case 1:
        return b.Caption;
    case 2:
        return b.Enabled;
    case 3:
        return QVariant::fromValue(b.Icon);
    case 4:
        return b.IconAlignment;
    case 5:
        return b.Pressed;
    case 6:
        return b.ToolTipText;
    case 7:
        return b.ToolTipIcon;
    default:
        return QVariant();
    }
}

void McToolBar::SetButtonValue(int ButtonIndex, int PropertyID, const QVariant& NewValue)
{
    // A value the button has already leaves the bar as drawn: callers such as the window's
    // layout set every tab's caption on every pass, and each redraw paints every button.
    if (ButtonIndex < 1 || ButtonIndex > Button_Count())
        return;
    ToolBarButton& b = buttons_[std::size_t(ButtonIndex - 1)];
    // This local flag hides the member function changed() inside the method: setting a value this
    // way sends no property notice.
    bool changed = false;
    auto assign = [&changed](auto& field, const auto& value) {
        if (field == value)
            return;
        field = value;
        changed = true;
    };
    bool ok = true;
    switch (PropertyID) {
    case 0: {
        const int v = NewValue.toInt(&ok);
        if (ok)
            assign(b.Type, v);
        break;
    }
    case 1:
        assign(b.Caption, NewValue.toString());
        break;
    case 2:
        if (NewValue.canConvert<bool>())
            assign(b.Enabled, NewValue.toBool());
        break;
    case 3:
        // Takes a Picture or an image; an invalid variant clears the icon, and a value of another
        // type leaves it alone.
        if (NewValue.typeId() == qMetaTypeId<Picture>())
            assign(b.Icon, NewValue.value<Picture>());
        else if (NewValue.typeId() == QMetaType::QImage)
            assign(b.Icon, pictureFromBag(NewValue, b.Icon));
        else if (!NewValue.isValid())
            assign(b.Icon, Picture());
        break;
    case 4: {
        const int v = NewValue.toInt(&ok);
        if (ok)
            assign(b.IconAlignment, v);
        break;
    }
    case 5:
        if (NewValue.canConvert<bool>())
            assign(b.Pressed, NewValue.toBool());
        break;
    case 6:
        assign(b.ToolTipText, NewValue.toString());
        break;
    case 7: {
        const int v = NewValue.toInt(&ok);
        if (ok)
            assign(b.ToolTipIcon, v);
        break;
    }
    default:
        break;
    }
    if (changed)
        Redraw();
}

// An index outside the bar, or the removal of a sole button, is ignored without an error, unlike
// in InsertButtonTo and MoveButtonTo.
void McToolBar::RemoveButton(int ButtonIndex)
{
    if (ButtonIndex < 1 || ButtonIndex > Button_Count() || Button_Count() == 1)
        return;
    buttons_.erase(buttons_.begin() + (ButtonIndex - 1));
    // The hot button may have been the last one: the index never points past the buttons.
    if (current_ > Button_Count())
        current_ = Button_Count();
    Resize();
}

// Takes a button out and puts it back so that it ends at NewIndex, with the buttons between moving
// up by one. With A B C D, moving 2 to 4 gives A C D B. Moving to the last place is valid too,
// since the insertion point is then the end of the shortened list.
void McToolBar::InsertButtonTo(int ButtonIndex, int NewIndex)
{
    if (ButtonIndex < 1 || ButtonIndex > Button_Count() || NewIndex < 1 ||
        NewIndex > Button_Count())
        raiseControlError(33, QStringLiteral("Index out or range!!"));
    // A copy, not a reference: the erase below shifts the later buttons into this slot.
    const ToolBarButton moving = buttons_[std::size_t(ButtonIndex - 1)];
    buttons_.erase(buttons_.begin() + (ButtonIndex - 1));
    buttons_.insert(buttons_.begin() + (NewIndex - 1), moving);
    Resize();
}

// Exchanges two buttons and leaves the others where they are: with A B C D, moving 2 to 4 gives A
// D C B, where InsertButtonTo would give A C D B.
void McToolBar::MoveButtonTo(int ButtonIndex, int NewIndex)
{
    if (ButtonIndex < 1 || ButtonIndex > Button_Count() || NewIndex < 1 ||
        NewIndex > Button_Count())
        raiseControlError(33, QStringLiteral("Index out or range!!"));
    std::swap(buttons_[std::size_t(ButtonIndex - 1)], buttons_[std::size_t(NewIndex - 1)]);
    Resize();
}

bool McToolBar::PaintGrayScale(Surface& dc, const Picture& picture, int lLeft, int lTop, int lWidth,
                               int lHeight)
{
    // The namespace is needed: without it the name finds this member function, which would call
    // itself without end.
    return controls::PaintGrayScale(dc, picture, lLeft, lTop, lWidth, lHeight);
}

// Sets fields directly; the caller has to announce, lay out and redraw. Fields a mode does not
// name keep their values: after going from mode 5 to mode 3, buttonsBackColor_ is still the
// 14807794 that mode 5 set. An unknown mode changes nothing.
void McToolBar::ApplyModePreset(int mode)
{
    switch (mode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        backColor_ = forms::vbButtonFace;
        buttonsGradient_ = 0;
        backGradient_ = 0;
        borderStyle_ = (mode == 2 || mode == 3) ? 1 : 0;
        if (mode == 4)
            hoverColor_ = 0xFF8080;
        break;
    case 5:
    case 7:
        backColor_ = forms::vbButtonFace;
        buttonsBackColor_ = 14807794;
        buttonsGradientCol_ = forms::vbWhite;
        buttonsGradient_ = 3;
        backGradient_ = 0;
        borderStyle_ = 0;
        hoverColor_ = 8438015;
        break;
    case 6:
        backColor_ = forms::vbButtonFace;
        buttonsBackColor_ = 0x80000004;
        buttonsGradientCol_ = forms::vbButtonFace;
        buttonsGradient_ = 3;
        backGradient_ = 0;
        borderStyle_ = 1;
        hoverColor_ = 0x800000;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

QPoint McToolBar::ButtonPosition(int n, bool chevron) const
{
    // Adds up the cells before button n, starting a new row after every r of them. With 3 per row,
    // cells of 32 by 32 and a border, button 5 starts from 2, 5, wraps after the third cell to 2,
    // 37 and ends at 34, 37. HitTest makes the same walk, so the two have to be changed together.
    const int r = chevron ? perRowChev_ : perRow_;
    const QPoint origin = (chevron || borderStyle_ != 0) ? QPoint(2, 5) : QPoint(0, 0);
    int left = origin.x(), top = origin.y();
    for (int k = 1; k <= n - 1; ++k) {
        // For the list, k counts places in the list and not button numbers, so no type may be
        // looked up with it. None is needed: Resize puts only buttons of type 0 there.
        const bool separator =
            !chevron && k <= Button_Count() && buttons_[std::size_t(k - 1)].Type != 0;
        left += separator ? separatorWidth_ : buttonsWidth_;
        // A row length of 0 would divide by zero: all buttons then stay in one row.
        if (r != 0 && k % r == 0) {
            top += buttonsHeight_;
            left = origin.x();
        }
    }
    return QPoint(left, top);
}

int McToolBar::HitTest(float x, float y, bool chevron) const
{
    // Gives the place of the cell under the point, or -1. The comparisons are strict, so a point
    // exactly on a cell's edge belongs to no cell. For the list the result can be larger than the
    // number of its entries, since the loop runs over all buttons; boxMouseMove checks for that.
    const int r = chevron ? perRowChev_ : perRow_;
    const QPoint origin = (chevron || borderStyle_ != 0) ? QPoint(2, 5) : QPoint(0, 0);
    int left = origin.x(), top = origin.y();
    for (int place = 1; place <= Button_Count(); ++place) {
        const bool separator = !chevron && buttons_[std::size_t(place - 1)].Type != 0;
        const int w = separator ? separatorWidth_ : buttonsWidth_;
        if (left < x && x < left + w && top < y && y < top + buttonsHeight_)
            return place;
        left += w;
        if (r != 0 && place % r == 0) {
            top += buttonsHeight_;
            left = origin.x();
        }
    }
    return -1;
}

void McToolBar::Resize()
{
    if (Button_Count() == 0)
        return;
    // Setting the height below makes the control report a size change; the flag keeps sizeChanged
    // from starting a second layout inside this one.
    inResize_ = true;
    const int h = buttonsHeight_;
    const int w = buttonsWidth_;
    // A bar of one button per row keeps the height its owner gave it; a row length of 0 leaves
    // the height as it is instead of dividing by zero.
    if (perRow_ != 1 && perRow_ != 0) {
        // Rounds up to whole rows: 7 buttons at 3 per row give (7 - 1) / 3 + 1 = 3 rows, and 3
        // buttons give 1. With buttons 32 high and a border the bar becomes 32 * 3 + 7 = 103
        // pixels high.
        const int rows = (Button_Count() - 1) / perRow_ + 1;
        const int height = h * rows + (borderStyle_ != 0 ? 7 : 0);
        if (height != pixelHeight())
            Control::setHeight(Container()->pixelsToHeight(std::max(height, 0)));
    }
    chevronSet_.clear();
    const int scaleWidth = pixelWidth();
    for (int n = 1; n <= Button_Count(); ++n) {
        ToolBarButton& b = buttons_[std::size_t(n - 1)];
        QPoint pos = ButtonPosition(n, false);
        // The 12 pixels at the right are kept for the chevron button. In a bar 100 wide with
        // buttons 32 wide, the third button would end at 96, past 88, and goes to the list.
        // Separators stay on the bar, and at design time no button moves.
        if (pos.x() + w > scaleWidth - 12 && b.Type == 0 && showChevron_ && userMode_) {
            chevronSet_.push_back(n);
            // The entry just added makes the list's size its own 1-based place. Left and Top of
            // such a button are therefore positions in the list window, not on the bar.
            pos = ButtonPosition(int(chevronSet_.size()), true);
            b.InChevron = true;
        } else {
            b.InChevron = false;
        }
        b.Left = pos.x();
        b.Top = pos.y();
    }
    const int k = int(chevronSet_.size());
    if (k > 0 && picChevron_ && perRowChev_ != 0) {
        // Five buttons of 32 by 32 at 3 per row need 3 * 32 + 4 = 100 by 2 * 32 + 7 = 71 pixels.
        // The extra 4 and 7 are the room around the buttons, which start at 2, 5.
        picChevron_->resize(std::min(k, perRowChev_) * w + 4, ((k - 1) / perRowChev_ + 1) * h + 7);
    }
    backgroundPainted_ = false;
    picMain_->setGeometry(0, 0, std::max(pixelWidth(), 1), std::max(pixelHeight(), 1));
    inResize_ = false;
    Redraw();
}

// A new size given from outside can change which buttons fit, so it leads to a full layout.
void McToolBar::sizeChanged()
{
    UserControl::sizeChanged();
    if (!inResize_)
        Resize();
}

void McToolBar::retire()
{
    // An unloaded bar takes its open chevron list with it.
    hideChevron();
    UserControl::retire();
}

void McToolBar::copyDesignFrom(const forms::ControlBase& other)
{
    UserControl::copyDesignFrom(other);
    copySavedSettings(*this, other);
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool McToolBar::pressedLook(int n) const
{
    // The hot button looks pressed while the mouse button is down; one whose own Pressed is set
    // looks pressed in either case. n has to be a real button, as 0 would index before the first.
    const ToolBarButton& b = buttons_[std::size_t(n - 1)];
    return (n == current_ && !b.Pressed) ? mouseDown_ : b.Pressed;
}

// Holds may nest: the count has to reach 0 before the waiting redraw is made, once, however many
// were asked for meanwhile. A release without a hold does nothing.
void McToolBar::releaseRedraw()
{
    if (redrawHolds_ > 0 && --redrawHolds_ == 0 && redrawPending_) {
        redrawPending_ = false;
        Redraw();
    }
}

void McToolBar::Redraw()
{
    // Whatever draws the bar, or queues a redraw, also covers the button let up by boxMouseUp;
    // drawOwedRelease then has nothing left to draw.
    releaseDrawOwed_ = false;
    if (redrawHolds_ > 0) {
        redrawPending_ = true;
        return;
    }
    ToolbarBox* box = picDraw_ ? picDraw_ : picMain_;
    if (!box || box->width() < 1 || box->height() < 1)
        return;
    const bool onList = box == picChevron_;
    // A window's bars are made hidden and are set up, filled and laid out before the window shows
    // them, each change a redraw of the whole bar. A hidden bar's picture is not seen: the redraw
    // waits, and the bar is drawn once when shown (visibleChanged), as it then is.
    if (!onList && !Visible()) {
        redrawPending_ = true;
        drawnValid_ = false;
        return;
    }
    if (!onList)
        redrawPending_ = false;
    // A true result ends the redraw here, and the background, frame and buttons below are not
    // drawn again. The list is excluded and is drawn in full.
    if (!onList && RedrawChangedOnly(box))
        return;
    drawnValid_ = false;
    if (box->image.size() != box->size()) {
        box->image = QImage(box->size(), QImage::Format_RGB32);
    }
    Surface dc(&box->image);
    box->setFont(font_);
    // The bar and the list keep separate backgrounds but share the one flag backgroundPainted_.
    // Filling one empties the other below, so that the flag cannot vouch for a picture that is out
    // of date.
    QImage& kept = onList ? keptList_ : keptMain_;
    if (backgroundPainted_ && !kept.isNull() && kept.size() == box->image.size()) {
        copyPixels(kept, box->image);
    } else {
        dc.fill(TranslateColor(backColor_));
        // A gradient takes precedence over a background picture: the picture is tiled only while
        // backGradient_ is 0. The plain fill before it covers what neither of them paints.
        if (backGradient_ == 0 && !background_.isNothing()) {
            TileBackground(background_, dc, 0, 0, box->width(), box->height());
        } else if (backGradient_ != 0) {
            PaintFaceGradient(dc, 0, 0, box->width(), box->height(), backColor_, backGradientCol_,
                              backGradient_);
            if (buttonsMode_ == 7 && HasModeSevenFace())
                FillBackGradient(dc, 0, 0, box->width(), box->height(), backColor_,
                                 backGradientCol_, backGradient_);
        }
        // Taken before the frame and the buttons are drawn, so that the kept picture holds the
        // background alone and can go under any later state of the buttons.
        kept = box->image;
        (onList ? keptMain_ : keptList_) = QImage();
        backgroundPainted_ = true;
    }
    DrawFrame(dc, box, onList);
    if (!onList) {
        std::vector<QRect> inks(std::size_t(Button_Count()) + 1);
        for (int n = 1; n <= Button_Count(); ++n)
            inks[std::size_t(n)] = DrawElement(dc, n);
        // The chevron button is drawn after the others and has slot 0 in the list of drawn areas.
        // When pressed it opens the list from inside this call, which runs a nested Redraw for the
        // list's box.
        inks[0] = DrawElement(dc, 0);
        dc.flush();
        RememberLooks(box, inks);
    } else {
        for (int n : chevronSet_) {
            // chevronSet_ is renewed in Resize, after the buttons themselves have changed, so
            // until then an entry can point past the last button.
            if (n < 1 || n > Button_Count())
                continue;
            const ToolBarButton& b = buttons_[std::size_t(n - 1)];
            DrawButton(dc, n, b.Icon, b.Caption, pressedLook(n), b.Enabled);
        }
    }
    box->update();
}

// The list has a raised frame whatever the border style. On the bar, style 1 is raised and 2 is
// sunken; other values draw no frame, though Resize and ButtonPosition still leave room for one
// when the style is not 0.
void McToolBar::DrawFrame(Surface& dc, const ToolbarBox* box, bool onList)
{
    if (onList || borderStyle_ == 1)
        Draw3DFrame(dc, backColor_, 0, 0, box->width(), box->height(), false, 0);
    else if (borderStyle_ == 2)
        Draw3DFrame(dc, backColor_, 0, 0, box->width(), box->height(), true, 0);
}

// Returns the area that was drawn on, which may reach beyond the button's cell, or an empty one
// when nothing was drawn. Redraw hands these areas to RememberLooks.
QRect McToolBar::DrawElement(Surface& dc, int n)
{
    if (n == 0)
        return chevronSet_.empty() ? QRect()
                                   : DrawButton(dc, 0, Picture(), QString(QChar(187)),
                                                current_ == 0 && mouseDown_, true);
    const ToolBarButton& b = buttons_[std::size_t(n - 1)];
    if (b.InChevron)
        return QRect();
    if (b.Type != 0) {
        DrawSeparator(dc, n);
        // Its two lines run from 2 px below the top to 4 px above the bottom, in the middle: a
        // cell too small for that gets them outside.
        const QRect cell = lookOf(n).rect;
        return separatorWidth_ >= 4 && buttonsHeight_ >= 7 ? cell : cell.adjusted(-2, -4, 2, 4);
    }
    return DrawButton(dc, n, b.Icon, b.Caption, pressedLook(n), b.Enabled);
}

// Works in three steps: the cell's place, the face for the mode, then icon and caption by
// alignment. The mode also sets how the icon is moved and how large the face is for the last step.
// Index 0 is the chevron button, which has no entry in buttons_.
QRect McToolBar::DrawButton(Surface& dc, int n, const Picture& icon, const QString& caption,
                            bool pressed, bool enabled)
{
    // A disabled bar greys out all its buttons without changing their own Enabled values.
    if (!enabled_)
        enabled = false;
    const int H = buttonsHeight_;
    int x, y, w, alignment;
    if (n > 0) {
        const ToolBarButton& b = buttons_[std::size_t(n - 1)];
        x = b.Left;
        y = b.Top;
        w = buttonsWidth_;
        alignment = b.IconAlignment;
    } else {
        // The chevron button stands in the 12 pixels that Resize keeps free at the right: in a bar
        // 100 wide it runs from 88 for 10 pixels, in the bottom row.
        x = rnd(pixelWidth() - 12);
        y = pixelHeight() - H - (borderStyle_ == 0 ? 0 : 2);
        w = 10;
        alignment = 0;
    }
    const bool hasIcon = !icon.isNothing();
    // The icon's band has 10 pixels more than the icon, so a 16 pixel icon takes 26 and the
    // caption gets the rest of the face. Without an icon the band is 0 and the caption has the
    // whole face.
    const int ih = hasIcon ? rnd(icon.heightPixels() + 10) : 0;
    const int iw = hasIcon ? rnd(icon.widthPixels() + 10) : 0;
    bool c = n == current_;
    const bool p = pressed;
    // s moves the icon right and down by one pixel when pressed; the caption does not move. o,
    // when not 0, makes DrawIcon draw a raised icon over a shadow. fw and fh are the face's size,
    // one pixel less than the cell in the modes whose faces are drawn smaller.
    int s = 0, o = 0, fw = w, fh = H;
    switch (buttonsMode_) {
    case 0:
        if (c || p)
            Draw3DFrame(dc, buttonsBackColor_, x, y, w, H, p, 0);
        s = p ? 1 : 0;
        break;
    case 1:
    case 2:
    case 3:
        Draw3DFrame(dc, buttonsBackColor_, x, y, w, H, p, buttonsMode_ - 1);
        s = p ? 1 : 0;
        break;
    case 4:
        if (c || p)
            DrawHoverBox(dc, hoverColor_, x + 1, y + 1, w - 2, H - 2, p);
        fw = w - 1;
        fh = H - 1;
        o = (c && !p) ? 1 : 0;
        break;
    case 5:
        DrawFace5(dc, x, y, w - 1, H - 1, c, p);
        fw = w - 1;
        fh = H - 1;
        o = (c && !p) ? 1 : 0;
        break;
    case 6:
        DrawFace6(dc, x, y, w - 1, H - 1, c, p);
        fw = w - 1;
        fh = H - 1;
        s = p ? 1 : 0;
        break;
    case 7:
        if (!HasModeSevenFace())
            break;
        // Takes c by reference and may clear it, in which case the line that sets o below leaves
        // the icon flat as well.
        DrawFace7(dc, x, y, w - 1, H - 1, c, p);
        fw = w - 1;
        fh = H - 1;
        o = c ? 1 : 0;
        break;
    default:
        break;
    }
    const int state = enabled ? 1 : 0;
    // The frames and faces above stay in the cell; the picture and the caption may not.
    QRect ink(x, y, w, H);
    // 0 puts the icon above the caption, 1 below, 2 to its left and 3 to its right; 4 centres both
    // over each other in the whole face. Any other value draws neither.
    switch (alignment) {
    case 0:
        if (hasIcon)
            ink |= DrawIcon(dc, icon, x + s, y + s, fw, ih, state, o);
        ink |= DrawCaption(dc, caption, x, y + ih, fw, fh - ih, enabled, 1);
        break;
    case 1:
        if (hasIcon)
            ink |= DrawIcon(dc, icon, x + s, y + s + fh - ih, fw, ih, state, o);
        ink |= DrawCaption(dc, caption, x, y, fw, fh - ih, enabled, -1);
        break;
    case 2:
        if (hasIcon)
            ink |= DrawIcon(dc, icon, x + s, y + s, iw, fh, state, o);
        ink |= DrawCaption(dc, caption + QLatin1Char(' '), x + iw, y, fw - iw, fh, enabled, 0);
        break;
    case 3:
        if (hasIcon)
            ink |= DrawIcon(dc, icon, x + s + fw - iw, y + s, iw, fh, state, o);
        ink |= DrawCaption(dc, QLatin1Char(' ') + caption, x, y, fw - iw, fh, enabled, 0);
        break;
    case 4:
        if (hasIcon)
            ink |= DrawIcon(dc, icon, x + s, y + s, fw, fh, state, o);
        ink |= DrawCaption(dc, caption, x, y, fw, fh, enabled, 0);
        break;
    default:
        break;
    }
    if (!userMode_)
        DesignMarker(dc, x, y, n);
    // A pressed chevron button opens the list while the bar is being drawn. showChevron switches
    // picDraw_ and redraws, so the kept background is dropped first to have the list's own painted
    // fresh. The nested drawing handles numbers from 1 up and so does not come back here.
    if (n == 0 && p) {
        backgroundPainted_ = false;
        keptList_ = QImage();
        showChevron();
    }
    return ink;
}

// Style 0 draws one line per side, other styles two. Sunken swaps the light and dark sides. In the
// two-line styles the black outer line is at the top left when sunken or in style 1, else at the
// bottom right. DrawButton passes the mode less 1, so modes 1 to 3 use styles 0 to 2.
void McToolBar::Draw3DFrame(Surface& dc, ColorValue c, int x, int y, int w, int h, bool sunken,
                            int style)
{
    const ColorValue light = MixColors(c, forms::vbWhite, 128);
    const ColorValue dark = MixColors(c, forms::vbBlack, 128);
    const ColorValue innerTL = sunken ? dark : light;
    const ColorValue innerBR = sunken ? light : dark;
    const ColorValue plain = TranslateColor(c);
    const ColorValue outerTL = (sunken || style == 1) ? forms::vbBlack : plain;
    const ColorValue outerBR = (sunken || style == 1) ? plain : forms::vbBlack;
    const int x2 = x + w - 1, y2 = y + h - 1;
    if (style != 0) {
        dc.line(x, y, x2, y, outerTL);
        dc.line(x, y, x, y2, outerTL);
        dc.line(x2, y, x2, y + h, outerBR);
        dc.line(x, y2, x + w, y2, outerBR);
        dc.line(x + 1, y + 1, x + w - 2, y + 1, innerTL);
        dc.line(x + 1, y + 1, x + 1, y + h - 2, innerTL);
        dc.line(x + w - 2, y + 1, x + w - 2, y + h - 1, innerBR);
        dc.line(x + 1, y + h - 2, x + w - 1, y + h - 2, innerBR);
    } else {
        dc.line(x, y, x2, y, innerTL);
        dc.line(x, y, x, y2, innerTL);
        dc.line(x2, y, x2, y + h, innerBR);
        dc.line(x, y2, x + w, y2, innerBR);
    }
    const int a = style == 0 ? 1 : 2;
    // The frame around a whole box is drawn at 0, 0 and must not cover the background inside it.
    // The test also leaves out the fill for a button whose left or top is 0, as in the first row
    // of a bar without a border.
    if (x != 0 && y != 0)
        PaintFaceGradient(dc, x + a, y + a, w - a - 1, h - a - 2, buttonsBackColor_,
                          buttonsGradientCol_, buttonsGradient_);
}

void McToolBar::DrawHoverBox(Surface& dc, ColorValue c, int x, int y, int w, int h, bool pressed)
{
    const ColorValue pen = MixColors(c, forms::vbBlack, 128);
    const ColorValue brush = pressed ? TranslateColor(c) : MixColors(c, forms::vbWhite, 128);
    dc.rectangle(x, y, x + w - 1, y + h - 1, pen, brush);
}

// The overridable step through which the background, the 3D frames and the faces of modes 5 and 6
// get their gradients. Mode 7 calls FillBackGradient directly and is not affected by an override.
void McToolBar::PaintFaceGradient(Surface& dc, int x, int y, int w, int h, ColorValue c1,
                                  ColorValue c2, int type)
{
    FillButtonGradient(dc, x, y, w, h, c1, c2, type);
}

void McToolBar::DrawFace5(Surface& dc, int x, int y, int w, int h, bool c, bool p)
{
    const ColorValue brush = (c && !p)  ? TranslateColor(hoverColor_)
                             : (c && p) ? MixColors(0x0000FF, forms::vbWhite, 128)
                                        : TranslateColor(buttonsBackColor_);
    // The inside is painted smaller by e on each side, so the brush colour stays visible as a
    // ring; the hot button's ring is one pixel wider.
    const int e = c ? 3 : 2;
    dc.roundRect(x, y, x + w, y + h, 6, 6, MixColors(buttonsBackColor_, forms::vbBlack, 128),
                 brush);
    if (p) {
        const ColorValue f = BlendColors(forms::vbButtonFace, forms::vbWhite, 50);
        // Both ends have the same colour, which gives a pressed button an even inside whatever
        // gradient type is set. The hot button below uses type 2 regardless of buttonsGradient_.
        PaintFaceGradient(dc, x + e, y + e, w - 2 * e, h - 2 * e, f, f, buttonsGradient_);
    } else if (c) {
        PaintFaceGradient(dc, x + e, y + e, w - 2 * e, h - 2 * e, buttonsBackColor_,
                          buttonsGradientCol_, 2);
    } else {
        PaintFaceGradient(dc, x + e, y + e, w - 2 * e, h - 2 * e, buttonsBackColor_,
                          buttonsGradientCol_, buttonsGradient_);
    }
}

void McToolBar::DrawFace6(Surface& dc, int x, int y, int w, int h, bool c, bool p)
{
    const bool hot = c && !p;
    const ColorValue brush = TranslateColor(hot ? hoverColor_ : buttonsBackColor_);
    const int e = hot ? 3 : 2;
    dc.roundRect(x, y, x + w, y + h, 6, 6, MixColors(buttonsBackColor_, forms::vbBlack, 128),
                 brush);
    if (p)
        PaintFaceGradient(dc, x + e, y + e, w - 2 * e, h - 2 * e, buttonsBackColor_,
                          buttonsBackColor_, buttonsGradient_);
    else
        PaintFaceGradient(dc, x + 1, y + e, w - 2, h - 2 * e,
                          c ? buttonsGradientCol_ : buttonsBackColor_, buttonsGradientCol_,
                          buttonsGradient_);
}

void McToolBar::DrawFace7(Surface& dc, int x, int y, int w, int h, bool& c, bool p)
{
    const ThemeState& t = themeState();
    const bool pressedIsHover = t.TabsPressedIsHover == QLatin1String("x");
    const ColorValue pen = (pressedIsHover && p)
                               ? MixColors(hoverColor_, forms::vbBlack, 128)
                               : MixColors(buttonsBackColor_, forms::vbBlack, 128);
    // While this mark is set the hot button is drawn like the others. WindowProc clears it at the
    // next mouse move message, so after a change of tabs the hover look waits until the pointer
    // moves.
    if (t.TabButtonsChanged == QLatin1String("x"))
        c = false;
    int e = 2;
    ColorValue brush;
    if (c) {
        brush = TranslateColor(hoverColor_);
        e = 3;
    } else {
        brush = TranslateColor((pressedIsHover && p) ? hoverColor_ : buttonsBackColor_);
    }
    dc.roundRect(x, y, x + w, y + h, 6, 6, pen, brush);
    if (p) {
        if (!t.TabsPressedIsHover.isEmpty())
            FillBackGradient(dc, x + e, y + e, w - 2 * e, h - 2 * e, hoverColor_, forms::vbWhite,
                             buttonsGradient_);
        else
            FillBackGradient(dc, x + e, y + e, w - 2 * e, h - 2 * e, buttonsBackColor_,
                             buttonsBackColor_, buttonsGradient_);
    } else {
        FillBackGradient(dc, x + e, y + e, w - 2 * e, h - 2 * e, buttonsBackColor_,
                         buttonsGradientCol_, buttonsGradient_);
    }
}

void McToolBar::DrawSeparator(Surface& dc, int n)
{
    const ToolBarButton& b = buttons_[std::size_t(n - 1)];
    if (showSeparator_) {
        // The dark line is in the middle with the light one right beside it: a separator 10 wide
        // at 34 gets them at 39 and 40. With showSeparator_ off the gap stays and only the lines
        // are missing.
        const int x = rnd(b.Left + separatorWidth_ / 2.0);
        dc.line(x, b.Top + 2, x, b.Top + buttonsHeight_ - 4,
                MixColors(backColor_, forms::vbBlack, 128));
        dc.line(x + 1, b.Top + 2, x + 1, b.Top + buttonsHeight_ - 4,
                MixColors(backColor_, forms::vbWhite, 128));
    }
    DesignMarker(dc, b.Left, b.Top, n);
}

// At design time writes each button's number in its corner and, in modes 0, 2 and 3, a strip along
// the top of the selected one. The test for n of at least 1 keeps the chevron button's 0 from
// indexing before the first button.
void McToolBar::DesignMarker(Surface& dc, int x, int y, int n)
{
    if (userMode_)
        return;
    const QFontMetrics fm(font_);
    dc.drawText(QRect(x, y + 2, 40, fm.height()), Qt::AlignLeft | Qt::AlignTop, QString::number(n),
                TranslateColor(foreColor_), font_);
    if (n == current_ && (buttonsMode_ == 0 || buttonsMode_ == 2 || buttonsMode_ == 3)) {
        const bool separator = n >= 1 && buttons_[std::size_t(n - 1)].Type != 0;
        const int w = separator ? separatorWidth_ : buttonsWidth_;
        dc.fillRect(x + 1, y + 1, x + w - 2, y + 4, TranslateColor(foreColor_));
    }
}

QRect McToolBar::DrawIcon(Surface& dc, const Picture& picture, int left, int top, int width,
                          int height, int state, int offset)
{
    if (picture.isNothing())
        return QRect();
    const int iw = picture.widthPixels(), ih = picture.heightPixels();
    // Centres the picture at its own size; it is not scaled to the area. A 16 pixel icon in an
    // area 31 wide at 2 comes out at 2 + 7.5, rounded to 10.
    const int px = rnd(left + (width - iw) / 2.0);
    const int py = rnd(top + (height - ih) / 2.0);
    const QRect ink =
        QRect(px, py, iw, ih)
            .adjusted(-std::abs(offset), -std::abs(offset), std::abs(offset), std::abs(offset));
    if (state == 0) {
        controls::PaintGrayScale(dc, picture, px, py, iw, ih);
    } else if (offset != 0) {
        // The shadow goes first, so that the icon covers it. With px 10 and offset 1 the shadow is
        // at 11 and the icon at 9, which makes it look lifted; the returned area is widened by the
        // offset on all sides to hold both. A disabled icon is drawn grey and flat.
        DrawMonoImage(dc, picture, px + offset, py + offset, iw, ih);
        dc.drawImage(px - offset, py - offset, picture.image(), iw, ih);
    } else {
        dc.drawImage(px, py, picture.image(), iw, ih);
    }
    return ink;
}

QStringList McToolBar::wrappedCaption(const QString& text, int width, const QFontMetrics& fm)
{
    // A redraw draws the same captions again (a tab switch draws two buttons whose captions did
    // not change): the lines of a caption are measured once per text, width and font.
    if (wrapFont_ != font_) {
        wrapFont_ = font_;
        wrapped_.clear();
    }
    // The width is all digits, so the first bar ends it and two different pairs of width and text
    // cannot give the same key, even when a caption contains a bar itself.
    const QString key = QString::number(width) + QLatin1Char('|') + text;
    if (const auto it = wrapped_.constFind(key); it != wrapped_.cend())
        return it.value();
    const QStringList lines = WrapCaption(text, width, fm);
    // Captions come and go with the pages: the cache is kept to a few screens' worth.
    if (wrapped_.size() >= 256)
        wrapped_.clear();
    wrapped_.insert(key, lines);
    return lines;
}

QRect McToolBar::DrawCaption(Surface& dc, const QString& text, int left, int top, int width,
                             int height, bool enabled, int extra)
{
    const QFontMetrics fm(font_);
    const int lineHeight = fm.boundingRect(QStringLiteral("A")).height() > 0 ? fm.height() : 0;
    const QStringList lines = wrappedCaption(text, width - 5, fm);
    // Captions take several lines only with 1 or 3 buttons per row; otherwise just the first
    // wrapped line is drawn.
    const int n = (perRow_ == 1 || perRow_ == 3) ? int(lines.size()) : 1;
    // Centres n + extra lines in the area, so 1 lifts the text by half a line and -1 lowers it by
    // half. For one line of 13 pixels under an icon, in the 6 pixels left of a 32 pixel face, the
    // top is 26 + (6 - 26) / 2 = 16.
    int lineTop = rnd(top + (height - lineHeight * (n + extra)) / 2.0);
    const ColorValue colour = TranslateColor(enabled ? foreColor_ : forms::vbGrayText);
    QRect ink;
    for (int i = 0; i < n && i < lines.size(); ++i) {
        // The text box reaches down to the bottom of the surface, so a caption too tall for its
        // area is not cut off there. That is why the drawn area is collected line by line and
        // returned.
        const QRect box(left, lineTop, width, dc.height() - lineTop);
        if (!lines[i].isEmpty() && !box.isEmpty())
            ink |= QRect(left, lineTop, width, std::max(lineHeight, fm.height()));
        dc.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, lines[i], colour,
                    font_);
        lineTop += lineHeight;
    }
    return ink;
}

// ---------------------------------------------------------------------------------------------
// Chevron list and tooltips

void McToolBar::createChevron()
{
    // Reading the properties a second time keeps the list that exists.
    if (picChevron_)
        return;
    // No parent: the list is a window of its own that can lie outside the form, and the destructor
    // has to delete it. It shares the bar's mouse handlers, which tell the two boxes apart by the
    // pointer they are given.
    auto* list = new ToolbarBox(nullptr);
    list->setObjectName(QStringLiteral("picChevron"));
    list->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    list->moveButtonMarker = 999;
    list->onMouseMove = [this](ToolbarBox* b, int btn, int sh, float x, float y) {
        boxMouseMove(b, btn, sh, x, y);
    };
    list->onMouseDown = [this](ToolbarBox* b, int btn, int sh, float x, float y) {
        boxMouseDown(b, btn, sh, x, y);
    };
    list->onMouseUp = [this](ToolbarBox* b, int btn, int sh, float x, float y) {
        boxMouseUp(b, btn, sh, x, y);
    };
    list->onClick = [this](ToolbarBox* b) { boxClick(b); };
    list->onReleaseEnds = [this] { drawOwedRelease(); };
    list->onDblClick = [this](ToolbarBox* b) { boxDblClick(b); };
    picChevron_ = list;
}

bool McToolBar::chevronVisible() const
{
    return picChevron_ && picChevron_->isVisible();
}

int McToolBar::chevronLeft() const
{
    return chevronSet_.empty() ? -1 : rnd(pixelWidth() - 12);
}

void McToolBar::showChevron()
{
    if (!picChevron_)
        return;
    const QPoint topRight = widget()->mapToGlobal(QPoint(pixelWidth(), pixelHeight()));
    // Sets the list under the bar, right edges in line and one pixel below. This relies on the
    // width that Resize gave the list.
    picChevron_->move(topRight.x() - picChevron_->width(), topRight.y() + 1);
    picChevron_->show();
    // Switched before Redraw, so that the list is painted and not the bar. From here the bar's own
    // release and click are ignored until the pointer moves over it again.
    picDraw_ = picChevron_;
    Redraw();
    picChevron_->raise();
}

// picDraw_ goes back to the bar even if the list was hidden already; otherwise Redraw would go on
// painting a window nobody sees.
void McToolBar::hideChevron()
{
    if (picChevron_ && picChevron_->isVisible())
        picChevron_->hide();
    if (picDraw_ == picChevron_)
        picDraw_ = picMain_;
}

void McToolBar::resetToolTip()
{
    picMain_->setToolTip(perRow_ == 1 ? QString() : QString::fromLatin1(kDropHint));
}

// ---------------------------------------------------------------------------------------------
// Mouse

void McToolBar::boxMouseMove(ToolbarBox* box, int button, int shift, float x, float y)
{
    // n becomes -1 for nothing, 0 for the chevron button or a button's number. The box the event
    // came from becomes picDraw_ first, so the redraw below goes to the window under the pointer.
    int n = -1;
    bool toStep4 = false;
    const bool overList = box == picChevron_;
    if (overList) {
        picDraw_ = picChevron_;
        const int p = HitTest(x, y, true);
        // Over the list's border or an empty place the hot button stays as it is, and the move is
        // still reported for it.
        if (p < 1 || p > int(chevronSet_.size())) {
            if (current_ > 0)
                MouseMove.raise(current_, button, shift, x, y);
            return;
        }
        n = chevronSet_[std::size_t(p - 1)];
    } else {
        picDraw_ = picMain_;
        // The chevron button's corner is tested before the buttons. In a bar 100 wide and 39 high
        // with buttons 32 high it is the area right of 88 and below 7. It skips the checks that
        // follow, which apply to real buttons.
        if (!chevronSet_.empty() && x > pixelWidth() - 12 && y > pixelHeight() - buttonsHeight_) {
            n = 0;
            toStep4 = true;
        } else {
            n = HitTest(x, y, false);
        }
    }
    if (!toStep4) {
        // A width of 0 would divide by zero: the column test is skipped then.
        const bool pastRow = buttonsWidth_ != 0 && int(x / buttonsWidth_) >= perRow_;
        // A point right of the last column hits nothing: at 32 per button and 3 per row that
        // starts at 96. HitTest walks over all buttons, including those moved to the list, so on
        // the bar the latter have to be turned away here.
        if (pastRow || n < 1 || n > Button_Count() || !buttons_[std::size_t(n - 1)].Enabled ||
            buttons_[std::size_t(n - 1)].Type == 1 ||
            (!overList && buttons_[std::size_t(n - 1)].InChevron)) {
            n = -1;
            box->unsetCursor();
        } else {
            box->setCursor(Qt::PointingHandCursor);
        }
    }
    // Drawing and Hover happen once per change of the hot button, while MouseMove below is raised
    // for each move over a button. Moving onto a button of the bar itself closes an open list.
    if (n != current_) {
        current_ = n;
        Redraw();
        if (n > 0) {
            if (chevronVisible() && picDraw_ == picMain_ && !buttons_[std::size_t(n - 1)].InChevron)
                hideChevron();
            Hover.raise(n);
        }
    }
    if (current_ > 0)
        MouseMove.raise(current_, button, shift, x, y);
}

void McToolBar::boxMouseDown(ToolbarBox* box, int button, int shift, float x, float y)
{
    // The button pressed is the one under the pointer, even when no move came first: after a
    // drop onto the bar (the drag takes the moves) or after code chose a button (Button_Count,
    // Button_Index), the hot button would otherwise be a stale one.
    boxMouseMove(box, button, shift, x, y);
    // The chevron button (0) passes this test: its redraw shows it pressed, and DrawButton then
    // opens the list. MouseDown is raised for real buttons only.
    if (box != picDraw_ || current_ == -1)
        return;
    mouseDown_ = true;
    Redraw();
    if (current_ > 0)
        MouseDown.raise(current_, button, shift, x, y);
}

void McToolBar::boxMouseUp(ToolbarBox* box, int button, int shift, float x, float y)
{
    // When the press has just opened the list, picDraw_ is the list and the release on the bar is
    // not handled.
    if (box != picDraw_)
        return;
    mouseDown_ = false;
    // A release that makes a click lets its button up, and the click usually changes the
    // buttons again (a tab button becomes the pressed one, and the click's owner draws the bar):
    // the button let up is drawn after the click, once, unless something draws the bar first.
    if (current_ > 0 && box->clickFollows())
        releaseDrawOwed_ = true;
    else if (current_ != -1)
        Redraw();
    // Raised with current_ as it stands, so unlike in the other mouse events the number can be 0
    // or -1.
    MouseUp.raise(current_, button, shift, x, y);
}

// Runs after the click's handlers. If one of them had the bar redrawn, Redraw has cleared the flag
// and nothing is drawn twice.
void McToolBar::drawOwedRelease()
{
    if (!releaseDrawOwed_)
        return;
    releaseDrawOwed_ = false;
    Redraw();
}

void McToolBar::boxClick(ToolbarBox* box)
{
    if (box != picDraw_)
        return;
    if (current_ > 0)
        Click.raise(current_);
}

// Stands in for the second press, which does not arrive as one: the button looks pressed until
// boxMouseUp lets it up. DblClick is raised, MouseDown is not.
void McToolBar::boxDblClick(ToolbarBox* box)
{
    if (box != picDraw_)
        return;
    mouseDown_ = true;
    Redraw();
    if (current_ > 0)
        DblClick.raise(current_);
}

long McToolBar::MsgResponse() const
{
    const UINT m = CurrentMessage();
    for (UINT a : kToolbarMessages)
        if (a == m)
            return 2;
    return 0;
}

LRESULT McToolBar::WindowProc(HWND hwnd, UINT iMsg, WPARAM, LPARAM lParam)
{
    switch (iMsg) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_WINDOWPOSCHANGING:
        // The list is placed in screen coordinates when it opens and does not follow the bar, so
        // it is closed when the bar moves or changes size.
        hideChevron();
        break;
    case WM_TIMER:
        ticks_ += 1;
        // Each real mouse move sets the count back to 0, so the fifth tick means the pointer has
        // rested. The timer is stopped there and starts again with the next move. A hot button
        // without a tooltip text leaves the tooltip as it was.
        if (ticks_ == 5) {
            KillTimer(hwnd, 1);
            if (mouseInside_) {
                if (!hasCurrent())
                    resetToolTip();
                else if (!cur().ToolTipText.isEmpty())
                    picMain_->setToolTip(cur().ToolTipText);
            }
        }
        break;
    case WM_MOUSEMOVE: {
        themeState().TabButtonsChanged.clear();
        const int x = LoWord(lParam), y = HiWord(lParam);
        // Windows also sends move messages when the pointer has not moved. Taking those for moves
        // would restart the count again and again and the tooltip might not appear.
        if (x != lastX_ || y != lastY_) {
            lastX_ = x;
            lastY_ = y;
            SetTimer(hwnd, 1, 1);
            ticks_ = 0;
            if (!mouseInside_) {
                mouseInside_ = true;
                // Leave notices are asked for at each entry, because a request for one is used up
                // when the notice arrives.
                if (trackingAvailable_)
                    TrackMouseLeave(hwnd);
                MouseEnter.raise();
            }
            if (HideMenuHoverFrame)
                HideMenuHoverFrame();
        }
        break;
    }
    // Brings the bar back to rest: no hot button and nothing pressed, even if the mouse button is
    // still down. The state is reset before Redraw, so the bar is drawn that way, and owners hear
    // of it last.
    case WM_MOUSELEAVE:
        mouseInside_ = false;
        mouseDown_ = false;
        current_ = -1;
        resetToolTip();
        Redraw();
        MouseLeave.raise();
        break;
    default:
        break;
    }
    return 0;
}

int McToolBar::accessibleRole() const
{
    return QAccessible::ToolBar;
}

std::vector<forms::AccessiblePart> McToolBar::accessibleParts() const
{
    std::vector<forms::AccessiblePart> parts;
    const QWidget* box = picMain_;
    for (const ToolBarButton& b : buttons_) {
        // Separators are not listed. A button without a caption is named by its tooltip text, so
        // that a bar of icons can still be read out.
        if (b.Type != 0)
            continue;
        // A button moved into the chevron's list shows only while the list is open.
        QRect onScreen;
        // A button in the list keeps its entry but gets an empty rectangle: its Left and Top are
        // positions in the list window and would give a wrong place on the bar.
        if (box && box->isVisible() && !b.InChevron && buttonsWidth_ > 0 && buttonsHeight_ > 0)
            onScreen = QRect(box->mapToGlobal(QPoint(b.Left, b.Top)),
                             QSize(buttonsWidth_, buttonsHeight_));
        const QString caption = b.Caption.trimmed();
        parts.push_back(
            {caption.isEmpty() ? b.ToolTipText.trimmed() : caption, QAccessible::Button, onScreen});
    }
    return parts;
}

} // namespace controls
