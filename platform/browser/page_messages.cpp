// The page script's messages (page_script.h): the document's greeting, its facts, boxes and
// events, each checked for kind, types and sizes; anything else is dropped.
#include "platform/browser/web_engine.h"

#include "platform/browser/page_texts.h"
#include "platform/browser/web_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineScript>
#include <cmath>
#include <utility>

namespace browser {

namespace {

constexpr qsizetype kMaxText = 4 * 1024 * 1024;
constexpr int kMaxList = 2000;

QString jsonText(const QJsonValue& v)
{
    if (!v.isString())
        return QString();
    QString s = v.toString();
    if (s.size() > kMaxText)
        s.truncate(kMaxText);
    return s;
}

int jsonInt(const QJsonValue& v)
{
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return 0;
    return int(qBound(-10000000.0, d, 10000000.0));
}

bool jsonBox(const QJsonValue& v, ElementBox* box)
{
    if (!v.isArray())
        return false;
    const QJsonArray a = v.toArray();
    if (a.size() != 8)
        return false;
    *box = ElementBox{jsonInt(a[0]), jsonInt(a[1]), jsonInt(a[2]), jsonInt(a[3]),
                      jsonInt(a[4]), jsonInt(a[5]), jsonInt(a[6]), jsonInt(a[7])};
    return true;
}

} // namespace

void WebEngine::pageMessage(const QString& json)
{
    if (json.size() > kMaxMessage)
        return;
    QJsonParseError perr{};
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &perr);
    if (perr.error != QJsonParseError::NoError || !d.isObject())
        return;
    const QJsonObject o = d.object();
    const QString kind = jsonText(o.value(QLatin1String("kind")));
    const QString doc = jsonText(o.value(QLatin1String("doc")));
    if (doc.isEmpty() || doc.size() > 64)
        return;

    if (kind == QLatin1String("hello")) {
        pageGreeting(doc);
        return;
    }
    if (doc != docToken_)
        return; // from a document no longer shown
    if (kind == QLatin1String("facts")) {
        applyFacts(o);
        if (loading_ &&
            jsonText(o.value(QLatin1String("readyState"))) == QLatin1String("complete")) {
            loadFactsSeen_ = true;
            // The engine has ended the load already and waits only for the facts.
            if (ending_ && loadReportSuffices())
                completeLoad();
        }
    } else if (kind == QLatin1String("boxes")) {
        applyBoxes(o); // the boxes of a page whose program did not want them with its reports
    } else if (kind == QLatin1String("scroll")) {
        applyBoxes(o);
        raiseWindowScroll();
    } else if (kind == QLatin1String("resize")) {
        applyBoxes(o);
        if (!std::exchange(resting_.ownResizeDue, false)) {
            raiseWindowResize();
        } else if (const std::optional<QPoint> p =
                       std::exchange(resting_.waitedScroll, std::nullopt)) {
            // Written while the page was laid out at the small size: the page now has its
            // real layout, where the program meant the position (a restored scroll position).
            scrollTo(p->x(), p->y());
        }
    } else if (kind == QLatin1String("focus")) {
        facts_.hasFocus = o.value(QLatin1String("hasFocus")).toBool();
    } else if (kind == QLatin1String("event")) {
        const QString type = jsonText(o.value(QLatin1String("type")));
        if (type == QLatin1String("mousedown"))
            raiseMouse("mousedown");
        else if (type == QLatin1String("mouseup"))
            raiseMouse("mouseup");
        else if (type == QLatin1String("mousemove"))
            raiseMouse("mousemove");
        else if (type == QLatin1String("dblclick"))
            raiseDblClick(); // the page's default has already run; the answer is not used
        else if (type == QLatin1String("error"))
            raiseWindowError(jsonText(o.value(QLatin1String("description"))),
                             jsonText(o.value(QLatin1String("url"))),
                             jsonInt(o.value(QLatin1String("line"))));
    } else if (kind == QLatin1String("frame")) {
        const int index = jsonInt(o.value(QLatin1String("index")));
        if (!loading_ || index < 1 || index > subframeRequests_ || framesDone_.contains(index))
            return;
        framesDone_.insert(index);
        const QString url = jsonText(o.value(QLatin1String("url")));
        emitEvent([&](EngineEvents& ev) { ev.navigateComplete(frameDispatch(index), url); });
        emitEvent([&](EngineEvents& ev) { ev.downloadComplete(); });
        emitEvent([&](EngineEvents& ev) { ev.documentComplete(frameDispatch(index), url); });
    } else if (kind == QLatin1String("open")) {
        noteWindowOpen(jsonText(o.value(QLatin1String("url"))),
                       parseWindowFeatures(jsonText(o.value(QLatin1String("features")))));
    }
}

