// The real engine's lean mode (Engine::setLean): a browser whose pages get no script, hook or
// channel of the program's. The program's isolated script world, once used in a page, is set up
// again for every later document of that page before it is parsed, a few milliseconds of the
// renderer's main thread each time; a browser that reads only what the page shows of itself
// does without it. Its load's events come from the engine's own signals alone, and its facts
// are asked for by value in the page's own world after the load and after each write. The mode
// can be changed at any time; it holds from the browser's next document on (LeanMode::takeMode).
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
#include "platform/browser/lean_engine.h"

#include "platform/browser/lean_page.h"
#include "platform/browser/page_script.h"
#include "platform/browser/page_texts.h"
#include "platform/browser/profile_scripts.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_page.h"
#include "platform/vb/activity.h"
#include "platform/vb/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>
#include <utility>

namespace browser {

void LeanMode::finishLoad()
{
    if (!web_.committed_)
        web_.commitDocument(QString());
    const int serial = web_.loadSerial_;
    QPointer<WebEngine> self(&web_);
    const int atCompletion = web_.costlyFacts() & web_.costlyFactsAtCompletion();
    // A page asked for its facts before DocumentComplete brings its title with them: a window
    // that shows the title sooner would take the page for loaded while its load's end is still
    // to come.
    if (web_.facts_.hasDocument && !atCompletion)
        readTitle();
    web_.ending_ = true;
    // The body's text and markup, as the program reads them, come with the first ask after
    // DocumentComplete, as a full page's deferred ones come once it has drawn; they stay as
    // they were at the load's end.
    const auto afterCompletion = [self, serial] {
        if (!self || serial != self->loadSerial_ || self->loading_ || !self->facts_.hasDocument)
            return;
        if (const int texts = self->costlyFactsAfterCompletion() & (kBodyText | kBodyMarkup))
            self->leanMode_.runPage(QString(), texts);
    };
    // A browser that reads costly facts in the handlers of the load's events (setCostlyFacts
    // with setCostlyFactsAtCompletion) has them, with the page's pictures and links, by its
    // DocumentComplete, one round trip after the engine's end of the load, as a full page's
    // ask at the load's end brings them.
    if (atCompletion && web_.facts_.hasDocument) {
        runPage(QString(), (atCompletion & (kBodyText | kBodyMarkup)) | kLeanLists,
                [self, serial, afterCompletion] {
                    if (!self || serial != self->loadSerial_ || !self->loading_)
                        return;
                    self->completeLoad();
                    afterCompletion();
                });
        return;
    }
    web_.completeLoad();
    if (!self || serial != web_.loadSerial_ || web_.loading_ || !web_.facts_.hasDocument)
        return;
    runPage(QString(), web_.costlyFacts() & (kBodyText | kBodyMarkup));
}

void LeanMode::noteLoadStart()
{
    if (!leanPage())
        return;
    // Read at the start: a move back or forward has already made its entry the current one,
    // so only the visit stamped on it at the commit tells.
    const QWebEngineHistory* h = web_.page()->history();
    startIndex_ = h->currentItemIndex();
    startVisited_ = h->currentItem().lastVisited();
}

void LeanMode::documentCommitted(const QSize& viewSize)
{
    viewSize_ = viewSize;
    scroll_ = QPoint();
}

void LeanMode::noteFrame(const QString& url)
{
    if (leanPage())
        frameUrls_.append(url);
}

void LeanMode::noteCommit()
{
    // Before the commit the engine already names the page being loaded by its address (a
    // title of its own); the history's current entry changes only with the commit.
    if (!leanPage() || !web_.loading_ || web_.committed_ || web_.revival_.reviving)
        return;
    const QWebEngineHistory* h = web_.page()->history();
    if (h->currentItemIndex() == startIndex_ && h->currentItem().lastVisited() == startVisited_)
        return;
    web_.commitDocument(QString());
}

void LeanMode::noteTitle()
{
    // While the page loads its title is read with its load's end (LeanMode::finishLoad).
    if (!leanPage() || web_.revival_.reviving || !web_.facts_.hasDocument || web_.loading_)
        return;
    readTitle();
}

void LeanMode::readTitle()
{
    // The document's own title ("" when it has none), as the page script would read it; the
    // engine's titleChanged names an untitled page by its address.
    if (QWebEnginePage* p = web_.page()) {
        const QWebEngineHistoryItem item = p->history()->currentItem();
        if (item.isValid())
            web_.facts_.title = sharedPageText(web_.shownTitle(item.title()));
    }
}

void LeanMode::runPage(const QString& call, int texts, std::function<void()> then)
{
    QWebEnginePage* p = web_.page();
    if (!p)
        return;
    const qint64 ask = ++asks_;
    const quint64 document = web_.documentSerial();
    QPointer<WebEngine> self(&web_);
    p->runJavaScript(leanPageScript(call, texts), QWebEngineScript::MainWorld,
                     [self, document, ask, then = std::move(then)](const QVariant& answer) {
                         if (!self)
                             return;
                         self->leanMode_.apply(answer, document, ask);
                         if (then)
                             then();
                     });
}

void LeanMode::apply(const QVariant& answer, quint64 document, qint64 ask)
{
    // Answers come in the order of their asks; one to an older ask than an answer already
    // taken would only undo it.
    if (document != web_.documentSerial() || !web_.facts_.hasDocument || ask <= answered_)
        return;
    const LeanFacts f = leanFactsOf(answer);
    if (!f.valid)
        return;
    answered_ = ask;
    LeanPending pending;
    pending.newerAsks = ask != asks_;
    if (scrollAsk_ > ask)
        pending.scrollTarget = scrollTarget_;
    web_.facts_.title = sharedPageText(web_.shownTitle(f.title));
    if (f.innerText)
        web_.facts_.innerText = sharedPageText(*f.innerText);
    if (f.innerHTML)
        web_.facts_.innerHTML = sharedPageText(*f.innerHTML);
    if (f.images)
        web_.facts_.images = *f.images;
    if (f.links)
        web_.facts_.links = *f.links;
    takeLeanAnswer(f, pending, &web_.facts_, &web_.quirks_);
}

void LeanMode::noteScroll(int x, int y)
{
    // The ask that carries the scroll, if it was sent (a resting page gets it on waking, and
    // until then the answers tell where the page stands).
    if (!leanPage())
        return;
    scrollTarget_ = QPoint(x, y);
    scrollAsk_ = asks_;
}

namespace {

// As the page script spaces the mouse moves it reports.
constexpr qint64 kMouseMoveSpacingMs = 40;
// When the page's sizes are asked again after its view was resized.
constexpr int kLeanResizeAskMs = 100;

} // namespace

void LeanMode::input(const QEvent* event)
{
    if (!leanPage() || !web_.facts_.hasDocument || web_.revival_.reviving)
        return;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        doubleClick_ = false;
        web_.raiseMouse("mousedown");
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double click: the page hears its mousedown, and the double
        // click with the button's release.
        doubleClick_ = true;
        web_.raiseMouse("mousedown");
        break;
    case QEvent::MouseButtonRelease:
        web_.raiseMouse("mouseup");
        if (std::exchange(doubleClick_, false))
            web_.raiseDblClick(); // the page's default runs all the same, as in full mode
        break;
    case QEvent::MouseMove: {
        const qint64 now = vb::clock().nowMs();
        if (lastMove_ && now >= *lastMove_ && now - *lastMove_ < kMouseMoveSpacingMs)
            return;
        lastMove_ = now;
        web_.raiseMouse("mousemove");
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The page has the focus while its surface has it (document.hasFocus): the window reads
        // it on every mouse move over the page, to give the page the focus it lacks.
        web_.facts_.hasFocus = event->type() == QEvent::FocusIn;
        break;
    default:
        break;
    }
}

void LeanMode::scrolled(const QPointF& position)
{
    // Heard whenever the engine's position moves, by the user, the page or a write of the
    // program's, as the page hears its scroll event. Until the load's document is committed the
    // position is the one leaving; a new document starts at its top without an event.
    if (!leanPage() || !web_.facts_.hasDocument || web_.revival_.reviving ||
        (web_.loading_ && !web_.committed_))
        return;
    const QPoint p = position.toPoint();
    if (p == scroll_)
        return;
    scroll_ = p;
    ElementBox& holder = web_.quirks_ ? web_.facts_.body : web_.facts_.documentElement;
    holder.scrollLeft = p.x();
    holder.scrollTop = p.y();
    web_.raiseWindowScroll();
    vb::noteActivity();
}

void LeanMode::viewResized()
{
    // Told on a later turn, as a page reports its window's resize: a resize made and undone
    // within one turn (a width nudge) is none for the page either.
    if (!leanPage() || resizeDue_)
        return;
    resizeDue_ = true;
    QTimer::singleShot(0, &web_, [this] {
        resizeDue_ = false;
        const QWidget* view = web_.widget();
        if (!leanPage() || !view || !web_.facts_.hasDocument || web_.revival_.reviving ||
            (web_.loading_ && !web_.committed_) || view->size() == viewSize_)
            return;
        viewSize_ = view->size();
        // The boxes at the new size: the page may not have been laid out at it yet when the
        // first ask reaches it, a moment later it has.
        runPage(QString());
        QTimer::singleShot(kLeanResizeAskMs, &web_, [this, document = web_.documentSerial()] {
            if (leanPage() && document == web_.documentSerial() && web_.facts_.hasDocument)
                runPage(QString());
        });
        if (!std::exchange(web_.resting_.ownResizeDue, false)) {
            web_.raiseWindowResize();
            vb::noteActivity();
        } else if (const std::optional<QPoint> p =
                       std::exchange(web_.resting_.waitedScroll, std::nullopt)) {
            web_.scrollTo(p->x(), p->y());
        }
    });
}

void LeanMode::contentsResized()
{
    // A page that grows or shrinks after its load (a picture come in, content added, its view
    // resized): its sizes as they are now. While it loads it changes at every step, and the
    // load's end asks anyway.
    if (!leanPage() || !web_.facts_.hasDocument || web_.revival_.reviving || web_.loading_)
        return;
    runPage(QString());
}

void LeanMode::consoleMessage(int level, const QString& message, int line, const QString& source)
{
    // The hook's note of window.open: the bars the page asks for the window it opens next.
    if (leanPage() && web_.leanWindowNotes() && message.startsWith(QLatin1String(kLeanOpenNote))) {
        const QJsonArray note =
            QJsonDocument::fromJson(message.mid(qsizetype(sizeof(kLeanOpenNote)) - 1).toUtf8())
                .array();
        if (note.size() != 2 || !note[0].isString() || !note[1].isString() ||
            !web_.facts_.hasDocument)
            return;
        constexpr qsizetype kMaxNoteText = 4096;
        const QString asked = note[0].toString().left(kMaxNoteText);
        const QString url =
            asked.isEmpty() ? QString() : web_.shown(web_.page_->url().resolved(QUrl(asked)));
        web_.noteWindowOpen(url, parseWindowFeatures(note[1].toString().left(kMaxNoteText)));
        return;
    }
    // Only an uncaught error is an error event of the page's; what the page logs itself as an
    // error is not, nor a promise's rejection nobody handled (no error event either).
    if (!leanPage() || level != QWebEnginePage::ErrorMessageLevel || !web_.facts_.hasDocument ||
        web_.revival_.reviving || (web_.loading_ && !web_.committed_) ||
        !message.startsWith(QLatin1String("Uncaught")) ||
        message.startsWith(QLatin1String("Uncaught (in promise)")))
        return;
    constexpr qsizetype kMaxErrorText = 4096;
    web_.raiseWindowError(message.left(kMaxErrorText), web_.shown(QUrl(source)).left(kMaxErrorText),
                          line);
    vb::noteActivity();
}

void LeanMode::takeMode()
{
    if (leanPage_ == web_.lean())
        return;
    leanPage_ = web_.lean();
    if (leanPage_) {
        // No channel either: the engine would set the program's world up for its transport in
        // every document all the same.
        costlyFactsByProfile()[web_.profile_].remove(&web_);
        leanBrowsersByProfile()[web_.profile_].insert(&web_);
        web_.page_->setWebChannel(nullptr);
        removePageScripts(&web_.page_->scripts());
        web_.page_->setProperty(kInstalledFacts, QVariant());
        setLeanHook(&web_.page_->scripts(), web_.leanWindowNotes());
    } else {
        setLeanHook(&web_.page_->scripts(), false);
        leanBrowsersByProfile()[web_.profile_].remove(&web_);
        web_.page_->setWebChannel(web_.channel_, QWebEngineScript::ApplicationWorld);
        wantCostlyFacts(web_.profile_, &web_, web_.costlyFacts(),
                        web_.costlyFactsAfterCompletion());
    }
    installPageScripts(web_.profile_);
    // A navigation of the page's own is told after the engine has started its load.
    if (leanPage_ && web_.loading_ && !web_.committed_)
        noteLoadStart();
}

} // namespace browser
