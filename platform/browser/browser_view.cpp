// The view that shows a browser's page (browser_view.h): where it stands, whether it is in
// sight, and the small size it keeps until first shown. What follows from that for the page
// (rest, surfaces, loads held back) is the engine's; the view tells it.
#include "platform/browser/browser_view.h"

#include "platform/browser/load_queue.h"
#include "platform/browser/web_engine.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QHideEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWebEnginePage>

namespace browser {

BrowserView::BrowserView(WebEngine* engine) : engine_(engine)
{
    // The view draws all of itself: its page, or the page's background where the page has
    // drawn nothing yet. What lies under it in the window (the page frame, the window's own
    // picture) is then not painted again for every frame the page shows, nor when a tab
    // switch brings the view into sight.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BrowserView::place(const QRect& r)
{
    if (!placed_) {
        placed_ = true;
        waiting_ = true;
    }
    intended_ = r;
    if (!waiting_)
        shownRect_ = r;
    else if (isVisible() && !parkedAt(r))
        // On screen and in sight it takes its full size before it is painted (growWhenShown):
        // until then it keeps the size it has, as the surface of a visible view draws its page
        // at once at every size it is given. A window shown and then laid out would otherwise
        // draw it at a size between, for nothing.
        shownRect_ = QRect(r.topLeft(), geometry().size());
    else
        shownRect_ = QRect(r.topLeft(), r.size().boundedTo(kUnshownViewSize));
    if (geometry() != shownRect_)
        setGeometry(shownRect_);
    growWhenShown(); // a hidden view hears of no move
}

void BrowserView::updatePageVisibility()
{
    growWhenShown();
    if (const bool inSight = isVisible() && !parked(); engine_ && inSight != inSight_) {
        inSight_ = inSight;
        engine_->resting_.sightChanged(inSight);
    }
    // In sight, a resting page is made live again before it is shown, on a surface.
    if (engine_ && isVisible() && !parked()) {
        if (!waiting_)
            engine_->resting_.restoreSurface();
        engine_->resting_.wakeInSight();
    }
    if (QWebEnginePage* p = page(); p && isVisible() && p->isVisible() == parked())
        p->setVisible(!parked());
    // A browser brought into sight does not wait for the others any longer. One still hidden
    // keeps waiting when it is placed: the window's layout moves the hidden busy picture browser
    // at start-up, and its page would load beside tab 1's in the same renderer.
    if (engine_ && !outOfSight())
        loadQueue().startNow(engine_);
    if (engine_)
        engine_->resting_.restLater();
}

void BrowserView::moveEvent(QMoveEvent* event)
{
    QWebEngineView::moveEvent(event);
    placedElsewhere();
    if (!growing_)
        updatePageVisibility();
}

void BrowserView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    placedElsewhere();
    if (!growing_)
        updatePageVisibility();
    if (engine_)
        engine_->leanMode_.viewResized();
}

bool BrowserView::event(QEvent* event)
{
    // The last moment to take the full size before the view is painted in sight: the
    // window repainted at once, before the event loop turned.
    if (event->type() == QEvent::Paint && waiting_)
        growIfShown();
    return QWebEngineView::event(event);
}

void BrowserView::showEvent(QShowEvent* event)
{
    // A browser out of sight that has loaded nothing through the engine (or whose page was
    // answered without it) has nothing to show: told it is shown, the engine would build a
    // page and a drawing surface for it all the same. They are built when it comes into
    // sight or loads (updatePageVisibility).
    if (engine_ && (engine_->standIn_.standingIn() || (!engine_->standIn_.engineUsed && parked())))
        QWidget::showEvent(event);
    else
        QWebEngineView::showEvent(event);
    watchParent();
    updatePageVisibility();
}

void BrowserView::hideEvent(QHideEvent* event)
{
    QWebEngineView::hideEvent(event);
    if (engine_)
        engine_->resting_.restLater();
}

void BrowserView::childEvent(QChildEvent* event)
{
    QWebEngineView::childEvent(event);
    // Seen from its first resize on (see eventFilter).
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    if (engine_ && (event->added() || event->polished()) && event->child()->isWidgetType())
        QTimer::singleShot(0, engine_, [e = engine_] {
            if (e)
                e->resting_.holdBackNewSurface();
        });
}

bool BrowserView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedParent_ && event->type() == QEvent::Resize)
        updatePageVisibility();
    // A window repainted at once paints the parent before the view: the view takes its
    // size first.
    if (watched == watchedParent_ && event->type() == QEvent::Paint && waiting_)
        growIfShown();
    if (event->type() == QEvent::Resize && watched->parent() == this && holdBackFirstDraw(watched))
        return true;
    // The user's mouse on the page's surface, for a lean page that has no script to tell. The
    // page's own right-click menu is a child of the view as well, but a window of its own: a
    // click on one of its items never reaches the page.
    if (engine_ && watched->parent() == this && watched->isWidgetType() &&
        !static_cast<QWidget*>(watched)->isWindow())
        engine_->leanMode_.input(event);
    return QWebEngineView::eventFilter(watched, event);
}

