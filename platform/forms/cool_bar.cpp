#include "platform/forms/cool_bar.h"

#include <QAccessible>
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/forms/docking.h"
#include "platform/forms/form.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/units.h"

namespace forms {

namespace {

constexpr int kGripper = 10;      // a movable band's gripper
constexpr int kFixedEdge = 4;     // the edge of a fixed-size band
constexpr int kRowGap = 2;        // between rows when the bands have borders
constexpr int kDefaultRow = 22;   // a row with nothing to size it
constexpr int kDefaultWidth = 60; // room for a band without a width, beyond its header
constexpr int kChevron = 14;      // the chevron of a band whose toolbar does not fit

// The length of a toolbar's shown buttons side by side, in pixels: a band holds one row of
// them (a bar that wraps puts the rest on rows out of the band's sight).
int buttonsLength(Toolbar& t)
{
    int length = 0;
    for (int i = 1; i <= t.Buttons().Count(); ++i) {
        ToolbarButton& b = t.Buttons(i);
        if (b.Visible())
            length += twipsToPixels(b.Width());
    }
    return length;
}

} // namespace

namespace detail {

class CoolBarWidget : public QWidget {
public:
    CoolBarWidget(CoolBar* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}
    CoolBar* owner_;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_)
            return;
        QPainter p(this);
        p.fillRect(rect(), toQColor(owner_->BackColor()));
        BandCollection& bands = owner_->Bands();
        for (int i = 1; i <= bands.Count(); ++i) {
            const Band& b = bands.Item(i);
            if (!b.Visible() || b.Width() <= 0)
                continue;
            const QRect r(twipsToPixels(b.Left()), twipsToPixels(b.Top()), twipsToPixels(b.Width()),
                          twipsToPixels(b.Height()));
            if (!b.UseCoolbarColors())
                p.fillRect(r, toQColor(b.BackColor()));
            if (owner_->BandBorders()) {
                p.setPen(palette().color(QPalette::Light));
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(palette().color(QPalette::Dark));
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
            }
            const QRect grip = owner_->gripperRect(b);
            if (b.Style() == cc3BandNormal) {
                p.setPen(palette().color(QPalette::Dark));
                p.drawLine(grip.left() + 3, grip.top() + 2, grip.left() + 3, grip.bottom() - 2);
                p.drawLine(grip.left() + 6, grip.top() + 2, grip.left() + 6, grip.bottom() - 2);
            }
            if (!b.Caption().isEmpty()) {
                p.setPen(toQColor(b.UseCoolbarColors() ? owner_->ForeColor() : b.ForeColor()));
                p.drawText(QRect(grip.right() + 2, r.top(), r.width(), r.height()),
                           Qt::AlignVCenter | Qt::AlignLeft, b.Caption());
            }
        }
    }
};

} // namespace detail

// ---- Band --------------------------------------------------------------------------------------

int Band::Index() const
{
    return bar_->bands_.position(this) + 1;
}

int Band::Position() const
{
    const auto& o = bar_->order_;
    return int(std::find(o.begin(), o.end(), this) - o.begin()) + 1;
}

void Band::setCaption(const QString& c)
{
    caption_ = c;
    bar_->layout();
}

void Band::setChild(Control* c)
{
    if (c == child_)
        return;
    child_ = c;
    if (c && c->Container() != bar_)
        c->setContainer(*bar_);
    // A band without a width of its own starts as wide as its child was made; the child is
    // then sized to the band, so the band cannot be measured by it again.
    if (c && width_ <= 0)
        width_ = pixelsToTwips(bar_->headerWidth(*this) + c->pixelWidth() + 4);
    bar_->layout();
}

void Band::setMinHeight(double v)
{
    if (v < 0 || v == minHeight_)
        return;
    minHeight_ = v;
    bar_->layout();
}

void Band::setMinWidth(double v)
{
    if (v < 0 || v == minWidth_)
        return;
    minWidth_ = v;
    bar_->layout();
}

