#include "platform/forms/toolbar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

#include "platform/forms/cool_bar.h"
#include "platform/forms/docking.h"
#include "platform/forms/form.h"
#include "platform/forms/units.h"

namespace forms {

namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kPadding = 7;      // around picture and text in a button
constexpr int kArrowWidth = 14;  // the arrow part of a drop-down button
constexpr int kColumnMargin = 2; // either side of the buttons of a bar docked left or right

bool isPushButton(int style)
{
    return style == tbrDefault || style == tbrCheck || style == tbrButtonGroup ||
           style == tbrDropdown;
}

} // namespace

namespace detail {

// The bar's surface: gives the buttons their waiting pictures when the bar comes on screen, or
// when it is drawn off screen (a grab), before the buttons are drawn.
class ToolbarWidget : public QWidget {
public:
    ToolbarWidget(Toolbar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}
    Toolbar* bar_;

protected:
    bool event(QEvent* e) override
    {
        if (bar_ && bar_->picturesDue_ && (e->type() == QEvent::Show || e->type() == QEvent::Paint))
            bar_->settlePictures();
        return QWidget::event(e);
    }
};

} // namespace detail

// ---- ButtonMenu --------------------------------------------------------------------------------

int ButtonMenu::Index() const
{
    return button_->menus_.position(this) + 1;
}

void ButtonMenu::setText(const QString& t)
{
    text_ = t;
    if (action_)
        action_->setText(t);
}

void ButtonMenu::setVisible(bool v)
{
    visible_ = v;
    if (action_)
        action_->setVisible(v);
}

void ButtonMenu::setEnabled(bool v)
{
    enabled_ = v;
    if (action_)
        action_->setEnabled(v);
}

// ---- ButtonMenuCollection ----------------------------------------------------------------------

ButtonMenu& ButtonMenuCollection::Add(int index, const QString& key, const QString& text)
{
    const int pos = insertPosition(index);
    checkNewKey(key);
    auto item = std::unique_ptr<ButtonMenu>(new ButtonMenu(button_));
    ButtonMenu& m = *item;
    m.key_ = key;
    m.text_ = text;
    insertAt(pos, std::move(item));
    changed();
    return m;
}

void ButtonMenuCollection::appendAction(ButtonMenu* m)
{
    QMenu* menu = button_->menu_;
    if (!menu)
        return;
    auto* action = new QAction(m->text_, menu);
    action->setVisible(m->visible_);
    action->setEnabled(m->enabled_);
    menu->addAction(action);
    m->action_ = action;
    // The item is found by its action when chosen: an action left in a menu whose actions are
    // due again may have outlived its item.
    QObject::connect(action, &QAction::triggered, menu, [this, action] {
        for (const auto& item : elements_)
            if (item->action_ == action) {
                button_->toolbar_->ButtonMenuClick.raise(*item);
                return;
            }
    });
}

void ButtonMenuCollection::removeAt(int pos)
{
    eraseAt(pos);
    changed();
}

void ButtonMenuCollection::clearAll()
{
    clearElements();
    changed();
}

void ButtonMenuCollection::rebuild()
{
    // The old actions went with the button's old widget: no item may keep one, whether or not
    // the button has a menu now. A new menu gets its actions when it drops down.
    for (const auto& item : elements_)
        item->action_ = nullptr;
    actionsDue_ = button_->menu_ != nullptr;
}

void ButtonMenuCollection::changed()
{
    QMenu* menu = button_->menu_;
    if (!menu)
        return;
    actionsDue_ = true;
    if (menu->isVisible())
        makeActionsIfDue();
}

void ButtonMenuCollection::makeActionsIfDue()
{
    QMenu* menu = button_->menu_;
    if (!menu || !actionsDue_)
        return;
    actionsDue_ = false;
    // The items keep none of the actions the clear deletes, removed items' included.
    for (const auto& item : elements_)
        item->action_ = nullptr;
    menu->clear();
    for (const auto& item : elements_)
        appendAction(item.get());
}

// ---- ToolbarButton -----------------------------------------------------------------------------

ToolbarButton::~ToolbarButton()
{
    // The menu's actions point at this button's items.
    for (auto& m : menus_.elements_)
        m->action_ = nullptr;
    delete widget_.data();
}

int ToolbarButton::Index() const
{
    return toolbar_->buttons_.position(this) + 1;
}

