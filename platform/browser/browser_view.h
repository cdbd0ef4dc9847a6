#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): the view that shows a browser's page.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWebEngineView>

namespace browser {

class WebEngine;

// A surface widget whose first resize (and with it its first draw) waits until its view is in
// sight.
inline constexpr const char* kFirstDrawHeld = "vbFirstDrawHeld";
// The size of a view that has never been resized (Qt's default for a widget made as a window):
// the size at which a page view waits until it is first shown.
inline constexpr QSize kUnshownViewSize(640, 480);

class BrowserView : public QWebEngineView {
public:
    explicit BrowserView(WebEngine* engine);

    // Where the control puts the view. Until the control first stands in sight (a tab opened
    // behind the others stands parked), the view keeps at most kUnshownViewSize: the engine lays
    // its page out, and draws it into a surface of its own, at the view's size, and a page
    // nobody has seen yet needs no more. In sight, it takes the control's size (growWhenShown);
    // on screen, it keeps the size it has until then.
    void place(const QRect& r);
    // The view still has the small size of a view never shown.
    bool waiting() const { return waiting_; }

    // A view moved wholly outside its parent is a parked browser (hidden tabs wait far to the
    // right of the window). Its page is told it is hidden, as a minimized window's would be:
    // otherwise every parked page keeps drawing frames for animations nobody sees, and with
    // software rendering the window spends its time compositing them. A view that waits is
    // judged by where the control stands.
    bool parked() const { return parkedAt(waiting_ ? intended_ : geometry()); }
    bool outOfSight() const { return !isVisible() || parked(); }
    // A view that waits draws nothing yet: its surface would be drawn at the small size.
    bool surfaceOutOfSight() const { return waiting_ || outOfSight(); }
    // Also called when a load starts: the engine ignores the state before its page exists.
    void updatePageVisibility();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The engine adds a new surface widget for each new render widget of the page (its first
    // page, a page of another site, a page bound to the view again) and shows it at once.
    void childEvent(QChildEvent* event) override;
    // A parent that grows or shrinks can bring the view into sight or take it out.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool holdBackFirstDraw(QObject* child);
    void watchParent();
    bool parkedAt(const QRect& r) const;
    void growWhenShown();
    void growIfShown();
    void placedElsewhere();

    QPointer<WebEngine> engine_;
    QPointer<QWidget> watchedParent_;
    bool placed_ = false;    // the control has placed the view
    bool waiting_ = false;   // ... only ever out of sight: its size is held back
    bool growthDue_ = false; // in sight, it takes its size when the event loop turns
    bool growing_ = false;
    bool inSight_ = false; // as last told to the engine
    QRect intended_;       // where the control stands
    QRect shownRect_;      // where the view is
};

} // namespace browser