double Band::Width() const
{
    return pixelsToTwips(rect_.width());
}
double Band::Height() const
{
    return pixelsToTwips(rect_.height());
}
double Band::Left() const
{
    return pixelsToTwips(rect_.x());
}
double Band::Top() const
{
    return pixelsToTwips(rect_.y());
}

void Band::setWidth(double v)
{
    if (v < 0)
        return;
    width_ = v;
    bar_->layout();
}

void Band::setNewRow(bool v)
{
    if (v == newRow_)
        return;
    newRow_ = v;
    bar_->layout();
}

void Band::setVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    if (child_)
        child_->setVisible(v);
    bar_->layout();
}

void Band::setStyle(int v)
{
    if (v == style_)
        return;
    style_ = v;
    bar_->layout();
}

void Band::setUseCoolbarColors(bool v)
{
    useCoolbarColors_ = v;
    if (QWidget* w = bar_->widget())
        w->update();
}

void Band::setBackColor(win::ColorValue c)
{
    backColor_ = c;
    if (QWidget* w = bar_->widget())
        w->update();
}

void Band::setForeColor(win::ColorValue c)
{
    foreColor_ = c;
    if (QWidget* w = bar_->widget())
        w->update();
}

// ---- BandCollection ----------------------------------------------------------------------------

Band& BandCollection::Add(int index, const QString& key, const QString& caption,
                          const QVariant& /*image*/, bool newRow, Control* child, bool visible)
{
    const int pos = insertPosition(index);
    checkNewKey(key);
    auto band = std::unique_ptr<Band>(new Band(bar_));
    Band& b = *band;
    b.key_ = key;
    b.caption_ = caption;
    b.newRow_ = newRow;
    b.visible_ = visible;
    // Shown before the band it takes the place of in the collection.
    auto& order = bar_->order_;
    if (pos == Count())
        order.push_back(&b);
    else
        order.insert(std::find(order.begin(), order.end(), elements_[std::size_t(pos)].get()), &b);
    insertAt(pos, std::move(band));
    if (child)
        b.setChild(child);
    else
        bar_->layout();
    return b;
}

void BandCollection::removeAt(int pos)
{
    Band* b = elements_[std::size_t(pos)].get();
    delete b->chevron_.data();
    auto& order = bar_->order_;
    order.erase(std::remove(order.begin(), order.end(), b), order.end());
    if (bar_->dragging_ == b)
        bar_->dragging_ = nullptr;
    eraseAt(pos);
    bar_->layout();
}

void BandCollection::clearAll()
{
    bar_->order_.clear();
    bar_->dragging_ = nullptr;
    for (const auto& b : elements_)
        delete b->chevron_.data();
    clearElements();
    bar_->layout();
}

// ---- CoolBar -----------------------------------------------------------------------------------

CoolBar::CoolBar(ControlHost& host) : Control(host)
{
    attachWidget(new detail::CoolBarWidget(this, host.hostWidget()));
}

CoolBar::~CoolBar()
{
    delete dockWatcher_;
    if (auto* w = static_cast<detail::CoolBarWidget*>(widget()))
        w->owner_ = nullptr;
    destroyChildren();
}

void CoolBar::setAlign(int v)
{
    if (v == align_ || v < 0 || v > 2)
        return;
    align_ = v;
    if (v != 0 && !dockWatcher_)
        dockWatcher_ = watchContainerResizes(*this, [this] { dock(true); });
    dock(false);
}

void CoolBar::dock(bool keepLeft)
{
    dockToEdge(*this, align_, keepLeft);
}

void CoolBar::ensureLoaded()
{
    if (Form* f = Parent())
        f->ensureLoaded();
}

std::vector<std::vector<Band*>> CoolBar::rows() const
{
    std::vector<std::vector<Band*>> out;
    for (Band* b : order_) {
        if (out.empty() || (b->newRow_ && !out.back().empty()))
            out.emplace_back();
        out.back().push_back(b);
    }
    return out;
}

void CoolBar::setRows(const std::vector<std::vector<Band*>>& rows)
{
    order_.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            rows[r][i]->newRow_ = r > 0 && i == 0;
            order_.push_back(rows[r][i]);
        }
    }
}

