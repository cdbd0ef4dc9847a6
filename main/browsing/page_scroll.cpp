// Scroll capture: the window sinks record each page's scroll position, so that a reload brings
// the page back where the user left it (the DownloadComplete handlers scroll it back). Tab 1's
// handler also tells AutoBrowse's auto-scroll when a page has stopped moving.

#include <limits>

#include "main/browsing/browsing_util.h"
#include "main/core/frm_browse.h"

namespace tavrin {

using browsing::kMaxTabs;

namespace {

struct ScrollPosition {
    int x = 0;
    int y = 0;
};

// scrollLeft and scrollTop of the body, or of the document element where the body reports 0.
ScrollPosition readScroll(browser::WebBrowser* b)
{
    ScrollPosition p;
    step([&] {
        const browser::Document d = b->Document();
        if (d.isNull())
            return;
        const browser::ElementBox body = d.body();
        const browser::ElementBox root = d.documentElement();
        p.x = body.scrollLeft != 0 ? body.scrollLeft : root.scrollLeft;
        p.y = body.scrollTop != 0 ? body.scrollTop : root.scrollTop;
    });
    return p;
}

// The saved positions are 16-bit: a larger offset leaves the value saved before.
void store16(int& slot, int value)
{
    if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
        slot = value;
}

} // namespace

void frmBrowse::objWind_onscroll(int N)
{
    if (N == 1) {
        objWind1_onscroll();
        return;
    }
    browser::WebBrowser* b = TabBrowser(N);
    if (!b || N < 2 || N > kMaxTabs)
        return;
    bool busy = true;
    if (!vb::resumeNext([&] { busy = b->Busy(); }))
        return;
    if (is(scrollpend(N), "x") || busy)
        return;
    const ScrollPosition p = readScroll(b);
    store16(tabscrollx(N), p.x);
    store16(tabscrolly(N), p.y);
}

void frmBrowse::objwind2a_onscroll()
{
    bool busy = true;
    if (!vb::resumeNext([&] { busy = WebBrowser2->Busy(); }))
        return;
    if (is(scrollsw, "x") || busy)
        return;
    const ScrollPosition p = readScroll(&*WebBrowser2);
    store16(rpress, p.x);
    store16(tpress, p.y);
}

void frmBrowse::objWind1_onscroll()
{
    bool autoBrowse = false;
    step([&] { autoBrowse = mnuauto->Checked(); });

    // AutoBrowse gate: during AutoBrowse only the auto-scroll's own checks pass, and a page
    // that scrolls without end detection is never tested.
    if ((autoBrowse && scrollycheck.isEmpty()) || is(wscrollsw, "bypass"))
        return;
    if (is(wsc1, "x") || is(wsc1, "z"))
        wsc2 = QStringLiteral("x");
    wscrollsw1 = QStringLiteral("x");
    wscrollcheck = QStringLiteral("x");

    bool busy = true;
    int readyState = 0;
    if (!vb::resumeNext([&] {
            busy = WebBrowser1->Busy();
            readyState = WebBrowser1->ReadyState();
        }))
        return;
    if (!autoBrowse && (is(scrollsw, "x") || is(scrollpend(1), "x") || busy))
        return;

    const ScrollPosition p = readScroll(&*WebBrowser1);

    // The end of an auto-scrolled page: the sixth check in a row that finds it unmoved.
    const bool stalled = (!busy || readyState == browser::READYSTATE_COMPLETE) &&
                         is(scrollycheck, "x") && p.y == scrolly;
    if (stalled && scrolly != 0) {
        if (++scrollStallCount > 5) {
            scrollStallCount = 0;
            wscrollcheck.clear();
        }
        return;
    }
    if (stalled)
        wscrollsw1.clear(); // a page at its top that does not move never ends
    scrollStallCount = 0;
    scrolly = p.y;
    if (autoBrowse)
        return;
    if (is(offsw, "x")) {
        store16(rpress, p.x);
        store16(tpress, p.y);
    } else {
        store16(tabscrollx(1), p.x);
        store16(tabscrolly(1), p.y);
    }
}

} // namespace tavrin
