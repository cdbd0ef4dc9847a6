// Pages answered without the engine: a hidden browser's first blank page, and the program's
// own page in a browser out of sight, get the events of a load but no page, renderer or drawing
// surface in the engine. The own page is loaded for real (revived) the moment anything needs
// it; the writes whose effect the facts already show wait for that.
#include "platform/browser/stand_in_pages.h"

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

bool StandIn::answerBlank(const QUrl& target)
{
    // A hidden browser's first page is often a blank one that nobody will see (a window's sink
    // for stopped popups). The engine would start a renderer process for it and keep it for
    // the program's life; the blank page is answered here instead, with the events of a load.
    if (blankStoodIn || engineUsed || target != QUrl(QStringLiteral("about:blank")) ||
        !web_.view_ || !web_.view_->isHidden() || web_.loading_ || web_.facts_.hasDocument)
        return false;
    blankStoodIn = true;
    answerWithoutEngine(QStringLiteral("about:blank"), QString());
    return true;
}

bool StandIn::answerOwnPage(const QUrl& target)
{
    // A window keeps a browser per tab parked out of sight, each holding the start page. Made
    // live, each would hold a page in the engine and a drawing surface the size of the view,
    // for a page nobody sees. The program's own pages are answered here instead, from their
    // files, and loaded the moment anything needs them (revive).
    // A second navigation before the first one's document came takes its place, as it would
    // in the engine: nothing of the first is left in the history.
    const bool replacing = standingIn() && web_.loading_ && !web_.committed_;
    if (engineUsed || blankStoodIn || (!url.isEmpty() && !replacing) ||
        (web_.loading_ && !replacing) || web_.facts_.hasDocument || !web_.view_ ||
        !(web_.view_->isHidden() || web_.view_->parked()) ||
        target.scheme() != QLatin1String(kOwnPageScheme))
        return false;
    const QUrl file = shownAddress(target, web_.folder_);
    if (!file.isLocalFile() || !QFile::exists(file.toLocalFile()))
        return false; // the engine reports what is wrong with it
    url = target;
    answerWithoutEngine(file.toString(QUrl::FullyEncoded), htmlFileTitle(file.toLocalFile()));
    // Nothing of it is live: it rests as a discarded own page does, rebuilt when needed.
    web_.rest_ = PageRest::Discarded;
    return true;
}

void StandIn::answerWithoutEngine(const QString& address, const QString& title)
{
    blankPending = true;
    loadQueue().drop(&web_);
    ++web_.loadSerial_;
    const int serial = web_.loadSerial_;
    web_.loading_ = true;
    web_.committed_ = false;
    web_.facts_.busy = true;
    web_.facts_.readyState = READYSTATE_LOADING;
    // On a later turn, as the engine reports a load: after Navigate has returned. A Stop or a
    // newer load meanwhile (a new serial) ends it where it stands.
    vb::callLater(0, &web_, [this, serial, address, title] {
        const auto pending = qScopeGuard([this, serial] {
            if (serial == web_.loadSerial_)
                blankPending = false;
        });
        if (serial != web_.loadSerial_)
            return;
        web_.emitEvent([&](EngineEvents& ev) { ev.downloadBegin(); });
        if (serial != web_.loadSerial_)
            return;
        web_.emitEvent([&](EngineEvents& ev) { ev.progressChange(0, kProgressMax); });
        web_.committed_ = true;
        web_.docToken_.clear();
        web_.tokenPending_ = false;
        web_.subframeRequests_ = 0;
        web_.framesDone_.clear();
        web_.beginDocument();
        PageFacts f;
        f.hasDocument = true;
        f.url = address;
        f.title = title;
        f.readyState = READYSTATE_INTERACTIVE;
        f.busy = true;
        web_.facts_ = f;
        web_.emitEvent(
            [&](EngineEvents& ev) { ev.navigateComplete(web_.object(), web_.facts_.url); });
        if (serial != web_.loadSerial_)
            return;
        web_.emitEvent(
            [&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEFORWARD, false); });
        web_.emitEvent([&](EngineEvents& ev) { ev.commandStateChange(CSC_NAVIGATEBACK, false); });
        if (serial != web_.loadSerial_)
            return;
        const QUrl file(address);
        if (file.isLocalFile()) {
            // The engine names an own page without a title by its file's name.
            const QString caption = title.isEmpty() ? file.fileName() : title;
            web_.emitEvent([&](EngineEvents& ev) { ev.titleChange(caption); });
        }
        if (serial == web_.loadSerial_ && web_.loading_)
            web_.completeLoad();
    });
}

void StandIn::continueAfterRevive()
{
    // Once the page is loaded and its document has reported: a report still to come would be
    // taken for the next document's.
    if (web_.revival_.reviving || web_.revival_.awaitHello || !afterRevive)
        return;
    vb::callLater(0, &web_, [this] {
        if (web_.revival_.reviving || web_.revival_.awaitHello)
            return;
        if (const auto next = std::exchange(afterRevive, {}))
            next();
    });
}

void StandIn::revive()
{
    engineUsed = true;
    web_.rest_ = PageRest::Active;
    web_.revival_.reviving = true;
    reviving = true;
    web_.revival_.awaitHello = true;
    web_.page_->load(url);
}

bool StandIn::keepUntilNeeded(const QString& call)
{
    // A page answered without the engine takes the writes whose whole effect the facts show
    // (its scroll bars, zoom and scroll position: the window sets them on every page it loads;
    // the focus a tab shown gives its page) without being made live for them; they reach it
    // when it is loaded. Only the latest of each counts, so a browser written to again and
    // again keeps no growing list.
    static const QStringList kept = {QStringLiteral("setBodyScroll("),
                                     QStringLiteral("setBodyZoom("), QStringLiteral("scrollTo("),
                                     QStringLiteral("focus(")};
    const auto it = std::find_if(kept.begin(), kept.end(),
                                 [&](const QString& name) { return call.startsWith(name); });
    if (it == kept.end())
        return false;
    web_.revival_.calls.removeIf([&](const QString& earlier) { return earlier.startsWith(*it); });
    web_.revival_.calls << call;
    return true;
}

} // namespace browser
