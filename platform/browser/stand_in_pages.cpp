// Pages answered without the engine: a hidden browser's first blank page, and the program's
// own page in a browser out of sight, get the events of a load but no page, renderer or drawing
// surface in the engine. The own page is loaded for real (revived) the moment anything needs
// it; the writes whose effect the facts already show wait for that.
#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/load_queue.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/page_title.h"
#include "platform/browser/web_page.h"
#include "platform/vb/clock.h"

#include <QFile>
#include <QScopeGuard>
#include <QWebEnginePage>
#include <algorithm>

namespace browser {

bool WebEngine::standInBlank(const QUrl& target)
{
    // A hidden browser's first page is often a blank one that nobody will see (a window's sink
    // for stopped popups). The engine would start a renderer process for it and keep it for
    // the program's life; the blank page is answered here instead, with the events of a load.
    if (blankStoodIn_ || engineUsed_ || target != QUrl(QStringLiteral("about:blank")) || !view_ ||
        !view_->isHidden() || loading_ || facts_.hasDocument)
        return false;
    blankStoodIn_ = true;
    answerWithoutEngine(QStringLiteral("about:blank"), QString());
    return true;
}

bool WebEngine::standInOwnPage(const QUrl& target)
{
    // A window keeps a browser per tab parked out of sight, each holding the start page. Made
    // live, each would hold a page in the engine and a drawing surface the size of the view,
    // for a page nobody sees. The program's own pages are answered here instead, from their
    // files, and loaded the moment anything needs them (reviveStandIn).
    // A second navigation before the first one's document came takes its place, as it would
    // in the engine: nothing of the first is left in the history.
    const bool replacing = standingIn() && loading_ && !committed_;
    if (engineUsed_ || blankStoodIn_ || (!standInUrl_.isEmpty() && !replacing) ||
        (loading_ && !replacing) || facts_.hasDocument || !view_ ||
        !(view_->isHidden() || view_->parked()) || target.scheme() != QLatin1String(kOwnPageScheme))
        return false;
    const QUrl file = shownAddress(target, folder_);
    if (!file.isLocalFile() || !QFile::exists(file.toLocalFile()))
        return false; // the engine reports what is wrong with it
    standInUrl_ = target;
    answerWithoutEngine(file.toString(QUrl::FullyEncoded), htmlFileTitle(file.toLocalFile()));
    // Nothing of it is live: it rests as a discarded own page does, rebuilt when needed.
    rest_ = PageRest::Discarded;
    return true;
}

void WebEngine::answerWithoutEngine(const QString& url, const QString& title)
{
    blankPending_ = true;
    loadQueue().drop(this);
    ++loadSerial_;
    const int serial = loadSerial_;
    loading_ = true;
    committed_ = false;
    facts_.busy = true;
    facts_.readyState = READYSTATE_LOADING;
    // On a later turn, as the engine reports a load: after Navigate has returned. A Stop or a
    // newer load meanwhile (a new serial) ends it where it stands.
    vb::callLater(0, this, [this, serial, url, title] {
        const auto pending = qScopeGuard([this, serial] {
            if (serial == loadSerial_)
                blankPending_ = false;
        });
        if (serial != loadSerial_)
            return;
        emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
        if (serial != loadSerial_)
            return;
        emitEvent([&](EngineEvents& ev) { ev.progressChange(0, kProgressMax); });
        committed_ = true;
        docToken_.clear();
        tokenPending_ = false;
        subframeRequests_ = 0;
        framesDone_.clear();
        beginDocument();
        PageFacts f;
        f.hasDocument = true;
        f.url = url;
        f.title = title;
        f.readyState = READYSTATE_INTERACTIVE;
        f.busy = true;
        facts_ = f;
        emitEvent([&](EngineEvents& ev) { ev.navigateComplete(object(), facts_.url); });
        if (serial != loadSerial_)
            return;
        emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEFORWARD, false); });
        emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEBACK, false); });
        if (serial != loadSerial_)
            return;
        const QUrl file(url);
        if (file.isLocalFile()) {
            // The engine names an own page without a title by its file's name.
            const QString caption = title.isEmpty() ? file.fileName() : title;
            emitEvent([&](EngineEvents& ev) { ev.titleChange(caption); });
        }
        if (serial == loadSerial_ && loading_)
            completeLoad();
    });
}

void WebEngine::continueAfterRevive()
{
    // Once the page is loaded and its document has reported: a report still to come would be
    // taken for the next document's.
    if (reviving_ || awaitRevivedHello_ || !afterRevive_)
        return;
    vb::callLater(0, this, [this] {
        if (reviving_ || awaitRevivedHello_)
            return;
        if (const auto next = std::exchange(afterRevive_, {}))
            next();
    });
}

void WebEngine::reviveStandIn()
{
    engineUsed_ = true;
    rest_ = PageRest::Active;
    reviving_ = true;
    revivingStandIn_ = true;
    awaitRevivedHello_ = true;
    page_->load(standInUrl_);
}

bool WebEngine::keepUntilNeeded(const QString& call)
{
    // A page answered without the engine takes the writes whose whole effect the facts show
    // (its scroll bars, zoom and scroll position: the window sets them on every page it loads)
    // without being made live for them; they reach it when it is loaded. Only the latest of
    // each counts, so a browser written to again and again keeps no growing list.
    static const QStringList kept = {QStringLiteral("setBodyScroll("),
                                     QStringLiteral("setBodyZoom("), QStringLiteral("scrollTo(")};
    const auto it = std::find_if(kept.begin(), kept.end(),
                                 [&](const QString& name) { return call.startsWith(name); });
    if (it == kept.end())
        return false;
    revivedCalls_.removeIf([&](const QString& earlier) { return earlier.startsWith(*it); });
    revivedCalls_ << call;
    return true;
}

} // namespace browser
