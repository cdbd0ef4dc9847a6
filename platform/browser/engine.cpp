/*
 * Holds what browser engines share: document handles, event sinks, the record of which browser
 * each window showed and left last, and the reading of addresses and window features. Handles and
 * sinks carry an engine pointer and a document serial; beginDocument() raises the engine's serial,
 * which turns the older ones stale without visiting them. Page events go from the raise methods
 * through liveSinks() to the handlers bound to the current document. Reads are answered from
 * facts_, while writes go to the engine's own virtual methods. Engine and sinks point at each
 * other, so whichever is destroyed first clears the link.
 */
#include "platform/browser/engine.h"

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/vb/error.h"

namespace browser {

// A null widget counts as out of sight, and one without a parent is judged by visibility alone.
// The geometry is in the parent's coordinates: in a parent 800 wide, a view at x = 799 is still in
// sight and one at x = 800 is not.
bool outOfSight(const QWidget* w)
{
    if (!w || !w->isVisible())
        return true;
    const QWidget* parent = w->parentWidget();
    return parent && !QRect(QPoint(0, 0), parent->size()).intersects(w->geometry());
}

namespace {

// Per top-level window: the browser that came into sight last, and the one left last.
struct WindowSight {
    QPointer<Engine> shownLast;
    QPointer<Engine> leftLast;
};

QHash<const QWidget*, WindowSight>& sightByWindow()
{
    // Allocated once and not freed, so no static destructor can end it while code running at exit
    // still uses it.
    static auto* windows = new QHash<const QWidget*, WindowSight>;
    return *windows;
}

} // namespace

void Engine::sightNoted(const QWidget* view, bool inSight)
{
    if (!view)
        return;
    auto& windows = sightByWindow();
    // A window whose browsers are all gone leaves nothing behind.
    for (auto it = windows.begin(); it != windows.end();)
        it = (!it->shownLast && !it->leftLast) ? windows.erase(it) : std::next(it);
    // Looked up after the sweep, because erasing could invalidate the reference and a freshly
    // made, still empty entry would be swept away.
    WindowSight& w = windows[view->window()];
    if (inSight) {
        w.shownLast = this;
        return;
    }
    // The new browser is recorded before the earlier one is told, so an earlier one that asks
    // keptForWayBack() at once already gets false. A browser that leaves twice in a row is not
    // told that its own keep ended.
    const QPointer<Engine> before = std::exchange(w.leftLast, QPointer<Engine>(this));
    if (before && before != this)
        before->wayBackKeepEnded();
}

bool Engine::keptForWayBack(const QWidget* view) const
{
    if (!view)
        return false;
    // Going from tab A to tab B leaves A as leftLast and B as shownLast, so A is kept as long as
    // B's widget is in sight. If A itself was shown last, there is no other browser to come back
    // from and the answer is false. constFind keeps a mere question from adding an entry.
    const auto it = sightByWindow().constFind(view->window());
    if (it == sightByWindow().cend() || it->leftLast != this || !it->shownLast ||
        it->shownLast == this)
        return false;
    return !outOfSight(it->shownLast->widget());
}

void Engine::placeView(const QRect& r)
{
    if (QWidget* w = widget())
        w->setGeometry(r);
}

// ---------------------------------------------------------------------------------------------
// Window features

WindowFeatures parseWindowFeatures(const QString& features)
{
    // Each field starts at -1, "not stated", and unknown names are skipped. "width=300px,
    // toolbar=no,resizable" gives width 300, toolbar 0 and resizable 1; a name given twice keeps
    // its last usable value.
    WindowFeatures f;
    const QStringList parts = features.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const int eq = part.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? part : part.left(eq)).trimmed().toLower();
        const QString value = (eq < 0 ? QString() : part.mid(eq + 1)).trimmed().toLower();
        // A feature named without a value, or with "yes"/"1"/"true", is on.
        const bool on = eq < 0 || value == QLatin1String("yes") || value == QLatin1String("1") ||
                        value == QLatin1String("true");
        auto number = [&](int* out) {
            bool ok = false;
            // "300px" is read as 300, as browsers do.
            QString digits = value;
            // Cuts from the first character that is neither a digit nor a minus, so "12.5" gives
            // 12 and "abc" gives an empty text that fails to convert.
            digits.remove(QRegularExpression(QStringLiteral("[^0-9-].*$")));
            const int n = digits.toInt(&ok);
            // A failed, negative or huge number leaves the field as it was; a negative one would
            // otherwise be taken for "not stated".
            if (ok && n >= 0 && n <= 100000)
                *out = n;
        };
        if (key == QLatin1String("left") || key == QLatin1String("screenx"))
            number(&f.left);
        else if (key == QLatin1String("top") || key == QLatin1String("screeny"))
            number(&f.top);
        else if (key == QLatin1String("width") || key == QLatin1String("innerwidth"))
            number(&f.width);
        else if (key == QLatin1String("height") || key == QLatin1String("innerheight"))
            number(&f.height);
        else if (key == QLatin1String("toolbar"))
            f.toolbar = on;
        else if (key == QLatin1String("status") || key == QLatin1String("statusbar"))
            f.statusbar = on;
        else if (key == QLatin1String("fullscreen"))
            f.fullscreen = on;
        else if (key == QLatin1String("channelmode") || key == QLatin1String("theatermode"))
            f.theatermode = on;
        else if (key == QLatin1String("resizable"))
            f.resizable = on;
    }
    return f;
}

