/*
 * Paints a toolbar button into a backing image and turns mouse input into its looks and events.
 * Property changes and window messages ask Redraw for a state; unless painting is suspended or
 * that state is already shown, draw measures the button, sizes it, places its labels and paints.
 * Two input paths run side by side: WindowProc picks the normal, hot or pressed look from window
 * messages, while filterEvent turns Qt mouse events into MouseDown, MouseUp and Click. A hidden
 * button goes through the same layout but keeps no picture until it is shown or its image is asked
 * for. Messages can be attached only once a widget exists, so that happens in the constructor or
 * when a widget is adopted.
 */
#include "controls/button/uc_button.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

#include "controls/common/colour_helpers.h"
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

// A system colour is its index with the top bit set: sys(15) is 0x8000000F, the default of
// BackColour. Such a value holds no red, green or blue and has to be translated before channels
// are read from it.
constexpr ColorValue sys(int n)
{
    return 0x80000000u + ColorValue(n);
}

// The same four messages are attached, detached, answered in MsgResponse and handled in
// WindowProc; a change here has to be made in those places too.
const UINT kButtonMessages[] = {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_LBUTTONDOWN, WM_LBUTTONUP};

// The red-green-blue value of a colour; -1 (all bits) when it cannot be translated.
ColorValue TranslateColour(ColorValue c)
{
    // Painting code masks the result with 0xFFFFFF, which turns the all-bits answer for an
    // untranslatable colour into white.
    return TranslateColorChecked(c);
}

ColorValue BlendColour(ColorValue a, ColorValue b, int w)
{
    return BlendColors(a, b, w);
}

// a - Int(amount * a / 255) per channel.
ColorValue ShadeColour(int amount, ColorValue c)
{
    // An amount of 60 takes floor(60 * 200 / 255) = 47 from a channel of 200 and leaves 153.
    // Amount 0 changes nothing and 255 gives black. The colour must be translated already, since
    // its channels are read directly.
    auto shade = [amount](int v) { return v - int(std::floor(amount * double(v) / 255.0)); };
    return win::RGB(shade(win::RedOf(c)), shade(win::GreenOf(c)), shade(win::BlueOf(c)));
}

// Guards the ramp's step sizes: with zero repeats the quotient becomes 0 rather than an infinity
// that could not be turned into an index.
double DivideOrZero(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

// A colour ramp A -> B (-> A with one repeat) of 2 x steps + 1 entries.
std::vector<ColorValue> BuildColourRamp(ColorValue a, ColorValue b, int steps, double repeats)
{
    // Fewer than two steps would leave no entry between the two end colours.
    if (steps < 2)
        steps = 2;
    // With 4 steps, 1 repeat and red going from 0 to 200, g is 4 and dr is 50. The nine entries
    // get the reds 0, 50, 100, 150, 200, 150, 100, 50, 0.
    std::vector<ColorValue> ramp(std::size_t(2 * steps + 1), 0);
    const double g = DivideOrZero(steps, repeats);
    const long ig = long(std::floor(g));
    const double dr = DivideOrZero(win::RedOf(b) - win::RedOf(a), g);
    const double dg = DivideOrZero(win::GreenOf(b) - win::GreenOf(a), g);
    const double db = DivideOrZero(win::BlueOf(b) - win::BlueOf(a), g);
    // Clamps a negative index to 0 and grows the ramp for one past the end. Growth does occur: 4
    // steps with 0.5 repeats put b at entries 8 and 9, while the vector starts with 9 entries.
    auto at = [&ramp](long i) -> ColorValue& {
        if (i < 0)
            i = 0;
        if (std::size_t(i) >= ramp.size())
            ramp.resize(std::size_t(i) + 1, 0);
        return ramp[std::size_t(i)];
    };
    at(0) = a;
    at(ig) = b;
    at(ig + 1) = b;
    // Fills the entries strictly between the two ends, each computed from a directly, so rounding
    // errors do not add up along the ramp.
    for (long i = 1; i <= ig - 1; ++i)
        at(i) = win::RGB(int(RoundHalfEven(win::RedOf(a) + dr * i)),
                         int(RoundHalfEven(win::GreenOf(a) + dg * i)),
                         int(RoundHalfEven(win::BlueOf(a) + db * i)));
    const long reps = long(std::floor(repeats));
    if (reps >= 1) {
        // Odd passes copy the first run forwards and even ones mirror it. Neighbouring passes
        // share one entry, because a pass starts at (p - 1) * ig, where the one before it ended.
        for (long p = 1; p <= reps + 1; ++p)
            for (long j = 0; j <= ig; ++j)
                at((p - 1) * ig + j) = (p % 2 == 1) ? at(j) : at(RoundHalfEven(g - j));
    }
    return ramp;
}

// Reads a colour setting that may be unset, a number or text. Unset succeeds with 0, so callers
// take it as a real colour; text that is not a number returns false and leaves out untouched, so
// the caller's own colour stays.
bool numberOf(const QVariant& v, ColorValue* out)
{
    if (!v.isValid() || v.isNull()) {
        *out = 0; // an unset value reads 0
        return true;
    }
    // Goes through double and long long so that a colour saved as a negative 32-bit number keeps
    // its bits: -2147483633 becomes 0x8000000F.
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        return false;
    *out = ColorValue(static_cast<long long>(d) & 0xFFFFFFFFLL);
    return true;
}

void setLabelColour(QLabel* label, ColorValue c)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Surface::toQColor(TranslateColor(c)));
    label->setPalette(pal);
}

} // namespace

// Layout is worked out in twips and turned into pixels here, at the last step. At 15 twips to the
// pixel, 65 twips are 4.33 and so 4 pixels, and 8 twips are 0.53 and so 1.
int ucButton::px(double twips)
{
    return int(RoundHalfEven(float(twips / kTwipsPerPixel)));
}

// Sets up defaults and size but calls no Redraw itself; a property change, ReadProperties or a
// window message can bring the first one.
ucButton::ucButton(forms::ControlHost& host, bool userMode)
    : UserControl(host, WidgetTiming::WhenShownIfDesigned), userMode_(userMode)
{
    QWidget* parent = host.hostWidget();
    // The container's font is the control's default (what a new control starts with and what
    // is not written to the saved settings).
    ambientFont_ = parent ? parent->font() : QApplication::font();
    font_ = ambientFont_;
    // What is painted stays in the backing image until the next redraw.
    setAutoRedraw(true);
    // Neither a click nor the Tab key moves the focus onto the button; SetFocus does.
    setCanGetFocus(false);
    // The caption and arrow labels are made at the first redraw that shows them: most buttons
    // of a window never show a caption or an arrow, and a window holds 124 of them.
    setSizeTwips(360, 360);
    // The form runtime's property bag reaches the control's own persistence.
    UserControl::ReadProperties.connect([this](forms::PropertyBag& bag) { ReadProperties(bag); });
    UserControl::WriteProperties.connect([this](forms::PropertyBag& bag) { WriteProperties(bag); });
    // A button of a form's design gets its widget, and so its window messages, when first
    // shown; the messages it listens to can only come to a widget.
    if (widget())
        attachMessages();
}

