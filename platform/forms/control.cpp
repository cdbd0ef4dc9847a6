#include "platform/forms/control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QSet>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/forms/control_common.h"
#include "platform/forms/form.h"
#include "platform/forms/held_geometry.h"
#include "platform/forms/keys.h"
#include "platform/forms/label.h"
#include "platform/forms/units.h"
#include "platform/vb/error.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_handles.h"

namespace forms {

namespace {

// Out of the tab order a control still takes the focus by a click, unless it is a kind that
// never takes it (a label, a frame, an image, a shape). A label with any focus at all also lays
// its text out through a whole text document at every caption change.
Qt::FocusPolicy outOfTabOrderFocus(Qt::FocusPolicy kindDefault)
{
    return kindDefault == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus;
}

} // namespace

namespace detail {

bool cameFromChildControl(const QWidget* watched, const QWidget* origin, const QWidget* self)
{
    // Qt passes an event a child control did not take on to its parent; the parent control
    // (a picture box, a frame, the form) must not raise it a second time.
    for (const QWidget* w = origin; w && w != watched; w = w->parentWidget()) {
        if (w != self && win::handleOf(w) != 0)
            return true;
    }
    return false;
}

void reportHandlerException(std::exception_ptr e) noexcept
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "forms: an event handler failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "forms: an event handler failed: unknown exception\n");
    }
    vb::recordSwallowedException(e);
}

// Holds the place of a widget that waits among its parent's children. Qt stacks sibling
// widgets in the order of that list, and raising, lowering or stacking other widgets moves
// them around this object as around a hidden widget: the widget made later takes this place,
// and stacks as it would have if it had been made with the control.
class WidgetPlace : public QObject {
public:
    WidgetPlace(Control* control, QWidget* parent, std::uint64_t order)
        : QObject(parent), control_(control), order_(order)
    {
    }
    // The parent widget may go first (a form's window): the control then has no place left.
    ~WidgetPlace() override
    {
        if (control_)
            control_->place_ = nullptr;
    }
    Control* control_;
    // When the control was made, among the widgets watched: where its widget goes in the
    // window's focus chain.
    std::uint64_t order_;
};

namespace {

// The sibling widget a widget made late for `place` goes under: the first widget standing
// above the place. A widget made late itself stands where its place is, wherever Qt keeps it in
// the list (it went under the first widget above its place, in front of the places between),
// so its place stands for it and the widget is passed over.
QWidget* firstWidgetAbove(const WidgetPlace* place, const QWidget* made)
{
    const QObjectList& kids = place->parent()->children();
    auto madeLate = [](const QObject* o) -> QWidget* {
        const auto* p = dynamic_cast<const WidgetPlace*>(o);
        return p && p->control_ ? p->control_->widget() : nullptr;
    };
    QSet<const QObject*> lateWidgets;
    for (const QObject* o : kids) {
        if (QWidget* w = madeLate(o))
            lateWidgets.insert(w);
    }
    for (qsizetype i = kids.indexOf(const_cast<WidgetPlace*>(place)) + 1; i < kids.size(); ++i) {
        QObject* o = kids.at(i);
        if (dynamic_cast<const WidgetPlace*>(o)) {
            if (QWidget* w = madeLate(o); w && w != made)
                return w;
            continue;
        }
        auto* next = qobject_cast<QWidget*>(o);
        if (next && next != made && !lateWidgets.contains(next))
            return next;
    }
    return nullptr;
}

} // namespace

} // namespace detail