int CoolBar::headerWidth(const Band& b) const
{
    int w = b.style_ == cc3BandNormal ? kGripper : kFixedEdge;
    if (!b.caption_.isEmpty() && widget()) {
        captionWidths_.use(widget()->font());
        w += captionWidths_.width(b.caption_) + 6;
    }
    return w;
}

int CoolBar::rowHeight(const std::vector<Band*>& row) const
{
    int h = 0;
    bool any = false;
    for (const Band* b : row) {
        if (!b->visible_)
            continue;
        any = true;
        int bh = twipsToPixels(b->minHeight_);
        if (b->child_) {
            bh = std::max(bh, b->child_->pixelHeight() + 2);
            // A toolbar's band holds its buttons whole, captions under the pictures included,
            // whatever height the toolbar was designed with.
            if (const auto* t = dynamic_cast<const Toolbar*>(b->child_))
                bh = std::max(bh, twipsToPixels(t->ButtonHeight()) + 2);
        }
        if (!b->caption_.isEmpty() && widget())
            bh = std::max(bh, QFontMetrics(widget()->font()).height() + 6);
        h = std::max(h, bh);
    }
    if (!any)
        return 0;
    return h > 0 ? h : kDefaultRow;
}

QRect CoolBar::gripperRect(const Band& b) const
{
    const int w = b.style_ == cc3BandNormal ? kGripper : kFixedEdge;
    return QRect(b.rect_.x(), b.rect_.y(), w, b.rect_.height());
}

void CoolBar::layout()
{
    QWidget* w = widget();
    if (!w || laying_)
        return;
    laying_ = true;
    const int barWidth = pixelWidth();
    int y = 0;
    rowTops_.clear();
    const auto all = rows();
    for (const auto& row : all) {
        const int rh = rowHeight(row);
        rowTops_.push_back(y);
        // Each band asks for its width; the last visible band of a row takes what is left of
        // it. A row asking for more than the bar has gives up the difference from its right
        // end first, no band going below its minimum (header and minimum width).
        const std::size_t n = row.size();
        std::vector<int> widths(n, 0), minimums(n, 0);
        int lastVisible = -1;
        for (std::size_t i = 0; i < n; ++i) {
            const Band* b = row[i];
            if (!b->visible_)
                continue;
            const int header = headerWidth(*b);
            minimums[i] = header + twipsToPixels(b->minWidth_);
            const int asked = b->width_ > 0
                                  ? twipsToPixels(b->width_)
                                  : header + std::max(twipsToPixels(b->minWidth_), kDefaultWidth);
            widths[i] = std::max(asked, minimums[i]);
            lastVisible = int(i);
        }
        if (lastVisible >= 0) {
            int before = 0;
            for (int i = 0; i < lastVisible; ++i)
                before += widths[std::size_t(i)];
            const std::size_t l = std::size_t(lastVisible);
            widths[l] = std::max(minimums[l], barWidth - before);
            int excess = before + widths[l] - barWidth;
            for (int i = lastVisible; i >= 0 && excess > 0; --i) {
                const int give =
                    std::min(excess, widths[std::size_t(i)] - minimums[std::size_t(i)]);
                widths[std::size_t(i)] -= give;
                excess -= give;
            }
        }
        int x = 0;
        for (std::size_t i = 0; i < n; ++i) {
            Band* b = row[i];
            if (!b->visible_) {
                b->rect_ = QRect(x, y, 0, 0);
                placeChevron(*b, QRect());
                continue;
            }
            const int header = headerWidth(*b);
            const int bw = widths[i];
            b->rect_ = QRect(x, y, bw, rh);
            QRect chevron;
            if (Control* c = b->child_) {
                int cw = std::max(0, bw - header - 4);
                const int ch = std::max(0, rh - 2);
                // A toolbar cut short by its band gives its last part to the chevron that lists
                // the buttons out of sight; a band squeezed to its header has no room for one,
                // and its caption opens the list.
                auto* t = dynamic_cast<Toolbar*>(c);
                if (t && t->Visible() && cw >= kChevron && buttonsLength(*t) > cw) {
                    cw -= kChevron;
                    chevron = QRect(x + bw - kChevron - 2, y + 1, kChevron, rh - 2);
                }
                c->Move(pixelsToTwips(x + header + 2), pixelsToTwips(y + 1), pixelsToTwips(cw),
                        pixelsToTwips(ch));
            }
            placeChevron(*b, chevron);
            x += bw;
        }
        y += rh + (bandBorders_ && rh > 0 ? kRowGap : 0);
    }
    rowTops_.push_back(y);
    w->update();
    const double height = pixelsToTwips(y);
    if (!order_.empty() && height != Height() && height > 0) {
        setHeight(height);
        if (align_ == 2)
            dock(true);
        else if (align_ == 1 && Container())
            redockSideControls(*Container()); // the side bars start below the bands
        laying_ = false;
        HeightChanged.raise(Height());
        return;
    }
    laying_ = false;
}

