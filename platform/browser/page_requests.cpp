// What a page asks of the program beyond its own document: script boxes (page_dialogs.h),
// requests the folder's rule refuses (page_guards.h) and new windows.
#include "platform/browser/web_engine.h"

#include "platform/browser/browser_view.h"
#include "platform/browser/own_pages.h"
#include "platform/browser/page_dialogs.h"
#include "platform/browser/page_guards.h"
#include "platform/browser/web_page.h"

#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>
#include <algorithm>
#include <utility>

namespace browser {

namespace {

// A page opened from a file may read no other file, so a new window it opens on another local
// file would only show the engine's "access denied" page if it took over the request. The
// window loads that file itself instead, as the user would have opened it; the opener gives up
// only its script handle on the new window, which a file page may not use across files anyway.
bool fileOpensFile(const QUrl& opener, const QUrl& requested)
{
    const bool openerIsFile =
        opener.isLocalFile() ||
        opener.scheme().compare(QLatin1String(kOwnPageScheme), Qt::CaseInsensitive) == 0;
    return openerIsFile && requested.isLocalFile();
}

} // namespace

bool WebEngine::pageDialog(int kind, const QUrl& origin, const QString& message,
                           const QString& defaultText, QString* result)
{
    if (silent())
        return false;
    const PageDialogGate::Ask ask = dialogGate_->next(pageDialogClock());
    if (ask == PageDialogGate::Ask::Refuse)
        return false;
    static const char* const titles[] = {"JavaScript Alert - ", "JavaScript Confirm - ",
                                         "JavaScript Prompt - "};
    const QString title = QString::fromLatin1(titles[std::clamp(kind, 0, 2)]) +
                          shown(origin.isEmpty() && page_ ? page_->url() : origin);
    // The box's answer counts for the page that asked (a page shown meanwhile has a count of its
    // own), and nothing of the engine is touched after the box: the engine may have gone.
    const std::shared_ptr<PageDialogGate> gate = dialogGate_;
    const PageDialogAnswer answer =
        runPageDialog(view_ ? view_.data() : nullptr, PageDialogKind(kind), title, message,
                      defaultText, ask == PageDialogGate::Ask::ShowWithStop);
    gate->answered(pageDialogClock(), answer.stop);
    if (result && answer.accepted)
        *result = answer.text;
    return answer.accepted;
}

void WebEngine::checkRequest(QWebEngineUrlRequestInfo& info)
{
    const RequestRule* rule = requestRule(folder_);
    if (!rule || !rule->refuses)
        return;
    const std::optional<QString> reason = rule->refuses(info.requestUrl());
    if (!reason)
        return;
    info.block(true);
    if (std::exchange(requestRefusedThisPage_, true) || !rule->refused)
        return;
    RefusedRequest r;
    // The page's requests come once its document is committed: the page's address is the new
    // one by then (the facts may still show the page before).
    r.pageUrl = shown(page_ && !page_->url().isEmpty() ? page_->url() : info.firstPartyUrl());
    r.url = info.requestUrl().toString();
    r.reason = *reason;
    refusalToTell_ = [tell = rule->refused, r](const QString& title) mutable {
        r.pageTitle = title;
        tell(r);
    };
    // Told when the page's load has ended, with the page's title by then (its first requests
    // come before the engine has told its title), or at once for a page already loaded.
    if (!loading_)
        tellRefusal();
}

void WebEngine::tellRefusal()
{
    if (!refusalToTell_)
        return;
    const std::function<void(const QString&)> tell = std::exchange(refusalToTell_, {});
    QString title = page_ ? page_->title() : QString();
    if (title.startsWith(QLatin1String(kOwnPageScheme) + QLatin1String("://"), Qt::CaseInsensitive))
        title = QUrl(shown(QUrl(title))).fileName();
    // Heard once the engine's call has returned: the program may write its log, or load another
    // page, there.
    QTimer::singleShot(0, this, [tell, title] { tell(title); });
}

void WebEngine::onNewWindowRequested(QWebEngineNewWindowRequest& request)
{
    // A web page's link to a local file opens nowhere, however it is asked for: the engine
    // refuses the page's own clicks and scripts, this refuses the page menu's "Open link in new
    // tab/window", which come as requests the user made.
    if (!pageMayOpen(page_ ? page_->url() : QUrl(), request.requestedUrl()))
        return;
    // Without the user's hand a page opens only a few windows a second and a few in all,
    // whatever the program would do with them; the rest are refused here and counted in the
    // status text. A page that asked for more is flooding: it opens no more windows on its own.
    if (!request.isUserInitiated() && !mayOpenScriptWindow(scriptWindows_, pageDialogClock())) {
        const QString text = refusedWindowsText(scriptWindows_.refused);
        emitEvent([&](EngineEvents& ev) { ev.statusTextChange(text); });
        return;
    }
    NewWindowRequest ours;
    ours.url = shown(request.requestedUrl());
    ours.referrer = facts_.url;
    ours.userInitiated = request.isUserInitiated();
    // window.open sends its note; a size or a dialog destination comes only from window.open.
    const QRect g = request.requestedGeometry();
    if (leanPage() && !leanWindowNotes()) {
        // A lean page has no hook to note window.open's features: what the engine knows of
        // them is all there is (a position or size the page left out reads as 0). The bars
        // the page gave, if any, are not known; the features given make the others off.
        takeWindowOpenNote(ours, g.width() > 0 ? g.width() : -1, g.height() > 0 ? g.height() : -1,
                           false);
        ours.features.left = g.x() > 0 ? g.x() : -1;
        ours.features.top = g.y() > 0 ? g.y() : -1;
    } else {
        const bool noteComing =
            g.isValid() || request.destination() == QWebEngineNewWindowRequest::InNewDialog;
        takeWindowOpenNote(ours, g.isValid() ? g.width() : -1, g.isValid() ? g.height() : -1,
                           noteComing);
    }
    emitEvent([&](EngineEvents& ev) { ev.newWindow(ours); });
    if (ours.cancel)
        return;
    Engine* target = ours.target.engine.data();
    if (!target)
        return; // nobody took it: the request is dropped
    awaitWindowOpenNote(ours, target);
    auto* web = qobject_cast<WebEngine*>(target);
    if (web && web != this && !fileOpensFile(page_ ? page_->url() : QUrl(), request.requestedUrl()))
        web->adoptNewWindow(request, ours);
    else
        target->openRequested(ours);
}

void WebEngine::adoptNewWindow(QWebEngineNewWindowRequest& request, const NewWindowRequest& ours)
{
    openWithFeatures(ours, QString());
    leanMode_.takeMode();
    standIn_.engineUsed = true;
    if (std::exchange(standIn_.blankPending, false))
        ++loadSerial_; // the adopted page takes the place of an answered blank page
    // The adopted page is live and new, whatever this browser held before: a page at rest
    // (discarded out of sight) is not rebuilt, and the adopted page's load is not taken for
    // that rebuilding, which the program never hears of. Its load raises the usual events.
    rest_ = PageRest::Active;
    revival_.reviving = false;
    standIn_.reviving = false;
    revival_.awaitHello = false;
    standIn_.afterRevive = {};
    revival_.calls.clear();
    request.openIn(page_);
}

void WebEngine::openRequested(const NewWindowRequest& request)
{
    openWithFeatures(request, request.url);
}

} // namespace browser
