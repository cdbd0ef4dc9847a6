/*
 * Plays the part of a browser engine in tests, with pages described in memory or read from local
 * files. A load runs from navigate, goBack, goForward or reload through startLoad to commit,
 * loadFrames and finish, as timed callbacks that raise the browser events along the way. Those
 * callbacks share token_: a later load or endLoad changes it, and a step still holding the old
 * number does nothing. FakeView passes its size and sight on to the engine, which decides from
 * them when the page rests. calls_ keeps a record, in order, of what the program asked for, so the
 * helpers that act for a person take their own entries out again.
 */
#include "platform/browser/fake_engine.h"

#include "platform/browser/own_pages.h"
#include "platform/browser/page_guards.h"
#include "platform/vb/clock.h"
#include "platform/vb/file_read.h"

#include <QFile>
#include <QHideEvent>
#include <QMoveEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QShowEvent>
#include <QUrl>
#include <QWidget>

namespace browser {

namespace {

constexpr qint64 kMaxLocalFile = 16 * 1024 * 1024;

// The ampersand entity has to be replaced last: "&amp;lt;" then ends as the text "&lt;", as a
// browser would show it. Replaced first, it would make a new "&lt;" that the next step turns into
// "<".
QString stripTags(const QString& html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString t = html;
    t.remove(tags);
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t.trimmed();
}

QString escapeText(const QString& text)
{
    return text.toHtmlEscaped();
}

// A local file shown by the test engine: title and body from its markup.
std::shared_ptr<const FakePage> pageFromFile(const QString& url)
{
    // An address that is not a local file gives null, as does a file that cannot be read;
    // startLoad turns null into a failed load.
    const QUrl u(url);
    if (!u.isLocalFile())
        return nullptr;
    vb::ReadRules rules;
    rules.maxBytes = kMaxLocalFile;
    rules.exactName = true;
    const vb::FileRead f = vb::readFile(u.toLocalFile(), rules);
    if (!f.ok())
        return nullptr;
    const QString markup = QString::fromUtf8(f.bytes);
    auto p = std::make_shared<FakePage>();
    p->url = url;
    static const QRegularExpression titleRe(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    // Group 1 holds the tag's attributes, searched for scroll further down, and group 2 the
    // content. The lazy match stops at the first closing tag, and a body never closed runs on to
    // the end.
    static const QRegularExpression bodyRe(QStringLiteral("<body([^>]*)>(.*?)(</body>|$)"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression scrollRe(QStringLiteral("scroll\\s*=\\s*\"?([a-z]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto t = titleRe.match(markup);
    if (t.hasMatch())
        p->title = stripTags(t.captured(1));
    const auto b = bodyRe.match(markup);
    // Markup with no body tag at all is taken whole as the content, so a fragment in a file can
    // still be shown; bodyScroll is then left as it was made.
    p->html = b.hasMatch() ? b.captured(2) : markup;
    p->text = stripTags(p->html);
    if (b.hasMatch()) {
        const auto s = scrollRe.match(b.captured(1));
        if (s.hasMatch())
            p->bodyScroll = s.captured(1).toLower();
    }
    // Decides which element carries the scroll position: documentElement in standards mode, body
    // otherwise (updateBoxes, scrollTo). Any doctype that begins with html counts, in capitals or
    // not, but nothing except white space may stand before it.
    p->standardsMode =
        markup.trimmed().startsWith(QLatin1String("<!DOCTYPE html"), Qt::CaseInsensitive);
    return p;
}

} // namespace

// The widget of a test engine: a blank area whose size is the page's viewport.
class FakeView : public QWidget {
public:
    // Qt holds back the resize event of a hidden widget until it is about to be shown, so the
    // engine hears of these 800 by 600 pixels only then.
    explicit FakeView(FakeEngine* e) : engine_(e) { resize(800, 600); }
    // The engine is going: nothing the widget goes through any more reaches it.
    void detach() { engine_ = nullptr; }

protected:
    void resizeEvent(QResizeEvent* ev) override
    {
        QWidget::resizeEvent(ev);
        // The size goes first, so that whatever sightChanged sets off already finds the new
        // viewport.
        if (engine_) {
            engine_->setViewportSize(ev->size());
            engine_->sightChanged();
        }
    }
    void moveEvent(QMoveEvent* ev) override
    {
        QWidget::moveEvent(ev);
        if (engine_)
            engine_->sightChanged();
    }
    void showEvent(QShowEvent* ev) override
    {
        QWidget::showEvent(ev);
        if (engine_)
            engine_->sightChanged();
    }
    void hideEvent(QHideEvent* ev) override
    {
        QWidget::hideEvent(ev);
        if (engine_)
            engine_->sightChanged();
    }

private:
    QPointer<FakeEngine> engine_;
};

// ---------------------------------------------------------------------------------------------

void FakeWeb::addPage(FakePage page)
{
    // Stored under the normalized address because startLoad looks pages up by that form; an
    // address that cannot be normalized is kept as written. Adding a page at the same address
    // again replaces it, while a load already under way keeps the page it holds through its shared
    // pointer.
    QString key;
    if (!normalizeAddress(page.url, &key))
        key = page.url;
    page.url = key;
    pages_.insert(key, std::make_shared<const FakePage>(std::move(page)));
}

std::shared_ptr<const FakePage> FakeWeb::find(const QString& url) const
{
    return pages_.value(url);
}

// ---------------------------------------------------------------------------------------------

FakeEngine::FakeEngine(FakeWeb* web, QObject* parent) : Engine(parent), web_(web) {}

// The view's QPointer to the engine clears itself only in QObject's own destructor, which runs
// after this body and after the members are destroyed. Detaching here keeps widget events from
// reaching a half-destroyed engine in between.
FakeEngine::~FakeEngine()
{
    if (view_)
        static_cast<FakeView*>(view_.data())->detach();
    else
        // The view was moved into another container and went with it.
        (void)widget_.release();
}

// Made on first request and owned by widget_. view_ points at the same widget but turns null when
// a parent deletes it, which is how the destructor knows that widget_ must let go instead of
// deleting it a second time.
QWidget* FakeEngine::widget()
{
    if (!widget_) {
        widget_ = std::make_unique<FakeView>(this);
        view_ = widget_.get();
    }
    return widget_.get();
}

// Pages put into the FakeWeb come first, so a test can supply its own about:blank or stand in for
// a local file. Null means that there is nothing at the address. The web itself may be null.
std::shared_ptr<const FakePage> FakeEngine::pageFor(const QString& url) const
{
    if (web_)
        if (auto p = web_->find(url))
            return p;
    if (url == QLatin1String("about:blank")) {
        auto p = std::make_shared<FakePage>();
        p->url = url;
        p->size = QSize(0, 0);
        p->loadMs = 10;
        return p;
    }
    return pageFromFile(url);
}

// Called on every move, resize, show and hide of the view. sightNoted is told only of a real
// change, but the rest is put off anew each time: a hidden view that is moved waits the full
// kRestDelayMs again.
void FakeEngine::sightChanged()
{
    if (const bool inSight = !outOfSight(view_); inSight != inSight_) {
        inSight_ = inSight;
        sightNoted(view_, inSight);
    }
    if (!outOfSight(view_))
        wake();
    else
        restLater();
}

bool FakeEngine::holdsSurface() const
{
    // The real view makes its surface with the first page it shows, keeps it out of sight, and
    // loses it only with the page's own drawing, when the page is discarded.
    return page_ && rest_ != PageRest::Discarded;
}

// Timers already started are not stopped; the raised serial makes them return without effect. Of
// three calls in quick succession only the last one's timer counts, so the delay runs from the
// latest activity.
void FakeEngine::restLater()
{
    const int serial = ++restSerial_;
    restDue_ = false;
    vb::callLater(kRestDelayMs, this, [this, serial] {
        if (serial != restSerial_)
            return;
        restDue_ = true;
        restIfDue();
    });
}

// The delay having passed is kept in restDue_, apart from the other conditions, because a view may
// still be kept for the way back at that moment. wayBackKeepEnded then asks again without starting
// a new delay. A load under way or a missing document also prevents rest.
void FakeEngine::restIfDue()
{
    // The browser left last for another of its window stays live until another is left after
    // it, as in the real engine.
    if (!restDue_ || !outOfSight(view_) || loading_ || facts_.busy || !page_ ||
        !facts_.hasDocument || keptForWayBack(view_))
        return;
    rest_ = isOwnPageFile(QUrl(facts_.url)) ? PageRest::Discarded : PageRest::Frozen;
}

void FakeEngine::wayBackKeepEnded()
{
    // On the next turn: the switch that parked this view may be bringing it back.
    vb::callLater(0, this, [this] { restIfDue(); });
}

void FakeEngine::wake()
{
    restLater();
    // Counted before the state is reset, since only a discarded page has to be built again; waking
    // a frozen one is no revival.
    if (rest_ == PageRest::Discarded)
        ++revivals_;
    rest_ = PageRest::Active;
}

// Ties a step to its load: when the time comes, fn runs only if token_ is still the number given
// here. Everything that must not outlive a stopped or replaced load goes through here; plain
// callLater is for what belongs to the document or the engine.
void FakeEngine::later(int ms, int token, std::function<void()> fn)
{
    vb::callLater(ms, this, [this, token, fn = std::move(fn)] {
        if (token == token_)
            fn();
    });
}

void FakeEngine::navigate(const QString& url, int flags, const QString& targetFrameName,
                          const QByteArray& postData, const QString& headers)
{
    calls_ << QStringLiteral("Navigate %1 %2").arg(url).arg(flags);
    wake();
    QString normalized;
    // Nothing of the current load is touched here: token_ stays as it is, so a page already on its
    // way arrives in spite of the bad address.
    if (!normalizeAddress(url, &normalized)) {
        // Reported later, as a failed load is: the caller's Navigate returns first.
        vb::callLater(0, this, [this, url] { reportUnloadable(url, INET_E_INVALID_URL); });
        return;
    }
    startLoad(normalized, flags, Kind::Normal, -1);
}

void FakeEngine::startLoad(const QString& url, int flags, Kind kind, int historyTarget)
{
    NavigationRequest req;
    req.frame = object();
    req.url = url;
    req.flags = flags;
    req.isRedirect = kind == Kind::Redirect;
    if (kind != Kind::Redirect)
        releaseHeldFeatures();
    emitEvent([&](EngineEvents& ev) { ev.beforeNavigate(req); });
    // Cancelling an ordinary navigation leaves an earlier load running, as token_ has not changed
    // yet. A redirect is itself the continuation of the running load, so cancelling it has to end
    // that load, or the engine would stay busy.
    if (req.cancel) {
        calls_ << QStringLiteral("Canceled %1").arg(url);
        if (kind == Kind::Redirect)
            endLoad();
        return;
    }
    // Read before loading_ is set below. A redirect normally finds it true; if a BeforeNavigate
    // handler stopped the load, DownloadComplete has gone out already and a new DownloadBegin is
    // needed to pair with the next one.
    const bool wasLoading = loading_;
    // From here on the steps of any earlier load are void.
    const int token = ++token_;
    loading_ = true;
    facts_.busy = true;
    // The control reports loading from the start of a top-level load, as the browser control
    // does; the page shown stays readable meanwhile.
    facts_.readyState = READYSTATE_LOADING;

    // Offline, even a page held by the FakeWeb is out of reach; only file addresses and
    // about:blank still load.
    std::shared_ptr<const FakePage> page =
        offline() && !url.startsWith(QLatin1String("file:")) && url != QLatin1String("about:blank")
            ? nullptr
            : pageFor(url);
    // The time is spent in quarters, and the minimum of 4 keeps each at 1 ms or more. With loadMs
    // 42, the answer is looked at after 10, commit comes at 20, the frames start at 30, and finish
    // follows 42 - 30 = 12 later, at 42. Each frame adds 1 ms to that.
    const int loadMs = page ? qMax(4, page->loadMs) : 20;
    // A redirect goes on in the same download: no second DownloadBegin.
    if (kind != Kind::Redirect || !wasLoading) {
        later(0, token, [this] {
            emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
            emitEvent([&](EngineEvents& ev) { ev.progressChange(0, kProgressMax); });
        });
    }
    later(loadMs / 4, token, [=, this] {
        if (!page) {
            fail(token, url, offline() ? INET_E_DATA_NOT_AVAILABLE : INET_E_RESOURCE_NOT_FOUND,
                 flags, kind, historyTarget);
            return;
        }
        // A stalled page goes no further: no commit and no DownloadComplete, and readyState stays
        // at loading. As loading_ is false, a later Stop finds nothing to end, while the document
        // shown before remains readable.
        if (page->stalls) {
            loading_ = false;
            facts_.busy = false;
            facts_.readyState = READYSTATE_LOADING;
            return;
        }
        if (!page->redirectTo.isEmpty()) {
            QString target;
            if (!normalizeAddress(page->redirectTo, &target)) {
                fail(token, url, INET_E_INVALID_URL, flags, kind, historyTarget);
                return;
            }
            // The same flags and history target travel along, but startLoad takes a new token and
            // asks BeforeNavigate again for the target, so each hop can be cancelled on its own.
            startLoad(target, flags, Kind::Redirect, historyTarget);
            return;
        }
        if (page->errorStatus != 0) {
            fail(token, url, page->errorStatus, flags, kind, historyTarget);
            return;
        }
        emitEvent([&](EngineEvents& ev) {
            ev.statusTextChange(QStringLiteral("Downloading from site: ") + url);
        });
        later(loadMs / 4, token,
              [=, this] { commit(token, url, page, flags, kind, historyTarget); });
    });
}

// The handler of NavigateError decides what follows. If it cancels, the load ends and the earlier
// document stays. Otherwise an error page is committed under the address that failed, so it takes
// part in the history and gets NavigateComplete and DocumentComplete like any page.
void FakeEngine::fail(int token, const QString& url, int status, int flags, Kind kind,
                      int historyTarget)
{
    NavigationError err{object(), url, QString(), status};
    emitEvent([&](EngineEvents& ev) { ev.navigateError(err); });
    if (token != token_)
        return; // the handler navigated elsewhere
    if (err.cancel) {
        endLoad();
        return;
    }
    // The engine shows its own error page in place of the one that failed.
    auto p = std::make_shared<FakePage>();
    p->url = url;
    p->title = QString();
    p->text = QStringLiteral("This page could not be shown (%1).").arg(status);
    p->loadMs = 8;
    commit(token, url, p, flags, kind, historyTarget);
}

void FakeEngine::commit(int token, const QString& url, std::shared_ptr<const FakePage> page,
                        int flags, Kind kind, int historyTarget)
{
    // History: a new entry drops the forward list; "no history" replaces the current entry.
    if (kind == Kind::BackForward && historyTarget >= 0 && historyTarget < int(history_.size())) {
        historyIndex_ = historyTarget;
    } else if (kind == Kind::Reload) {
        // same entry
    } else if ((flags & navNoHistory) && historyIndex_ >= 0) {
        history_[historyIndex_] = url;
    } else {
        // With A, B, C in the list and B shown (index 1), loading D drops C, appends D and sets
        // the index to 2. The index moves only here, so a load stopped or cancelled before commit
        // leaves the history as it was.
        while (int(history_.size()) > historyIndex_ + 1)
            history_.removeLast();
        history_.append(url);
        historyIndex_ = int(history_.size()) - 1;
    }

    page_ = page;
    beginDocument();
    // Built afresh so that nothing of the old document shows through: zoom, scroll position and
    // texts start over, and only the focus is carried across.
    PageFacts f;
    f.hasDocument = true;
    f.url = url;
    f.title = page->title;
    f.readyState = READYSTATE_INTERACTIVE;
    f.busy = true;
    f.bodyScroll = page->bodyScroll;
    // Only what the program reads is taken from the page (CostlyFacts), and only what it reads
    // by DocumentComplete before the page has drawn.
    const int afterLoad = costlyFactsAfterCompletion();
    f.images = page->images;
    f.links = page->links;
    f.hasFocus = facts_.hasFocus;
    facts_ = f;
    // Boxes not wanted with the page's reports come once the page has drawn, after its load.
    boxesPending_ = !(costlyFacts() & kBoxesAtLoad) || (afterLoad & kBoxesAtLoad);
    if (!boxesPending_)
        updateBoxes();
    // Holds the text groups the program reads that have not been taken yet. Those not left for
    // after the load are taken on the next line, before NavigateComplete, so that its handler can
    // read them. If only the markup may wait, innerText is filled now and innerHTML by finish or
    // after the first frame.
    textsPending_ = costlyFacts() & (kBodyText | kBodyMarkup);
    takeFactsLeftForLater(textsPending_ & ~afterLoad);

    emitEvent([&](EngineEvents& ev) { ev.navigateComplete(object(), url); });
    // A handler may have navigated or stopped the load; the events below would then speak of a
    // load that is over.
    if (token != token_)
        return;
    // Both buttons are told their state after every navigation, changed or not.
    const bool forward = canGoForward();
    const bool back = canGoBack();
    emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEFORWARD, forward); });
    emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEBACK, back); });
    emitEvent([&](EngineEvents& ev) { ev.titleChange(page->title.isEmpty() ? url : page->title); });
    emitEvent([&](EngineEvents& ev) { ev.progressChange(kProgressMax / 2, kProgressMax); });
    const int loadMs = qMax(4, page->loadMs);
    later(loadMs / 4, token, [=, this] {
        loadFrames(token, page, 0, [=, this] {
            later(loadMs - 3 * (loadMs / 4), token, [=, this] { finish(token, url, page); });
        });
    });
}