void CoolBar::placeChevron(Band& b, const QRect& r)
{
    QWidget* w = widget();
    if (r.isEmpty() || !w) {
        if (b.chevron_)
            b.chevron_->hide();
        return;
    }
    if (!b.chevron_) {
        auto* button = new QToolButton(w);
        button->setAutoRaise(true);
        button->setText(QStringLiteral("\u00bb"));
        button->setAccessibleName(QStringLiteral("Chevron"));
        button->setAccessibleDescription(b.caption_);
        button->setToolTip(QStringLiteral("More buttons"));
        button->setFocusPolicy(Qt::NoFocus);
        Band* band = &b;
        QObject::connect(button, &QToolButton::clicked, button, [this, band] {
            // The band may have gone with its bar's bands since the chevron was made.
            for (const auto& e : bands_.elements_)
                if (e.get() == band) {
                    showChevronList(*band);
                    return;
                }
        });
        b.chevron_ = button;
    }
    b.chevron_->setAccessibleDescription(b.caption_);
    b.chevron_->setGeometry(r);
    b.chevron_->raise();
    b.chevron_->show();
}

std::vector<ToolbarButton*> CoolBar::hiddenButtons(const Band& band) const
{
    std::vector<ToolbarButton*> out;
    auto* t = dynamic_cast<Toolbar*>(band.child_);
    if (!t || !band.visible_)
        return out;
    const int shownWidth = t->pixelWidth(), shownHeight = t->pixelHeight();
    for (int i = 1; i <= t->Buttons().Count(); ++i) {
        ToolbarButton& b = t->Buttons(i);
        if (!b.Visible() || b.Width() <= 0 || b.Style() == tbrSeparator ||
            b.Style() == tbrPlaceholder)
            continue;
        // Cut off at the right, or wrapped onto a row below the band.
        if (twipsToPixels(b.Left() + b.Width()) > shownWidth ||
            twipsToPixels(b.Top()) >= shownHeight)
            out.push_back(&b);
    }
    return out;
}

bool CoolBar::showChevronList(Band& band)
{
    const std::vector<ToolbarButton*> hidden = hiddenButtons(band);
    QWidget* w = widget();
    if (hidden.empty() || !w)
        return false;
    auto* t = static_cast<Toolbar*>(band.child_);
    auto* menu = new QMenu(w);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> bar = t->widget();
    for (ToolbarButton* b : hidden) {
        QString text = b->Caption().trimmed();
        if (text.isEmpty())
            text = b->ToolTipText();
        if (text.isEmpty())
            text = b->Key();
        QAction* a = menu->addAction(text);
        a->setEnabled(b->Enabled());
        const int index = b->Index();
        const QString key = b->Key();
        QObject::connect(a, &QAction::triggered, menu, [t, bar, index, key] {
            // The bar or its buttons may have changed while the list was open.
            if (!bar || index > t->Buttons().Count())
                return;
            ToolbarButton& chosen = t->Buttons(index);
            if (chosen.Key() != key)
                return;
            try {
                chosen.click();
            } catch (...) {
                // An event handler lets nothing out; the button's own handler reports.
            }
        });
    }
    const QRect r =
        band.chevron_ && band.chevron_->isVisible() ? band.chevron_->geometry() : band.rect_;
    menu->popup(w->mapToGlobal(QPoint(r.left(), band.rect_.bottom() + 1)));
    return true;
}