void ucButton::widgetAdopted()
{
    // The base class takes the widget in before attachMessages asks for hWnd().
    UserControl::widgetAdopted();
    attachMessages();
}

void ucButton::attachMessages()
{
    for (UINT m : kButtonMessages) {
        try {
            AttachMessage(this, hWnd(), m);
        } catch (...) {
            // The subclassing refuses a message this button holds already (its widget adopted
            // again): the expected answer, not a failure; the button keeps the ones it has.
            break;
        }
    }
    // Set even when the loop broke off, because messages held from an earlier call still have to
    // be detached by the destructor.
    attached_ = true;
}

ucButton::~ucButton()
{
    // Set first: from here on drawWaitingPicture draws nothing, so a visibility change during
    // teardown cannot start a paint.
    terminating_ = true;
    if (attached_) {
        for (UINT m : kButtonMessages)
            DetachMessage(this, hWnd(), m);
        attached_ = false;
    }
}

// Makes the caption label on first use; until then lblCaption_ is null, which is why other code
// tests it first. The label is a child of the button's widget, so Qt deletes it together with that
// widget.
QLabel* ucButton::madeCaptionLabel()
{
    if (!lblCaption_) {
        ensureWidget();
        lblCaption_ = new QLabel(widget());
        lblCaption_->setFont(font_);
        // Made after the arrow, it still lies under it, as when both were made together.
        if (lblDD_)
            lblCaption_->stackUnder(lblDD_);
        // filterEvent recognises the label's events by comparing the watched object with
        // lblCaption_, so the pointer has to be set by now.
        watchWidget(lblCaption_);
    }
    return lblCaption_;
}

// Makes the drop-down arrow on first use, hidden until draw finds the drop-down style. Like the
// caption label it belongs to the button's widget and may still be null elsewhere.
QLabel* ucButton::madeArrowLabel()
{
    if (!lblDD_) {
        ensureWidget();
        lblDD_ = new QLabel(widget());
        lblDD_->setText(
            QString(QChar(0x25BC))); // a downward arrow in place of the symbol font's "6"
        lblDD_->setAlignment(Qt::AlignCenter);
        QFont arrowFont = ambientFont_;
        arrowFont.setPixelSize(8);
        lblDD_->setFont(arrowFont);
        // draw centres the arrow vertically with the same 195 twips, so the two figures have to
        // change together.
        lblDD_->resize(px(195), px(195));
        lblDD_->hide();
        watchWidget(lblDD_);
    }
    return lblDD_;
}

void ucButton::copyDesignFrom(const forms::ControlBase& other)
{
    UserControl::copyDesignFrom(other);
    copySavedSettings(*this, other);
}

// ---------------------------------------------------------------------------------------------
// Properties

void ucButton::changedAndRedraw()
{
    // Always the refresh state: a disabled button's state is already 4, and a redraw with the
    // state already painted stops early, so the new value would stay unseen. Redraw paints the
    // disabled look itself when the button is not enabled.
    Redraw(5);
}

void ucButton::setCaption(const QString& v)
{
    assignAndRedraw(caption_, v);
}

void ucButton::setCaptionPosition(int v)
{
    assignAndRedraw(captionPosition_, v);
}

void ucButton::setFont(const QFont& f)
{
    // A label that does not exist yet needs nothing here: madeCaptionLabel gives it font_ when it
    // is made.
    font_ = f;
    if (lblCaption_)
        lblCaption_->setFont(f);
    changedAndRedraw();
}

void ucButton::setButtonPicture(Picture p)
{
    assignAndRedraw(picture_, std::move(p));
}

void ucButton::setEnabled(bool v)
{
    // Set before the redraw because draw chooses the disabled look by enabled_, not by the state
    // passed. Drawing a disabled button leaves currentState_ at 4, so Redraw(0) is not skipped
    // when the button is enabled again.
    enabled_ = v;
    Redraw(v ? 0 : 4);
}

void ucButton::setImageHeight(int v)
{
    assignAndRedraw(imageHeight_, v);
}

void ucButton::setButtonStyle(int v)
{
    assignAndRedraw(buttonStyle_, v);
}

void ucButton::setChecked(bool v)
{
    assignAndRedraw(checked_, v);
}

void ucButton::setForeColour(ColorValue v)
{
    assignAndRedraw(foreColour_, v);
}

void ucButton::setUseParentColour(bool v)
{
    assignAndRedraw(useParentColour_, v);
}

void ucButton::setOfficeXPStyle(bool v)
{
    assignAndRedraw(officeXP_, v);
}

void ucButton::setHasSeparator(bool v)
{
    assignAndRedraw(hasSeparator_, v);
}

void ucButton::ReadProperties(const PropertyBag& bag)
{
    // Every button of a window is read from an empty bag at the window's design: the bag then
    // gives each default without making a string of the name.
    auto read = [&bag](const char* key, const QVariant& def) { return bag.ReadProperty(key, def); };
    // The three readers keep the member's present value when the bag's value cannot be converted,
    // so a damaged entry changes nothing.
    auto readBool = [&read](const char* key, bool def, bool& into) {
        const QVariant v = read(key, def);
        if (v.canConvert<bool>())
            into = v.toBool();
    };
    auto readInt = [&read](const char* key, int def, int& into) {
        bool ok = false;
        const int v = read(key, def).toInt(&ok);
        if (ok)
            into = v;
    };
    // The default is widened to 64 bits, which keeps 0x8000000F positive, and the mask brings a
    // negative saved number back to the same 32 bits.
    auto readColour = [&read](const char* key, ColorValue def, ColorValue& into) {
        bool ok = false;
        const qlonglong v = read(key, qlonglong(def)).toLongLong(&ok);
        if (ok)
            into = ColorValue(v & 0xFFFFFFFFLL);
    };
    // From here the members are set directly rather than through their setters, so the whole set
    // costs one redraw at the end instead of one per property.
    caption_ = read("Caption", QString()).toString();
    readInt("CaptionPosition", 0, captionPosition_);
    // No default is given: without a saved font the button keeps the one it has, which is the
    // container's font unless setFont has changed it.
    const QVariant f = read("Font", QVariant());
    if (f.typeId() == QMetaType::QFont)
        font_ = f.value<QFont>();
    const QVariant pic = read("ButtonPicture", QVariant());
    // The type chosen here decides later which pixels count as the picture's shape: an Icon is
    // judged by its alpha, a Bitmap by its brightness.
    if (pic.typeId() == QMetaType::QImage) {
        const QImage img = pic.value<QImage>();
        picture_ = img.hasAlphaChannel() ? Picture::fromImage(img, Picture::Icon)
                                         : Picture::fromImage(img, Picture::Bitmap);
    } else if (!pic.isValid()) {
        // A missing entry clears the picture, while an entry of some other type leaves the old one
        // in place.
        picture_ = Picture();
    }
    readBool("Enabled", true, enabled_);
    readInt("ImageHeight", 16, imageHeight_);
    readInt("ButtonStyle", 0, buttonStyle_);
    readBool("Checked", false, checked_);
    readColour("BackColour", 0x8000000F, backColour_);
    readColour("ForeColour", 0x80000007, foreColour_);
    readBool("UseParentColour", false, useParentColour_);
    readColour("HilightColour", 0, hilightColour_);
    readBool("OfficeXPStyle", false, officeXP_);
    readBool("HasSeparator", false, hasSeparator_);
    readBool("HiColourDisplay", true, hiColour_);
    if (lblCaption_)
        lblCaption_->setFont(font_);
    // State 5 passes the same-state test in Redraw, so the new values show even if the look itself
    // has not changed.
    Redraw(5);
}

