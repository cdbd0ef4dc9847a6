#pragma once

// The bare Qt WebEngine viewer the Tavrin benchmarks compare against: plain views in one window,
// one shown at a time, and nothing else. It is matched to Tavrin's engine set-up by calling the
// very routines Tavrin calls (platform/browser/web_runtime.h), not a copy of them:
// - prepareBareViewerProcess() (before the application object) gives it the engine switches;
// - the views' profile comes from browser::profileFor(), as Tavrin's browsers' does, which also
//   makes the rendering choice (Qt Quick's software renderer where OpenGL is only a software
//   rasterizer).
// A change to Tavrin's engine set-up therefore reaches both sides of every ratio.

#include <QList>
#include <QStackedWidget>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

class QWebEngineProfile;
class QWebEngineView;

namespace bench_support {

// Call at the top of main(), before the application object is made.
void prepareBareViewerProcess();

class BareViewer {
public:
    BareViewer();
    ~BareViewer();

    // A new view loading url, inserted at position (0-based; -1 = at the end). It is not shown.
    // An empty url makes a view that loads nothing.
    QWebEngineView* addView(const QUrl& url, int position = -1);
    // A further top-level window of its own with one view loading url, shown; on the same
    // profile as the views of the main window.
    QWebEngineView* addWindow(const QUrl& url);
    // A view made ahead, loading url, in the window's stack but not yet one of its views (a
    // browser made before the tab that will show it): adoptSpare() makes it one, at position.
    QWebEngineView* addSpare(const QUrl& url);
    void adoptSpare(QWebEngineView* spare, int position);
    // A further window's view loading url, not shown: the caller puts it in a window of its own
    // and shows that. On the same profile; it goes with the viewer.
    QWebEngineView* addWindowView(const QUrl& url);
    void removeView(QWebEngineView* view);
    void setCurrent(QWebEngineView* view);
    QWebEngineView* current() const;
    QWebEngineView* view(int index) const { return views_.value(index); }
    int count() const { return int(views_.size()); }
    // The view's top-level page has finished loading since its last load started.
    bool loaded(QWebEngineView* view) const;
    bool loadedOk(QWebEngineView* view) const;
    // Called when a view's load finishes.
    std::function<void(QWebEngineView*, bool ok)> onLoadFinished;

    QStackedWidget& window() { return window_; }

private:
    QWebEngineView* newView();

    QTemporaryDir data_;
    QWebEngineProfile* profile_ = nullptr;
    QStackedWidget window_;
    QList<QWebEngineView*> views_;
    QList<QWebEngineView*> windows_;
    QList<QWebEngineView*> spares_;
};

} // namespace bench_support
