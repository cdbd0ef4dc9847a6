#include "platform/forms/tab_strip.h"

#include <QAccessible>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyle>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/forms/units.h"

namespace forms {

namespace detail {

// The tab row; fixed-width tabs are sized here rather than by a style sheet, so the style of
// the desktop still draws them.
class TabBarWidget : public QTabBar {
public:
    TabBarWidget(TabStrip* owner, QWidget* parent) : QTabBar(parent), owner_(owner) {}
    TabStrip* owner_;

protected:
    QSize tabSizeHint(int index) const override
    {
        // Setting one tab's picture lays the whole row out again, measuring every tab with the
        // style; a tab switch changes two tabs' pictures. A tab's measure depends on what the
        // key holds (whether it has a picture, not the picture's pixels), the font, the style and
        // the screen (a change of any forgets every measure), so the measure taken for a key is
        // given again rather than taken anew.
        const bool keep = index >= 0 && !style()->inherits("QStyleSheetStyle");
        if (!keep)
            return measure(index);
        HintKey key = hintKey(index);
        if (std::size_t(index) >= hints_.size())
            hints_.resize(std::size_t(index) + 1);
        auto& kept = hints_[std::size_t(index)];
        for (const auto& [k, size] : kept)
            if (k == key)
                return size;
        const QSize s = measure(index);
        if (kept.size() >= kHintsKept)
            kept.clear();
        kept.emplace_back(std::move(key), s);
        return s;
    }

    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange ||
            e->type() == QEvent::ScreenChangeInternal)
            hints_.clear();
        QTabBar::changeEvent(e);
    }

private:
    // Whole numbers first: they tell most keys apart before the caption is compared.
    struct HintKey {
        int count = 0;
        int current = -1;
        int shape = 0;
        int elide = 0;
        int widthStyle = 0;
        double fixedWidth = 0;
        double fixedHeight = 0;
        QSize iconSize;
        QSize leftButton;
        QSize rightButton;
        bool icon = false;
        bool enabled = false;
        bool tabEnabled = false;
        bool documentMode = false;
        QString text;
        bool operator==(const HintKey&) const = default;
    };
    static constexpr std::size_t kHintsKept = 8;

    HintKey hintKey(int index) const
    {
        HintKey k;
        k.count = count();
        k.current = currentIndex();
        k.shape = int(shape());
        k.elide = int(elideMode());
        if (owner_) {
            k.widthStyle = owner_->TabWidthStyle();
            k.fixedWidth = owner_->TabFixedWidth();
            k.fixedHeight = owner_->TabFixedHeight();
        }
        k.iconSize = iconSize();
        if (const QWidget* b = tabButton(index, LeftSide))
            k.leftButton = b->sizeHint();
        if (const QWidget* b = tabButton(index, RightSide))
            k.rightButton = b->sizeHint();
        k.icon = !tabIcon(index).isNull();
        k.enabled = isEnabled();
        k.tabEnabled = isTabEnabled(index);
        k.documentMode = documentMode();
        k.text = tabText(index);
        return k;
    }

    QSize measure(int index) const
    {
        QSize s = QTabBar::tabSizeHint(index);
        if (!owner_)
            return s;
        const bool vertical = shape() == RoundedWest || shape() == RoundedEast;
        if (owner_->TabWidthStyle() == tabFixed && owner_->TabFixedWidth() > 0) {
            const int w = twipsToPixels(owner_->TabFixedWidth());
            vertical ? s.setHeight(w) : s.setWidth(w);
        }
        if (owner_->TabFixedHeight() > 0) {
            const int h = twipsToPixels(owner_->TabFixedHeight());
            vertical ? s.setWidth(h) : s.setHeight(h);
        }
        return s;
    }

    mutable std::vector<std::vector<std::pair<HintKey, QSize>>> hints_;
};