// Goes through the frames one at a time, calling itself through later for the next one and running
// then after the last; a page with no frames runs it at once. Frames have no content here, only
// their events, and do not enter the history.
void FakeEngine::loadFrames(int token, std::shared_ptr<const FakePage> page, int index,
                            std::function<void()> then)
{
    if (index >= page->frames.size()) {
        then();
        return;
    }
    QString furl;
    if (!normalizeAddress(page->frames.at(index), &furl))
        furl = page->frames.at(index);
    // Frames are numbered from 1, in the order of the page's list.
    const Dispatch frame = frameDispatch(index + 1);
    NavigationRequest req;
    req.frame = frame;
    req.url = furl;
    emitEvent([&](EngineEvents& ev) { ev.beforeNavigate(req); });
    if (token != token_)
        return;
    // A cancelled frame loses only its own events; the next frame still gets its turn.
    if (!req.cancel) {
        emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
        emitEvent([&](EngineEvents& ev) { ev.navigateComplete(frame, furl); });
        emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
        emitEvent([&](EngineEvents& ev) { ev.documentComplete(frame, furl); });
        if (token != token_)
            return;
    }
    later(1, token, [=, this] { loadFrames(token, page, index + 1, then); });
}

// The state is set to complete before the first event, so that handlers of DownloadComplete and
// DocumentComplete read a finished page. After each of these two the token is looked at again,
// because a handler that navigates makes the rest of this load void.
void FakeEngine::finish(int token, const QString& url, std::shared_ptr<const FakePage> page)
{
    restLater();
    loading_ = false;
    facts_.busy = false;
    facts_.readyState = READYSTATE_COMPLETE;
    // What the program has come to read at DocumentComplete since the page was made is taken
    // with the load's end, as the real engine asks the page for it then.
    const int boxesLeft = boxesPending_ && (costlyFacts() & kBoxesAtLoad) ? kBoxesAtLoad : 0;
    takeFactsLeftForLater((textsPending_ | boxesLeft) & costlyFactsAtCompletion());
    emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
    if (token != token_)
        return;
    emitEvent([&](EngineEvents& ev) { ev.documentComplete(object(), url); });
    if (token != token_)
        return;
    emitEvent([&](EngineEvents& ev) { ev.progressChange(-1, kProgressMax); });
    emitEvent([&](EngineEvents& ev) { ev.statusTextChange(QStringLiteral("Done")); });

    // What follows belongs to the document and not to the load. A new navigation changes token_ at
    // its start, but the old page is still shown until the next commit and may still report an
    // error or open a window, so the document's serial is compared instead.
    const quint64 serial = documentSerial();
    auto sameDocument = [this, serial] { return documentSerial() == serial; };
    // Whatever is still pending is taken a frame's time after the load, including boxes the
    // program has not asked for.
    if (boxesPending_ || textsPending_)
        vb::callLater(kFirstFrameMs, this, [=, this] {
            if (sameDocument())
                takeFactsLeftForLater(kAllCostlyFacts);
        });
    if (!page->scriptError.isEmpty()) {
        // Put off to the next turn, like the popup and the close request below, so that the
        // handlers of the load's last events have returned first.
        vb::callLater(0, this, [=, this] {
            if (sameDocument())
                raiseScriptError(page->scriptError, url, 1);
        });
    }
    if (!page->popupUrl.isEmpty()) {
        vb::callLater(0, this, [=, this] {
            if (!sameDocument())
                return;
            NewWindowRequest req;
            if (!normalizeAddress(page->popupUrl, &req.url))
                req.url = page->popupUrl;
            req.referrer = url;
            req.userInitiated = page->popupUserInitiated;
            // As the real engine: a web page's window on a local file never opens.
            if (!pageMayOpen(QUrl(url), QUrl(req.url))) {
                calls_ << QStringLiteral("Popup refused %1").arg(req.url);
                return;
            }
            // The page's script notes the features before the engine asks for the window, or,
            // with popupNoteMs, after it: the engine itself knows only the size.
            const WindowFeatures stated = parseWindowFeatures(page->popupFeatures);
            // A negative popupNoteMs has the features noted before the window is asked for. With
            // 5, the NewWindow handler sees only the stated size, and the full note follows 5 ms
            // after the window was opened.
            const bool noteLate = page->popupNoteMs >= 0;
            if (!noteLate)
                noteWindowOpen(req.url, stated);
            takeWindowOpenNote(req, stated.width, stated.height, true);
            emitEvent([&](EngineEvents& ev) { ev.newWindow(req); });
            if (req.cancel) {
                calls_ << QStringLiteral("Popup blocked %1").arg(req.url);
                return;
            }
            // The handler of NewWindow names the engine that takes the window. If it neither
            // cancels nor names one, the popup is recorded as dropped and nothing opens.
            Engine* target = req.target.engine.data();
            if (!target) {
                calls_ << QStringLiteral("Popup dropped %1").arg(req.url);
                return;
            }
            awaitWindowOpenNote(req, target);
            target->openRequested(req);
            if (noteLate) {
                // Copied because req is gone by the time the note is made.
                const QString popup = req.url;
                vb::callLater(page->popupNoteMs, this,
                              [this, popup, stated] { noteWindowOpen(popup, stated); });
            }
        });
    }
    if (page->closeRequest) {
        vb::callLater(0, this, [=, this] {
            if (!sameDocument())
                return;
            WindowClosingRequest req;
            emitEvent([&](EngineEvents& ev) { ev.windowClosing(req); });
            if (!req.cancel)
                emitEvent([&](EngineEvents& ev) { ev.quit(); });
        });
    }
}