// ---------------------------------------------------------------------------------------------
// Addresses

bool normalizeAddress(const QString& address, QString* normalized)
{
    const QString a = address.trimmed();
    if (a.isEmpty() || a.size() > kMaxAddressLength)
        return false;
    if (a.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive))
        return false;
    QUrl url;
    static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    static const QRegularExpression hostPortRe(QStringLiteral("^[^:/]+:[0-9]{1,5}([/?#]|$)"));
    const QRegularExpressionMatch m = schemeRe.match(a);
    if (a.startsWith(QLatin1Char('/'))) {
        url = QUrl::fromLocalFile(QDir::cleanPath(a));
    } else if (m.hasMatch() && m.captured(1).size() > 1 && !hostPortRe.match(a).hasMatch()) {
        QString text = a;
        // A local path typed after the scheme with its blanks as they stand ("file:///tmp/my
        // pages/a.htm") names the same file as the path typed alone: its blanks are encoded, as
        // a path's are, rather than the address refused.
        if (m.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            text.replace(QLatin1Char(' '), QLatin1String("%20"));
        // Strict mode refuses malformed text where the default mode would try to repair it.
        url = QUrl(text, QUrl::StrictMode);
        if (!url.isValid())
            return false;
        const QString scheme = url.scheme().toLower();
        const bool needsHost = scheme == QLatin1String("http") ||
                               scheme == QLatin1String("https") || scheme == QLatin1String("ftp");
        if (needsHost && url.host().isEmpty())
            return false;
    } else {
        // A bare host name ("www.example.com/page") gets http://, as typed into an address bar.
        static const QRegularExpression bareRe(
            QStringLiteral("^[A-Za-z0-9\\-._~%]+(:[0-9]{1,5})?([/?#].*)?$"));
        // The pattern lets anything follow the host, blanks included, so blanks are tested for
        // separately. A drive path such as "c:/a.htm" also lands here, since a one-letter scheme
        // is not accepted above, and is refused because no port follows its colon.
        if (!bareRe.match(a).hasMatch() || a.contains(QLatin1Char(' ')))
            return false;
        url = QUrl(QStringLiteral("http://") + a, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return false;
    }
    if (!url.isValid())
        return false;
    // Written only on success, so the caller's string is untouched after a false return. A null
    // pointer just asks whether the address is acceptable.
    if (normalized)
        *normalized = url.toString(QUrl::FullyEncoded);
    return true;
}

// Works the reason out again from the text, testing emptiness, length and script scheme in the
// order normalizeAddress() does. A change to its rules needs a matching change here, or the text
// names the wrong cause. Other codes are printed as signed decimals: INET_E_CANNOT_CONNECT shows
// as -2146697212.
QString unloadableAddressText(const QString& address, int code)
{
    const QString a = address.trimmed();
    constexpr int kShown = 80;
    const QString shown = a.size() > kShown ? a.left(kShown) + QStringLiteral("...") : a;
    QString reason;
    if (code != INET_E_INVALID_URL)
        reason = QStringLiteral("the page could not be loaded (error %1)").arg(code);
    else if (a.isEmpty())
        reason = QStringLiteral("no address was given");
    else if (a.size() > kMaxAddressLength)
        reason = QStringLiteral("the address is longer than %1 characters").arg(kMaxAddressLength);
    else if (a.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive))
        reason = QStringLiteral("script addresses are not opened");
    else if (a.startsWith(QLatin1Char('.')) || a.contains(QLatin1Char('\\')) ||
             (!a.contains(QLatin1Char(':')) && a.contains(QLatin1Char('/')) &&
              !a.startsWith(QLatin1Char('/'))))
        reason = QStringLiteral("a file must be given with its full path");
    else
        reason = QStringLiteral("this is not a valid address");
    // Both values go in with one arg() call, which does not look for markers inside the inserted
    // text. With chained calls, a "%20" in the address could be taken for a place marker.
    return QStringLiteral("Cannot open %1: %2").arg(shown, reason);
}

