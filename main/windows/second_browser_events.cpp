// The navigation events of the second browser WebBrowser2 (split screen and favorites area). They
// follow the tab browsers' handlers with the second browser's own state, and one thing of their
// own: on a search engine's result page, a result link that leaves the engine's site opens in the
// current web tab while the second browser keeps the result list.

#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/profiles/page_visits.h"
#include "main/profiles/web_blocking.h"
#include "main/windows/popup_window_vars.h"
#include "main/windows/window_chrome.h"
#include "platform/forms/held_geometry.h"
#include "platform/media/sound.h"
#include "platform/vb/clock.h"

#include <QTime>

namespace tavrin {

namespace {

constexpr int kLoadGraceSeconds = 5;
constexpr std::int64_t kLoadGraceMs = kLoadGraceSeconds * 1000;

browser::Document secondDocument(frmBrowse& f)
{
    browser::Document d;
    step([&] { d = f.WebBrowser2->Document(); });
    return d;
}

void scrollBarsOff(frmBrowse& f)
{
    if (!is(f.scrlsw, "no"))
        return;
    step([&] {
        if (browser::Document d = secondDocument(f); !d.isNull())
            d.setBodyScroll(QStringLiteral("no"));
    });
}

void zoomStep(frmBrowse& f)
{
    if (f.tabzoom(0).isEmpty() || is(f.browsingState().IE7OrLater, "x"))
        return;
    step([&] {
        if (browser::Document d = secondDocument(f); !d.isNull())
            d.setBodyZoom(f.tabzoom(0));
    });
}

QString secondAddress(frmBrowse& f)
{
    QString address;
    step([&] { address = f.WebBrowser2->LocationURL(); });
    return address;
}

// The load watch of the popup-window timer reads both: the time of day shown and the monotonic
// deadline it really compares.
void armLoadWatch(frmBrowse& f)
{
    popupVars(f).nav2tim =
        QTime::currentTime().addSecs(kLoadGraceSeconds).toString(QStringLiteral("HH:mm:ss"));
    popupVars(f).Nav2Deadline = vb::clock().nowMs() + kLoadGraceMs;
}

} // namespace

void frmBrowse::SecondBrowserBeforeNavigate2(const QString& URL, bool& Cancel)
{
    step([&] { RedirectSideSearchResult(URL); });
    if (is(launchsw, "x")) {
        // The result link went to the current tab: the result page stays.
        launchsw.clear();
        Cancel = true;
        return;
    }
    launchsw = QStringLiteral("z");
    bool blocked = false;
    step([&] { blocked = CheckWebsiteBlocked(*this, 0, GetBrowserTitle(0), URL, QString()); });
    if (blocked) {
        Cancel = true;
        return;
    }
    step([&] { WebBrowser2->setTabStop(false); });
    const QString& state = core().StartupState;
    if (state == QLatin1String("x") || state == QLatin1String("z"))
        skipsound = QStringLiteral("x");
    PlayGoSound();
    stopsw5.clear();
    SetStatusLine(QStringLiteral("Status: Connecting to ") + URL);
    scrollBarsOff(*this);
}

void frmBrowse::SecondBrowserDownloadBegin()
{
    HookPageSinks(0, true);
    step([&] { WebBrowser2->setSilent(false); });
    armLoadWatch(*this);
    stopsw5.clear();
}

void frmBrowse::SecondBrowserNavigateComplete2(const QString&)
{
    step([&] {
        browser::Document d = secondDocument(*this);
        if (d.isNull())
            return;
        const QString scroll = d.bodyScroll();
        if (scroll.isEmpty() || scroll == QLatin1String("yes")) {
            d.setBodyScroll(QStringLiteral("no"));
            d.setBodyScroll(QStringLiteral("yes"));
        }
    });
    HookPageSinks(0, true);
    zoomStep(*this);
    const QString address = secondAddress(*this);
    step([&] { CheckWebsiteBlocked(*this, 0, GetBrowserTitle(0), address, QString()); });
    armLoadWatch(*this);
    step([&] { Combo2(0).setText(address); });
    scrollBarsOff(*this);
    if (is(browsingState().SilentBrowsers, "x"))
        step([&] { WebBrowser2->setSilent(true); });
}

void frmBrowse::SecondBrowserDownloadComplete()
{
    const QString address = secondAddress(*this);
    step([&] { CheckWebsiteBlocked(*this, 0, GetBrowserTitle(0), address, QString()); });
    zoomStep(*this);
    int readyState = -1;
    step([&] { readyState = WebBrowser2->ReadyState(); });
    if ((readyState == 3 || readyState == 4) && !address.contains(QLatin1String("Browsehtm")))
        tabnudge(0) = QStringLiteral("0");
    {
        // The engine lays the page out at its view's size already: the Width steps out and back
        // without resizing the view, which would draw itself twice.
        const forms::HeldGeometry hold(*WebBrowser2);
        NudgeBrowserWidth(&*WebBrowser2);
    }
    if (is(scrollsw, "x")) {
        if (rpress > 0 || tpress > 0) {
            step([&] {
                if (browser::Document d = secondDocument(*this); !d.isNull())
                    d.parentWindow().scrollTo(rpress, tpress);
            });
            vb::DoEvents();
        }
        readyState = -1;
        step([&] { readyState = WebBrowser2->ReadyState(); });
        if (readyState == 4 || readyState < 0)
            scrollsw.clear();
    }
    scrollBarsOff(*this);
}

void frmBrowse::SecondBrowserDocumentComplete(const browser::Dispatch& pDisp, const QString& URL)
{
    HookPageSinks(0, false);
    bool topLevel = false;
    step([&] { topLevel = pDisp == WebBrowser2->Object(); });
    if (!topLevel)
        return;
    step([&] { CheckWebsiteBlocked(*this, 0, GetBrowserTitle(0), URL, QStringLiteral("x")); });
    const QString keep = srchsw;
    srchsw = QStringLiteral("2");
    step([&] { LogVisitedPage(*this); });
    srchsw = keep;
    step([&] { Combo2(0).setText(secondAddress(*this)); });
    step([&] { ProgressBar1(3).setValue(0); });
    step([&] { WebBrowser2->ExecWB(24, 2); });
    if (is(setfocsw, "setit")) {
        step([&] { WebBrowser2->SetFocus(); });
        step([&] {
            if (browser::Document d = secondDocument(*this); !d.isNull())
                d.focus();
        });
    }
    if (is(launchsw, "z"))
        launchsw.clear();
}

void WireSecondBrowser(frmBrowse& f)
{
    f.WebBrowser2->BeforeNavigate2.connect(
        [&f](browser::Dispatch, QString URL, int, QString, QByteArray, QString, bool& Cancel) {
            f.SecondBrowserBeforeNavigate2(URL, Cancel);
        });
    f.WebBrowser2->DownloadBegin.connect([&f] { f.SecondBrowserDownloadBegin(); });
    f.WebBrowser2->NavigateComplete2.connect(
        [&f](browser::Dispatch, QString URL) { f.SecondBrowserNavigateComplete2(URL); });
    f.WebBrowser2->DownloadComplete.connect([&f] { f.SecondBrowserDownloadComplete(); });
    f.WebBrowser2->DocumentComplete.connect([&f](browser::Dispatch pDisp, QString URL) {
        f.SecondBrowserDocumentComplete(pDisp, URL);
    });
}

} // namespace tavrin