void ucButton::WriteProperties(PropertyBag& bag) const
{
    // The last argument is the setting's default and has to agree with the one in ReadProperties:
    // a value left out as the default is read back as whatever default is given there.
    bag.WriteProperty("Caption", caption_, QString());
    bag.WriteProperty("CaptionPosition", captionPosition_, 0);
    // Compared with the container's font as it was at construction; a font equal to it needs no
    // entry, since a new button starts with that one.
    bag.WriteProperty("Font", font_, ambientFont_);
    if (!picture_.isNothing()) // no picture is the default: nothing written
        bag.WriteProperty("ButtonPicture", QVariant(picture_.image()), QVariant());
    bag.WriteProperty("Enabled", enabled_, true);
    bag.WriteProperty("ImageHeight", imageHeight_, 16);
    bag.WriteProperty("ButtonStyle", buttonStyle_, 0);
    bag.WriteProperty("Checked", checked_, false);
    // Widened to 64 bits so that a system colour such as 0x8000000F is stored as the positive
    // 2147483663, the form readColour expects for its default too.
    bag.WriteProperty("BackColour", qlonglong(backColour_), qlonglong(0x8000000F));
    bag.WriteProperty("ForeColour", qlonglong(foreColour_), qlonglong(0x80000007));
    bag.WriteProperty("UseParentColour", useParentColour_, false);
    bag.WriteProperty("HilightColour", qlonglong(hilightColour_), qlonglong(0));
    bag.WriteProperty("OfficeXPStyle", officeXP_, false);
    bag.WriteProperty("HasSeparator", hasSeparator_, false);
    bag.WriteProperty("HiColourDisplay", hiColour_, true);
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers

void ucButton::setSizeTwips(double w, double h)
{
    // The twips are kept unrounded because draw goes on computing positions from them; only the
    // control itself is rounded to pixels.
    widthTw_ = std::max(0.0, w);
    heightTw_ = std::max(0.0, h);
    // The control's Width and Height are in its container's scale, in whole pixels.
    forms::ControlHost* box = Container();
    // Even a size of zero twips gives one whole pixel, so the control does not vanish.
    Control::setWidth(box->pixelsToWidth(std::max(px(widthTw_), 1)));
    Control::setHeight(box->pixelsToHeight(std::max(px(heightTw_), 1)));
}

void ucButton::box(Surface& dc, double x1, double y1, double x2, double y2, ColorValue c,
                   bool filled)
{
    // Corners may come in any order: min and max sort them, and the + 1 takes in the pixel of the
    // far corner.
    const ColorValue plain = TranslateColour(c) & 0xFFFFFF;
    const int a = px(x1), b = px(y1), cx = px(x2), cy = px(y2);
    if (filled)
        dc.fillRect(std::min(a, cx), std::min(b, cy), std::max(a, cx) + 1, std::max(b, cy) + 1,
                    plain);
    else
        dc.frame(std::min(a, cx), std::min(b, cy), std::max(a, cx) + 1, std::max(b, cy) + 1, plain);
}

void ucButton::line(Surface& dc, double x1, double y1, double x2, double y2, ColorValue c)
{
    dc.line(px(x1), px(y1), px(x2), px(y2), TranslateColour(c) & 0xFFFFFF);
}

void ucButton::DrawButtonPicture(Surface& dc, int x, int y, bool shadow, bool plain)
{
    if (picture_.isNothing())
        return;
    // Used only for the shadow shape further down; the embossed and the ordinary picture ignore
    // it.
    const ColorValue brush =
        (officeXP_ ? BlendColour(sys(13), sys(16), 10) : BlendColour(sys(16), backColour_, 60)) &
        0xFFFFFF;
    const int w = picture_.widthPixels(), h = picture_.heightPixels();
    // The emboss needs both plain to be false and Enabled1 to differ from "d". Of the calls in
    // draw, only the one for a disabled button passes plain as false.
    if (!plain && Enabled1 != QLatin1String("d")) {
        // Disabled: the picture's shape embossed in the 3-D highlight and shadow colours.
        auto silhouette = [this](ColorValue colour) {
            QImage shape(picture_.image().size(), QImage::Format_ARGB32);
            shape.fill(Qt::transparent);
            const QImage src = picture_.image().convertToFormat(QImage::Format_ARGB32);
            for (int r = 0; r < shape.height(); ++r) {
                const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(r));
                auto* d = reinterpret_cast<QRgb*>(shape.scanLine(r));
                for (int c = 0; c < shape.width(); ++c) {
                    // Icons count pixels that are more than half opaque. Bitmaps have no alpha, so
                    // dark pixels count: red (255, 0, 0) sums to 255 and is ink, light grey (200,
                    // 200, 200) sums to 600 and is not.
                    const bool ink = picture_.Type() == Picture::Icon
                                         ? qAlpha(s[c]) > 127
                                         : (qRed(s[c]) + qGreen(s[c]) + qBlue(s[c])) < 600;
                    if (ink)
                        d[c] = Surface::toQColor(colour).rgb();
                }
            }
            return shape;
        };
        // The highlight goes down first, one pixel right and below; the shadow colour then covers
        // it where they overlap, so the highlight is left as a thin lower right rim.
        dc.drawImage(x + 1, y + 1, silhouette(TranslateColor(sys(20))), w, h);
        dc.drawImage(x, y, silhouette(TranslateColor(sys(16))), w, h);
        return;
    }
    int at_x = x, at_y = y;
    // Moves the picture up by one pixel and left by one or two; the shadow shape moves with it,
    // the embossed one above does not.
    if (topsw) {
        at_x = hiColour_ ? x - 1 : x - 2;
        at_y = y - 1;
    }
    // Paints the shape in one flat colour instead of the picture. A bitmap gives a full rectangle,
    // an icon only its pixels with alpha above 127.
    if (shadow) {
        QImage shape(picture_.image().size(), QImage::Format_ARGB32);
        shape.fill(Qt::transparent);
        const QImage src = picture_.image().convertToFormat(QImage::Format_ARGB32);
        for (int r = 0; r < shape.height(); ++r) {
            const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(r));
            auto* d = reinterpret_cast<QRgb*>(shape.scanLine(r));
            for (int c = 0; c < shape.width(); ++c)
                if (picture_.Type() != Picture::Icon || qAlpha(s[c]) > 127)
                    d[c] = Surface::toQColor(brush).rgb();
        }
        dc.drawImage(at_x, at_y, shape, w, h);
    } else {
        dc.drawImage(at_x, at_y, picture_.image(), w, h);
    }
}

