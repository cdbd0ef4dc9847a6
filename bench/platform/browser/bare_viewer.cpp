#include "bench/platform/browser/bare_viewer.h"

#include "platform/browser/web_runtime.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace bench_support {

namespace {
const char* const kLoaded = "benchLoaded";
const char* const kLoadedOk = "benchLoadedOk";
} // namespace

void prepareBareViewerProcess()
{
    browser::prepareWebEngineProcess();
}

BareViewer::BareViewer()
{
    // The same call Tavrin's browsers make for their profile: it settles the rendering path
    // first. Spelled out as well, so that the viewer keeps Tavrin's choice should the profile
    // stop making it.
    browser::chooseSceneGraphForWebViews();
    profile_ = browser::profileFor(data_.path());
    window_.resize(800, 600);
}

BareViewer::~BareViewer()
{
    // Pages go before their profile (which the application object owns).
    for (QWebEngineView* v : views_)
        delete v;
    views_.clear();
    for (QWebEngineView* v : windows_)
        delete v;
    windows_.clear();
    for (QWebEngineView* v : spares_)
        delete v;
    spares_.clear();
}

QWebEngineView* BareViewer::newView()
{
    auto* view = new QWebEngineView;
    auto* page = new QWebEnginePage(profile_, view);
    view->setPage(page);
    view->setProperty(kLoaded, false);
    QObject::connect(view, &QWebEngineView::loadStarted, view,
                     [view] { view->setProperty(kLoaded, false); });
    QObject::connect(view, &QWebEngineView::loadFinished, view, [this, view](bool ok) {
        view->setProperty(kLoaded, true);
        view->setProperty(kLoadedOk, ok);
        if (onLoadFinished)
            onLoadFinished(view, ok);
    });
    return view;
}

QWebEngineView* BareViewer::addWindow(const QUrl& url)
{
    QWebEngineView* view = newView();
    windows_.append(view);
    view->resize(800, 600);
    view->show();
    view->load(url);
    return view;
}

QWebEngineView* BareViewer::addWindowView(const QUrl& url)
{
    QWebEngineView* view = newView();
    windows_.append(view);
    view->load(url);
    return view;
}

QWebEngineView* BareViewer::addSpare(const QUrl& url)
{
    QWebEngineView* view = newView();
    spares_.append(view);
    window_.addWidget(view); // after every view: the views' positions in the stack stay theirs
    if (!url.isEmpty())
        view->load(url);
    return view;
}

void BareViewer::adoptSpare(QWebEngineView* spare, int position)
{
    if (!spares_.removeOne(spare))
        return;
    if (position < 0 || position > views_.size())
        position = int(views_.size());
    window_.removeWidget(spare);
    views_.insert(position, spare);
    window_.insertWidget(position, spare);
}

QWebEngineView* BareViewer::addView(const QUrl& url, int position)
{
    QWebEngineView* view = newView();
    if (position < 0 || position > views_.size())
        position = int(views_.size());
    views_.insert(position, view);
    window_.insertWidget(position, view);
    if (!url.isEmpty())
        view->load(url); // an empty address: a view made and never loaded, as a parked tab
    return view;
}

void BareViewer::removeView(QWebEngineView* view)
{
    views_.removeAll(view);
    window_.removeWidget(view);
    delete view;
}

void BareViewer::setCurrent(QWebEngineView* view)
{
    window_.setCurrentWidget(view);
}

QWebEngineView* BareViewer::current() const
{
    return qobject_cast<QWebEngineView*>(window_.currentWidget());
}

bool BareViewer::loaded(QWebEngineView* view) const
{
    return view && view->property(kLoaded).toBool();
}

bool BareViewer::loadedOk(QWebEngineView* view) const
{
    return view && view->property(kLoadedOk).toBool();
}

} // namespace bench_support
