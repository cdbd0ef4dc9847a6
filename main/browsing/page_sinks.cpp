// The page event sinks: each browser's document and window are bound to a sink pair that hears
// what the user does in the page (mouse down and up, double click, context menu, mouse moves)
// and what the page does (script errors, resizing, scrolling). The handlers only set flags; the
// user-interface loop acts on them later.

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/held_geometry.h"
#include "platform/vb/activity.h"

namespace tavrin {

using browsing::kHiddenPopupSink;
using browsing::kMaxTabs;
using browsing::num;

namespace {

void bindPair(browser::WebBrowser* b, browser::DocumentSink& doc, browser::WindowSink& win)
{
    if (!b)
        return;
    // A browser without an HTML document leaves the pair as it was.
    browser::Document d;
    step([&] { d = b->Document(); });
    if (d.isNull())
        return;
    doc.bind(d);
    win.bind(d.parentWindow());
}

} // namespace

browser::WebBrowser* frmBrowse::SinkBrowser(int n)
{
    if (n == kHiddenPopupSink)
        return &*WebBrowser8;
    return BrowserOf(n);
}

void frmBrowse::HookPageSinks(int n, bool activePair)
{
    browser::WebBrowser* b = SinkBrowser(n);
    if (!b)
        return;
    if (activePair) {
        browsingVars(*this).objDoc.unbind();
        browsingVars(*this).objWind.unbind();
        bindPair(b, browsingVars(*this).objDoc, browsingVars(*this).objWind);
    }
    if (n >= 1 && n <= kMaxTabs)
        bindPair(b, browsingVars(*this).objDocN[std::size_t(n)],
                 browsingVars(*this).objWindN[std::size_t(n)]);
    else if (n == 0)
        bindPair(b, browsingVars(*this).objdoc2a, browsingVars(*this).objwind2a);
    else if (n == kHiddenPopupSink)
        bindPair(b, browsingVars(*this).objdoc8a, browsingVars(*this).objwind8a);
}

bool frmBrowse::PageContextMenu()
{
    // Only a menu asked for by a mouse click in a tab page opens; the menu key alone gets none.
    if (is(lbyp, "rc")) {
        lbyp = QStringLiteral("zz");
        return true;
    }
    return false;
}

void frmBrowse::PageMouseDown(int N)
{
    lbyp = QStringLiteral("rc");
    if (verthorz.isEmpty() || !vertbyp.isEmpty())
        return;
    const int selected = SelectedTabPosition();
    if (selected >= 1 && selected <= kMaxTabs && tabmap[std::size_t(selected)] == N)
        return;
    wsw1 = N; // the loop switches a little later, not during the click
    // The page's report may come after the click's own input has woken the loop.
    vb::noteActivity();
}

bool frmBrowse::PageDoubleClick()
{
    // A double click ends tiling; only then is the page's own double click (word selection and
    // the like) cancelled.
    if (verthorz.isEmpty())
        return true;
    EndTiling();
    return false;
}

void frmBrowse::EndTiling()
{
    verthorz.clear();
    LayoutMainWindow(*this);
}

bool frmBrowse::PageScriptError()
{
    // Handled here: the control shows no script-error message of its own, the loop a notice.
    scer = QStringLiteral("x");
    // A page's error comes with no input: the loop is woken for its notice.
    vb::noteActivity();
    return true;
}

void frmBrowse::NudgeBrowserWidth(browser::WebBrowser* b)
{
    if (!b)
        return;
    step([&] { b->setWidth(b->Width() + 10); });
    step([&] { b->setWidth(b->Width() - 10); });
}

void frmBrowse::PageResized(int N)
{
    // The nudge that answers a page's resize steps the Width out and back under a hold: the
    // engine has laid the page out at its view's size already, and each step would resize the
    // view, which draws itself anew, and bring the page's resize back twice more. The popup
    // fitting's nudge after a load (popup_timer.cpp) stays a real one: that page resize is what
    // runs the fitting.
    auto heldNudge = [this](browser::WebBrowser* b) {
        if (!b)
            return;
        const forms::HeldGeometry hold(*b);
        NudgeBrowserWidth(b);
    };
    if (N == 1) {
        PopupPageResized();
        if (tabnudge(1) != QLatin1String("1")) {
            browsingVars(*this).tab1ResizeCount = 0;
            return;
        }
        ++browsingVars(*this).tab1ResizeCount;
        int readyState = 0;
        step([&] { readyState = WebBrowser1->ReadyState(); });
        if (browsingVars(*this).tab1ResizeCount <= 2 &&
            readyState != browser::READYSTATE_COMPLETE) {
            if (resizesw.isEmpty())
                heldNudge(&*WebBrowser1);
            if (is(offsw, "x") && resizesw.isEmpty())
                LayoutMainWindow(*this);
        }
        if (browsingVars(*this).tab1ResizeCount == 3)
            browsingVars(*this).tab1ResizeCount = 0;
        tabnudge(1).clear();
        return;
    }
    if (tabnudge(N) != num(N))
        return;
    heldNudge(BrowserOf(N));
    tabnudge(N).clear();
}

void frmBrowse::wirePageSinks()
{
    browsingVars(*this).objDoc.handlers.onmousedown = [this] { msedwn = QStringLiteral("x"); };
    browsingVars(*this).objDoc.handlers.onmouseup = [this] { msedwn = QStringLiteral("z"); };
    browsingVars(*this).objWind.handlers.onerror = [this](const QString&, const QString&, int) {
        return PageScriptError();
    };
    for (int N = 1; N <= kMaxTabs; ++N) {
        browser::DocumentSink& doc = browsingVars(*this).objDocN[std::size_t(N)];
        doc.handlers.oncontextmenu = [this] { return PageContextMenu(); };
        doc.handlers.ondblclick = [this] { return PageDoubleClick(); };
        doc.handlers.onmousedown = [this, N] { PageMouseDown(N); };
        doc.handlers.onmousemove = [this, N] { PageMouseMove(N); };
        browser::WindowSink& win = browsingVars(*this).objWindN[std::size_t(N)];
        win.handlers.onerror = [this](const QString&, const QString&, int) {
            return PageScriptError();
        };
        win.handlers.onresize = [this, N] { PageResized(N); };
        win.handlers.onscroll = [this, N] { objWind_onscroll(N); };
    }
    browsingVars(*this).objdoc2a.handlers.oncontextmenu = [this] { return PageContextMenu(); };
    browsingVars(*this).objdoc2a.handlers.onmousemove = [this] { PageMouseMove(0); };
    browsingVars(*this).objwind2a.handlers.onerror = [this](const QString&, const QString&, int) {
        return PageScriptError();
    };
    browsingVars(*this).objwind2a.handlers.onresize = [this] { PageResized(0); };
    browsingVars(*this).objwind2a.handlers.onscroll = [this] { objwind2a_onscroll(); };
    browsingVars(*this).objwind8a.handlers.onerror = [this](const QString&, const QString&, int) {
        return PageScriptError();
    };

    // The hidden popup sink binds its pair on its own downloads and navigations (the second
    // browser's own handlers bind its pair at their places).
    WebBrowser8->DownloadBegin.connect([this] { HookPageSinks(kHiddenPopupSink, true); });
    WebBrowser8->NavigateComplete2.connect(
        [this](browser::Dispatch, QString) { HookPageSinks(kHiddenPopupSink, true); });
    WebBrowser8->DocumentComplete.connect(
        [this](browser::Dispatch, QString) { HookPageSinks(kHiddenPopupSink, false); });
}

} // namespace tavrin
