// The real engine's lean mode (Engine::setLean): a browser whose pages get no script, hook or
// channel of the program's. The program's isolated script world, once used in a page, is set up
// again for every later document of that page before it is parsed, a few milliseconds of the
// renderer's main thread each time; a browser that reads only what the page shows of itself
// does without it. Its load's events come from the engine's own signals alone, and its facts
// are asked for by value in the page's own world after the load and after each write. The mode
// can be changed at any time; it holds from the browser's next document on (takeLeanMode).
//
// Staleness: the facts the program reads synchronously are the last ones pulled. At
// DocumentComplete the title is the engine's (the document's own title); the boxes, the
// compatibility mode, the body's scroll and zoom words and the focus follow one round trip
// later. A scroll or other write updates them at once as the full mode does, and the page's
// answer to that write (its boxes after it) replaces them when it comes; an answer that a
// newer write has overtaken gives its sizes only (takeLeanAnswer). A scroll of the page's own
// (the user's) moves the scroll position as the engine reports it; a page that grows is seen
// with the next write or load only.
//
// The page's own events come from what the engine and the view give of themselves: the mouse
// from the view's surface (the user's buttons and moves over the page, as the page would hear
// them; the page's focus follows the surface's), the scroll from the engine's scroll position, the
// resize from the view's size, the script errors from the page's console (an uncaught error is
// logged there as "Uncaught ..."; a frame's errors come that way too). A window the page opens with
// window.open knows only the position and size the engine was told; the bars it asked for are not
// known.
#include "platform/browser/lean_page.h"
#include "platform/browser/page_texts.h"
#include "platform/browser/profile_scripts.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_page.h"
#include "platform/vb/activity.h"
#include "platform/vb/clock.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>
#include <utility>