// Where the tabs style draws the frame round a client rectangle: one-pixel lines on the edges of
// the rectangle grown by two pixels at the top left and one at the bottom right, taken a pixel
// wider on each side. Other styles draw no frame.
namespace {
QRegion frameLines(const QRect& client, int style)
{
    if (style != tabTabs || client.isNull())
        return QRegion();
    const QRect c = client.adjusted(-2, -2, 1, 1);
    return QRegion(c.adjusted(-1, -1, 1, 1)) - QRegion(c.adjusted(2, 2, -2, -2));
}
} // namespace

// The strip: the tab row at one edge and, for the tabs style, the frame of the client area.
class TabStripWidget : public QWidget {
public:
    TabStripWidget(TabStrip* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}
    TabStrip* owner_;
    // The frame last asked to be drawn (client rectangle and style): a strip whose frame stays
    // where it was is not drawn again, under a page that covers its client area, each time a
    // tab changes its caption, its picture or the selection.
    QRect drawnFrame;
    int drawnStyle = -1;
    // A strip that is not on screen (kept hidden by the program, or in a window not shown yet)
    // lays its tab row out when it is shown, or when a tab's place is asked for: each picture,
    // caption or size set meanwhile would measure the whole row again (a new window's strips
    // get their tabs, pictures and captions one by one before the window is shown).
    bool rowWaits = false;
    bool settling = false;

    void settle()
    {
        if (!rowWaits || !owner_)
            return;
        settling = true;
        owner_->layoutBar();
        settling = false;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::Show)
            settle();
        return QWidget::event(e);
    }

    // The strip shows no focus of its own (the tab row draws the focused tab), so taking or
    // losing the keys draws nothing again. Qt's default drew the whole strip again, and with it
    // everything under it: the page frame and the page's view, which the strip lies over (a
    // further window parks its keys on the strip until its first page is there).
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

    void paintEvent(QPaintEvent*) override
    {
        if (!owner_ || owner_->Style() != tabTabs)
            return;
        QPainter p(this);
        // Kept in step with frameLines, which says what a moved frame has to have drawn again.
        const QRect c = owner_->clientPixels().adjusted(-2, -2, 1, 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(c.topLeft(), c.topRight());
        p.drawLine(c.topLeft(), c.bottomLeft());
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(c.bottomLeft(), c.bottomRight());
        p.drawLine(c.topRight(), c.bottomRight());
    }
};

} // namespace detail

// ---- Tab ---------------------------------------------------------------------------------------

int Tab::Index() const
{
    return strip_->tabs_.position(this) + 1;
}

void Tab::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    const int pos = strip_->tabs_.position(this);
    if (QTabBar* b = strip_->bar())
        b->setTabText(pos, c);
    strip_->layoutBar();
}

void Tab::setImage(const QVariant& keyOrIndex)
{
    image_ = keyOrIndex;
    strip_->applyImage(*this);
}

void Tab::setToolTipText(const QString& t)
{
    if (t == toolTip_)
        return;
    toolTip_ = t;
    if (QTabBar* b = strip_->bar())
        b->setTabToolTip(strip_->tabs_.position(this), t);
}

bool Tab::Selected() const
{
    return strip_->selected_ == this;
}

void Tab::setSelected(bool v)
{
    if (v)
        strip_->select(this, true);
}

namespace {

// A tab's place is read from the row: a row that waits is laid out first.
void settleRow(QWidget* w)
{
    if (auto* sw = dynamic_cast<detail::TabStripWidget*>(w))
        sw->settle();
}

} // namespace

double Tab::Left() const
{
    settleRow(strip_->widget());
    const QRect r = strip_->bar()->tabRect(strip_->tabs_.position(this));
    return strip_->Left() + strip_->Container()->pixelsToWidth(strip_->bar()->x() + r.x());
}

double Tab::Top() const
{
    settleRow(strip_->widget());
    const QRect r = strip_->bar()->tabRect(strip_->tabs_.position(this));
    return strip_->Top() + strip_->Container()->pixelsToHeight(strip_->bar()->y() + r.y());
}

double Tab::Width() const
{
    settleRow(strip_->widget());
    return strip_->Container()->pixelsToWidth(
        strip_->bar()->tabRect(strip_->tabs_.position(this)).width());
}

