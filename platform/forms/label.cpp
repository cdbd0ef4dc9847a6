#include "platform/forms/label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>

#include "platform/forms/units.h"

namespace forms {

namespace {
void paintColours(QLabel* l, win::ColorValue back, win::ColorValue fore, bool fill)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, toQColor(back));
    pal.setColor(QPalette::WindowText, toQColor(fore));
    l->setPalette(pal);
    l->setAutoFillBackground(fill);
}
} // namespace

QString stripMnemonic(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

Label::Label(ControlHost& host) : Control(host)
{
    setDefaultColors(vbButtonFace, vbButtonText);
    setTabStop(false);
    // A window's design makes some twenty labels and leaves most hidden (notices, the bars'
    // and the favorites area's captions): their widgets wait until they are first shown.
    if (host.isDesigning())
        attachWidgetLater();
    else
        attachWidget(makeWidget());
}

QWidget* Label::makeWidget()
{
    auto* l = new QLabel(Container()->hostWidget());
    l->setTextFormat(Qt::PlainText);
    l->setFocusPolicy(Qt::NoFocus);
    l->setAutoFillBackground(false);
    // What was set while the widget waited; the control's common properties follow.
    l->setWordWrap(wrapsCaption());
    if (borderStyle_) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(1);
    }
    // The caption follows once the widget is the control's (widgetAdopted): Qt's accessibility,
    // told of the new text now, would take the label for one of its own.
    Qt::Alignment a = Qt::AlignTop;
    a |= alignment_ == vbRightJustify ? Qt::AlignRight
         : alignment_ == vbCenter     ? Qt::AlignHCenter
                                      : Qt::AlignLeft;
    l->setAlignment(a);
    // A label made transparent took the control's colours into its palette then; the widget
    // made late takes them too, as its text colour would otherwise be Qt's.
    if (backStyle_ != vbOpaque)
        paintColours(l, BackColor(), ForeColor(), false);
    return l;
}

QLabel* Label::label() const
{
    return static_cast<QLabel*>(widget());
}

void Label::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    refreshAccessibleName();
    applyText();
    if (autoSize_)
        fitSize();
    Change.raise();
}

void Label::widgetAdopted()
{
    if (!caption_.isEmpty())
        applyText();
}

void Label::applyText()
{
    if (QLabel* l = label())
        l->setText(useMnemonic_ ? stripMnemonic(caption_) : caption_);
}

void Label::setAlignment(int v)
{
    if (v == alignment_)
        return;
    alignment_ = v;
    applyAlignment();
}

void Label::applyAlignment()
{
    QLabel* l = label();
    if (!l)
        return;
    Qt::Alignment a = Qt::AlignTop;
    a |= alignment_ == vbRightJustify ? Qt::AlignRight
         : alignment_ == vbCenter     ? Qt::AlignHCenter
                                      : Qt::AlignLeft;
    l->setAlignment(a);
}

void Label::setAutoSize(bool v)
{
    if (v == autoSize_)
        return;
    autoSize_ = v;
    applyWrap();
    if (v)
        fitSize();
}

void Label::setWordWrap(bool v)
{
    if (v == wordWrap_)
        return;
    wordWrap_ = v;
    applyWrap();
    if (autoSize_)
        fitSize();
}

void Label::setOneLine(bool v)
{
    if (v == oneLine_)
        return;
    oneLine_ = v;
    applyWrap();
    if (autoSize_)
        fitSize();
}

void Label::applyWrap()
{
    if (QLabel* l = label(); l && l->wordWrap() != wrapsCaption())
        l->setWordWrap(wrapsCaption());
}

void Label::fitSize()
{
    // The caption is measured in the widget's font, which it takes from its container.
    ensureWidget();
    QLabel* l = label();
    if (!l)
        return;
    const QFontMetrics fm(l->font());
    const QString text = l->text();
    const int frame = borderStyle_ ? 2 : 0;
    QRect r;
    if (wrapsCaption()) {
        // Word wrap with AutoSize keeps the width and grows the height.
        r = fm.boundingRect(QRect(0, 0, std::max(1, pixelWidth() - frame * 2), 100000),
                            Qt::TextWordWrap, text);
        setHeight(Container()->pixelsToHeight(r.height() + frame * 2));
    } else {
        r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        setWidth(Container()->pixelsToWidth(r.width() + frame * 2));
        setHeight(Container()->pixelsToHeight(std::max(r.height(), fm.height()) + frame * 2));
    }
}

void Label::setBackStyle(int v)
{
    if (v == backStyle_)
        return;
    backStyle_ = v;
    applyColors();
}

void Label::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    if (QLabel* l = label()) {
        l->setFrameStyle(v ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
        l->setLineWidth(1);
    }
}

void Label::setUseMnemonic(bool v)
{
    if (v == useMnemonic_)
        return;
    useMnemonic_ = v;
    applyText();
}

void Label::applyColors()
{
    if (QLabel* l = label())
        paintColours(l, BackColor(), ForeColor(), backStyle_ == vbOpaque && !defaultColors());
}

void Label::applyFont()
{
    Control::applyFont();
    if (autoSize_)
        fitSize();
}

void Label::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Label*>(&other)) {
        setAlignment(o->alignment_);
        setWordWrap(o->wordWrap_);
        setBackStyle(o->backStyle_);
        setBorderStyle(o->borderStyle_);
        setUseMnemonic(o->useMnemonic_);
        setOneLine(o->oneLine_);
        setCaption(o->caption_);
        setAutoSize(o->autoSize_);
    }
}

int Label::accessibleRole() const
{
    return actsOnClick() ? QAccessible::Button : QAccessible::StaticText;
}

} // namespace forms