// Hands a control's widget events to the control.
class ControlBridge : public QObject {
public:
    ControlBridge(Control* c, QObject* parent) : QObject(parent), control_(c) {}
    // A bridge goes with the widget it watches, and a control can outlive one of its widgets:
    // a combo box made a drop-down list deletes its text box later.
    ~ControlBridge() override
    {
        if (control_)
            std::erase(control_->bridges_, this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        return control_ && control_->filterEvent(watched, e);
    }
    Control* control_;
    // When the watched widget joined its window's focus chain, in the order of every control's
    // widgets (see nextChainOrder).
    std::uint64_t order_ = 0;

    // For HeldGeometry: the window takes the control's geometry.
    static void applyGeometryOf(Control& c) { c.applyGeometry(); }
};

namespace {

// How assistive technology sees a control whose widget Qt knows only as a plain widget or frame
// (a picture, a picture box, a painted button) or as a label a person clicks: named and given a
// role by the control, read afresh at each question, so that a new caption or tooltip shows at
// once.
class ControlAccessible;

// One part a control draws itself (see Control::accessibleParts), read afresh from the control
// at each question; no longer valid once the control has fewer parts.
class PartAccessible : public QAccessibleInterface {
public:
    PartAccessible(ControlAccessible* owner, int index) : owner_(owner), index_(index) {}
    bool isValid() const override { return part().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const auto p = part();
        return p && t == QAccessible::Name ? p->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const auto p = part();
        return p ? p->screenRect : QRect();
    }
    QAccessible::Role role() const override
    {
        const auto p = part();
        return p ? QAccessible::Role(p->role) : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const auto p = part();
        s.invisible = !p || p->screenRect.isEmpty();
        s.offscreen = s.invisible;
        return s;
    }
    int index() const { return index_; }

private:
    std::optional<AccessiblePart> part() const;
    ControlAccessible* owner_;
    int index_;
};

class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* w, ControlBridge* bridge) : QAccessibleWidget(w), bridge_(bridge) {}
    ~ControlAccessible() override
    {
        for (QAccessible::Id id : partIds_)
            QAccessible::deleteAccessibleInterface(id);
    }
    std::vector<AccessiblePart> parts() const
    {
        const Control* c = control();
        return c ? c->accessibleParts() : std::vector<AccessiblePart>();
    }
    int childCount() const override
    {
        return QAccessibleWidget::childCount() + int(parts().size());
    }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const int part = index - widgets;
        if (part < 0 || part >= int(parts().size()))
            return nullptr;
        while (int(partIds_.size()) <= part)
            partIds_.push_back(QAccessible::registerAccessibleInterface(
                new PartAccessible(const_cast<ControlAccessible*>(this), int(partIds_.size()))));
        return QAccessible::accessibleInterface(partIds_[std::size_t(part)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && !child->object())
            if (const auto* p = dynamic_cast<const PartAccessible*>(child))
                return QAccessibleWidget::childCount() + p->index();
        return QAccessibleWidget::indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            if (const Control* c = control())
                return c->accessibleName();
        if (t == QAccessible::Description)
            if (const Control* c = control())
                if (QString d = c->accessibleDescription(); !d.isEmpty())
                    return d;
        return QAccessibleWidget::text(t);
    }
    QAccessible::Role role() const override
    {
        if (const Control* c = control())
            return QAccessible::Role(c->accessibleRole());
        return QAccessibleWidget::role();
    }

private:
    const Control* control() const
    {
        return bridge_ && bridge_->control_ && bridge_->control_->widget() == widget()
                   ? bridge_->control_
                   : nullptr;
    }
    QPointer<ControlBridge> bridge_;
    mutable std::vector<QAccessible::Id> partIds_;
};

QWindow* PartAccessible::window() const
{
    return owner_->window();
}

QAccessibleInterface* PartAccessible::parent() const
{
    return owner_;
}

std::optional<AccessiblePart> PartAccessible::part() const
{
    const std::vector<AccessiblePart> all = owner_->parts();
    if (index_ < 0 || index_ >= int(all.size()))
        return std::nullopt;
    return all[std::size_t(index_)];
}

// The bridge of the control whose own widget `w` is; null for any other widget.
ControlBridge* ownBridge(QWidget* w)
{
    for (QObject* child : w->children())
        if (auto* bridge = dynamic_cast<ControlBridge*>(child))
            if (bridge->control_ && bridge->control_->widget() == w)
                return bridge;
    return nullptr;
}

// The bridge of the control whose interface `object` gets from us, asked for its most derived
// class: a control's own widget of the kinds Qt cannot name (a plain QWidget or QFrame) or a
// label, which acts as a button when a person clicks it (its role follows its handlers, which a
// window may connect after Qt first asked). Buttons, boxes, lists and the rest keep Qt's
// interfaces, which name them by their text or by the widget's accessible name.
ControlBridge* accessibleBridge(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (className != QLatin1String("QWidget") && className != QLatin1String("QFrame") &&
        className != QLatin1String("QLabel"))
        return nullptr;
    return ownBridge(static_cast<QWidget*>(object));
}

// Consulted before Qt's own interfaces.
QAccessibleInterface* controlAccessibleFactory(const QString& className, QObject* object)
{
    ControlBridge* bridge = accessibleBridge(className, object);
    return bridge ? new ControlAccessible(static_cast<QWidget*>(object), bridge) : nullptr;
}

// Qt asks its factories last installed first, and Qt's own factory for its widgets may come
// after ours: ours goes last again whenever accessibility comes on, so that it answers first.
void putFactoryLast()
{
    QAccessible::removeFactory(controlAccessibleFactory);
    QAccessible::installFactory(controlAccessibleFactory);
}