void Engine::reportUnloadable(const QString& url, int code)
{
    NavigationError err{object(), url, QString(), code};
    // The handler gets err by reference, so its cancel is read only after the event has returned.
    emitEvent([&](EngineEvents& ev) { ev.navigateError(err); });
    if (!err.cancel)
        emitEvent([&](EngineEvents& ev) { ev.statusTextChange(unloadableAddressText(url, code)); });
}

// ---------------------------------------------------------------------------------------------
// Documents and windows

Engine* Document::live() const
{
    // A handle with serial 3 gives null as soon as the engine has begun document 4. Serial 0
    // belongs to null handles. The hasDocument test also silences a handle of the current serial
    // while the engine reports no document.
    Engine* e = engine_.data();
    if (!e || serial_ == 0 || e->serial_ != serial_ || !e->facts_.hasDocument)
        return nullptr;
    return e;
}

bool Document::isNull() const
{
    return live() == nullptr;
}

PageFacts Document::facts() const
{
    Engine* e = live();
    return e ? e->facts_ : PageFacts{};
}

QString Document::title() const
{
    // live() is asked afresh on every read, so the check is never older than the value returned.
    // Calling it twice in one expression is fine: on the UI thread nothing can run in between.
    return live() ? live()->facts_.title : QString();
}
QString Document::url() const
{
    return live() ? live()->facts_.url : QString();
}
int Document::readyState() const
{
    // The 0 for a stale handle equals READYSTATE_UNINITIALIZED.
    return live() ? live()->facts_.readyState : 0;
}
bool Document::hasFocus() const
{
    return live() ? live()->facts_.hasFocus : false;
}
QString Document::bodyScroll() const
{
    return live() ? live()->facts_.bodyScroll : QString();
}
QString Document::bodyZoom() const
{
    return live() ? live()->facts_.bodyZoom : QString();
}
QString Document::innerText() const
{
    return live() ? live()->facts_.innerText : QString();
}
QString Document::innerHTML() const
{
    return live() ? live()->facts_.innerHTML : QString();
}
ElementBox Document::body() const
{
    return live() ? live()->facts_.body : ElementBox{};
}
ElementBox Document::documentElement() const
{
    return live() ? live()->facts_.documentElement : ElementBox{};
}
QList<ImageFacts> Document::images() const
{
    return live() ? live()->facts_.images : QList<ImageFacts>{};
}
QList<LinkFacts> Document::links() const
{
    return live() ? live()->facts_.links : QList<LinkFacts>{};
}

void Document::focus() const
{
    // The serial check matters more for writes than for reads: without it, a write through an old
    // handle would change whatever page is shown now.
    if (Engine* e = live())
        e->focusDocument();
}
void Document::setBodyScroll(const QString& value) const
{
    if (Engine* e = live())
        e->setBodyScroll(value);
}
void Document::setBodyZoom(const QString& value) const
{
    if (Engine* e = live())
        e->setBodyZoom(value);
}
void Document::setInnerHTML(const QString& html) const
{
    if (Engine* e = live())
        e->setInnerHTML(html);
}

bool Window::isNull() const
{
    return document().isNull();
}
Document Window::document() const
{
    // The window carries the same engine and serial as its document, so both go stale at the same
    // moment.
    return Document(engine_.data(), serial_);
}
void Window::scrollTo(int x, int y) const
{
    if (Engine* e = document().live())
        e->scrollTo(x, y);
}
void Window::scrollBy(int dx, int dy) const
{
    if (Engine* e = document().live())
        e->scrollBy(dx, dy);
}
void Window::focus() const
{
    document().focus();
}

// ---------------------------------------------------------------------------------------------
// Sinks

DocumentSink::~DocumentSink()
{
    // The engine's list holds raw pointers, so a sink must leave it before its memory goes.
    unbind();
}

void DocumentSink::bind(const Document& doc)
{
    // Leaving the old engine first keeps a sink in one list at most, and in it once; entered
    // twice, it would hear each event twice. A null document leaves the sink unbound, and a stale
    // one enters the list but hears nothing.
    unbind();
    doc_ = doc;
    if (Engine* e = doc_.engine_.data())
        e->docSinks_.push_back(this);
}

