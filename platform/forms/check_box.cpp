#include "platform/forms/check_box.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/forms/units.h"

namespace forms {

namespace {
void styleButton(QAbstractButton* b, int alignment, const QImage& picture, int style)
{
    b->setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    if (style == vbButtonGraphical && !picture.isNull()) {
        b->setIcon(QIcon(QPixmap::fromImage(picture)));
        b->setIconSize(picture.size());
    } else {
        b->setIcon(QIcon());
    }
}
// A check box or option button whose caption wraps onto more lines when one line is too wide
// for it, as the desktop's do: a narrow box made tall enough for two lines shows both. A
// caption that fits is drawn by the style as it stands.
template <class Base, QStyle::SubElement Contents, QStyle::ControlElement Whole>
class WrappingTwoState : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        const QRect area = this->style()->subElementRect(Contents, &opt, this);
        if (opt.text.isEmpty() || this->fontMetrics().horizontalAdvance(opt.text) <= area.width()) {
            Base::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        const QString caption = opt.text;
        opt.text.clear();
        p.drawControl(Whole, opt);
        this->style()->drawItemText(&p, area, kTwoStateCaptionFlags, opt.palette, this->isEnabled(),
                                    caption, QPalette::WindowText);
    }
};
using WrappingCheckBox =
    WrappingTwoState<QCheckBox, QStyle::SE_CheckBoxContents, QStyle::CE_CheckBox>;
using WrappingRadioButton =
    WrappingTwoState<QRadioButton, QStyle::SE_RadioButtonContents, QStyle::CE_RadioButton>;

void colourButton(QAbstractButton* b, win::ColorValue back, win::ColorValue fore)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::Window, toQColor(back));
    pal.setColor(QPalette::Button, toQColor(back));
    pal.setColor(QPalette::WindowText, toQColor(fore));
    pal.setColor(QPalette::ButtonText, toQColor(fore));
    b->setPalette(pal);
    b->setAutoFillBackground(true);
}
} // namespace

// ---- TwoStateButton --------------------------------------------------------------------------

QAbstractButton* TwoStateButton::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QAbstractButton* TwoStateButton::madeButton() const
{
    const_cast<TwoStateButton*>(this)->ensureWidget();
    return button();
}

QAbstractButton* TwoStateButton::graphicalButton() const
{
    if (style_ != vbButtonGraphical)
        return nullptr;
    auto* p = new QPushButton(Container()->hostWidget());
    p->setCheckable(true);
    return p;
}

void TwoStateButton::start(bool mayWait)
{
    if (mayWait) {
        attachWidgetLater();
        return;
    }
    attachWidget(makeWidget());
    widgetAdopted();
}

QWidget* TwoStateButton::makeWidget()
{
    QAbstractButton* b = newButton();
    QObject::connect(b, &QAbstractButton::clicked, b, [this] {
        if (!changingByCode())
            userClicked();
    });
    return b;
}

void TwoStateButton::widgetAdopted()
{
    QAbstractButton* b = button();
    b->setText(caption_);
    styleButton(b, alignment_, picture_, style_);
    showValue();
}

void TwoStateButton::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    refreshAccessibleName();
    if (QAbstractButton* b = button())
        b->setText(c);
}

void TwoStateButton::setCaptionRedrawingChange(const QString& c)
{
    if (c == caption_)
        return;
    QAbstractButton* b = button();
    const std::optional<QRect> changed =
        b && b->isVisible() && b->updatesEnabled() ? changedCaptionRect(caption_, c) : std::nullopt;
    if (!changed) {
        setCaption(c);
        return;
    }
    caption_ = c;
    // A new text repaints the whole button, and a button without a fill of its own repaints
    // what lies behind it too; the attribute setUpdatesEnabled sets holds that repaint back
    // (clearing it by hand does not repaint, as setUpdatesEnabled(true) would).
    b->setAttribute(Qt::WA_UpdatesDisabled, true);
    b->setText(c);
    b->setAttribute(Qt::WA_UpdatesDisabled, false);
    b->update(*changed);
}

