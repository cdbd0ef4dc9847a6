#include "platform/forms/status_bar.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "platform/forms/units.h"
#include "platform/vb/clock.h"

namespace forms {

namespace {

constexpr int kTextPadding = 8;
constexpr int kPanelGap = 2;
constexpr int kClockTickMs = 1000;

bool isClockStyle(int style)
{
    return style == sbrTime || style == sbrDate;
}

} // namespace

class StatusBarWidget : public QWidget {
public:
    StatusBarWidget(StatusBar* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}
    StatusBar* owner_;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip && owner_) {
            auto* he = static_cast<QHelpEvent*>(e);
            const Panel* p = owner_->panelAt(he->pos());
            if (owner_->ShowTips() && p && !p->ToolTipText().isEmpty())
                QToolTip::showText(he->globalPos(), p->ToolTipText(), this);
            else if (!owner_->ToolTipText().isEmpty())
                QToolTip::showText(he->globalPos(), owner_->ToolTipText(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_)
            return;
        QPainter p(this);
        p.fillRect(rect(), toQColor(owner_->BackColor()));
        p.setPen(toQColor(owner_->ForeColor()));
        if (owner_->Style() == sbrSimple) {
            p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       owner_->SimpleText());
            return;
        }
        for (const auto& panel : owner_->panelList()) {
            const QRect r = owner_->panelRect(*panel);
            if (!panel->Visible() || r.width() <= 0)
                continue;
            if (panel->Bevel() != sbrNoBevel) {
                const bool inset = panel->Bevel() == sbrInset;
                p.setPen(palette().color(inset ? QPalette::Dark : QPalette::Light));
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(palette().color(inset ? QPalette::Light : QPalette::Dark));
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
            }
            QRect inner = r.adjusted(3, 1, -3, -1);
            if (!panel->Picture().isNull()) {
                const QImage& img = panel->Picture();
                p.drawImage(inner.left(), inner.center().y() - img.height() / 2, img);
                inner.setLeft(inner.left() + img.width() + 2);
            }
            const Qt::Alignment a = panel->Alignment() == sbrCenter  ? Qt::AlignHCenter
                                    : panel->Alignment() == sbrRight ? Qt::AlignRight
                                                                     : Qt::AlignLeft;
            p.setPen(panel->Enabled() ? toQColor(owner_->ForeColor())
                                      : palette().color(QPalette::Disabled, QPalette::Text));
            p.drawText(inner, a | Qt::AlignVCenter, panel->shownText());
        }
    }
};

// ---- Panel -------------------------------------------------------------------------------------

int Panel::Index() const
{
    return bar_->panels_.position(this) + 1;
}

void Panel::setText(const QString& t)
{
    if (t == text_)
        return;
    text_ = t;
    bar_->layout();
}

void Panel::setStyle(int v)
{
    style_ = v;
    bar_->layout();
}

void Panel::setAutoSize(int v)
{
    autoSize_ = v;
    bar_->layout();
}

void Panel::setAlignment(int v)
{
    alignment_ = v;
    bar_->layout();
}

void Panel::setBevel(int v)
{
    bevel_ = v;
    bar_->layout();
}

double Panel::Width() const
{
    // A panel not laid out yet (hidden bar) reports the width it was given.
    return rect_.isNull() && autoSize_ == sbrNoAutoSize ? width_ : pixelsToTwips(rect_.width());
}

void Panel::setWidth(double v)
{
    if (v < 0)
        return;
    width_ = v;
    bar_->layout();
}

void Panel::setMinWidth(double v)
{
    if (v < 0)
        return;
    minWidth_ = v;
    bar_->layout();
}

double Panel::Left() const
{
    return pixelsToTwips(rect_.x());
}

void Panel::setVisible(bool v)
{
    visible_ = v;
    bar_->layout();
}

void Panel::setEnabled(bool v)
{
    enabled_ = v;
    bar_->layout();
}

void Panel::setPicture(const QImage& p)
{
    picture_ = p;
    bar_->layout();
}

QString Panel::shownText() const
{
    switch (style_) {
    case sbrCaps:
        return QStringLiteral("CAPS");
    case sbrNum:
        return QStringLiteral("NUM");
    case sbrIns:
        return QStringLiteral("INS");
    case sbrScrl:
        return QStringLiteral("SCRL");
    case sbrTime:
        return vb::clock().currentDateTime().time().toString(QStringLiteral("h:mm AP"));
    case sbrDate:
        return vb::clock().currentDateTime().date().toString(QStringLiteral("M/d/yyyy"));
    default:
        return text_;
    }
}

// ---- PanelCollection ---------------------------------------------------------------------------

Panel& PanelCollection::Add(int index, const QString& key, const QString& text, int style,
                            const QImage& picture)
{
    const int pos = insertPosition(index);
    checkNewKey(key);
    auto panel = std::unique_ptr<Panel>(new Panel(bar_));
    Panel& p = *panel;
    p.key_ = key;
    p.text_ = text;
    p.style_ = style;
    p.picture_ = picture;
    insertAt(pos, std::move(panel));
    bar_->layout();
    return p;
}

void PanelCollection::removeAt(int pos)
{
    eraseAt(pos);
    bar_->layout();
}

void PanelCollection::clearAll()
{
    clearElements();
    bar_->layout();
}

// ---- StatusBar ---------------------------------------------------------------------------------

StatusBar::StatusBar(ControlHost& host) : Control(host)
{
    attachWidget(new StatusBarWidget(this, host.hostWidget()));
}

StatusBar::~StatusBar()
{
    stopClockTick();
    if (auto* w = static_cast<StatusBarWidget*>(widget()))
        w->owner_ = nullptr;
}