namespace browser {

void WebEngine::leanFinishLoad()
{
    if (!committed_)
        commitDocument(QString());
    const int serial = loadSerial_;
    QPointer<WebEngine> self(this);
    // The document's own title ("" when it has none), as the page script would read it; the
    // engine's titleChanged names an untitled page by its address.
    if (QWebEnginePage* p = page(); p && facts_.hasDocument) {
        const QWebEngineHistoryItem item = p->history()->currentItem();
        if (item.isValid())
            facts_.title = sharedPageText(item.title());
    }
    ending_ = true;
    completeLoad();
    if (!self || serial != loadSerial_ || loading_ || !facts_.hasDocument)
        return;
    // The body's text and markup, as the program reads them, come with the first ask after
    // DocumentComplete, as a full page's deferred ones come once it has drawn; they stay as
    // they were at the load's end.
    leanRunPage(QString(), costlyFacts() & (kBodyText | kBodyMarkup));
}

void WebEngine::leanNoteLoadStart()
{
    if (!leanPage())
        return;
    // Read at the start: a move back or forward has already made its entry the current one,
    // so only the visit stamped on it at the commit tells.
    const QWebEngineHistory* h = page()->history();
    leanStartIndex_ = h->currentItemIndex();
    leanStartVisited_ = h->currentItem().lastVisited();
}

void WebEngine::leanNoteCommit()
{
    // Before the commit the engine already names the page being loaded by its address (a
    // title of its own); the history's current entry changes only with the commit.
    if (!leanPage() || !loading_ || committed_ || reviving_)
        return;
    const QWebEngineHistory* h = page()->history();
    if (h->currentItemIndex() == leanStartIndex_ &&
        h->currentItem().lastVisited() == leanStartVisited_)
        return;
    commitDocument(QString());
}

void WebEngine::leanRunPage(const QString& call, int texts)
{
    QWebEnginePage* p = page();
    if (!p)
        return;
    const qint64 ask = ++leanAsks_;
    const quint64 document = documentSerial();
    QPointer<WebEngine> self(this);
    p->runJavaScript(leanPageScript(call, texts), QWebEngineScript::MainWorld,
                     [self, document, ask](const QVariant& answer) {
                         if (self)
                             self->leanApply(answer, document, ask);
                     });
}

void WebEngine::leanApply(const QVariant& answer, quint64 document, qint64 ask)
{
    // Answers come in the order of their asks; one to an older ask than an answer already
    // taken would only undo it.
    if (document != documentSerial() || !facts_.hasDocument || ask <= leanAnswered_)
        return;
    const LeanFacts f = leanFactsOf(answer);
    if (!f.valid)
        return;
    leanAnswered_ = ask;
    LeanPending pending;
    pending.newerAsks = ask != leanAsks_;
    if (leanScrollAsk_ > ask)
        pending.scrollTarget = leanScrollTarget_;
    facts_.title = sharedPageText(f.title);
    if (f.innerText)
        facts_.innerText = sharedPageText(*f.innerText);
    if (f.innerHTML)
        facts_.innerHTML = sharedPageText(*f.innerHTML);
    takeLeanAnswer(f, pending, &facts_, &quirks_);
}

void WebEngine::leanNoteScroll(int x, int y)
{
    // The ask that carries the scroll, if it was sent (a resting page gets it on waking, and
    // until then the answers tell where the page stands).
    if (!leanPage())
        return;
    leanScrollTarget_ = QPoint(x, y);
    leanScrollAsk_ = leanAsks_;
}

namespace {

// As the page script spaces the mouse moves it reports.
constexpr qint64 kMouseMoveSpacingMs = 40;
// When the page's sizes are asked again after its view was resized.
constexpr int kLeanResizeAskMs = 100;

} // namespace

void WebEngine::leanInput(const QEvent* event)
{
    if (!leanPage() || !facts_.hasDocument || reviving_)
        return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        leanDoubleClick_ = false;
        raiseMouse("mousedown");
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click: the page hears its mousedown, and the double
        // click with the button's release.
        leanDoubleClick_ = true;
        raiseMouse("mousedown");
        break;
    case QEvent::MouseButtonRelease:
        raiseMouse("mouseup");
        if (std::exchange(leanDoubleClick_, false))
            raiseDblClick(); // the page's default runs all the same, as in full mode
        break;
    case QEvent::MouseMove: {
        const qint64 now = vb::clock().nowMs();
        if (leanLastMove_ && now >= *leanLastMove_ && now - *leanLastMove_ < kMouseMoveSpacingMs)
            return;
        leanLastMove_ = now;
        raiseMouse("mousemove");
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The page has the focus while its surface has it (document.hasFocus): the window reads
        // it on every mouse move over the page, to give the page the focus it lacks.
        facts_.hasFocus = event->type() == QEvent::FocusIn;
        break;
    default:
        break;
    }
}

void WebEngine::leanScrolled(const QPointF& position)
{
    // Heard whenever the engine's position moves, by the user, the page or a write of the
    // program's, as the page hears its scroll event. Until the load's document is committed the
    // position is the one leaving; a new document starts at its top without an event.
    if (!leanPage() || !facts_.hasDocument || reviving_ || (loading_ && !committed_))
        return;
    const QPoint p = position.toPoint();
    if (p == leanScroll_)
        return;
    leanScroll_ = p;
    ElementBox& holder = quirks_ ? facts_.body : facts_.documentElement;
    holder.scrollLeft = p.x();
    holder.scrollTop = p.y();
    raiseWindowScroll();
    vb::noteActivity();
}

void WebEngine::leanViewResized()
{
    // Told on a later turn, as a page reports its window's resize: a resize made and undone
    // within one turn (a width nudge) is none for the page either.
    if (!leanPage() || leanResizeDue_)
        return;
    leanResizeDue_ = true;
    QTimer::singleShot(0, this, [this] {
        leanResizeDue_ = false;
        const QWidget* view = widget();
        if (!leanPage() || !view || !facts_.hasDocument || reviving_ || (loading_ && !committed_) ||
            view->size() == leanViewSize_)
            return;
        leanViewSize_ = view->size();
        // The boxes at the new size: the page may not have been laid out at it yet when the
        // first ask reaches it, a moment later it has.
        leanRunPage(QString());
        QTimer::singleShot(kLeanResizeAskMs, this, [this, document = documentSerial()] {
            if (leanPage() && document == documentSerial() && facts_.hasDocument)
                leanRunPage(QString());
        });
        if (!std::exchange(ownResizeDue_, false)) {
            raiseWindowResize();
            vb::noteActivity();
        } else if (const std::optional<QPoint> p = std::exchange(waitedScroll_, std::nullopt)) {
            scrollTo(p->x(), p->y());
        }
    });
}

void WebEngine::leanContentsResized()
{
    // A page that grows or shrinks after its load (a picture come in, content added, its view
    // resized): its sizes as they are now. While it loads it changes at every step, and the
    // load's end asks anyway.
    if (!leanPage() || !facts_.hasDocument || reviving_ || loading_)
        return;
    leanRunPage(QString());
}

void WebEngine::leanConsoleMessage(int level, const QString& message, int line,
                                   const QString& source)
{
    // Only an uncaught error is an error event of the page's; what the page logs itself as an
    // error is not, nor a promise's rejection nobody handled (no error event either).
    if (!leanPage() || level != QWebEnginePage::ErrorMessageLevel || !facts_.hasDocument ||
        reviving_ || (loading_ && !committed_) || !message.startsWith(QLatin1String("Uncaught")) ||
        message.startsWith(QLatin1String("Uncaught (in promise)")))
        return;
    constexpr qsizetype kMaxErrorText = 4096;
    raiseWindowError(message.left(kMaxErrorText), shown(QUrl(source)).left(kMaxErrorText), line);
    vb::noteActivity();
}

void WebEngine::takeLeanMode()
{
    if (leanPage_ == lean())
        return;
    leanPage_ = lean();
    if (leanPage_) {
        // No channel either: the engine would set the program's world up for its transport in
        // every document all the same.
        costlyFactsByProfile()[profile_].remove(this);
        leanBrowsersByProfile()[profile_].insert(this);
        page_->setWebChannel(nullptr);
        removePageScripts(&page_->scripts());
        page_->setProperty(kInstalledFacts, QVariant());
    } else {
        leanBrowsersByProfile()[profile_].remove(this);
        page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
        wantCostlyFacts(profile_, this, costlyFacts(), costlyFactsAfterCompletion());
    }
    installPageScripts(profile_);
    // A navigation of the page's own is told after the engine has started its load.
    if (leanPage_ && loading_ && !committed_)
        leanNoteLoadStart();
}

} // namespace browser
