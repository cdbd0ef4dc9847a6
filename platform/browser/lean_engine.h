#pragma once

// Private to the engine on Qt WebEngine (web_engine.h): its lean mode (Engine::setLean).

#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

class QEvent;
class QPointF;
class QVariant;

namespace browser {

class WebEngine;

// A lean browser's pages get no script, hook or channel of the program's: what is read of them
// is asked for by value in the page's own world, and their events come from what the engine
// and the view report (lean_engine.cpp says why and what goes stale). The mode is taken per
// document: the one shown keeps the mode it was loaded with, whatever is said meanwhile. Each
// browser owns one; its routines do nothing for a document that is not lean.
class LeanMode {
public:
    explicit LeanMode(WebEngine& web) : web_(web) {}
    LeanMode(const LeanMode&) = delete;
    LeanMode& operator=(const LeanMode&) = delete;

    // Whether the document shown (or being loaded) is a lean one: the browser's lean() as it
    // was when the document's navigation began.
    bool leanPage() const { return leanPage_; }
    // A navigation begins: its document gets the mode said last (setLean), with or without the
    // program's scripts and channel. Made before the engine is asked for the document.
    void takeMode();

    // The load. The engine's current history entry as the load starts; it changes, or is
    // visited anew, once the load's document is committed.
    void noteLoadStart();
    // Commits the load's document as soon as an engine signal shows it has come (a title of
    // the new entry, a frame's request, the load's failure), as its greeting does in full mode.
    void noteCommit();
    // The page's own title changed (a script set it): its document's title follows at once, as
    // a full page's report of it would.
    void noteTitle();
    // A new document is committed: it is laid out at the view's size, scrolled to its top.
    void documentCommitted(const QSize& viewSize);
    // The load's end: DocumentComplete with the engine's end of the load, its facts asked for
    // by value right after.
    void finishLoad();
    // The load's frames: no page script reports where they went, so the addresses they asked
    // for stand in (frame numbers count from 1).
    void forgetFrames() { frameUrls_.clear(); }
    void noteFrame(const QString& url);
    QString frameUrl(int frame) const { return frameUrls_.value(frame - 1); }

    // A write to the page in its own world; the boxes it leaves come back by value, with the
    // texts (kBodyText, kBodyMarkup) asked for.
    // then (optional) follows the answer, taken or not.
    void runPage(const QString& call, int texts = 0, std::function<void()> then = {});
    // A scroll written to the page: where it goes, for the answers it overtakes.
    void noteScroll(int x, int y);

    // A lean document's own events, from what the engine and the view report of it: the user's
    // mouse on the view's surface, the page's scrolling, its view's resizing, its uncaught
    // script errors.
    void input(const QEvent* event);
    void scrolled(const QPointF& position);
    void viewResized();
    void contentsResized();
    void consoleMessage(int level, const QString& message, int line, const QString& source);

private:
    // The document's title as the engine's current entry has it.
    void readTitle();
    // Takes the facts a script of lean_page.h answered with, if they are of the document shown:
    // all of them for the latest ask, the page's sizes for an older one (takeLeanAnswer).
    void apply(const QVariant& answer, quint64 document, qint64 ask);

    WebEngine& web_;
    bool leanPage_ = false; // the document shown or being loaded is a lean one
    // The history entry and visit time the load started from, to tell a new document from the
    // same one.
    int startIndex_ = -1;
    QDateTime startVisited_;
    // The latest ask of the page's facts.
    qint64 asks_ = 0;      // wide enough for a scroll step every millisecond for years
    qint64 answered_ = 0;  // the latest ask whose answer has been taken
    qint64 scrollAsk_ = 0; // the ask of the latest scroll written, and where it goes
    QPoint scrollTarget_;
    QStringList frameUrls_; // the addresses the load's frames asked for, by frame number
    // The view's size the document last heard of, and a resize report due.
    QSize viewSize_;
    QPoint scroll_; // the engine's scroll position the document last heard of
    bool resizeDue_ = false;
    // The last mouse move raised (ms), as the page script spaces them.
    std::optional<qint64> lastMove_;
    bool doubleClick_ = false; // the button's release ends a double click
};

} // namespace browser