bool ucButton::PaintHotGradient(Surface& dc)
{
    // Picks the two end colours and sweeps them across the surface. Theme colours come first; with
    // useParentColour_ both 16 and 17 must be set, otherwise the pair is taken from the fallbacks
    // together.
    const ThemeState& t = themeState();
    ColorValue a, b;
    if (useParentColour_) {
        if (t.xpColourSet(16) && t.xpColourSet(17)) {
            a = t.xpColour(16);
            b = t.xpColour(17);
        } else if (colorsw) {
            a = sys(14);
            b = sys(13);
        } else {
            a = 16776960;
            b = 14145280;
        }
    } else {
        a = t.xpColourSet(20) ? t.xpColour(20) : forms::vbWhite;
        b = backColour_;
    }
    gradientColourA_ = TranslateColour(a);
    gradientColourB_ = TranslateColour(b);
    const int w = dc.width(), h = dc.height();
    // A surface one pixel wide or high gets no gradient. That includes the 1 x 1 image a hidden
    // button draws on; the two colours are stored all the same.
    if (w <= 1 || h <= 1)
        return false;
    DrawSweepGradient(dc, w, h);
    return true;
}

void ucButton::DrawSweepGradient(Surface& dc, int w, int h)
{
    // The segment through the centre turned by 90 degrees is vertical; it starts at x = 0 and
    // steps one pixel right until both its ends are past the right edge.
    const double m = std::max(w, h);
    // Half the diagonal of the enclosing square plus one pixel, so the lines overrun the surface
    // at both ends. At 24 x 20, r is 17.97 and cy is 10: the lines run from y = -8 to y = 28.
    const double r = (std::sqrt(2 * m * m) + 2) / 2;
    const int cy = h / 2;
    const int top = int(RoundHalfEven(cy - r));
    const int bottom = int(RoundHalfEven(cy + r));
    const int lines = w + 2;
    // With one repeat and as many steps as lines, the loop uses only the rising half of the ramp.
    // At width 24 there are 26 lines, and the last visible one, x = 23, stands 23/26 of the way
    // from the first colour to the second.
    const std::vector<ColorValue> ramp = BuildColourRamp(
        gradientColourA_ & 0xFFFFFF, gradientColourB_ & 0xFFFFFF, int(RoundHalfEven(lines)), 1);
    for (int i = 0; i < lines; ++i)
        dc.line(i, top, i, bottom, ramp[std::size_t(i)]);
}

void ucButton::DrawSoftShadow(Surface& dc)
{
    const int w = dc.width(), h = dc.height();
    const ColorValue base = TranslateColour(officeXP_ ? faceColour_ : backColour_) & 0xFFFFFF;
    // Shades the four rightmost columns, counted inwards from the edge. On a channel of 200 the
    // outermost column takes away 11 (189) and the innermost 47 (153), so the shade fades towards
    // the outside.
    for (int i = 1; i <= 4; ++i) {
        const int x = w - i;
        for (int row = 0; row <= 3; ++row)
            dc.setPixel(x, row, base);
        // Rows 4 to 7 ease the shade in from 3 * i to 12 * i before the full 15 * i; the last four
        // rows ease it out again in the same steps.
        for (int row = 4; row <= 7; ++row)
            dc.setPixel(x, row, ShadeColour(3 * i * (row - 3), base));
        for (int row = 8; row <= h - 5; ++row)
            dc.setPixel(x, row, ShadeColour(15 * i, base));
        for (int row = h - 4; row <= h - 1; ++row)
            dc.setPixel(x, row, ShadeColour(3 * i * (h - row), base));
    }
    // The bottom edge follows the same scheme: 3 * col - 9 gives 3, 6, 9 and 12 for columns 4 to
    // 7. It runs second and overwrites part of the corner, but stops at w - 3, so the last two
    // columns keep the values of the first pass.
    for (int i = 1; i <= 4; ++i) {
        const int y = h - i;
        for (int col = 0; col <= 3; ++col)
            dc.setPixel(col, y, base);
        for (int col = 4; col <= 7; ++col)
            dc.setPixel(col, y, ShadeColour(i * (3 * col - 9), base));
        for (int col = 8; col <= w - 3; ++col)
            dc.setPixel(col, y, ShadeColour(15 * i, base));
    }
}

// ---------------------------------------------------------------------------------------------
// Redraw

void ucButton::Redraw(int state)
{
    // States: 0 normal, 1 hot, 2 pressed, 4 disabled, 5 paint again whatever is shown now.
    ThemeState& t = themeState();
    // A suspended call leaves no trace: neither colours nor state are recorded, so another Redraw
    // has to follow once painting is allowed again.
    if (t.SuspendButtonPaint == QLatin1String("x"))
        return;
    ColorValue bc = 0;
    // Read on each call that is not suspended, ahead of the same-state test, so the colours are
    // taken over even when nothing is painted. Text that is not a number leaves both as they are.
    if (numberOf(buttoncolor, &bc)) {
        backColour_ = bc;
        faceColour_ = bc;
    }
    // After a refresh an enabled button's currentState_ is 5, so the next request for 0, 1 or 2
    // does paint.
    if (state != 5 && state == currentState_)
        return;
    draw(state, Visible());
}