class FactoryOrder : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            putFactoryLast();
    }
};

// A widget that Qt was asked about before it became a control's (a label's text set while it
// was being made) keeps the interface Qt gave it then: it is dropped, so that the next question
// gets the control's.
void renewAccessibleInterface(QWidget* w)
{
    if (!QAccessible::isActive() ||
        !accessibleBridge(QLatin1String(w->metaObject()->className()), w))
        return;
    putFactoryLast();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface && !dynamic_cast<ControlAccessible*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void installControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlAccessibleFactory);
        static FactoryOrder order;
        QAccessible::installActivationObserver(&order);
        return true;
    }();
    (void)installed;
}

} // namespace

namespace {

// Qt's focus chain, and so the order the Tab key walks, is the order widgets were made in. Each
// control's widgets, and the place of a widget that waits, take the next number of this count,
// so that a widget made late can go where one made with its control would stand.
std::uint64_t nextChainOrder()
{
    static std::uint64_t count = 0;
    return ++count;
}

std::uint64_t chainOrderOf(const QWidget* w)
{
    for (const QObject* o : w->children()) {
        if (const auto* b = dynamic_cast<const ControlBridge*>(o); b && b->control_)
            return b->order_;
    }
    return 0;
}

// Puts w, made late, where a widget made when its control was (`order`) stands in its window's
// focus chain: before the first control widget made after that, behind the focus-taking widgets
// ahead of it. Only widgets that take the focus are moved: the order of the others walks no key.
void placeInFocusChain(QWidget* w, std::uint64_t order)
{
    QWidget* window = w->window();
    if (w->focusPolicy() == Qt::NoFocus || window == w)
        return;
    auto ownPart = [w](const QWidget* x) { return x == w || w->isAncestorOf(x); };
    QWidget* later = nullptr;
    for (QWidget* x = window->nextInFocusChain(); x && x != window; x = x->nextInFocusChain()) {
        if (ownPart(x))
            continue;
        if (const std::uint64_t o = chainOrderOf(x); o > order) {
            later = x;
            break;
        }
    }
    if (!later)
        return; // nothing made after it: the end of the chain is its place
    QWidget* ahead = nullptr;
    for (QWidget* x = later->previousInFocusChain(); x && x != window;
         x = x->previousInFocusChain()) {
        if (!ownPart(x) && x->focusPolicy() != Qt::NoFocus) {
            ahead = x;
            break;
        }
    }
    if (ahead) {
        QWidget::setTabOrder(ahead, w);
        return;
    }
    // Nothing ahead takes the focus: the focus-taking widgets from `later` on follow it, in
    // their order.
    std::vector<QWidget*> after;
    for (QWidget* x = later; x && x != window; x = x->nextInFocusChain()) {
        if (!ownPart(x) && x->focusPolicy() != Qt::NoFocus)
            after.push_back(x);
    }
    QWidget* prev = w;
    for (QWidget* x : after) {
        QWidget::setTabOrder(prev, x);
        prev = x;
    }
}

} // namespace

namespace {

// Controls whose geometry is held, once per hold (holds of one control may nest).
std::vector<const Control*>& heldControls()
{
    static std::vector<const Control*> held;
    return held;
}

bool geometryHeld(const Control* c)
{
    const auto& held = heldControls();
    return !held.empty() && std::find(held.begin(), held.end(), c) != held.end();
}

// Drops one hold of c; false when there was none (the control went away meanwhile).
bool dropHold(const Control* c)
{
    auto& held = heldControls();
    const auto it = std::find(held.begin(), held.end(), c);
    if (it == held.end())
        return false;
    held.erase(it);
    return true;
}

} // namespace

HeldGeometry::HeldGeometry(Control& c) : control_(&c)
{
    heldControls().push_back(control_);
}

HeldGeometry::~HeldGeometry()
{
    if (dropHold(control_) && !geometryHeld(control_))
        ControlBridge::applyGeometryOf(*control_);
}

bool deliverHeldEvent(QObject* target, QEvent* e)
{
    if (!target || !e)
        return false;
    // The control's bridges are children of the widget they watch; the one installed last is
    // the one Qt would have called first.
    const QObjectList kids = target->children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto* bridge = dynamic_cast<ControlBridge*>(*it);
        if (bridge && bridge->eventFilter(target, e))
            return true;
    }
    return target->event(e);
}

// ---- MemberSlot ----------------------------------------------------------------------------