void ToolbarButton::makeWidget()
{
    delete widget_.data();
    widget_ = nullptr;
    menu_ = nullptr;
    // A hidden bar makes its buttons' widgets when shown: a window's design builds a dozen
    // bars hidden, and most of them stay so. Meanwhile the button keeps every property, and
    // the bar lays it out by its caption's width alone.
    if (!toolbar_->Visible() && !toolbar_->buttonsAhead_) {
        toolbar_->buttonsWait_ = true;
        menus_.rebuild();
        return;
    }
    QWidget* parent = toolbar_->widget();
    if (style_ == tbrSeparator) {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        widget_ = line;
    } else if (style_ == tbrPlaceholder) {
        widget_ = new QWidget(parent);
    } else {
        auto* b = new QToolButton(parent);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, b, [this] { clicked(); });
        if (style_ == tbrDropdown) {
            menu_ = new QMenu(b);
            b->setMenu(menu_);
            b->setPopupMode(QToolButton::MenuButtonPopup);
            // The program may change the items as the menu drops; the menu shows them after.
            QObject::connect(menu_, &QMenu::aboutToShow, b, [this] {
                toolbar_->ButtonDropDown.raise(*this);
                menus_.makeActionsIfDue();
            });
        }
        widget_ = b;
    }
    widget_->lower(); // controls put over placeholders stay on top
    menus_.rebuild();
    pictureDue_ = false;
    applyLook();
}

void ToolbarButton::applyLook()
{
    if (!widget_)
        return;
    auto* b = qobject_cast<QToolButton*>(widget_.data());
    widget_->setVisible(visible_);
    widget_->setEnabled(enabled_);
    if (!b)
        return;
    Toolbar::Quiet quiet(*toolbar_);
    b->setText(caption_);
    // A button that shows no caption (a picture alone) is named for assistive technology by its
    // tooltip, else by its key; one with a caption is named by it through Qt.
    const QString named = !caption_.trimmed().isEmpty()   ? QString()
                          : !toolTip_.trimmed().isEmpty() ? toolTip_.trimmed()
                                                          : key_;
    if (b->accessibleName() != named)
        b->setAccessibleName(named);
    // Set again, an equal tip still sends its change event.
    const QString tip = toolbar_->showTips_ ? toolTip_ : QString();
    if (b->toolTip() != tip)
        b->setToolTip(tip);
    b->setAutoRaise(toolbar_->style_ == tbrFlat);
    b->setCheckable(style_ == tbrCheck || style_ == tbrButtonGroup);
    b->setChecked(value_ == tbrPressed);
    // The picture is the costly part (three lists' images made pixmaps): a bar not on screen
    // gives it once, when it comes on screen, whatever changed meanwhile.
    if (toolbar_->picturesWait()) {
        pictureDue_ = true;
        toolbar_->picturesDue_ = true;
        return;
    }
    applyPicture();
}

void ToolbarButton::applyPicture()
{
    pictureDue_ = false;
    auto* b = qobject_cast<QToolButton*>(widget_.data());
    if (!b)
        return;
    Toolbar::Quiet quiet(*toolbar_);
    const QImage img = toolbar_->imageList_.image(image_);
    QIcon icon;
    if (!img.isNull()) {
        icon.addPixmap(QPixmap::fromImage(img));
        const QImage hot = toolbar_->hotImageList_.image(image_);
        if (!hot.isNull())
            icon.addPixmap(QPixmap::fromImage(hot), QIcon::Active);
        const QImage disabled = toolbar_->disabledImageList_.image(image_);
        if (!disabled.isNull())
            icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
    }
    b->setIcon(icon);
    b->setIconSize(toolbar_->iconSize());
    if (caption_.isEmpty())
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    else if (icon.isNull())
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    else
        b->setToolButtonStyle(toolbar_->textAlignment_ == tbrTextAlignRight
                                  ? Qt::ToolButtonTextBesideIcon
                                  : Qt::ToolButtonTextUnderIcon);
}

void ToolbarButton::clicked()
{
    if (toolbar_->changingByCode())
        return;
    if (style_ == tbrCheck)
        value_ = value_ == tbrPressed ? tbrUnpressed : tbrPressed;
    else if (style_ == tbrButtonGroup)
        toolbar_->pressInGroup(*this);
    applyLook();
    toolbar_->ButtonClick.raise(*this);
}