// The call is recorded even when there is nowhere to go. The target index only travels with the
// load: from index 2, commit sets it to 1, and a Stop before that leaves it at 2.
void FakeEngine::goBack()
{
    calls_ << QStringLiteral("GoBack");
    wake();
    if (canGoBack())
        startLoad(history_.at(historyIndex_ - 1), 0, Kind::BackForward, historyIndex_ - 1);
}

void FakeEngine::goForward()
{
    calls_ << QStringLiteral("GoForward");
    wake();
    if (canGoForward())
        startLoad(history_.at(historyIndex_ + 1), 0, Kind::BackForward, historyIndex_ + 1);
}

void FakeEngine::stop()
{
    calls_ << QStringLiteral("Stop");
    endLoad();
}

// Without a load this does nothing, so a Stop on a finished page raises no second
// DownloadComplete. Otherwise the raised token voids the remaining steps and the state falls back
// to that of the document still shown; DocumentComplete is not raised.
void FakeEngine::endLoad()
{
    if (!loading_)
        return;
    restLater();
    ++token_;
    loading_ = false;
    facts_.busy = false;
    facts_.readyState = facts_.hasDocument ? READYSTATE_COMPLETE : READYSTATE_UNINITIALIZED;
    emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
}

// fromServer changes only what is recorded; the load is the same either way. Kind::Reload keeps
// the history entry, and without a document nothing is loaded.
void FakeEngine::reload(bool fromServer)
{
    calls_ << QStringLiteral("Refresh %1").arg(fromServer ? 3 : 0);
    wake();
    if (facts_.hasDocument && !facts_.url.isEmpty())
        startLoad(facts_.url, 0, Kind::Reload, historyIndex_);
}