detail::MemberSlot::MemberSlot(ControlHost* host) : slotHost_(host)
{
    host->registerSlot(this);
}
detail::MemberSlot::~MemberSlot()
{
    slotHost_->unregisterSlot(this);
}

// ---- ControlHost -----------------------------------------------------------------------------

ControlHost::ControlHost() = default;

ControlHost::~ControlHost()
{
    // The owner of a derived host destroys its children itself; anything left goes now.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        it->reset();
}

double ControlHost::xToPixels(double x) const
{
    return x / kTwipsPerPixel;
}
double ControlHost::yToPixels(double y) const
{
    return y / kTwipsPerPixel;
}
double ControlHost::widthToPixels(double w) const
{
    return w / kTwipsPerPixel;
}
double ControlHost::heightToPixels(double h) const
{
    return h / kTwipsPerPixel;
}
double ControlHost::pixelsToX(double px) const
{
    return px * kTwipsPerPixel;
}
double ControlHost::pixelsToY(double py) const
{
    return py * kTwipsPerPixel;
}
double ControlHost::pixelsToWidth(double px) const
{
    return px * kTwipsPerPixel;
}
double ControlHost::pixelsToHeight(double py) const
{
    return py * kTwipsPerPixel;
}

void ControlHost::adopt(std::unique_ptr<ControlBase> c)
{
    owned_.push_back(std::move(c));
}

std::unique_ptr<ControlBase> ControlHost::release(ControlBase* c)
{
    for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (it->get() == c) {
            std::unique_ptr<ControlBase> out = std::move(*it);
            owned_.erase(it);
            return out;
        }
    }
    return nullptr;
}

std::vector<ControlBase*> ControlHost::ownedControls() const
{
    std::vector<ControlBase*> out;
    out.reserve(owned_.size());
    for (const auto& c : owned_)
        out.push_back(c.get());
    return out;
}

void ControlHost::destroyChildren()
{
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
        (*it)->destroyMember();
    std::vector<std::unique_ptr<ControlBase>> owned = std::move(owned_);
    owned_.clear();
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        detail::retire(std::move(*it));
    contained_.clear();
}

void ControlHost::createSlots()
{
    const QScopedValueRollback making(makingMembers_, true);
    for (detail::MemberSlot* s : slots_)
        s->createMember();
}

// ---- ControlBase -----------------------------------------------------------------------------

ControlBase::ControlBase(ControlHost& host) : owner_(&host), form_(host.hostForm()) {}
ControlBase::~ControlBase() = default;

void ControlBase::copyDesignFrom(const ControlBase& other)
{
    tag_ = other.tag_;
}

void ControlBase::retire() {}

// ---- DataObject ------------------------------------------------------------------------------

bool DataObject::GetFormat(int format) const
{
    if (format == 15)
        return !files_.isEmpty();
    return format == 1 ? !text_.isEmpty() : false;
}

QString DataObject::GetData(int format) const
{
    if (format == 15)
        return files_.join(QLatin1Char('\n'));
    return text_;
}

DataObject detail::dropData(const QMimeData& md)
{
    DataObject data;
    if (md.hasText())
        data.setText(md.text());
    QStringList files;
    for (const QUrl& u : md.urls()) {
        if (u.isLocalFile())
            files << u.toLocalFile();
    }
    data.setFiles(files);
    data.setUrls(md.urls());
    // A drop from another program comes with the window system's own view of its data; a drag
    // started in this program (a page's link or selection) hands over the drag's data itself.
    data.setFromOtherProgram(md.inherits("QInternalMimeData"));
    return data;
}

// ---- Control ---------------------------------------------------------------------------------

Control::Control(ControlHost& host) : ControlBase(host), host_(&host)
{
    installControlAccessibility();
}

QString Control::accessibleName() const
{
    QString name = stripMnemonic(accessibleCaption()).trimmed();
    if (name.isEmpty())
        name = toolTip_.trimmed();
    if (name.isEmpty()) {
        name = Name();
        if (Index() >= 0)
            name += QStringLiteral("(%1)").arg(Index());
    }
    return name;
}

int Control::accessibleRole() const
{
    // A control that holds others is a pane, however it takes the mouse.
    if (const auto* host = dynamic_cast<const ControlHost*>(this);
        host && !host->containedControls().empty())
        return QAccessible::Pane;
    return actsOnClick() ? QAccessible::Button : QAccessible::Client;
}

bool Control::actsOnClick() const
{
    return Click.hasHandlers() || DblClick.hasHandlers() || MouseDown.hasHandlers() ||
           MouseUp.hasHandlers();
}