void WebEngine::pageGreeting(const QString& doc)
{
    if (revival_.awaitHello) {
        // A discarded page rebuilt: the program's handles hold on to it as before.
        revival_.awaitHello = false;
        docToken_ = doc;
        tokenPending_ = false;
        standIn_.continueAfterRevive();
        return;
    }
    if (doc == docToken_)
        return;
    if (tokenPending_ && (committed_ || !loading_)) {
        // The load was committed before the script said hello (or the script came to the
        // document shown, WebEngine::leaveLeanNow): same document. A greeting before the
        // commit of a new load is that load's document's.
        docToken_ = doc;
        tokenPending_ = false;
        if (loading_)
            leaveFactsForAfterLoad();
        return;
    }
    if (loading_ && !committed_) {
        commitDocument(doc);
    } else {
        // A document that came without a load of ours (document.open, a new window's
        // first blank page): its handles start afresh, no events.
        const bool wasLoading = loading_;
        loading_ = false;
        commitDocument(doc);
        loading_ = wasLoading;
        facts_.busy = loading_;
        committed_ = true;
    }
}

void WebEngine::applyBoxes(const QJsonObject& o)
{
    ElementBox b;
    if (jsonBox(o.value(QLatin1String("body")), &b))
        facts_.body = b;
    if (jsonBox(o.value(QLatin1String("documentElement")), &b))
        facts_.documentElement = b;
}

void WebEngine::askFacts(std::function<void(const QVariant&)> answer)
{
    page_->runJavaScript(QStringLiteral("window.__vbPage ? window.__vbPage.facts() : ''"),
                         QWebEngineScript::ApplicationWorld, std::move(answer));
}

void WebEngine::applyFactsAnswer(const QVariant& v)
{
    const QString s = v.toString();
    if (s.isEmpty() || s.size() >= kMaxMessage)
        return;
    const QJsonDocument d = QJsonDocument::fromJson(s.toUtf8());
    if (d.isObject())
        applyFacts(d.object());
}

void WebEngine::applyFacts(const QJsonObject& o)
{
    if (!facts_.hasDocument)
        return;
    applyBoxes(o);
    // What the document has reported of its costly facts: the load may complete without the
    // rest only when the program reads it later.
    if (o.contains(QLatin1String("body")))
        deferredFacts_ &= ~kBoxesAtLoad;
    if (o.contains(QLatin1String("innerText")))
        deferredFacts_ &= ~kBodyText;
    if (o.contains(QLatin1String("innerHTML")))
        deferredFacts_ &= ~kBodyMarkup;
    // Each report brings its texts anew: kept through the pool, a text equal to the one this
    // browser or another already holds is kept once.
    facts_.title = sharedPageText(shownTitle(jsonText(o.value(QLatin1String("title")))));
    facts_.bodyScroll = jsonText(o.value(QLatin1String("bodyScroll")));
    facts_.bodyZoom = jsonText(o.value(QLatin1String("bodyZoom")));
    // A report without the text or the markup: the text was left for after the load
    // (leaveFactsForAfterLoad), the markup that too or unchanged since the last report.
    if (o.contains(QLatin1String("innerText")))
        facts_.innerText = sharedPageText(jsonText(o.value(QLatin1String("innerText"))));
    if (o.contains(QLatin1String("innerHTML")))
        facts_.innerHTML = sharedPageText(jsonText(o.value(QLatin1String("innerHTML"))));
    facts_.hasFocus = o.value(QLatin1String("hasFocus")).toBool();
    quirks_ = o.value(QLatin1String("quirks")).toBool(true);
    const QString rs = jsonText(o.value(QLatin1String("readyState")));
    if (loading_ && rs == QLatin1String("interactive"))
        facts_.readyState = READYSTATE_INTERACTIVE;
    facts_.images.clear();
    const QJsonArray images = o.value(QLatin1String("images")).toArray();
    for (int i = 0; i < images.size() && i < kMaxList; ++i)
        facts_.images.append(ImageFacts{jsonText(images[i])});
    facts_.links.clear();
    const QJsonArray links = o.value(QLatin1String("links")).toArray();
    for (int i = 0; i < links.size() && i < kMaxList; ++i) {
        const QJsonArray l = links[i].toArray();
        if (l.size() == 2)
            facts_.links.append(LinkFacts{jsonText(l[0]), jsonText(l[1])});
    }
}

} // namespace browser