// Most of a window's buttons are hidden (a bar shows the few it needs), and many are never
// shown; each would keep a drawn picture and the raster engine that drew it. A hidden button's
// redraw still sets its size, labels, state and colours, which the bars place it by, but draws
// its picture onto a throw-away pixel; the picture is drawn when the button is shown.
void ucButton::visibleChanged()
{
    if (Visible())
        drawWaitingPicture();
    else if (!pictureWaits_) {
        // Marks the picture as missing before dropping it, so the next showing or a call of
        // image() draws it afresh.
        pictureWaits_ = true;
        clearBacking();
    }
}

void ucButton::drawWaitingPicture()
{
    // Goes straight to draw, past the suspend and same-state tests of Redraw, because the state
    // has already been accepted and only its picture is missing. drawnState_ is the state passed
    // to the last draw, hidden ones included.
    if (pictureWaits_ && !terminating_)
        draw(drawnState_, true);
}

// Gives a hidden button's picture as well, by drawing it on demand; hence the const_cast. That
// picture then stays until the button is next redrawn while hidden, or is shown and hidden again.
const QImage& ucButton::image() const
{
    auto* self = const_cast<ucButton*>(this);
    self->drawWaitingPicture();
    return self->backingImage();
}

// Works in a fixed order: metrics, size and labels, surface, the look for the state, then
// separator and text colours. The size has to come before the surface, whose image takes its
// dimensions from it. Without withPicture the steps are the same, but the pixels go to a
// throw-away image.
void ucButton::draw(int state, bool withPicture)
{
    ThemeState& t = themeState();
    drawnState_ = state;
    if (caption_.isEmpty() && lblCaption_)
        lblCaption_->setText(QString());

    const double IH = imageHeight_ * double(kTwipsPerPixel);
    const bool hasCaption = !caption_.isEmpty();
    const bool dropDown = buttonStyle_ == 2;
    const bool xp5x = xp5 == QLatin1String("x");
    double Hb = 0, Wb = 0;
    int PX = 0, PY = 0;
    // Hb and Wb are the base height and width in twips, PX and PY the picture's place in pixels. A
    // plain Office button with a 16-pixel image, at 15 twips to the pixel, gets Hb = 240 + 20 =
    // 260 (17 pixels) and Wb = 240 + 105 = 345 (23 pixels).
    if (officeXP_ || imageHeight_ == 22) {
        Hb = (hasCaption || dropDown) ? IH + 50 : thinner1 ? IH + 90 : IH + 20;
        if (hasSeparator_) {
            if (hasCaption) {
                Wb = IH + 120;
                PX = px(65);
            } else {
                Wb = thinner1 ? IH + 145 : IH + 105;
                PX = px(90);
            }
        } else {
            if (hasCaption)
                Wb = captionPosition_ == 0 ? IH + 120 : captionPosition_ == 1 ? IH + 130 : 0;
            else
                Wb = dropDown ? IH + 85 : IH + 105;
            // In the thin case 60.0 / 15 - 0.6 is 3.4 and rounds to 3, one pixel less than the 4
            // that px(60) gives at 15 twips to the pixel.
            if (hasCaption || dropDown)
                PX = px(60);
            else if (thinner1)
                PX = (buttonStyle_ == 1 || !hiColour_) ? px(60)
                                                       : int(RoundHalfEven(60.0 / 15 - 0.6));
            else
                PX = px(90);
        }
        PY = px(45);
    } else {
        // The other look needs more room around the picture, and with xp5 at "x" a little more
        // height again.
        if (!xp5x)
            Hb = hasCaption ? IH + 190 : IH + 90;
        else
            Hb = hasCaption ? IH + 215 : IH + 120;
        if (hasCaption)
            Wb = captionPosition_ == 0 ? IH + 120 : captionPosition_ == 1 ? IH + 200 : 0;
        else if (thinner1)
            Wb = hasSeparator_ ? IH + 140 : IH + 100;
        else
            Wb = IH + 180;
        if (hasCaption || dropDown) {
            PX = captionPosition_ != 0 ? px(50) : px(55);
        } else if (thinner1) {
            PX = hasSeparator_ ? px(90) : !xp5x ? px(55) : px(45);
        } else {
            PX = px(90);
        }
        PY = px(50);
    }

    // The colour the surface is cleared to.
    const ColorValue surfaceBack = officeXP_ ? faceColour_ : backColour_;

    // Size and caption layout.
    const QFontMetrics fm(font_);
    if (hasCaption) {
        // Room for the arrow at the right, added to the width in both caption layouts.
        const double m = dropDown ? 180 : 0;
        madeCaptionLabel()->setText(caption_);
        const double Lw = fm.horizontalAdvance(caption_) * double(kTwipsPerPixel);
        const double Lh = fm.height() * double(kTwipsPerPixel);
        lblCaption_->resize(px(Lw), px(Lh));
        // Caption beside the picture: its text width is added to the base. With a 16-pixel image
        // and a caption 40 pixels wide, at 15 twips to the pixel, the width is 360 + 45 + 600 =
        // 1005 twips, or 67 pixels.
        if (captionPosition_ == 0) {
            setSizeTwips(Wb + 45 + Lw + m, officeXP_ ? Hb + 40 : Hb - 100);
            const double W = widthTw_, H = heightTw_;
            if (officeXP_)
                lblCaption_->move(px(Wb - 20), px((H + 10 - Lh) / 2));
            else
                lblCaption_->move(px(Wb - 10), px((H - Lh) / 2));
            Q_UNUSED(W);
        } else if (captionPosition_ == 1) {
            const double height = officeXP_ ? Hb + Lh - 20 : Hb + Lh - 80;
            double width;
            // Caption under the picture: the wider of caption and picture area sets the width, and
            // the margin is added to that.
            if (Lw > Wb) {
                const double k = thinner ? (xp5x ? 165 : 65) : 235;
                width = Lw + m + k;
            } else {
                width = thinner ? Wb + m + 65 : Wb + m + 235;
            }
            setSizeTwips(width, height);
            const double W = widthTw_;
            double j = 0, tt = 0;
            if (officeXP_) {
                j = thinner ? 10 : 0;
                tt = 60;
            } else if (!thinner) {
                tt = xp5x ? 150 : 130;
            } else {
                j = xp5x ? -20 : 0;
                tt = xp5x ? 155 : 135;
            }
            // Centres the caption in the width left of the arrow's room; j nudges it for the thin
            // looks.
            lblCaption_->move(px((W - Lw - m + j) / 2), px(Hb - tt));
            const double K = officeXP_ ? (thinner ? 130 : 160) : (thinner ? 190 : 230);
            // Replaces the PX worked out above, since in this layout the picture's place depends
            // on the final width.
            PX = px((W - (Hb - K) - m) / 2);
        }
        if (dropDown) {
            madeArrowLabel()->move(px(widthTw_ - 200), px((heightTw_ - 45 - 195) / 2));
            lblDD_->show();
        } else if (lblDD_) {
            // The arrow may be left from a time when the button had the drop-down style.
            lblDD_->hide();
        }
        lblCaption_->show();
    } else {
        double a = 0;
        // Extra width for the arrow. In the Office look it is 135 twips, 115 with thinner1, and
        // thinner2 takes off a further 90.
        if (dropDown) {
            const double m = officeXP_ ? 135 : !xp5x ? 50 : thinner1 ? 100 : 75;
            a = (thinner1 && officeXP_) ? m - 20 : thinner1 ? m + 40 : m;
            if (thinner2)
                a -= officeXP_ ? 90 : !xp5x ? 100 : 80;
        }
        double height = Hb;
        bool ok = false;
        // draw stores saveheight at its end, captioned layouts included. For a drop-down button
        // without a caption, a new image height therefore changes the width but not the height.
        const double kept = saveheight.toDouble(&ok);
        // A drop-down button keeps the height of its previous redraw; before its first redraw
        // there is none, and it takes the computed height instead of none at all.
        if (dropDown && saveheight.isValid() && ok)
            height = kept;
        setSizeTwips(Wb + a, height);
        if (dropDown) {
            double K;
            if (thinner1)
                K = !xp5x ? 187 : 220;
            else if (thinner2)
                K = !xp5x ? 150 : 200;
            else
                K = !xp5x ? 200 : 235;
            madeArrowLabel()->move(px(widthTw_ - K), px((heightTw_ - 195) / 2));
            setLabelColour(lblDD_, foreColour_);
            lblDD_->show();
        } else if (lblDD_) {
            lblDD_->hide();
        }
        if (lblCaption_)
            lblCaption_->hide();
    }
    const double W = widthTw_, H = heightTw_;
    QImage* picture = nullptr;
    if (withPicture) {
        // Each full redraw paints a fresh image of exactly the control's size.
        picture = &backingImage();
        *picture = QImage(QSize(pixelWidth(), pixelHeight()).expandedTo(QSize(1, 1)),
                          QImage::Format_RGB32);
        pictureWaits_ = false;
    } else {
        // One image shared by the hidden buttons; nobody reads it. The painting below still uses
        // the full W and H, so Surface has to cope with coordinates outside this single pixel.
        static QImage throwAway(1, 1, QImage::Format_RGB32);
        picture = &throwAway;
        // The old picture no longer matches the new state, so it is dropped and marked for drawing
        // later.
        if (!pictureWaits_) {
            pictureWaits_ = true;
            clearBacking();
        }
    }
    Surface dc(picture);
    // A new QImage starts with undefined pixels, so the whole surface is filled before anything
    // else is drawn.
    dc.fill(TranslateColour(surfaceBack) & 0xFFFFFF);

    // The shadow border is drawn only by the states that want it.
    shBordVisible_ = false;

    ColorValue capColour = sys(8);
    ColorValue ddColour = sys(7);
    const bool hasPicture = !picture_.isNothing();
    if (enabled_) {
        // An enabled button: drawn for its state (normal, hot, pressed).
        currentState_ = state;
        if (state == 1) {
            // Lasts for this draw only: it makes the text colour step near the end use the
            // highlighted look's colour, and is cleared there.
            prssw = QStringLiteral("x");
            PaintHotGradient(dc);
            capColour = hiColour_ ? sys(8) : hilightColour_;
            ddColour = hilightColour_;
            ColorValue L = 0;
            if (officeXP_) {
                if (hiColour_) {
                    L = t.xpColourSet(18) ? t.xpColour(18) : BlendColour(sys(20), sys(15), 110);
                    capColour = sys(18);
                } else {
                    L = t.xpColourSet(21) ? BlendColour(2, t.xpColour(21), 10)
                                          : BlendColour(forms::vbWhite, sys(13), 175);
                }
                const ColorValue border = t.xpColourSet(22) ? t.xpColour(22) : sys(13);
                // With a separator and without hiColour_, the highlight and its border start at 40
                // twips, so the strip at the left that holds the separator keeps the plain face
                // colour.
                if (hiColour_ || !hasSeparator_) {
                    box(dc, 1, 1, W, H, L, true);
                    box(dc, 1, 1, W - 20, H - 20, border, false);
                } else {
                    box(dc, 1, 1, W, H, sys(15), true);
                    box(dc, 40, 1, W, H, L, true);
                    box(dc, 40, 1, W - 20, H - 20, border, false);
                }
                // Light lines at the top and left with dark ones at the bottom and right make the
                // button look raised.
                if (hiColour_) {
                    line(dc, 1, 1, W - 10, 1, sys(20));
                    line(dc, 1, 1, 1, H - 10, sys(20));
                    line(dc, W - 10, 1, W - 10, H, sys(16));
                    line(dc, 1, H - 15, W - 10, H - 15, sys(16));
                }
            } else {
                line(dc, 20, 1, W - 45, 1, sys(20));
                line(dc, 1, 20, 1, H - 45, sys(20));
                capColour = sys(18);
                line(dc, 1, 1, W - 10, 1, sys(20));
                line(dc, 1, 1, 1, H - 10, sys(20));
                line(dc, W - 10, 1, W - 10, H, sys(16));
                line(dc, 1, H - 15, W - 10, H - 15, sys(16));
                if (xp5x && !checked_)
                    DrawSoftShadow(dc);
                L = 0;
            }
            if (officeXP_ && !hiColour_ && xp5 == QLatin1String("3"))
                PaintGradient(dc, 1, 1, W - 25, H - 25, forms::vbWhite, L, 3, true,
                              QStringLiteral("1"), gradint, gradcolr);
            else if (xp5 == QLatin1String("4"))
                PaintGradient(dc, 1, 1, W - 45, H - 25, forms::vbWhite, L, 3, true,
                              QStringLiteral("1"), gradint, gradcolr);
            // The shadow shape lies one pixel right and below, and the picture drawn next usually
            // sits one pixel left and above, so the picture seems to float. The order matters: the
            // shadow must not cover the picture.
            if (hiColour_)
                DrawButtonPicture(dc, PX + 1, PY + 1, true, true);
            // A checked button's picture stays in its resting place. Without caption or arrow it
            // moves further left than in the last case when PX is even: 6 - 1.5 = 4.5 rounds half
            // to even to 4, not 5.
            if (xp5x && checked_)
                DrawButtonPicture(dc, PX, PY, false, true);
            else if (xp5x && !hasCaption && !dropDown)
                DrawButtonPicture(dc, int(RoundHalfEven(PX - 1.5)), PY - 1, false, true);
            else
                DrawButtonPicture(dc, PX - 1, PY - 1, false, true);
        } else if (state == 2) {
            // Pressed: the picture goes back to PX, PY, so after the raised hot look it seems to
            // be pushed in.
            const ColorValue P = hiColour_ ? BlendColour(sys(13), backColour_, 70) : sys(16);
            capColour = sys(20);
            ddColour = sys(20);
            if (officeXP_) {
                if (hasSeparator_) {
                    box(dc, 1, 1, W, H, sys(15), true);
                    box(dc, 40, 1, W, H, P, true);
                    box(dc, 40, 1, W - 20, H - 20, sys(21), false);
                } else {
                    box(dc, 1, 1, W, H, P, true);
                    box(dc, 1, 1, W - 20, H - 20, sys(21), false);
                }
            } else {
                // The other look has a rounded border of its own, and the fill is inset so that it
                // does not paint over that border.
                shBordVisible_ = true;
                dc.roundRect(px(4), px(8), px(4) + px(W), px(8) + px(H - 24), 6, 6,
                             TranslateColour(BlendColour(sys(16), foreColour_, 120)) & 0xFFFFFF,
                             TranslateColour(surfaceBack) & 0xFFFFFF);
                box(dc, 12, 24, W - 24, H - 48, P, true);
            }
            DrawButtonPicture(dc, PX, PY, false, true);
        } else if (dropcheck || (buttonStyle_ == 1 && checked_)) {
            // Reached by states other than 1 and 2: a checked button, or one with dropcheck set,
            // stays highlighted at rest, while the hot and pressed looks go first.
            prssw = QStringLiteral("x");
            if (officeXP_) {
                ColorValue F;
                if (hiColour_) {
                    F = t.xpColourSet(18) ? t.xpColour(18) : BlendColour(sys(20), sys(15), 110);
                    capColour = sys(18);
                } else {
                    F = t.xpColourSet(21) ? t.xpColour(21)
                                          : BlendColour(forms::vbWhite, sys(13), 185);
                }
                box(dc, 1, 1, W, H, F, true);
                ColorValue G;
                if (hiColour_) {
                    G = BlendColour(sys(13), sys(5), 100);
                } else {
                    capColour = 0;
                    G = sys(14);
                }
                if ((!hiColour_ && xp5 == QLatin1String("3")) || xp5 == QLatin1String("4"))
                    PaintGradient(dc, 1, 1, W - 10, H - 25, forms::vbWhite, F, 2, true,
                                  QStringLiteral("1"), gradint, gradcolr);
                const ColorValue border = (colorsw || hiColour_) ? G
                                          : t.xpColourSet(22)    ? t.xpColour(22)
                                                                 : sys(13);
                box(dc, 1, 1, W - 20, H - 20, border, false);
                // The bevel of the hot look with dark and light exchanged, so the button appears
                // sunken.
                if (hiColour_) {
                    line(dc, 1, 1, W - 10, 1, sys(16));
                    line(dc, 1, 1, 1, H - 10, sys(16));
                    line(dc, W - 10, 1, W - 10, H, sys(20));
                    line(dc, 1, H - 15, W - 10, H - 15, sys(20));
                }
            } else {
                PaintHotGradient(dc);
                if (!xp5x) {
                    line(dc, 1, 1, W - 10, 1, sys(16));
                    line(dc, 1, 1, 1, H - 10, sys(16));
                    line(dc, W - 10, 1, W - 10, H, sys(20));
                    line(dc, 1, H - 15, W - 10, H - 15, sys(20));
                } else {
                    line(dc, 1, 1, W - 10, 1, sys(20));
                    line(dc, 1, 1, 1, H - 10, sys(20));
                    line(dc, W - 10, 1, W - 10, H, sys(16));
                    line(dc, 1, H - 15, W - 10, H - 15, sys(16));
                    DrawSoftShadow(dc);
                    DrawButtonPicture(dc, PX - 1, PY - 1, false, true);
                }
            }
            if (!xp5x)
                DrawButtonPicture(dc, PX, PY, false, true);
        } else {
            capColour = sys(18);
            ddColour = sys(18);
            box(dc, 1, 1, W, H, surfaceBack, true);
            // The gradient goes over the flat fill and under the picture, so it has to stand
            // between the two.
            if (gradsw == QLatin1String("x"))
                PaintGradient(dc, 0, 0, W, H, surfaceBack, surfaceBack, 3, true, graddir, gradint,
                              gradcolr);
            DrawButtonPicture(dc, PX, PY, false, true);
        }
    } else {
        // A disabled button: greyed caption and picture.
        currentState_ = 4;
        capColour = officeXP_   ? sys(16)
                    : hiColour_ ? BlendColour(foreColour_, backColour_, 70)
                                : sys(21);
        if (dropDown)
            ddColour = capColour;
        box(dc, 1, 1, W, H, surfaceBack, true);
        if (gradsw == QLatin1String("x"))
            PaintGradient(dc, 0, 0, W, H, surfaceBack, surfaceBack, 3, true, graddir, gradint,
                          gradcolr);
        // The one call with plain as false, which selects the embossed picture.
        if (hasPicture)
            DrawButtonPicture(dc, PX, PY, false, false);
    }
    // The separator line at the left.
    if (hasSeparator_) {
        // Drawn after the state's fills, which would cover it. At 15 twips to the pixel the dark
        // line falls on column 0 and the light one on column 1, forming a groove; the first line
        // paints the top of column 0 in the face colour.
        line(dc, 1, 1, 1, 40, sys(15));
        line(dc, 1, 40, 1, H - 40, sys(16));
        line(dc, 8, 40, 8, H - 40, sys(20));
    }
    // Outside a running program an outline shows the button's bounds.
    if (!userMode_)
        box(dc, hasSeparator_ ? 40 : 1, 1, W - 20, H - 20, 0, false);
    // The caption's and the drop-down arrow's colours.
    saveheight = heightTw_;
    ColorValue btc = 0;
    // The order sets the precedence: the state's colour first, then buttontextcolor unless it is
    // "x", then the highlighted look's colour below. An unset buttontextcolor counts as the number
    // 0 and so does replace the state's colour.
    if (buttontextcolor.toString() != QLatin1String("x") && numberOf(buttontextcolor, &btc))
        capColour = btc;
    // Theme colour 19 wins over everything above. Without it the text turns black for xp5 "3" and
    // "4" and otherwise keeps the colour it has.
    if (prssw == QLatin1String("x")) {
        if (!t.xpColourSet(19)) {
            if (xp5 == QLatin1String("4") || xp5 == QLatin1String("3"))
                capColour = 0;
        } else {
            capColour = t.xpColour(19);
        }
        // Cleared so that a later draw in the normal or pressed look does not inherit the
        // highlighted text colour.
        prssw.clear();
    }
    ddColour = capColour;
    captionColour_ = capColour;
    arrowColour_ = ddColour;
    if (lblCaption_) {
        setLabelColour(lblCaption_, capColour);
        // A changed tooltip reaches the label at the next draw, not at once.
        lblCaption_->setToolTip(tooltip);
    }
    if (lblDD_)
        setLabelColour(lblDD_, ddColour);
    // Counts hidden layouts too, not just draws that leave a picture.
    ++paintCount_;
    backingChanged();
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool ucButton::filterEvent(QObject* watched, QEvent* e)
{
    // The test for null comes first because a label not yet made is null as well and would
    // otherwise match.
    if (watched && (watched == lblCaption_ || watched == lblDD_))
        return labelEvent(watched, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // a double click's second press is a press here
        // The handlers only observe: false is returned in any case, so the event goes on to the
        // widget.
        if (watched == widget())
            surfacePress(static_cast<QMouseEvent*>(e));
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == widget())
            surfaceRelease(static_cast<QMouseEvent*>(e));
        return false;
    case QEvent::MouseMove:
        // The button raises no MouseMove of its own; its looks follow the window messages.
        return false;
    default:
        return UserControl::filterEvent(watched, e);
    }
}

