#include "platform/forms/progress_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/win/window_handles.h"

namespace forms {

namespace detail {

// Drawn by hand: the bar's own colours must show whatever the desktop style does with
// QProgressBar, and smooth and block scrolling must look different.
class ProgressWidget : public QWidget {
public:
    ProgressWidget(ProgressBar* owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        // Every paint fills the whole bar, so a new value repaints the bar alone, not what lies
        // behind it (a meter's bars change every second).
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    ProgressBar* owner_;

    // How many pixels of the bar inside its frame the value fills, at the widget's size.
    static int filledLength(const ProgressBar& b, const QRect& whole)
    {
        const QRect r =
            b.borderStyle_ == 1 || b.appearance_ == 1 ? whole.adjusted(1, 1, -1, -1) : whole;
        const double span = b.max_ - b.min_;
        const double frac = span > 0 ? (b.value_ - b.min_) / span : 0;
        const int length = b.orientation_ == ccOrientationVertical ? r.height() : r.width();
        return std::max(0, int(std::lround(length * frac)));
    }
    static int filledNow(const ProgressBar& b)
    {
        const QWidget* w = b.widget();
        return w ? filledLength(b, w->rect()) : 0;
    }
    // The picture is the frame and the filled part: a new range or value that fills the same
    // pixels (a new maximum while the bar is empty, a meter's reading within one pixel) leaves
    // it as it is, and a repaint would draw the same pixels again (with whatever lies over it).
    static void updateIfFillMoved(ProgressBar& b, int filledBefore)
    {
        if (QWidget* w = b.widget(); w && filledLength(b, w->rect()) != filledBefore)
            w->update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_)
            return;
        const ProgressBar& b = *owner_;
        QPainter p(this);
        QRect r = rect();
        const QColor back = b.barBackColor_ == ProgressBar::kDefaultColor
                                ? palette().color(QPalette::Button)
                                : toQColor(b.barBackColor_);
        const QColor bar = b.barColor_ == ProgressBar::kDefaultColor
                               ? palette().color(QPalette::Highlight)
                               : toQColor(b.barColor_);
        p.fillRect(r, back);
        if (b.borderStyle_ == 1 || b.appearance_ == 1) {
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        const bool vertical = b.orientation_ == ccOrientationVertical;
        const int filled = filledLength(b, rect());
        if (filled <= 0)
            return;
        if (b.scrolling_ == ccScrollingSmooth) {
            if (vertical)
                p.fillRect(QRect(r.left(), r.bottom() - filled + 1, r.width(), filled), bar);
            else
                p.fillRect(QRect(r.left(), r.top(), filled, r.height()), bar);
            return;
        }
        // Blocks two thirds of the bar's thickness long, with a gap of two pixels.
        const int thickness = vertical ? r.width() : r.height();
        const int block = std::max(2, thickness * 2 / 3);
        for (int at = 0; at < filled; at += block + 2) {
            const int len = std::min(block, filled - at);
            if (vertical)
                p.fillRect(QRect(r.left(), r.bottom() - at - len + 1, r.width(), len), bar);
            else
                p.fillRect(QRect(r.left() + at, r.top(), len, r.height()), bar);
        }
    }
};

} // namespace detail

ProgressBar::ProgressBar(ControlHost& host) : Control(host)
{
    setDefaultColors(vbButtonFace, vbButtonText);
    attachWidget(new detail::ProgressWidget(this, host.hostWidget()));
}

void ProgressBar::update()
{
    if (QWidget* w = widget())
        w->update();
}

bool ProgressBar::setMin(double v)
{
    if (v == min_)
        return true;
    if (v >= max_)
        return false;
    const int before = detail::ProgressWidget::filledNow(*this);
    min_ = v;
    if (value_ < min_)
        value_ = min_;
    detail::ProgressWidget::updateIfFillMoved(*this, before);
    return true;
}

bool ProgressBar::setMax(double v)
{
    if (v == max_)
        return true;
    if (v <= min_)
        return false;
    const int before = detail::ProgressWidget::filledNow(*this);
    max_ = v;
    if (value_ > max_)
        value_ = max_;
    detail::ProgressWidget::updateIfFillMoved(*this, before);
    return true;
}

bool ProgressBar::setValue(double v)
{
    if (std::isnan(v) || v < min_ || v > max_)
        return false;
    if (v == value_)
        return true;
    const int before = detail::ProgressWidget::filledNow(*this);
    value_ = v;
    detail::ProgressWidget::updateIfFillMoved(*this, before);
    return true;
}

void ProgressBar::setScrolling(int v)
{
    if (v == scrolling_)
        return;
    scrolling_ = v;
    update();
}

void ProgressBar::setOrientation(int v)
{
    if (v == orientation_)
        return;
    orientation_ = v;
    update();
}

void ProgressBar::setAppearance(int v)
{
    if (v == appearance_)
        return;
    appearance_ = v;
    update();
}

void ProgressBar::setBorderStyle(int v)
{
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    update();
}

void ProgressBar::setBarColor(win::ColorValue c)
{
    if (c == barColor_)
        return;
    barColor_ = c;
    update();
}

void ProgressBar::setBarBackColor(win::ColorValue c)
{
    if (c == barBackColor_)
        return;
    barBackColor_ = c;
    update();
}

void ProgressBar::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const ProgressBar*>(&other)) {
        min_ = o->min_;
        max_ = o->max_;
        value_ = o->value_;
        scrolling_ = o->scrolling_;
        orientation_ = o->orientation_;
        appearance_ = o->appearance_;
        borderStyle_ = o->borderStyle_;
        barColor_ = o->barColor_;
        barBackColor_ = o->barBackColor_;
        update();
    }
}

ProgressBar* ProgressBar::fromHandle(win::HWND hwnd)
{
    auto* w = dynamic_cast<detail::ProgressWidget*>(win::widgetOf(hwnd));
    return w ? w->owner_ : nullptr;
}

bool SetProgressBarColor(win::HWND hwnd, win::ColorValue color)
{
    ProgressBar* b = ProgressBar::fromHandle(hwnd);
    if (!b)
        return false;
    b->setBarColor(color);
    return true;
}

bool SetProgressBarBackColor(win::HWND hwnd, win::ColorValue color)
{
    ProgressBar* b = ProgressBar::fromHandle(hwnd);
    if (!b)
        return false;
    b->setBarBackColor(color);
    return true;
}

} // namespace forms