double Tab::Height() const
{
    settleRow(strip_->widget());
    return strip_->Container()->pixelsToHeight(
        strip_->bar()->tabRect(strip_->tabs_.position(this)).height());
}

// ---- TabCollection -------------------------------------------------------------------------

Tab& TabCollection::Add(int index, const QString& key, const QString& caption,
                        const QVariant& image)
{
    const int pos = insertPosition(index);
    checkNewKey(key);
    auto tab = std::unique_ptr<Tab>(new Tab(strip_));
    Tab& t = *tab;
    t.key_ = key;
    t.caption_ = caption;
    t.image_ = image;
    insertAt(pos, std::move(tab));
    {
        TabStrip::Quiet quiet(*strip_);
        strip_->bar()->insertTab(pos, caption);
    }
    strip_->applyImage(t);
    // The first tab of a strip is selected at once.
    if (!strip_->selected_)
        strip_->select(&t, false);
    else {
        TabStrip::Quiet quiet(*strip_);
        strip_->bar()->setCurrentIndex(position(strip_->selected_));
    }
    strip_->layoutBar();
    return t;
}

void TabCollection::removeAt(int pos)
{
    const bool wasSelected = strip_->selected_ == elements_[std::size_t(pos)].get();
    {
        TabStrip::Quiet quiet(*strip_);
        strip_->bar()->removeTab(pos);
    }
    eraseAt(pos);
    if (wasSelected) {
        // The tab that took the removed one's place (or the new last one) is selected.
        strip_->selected_ = nullptr;
        if (!elements_.empty())
            strip_->select(elements_[std::size_t(std::min(pos, Count() - 1))].get(), false);
    }
    strip_->layoutBar();
}

void TabCollection::clearAll()
{
    strip_->selected_ = nullptr;
    {
        TabStrip::Quiet quiet(*strip_);
        while (strip_->bar()->count() > 0)
            strip_->bar()->removeTab(0);
    }
    clearElements();
    strip_->layoutBar();
}

// ---- TabStrip ------------------------------------------------------------------------------

TabStrip::TabStrip(ControlHost& host) : Control(host)
{
    auto* w = new detail::TabStripWidget(this, host.hostWidget());
    bar_ = new detail::TabBarWidget(this, w);
    bar_->setUsesScrollButtons(true);
    bar_->setExpanding(false);
    bar_->setElideMode(Qt::ElideNone);
    QObject::connect(bar_, &QTabBar::currentChanged, w, [this](int pos) { userSelected(pos); });
    attachWidget(w);
    watchWidget(bar_);
    applyStyle();
}

TabStrip::~TabStrip()
{
    if (auto* w = static_cast<detail::TabStripWidget*>(widget()))
        w->owner_ = nullptr;
    if (bar_)
        static_cast<detail::TabBarWidget*>(bar_.data())->owner_ = nullptr;
}

QTabBar* TabStrip::bar() const
{
    return bar_.data();
}

void TabStrip::select(Tab* t, bool raiseClick)
{
    if (!t || t == selected_)
        return;
    selected_ = t;
    {
        ByCode byCode(*this);
        bar_->setCurrentIndex(tabs_.position(t));
    }
    if (raiseClick)
        Click.raise();
}

void TabStrip::setSelectedItem(Tab* t)
{
    if (t && t->strip_ == this)
        select(t, true);
}

void TabStrip::userSelected(int pos)
{
    if (changingByCode() || pos < 0 || pos >= tabs_.Count())
        return;
    Tab* t = tabs_.elements_[std::size_t(pos)].get();
    if (t == selected_)
        return;
    selected_ = t;
    Click.raise();
}

bool TabStrip::filterEvent(QObject* watched, QEvent* e)
{
    const bool swallowed = Control::filterEvent(watched, e);
    if (swallowed || watched != bar_ || e->type() != QEvent::MouseButtonPress)
        return swallowed;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton)
        return false;
    const int pos = bar_->tabAt(me->position().toPoint());
    if (pos < 0 || pos >= tabs_.Count() || tabs_.elements_[std::size_t(pos)].get() == selected_)
        return false;
    bool cancel = false;
    BeforeClick.raise(cancel);
    return cancel; // a cancelled click never reaches the tab row
}