void FakeEngine::openRequested(const NewWindowRequest& request)
{
    calls_ << QStringLiteral("Open %1").arg(request.url);
    openWithFeatures(request, request.url);
}

// True means that the command is known. Save, print and copy are only recorded, while stop and the
// two zooms take effect.
bool FakeEngine::execCommand(int cmd, int option, const QVariant& in, QVariant* out)
{
    calls_ << QStringLiteral("ExecWB %1 %2").arg(cmd).arg(option);
    switch (cmd) {
    case OLECMDID_SAVEAS:
    case OLECMDID_PRINT:
    case OLECMDID_PRINTPREVIEW:
    case OLECMDID_PAGESETUP:
    case OLECMDID_COPY:
    case OLECMDID_HIDETOOLBARS:
        return true;
    case OLECMDID_STOP:
        stop();
        return true;
    // Serves for setting and for asking: with no number in the input the size stays, and out gets
    // the value now in force. A size out of range is brought to the nearest end.
    case OLECMDID_ZOOM: {
        if (const auto level = commandNumber(in))
            textSize_ = qBound(kTextSizeSmallest, *level, kTextSizeLargest);
        if (out)
            *out = textSize_;
        return true;
    }
    // Unlike the text size, a percentage out of range is ignored, not clamped: 1200 leaves the
    // zoom as it was, and out reports the old value.
    case OLECMDID_OPTICAL_ZOOM: {
        const auto percent = commandNumber(in);
        if (percent && *percent >= 10 && *percent <= 1000)
            opticalZoom_ = *percent;
        if (out)
            *out = opticalZoom_;
        return true;
    }
    default:
        return false;
    }
}