void ucButton::surfacePress(QMouseEvent* e)
{
    // A press on a label reaches the surface too (the labels take no mouse event, so the
    // window's looks follow it), but it is the label's press: no MouseDown.
    if (std::exchange(labelPressPassing_, false)) {
        // A press that came through a label does not arm a surface click, so the label's click is
        // not raised twice.
        pressedOnSurface_ = false;
        return;
    }
    pressedOnSurface_ = true;
    MouseDown.raise(forms::buttonMaskOf(e->button()), forms::shiftMaskOf(e->modifiers()),
                    float(e->position().x() * kTwipsPerPixel),
                    float(e->position().y() * kTwipsPerPixel));
}

void ucButton::surfaceRelease(QMouseEvent* e)
{
    // A release on a label (where the press began) has raised MouseUp and Click there already.
    if (std::exchange(labelReleasePassing_, false)) {
        pressedOnSurface_ = false;
        return;
    }
    // A click needs both a press that began on the surface and a release inside it; dragging off
    // the button cancels it. It is decided before MouseUp is raised, so a handler that resizes the
    // widget does not change the outcome.
    const bool click =
        pressedOnSurface_ && widget() && widget()->rect().contains(e->position().toPoint());
    pressedOnSurface_ = false;
    MouseUp.raise(forms::buttonMaskOf(e->button()), forms::shiftMaskOf(e->modifiers()),
                  float(e->position().x() * kTwipsPerPixel),
                  float(e->position().y() * kTwipsPerPixel));
    if (click)
        clickFromSurface();
}

