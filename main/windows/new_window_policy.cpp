// A page asks its browser for a new window (window.open, a link with a target, or "open in new
// window" from its context menu). Every browser of the window answers by handing out the
// browser that is to receive the page: the hidden sink (the request is stopped and logged), a
// tab of this window, or the WebBrowser1 of a new window. The Cancel argument is never set.

#include "main/browsing/browsing_util.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "platform/media/sound.h"

namespace tavrin {

using browsing::kHiddenPopupSink;
using browsing::kMaxTabs;

namespace {

// Whether a tab of the strip still shows no page (the add-tab routine's reuse mode takes it).
bool hasFreshTab(frmBrowse& f)
{
    for (int q = 1; q <= f.numtabs; ++q) {
        bool fresh = false;
        step([&] { fresh = browsing::isFreshTag(f.TabStrip1(0).Tabs(q).Tag()); });
        if (fresh)
            return true;
    }
    return false;
}

// The rectangle of the requesting browser: a request that opens in a tab starts there.
void takeRequesterRectangle(frmBrowse& f, browser::WebBrowser* b)
{
    if (!b)
        return;
    step([&] {
        f.reqtop = std::round(b->Top());
        f.reqleft = std::round(b->Left());
        f.reqwidth = std::round(b->Width());
        f.reqheight = std::round(b->Height());
    });
}

} // namespace

void frmBrowse::WebBrowser8_NewWindow2(browser::Dispatch& ppDisp)
{
    HookPageSinks(kHiddenPopupSink, false);
    step([&] {
        WebBrowser8->setRegisterAsBrowser(true);
        WebBrowser8->setRegisterAsDropTarget(false);
    });
    step([&] { ppDisp = WebBrowser8->Object(); });
    step([&] { WebBrowser8->setVisible(false); });
}

void frmBrowse::StopNewWindowRequest(browser::Dispatch& ppDisp)
{
    core().NewWindowFrontState = QStringLiteral("x");
    WebBrowser8_NewWindow2(ppDisp);
    if (checkedLoadingFormAsStep(mnusnd, 0))
        return; // sounds off
    step([&] { media::playSound(session.profiles.PopupStopSoundPath); });
    skipsound = QStringLiteral("x");
}

void frmBrowse::WebBrowser1_NewWindow2(browser::Dispatch& ppDisp)
{
    if (is(lbyp, "zz") && is(opentab, "x") && offsw.isEmpty()) {
        OpenNewWindowRequest(ppDisp);
        return;
    }
    if (is(lbyp, "zz"))
        lbyp.clear();
    bool running = false;
    step([&] { running = mnuauto->Checked() || refnext(1) > 0; });
    if (running && checkedLoadingFormAsStep(mnus2, 0)) {
        StopNewWindowRequest(ppDisp);
        return;
    }
    if (checkedLoadingFormAsStep(mnus2, 6) && offsw.isEmpty())
        takeRequesterRectangle(*this, &*WebBrowser1);
    OpenNewWindowRequest(ppDisp);
}

void frmBrowse::WebBrowser9_NewWindow2(int Index, browser::Dispatch& ppDisp)
{
    // Element 0 only shows the busy picture.
    if (Index == 0)
        return;
    if (refnext(Index) > 0 && checkedLoadingFormAsStep(mnus2, 0)) {
        StopNewWindowRequest(ppDisp);
        return;
    }
    if (checkedLoadingFormAsStep(mnus2, 6) && offsw.isEmpty())
        takeRequesterRectangle(*this, WebBrowser9.find(Index));
    OpenNewWindowRequest(ppDisp);
}

void frmBrowse::WebBrowser2_NewWindow2(browser::Dispatch& ppDisp)
{
    if ((wb2rf || refnext(0) > 0) && checkedLoadingFormAsStep(mnus2, 0)) {
        StopNewWindowRequest(ppDisp);
        return;
    }
    if (checkedLoadingFormAsStep(mnus2, 6) && offsw.isEmpty())
        takeRequesterRectangle(*this, &*WebBrowser2);
    OpenNewWindowRequest(ppDisp);
}

void frmBrowse::OpenNewWindowRequest(browser::Dispatch& ppDisp)
{
    CoreState& c = core();
    // A. Right after the page's context menu with "Open New Window in a New Tab": a tab that still
    // shows no page is reused before one is added.
    if (is(lbyp, "zz") && is(opentab, "x") && offsw.isEmpty()) {
        lbyp.clear();
        // Twenty tabs and none fresh: the request gets a window of its own, never a tab that
        // already shows a page, and the user is not told off for a full strip.
        if (numtabs >= kMaxTabs && !hasFreshTab(*this)) {
            OpenRequestedWindow(ppDisp);
            return;
        }
        opensw = QStringLiteral("x");
        numtabs1 = 0;
        // An ordinary add: it switches to the tab and finishes (captions, tiling, the redraw
        // lock) before the request is answered with the tab's browser.
        const int tabsBefore = numtabs;
        step([&] { AddRemoveWebTab(0); });
        opensw.clear();
        if (browser::WebBrowser* b = numtabs1 >= 1 ? TabBrowser(numtabs1) : nullptr)
            step([&] { ppDisp = b->Object(); });
        else if (numtabs == tabsBefore)
            OpenRequestedWindow(ppDisp); // no tab came of it: a window rather than nothing
        return;
    }

    lbyp.clear();
    c.NewWindowFrontState = QStringLiteral("z");
    c.BringOpenerToFront.clear();
    c.OpenerHwnd = 0;
    if (offsw.isEmpty())
        c.OpenerHwnd = hWnd();

    // B. Stop always.
    if ((mnus1->Checked()) || is(c.StopPopupsAlways, "x")) {
        StopNewWindowRequest(ppDisp);
        return;
    }

    // C. In a tab of this window (only main and full windows have tabs for it).
    if (checkedLoadingFormAsStep(mnus2, 6) && offsw.isEmpty() && numtabs < kMaxTabs) {
        if (checkedLoadingFormAsStep(mnus2, 8))
            nexttabsw = QStringLiteral("x");
        numtabs1 = 0;
        step([&] { AddRemoveWebTab(0); });
        nexttabsw.clear();
        if (numtabs1 == 1) {
            poptab(1) = QStringLiteral("x");
            step([&] { ppDisp = WebBrowser1->Object(); });
            return;
        }
        if (browser::WebBrowser* b = numtabs1 >= 2 ? TabBrowser(numtabs1) : nullptr) {
            poptab(numtabs1) = QStringLiteral("x");
            step([&] { b->setRegisterAsBrowser(true); });
            step([&] { ppDisp = b->Object(); });
            return;
        }
        // No tab could be added: a window of its own instead (below).
    }

    // D. A new popup or full window.
    OpenRequestedWindow(ppDisp);
}

void frmBrowse::wireTabNewWindow(int n)
{
    if (browser::WebBrowser* b = WebBrowser9.find(n))
        b->NewWindow2.connect(
            [this, n](browser::Dispatch& ppDisp, bool&) { WebBrowser9_NewWindow2(n, ppDisp); });
    wireTabWindowRequests(n);
}

} // namespace tavrin