int FakeEngine::queryStatus(int cmd) const
{
    return commandStatus(cmd, loading_);
}

void FakeEngine::setSilent(bool on)
{
    calls_ << QStringLiteral("Silent %1").arg(on ? 1 : 0);
    Engine::setSilent(on);
}

void FakeEngine::setOffline(bool on)
{
    calls_ << QStringLiteral("Offline %1").arg(on ? 1 : 0);
    Engine::setOffline(on);
}

// ---- page facts -----------------------------------------------------------------------------

void FakeEngine::takeFactsLeftForLater(int groups)
{
    // A group is taken only if it is both asked for and still pending, so a body the program has
    // written since is not overwritten. A page given only as text gets it escaped as markup, "a<b"
    // becoming "a&lt;b"; one given only as markup gets its text by stripping the tags.
    if (page_ && (groups & textsPending_ & kBodyMarkup))
        facts_.innerHTML = page_->html.isEmpty() ? escapeText(page_->text) : page_->html;
    if (page_ && (groups & textsPending_ & kBodyText))
        facts_.innerText = page_->text.isEmpty() ? stripTags(page_->html) : page_->text;
    textsPending_ &= ~groups;
    if ((groups & kBoxesAtLoad) && boxesPending_) {
        boxesPending_ = false;
        updateBoxes();
    }
}