void Control::refreshAccessibleName()
{
    QWidget* w = widget_.data();
    if (!w)
        return;
    // A widget that shows its caption is named by it through Qt; one without (a picture button,
    // a text or list box) takes the control's name.
    const QString own = stripMnemonic(accessibleCaption()).trimmed();
    w->setAccessibleName(own.isEmpty() ? accessibleName() : QString());
}

Control::~Control()
{
    // A hold that outlives its control has nothing left to apply.
    while (dropHold(this)) {
    }
    dropPlace();
    if (QWidget* w = widget_.data()) {
        widget_ = nullptr;
        delete w;
    }
}

void Control::retire()
{
    if (host_) {
        auto& v = host_->contained_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    if (QWidget* w = widget_.data())
        w->hide();
    // An unloaded control makes no widget any more.
    widgetWaits_ = false;
    dropPlace();
    for (ControlBridge* b : bridges_)
        b->control_ = nullptr;
    bridges_.clear();
}

void Control::attachWidget(QWidget* w)
{
    host_->contained_.push_back(this);
    adoptWidget(w);
}

void Control::attachWidgetLater()
{
    widgetWaits_ = true;
    host_->contained_.push_back(this);
    if (QWidget* parent = host_->hostWidget())
        place_ = new detail::WidgetPlace(this, parent, nextChainOrder());
}

bool Control::widgetMayWait(const ControlHost& host)
{
    if (host.isDesigning())
        return true;
    // A form's load makes its declared members just before its design step; a user control
    // makes them too, but nothing there makes the visible ones' widgets afterwards.
    return host.makingMembers_ && dynamic_cast<const Form*>(&host) != nullptr;
}

void Control::waitAsMadeNow()
{
    if (!widgetWaits_)
        return;
    auto& v = host_->contained_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
    dropPlace();
    if (QWidget* parent = host_->hostWidget())
        place_ = new detail::WidgetPlace(this, parent, nextChainOrder());
}

void Control::dropPlace()
{
    if (!place_)
        return;
    place_->control_ = nullptr;
    delete std::exchange(place_, nullptr);
}

void Control::ensureWidget()
{
    if (!widgetWaits_)
        return;
    widgetWaits_ = false;
    QWidget* w = makeWidget();
    if (!w) {
        dropPlace();
        return;
    }
    const std::uint64_t order = place_ ? place_->order_ : 0;
    if (place_ && place_->parent() == w->parent()) {
        // Under the first sibling widget above the place: where it would stand now. The place
        // stays while the widget stands there, for the widgets still waiting around it.
        if (QWidget* next = detail::firstWidgetAbove(place_, w))
            w->stackUnder(next);
    } else {
        dropPlace();
    }
    adoptWidget(w);
    // As a control made with its widget: it follows the system colours only when something
    // asked it to (a system colour set, or the kind's own request) while it waited.
    if (std::exchange(sysColorsWatchWaits_, false))
        watchSystemColours();
    widgetAdopted();
    if (order) {
        for (ControlBridge* b : bridges_)
            b->order_ = order;
        placeInFocusChain(w, order);
    }
}

win::HWND Control::hWnd() const
{
    if (widgetWaits_)
        const_cast<Control*>(this)->ensureWidget();
    return hwnd_;
}

void Control::adoptWidget(QWidget* w)
{
    widget_ = w;
    hwnd_ = win::registerWindow(w);
    watchWidget(w);
    renewAccessibleInterface(w);
    applyGeometry();
    if (!defaultColors())
        applyColors();
    if (fontSet_)
        applyFont();
    if (!toolTip_.isEmpty())
        w->setToolTip(toolTip_);
    refreshAccessibleName();
    if (!enabled_)
        w->setEnabled(false);
    if (!tabStop_)
        w->setFocusPolicy(outOfTabOrderFocus(defaultFocusPolicy()));
    if (mousePointer_ != vbDefault)
        applyMousePointer(w, mousePointer_, mouseIcon_);
    if (oleDropMode_ != vbOLEDropNone)
        w->setAcceptDrops(true);
    w->setVisible(visible_);
}

void Control::watchWidget(QWidget* w)
{
    auto* bridge = new ControlBridge(this, w);
    bridge->order_ = nextChainOrder();
    bridges_.push_back(bridge);
    w->installEventFilter(bridge);
}

int Control::pixelLeft() const
{
    return roundHalfEven(host_->xToPixels(left_));
}
int Control::pixelTop() const
{
    return roundHalfEven(host_->yToPixels(top_));
}
int Control::pixelWidth() const
{
    return std::max(0, roundHalfEven(host_->widthToPixels(width_)));
}
int Control::pixelHeight() const
{
    return std::max(0, roundHalfEven(host_->heightToPixels(height_)));
}

void Control::applyGeometry()
{
    QWidget* w = widget_.data();
    if (!w || geometryHeld(this))
        return;
    const QRect r(pixelLeft(), pixelTop(), pixelWidth(), pixelHeight());
    if (w->geometry() == r)
        return;
    const bool resized = w->size() != r.size();
    placeWidget(w, r);
    if (resized)
        sizeChanged();
}

void Control::placeWidget(QWidget* w, const QRect& r)
{
    w->setGeometry(r);
}

void Control::setLeft(double v)
{
    if (detail::assignPosition(left_, v))
        applyGeometry();
}

void Control::setTop(double v)
{
    if (detail::assignPosition(top_, v))
        applyGeometry();
}

void Control::setWidth(double v)
{
    if (detail::assignSize(width_, v))
        applyGeometry();
}

void Control::setHeight(double v)
{
    if (detail::assignSize(height_, v))
        applyGeometry();
}

void Control::Move(double left, std::optional<double> top, std::optional<double> width,
                   std::optional<double> height)
{
    if (detail::applyMove(left_, top_, width_, height_, left, top, width, height).any())
        applyGeometry();
}

void Control::setVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    if (v && widgetWaits_)
        ensureWidget(); // shown as it is made
    else if (QWidget* w = widget_.data())
        w->setVisible(v);
    visibleChanged();
}