void ucButton::clickFromSurface()
{
    // Only Click is held back here for a disabled button; MouseDown and MouseUp are raised without
    // this test.
    if (!enabled_)
        return;
    // Handlers run before the redraw, so what they change on the button is seen by it. The button
    // has to outlive them, because its members are used afterwards.
    Click.raise();
    Redraw(0);
    // Forgetting the tracking lets the next mouse move ask for a leave message again as it brings
    // back the hot look.
    mouseTracked_ = false;
}

bool ucButton::labelEvent(QObject* obj, QEvent* ev)
{
    // The caption label raises MouseUp in its own coordinates; both labels click. The labels
    // take no mouse event, so it goes on to the surface as well, where it drives the looks
    // (pressed, hot) but raises nothing a second time (surfacePress, surfaceRelease).
    bool& pressedHere = obj == lblCaption_ ? pressedOnCaption_ : pressedOnArrow_;
    if (ev->type() == QEvent::MouseButtonPress || ev->type() == QEvent::MouseButtonDblClick) {
        pressedHere = true;
        // Read and reset by surfacePress when this same event reaches the surface, which is why
        // false is returned here.
        labelPressPassing_ = true;
        return false;
    }
    if (ev->type() == QEvent::MouseButtonRelease) {
        labelReleasePassing_ = true;
        auto* m = static_cast<QMouseEvent*>(ev);
        auto* label = static_cast<QWidget*>(obj);
        // Each label has its own pressed flag, so a press on the caption and a release on the
        // arrow make no click.
        const bool click = pressedHere && label->rect().contains(m->position().toPoint());
        pressedHere = false;
        if (obj == lblCaption_)
            MouseUp.raise(forms::buttonMaskOf(m->button()), forms::shiftMaskOf(m->modifiers()),
                          float(m->position().x() * kTwipsPerPixel),
                          float(m->position().y() * kTwipsPerPixel));
        if (click)
            clickFromSurface();
        return false;
    }
    return false;
}