// The engine shows a new surface widget as soon as it makes it, and the widget's first
// resize draws at once: with the page's first frame already waiting (a page of another site
// committed out of sight), that draw takes a copy of it, which stays as long as the page's
// render widget, although the surface is hidden (holdBackNewSurface) a moment later. Out of
// sight that first resize only gives the page its size; the widget gets it again, and
// draws, when it is shown in sight.
bool BrowserView::holdBackFirstDraw(QObject* child)
{
    if (!child->isWidgetType() || !child->inherits("QQuickWidget") ||
        static_cast<QWidget*>(child)->isVisible() || !engine_ || !surfaceOutOfSight())
        return false;
    child->setProperty(kFirstDrawHeld, true);
    return true;
}

void BrowserView::watchParent()
{
    QWidget* parent = parentWidget();
    if (parent == watchedParent_)
        return;
    if (watchedParent_)
        watchedParent_->removeEventFilter(this);
    watchedParent_ = parent;
    if (parent)
        parent->installEventFilter(this);
}

void BrowserView::paintEvent(QPaintEvent* event)
{
    QColor background = page() ? page()->backgroundColor() : QColor(Qt::white);
    if (background.alpha() < 255)
        background = palette().color(QPalette::Base);
    QPainter(this).fillRect(event->rect(), background);
}

void BrowserView::contextMenuEvent(QContextMenuEvent* event)
{
    // The document's context-menu sinks decide whether the page menu shows.
    if (engine_ && !engine_->raiseContextMenu()) {
        event->accept();
        return;
    }
    QWebEngineView::contextMenuEvent(event);
}

bool BrowserView::parkedAt(const QRect& r) const
{
    const QWidget* parent = parentWidget();
    return parent && !QRect(QPoint(0, 0), parent->size()).intersects(r);
}

// A view that waits and stands in sight takes its size before it is painted: when the event
// loop next turns (a window's repaint comes after that), or at a repaint made at once.
// Brought into sight and out again within one turn, as a tab the program opens and leaves
// at once, it has not been shown, and keeps waiting. A view in sight in a window not shown
// yet (tab 1 as the program starts) takes its size all the same.
void BrowserView::growWhenShown()
{
    if (!waiting_ || growthDue_ || parked())
        return;
    growthDue_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            growthDue_ = false;
            growIfShown();
        },
        Qt::QueuedConnection);
}

void BrowserView::growIfShown()
{
    if (!waiting_ || parked())
        return;
    waiting_ = false;
    shownRect_ = intended_;
    growing_ = true;
    setGeometry(intended_);
    growing_ = false;
    if (engine_)
        engine_->resting_.viewShown();
    updatePageVisibility();
}

// Geometry set on the widget itself rather than through place(): it stands as set.
void BrowserView::placedElsewhere()
{
    if (waiting_ && !growing_ && geometry() != shownRect_) {
        waiting_ = false;
        intended_ = shownRect_ = geometry();
    }
}

} // namespace browser