void Control::setEnabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    if (QWidget* w = widget_.data())
        w->setEnabled(v);
}

void Control::watchSystemColours()
{
    QWidget* w = widget_.data();
    if (!w && widgetWaits_)
        sysColorsWatchWaits_ = true;
    if (watchingSysColors_ || !w)
        return;
    watchingSysColors_ = true;
    // A control showing a system colour follows a change of the session's colour table.
    QObject::connect(win::sysColorEvents(), &win::SysColorEvents::changed, w, [this] {
        if (((backColor_ | foreColor_) & win::kSystemColorFlag) || defaultColors())
            applyColors();
    });
}

void Control::setColor(win::ColorValue& slot, win::ColorValue c)
{
    if (c & win::kSystemColorFlag)
        watchSystemColours();
    colorsSet_ = true;
    if (c == slot)
        return;
    slot = c;
    applyColors();
}

void Control::setBackColor(win::ColorValue c)
{
    setColor(backColor_, c);
}

void Control::setForeColor(win::ColorValue c)
{
    setColor(foreColor_, c);
}

void Control::applyColors()
{
    QWidget* w = widget_.data();
    if (!w)
        return;
    QPalette pal = w->palette();
    const QColor back = toQColor(backColor_), fore = toQColor(foreColor_);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::ButtonText, fore);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void Control::setFont(const FontSpec& f)
{
    if (f == font_)
        return;
    font_ = f;
    fontSet_ = true;
    applyFont();
}

void Control::setFontName(const QString& v)
{
    FontSpec f = font_;
    f.Name = v;
    setFont(f);
}

void Control::setFontSize(double v)
{
    if (v <= 0)
        return;
    FontSpec f = font_;
    f.Size = v;
    setFont(f);
}

void Control::setFontBold(bool v)
{
    FontSpec f = font_;
    f.Bold = v;
    setFont(f);
}

void Control::setFontItalic(bool v)
{
    FontSpec f = font_;
    f.Italic = v;
    setFont(f);
}

void Control::setFontUnderline(bool v)
{
    FontSpec f = font_;
    f.Underline = v;
    setFont(f);
}

void Control::applyFont()
{
    if (QWidget* w = widget_.data())
        w->setFont(font_.toQFont());
}

void Control::setToolTipText(const QString& t)
{
    if (t == toolTip_)
        return;
    toolTip_ = t;
    if (QWidget* w = widget_.data())
        w->setToolTip(t);
    refreshAccessibleName();
}

void Control::setTabStop(bool v)
{
    if (v == tabStop_)
        return;
    tabStop_ = v;
    if (QWidget* w = widget_.data()) {
        w->setFocusPolicy(v ? defaultFocusPolicy() : outOfTabOrderFocus(defaultFocusPolicy()));
    }
}

void Control::setTabIndex(int v)
{
    if (v == tabIndex_ || v < 0)
        return;
    tabIndex_ = v;
}