void TabStrip::setStyle(int v)
{
    if (v == style_ || v < tabTabs || v > tabFlatButtons)
        return;
    style_ = v;
    applyStyle();
}

void TabStrip::setPlacement(int v)
{
    if (v == placement_ || v < tabPlacementTop || v > tabPlacementRight)
        return;
    placement_ = v;
    applyStyle();
}

void TabStrip::setMultiRow(bool v)
{
    // One row that scrolls: Qt's tab row has no second row, so MultiRow shows the same row with
    // its scroll buttons.
    multiRow_ = v;
}

void TabStrip::setTabWidthStyle(int v)
{
    if (v == tabWidthStyle_)
        return;
    tabWidthStyle_ = v;
    applyStyle();
}

void TabStrip::setTabFixedWidth(double v)
{
    if (v == tabFixedWidth_ || v < 0)
        return;
    tabFixedWidth_ = v;
    applyStyle();
}

void TabStrip::setTabFixedHeight(double v)
{
    if (v == tabFixedHeight_ || v < 0)
        return;
    tabFixedHeight_ = v;
    applyStyle();
}

void TabStrip::setHotTracking(bool v)
{
    if (v == hotTracking_)
        return;
    hotTracking_ = v;
    bar_->setAttribute(Qt::WA_Hover, v);
}

void TabStrip::applyStyle()
{
    switch (placement_) {
    case tabPlacementBottom:
        bar_->setShape(QTabBar::RoundedSouth);
        break;
    case tabPlacementLeft:
        bar_->setShape(QTabBar::RoundedWest);
        break;
    case tabPlacementRight:
        bar_->setShape(QTabBar::RoundedEast);
        break;
    default:
        bar_->setShape(QTabBar::RoundedNorth);
        break;
    }
    bar_->setDrawBase(style_ == tabTabs);
    QString sheet;
    if (style_ == tabButtons)
        sheet = QStringLiteral(
            "QTabBar::tab { border: 2px outset palette(mid); padding: 2px 6px; margin: 1px; "
            "background: palette(button); }"
            "QTabBar::tab:selected { border-style: inset; background: palette(midlight); }");
    else if (style_ == tabFlatButtons)
        sheet = QStringLiteral(
            "QTabBar::tab { border: 1px solid transparent; padding: 2px 6px; margin: 1px; "
            "background: transparent; }"
            "QTabBar::tab:selected { border: 1px inset palette(mid); background: "
            "palette(midlight); }"
            "QTabBar::tab:hover { border: 1px outset palette(mid); }");
    if (bar_->styleSheet() != sheet)
        bar_->setStyleSheet(sheet);
    // Sizes of the tabs are cached by the row; this makes it measure them again.
    bar_->setElideMode(Qt::ElideNone);
    layoutBar();
}

void TabStrip::layoutBar()
{
    QWidget* w = widget();
    if (!w || !bar_)
        return;
    auto* strip = dynamic_cast<detail::TabStripWidget*>(w);
    if (strip && (!Visible() || !w->isVisible()) && !strip->settling) {
        strip->rowWaits = true;
        return;
    }
    if (strip)
        strip->rowWaits = false;
    const QSize hint = bar_->sizeHint();
    const QRect all = w->rect();
    switch (placement_) {
    case tabPlacementBottom:
        bar_->setGeometry(0, std::max(0, all.height() - hint.height()), all.width(), hint.height());
        break;
    case tabPlacementLeft:
        bar_->setGeometry(0, 0, hint.width(), all.height());
        break;
    case tabPlacementRight:
        bar_->setGeometry(std::max(0, all.width() - hint.width()), 0, hint.width(), all.height());
        break;
    default:
        bar_->setGeometry(0, 0, all.width(), hint.height());
        break;
    }
    if (!strip) {
        w->update();
        return;
    }
    const QRect frame = clientPixels();
    // The client area is left to the controls under the strip (a browser's pages, which the
    // strip lies over): they take the pointer there themselves, as they do where no strip is.
    // The strip keeps its tab row and the edges round the client area.
    const QRegion own = QRegion(w->rect()) - QRegion(frame);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, own.isEmpty());
    if (!own.isEmpty())
        w->setMask(own);
    if (frame != strip->drawnFrame || style_ != strip->drawnStyle) {
        // Only the frame's lines are the strip's own: the rest of it is see-through, and the
        // page views under it (a whole browser's page) would be drawn again with it.
        const QRegion lines = detail::frameLines(strip->drawnFrame, strip->drawnStyle) +
                              detail::frameLines(frame, style_);
        strip->drawnFrame = frame;
        strip->drawnStyle = style_;
        if (!lines.isEmpty())
            w->update(lines);
    }
}