std::optional<QRect> TwoStateButton::changedCaptionRect(const QString& from,
                                                        const QString& to) const
{
    QAbstractButton* b = button();
    if (style_ != vbButtonStandard || alignment_ != 0 || b->layoutDirection() != Qt::LeftToRight)
        return std::nullopt;
    // A mnemonic or a line break changes what is drawn in ways a run of characters does not say.
    for (const QString* t : {&from, &to})
        if (t->contains(QLatin1Char('&')) || t->contains(QLatin1Char('\n')) ||
            t->contains(QLatin1Char('\t')))
            return std::nullopt;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = to;
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect area = b->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    const QFontMetricsF m(b->font());
    const double fromWidth = m.horizontalAdvance(from), toWidth = m.horizontalAdvance(to);
    // Either caption wrapping onto a second line moves everything.
    if (fromWidth > area.width() || toWidth > area.width())
        return std::nullopt;
    qsizetype head = 0;
    while (head < from.size() && head < to.size() && from.at(head) == to.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < from.size() - head && tail < to.size() - head &&
           from.at(from.size() - 1 - tail) == to.at(to.size() - 1 - tail))
        ++tail;
    const double left = m.horizontalAdvance(from.left(head));
    const double fromEnd = m.horizontalAdvance(from.left(from.size() - tail));
    const double toEnd = m.horizontalAdvance(to.left(to.size() - tail));
    // The unchanged end stays where it was only when the changed runs are equally wide;
    // otherwise it moves, and is drawn again up to the end of the longer caption.
    const double right = std::abs(fromEnd - toEnd) < 0.01 ? fromEnd : std::max(fromWidth, toWidth);
    // A glyph's ink may reach a pixel or two past its advance (antialiasing, kerning).
    constexpr int kInk = 3;
    const int x0 = std::max(0, area.left() + int(std::floor(left)) - kInk);
    const int x1 = std::min(b->width(), area.left() + int(std::ceil(right)) + kInk);
    // The caption is one line centred in its area: only that line is drawn again, so what lies
    // behind the rest of a tall button (a frame's edge, a label) is left alone.
    const double middle = area.top() + area.height() / 2.0;
    const int y0 = std::max(0, int(std::floor(middle - m.height() / 2.0)) - kInk);
    const int y1 = std::min(b->height(), int(std::ceil(middle + m.height() / 2.0)) + kInk);
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void TwoStateButton::setStyle(int v)
{
    if (v == style_)
        return;
    if (widgetWaiting()) {
        style_ = v;
        waitAsMadeNow();
        return;
    }
    QWidget* old = widget();
    retire();
    style_ = v;
    delete old;
    attachWidget(makeWidget());
    widgetAdopted();
}

void TwoStateButton::setPicture(const QImage& p)
{
    picture_ = p;
    if (QAbstractButton* b = button())
        styleButton(b, alignment_, picture_, style_);
}

void TwoStateButton::setAlignment(int v)
{
    if (v == alignment_)
        return;
    alignment_ = v;
    if (QAbstractButton* b = button())
        styleButton(b, alignment_, picture_, style_);
}

void TwoStateButton::applyColors()
{
    if (QAbstractButton* b = button())
        colourButton(b, BackColor(), ForeColor());
}

double TwoStateButton::CaptionLeft() const
{
    if (style_ == vbButtonGraphical)
        return 0;
    // The box's room is the style's, measured on the widget.
    QAbstractButton* b = madeButton();
    if (!b)
        return 0;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = caption_;
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect r = b->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    return double(std::max(0, r.left())) * kTwipsPerPixel;
}

double TwoStateButton::CaptionTextWidth(const QString& text) const
{
    // In the font the widget shows, which it may take from its container.
    QAbstractButton* b = madeButton();
    const QFont font = b ? b->font() : Font().toQFont();
    // A handful of runs are asked for again and again; the figures of a meter's caption make
    // new ones, so the memory is let go now and then.
    constexpr qsizetype kMaxWidths = 64;
    if (font != widthsFont_ || widths_.size() >= kMaxWidths) {
        widths_.clear();
        widthsFont_ = font;
    }
    if (const auto it = widths_.constFind(text); it != widths_.cend())
        return it.value();
    const double width = QFontMetricsF(font).horizontalAdvance(text) * kTwipsPerPixel;
    widths_.insert(text, width);
    return width;
}

void TwoStateButton::copyDesignFrom(const ControlBase& other)
{
    // Design settings pass only between controls of the same kind (array elements).
    const auto* o = dynamic_cast<const TwoStateButton*>(&other);
    if (o && typeid(*o) == typeid(*this)) {
        setStyle(o->style_);
        setCaption(o->caption_);
        setAlignment(o->alignment_);
        setPicture(o->picture_);
    }
    Control::copyDesignFrom(other);
}

// ---- CheckBox --------------------------------------------------------------------------------

CheckBox::CheckBox(ControlHost& host) : TwoStateButton(host)
{
    start(widgetMayWait(host));
}

QAbstractButton* CheckBox::newButton()
{
    if (QAbstractButton* b = graphicalButton())
        return b;
    auto* c = new WrappingCheckBox(Container()->hostWidget());
    c->setTristate(true);
    return c;
}

void CheckBox::userClicked()
{
    // A user click turns a grey or unchecked box on, a checked one off.
    value_ = value_ == vbChecked ? vbUnchecked : vbChecked;
    showValue();
    Click.raise();
}

void CheckBox::showValue()
{
    QAbstractButton* b = button();
    ByCode guard(*this);
    if (auto* c = qobject_cast<QCheckBox*>(b)) {
        c->setCheckState(value_ == vbChecked  ? Qt::Checked
                         : value_ == vbGrayed ? Qt::PartiallyChecked
                                              : Qt::Unchecked);
    } else if (b) {
        b->setChecked(value_ != vbUnchecked);
    }
}

void CheckBox::setValue(int v)
{
    if (v < vbUnchecked || v > vbGrayed)
        throw Error(380, QStringLiteral("Invalid property value"));
    if (v == value_)
        return;
    value_ = v;
    showValue();
    Click.raise();
}

// ---- OptionButton ----------------------------------------------------------------------------

OptionButton::OptionButton(ControlHost& host) : TwoStateButton(host)
{
    // Made at once: the browser window, whose design leaves many controls hidden, has none.
    start(false);
}

QAbstractButton* OptionButton::newButton()
{
    QAbstractButton* b = graphicalButton();
    if (!b)
        b = new WrappingRadioButton(Container()->hostWidget());
    // Exclusivity is ours (per container), not Qt's (per parent widget).
    b->setAutoExclusive(false);
    return b;
}

void OptionButton::userClicked()
{
    if (value_) {
        showValue(); // a click on the selected option leaves it selected
        Click.raise();
        return;
    }
    select();
    Click.raise();
}

void OptionButton::showValue()
{
    ByCode guard(*this);
    if (QAbstractButton* b = button())
        b->setChecked(value_);
}

void OptionButton::select()
{
    value_ = true;
    showValue();
    for (Control* c : Container()->containedControls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (o && o != this && o->value_) {
            o->value_ = false;
            o->showValue();
        }
    }
}

void OptionButton::setValue(bool v)
{
    if (v == value_)
        return;
    if (!v) {
        value_ = false;
        showValue();
        return;
    }
    select();
    Click.raise();
}

} // namespace forms