void ToolbarButton::setCaption(const QString& c)
{
    if (c == caption_)
        return;
    caption_ = c;
    applyLook();
    toolbar_->layout();
}

void ToolbarButton::setImage(const QVariant& v)
{
    image_ = v;
    applyLook();
    toolbar_->layout();
}

void ToolbarButton::setStyle(int v)
{
    if (v == style_ || v < tbrDefault || v > tbrDropdown)
        return;
    // A plain, check and group button are the same widget in another state (the pressed-state
    // toggle switches many between plain and check): only a drop-down's menu, a separator and
    // a placeholder need another widget.
    const bool sameWidget = widget_ && isPushButton(style_) && isPushButton(v) &&
                            style_ != tbrDropdown && v != tbrDropdown;
    style_ = v;
    if (style_ != tbrCheck && style_ != tbrButtonGroup)
        value_ = tbrUnpressed;
    if (sameWidget)
        applyLook();
    else
        makeWidget();
    toolbar_->layout();
}

void ToolbarButton::setValue(int v)
{
    const int value = v ? tbrPressed : tbrUnpressed;
    if (value == value_)
        return;
    if (value == tbrPressed && style_ == tbrButtonGroup)
        toolbar_->pressInGroup(*this);
    else
        value_ = value;
    applyLook();
}

void ToolbarButton::setVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    applyLook();
    toolbar_->layout();
}

void ToolbarButton::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    applyLook();
}

void ToolbarButton::setMixedState(bool v)
{
    mixed_ = v;
}

void ToolbarButton::setToolTipText(const QString& t)
{
    toolTip_ = t;
    applyLook();
}

double ToolbarButton::Left() const
{
    return pixelsToTwips(rect_.x());
}
double ToolbarButton::Top() const
{
    return pixelsToTwips(rect_.y());
}
double ToolbarButton::Width() const
{
    return pixelsToTwips(rect_.width());
}
double ToolbarButton::Height() const
{
    return pixelsToTwips(rect_.height());
}

double ToolbarButton::WidthWithPicture() const
{
    if (style_ == tbrSeparator)
        return pixelsToTwips(kSeparatorWidth);
    if (style_ == tbrPlaceholder)
        return width_;
    const QWidget* w = toolbar_->widget();
    const QFontMetrics fm(w ? w->font() : QApplication::font());
    const int textW = caption_.isEmpty() ? 0 : fm.horizontalAdvance(caption_) + 4;
    int bw = toolbar_->iconSize().width() + textW + kPadding;
    if (style_ == tbrDropdown)
        bw += kArrowWidth;
    return pixelsToTwips(bw);
}

void ToolbarButton::setWidth(double w)
{
    // Only a placeholder's width is the program's to set; the others follow their contents.
    if (style_ != tbrPlaceholder || w < 0)
        return;
    width_ = w;
    toolbar_->layout();
}

// ---- ButtonCollection --------------------------------------------------------------------------

ToolbarButton& ButtonCollection::Add(int index, const QString& key, const QString& caption,
                                     int style, const QVariant& image)
{
    const int pos = insertPosition(index);
    if (style < tbrDefault || style > tbrDropdown)
        throw Error(380, QStringLiteral("Invalid property value"));
    checkNewKey(key);
    auto button = std::unique_ptr<ToolbarButton>(new ToolbarButton(toolbar_));
    ToolbarButton& b = *button;
    b.key_ = key;
    b.caption_ = caption;
    b.style_ = style;
    b.image_ = image;
    insertAt(pos, std::move(button));
    b.makeWidget();
    toolbar_->layout();
    return b;
}

void ButtonCollection::removeAt(int pos)
{
    eraseAt(pos);
    toolbar_->layout();
}

void ButtonCollection::clearAll()
{
    clearElements();
    toolbar_->layout();
}

// ---- Toolbar -----------------------------------------------------------------------------------

Toolbar::Toolbar(ControlHost& host) : Control(host)
{
    auto* w = new detail::ToolbarWidget(this, host.hostWidget());
    attachWidget(w);
}

Toolbar::~Toolbar()
{
    delete dockWatcher_;
    if (auto* w = dynamic_cast<detail::ToolbarWidget*>(widget()))
        w->bar_ = nullptr;
    buttons_.clearElements();
    destroyChildren();
}

void Toolbar::visibleChanged()
{
    if (Visible())
        makeWaitingButtons();
}