// The scrolled size is the larger of content and viewport: a page of 1000 by 500 in a view of 800
// by 600 gives 1000 by 600. Both elements get the same sizes, and only the one that scrolls in the
// page's mode gets the position.
void FakeEngine::updateBoxes()
{
    const QSize content = page_ ? page_->size : QSize();
    const int sw = qMax(content.width(), viewport_.width());
    const int sh = qMax(content.height(), viewport_.height());
    // Must be read before the loop, which sets the position to zero in both elements.
    const int x = scrollX();
    const int y = scrollY();
    for (ElementBox* b : {&facts_.body, &facts_.documentElement}) {
        b->clientWidth = viewport_.width();
        b->clientHeight = viewport_.height();
        b->offsetWidth = viewport_.width();
        b->offsetHeight = viewport_.height();
        b->scrollWidth = sw;
        b->scrollHeight = sh;
        b->scrollLeft = 0;
        b->scrollTop = 0;
    }
    ElementBox& holder = page_ && page_->standardsMode ? facts_.documentElement : facts_.body;
    // Clamped again because the viewport may have grown: content 1000 wide, scrolled to 200 in a
    // view of 800, can stand at 100 at most once the view is 900 wide.
    int cx = x, cy = y;
    clampScroll(&cx, &cy);
    holder.scrollLeft = cx;
    holder.scrollTop = cy;
}