QRect TabStrip::clientPixels() const
{
    const QWidget* w = widget();
    if (!w)
        return QRect();
    const QSize hint = bar_->sizeHint();
    const int row = (placement_ == tabPlacementLeft || placement_ == tabPlacementRight)
                        ? hint.width()
                        : hint.height();
    // The tabs style frames the client area with a 2-pixel edge; buttons leave a 2-pixel gap.
    const int edge = style_ == tabTabs ? 2 : 0;
    const int gap = style_ == tabTabs ? 0 : 2;
    QRect r(edge, edge, pixelWidth() - 2 * edge, pixelHeight() - 2 * edge);
    switch (placement_) {
    case tabPlacementBottom:
        r.setBottom(r.bottom() - row - gap);
        break;
    case tabPlacementLeft:
        r.setLeft(r.left() + row + gap);
        break;
    case tabPlacementRight:
        r.setRight(r.right() - row - gap);
        break;
    default:
        r.setTop(r.top() + row + gap);
        break;
    }
    if (r.width() < 0)
        r.setWidth(0);
    if (r.height() < 0)
        r.setHeight(0);
    return r;
}

double TabStrip::ClientLeft() const
{
    return Left() + Container()->pixelsToWidth(clientPixels().x());
}

double TabStrip::ClientTop() const
{
    return Top() + Container()->pixelsToHeight(clientPixels().y());
}

double TabStrip::ClientWidth() const
{
    return Container()->pixelsToWidth(clientPixels().width());
}

double TabStrip::ClientHeight() const
{
    return Container()->pixelsToHeight(clientPixels().height());
}

void TabStrip::sizeChanged()
{
    layoutBar();
}

void TabStrip::applyFont()
{
    Control::applyFont();
    layoutBar();
}

void TabStrip::setImageList(ImageList* list)
{
    imageList_.set(list);
    refreshImages();
}

void TabStrip::refreshImages()
{
    for (const auto& t : tabs_.elements_)
        applyImage(*t);
}

void TabStrip::applyImage(Tab& t)
{
    const int pos = tabs_.position(&t);
    if (pos < 0)
        return;
    const QImage img = imageList_.image(t.image_);
    // Qt's row takes any size set as a change: it lays every tab out again and draws the whole
    // row, which a tab switch (two tabs change their pictures) does not need.
    if (ImageList* l = imageList_.get(); l && l->ImageWidth() > 0) {
        const QSize size(l->ImageWidth(), l->ImageHeight());
        if (bar_->iconSize() != size)
            bar_->setIconSize(size);
    }
    bar_->setTabIcon(pos, img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
    layoutBar();
}

void TabStrip::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const TabStrip*>(&other)) {
        style_ = o->style_;
        placement_ = o->placement_;
        multiRow_ = o->multiRow_;
        tabWidthStyle_ = o->tabWidthStyle_;
        tabFixedWidth_ = o->tabFixedWidth_;
        tabFixedHeight_ = o->tabFixedHeight_;
        setHotTracking(o->hotTracking_);
        separators_ = o->separators_;
        imageList_ = o->imageList_;
        applyStyle();
    }
}

int TabStrip::accessibleRole() const
{
    return QAccessible::Pane;
}

} // namespace forms
