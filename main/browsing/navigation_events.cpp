// The navigation events of the tab browsers (WebBrowser1 = browser 1, WebBrowser9(n) = browser
// n): the per-browser state of a load, the status line, the tab title, scroll bars, zoom and the
// hand-over to the visit log, the site icons and the automatic modes.

#include "controls/toolbar/mc_toolbar.h"
#include "main/autobrowse/auto_browse.h"
#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/favorites/tab_groups.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/page_visits.h"
#include "main/profiles/web_blocking.h"
#include "main/windows/popup_window_vars.h"
#include "platform/forms/held_geometry.h"
#include "platform/media/sound.h"
#include "platform/vb/clock.h"

namespace tavrin {

using browsing::num;

namespace {

constexpr std::int64_t kLoadDeadlineMs = 5000;

browser::Document documentOf(browser::WebBrowser* b)
{
    browser::Document d;
    if (b)
        step([&] { d = b->Document(); });
    return d;
}

void setBodyScroll(browser::WebBrowser* b, const QString& value)
{
    step([&] {
        if (browser::Document d = documentOf(b); !d.isNull())
            d.setBodyScroll(value);
    });
}

} // namespace

void frmBrowse::SetStatusLine(const QString& text)
{
    step([&] {
        Label2->setCaption(text);
        Label2->setToolTipText(text);
    });
}

QString frmBrowse::PageTitle(int n)
{
    return n == 1 ? GetBrowserTitle(1) : GetTabTitle(n);
}

void frmBrowse::PlayGoSound()
{
    if (!is(skipsound, "x") && !browsingState().GoSoundPath.isEmpty())
        media::playSound(browsingState().GoSoundPath);
    skipsound = QStringLiteral("x");
}

void frmBrowse::BusyDisplayOn(int n)
{
    step([&] {
        if (!is(butsw, "t"))
            Image1->setVisible(true);
    });
    step([&] {
        if (is(toffsw, "x") && is(fullscr, "x"))
            ProgressBar1(0).setVisible(false);
        else if (!is(offsw, "x") && !is(offsw, "s") && n == websw)
            ProgressBar1(0).setVisible(true);
    });
}

void frmBrowse::ScrollBarStep(int n)
{
    if (is(tabscrollbars(n), "no"))
        setBodyScroll(TabBrowser(n), QStringLiteral("no"));
}

void frmBrowse::ZoomStep(int n)
{
    if (tabzoom(n).isEmpty() || is(browsingState().IE7OrLater, "x"))
        return;
    step([&] {
        if (browser::Document d = documentOf(TabBrowser(n)); !d.isNull())
            d.setBodyZoom(tabzoom(n));
    });
}

void frmBrowse::TabTitleStep(int n)
{
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    forms::Tab* shown = WebTabOf(n);
    if (!shown)
        return; // a parked browser without a tab (see WebTabOf)
    step([&] {
        forms::Tab& tab = *shown;
        const int position = tab.Index();
        QString address;
        step([&] { address = b->LocationURL(); });
        QString text;
        if (address.contains(QLatin1String("/Browsehtm.htm"))) {
            text = QStringLiteral("Web") + num(n);
        } else {
            text = PageTitle(n);
            if (tab.Tag() == text)
                return;
        }
        tab.setTag(text);
        tab.setToolTipText(text);
        step([&] { WebTabBar().SetButtonValue(position, 6, text); });
        FitWebTabCaption(n);
    });
}

void frmBrowse::TabBeforeNavigate2(int n, const QString& URL, bool& Cancel)
{
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    // A blocked address is never requested: the block page follows in its place.
    bool blocked = false;
    step([&] { blocked = CheckWebsiteBlocked(*this, n, PageTitle(n), URL, QString()); });
    if (blocked) {
        Cancel = true;
        return;
    }

    const QString connecting = QStringLiteral("Status: Connecting to ") + URL;
    if (n == 1) {
        step([&] { b->setTabStop(false); });
        tabdown(1) = true;
        tabbusy(1) = true;
        browsingVars(*this).tabnav(1) = true;
        tabdone(1).clear();
        BusyDisplayOn(1);
        if (ReviveClosingWindow())
            return;
        SetStatusLine(connecting);
        NewWindowFirstShow();
        PlayGoSound();
        if (is(browsingState().SuppressHomeNavigation, "x")) {
            xpsw1.clear();
            xpfirst.clear();
        }
        if (is(offsw, "x") && is(scrlsw, "no"))
            setBodyScroll(b, QStringLiteral("no"));
        if (offsw.isEmpty())
            ScrollBarStep(1);
    } else {
        ScrollBarStep(n);
        tabdown(n) = true;
        tabbusy(n) = true;
        browsingVars(*this).tabnav(n) = true;
        tabdone(n).clear();
        step([&] { b->setTabStop(false); });
        PlayGoSound();
        BusyDisplayOn(n);
        if (!QuietStartPageFill(*this, n, *b))
            SetStatusLine(connecting);
    }

    if (!offsw.isEmpty())
        return;
    int readyState = 0;
    step([&] { readyState = b->ReadyState(); });
    if (readyState == 4)
        return;
    forms::Tab* tab = WebTabOf(n);
    if (!tab)
        return; // a parked browser without a tab (see WebTabOf)
    step([&] { tab->setTag(QStringLiteral("Loading.....")); });
    FitWebTabCaption(n);
}

void frmBrowse::TabDownloadBegin(int n)
{
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    HookPageSinks(n, true);
    step([&] { b->setSilent(false); });
    tabdeadline(n) = vb::clock().nowMs() + kLoadDeadlineMs;
    tabdown(n) = true;
    tabdone(n).clear();
    if (n >= 2 && is(poptab(n), "x"))
        step([&] { b->Move(reqleft, reqtop, reqwidth, reqheight); });
}

void frmBrowse::TabNavigateComplete2(int n, const browser::Dispatch&, const QString& URL)
{
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;

    // Redraw the scroll bars of the new document.
    if (n >= 2 || offsw.isEmpty()) {
        step([&] {
            browser::Document d = documentOf(b);
            if (d.isNull())
                return;
            const QString scroll = d.bodyScroll();
            if (scroll.isEmpty() || scroll == QLatin1String("yes")) {
                d.setBodyScroll(QStringLiteral("no"));
                d.setBodyScroll(QStringLiteral("yes"));
            }
        });
    }

    QString address;
    step([&] { address = b->LocationURL(); });
    if (n == 1) {
        HookPageSinks(1, true);
        step([&] { CheckWebsiteBlocked(*this, 1, PageTitle(1), address, QString()); });
        ZoomStep(1);
        tabdeadline(1) = vb::clock().nowMs() + kLoadDeadlineMs;
    } else {
        step([&] { CheckWebsiteBlocked(*this, n, PageTitle(n), address, QString()); });
        tabdeadline(n) = vb::clock().nowMs() + kLoadDeadlineMs;
        ZoomStep(n);
        HookPageSinks(n, true);
    }

    // Back and Forward steps are recorded as such.
    if (is(tabstep(n), "b"))
        RecordTabHistory(QStringLiteral("backupzz") + PageTitle(n), URL, n);
    else if (is(tabstep(n), "f"))
        RecordTabHistory(QStringLiteral("forwardzz") + PageTitle(n), URL, n);
    tabstep(n).clear();

    if (n >= 2 || !is(offsw, "x")) {
        QString documentTitle;
        step([&] { documentTitle = documentOf(b).title(); });
        const QString title = PageTitle(n);
        if ((address.contains(QLatin1String("file://")) &&
             !address.contains(QLatin1String(".htm"))) ||
            documentTitle.isEmpty()) {
            RecordTabHistory(title, address, n);
        } else if (title.contains(QLatin1String("http:")) ||
                   title.contains(QLatin1String("https:"))) {
            tabstep(n) = QStringLiteral("g"); // no real title yet: the loop records it later
        } else {
            RecordTabHistory(title, address, n);
        }
    }

    tabdown(n) = false;

    if ((n >= 2 || offsw.isEmpty()) && tabnavurl(n).isEmpty()) {
        tabnavurl(n) = URL;
        SetTabSiteIcon(n, QString());
    }
    if (n == websw)
        step([&] { Combo1->setText(address); });
    TabTitleStep(n);

    if (n == 1 && is(offsw, "x") && is(scrlsw, "no"))
        setBodyScroll(b, QStringLiteral("no"));
    else if (n >= 2 || offsw.isEmpty())
        ScrollBarStep(n);

    if (is(browsingState().SilentBrowsers, "x"))
        step([&] { b->setSilent(true); });
}

void frmBrowse::TabDownloadComplete(int n)
{
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    QString address;
    step([&] { address = b->LocationURL(); });
    step([&] { CheckWebsiteBlocked(*this, n, PageTitle(n), address, QString()); });
    if (n == 1 && (is(offsw, "x") || is(offsw, "s")) && (is(popwin, "x") || is(popwin, "zz")))
        DetectPopupResize();
    ZoomStep(n);

    int readyState = 0;
    step([&] { readyState = b->ReadyState(); });
    if (readyState == 3 || readyState == 4) {
        if (!address.contains(QLatin1String("Browsehtm")) && (n >= 2 || byp.isEmpty()))
            tabnudge(n) = num(n);
        if (n == 1)
            byp.clear();
    }

    // Nudge the width so that the page lays itself out for the browser's real size. The engine
    // lays a page out at its view's size whenever that changes, so the view itself is left
    // where it is: resized out and back, it would draw itself twice before the page's
    // DocumentComplete (tens of milliseconds on every load).
    if (n >= 2 || offsw.isEmpty()) {
        step([&] {
            const forms::HeldGeometry hold(*b);
            b->setWidth(b->Width() + 10);
            b->setWidth(b->Width() - 10);
        });
    }
    tabdown(n) = false;

    if (n == 1 && is(offsw, "x")) {
        PopupScrollRestore();
        if (is(scrlsw, "no"))
            setBodyScroll(b, QStringLiteral("no"));
    }

    // Restore a saved scroll position.
    if ((n >= 2 || offsw.isEmpty()) && is(scrollpend(n), "x")) {
        if (tabscrollx(n) >= 1 || tabscrolly(n) >= 1) {
            step([&] {
                if (browser::Document d = documentOf(b); !d.isNull())
                    d.parentWindow().scrollTo(tabscrollx(n), tabscrolly(n));
            });
            vb::DoEvents();
        }
        step([&] { readyState = b->ReadyState(); });
        if (readyState == 4)
            scrollpend(n).clear();
    }

    if (n == 1) {
        if (offsw.isEmpty())
            ScrollBarStep(1);
    } else {
        setBodyScroll(b, is(tabscrollbars(n), "no") ? QStringLiteral("no") : QStringLiteral("yes"));
    }

    if (n == 1)
        step([&] {
            if (mnuautoref->Checked())
                StartActivationReturn();
        });
}

void frmBrowse::TabDocumentComplete(int n, const browser::Dispatch& pDisp, const QString& URL)
{
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    HookPageSinks(n, false);
    tabnavurl(n).clear();

    bool topLevel = false;
    step([&] { topLevel = pDisp == b->Object(); });
    if (!topLevel) {
        if (n == 1)
            NewWindowDocumentComplete(false);
        return; // a frame completed
    }

    step([&] { CheckWebsiteBlocked(*this, n, PageTitle(n), URL, QStringLiteral("x")); });
    if (n == 1 && (is(offsw, "x") || is(offsw, "s")) && (is(popwin, "x") || is(popwin, "zz")))
        DetectPopupResize();

    browsingVars(*this).hilighturl(n).clear();
    if (n >= 2) {
        tabbusy(n) = false;
        browsingVars(*this).tabnav(n) = false;
        tabdown(n) = false;
    }
    step([&] { ProgressBar1(0).setVisible(false); });
    step([&] { Image1->setVisible(false); });
    if (n == 1) {
        tabbusy(1) = false;
        browsingVars(*this).tabnav(1) = false;
        tabdown(1) = false;
    }
    skipsound.clear();

    // A popup window opened for AutoBrowse starts it once its first page is there; a window
    // whose list could not be read closes again.
    if (n == 1 && is(oldway, "auto")) {
        oldway.clear();
        ToggleAutoBrowse(*this);
        step([&] {
            forms::ToolbarButton& button = Toolbar5->Buttons(5);
            button.setStyle(forms::tbrCheck);
            button.setValue(1);
        });
        step([&] { SyncXPButtonStates(*this); });
        if (is(oldway, "unload")) {
            forms::Unload(*this);
            return;
        }
    }

    QString remembered;
    if (n == websw) {
        step([&] {
            if (addr.isEmpty())
                addr = Combo1->Text();
            remembered = Combo1->Text();
        });
    }
    websw1 = n;
    if (n >= 2 || offsw.isEmpty())
        SetTabSiteIcon(n, QStringLiteral("x"));
    step([&] { LogVisitedPage(*this); });

    if (n == websw) {
        step([&] {
            Combo1->setText(b->LocationURL());
            if (addr == remembered)
                addr = Combo1->Text();
        });
    }
    if (n == 1)
        browsingState().SuppressHomeNavigation.clear();
    if (n >= 2 || offsw.isEmpty())
        TabTitleStep(n);

    step([&] { b->ExecWB(24, 2); });

    if (!launchsw1.isEmpty())
        step([&] { RestoreGroupScrollPositions(*this, n); });

    if (n == 1) {
        // AutoBrowse auto-scroll of tab 1.
        step([&] {
            if (!mnuauto->Checked() || AutoBrowsePaused(*this))
                return;
            if (is(wscrollsw, "bypass")) {
                Timer10->setInterval(delaytime);
                Timer10->setEnabled(true);
            } else if (is(wscrollsw, "x")) {
                wscrollsw.clear();
                Timer10->setInterval(X);
                Timer10->setEnabled(true);
            }
        });
        step([&] {
            if (mnuauto->Checked())
                StartActivationReturn();
        });
        browsingVars(*this).valsw.clear();
    }

    if (is(poptab(n), "x")) {
        poptab(n) = n == 1 ? QString() : QStringLiteral("e");
        LayoutMainWindow(*this);
    }
    if (is(setfocsw, "setit"))
        FocusCurrentBrowser();
    if (n == 1)
        NewWindowDocumentComplete(true);
}

void frmBrowse::wireTabBrowser(int n)
{
    // WebBrowser9(1) never shows a tab and is never navigated: only the tab browsers are wired.
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    // A tab's pages get no script world of the program's until a command needs one (Search
    // Highlight, Speak: browser::Engine::leaveLeanNow): a page script and its channel in every
    // page cost the renderer about half a megabyte a tab. What the window reads as a load
    // completes (the markup for website blocking, a popup's boxes, the links for the tab's
    // icon) the lean page answers by value by its DocumentComplete.
    // The bars a page asks for the window it opens are noted without that world too.
    if (browser::Engine* e = b->engine()) {
        e->setLeanWindowNotes(true);
        e->setLean(true);
    }
    b->BeforeNavigate2.connect([this, n](browser::Dispatch, QString URL, int, QString, QByteArray,
                                         QString,
                                         bool& Cancel) { TabBeforeNavigate2(n, URL, Cancel); });
    b->DownloadBegin.connect([this, n] { TabDownloadBegin(n); });
    if (n >= 2)
        wireTabNewWindow(n);
    b->NavigateComplete2.connect(
        [this, n](browser::Dispatch d, QString URL) { TabNavigateComplete2(n, d, URL); });
    b->DownloadComplete.connect([this, n] { TabDownloadComplete(n); });
    b->DocumentComplete.connect(
        [this, n](browser::Dispatch d, QString URL) { TabDocumentComplete(n, d, URL); });
    b->StatusTextChange.connect([this, n](QString t) { TabStatusTextChange(n, t); });
    b->TitleChange.connect([this, n](QString t) { TabTitleChange(n, t); });
    b->ProgressChange.connect([this, n](int p, int m) { TabProgressChange(n, p, m); });
    b->NavigateError.connect(
        [this, n](browser::Dispatch d, QString URL, QString Frame, int StatusCode, bool&) {
            BrowserNavigateError(n, d, URL, Frame, StatusCode);
        });
    b->CommandStateChange.connect([this, n](int c, bool e) { TabCommandStateChange(n, c, e); });
}

} // namespace tavrin
