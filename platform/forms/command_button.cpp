/*
 * Runs a push button control whose Qt widget may be made later than the control. Setters keep
 * their value in a member and touch the widget if it exists; widgetAdopted brings a newly made
 * widget up to date from those members. The button paints its own face: the style draws the bevel,
 * then DrawButtonCaption adds picture and wrapped caption. Default and Cancel work through
 * shortcuts on the window, which can exist before the widget does and can outlive the control.
 */
#include "platform/forms/command_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <utility>

namespace forms {
namespace {

// A push button whose caption wraps onto more lines when it does not fit, as the desktop's
// buttons do: the layouts give long captions ("Delete All History Items") narrow buttons and
// rely on the wrap.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        QStyleOptionButton bevel = opt;
        // Text and icon are taken out of the copy, so the style draws the bare bevel; the full
        // options then go to DrawButtonCaption.
        bevel.text.clear();
        bevel.icon = QIcon();
        p.drawControl(QStyle::CE_PushButtonBevel, bevel);
        DrawButtonCaption(p, *this, opt);
    }
};

} // namespace

QRect ButtonCaptionArea(const QPushButton& b, const QStyleOptionButton& opt)
{
    QRect area = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
    // A pressed or checked button moves its contents by the style's shift, so that they appear to
    // go down with it.
    if (opt.state & (QStyle::State_Sunken | QStyle::State_On))
        area.translate(b.style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, &b),
                       b.style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, &b));
    return area;
}

void DrawButtonCaption(QPainter& p, const QPushButton& b, const QStyleOptionButton& opt)
{
    // In the button's own font: a painter on a picture starts with the application's.
    p.save();
    p.setFont(b.font());
    QRect area = ButtonCaptionArea(b, opt);
    const QString caption = opt.text;
    const QIcon icon = opt.icon;
    const QIcon::Mode mode = b.isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const int flags = kButtonCaptionFlags;
    // A graphical button's picture stands above its caption.
    if (!icon.isNull()) {
        const QSize is = opt.iconSize;
        // Measured with the same font and flags the caption is drawn with, so the wrapping, and
        // hence the height, agree.
        const QRect textBox =
            caption.isEmpty() ? QRect() : b.fontMetrics().boundingRect(area, flags, caption);
        // Picture and caption are centred as one block. In an area 60 high, a picture of 32 and a
        // caption of 16 make 48, so the picture starts 6 down and the caption at 38. A block
        // taller than the area starts at its top.
        const int total = is.height() + (textBox.isValid() ? textBox.height() : 0);
        const int top = area.top() + qMax(0, (area.height() - total) / 2);
        const QRect iconRect(area.left() + (area.width() - is.width()) / 2, top, is.width(),
                             is.height());
        icon.paint(&p, iconRect, Qt::AlignCenter, mode);
        area.setTop(iconRect.bottom() + 1);
        if (textBox.isValid())
            area.setHeight(textBox.height());
    }
    if (!caption.isEmpty())
        b.style()->drawItemText(&p, area, flags, opt.palette, b.isEnabled(), caption,
                                QPalette::ButtonText);
    p.restore();
}

CommandButton::CommandButton(ControlHost& host) : Control(host)
{
    if (widgetMayWait(host)) {
        attachWidgetLater();
        return;
    }
    attachWidget(makeWidget());
    widgetAdopted();
}

CommandButton::~CommandButton()
{
    // The shortcuts stay on the window, as they did with the button's widget gone; they click
    // nothing any more.
    for (QShortcut* s : {enterShortcut_.data(), returnShortcut_.data(), escShortcut_.data()}) {
        if (s)
            QObject::disconnect(s, &QShortcut::activated, nullptr, nullptr);
    }
}

QWidget* CommandButton::makeWidget()
{
    auto* b = new WrappingButton(Container()->hostWidget());
    // In a dialog Qt makes push buttons auto-default, and Enter would then click them without
    // Default being set.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { Click.raise(); });
    return b;
}

// Replays what was set while there was no widget. The waiting face colour goes on before
// applyColors, which for the graphical style puts the current colours over it.
void CommandButton::widgetAdopted()
{
    QPushButton* b = button();
    if (!caption_.isEmpty())
        b->setText(caption_);
    if (graphicalFaceWaiting_) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, toQColor(*graphicalFaceWaiting_));
        pal.setColor(QPalette::Window, toQColor(*graphicalFaceWaiting_));
        b->setPalette(pal);
        b->setAutoFillBackground(true);
    }
    // The flag is cleared as it is read, so the waiting colours are applied once.
    if (std::exchange(coloursWaiting_, false))
        applyColors();
    graphicalFaceWaiting_.reset();
    if (style_ == vbButtonGraphical && !picture_.isNull())
        applyPicture();
    if (default_)
        b->setDefault(true);
}