void StatusBar::layout()
{
    QWidget* w = widget();
    if (!w)
        return;
    const QFontMetrics fm(w->font());
    const int height = pixelHeight();
    const int total = pixelWidth();
    // Fixed and contents panels first; springs share what is left.
    int used = 0, springs = 0;
    std::vector<int> widths(panels_.elements_.size(), 0);
    for (std::size_t i = 0; i < panels_.elements_.size(); ++i) {
        const Panel& p = *panels_.elements_[i];
        if (!p.visible_)
            continue;
        const int minimum = twipsToPixels(p.minWidth_);
        int pw = 0;
        if (p.autoSize_ == sbrContents) {
            pw = fm.horizontalAdvance(p.shownText()) + kTextPadding +
                 (p.picture_.isNull() ? 0 : p.picture_.width() + 2);
        } else if (p.autoSize_ == sbrSpring) {
            ++springs;
        } else {
            pw = twipsToPixels(p.width_);
        }
        pw = std::max(pw, minimum);
        widths[i] = pw;
        used += pw + kPanelGap;
    }
    if (springs > 0) {
        // The gap after the last panel is no gap.
        const int spare = std::max(0, total - used + (used > 0 ? kPanelGap : 0));
        int share = spare / springs, extra = spare % springs;
        for (std::size_t i = 0; i < panels_.elements_.size(); ++i) {
            const Panel& p = *panels_.elements_[i];
            if (p.visible_ && p.autoSize_ == sbrSpring) {
                widths[i] += share + (extra-- > 0 ? 1 : 0);
                widths[i] = std::max(widths[i], twipsToPixels(p.minWidth_));
            }
        }
    }
    int x = 0;
    for (std::size_t i = 0; i < panels_.elements_.size(); ++i) {
        Panel& p = *panels_.elements_[i];
        if (!p.visible_) {
            p.rect_ = QRect(x, 0, 0, 0);
            continue;
        }
        p.rect_ = QRect(x, 0, widths[i], height);
        x += widths[i] + kPanelGap;
    }
    w->update();
    updateClockTick();
}

bool StatusBar::needsClockTick() const
{
    const QWidget* w = widget();
    if (retired_ || !w || !w->isVisible() || style_ != sbrNormal)
        return false;
    return std::any_of(panels_.elements_.begin(), panels_.elements_.end(),
                       [](const auto& p) { return p->visible_ && isClockStyle(p->style_); });
}

void StatusBar::stopClockTick()
{
    // A timer of a clock that has since been replaced is left alone: that clock may be gone.
    if (tickId_ && tickClock_ == &vb::clock())
        tickClock_->cancel(tickId_);
    tickId_ = 0;
    tickClock_ = nullptr;
}

void StatusBar::updateClockTick()
{
    const bool running = tickId_ && tickClock_ == &vb::clock() && tickClock_->isActive(tickId_);
    if (!needsClockTick()) {
        stopClockTick();
        return;
    }
    if (running)
        return;
    stopClockTick();
    tickClock_ = &vb::clock();
    tickId_ = tickClock_->callEvery(kClockTickMs, widget(), [this] { clockTick(); });
}

void StatusBar::clockTick()
{
    QWidget* w = widget();
    if (!w)
        return;
    // A panel sized to its text follows the time's width ("9:59" to "10:00"): lay out again.
    const bool sizesToText =
        std::any_of(panels_.elements_.begin(), panels_.elements_.end(), [](const auto& p) {
            return p->visible_ && isClockStyle(p->style_) && p->autoSize_ == sbrContents;
        });
    if (sizesToText) {
        layout();
        return;
    }
    for (const auto& p : panels_.elements_) {
        if (p->visible_ && isClockStyle(p->style_))
            w->update(p->rect_);
    }
}

void StatusBar::retire()
{
    retired_ = true;
    stopClockTick();
    Control::retire();
}

Panel* StatusBar::panelAt(const QPoint& pt) const
{
    if (style_ == sbrSimple)
        return nullptr;
    for (const auto& p : panels_.elements_) {
        if (p->visible_ && p->rect_.contains(pt))
            return p.get();
    }
    return nullptr;
}

bool StatusBar::filterEvent(QObject* watched, QEvent* e)
{
    if (watched == widget() && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
        updateClockTick();
    if (watched == widget() &&
        (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick)) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (Panel* p = panelAt(me->position().toPoint())) {
            if (e->type() == QEvent::MouseButtonDblClick)
                PanelDblClick.raise(*p);
            else if (me->button() == Qt::LeftButton &&
                     widget()->rect().contains(me->position().toPoint()))
                PanelClick.raise(*p);
        }
    }
    return Control::filterEvent(watched, e);
}

void StatusBar::setStyle(int v)
{
    if (v == style_)
        return;
    style_ = v;
    layout();
}

void StatusBar::setSimpleText(const QString& t)
{
    if (t == simpleText_)
        return;
    simpleText_ = t;
    if (QWidget* w = widget())
        w->update();
}

void StatusBar::applyFont()
{
    Control::applyFont();
    layout();
}

void StatusBar::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const StatusBar*>(&other)) {
        style_ = o->style_;
        simpleText_ = o->simpleText_;
        showTips_ = o->showTips_;
        for (const auto& p : o->panels_.elements_) {
            Panel& n = panels_.Add(0, p->key_, p->text_, p->style_, p->picture_);
            n.autoSize_ = p->autoSize_;
            n.alignment_ = p->alignment_;
            n.bevel_ = p->bevel_;
            n.width_ = p->width_;
            n.minWidth_ = p->minWidth_;
        }
        layout();
    }
}

} // namespace forms