void Toolbar::makeButtonsAhead()
{
    buttonsAhead_ = true;
    makeWaitingButtons();
}

bool Toolbar::picturesWait() const
{
    const QWidget* w = widget();
    return w && !w->isVisible();
}

void Toolbar::settlePictures()
{
    picturesDue_ = false;
    for (const auto& b : buttons_.elements_)
        if (b->pictureDue_)
            b->applyPicture();
}

void Toolbar::makeWaitingButtons()
{
    if (!buttonsWait_)
        return;
    buttonsWait_ = false;
    // In the order made, each under the last, as when made one by one; placed where the bar
    // laid them out.
    for (const auto& b : buttons_.elements_) {
        if (b->widget_)
            continue;
        b->makeWidget();
        if (b->widget_)
            b->widget_->setGeometry(b->rect_);
    }
}

void Toolbar::ensureLoaded()
{
    if (Form* f = Parent())
        f->ensureLoaded();
}

QSize Toolbar::iconSize() const
{
    if (ImageList* l = imageList_.get(); l && l->ImageWidth() > 0)
        return QSize(l->ImageWidth(), l->ImageHeight());
    return QSize(16, 16);
}

void Toolbar::setAlign(int v)
{
    if (v < 0 || v > 4)
        return;
    align_ = v;
    if (v != 0 && !dockWatcher_)
        dockWatcher_ = watchContainerResizes(*this, [this] { dock(); });
    dock();
}

void Toolbar::dock()
{
    if (align_ == 0 || docking_)
        return;
    docking_ = true;
    if (isColumn()) {
        layout();
        if (ControlHost* h = Container(); h && !cell_.isEmpty())
            setWidth(h->pixelsToWidth(cell_.width() + 2 * kColumnMargin));
    }
    dockToEdge(*this, align_);
    docking_ = false;
}

void Toolbar::layout()
{
    QWidget* w = widget();
    if (!w)
        return;
    const QFont font = w->font();
    const QFontMetrics fm(font);
    captionWidths_.use(font);
    const QSize icon = iconSize();
    bool anyCaption = false, anyImage = false;
    int widest = 0;
    for (const auto& b : buttons_.elements_) {
        if (!isPushButton(b->style_))
            continue;
        anyCaption |= !b->caption_.isEmpty();
        // One picture is enough to know: making each button's picture is not cheap.
        anyImage = anyImage || !imageList_.image(b->image_).isNull();
        widest = std::max(widest, captionWidths_.width(b->caption_));
    }
    const bool right = textAlignment_ == tbrTextAlignRight;
    const int textH = anyCaption ? fm.height() : 0;
    const int iconW = anyImage || !anyCaption ? icon.width() : 0;
    const int iconH = anyImage || !anyCaption ? icon.height() : 0;
    const int cellH = right ? std::max(iconH, textH) + kPadding
                            : iconH + textH + (anyCaption && iconH ? 2 : 0) + kPadding;
    // A column's buttons share one width, that of the widest button.
    const int cellW = right && isColumn() ? iconW + (widest ? widest + 4 : 0) + kPadding
                                          : std::max(iconW, widest) + kPadding;
    const bool taller = cellH != cell_.height();
    const bool wider = cellW != cell_.width();
    cell_ = QSize(cellW, cellH);
    // A band bar sizes the toolbar's band by its buttons: new pictures or captions change that.
    if (taller)
        if (auto* bar = dynamic_cast<CoolBar*>(Container()))
            bar->Refresh();

    if (isColumn()) {
        // One button under the other; a separator is a gap, a placeholder takes no room.
        int y = 0;
        for (const auto& b : buttons_.elements_) {
            int bh = cellH;
            if (!b->visible_ || b->style_ == tbrPlaceholder)
                bh = 0;
            else if (b->style_ == tbrSeparator)
                bh = kSeparatorWidth;
            b->rect_ = QRect(kColumnMargin, y, cellW, bh);
            if (b->widget_)
                b->widget_->setGeometry(b->rect_);
            y += bh;
        }
        // New pictures or captions change the column's width.
        if (wider && !docking_)
            dock();
        return;
    }

    int x = 0, y = 0, length = 0;
    const int width = w->width();
    for (const auto& b : buttons_.elements_) {
        if (!b->visible_) {
            b->rect_ = QRect(x, y, 0, 0);
            continue;
        }
        int bw = cellW;
        if (b->style_ == tbrSeparator)
            bw = kSeparatorWidth;
        else if (b->style_ == tbrPlaceholder)
            bw = twipsToPixels(b->width_);
        else if (right) {
            // Beside the picture each button is as wide as its own caption.
            const int textW = b->caption_.isEmpty() ? 0 : captionWidths_.width(b->caption_) + 4;
            bw = iconW + textW + kPadding;
        }
        if (b->style_ == tbrDropdown)
            bw += kArrowWidth;
        if (wrappable_ && x > 0 && x + bw > width) {
            x = 0;
            y += cellH;
        }
        b->rect_ = QRect(x, y, bw, cellH);
        if (b->widget_)
            b->widget_->setGeometry(b->rect_);
        x += bw;
        length += bw;
    }
    // A band bar shows a chevron while a band cuts the row of buttons short: a change of its
    // length may show or hide it.
    if (length != rowLength_) {
        rowLength_ = length;
        if (auto* bar = dynamic_cast<CoolBar*>(Container()))
            bar->Refresh();
    }
}