// Null while the widget waits to be made, so callers test it first.
QPushButton* CommandButton::button() const
{
    return static_cast<QPushButton*>(widget());
}

void CommandButton::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    refreshAccessibleName();
    if (QPushButton* b = button())
        b->setText(c);
}

void CommandButton::setStyle(int v)
{
    if (v == style_)
        return;
    // Both are applied again because the style decides whether BackColor and the picture show at
    // all.
    style_ = v;
    applyColors();
    applyPicture();
}

void CommandButton::setPicture(const QImage& p)
{
    picture_ = p;
    applyPicture();
}

void CommandButton::setDisabledPicture(const QImage& p)
{
    disabledPicture_ = p;
    applyPicture();
}

void CommandButton::applyPicture()
{
    QPushButton* b = button();
    if (!b)
        return;
    // Only the icon is cleared; picture_ is kept, so a return to the graphical style shows it
    // again.
    if (style_ != vbButtonGraphical || picture_.isNull()) {
        b->setIcon(QIcon());
        return;
    }
    QIcon icon(QPixmap::fromImage(picture_));
    // Without a picture of its own for the disabled state, Qt derives one from the normal picture.
    if (!disabledPicture_.isNull())
        icon.addPixmap(QPixmap::fromImage(disabledPicture_), QIcon::Disabled);
    b->setIcon(icon);
    // Drawn at the picture's own size; Qt would otherwise fit it to the style's icon size.
    b->setIconSize(picture_.size());
}

void CommandButton::applyColors()
{
    // The standard style keeps the system button colours, whatever BackColor says.
    QPushButton* b = button();
    if (!b) {
        // Only notes that colours are due. The face colour is kept just for the graphical style,
        // as the standard one takes nothing but ForeColor.
        if (widgetWaiting()) {
            coloursWaiting_ = true;
            if (style_ == vbButtonGraphical)
                graphicalFaceWaiting_ = BackColor();
        }
        return;
    }
    if (style_ != vbButtonGraphical) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, toQColor(ForeColor()));
        b->setPalette(pal);
        return;
    }
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, toQColor(BackColor()));
    pal.setColor(QPalette::Window, toQColor(BackColor()));
    pal.setColor(QPalette::ButtonText, toQColor(ForeColor()));
    b->setPalette(pal);
    b->setAutoFillBackground(true);
}

void CommandButton::setDefault(bool v)
{
    if (v == default_)
        return;
    default_ = v;
    updateShortcuts();
}

void CommandButton::setCancel(bool v)
{
    if (v == cancel_)
        return;
    cancel_ = v;
    updateShortcuts();
}

// Brings the window's shortcuts and the widget's default mark into line with default_ and cancel_.
// It can run repeatedly: an existing shortcut is kept, and one no longer wanted is deleted.
void CommandButton::updateShortcuts()
{
    QPushButton* b = button();
    QWidget* host = Container() ? Container()->hostWidget() : nullptr;
    // A button still waiting for its widget finds the window through its container, so its keys
    // are set up already.
    QWidget* win = b ? b->window() : host ? host->window() : nullptr;
    auto make = [&](QPointer<QShortcut>& s, bool on, int key) {
        if (!on) {
            delete s.data();
            s = nullptr;
            return;
        }
        if (s || !win)
            return;
        // The window owns the shortcut; the button keeps a pointer that turns null if the window
        // deletes it.
        s = new QShortcut(QKeySequence(key), win);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, s, [this] { clickByKey(); });
    };
    // Return is the key of the main block and Enter that of the keypad; Qt tells them apart, so
    // Default needs both.
    make(returnShortcut_, default_, Qt::Key_Return);
    make(enterShortcut_, default_, Qt::Key_Enter);
    make(escShortcut_, cancel_, Qt::Key_Escape);
    if (b)
        b->setDefault(default_);
}

// The shortcut belongs to the window and knows nothing of the button's state, so a button that is
// hidden, disabled or not yet made is ruled out here.
void CommandButton::clickByKey()
{
    QPushButton* b = button();
    if (b && b->isVisible() && b->isEnabled())
        Click.raise();
}

// No state is kept: true acts as a click, even on a hidden or disabled button, and false does
// nothing.
void CommandButton::setValue(bool v)
{
    if (v)
        Click.raise();
}

// Default and Cancel are not copied, so the copy puts no shortcuts of its own on the window.
void CommandButton::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const CommandButton*>(&other)) {
        setCaption(o->caption_);
        setStyle(o->style_);
        setPicture(o->picture_);
        setDisabledPicture(o->disabledPicture_);
    }
}

} // namespace forms