void CoolBar::Refresh()
{
    layout();
    Control::Refresh();
}

void CoolBar::setBandBorders(bool v)
{
    if (v == bandBorders_)
        return;
    bandBorders_ = v;
    layout();
}

void CoolBar::setVariantHeight(bool v)
{
    variantHeight_ = v;
    layout();
}

void CoolBar::applyFont()
{
    Control::applyFont();
    layout();
}

void CoolBar::moveBand(Band& band, int row, int positionInRow)
{
    if (band.bar_ != this)
        return;
    auto all = rows();
    int from = -1;
    for (std::size_t r = 0; r < all.size(); ++r) {
        auto it = std::find(all[r].begin(), all[r].end(), &band);
        if (it != all[r].end()) {
            all[r].erase(it);
            from = int(r);
            break;
        }
    }
    if (from < 0)
        return;
    if (all[std::size_t(from)].empty()) {
        all.erase(all.begin() + from);
        if (row > from)
            --row;
    }
    row = std::max(0, row);
    if (row >= int(all.size())) {
        all.push_back({&band});
    } else {
        auto& target = all[std::size_t(row)];
        const int at = std::clamp(positionInRow - 1, 0, int(target.size()));
        target.insert(target.begin() + at, &band);
    }
    setRows(all);
    layout();
}

void CoolBar::dropAt(Band& band, const QPoint& p)
{
    const auto all = rows();
    int row = int(all.size()); // below the last row: a new one
    for (std::size_t r = 0; r + 1 < rowTops_.size() && r < all.size(); ++r) {
        if (p.y() < rowTops_[r + 1]) {
            row = int(r);
            break;
        }
    }
    if (p.y() < 0)
        row = 0;
    int position = 1;
    if (row < int(all.size())) {
        for (const Band* b : all[std::size_t(row)]) {
            if (b == &band || !b->visible_)
                continue;
            if (p.x() > b->rect_.center().x())
                ++position;
        }
    }
    moveBand(band, row, position);
}

bool CoolBar::filterEvent(QObject* watched, QEvent* e)
{
    // A dragged band lands before the bar reports the button's release, as a band follows the
    // pointer while it is dragged: a height change that the drop makes comes while the program
    // still sees the button down, so it can lay its window out again.
    if (watched == widget() && !fixedOrder_ && e->type() == QEvent::MouseButtonRelease &&
        dragging_) {
        auto* me = static_cast<QMouseEvent*>(e);
        Band* b = dragging_;
        dragging_ = nullptr;
        applyMousePointer(widget(), MousePointer(), MouseIcon());
        dropAt(*b, me->position().toPoint());
        return Control::filterEvent(watched, e);
    }
    const bool swallowed = Control::filterEvent(watched, e);
    if (watched != widget() || fixedOrder_)
        return swallowed;
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton)
            return swallowed;
        const QPoint p = me->position().toPoint();
        for (Band* b : order_) {
            if (b->visible_ && b->style_ == cc3BandNormal && gripperRect(*b).contains(p)) {
                dragging_ = b;
                widget()->setCursor(Qt::SizeAllCursor);
                return swallowed;
            }
        }
        // The caption of a band whose toolbar is cut short (its name ends in ">>") opens the
        // list of the buttons out of sight, as the chevron does.
        for (Band* b : order_) {
            if (b->visible_ && b->rect_.contains(p) && p.x() < b->rect_.left() + headerWidth(*b)) {
                showChevronList(*b);
                break;
            }
        }
    }
    return swallowed;
}

int CoolBar::accessibleRole() const
{
    return QAccessible::ToolBar;
}

} // namespace forms