void applyMousePointer(QWidget* w, int pointer, const QImage& icon)
{
    if (!w)
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (pointer) {
    case vbDefault:
        w->unsetCursor();
        return;
    case vbCrosshair:
        shape = Qt::CrossCursor;
        break;
    case vbIbeam:
        shape = Qt::IBeamCursor;
        break;
    case vbSizePointer:
    case vbSizeAll:
        shape = Qt::SizeAllCursor;
        break;
    case vbSizeNESW:
        shape = Qt::SizeBDiagCursor;
        break;
    case vbSizeNS:
        shape = Qt::SizeVerCursor;
        break;
    case vbSizeNWSE:
        shape = Qt::SizeFDiagCursor;
        break;
    case vbSizeWE:
        shape = Qt::SizeHorCursor;
        break;
    case vbUpArrow:
        shape = Qt::UpArrowCursor;
        break;
    case vbHourglass:
        shape = Qt::WaitCursor;
        break;
    case vbNoDrop:
        shape = Qt::ForbiddenCursor;
        break;
    case vbArrowHourglass:
        shape = Qt::BusyCursor;
        break;
    case vbArrowQuestion:
        shape = Qt::WhatsThisCursor;
        break;
    case vbCustom:
        if (!icon.isNull()) {
            w->setCursor(QCursor(QPixmap::fromImage(icon)));
            return;
        }
        break;
    default:
        break;
    }
    w->setCursor(QCursor(shape));
}

void Control::setMousePointer(int v)
{
    if (v == mousePointer_)
        return;
    mousePointer_ = v;
    applyMousePointer(widget_.data(), mousePointer_, mouseIcon_);
}

void Control::setMouseIcon(const QImage& icon)
{
    mouseIcon_ = icon;
    if (mousePointer_ == vbCustom)
        applyMousePointer(widget_.data(), mousePointer_, mouseIcon_);
}

void Control::setOLEDropMode(int v)
{
    if (v == oleDropMode_)
        return;
    oleDropMode_ = v;
    detail::acceptDropsFor(widget_.data(), v);
}

void Control::setContainer(ControlHost& host)
{
    if (&host == host_)
        return;
    QWidget* w = widget_.data();
    QWidget* target = host.hostWidget();
    if (!target || (w && (target == w || w->isAncestorOf(target))))
        return; // a control cannot go into itself
    auto& v = host_->contained_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    host_ = &host;
    host_->contained_.push_back(this);
    if (w) {
        dropPlace(); // on top of the new container's children, where Qt puts it
        w->setParent(target);
        applyGeometry();
        w->setVisible(visible_);
    } else if (widgetWaits_) {
        // The place goes on top of the new container's children, as the widget would.
        if (place_)
            place_->setParent(target);
        else // its place in the focus chain is not known: Qt's, at the end, when made
            place_ = new detail::WidgetPlace(this, target, 0);
    }
}

void Control::ZOrder(int position)
{
    ensureWidget();
    detail::restack(widget_.data(), position);
    // Brought to the front or sent to the back, the widget stands where Qt keeps it.
    dropPlace();
}

void Control::SetFocus()
{
    // A hidden widget given the focus takes it when shown: a widget that waits is made for it.
    ensureWidget();
    if (QWidget* w = widget_.data())
        w->setFocus(Qt::OtherFocusReason);
}

void Control::Refresh()
{
    QWidget* w = widget_.data();
    if (w && w->isVisible())
        w->repaint();
}

void Control::copyDesignFrom(const ControlBase& other)
{
    ControlBase::copyDesignFrom(other);
    const auto* o = dynamic_cast<const Control*>(&other);
    if (!o)
        return;
    if (o->host_ != host_ && o->host_)
        setContainer(*o->host_);
    Move(o->left_, o->top_, o->width_, o->height_);
    setEnabled(o->enabled_);
    if (o->colorsSet_) {
        setBackColor(o->backColor_);
        setForeColor(o->foreColor_);
    }
    if (o->fontSet_)
        setFont(o->font_);
    setToolTipText(o->toolTip_);
    setTabStop(o->tabStop_);
    setMousePointer(o->mousePointer_);
    setMouseIcon(o->mouseIcon_);
    setOLEDropMode(o->oleDropMode_);
}

double Control::mouseX(double px) const
{
    return host_->pixelsToWidth(px);
}
double Control::mouseY(double py) const
{
    return host_->pixelsToHeight(py);
}

