/*
 * Sizes, positions and paints a tip window around its text, title and icon. The setters only store
 * values and ask for a repaint, while place() does the measuring, so it has to run after the title
 * and icon are set. Measuring and painting walk the same layout separately, so a change of spacing
 * in one must be made in the other.
 */
#include "controls/toolbar/button_tooltip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace controls {

namespace {
constexpr int kMargin = 6;
constexpr int kTail = 8; // the balloon's tail, pixels
constexpr int kIconSize = 16;
constexpr int kMaxTextWidth = 320;

QStyle::StandardPixmap pixmapOf(int icon)
{
    switch (icon) {
    case ButtonTooltip::Warning:
        return QStyle::SP_MessageBoxWarning;
    case ButtonTooltip::Error:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}
} // namespace

// With no parent widget, Qt does not delete the tip along with the tool; its creator has to. The
// tool pointer must still be valid when place() runs.
ButtonTooltip::ButtonTooltip(QWidget* tool, const QRect& area, const QString& text, bool balloon)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      tool_(tool), area_(area), text_(text), balloon_(balloon)
{
    setObjectName(QStringLiteral("ButtonTooltip"));
    // A tip never takes the focus or the mouse from the bar it explains.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (balloon_)
        setAttribute(Qt::WA_TranslucentBackground);
}

void ButtonTooltip::setColours(const QColor& text, const QColor& background)
{
    textColour_ = text;
    backColour_ = background;
    update();
}

void ButtonTooltip::setTitle(const QString& title, int icon)
{
    title_ = title;
    // A value outside 0 to 3 becomes NoIcon; otherwise pixmapOf would give it the information
    // picture.
    icon_ = (icon >= NoIcon && icon <= Error) ? icon : NoIcon;
    update();
}

// Only the text wraps, so a long title can widen the tip beyond kMaxTextWidth. For a 100 x 15 text
// under a 60 wide, 15 high title with an icon, the title row is 80 x 16, and a balloon comes to
// 112 x 55.
QSize ButtonTooltip::contentSize() const
{
    const QFontMetrics fm(font());
    const QRect textBox =
        fm.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, text_);
    int w = textBox.width();
    int h = textBox.height();
    if (!title_.isEmpty() || icon_ != NoIcon) {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics bm(bold);
        const int titleW = (icon_ != NoIcon ? kIconSize + 4 : 0) + bm.horizontalAdvance(title_);
        w = std::max(w, titleW);
        h += std::max(bm.height(), icon_ != NoIcon ? kIconSize : 0) + 4;
    }
    return {w + 2 * kMargin, h + 2 * kMargin + (balloon_ ? kTail : 0)};
}

void ButtonTooltip::place()
{
    resize(contentSize());
    // The tail's point is drawn 2 * kTail from the left edge, so this puts it under the middle of
    // the area: left 0 and width 24 give x = -4, and the point lands at 12.
    QPoint at = tool_ ? tool_->mapToGlobal(QPoint(area_.left() + area_.width() / 2 - 2 * kTail,
                                                  area_.bottom() + 1))
                      : QPoint(0, 0);
    if (const QScreen* s = tool_ ? tool_->screen() : QApplication::primaryScreen()) {
        const QRect g = s->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one when the tip is
        // wider than the screen, which std::clamp does not allow.
        at.setX(std::clamp(at.x(), g.left(), std::max(g.left(), g.right() - width())));
        at.setY(std::clamp(at.y(), g.top(), std::max(g.top(), g.bottom() - height())));
    }
    move(at);
}

void ButtonTooltip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, balloon_);
    const int top = balloon_ ? kTail : 0;
    // The half-pixel offsets centre the one-pixel outline on whole pixels, so its outer edge is
    // not cut off.
    const QRectF body(0.5, top + 0.5, width() - 1.0, height() - top - 1.0);
    QPainterPath outline;
    if (balloon_) {
        outline.addRoundedRect(body, 6, 6);
        QPainterPath tail;
        // The tail's base reaches half a pixel into the body, so united() yields one outline with
        // no line between them.
        tail.moveTo(kTail * 1.5, top + 1);
        tail.lineTo(kTail * 2, 0.5);
        tail.lineTo(kTail * 3, top + 1);
        tail.closeSubpath();
        outline = outline.united(tail);
    } else {
        outline.addRect(body);
    }
    p.fillPath(outline, backColour_);
    p.setPen(textColour_);
    p.drawPath(outline);

    int y = top + kMargin;
    if (!title_.isEmpty() || icon_ != NoIcon) {
        int x = kMargin;
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics bm(bold);
        const int lineH = std::max(bm.height(), icon_ != NoIcon ? kIconSize : 0);
        if (icon_ != NoIcon) {
            const QIcon icon = style()->standardIcon(pixmapOf(icon_));
            icon.paint(&p, QRect(x, y + (lineH - kIconSize) / 2, kIconSize, kIconSize));
            x += kIconSize + 4;
        }
        p.setFont(bold);
        p.drawText(QRect(x, y, width() - x - kMargin, lineH), Qt::AlignVCenter | Qt::AlignLeft,
                   title_);
        p.setFont(font());
        y += lineH + 4;
    }
    p.drawText(QRect(kMargin, y, width() - 2 * kMargin, height() - y - kMargin),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
}

} // namespace controls