long ucButton::MsgResponse() const
{
    // Answers the same four messages as kButtonMessages and gives 0 for others.
    const UINT m = CurrentMessage();
    return (m == WM_MOUSEMOVE || m == WM_MOUSELEAVE || m == WM_LBUTTONUP || m == WM_LBUTTONDOWN)
               ? 2
               : 0;
}

LRESULT ucButton::WindowProc(HWND hwnd, UINT iMsg, WPARAM, LPARAM)
{
    // A disabled button keeps its look whatever the mouse does, and messages of other windows are
    // ignored.
    if (!enabled_ || hwnd != hWnd())
        return 0;
    switch (iMsg) {
    case WM_MOUSEMOVE:
        // While the button is held down, moves do not replace the pressed look. Otherwise each
        // move asks for the hot state, but Redraw skips it once painted, so a pointer wandering
        // over the button costs no repaint.
        if (currentState_ != 2) {
            Redraw(1);
            // One request lasts until the leave message or a click resets the flag; without the
            // flag each move would ask again.
            if (!mouseTracked_) {
                TrackMouseLeave(hWnd());
                mouseTracked_ = true;
            }
        }
        if (HideMenuHoverFrame)
            HideMenuHoverFrame();
        break;
    case WM_MOUSELEAVE:
        // Leaving also ends the pressed look, even with the mouse button still down.
        if (currentState_ != 0)
            Redraw(0);
        mouseTracked_ = false;
        break;
    case WM_LBUTTONDOWN:
        if (currentState_ != 2)
            Redraw(2);
        break;
    case WM_LBUTTONUP:
        // mouseTracked_ stands for the pointer still being over the button: after the release it
        // turns hot if so, and normal if the pointer has left in the meantime.
        if (mouseTracked_) {
            if (currentState_ != 1)
                Redraw(1);
        } else if (currentState_ != 0) {
            Redraw(0);
        }
        break;
    default:
        break;
    }
    return 0;
}

int ucButton::accessibleRole() const
{
    return QAccessible::Button;
}

} // namespace controls