int FakeEngine::scrollX() const
{
    return page_ && page_->standardsMode ? facts_.documentElement.scrollLeft
                                         : facts_.body.scrollLeft;
}

int FakeEngine::scrollY() const
{
    return page_ && page_->standardsMode ? facts_.documentElement.scrollTop : facts_.body.scrollTop;
}

void FakeEngine::clampScroll(int* x, int* y) const
{
    const QSize content = page_ ? page_->size : QSize();
    *x = qBound(0, *x, qMax(0, content.width() - viewport_.width()));
    *y = qBound(0, *y, qMax(0, content.height() - viewport_.height()));
}

// The position is limited to what the content allows, and a call that changes nothing raises no
// event. Asking for x = 500 with content 1000 and viewport 800 wide ends at 200; asking again is
// silent.
void FakeEngine::scrollTo(int x, int y)
{
    calls_ << QStringLiteral("scrollTo %1 %2").arg(x).arg(y);
    wake();
    if (!facts_.hasDocument)
        return;
    clampScroll(&x, &y);
    if (x == scrollX() && y == scrollY())
        return;
    ElementBox& holder = page_ && page_->standardsMode ? facts_.documentElement : facts_.body;
    holder.scrollLeft = x;
    holder.scrollTop = y;
    // The scroll event comes on the next turn, after the caller has its position, and is dropped
    // if another document has taken the page's place by then.
    const quint64 serial = documentSerial();
    vb::callLater(0, this, [this, serial] {
        if (documentSerial() == serial)
            raiseWindowScroll();
    });
}

