#include "cycler/monitor/message_strip.h"

#include "cycler/monitor/command_line.h"
#include "platform/forms/constants.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"

#include <QWidget>

namespace monitor {

MessageStrip::MessageStrip(MonitorState& state, CyclerLink& link) : s_(state), link_(link) {}

void MessageStrip::attach(const StripControls& controls, bool connectTimer6)
{
    c_ = controls;
    if (c_.Timer6 && connectTimer6)
        c_.Timer6->Tick.connect([this] { Timer6_Tick(); });
}

bool MessageStrip::shown() const
{
    return c_.Text3 && c_.Text3->Visible();
}

void MessageStrip::colour(const QStringList& fields)
{
    const auto back = win::ColorValue(colourField(fields.value(4)).value_or(0));
    const auto fore = win::ColorValue(colourField(fields.value(5)).value_or(0));
    c_.Frame2->setBackColor(back);
    c_.Text3->setBackColor(back);
    c_.Text4->setBackColor(back);
    c_.Text3->setForeColor(fore);
    c_.Text4->setForeColor(fore);
}

// In ticker mode Frame2, with the moving text, lies over Text3. Whatever brings Text3 to the
// front (the main window keeps it in front of the picture it holds over the page during an entry
// switch) would hide the ticker behind a still strip showing Text3's old text, so the order is
// put right on every tick; it costs a look at two places in a list when nothing moved.
static void keepTickerInFront(forms::TextBox& text3, forms::Frame& frame2)
{
    QWidget* strip = text3.widget();
    QWidget* ticker = frame2.widget();
    if (strip && ticker && strip->parentWidget() == ticker->parentWidget()) {
        const QObjectList& order = strip->parentWidget()->children();
        if (order.indexOf(ticker) > order.indexOf(strip))
            return;
    }
    frame2.ZOrder(forms::vbBringToFront);
}

// The text is shown as it came, as plain text, and no longer than a screen line can hold.
static QString messageText(const QStringList& fields)
{
    return fields.value(1).left(kMaxMessageChars);
}

void MessageStrip::DisplayMessageCentered(const QStringList& fields)
{
    if (!c_.Text3)
        return;
    colour(fields);
    c_.Text3->setVisible(true);
    c_.Text4->setVisible(false);
    c_.Frame2->setVisible(false);
    link_.LayoutCyclerWindow();
    c_.Text3->setText(messageText(fields));
    c_.Text3->setAlignment(forms::vbCenter);
    s_.firstsw = QStringLiteral("c");
    c_.Timer6->setEnabled(true);
    s_.msgdat3 = fields.value(3);
    s_.msgdat1 = messageText(fields);
}

void MessageStrip::DisplayMarqueeMessage(const QStringList& fields)
{
    if (!c_.Text3)
        return;
    colour(fields);
    c_.Text4->setLeft(c_.Text3->Width() + 100);
    c_.Text3->setVisible(true);
    c_.Frame2->setVisible(true);
    c_.Text4->setVisible(true);
    const QString text = messageText(fields);
    c_.Text4->setText(text);
    const double a = c_.Picture1 ? c_.Picture1->TextWidth(QStringLiteral("A")) : 120.0;
    c_.Text4->setWidth(a * 1.75 * double(text.size()));
    link_.LayoutCyclerWindow();
    c_.Text3->setAlignment(forms::vbLeftJustify);
    keepTickerInFront(*c_.Text3, *c_.Frame2);
    s_.firstsw = QStringLiteral("x");
    c_.Timer6->setEnabled(true);
    s_.msgdat3 = fields.value(3);
    s_.msgdat1 = text;
}

void MessageStrip::hideAll()
{
    c_.Text3->setVisible(false);
    c_.Text4->setVisible(false);
    c_.Frame2->setVisible(false);
}

void MessageStrip::StopDisplayMessage()
{
    if (!c_.Text3)
        return;
    c_.Timer6->setEnabled(false);
    hideAll();
    link_.LayoutCyclerWindow();
    s_.firstsw.clear();
}

void MessageStrip::Timer6_Tick()
{
    if (!c_.Text3)
        return;
    try {
        if (vb::Now() > s_.ltim) {
            c_.Timer6->setEnabled(false);
            hideAll();
            link_.LayoutCyclerWindow();
            return;
        }
        if (s_.firstsw != QStringLiteral("c")) {
            keepTickerInFront(*c_.Text3, *c_.Frame2);
            if (c_.Text4->Left() + c_.Text4->Width() < c_.Text3->Left())
                c_.Text4->setLeft(c_.Text3->Width());
            c_.Text4->setLeft(c_.Text4->Left() - 15);
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

} // namespace monitor
