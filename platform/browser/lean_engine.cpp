// The real engine's lean mode (Engine::setLean): a browser whose pages get no script, hook or
// channel of the program's. The program's isolated script world, once used in a page, is set up
// again for every later document of that page before it is parsed, a few milliseconds of the
// renderer's main thread each time; a browser that reads only what the page shows of itself
// does without it. Its load's events come from the engine's own signals alone, and its facts
// are asked for by value in the page's own world after the load and after each write.
//
// Staleness: the facts the program reads synchronously are the last ones pulled. At
// DocumentComplete the title is the engine's (the document's own title); the boxes, the
// compatibility mode, the body's scroll and zoom words and the focus follow one round trip
// later. A scroll or other write updates them at once as the full mode does, and the page's
// answer to that write (its boxes after it) replaces them when it comes; an answer that a
// newer write has overtaken gives its sizes only (takeLeanAnswer). Whatever the page does later of
// itself (a scroll by the user, a page that grows) is seen with the next write or load only, and
// the page's own events (mouse, scroll, resize, script errors) are not raised at all.
#include "platform/browser/lean_page.h"
#include "platform/browser/page_texts.h"
#include "platform/browser/web_engine.h"

#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>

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
    leanRunPage(QString());
}

void WebEngine::leanNoteLoadStart()
{
    if (!lean())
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
    if (!lean() || !loading_ || committed_ || reviving_)
        return;
    const QWebEngineHistory* h = page()->history();
    if (h->currentItemIndex() == leanStartIndex_ &&
        h->currentItem().lastVisited() == leanStartVisited_)
        return;
    commitDocument(QString());
}

void WebEngine::leanRunPage(const QString& call)
{
    QWebEnginePage* p = page();
    if (!p)
        return;
    const qint64 ask = ++leanAsks_;
    const quint64 document = documentSerial();
    QPointer<WebEngine> self(this);
    p->runJavaScript(leanPageScript(call), QWebEngineScript::MainWorld,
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
    takeLeanAnswer(f, pending, &facts_, &quirks_);
}

void WebEngine::leanNoteScroll(int x, int y)
{
    // The ask that carries the scroll, if it was sent (a resting page gets it on waking, and
    // until then the answers tell where the page stands).
    if (!lean())
        return;
    leanScrollTarget_ = QPoint(x, y);
    leanScrollAsk_ = leanAsks_;
}

} // namespace browser