void FakeEngine::scrollBy(int dx, int dy)
{
    calls_ << QStringLiteral("scrollBy %1 %2").arg(dx).arg(dy);
    if (!facts_.hasDocument)
        return;
    const int n = calls_.size();
    scrollTo(scrollX() + dx, scrollY() + dy);
    if (calls_.size() > n)
        calls_.removeLast(); // the inner scrollTo is not a call the program made
}

// A person's scrolling goes the same way as the program's, clamping and event included, but leaves
// nothing in calls_. The scroll event waits for the next turn, so what its handlers record is not
// removed here.
void FakeEngine::userScroll(int x, int y)
{
    const int n = calls_.size();
    scrollTo(x, y);
    while (calls_.size() > n)
        calls_.removeLast();
}

// Before there is a document the size is only remembered, and the boxes of the first page use it.
// An unchanged size raises no resize event.
void FakeEngine::setViewportSize(QSize size)
{
    if (size == viewport_ || size.width() < 0 || size.height() < 0)
        return;
    viewport_ = size;
    if (!facts_.hasDocument)
        return;
    updateBoxes();
    raiseWindowResize();
}

void FakeEngine::setBodyScroll(const QString& value)
{
    calls_ << QStringLiteral("body.scroll %1").arg(value);
    wake();
    if (facts_.hasDocument)
        facts_.bodyScroll = value;
}

void FakeEngine::setBodyZoom(const QString& value)
{
    calls_ << QStringLiteral("body.style.zoom %1").arg(value);
    wake();
    if (facts_.hasDocument)
        facts_.bodyZoom = value;
}

void FakeEngine::setInnerHTML(const QString& html)
{
    calls_ << QStringLiteral("body.innerHTML");
    wake();
    if (!facts_.hasDocument)
        return;
    facts_.innerHTML = html;
    // Text is worked out only for a program that reads it, as with the page's own facts.
    if (costlyFacts() & kBodyText)
        facts_.innerText = stripTags(html);
    textsPending_ = 0; // the page's own are gone
}

void FakeEngine::focusDocument()
{
    calls_ << QStringLiteral("focus");
    wake();
    if (facts_.hasDocument)
        facts_.hasFocus = true;
}

// The matches are counted at once, in what innerText holds now, but reported on the next turn, so
// done never runs inside the call. Overlapping matches count: "aa" is found twice in "aaa". The
// direction has no bearing on the count.
void FakeEngine::findText(const QString& text, bool backward, bool caseSensitive,
                          std::function<void(int)> done)
{
    calls_ << QStringLiteral("Find %1").arg(text);
    const int matches =
        text.isEmpty() ? 0
                       : int(facts_.innerText.count(text, caseSensitive ? Qt::CaseSensitive
                                                                        : Qt::CaseInsensitive));
    Q_UNUSED(backward);
    if (done)
        vb::callLater(0, this, [done, matches] { done(matches); });
}

// ---- what a person does ---------------------------------------------------------------------

void FakeEngine::hoverLink(const QString& href)
{
    emitEvent([&](EngineEvents& ev) { ev.statusTextChange(href); });
}

// Changes only the fact that is read; no event is raised.
void FakeEngine::loseFocus()
{
    facts_.hasFocus = false;
}

void FakeEngine::mouseDown()
{
    raiseMouse("mousedown");
}
void FakeEngine::mouseUp()
{
    raiseMouse("mouseup");
}
void FakeEngine::mouseMove()
{
    raiseMouse("mousemove");
}
bool FakeEngine::doubleClick()
{
    return raiseDblClick();
}
bool FakeEngine::contextMenu()
{
    return raiseContextMenu();
}

bool FakeEngine::raiseScriptError(const QString& description, const QString& url, int line)
{
    return raiseWindowError(description, url, line);
}

} // namespace browser