void Toolbar::pressInGroup(ToolbarButton& pressed)
{
    // The group is the run of group buttons around the pressed one.
    auto& v = buttons_.elements_;
    int at = buttons_.position(&pressed);
    int first = at, last = at;
    while (first > 0 && v[std::size_t(first - 1)]->style_ == tbrButtonGroup)
        --first;
    while (last + 1 < int(v.size()) && v[std::size_t(last + 1)]->style_ == tbrButtonGroup)
        ++last;
    for (int i = first; i <= last; ++i) {
        ToolbarButton& b = *v[std::size_t(i)];
        const int value = &b == &pressed ? tbrPressed : tbrUnpressed;
        if (b.value_ != value) {
            b.value_ = value;
            b.applyLook();
        }
    }
}

void Toolbar::setTextAlignment(int v)
{
    if (v == textAlignment_)
        return;
    textAlignment_ = v;
    refreshButtons();
}

void Toolbar::setStyle(int v)
{
    if (v == style_)
        return;
    style_ = v;
    refreshButtons();
}

void Toolbar::setWrappable(bool v)
{
    if (v == wrappable_)
        return;
    wrappable_ = v;
    layout();
}

void Toolbar::setShowTips(bool v)
{
    if (v == showTips_)
        return;
    showTips_ = v;
    refreshButtons();
}

void Toolbar::setImageList(ImageList* list)
{
    imageList_.set(list);
    refreshButtons();
}

void Toolbar::setHotImageList(ImageList* list)
{
    hotImageList_.set(list);
    refreshButtons();
}

void Toolbar::setDisabledImageList(ImageList* list)
{
    disabledImageList_.set(list);
    refreshButtons();
}

void Toolbar::refreshButtons()
{
    for (const auto& b : buttons_.elements_)
        b->applyLook();
    layout();
}

double Toolbar::ButtonWidth() const
{
    return pixelsToTwips(cell_.width());
}
double Toolbar::ButtonHeight() const
{
    return pixelsToTwips(cell_.height());
}

void Toolbar::applyFont()
{
    Control::applyFont();
    layout();
}

void Toolbar::copyDesignFrom(const ControlBase& other)
{
    Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const Toolbar*>(&other)) {
        textAlignment_ = o->textAlignment_;
        style_ = o->style_;
        appearance_ = o->appearance_;
        borderStyle_ = o->borderStyle_;
        wrappable_ = o->wrappable_;
        showTips_ = o->showTips_;
        imageList_ = o->imageList_;
        hotImageList_ = o->hotImageList_;
        disabledImageList_ = o->disabledImageList_;
        for (const auto& b : o->buttons_.elements_) {
            ToolbarButton& n = buttons_.Add(0, b->key_, b->caption_, b->style_, b->image_);
            n.toolTip_ = b->toolTip_;
            n.width_ = b->width_;
            n.visible_ = b->visible_;
            n.enabled_ = b->enabled_;
            for (int i = 1; i <= b->menus_.Count(); ++i)
                n.menus_.Add(0, b->menus_.Item(i).Key(), b->menus_.Item(i).Text());
        }
        refreshButtons();
        if (o->align_ != 0)
            setAlign(o->align_);
    }
}

int Toolbar::accessibleRole() const
{
    return QAccessible::ToolBar;
}

} // namespace forms
