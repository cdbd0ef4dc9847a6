#pragma once

// What a user sees of a form's layout, checked control by control: every control lies inside
// its container, no two visible controls of one container overlap (unless meant to), and every
// caption is drawn whole inside the room its control's style leaves for it, after wrapping
// where the control wraps. A caption too wide or too tall for that room is cut off on screen.

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QRectF>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <functional>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control.h"
#include "platform/forms/label.h"

namespace tavrin_test {

inline QRectF rectOf(const forms::Control& c)
{
    return QRectF(c.Left(), c.Top(), c.Width(), c.Height());
}

inline QString nameOf(const forms::Control& c)
{
    return c.Name() + (c.Index() >= 0 ? QStringLiteral("(%1)").arg(c.Index()) : QString());
}

// The room a control's style leaves for its caption, in pixels of the widget, and how the
// caption is laid out in it. No room: the control's caption is not checked.
struct CaptionRoom {
    QRect area;
    int flags = 0;
    QString caption;
};

inline CaptionRoom captionRoomOf(const forms::Control& c)
{
    QWidget* w = c.widget();
    if (!w)
        return {};
    if (auto* l = dynamic_cast<const forms::Label*>(&c)) {
        if (l->WordWrap() || l->Caption().isEmpty())
            return {};
        return {w->rect(), Qt::AlignLeft | Qt::TextSingleLine, l->Caption()};
    }
    if (auto* b = dynamic_cast<const forms::CommandButton*>(&c)) {
        auto* pb = qobject_cast<QPushButton*>(w);
        if (!pb || b->Caption().isEmpty() || !pb->icon().isNull())
            return {};
        QStyleOptionButton opt;
        opt.initFrom(pb);
        opt.text = pb->text();
        return {forms::ButtonCaptionArea(*pb, opt), forms::kButtonCaptionFlags, b->Caption()};
    }
    if (auto* t = dynamic_cast<const forms::TwoStateButton*>(&c)) {
        if (t->Caption().isEmpty() || t->Style() == forms::vbButtonGraphical)
            return {};
        QStyleOptionButton opt;
        opt.initFrom(w);
        opt.text = t->Caption();
        const bool option = dynamic_cast<const forms::OptionButton*>(&c) != nullptr;
        const QRect area = w->style()->subElementRect(
            option ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, w);
        return {area, forms::kTwoStateCaptionFlags, t->Caption()};
    }
    return {};
}

// "" when the caption is drawn whole, else what is wrong.
inline QString captionProblem(const forms::Control& c)
{
    const CaptionRoom room = captionRoomOf(c);
    if (room.caption.isEmpty())
        return QString();
    const QFontMetrics fm(c.widget()->font());
    // Laid out in a box as wide as the room and unbounded below: too wide means a word longer
    // than the room, too tall means more lines than fit.
    const QRect needed =
        fm.boundingRect(QRect(0, 0, room.area.width(), 10000), room.flags, room.caption);
    if (needed.width() <= room.area.width() && needed.height() <= room.area.height())
        return QString();
    return QStringLiteral("\"%1\" needs %2 x %3 px, has %4 x %5")
        .arg(room.caption)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.area.width())
        .arg(room.area.height());
}

// The caption's ink as painted, by the plain or the themed look: dark pixels in the band just
// inside the button's rim (four pixels in from each edge) mean the caption runs over the edge
// and is cut there. "" when none; else which edges.
inline QString inkAtTheEdges(QPushButton& b)
{
    const QImage img = b.grab().toImage();
    const int w = img.width(), h = img.height();
    if (w < 12 || h < 12)
        return QString();
    const auto dark = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return c.red() < 70 && c.green() < 70 && c.blue() < 70;
    };
    QStringList edges;
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 4; y < h - 4; ++y) {
        left = left || dark(4, y);
        right = right || dark(w - 5, y);
    }
    for (int x = 6; x < w - 6; ++x) {
        top = top || dark(x, 4);
        bottom = bottom || dark(x, h - 5);
    }
    if (left)
        edges << QStringLiteral("left");
    if (right)
        edges << QStringLiteral("right");
    if (top)
        edges << QStringLiteral("top");
    if (bottom)
        edges << QStringLiteral("bottom");
    return edges.join(QLatin1Char(' '));
}

struct GeometryChecker {
    QStringList problems;
    // Pairs that sit on one another on purpose (a label on its bordered box, a page on the tab
    // strip).
    std::function<bool(const forms::Control&, const forms::Control&)> meant =
        [](const forms::Control&, const forms::Control&) { return false; };

    void host(forms::ControlHost& h, double width, double height, const QString& where)
    {
        const auto& controls = h.containedControls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const forms::Control& a = *controls[i];
            if (!a.Visible())
                continue;
            const QRectF ra = rectOf(a);
            if (ra.left() < 0 || ra.top() < 0 || ra.right() > width + 0.5 ||
                ra.bottom() > height + 0.5)
                problems << QStringLiteral("%1 %2 leaves its container (%3 x %4)")
                                .arg(where, nameOf(a))
                                .arg(width)
                                .arg(height);
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const forms::Control& b = *controls[j];
                if (!b.Visible() || meant(a, b) || meant(b, a))
                    continue;
                const QRectF both = ra.intersected(rectOf(b));
                // Less than a pixel's fraction is the scaling's rounding, not an overlap.
                if (both.width() > 0.5 && both.height() > 0.5)
                    problems << QStringLiteral("%1 %2 overlaps %3 by %4 x %5 twips")
                                    .arg(where, nameOf(a), nameOf(b))
                                    .arg(both.width())
                                    .arg(both.height());
            }
            if (const QString p = captionProblem(a); !p.isEmpty())
                problems << QStringLiteral("%1 %2: %3").arg(where, nameOf(a), p);
        }
    }
};

} // namespace tavrin_test