bool Control::filterEvent(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!widget_)
            return false;
        watched_ = watched;
        return handleKey(e);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return handleMouse(watched, e);
    case QEvent::FocusIn:
        GotFocus.raise();
        return false;
    case QEvent::FocusOut:
        LostFocus.raise();
        return false;
    case QEvent::DragEnter:
        if (oleDropMode_ != vbOLEDropNone) {
            static_cast<QDragEnterEvent*>(e)->acceptProposedAction();
            return true;
        }
        return false;
    case QEvent::Drop:
        if (oleDropMode_ != vbOLEDropNone) {
            auto* de = static_cast<QDropEvent*>(e);
            const QMimeData* md = de->mimeData();
            DataObject data = detail::dropData(*md);
            // A dropped link with no text of its own brings its address as the text.
            if (data.GetData(1).isEmpty() && md->hasUrls() && !md->urls().isEmpty())
                data.setText(md->urls().first().toString());
            int effect = 1;
            const QPointF pos = de->position();
            OLEDragDrop.raise(data, effect, buttonMaskOf(de->buttons()),
                              shiftMaskOf(de->modifiers()), mouseX(pos.x()), mouseY(pos.y()));
            de->acceptProposedAction();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool Control::handleKey(QEvent* e)
{
    auto* ke = static_cast<QKeyEvent*>(e);
    Form* f = form_;
    QObject* target = watched_;
    // The control's widget gets the key straight from here, so Qt does not pass a key the
    // widget leaves alone on to the container and the form: only the control with the focus
    // sees a key (the form sees it first with KeyPreview).
    auto deliver = [target, ke](QKeyEvent* ev) {
        if (target)
            static_cast<QObject*>(target)->event(ev);
        ke->accept();
        return true;
    };
    const int shift = shiftMaskOf(ke->modifiers());
    int code = vbKeyCodeOf(ke->key(), ke->modifiers());
    if (e->type() == QEvent::KeyRelease) {
        if (!ke->isAutoRepeat() && code) {
            if (f && f->KeyPreview() && f->previewKeyUp(code, shift))
                return true;
            KeyUp.raise(code, shift);
            if (code == 0)
                return true;
        }
        return deliver(ke);
    }
    if (code != 0) {
        if (f && f->KeyPreview() && f->previewKeyDown(code, shift))
            return true;
        KeyDown.raise(code, shift);
        if (code == 0)
            return true;
    }
    const QString text = ke->text();
    if (text.isEmpty() || (text.at(0).unicode() < 32 && text.at(0) != QLatin1Char('\r') &&
                           text.at(0) != QLatin1Char('\b') && text.at(0) != QChar(27) &&
                           text.at(0) != QLatin1Char('\t')))
        return deliver(ke);
    int ascii = text.at(0).unicode();
    const int original = ascii;
    if (f && f->KeyPreview() && f->previewKeyPress(ascii))
        return true;
    KeyPress.raise(ascii);
    if (ascii == 0)
        return true;
    if (ascii != original) {
        // A handler changed the character: the control gets the new one instead.
        QKeyEvent replaced(QEvent::KeyPress, ke->key(), ke->modifiers(), QString(QChar(ascii)),
                           ke->isAutoRepeat(), ushort(ke->count()));
        return deliver(&replaced);
    }
    return deliver(ke);
}

bool Control::handleMouse(QObject* watched, QEvent* e)
{
    auto* me = static_cast<QMouseEvent*>(e);
    QWidget* w = widget_.data();
    if (!w)
        return false;
    // Events of inner widgets (a combo's edit field) are mapped to the control.
    QPointF pos = me->position();
    if (watched != w) {
        if (auto* inner = qobject_cast<QWidget*>(watched))
            pos = QPointF(inner->mapTo(w, pos.toPoint()));
    }
    if (auto* ww = qobject_cast<QWidget*>(watched);
        ww && detail::cameFromChildControl(ww, ww->childAt(me->position().toPoint()), w))
        return false;
    const double x = mouseX(pos.x()), y = mouseY(pos.y());
    const int shift = shiftMaskOf(me->modifiers());
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        pressedButton_ = buttonMaskOf(me->button());
        pressedInside_ = true;
        MouseDown.raise(pressedButton_, shift, x, y);
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click raises DblClick only (no MouseDown, no Click).
        pressedButton_ = buttonMaskOf(me->button());
        pressedInside_ = false;
        if (pressedButton_ == vbLeftButton)
            DblClick.raise();
        break;
    case QEvent::MouseMove:
        MouseMove.raise(buttonMaskOf(me->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease: {
        const int button = buttonMaskOf(me->button());
        MouseUp.raise(button, shift, x, y);
        if (pressedInside_ && clicksOnMouseUp() && (button & (vbLeftButton | vbRightButton)) &&
            w->rect().contains(pos.toPoint()) && widget_)
            Click.raise();
        pressedInside_ = false;
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace forms