void DocumentSink::unbind()
{
    // The pointer is null when the sink was never bound or its engine is gone; then only the
    // handle is reset.
    if (Engine* e = doc_.engine_.data()) {
        auto& v = e->docSinks_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    doc_ = Document();
}

WindowSink::~WindowSink()
{
    unbind();
}

void WindowSink::bind(const Window& win)
{
    unbind();
    win_ = win;
    if (Engine* e = win_.engine_.data())
        e->winSinks_.push_back(this);
}

void WindowSink::unbind()
{
    // Window sinks have a list of their own, kept by the same rules as the document sinks.
    if (Engine* e = win_.engine_.data()) {
        auto& v = e->winSinks_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    win_ = Window();
}

// ---------------------------------------------------------------------------------------------
// Engine

Engine::Engine(QObject* parent) : QObject(parent) {}

void Engine::raiseFeatureEvents(const WindowFeatures& f)
{
    if (f.isEmpty())
        return;
    // Not stated (-1) and "no" (0) both become false here, and these three events go out whenever
    // any feature was given. With width=300 alone, the owner hears resizable, toolbar and status
    // bar off, then the width. The remaining features are raised only when stated.
    const bool resizable = f.resizable > 0;
    const bool toolbar = f.toolbar > 0;
    const bool statusbar = f.statusbar > 0;
    emitEvent([&](EngineEvents& ev) { ev.windowSetResizable(resizable); });
    emitEvent([&](EngineEvents& ev) { ev.toolBarChange(toolbar); });
    emitEvent([&](EngineEvents& ev) { ev.statusBarChange(statusbar); });
    if (f.fullscreen >= 0)
        emitEvent([&](EngineEvents& ev) { ev.fullScreenChange(f.fullscreen > 0); });
    if (f.theatermode >= 0)
        emitEvent([&](EngineEvents& ev) { ev.theaterModeChange(f.theatermode > 0); });
    if (f.left >= 0)
        emitEvent([&](EngineEvents& ev) { ev.windowSetLeft(f.left); });
    if (f.top >= 0)
        emitEvent([&](EngineEvents& ev) { ev.windowSetTop(f.top); });
    if (f.width >= 0)
        emitEvent([&](EngineEvents& ev) { ev.windowSetWidth(f.width); });
    if (f.height >= 0)
        emitEvent([&](EngineEvents& ev) { ev.windowSetHeight(f.height); });
}

int Engine::commandStatus(int cmd, bool loading)
{
    switch (cmd) {
    case OLECMDID_SAVEAS:
    case OLECMDID_PRINT:
    case OLECMDID_PRINTPREVIEW:
    case OLECMDID_PAGESETUP:
    case OLECMDID_COPY:
    case OLECMDID_ZOOM:
    case OLECMDID_HIDETOOLBARS:
    case OLECMDID_OPTICAL_ZOOM:
        return OLECMDF_SUPPORTED | OLECMDF_ENABLED;
    case OLECMDID_STOP:
        // Stop answers 3 while a page loads and 1 otherwise: known, but not to be used now.
        return OLECMDF_SUPPORTED | (loading ? OLECMDF_ENABLED : 0);
    default:
        return 0;
    }
}

std::optional<int> Engine::commandNumber(const QVariant& in)
{
    // Having no number is kept apart from the number 0, which is a valid argument. The text "3"
    // converts to 3; "abc" gives nullopt.
    if (!in.isValid() || in.isNull())
        return std::nullopt;
    bool ok = false;
    const int n = in.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

Engine::~Engine()
{
    // Sinks outlive engines in the programs (a form keeps objDoc after unloading a browser);
    // leave them bound to nothing.
    for (DocumentSink* s : docSinks_)
        s->doc_ = Document();
    // The handles are reset directly because unbind() would erase from the list this loop is
    // walking.
    for (WindowSink* s : winSinks_)
        s->win_ = Window();
}

QString Engine::locationName() const
{
    return facts_.title.isEmpty() ? facts_.url : facts_.title;
}

Document Engine::document() const
{
    if (!facts_.hasDocument)
        return Document();
    // A handle can also write to the page, so it needs a non-const engine even when a const one
    // hands it out.
    return Document(const_cast<Engine*>(this), serial_);
}

void Engine::beginDocument()
{
    // The first document gets serial 1, which leaves 0 to null handles. facts_ is not cleared
    // here; the subclass has to bring it in line with the new document.
    ++serial_;
}

template <typename Sink> std::vector<Sink*> Engine::liveSinks(const std::vector<Sink*>& all) const
{
    // A copy: a handler may bind or unbind sinks while it runs.
    std::vector<Sink*> out;
    for (Sink* s : all) {
        quint64 serial = 0;
        if constexpr (std::is_same_v<Sink, DocumentSink>)
            serial = s->doc_.serial_;
        else
            serial = s->win_.serial_;
        // Sinks bound to earlier documents stay in the engine's list until they unbind, and this
        // test is what keeps events from them. The order of binding is preserved.
        if (serial == serial_ && facts_.hasDocument)
            out.push_back(s);
    }
    return out;
}

namespace {
// A sink handler never lets an exception reach the engine.
template <typename F> auto guarded(F&& f, decltype(f()) fallback) -> decltype(f())
{
    try {
        return f();
    } catch (...) {
        // The exception is recorded and the caller's fallback stands in for the answer, so the
        // remaining sinks are still called.
        vb::recordSwallowedException(std::current_exception());
        return fallback;
    }
}
} // namespace

void Engine::raiseMouse(const char* type)
{
    const QByteArray t(type);
    for (DocumentSink* s : liveSinks(docSinks_)) {
        // Must come before s is dereferenced: an earlier handler may have destroyed this sink,
        // whose destructor takes it off the list. The search compares addresses only.
        if (std::find(docSinks_.begin(), docSinks_.end(), s) == docSinks_.end())
            continue; // unbound by an earlier handler
        const std::function<void()>* h = nullptr;
        if (t == "mousedown")
            h = &s->handlers.onmousedown;
        else if (t == "mouseup")
            h = &s->handlers.onmouseup;
        else if (t == "mousemove")
            h = &s->handlers.onmousemove;
        // An unknown event name leaves h null, and an unset handler is empty; neither calls
        // anything.
        if (h && *h) {
            // Runs a copy, since the handler may replace itself or destroy its sink, which would
            // free the function while it executes.
            const std::function<void()> fn = *h;
            guarded(
                [&] {
                    fn();
                    // guarded() needs a result type for its fallback, so a handler without one
                    // returns a dummy value.
                    return 0;
                },
                0);
        }
    }
}

bool Engine::raiseDblClick()
{
    bool allow = true;
    for (DocumentSink* s : liveSinks(docSinks_)) {
        if (std::find(docSinks_.begin(), docSinks_.end(), s) == docSinks_.end())
            continue;
        if (s->handlers.ondblclick) {
            const std::function<bool()> fn = s->handlers.ondblclick;
            // One refusal is enough to cancel, but the other sinks are still asked. A handler that
            // throws counts as allowing the default action.
            if (!guarded([&] { return fn(); }, true))
                allow = false;
        }
    }
    return allow;
}

bool Engine::raiseContextMenu()
{
    bool allow = true;
    for (DocumentSink* s : liveSinks(docSinks_)) {
        if (std::find(docSinks_.begin(), docSinks_.end(), s) == docSinks_.end())
            continue;
        if (s->handlers.oncontextmenu) {
            const std::function<bool()> fn = s->handlers.oncontextmenu;
            // The same vote as for the double click: the menu is allowed unless some handler
            // returns false.
            if (!guarded([&] { return fn(); }, true))
                allow = false;
        }
    }
    return allow;
}

bool Engine::raiseWindowError(const QString& description, const QString& url, int line)
{
    bool handled = false;
    for (WindowSink* s : liveSinks(winSinks_)) {
        if (std::find(winSinks_.begin(), winSinks_.end(), s) == winSinks_.end())
            continue;
        if (s->handlers.onerror) {
            const auto fn = s->handlers.onerror;
            // Here the fallback is false: a handler that throws has not handled the error, so the
            // script-error report is not suppressed by it. One true among the sinks is enough.
            if (guarded([&] { return fn(description, url, line); }, false))
                handled = true;
        }
    }
    return handled;
}

void Engine::raiseWindowResize()
{
    for (WindowSink* s : liveSinks(winSinks_)) {
        if (std::find(winSinks_.begin(), winSinks_.end(), s) == winSinks_.end())
            continue;
        if (s->handlers.onresize) {
            // Copied for the same reason as the mouse handlers: a resize handler may rebind or
            // drop its own sink.
            const auto fn = s->handlers.onresize;
            guarded(
                [&] {
                    fn();
                    return 0;
                },
                0);
        }
    }
}

void Engine::raiseWindowScroll()
{
    for (WindowSink* s : liveSinks(winSinks_)) {
        // Checked again for each sink, because any scroll handler run before it may have unbound
        // it.
        if (std::find(winSinks_.begin(), winSinks_.end(), s) == winSinks_.end())
            continue;
        if (s->handlers.onscroll) {
            const auto fn = s->handlers.onscroll;
            guarded(
                [&] {
                    fn();
                    return 0;
                },
                0);
        }
    }
}

} // namespace browser
