// The web tab strip: rebuilding it to a tab count, switching tabs, marking the current tab, and
// the clicks on the strip and on the tab bar that choose a tab.

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/autobrowse/auto_browse.h"
#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_duties.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/picture_panel.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/vb/clock.h"
#include "platform/win/window_calls.h"

#include <optional>

namespace tavrin {

using browsing::kMaxTabs;
using browsing::kTabPicture;
using browsing::num;
using browsing::SetTabButtonValue;
using browsing::StartPagePath;
using browsing::TabBarRedrawHold;
using browsing::TabNumberPictureKey;
using browsing::ZoomBoxText;

namespace {
const QString kCurrentTabPicture = QStringLiteral("a6");

bool isPlainTabPicture(const QString& key)
{
    return key == kTabPicture || key == kCurrentTabPicture;
}
} // namespace

void frmBrowse::RebuildWebTabs()
{
    CoreState& c = core();
    const int remembered = SelectedTabPosition();
    tabmap.fill(0);

    const bool firstLoad = is(c.StartupState, "z") || is(loadsw, "x");
    if (!firstLoad) {
        bool zoomAll = false;
        step([&] { zoomAll = mnusnd(1).Checked(); });
        for (int n = kMaxTabs; n >= 2; --n) {
            if (n <= numtabs)
                continue;
            step([&] {
                if (n <= TabStrip1(0).Tabs().Count())
                    TabStrip1(0).Tabs().Remove(n);
            });
            refnext(n) = 0;
            tabscrollx(n) = 0;
            tabscrolly(n) = 0;
            scrollpend(n).clear();
            if (!zoomAll)
                tabzoom(n).clear();
            FreeTabBrowser(n);
        }
    }

    browsingState().TabButtonsChanged = QStringLiteral("x");
    step([&] { WebTabBar().setButton_Count(numtabs); });
    tabmap[1] = 1;
    RekeyTabsByPosition();

    for (int n = 2; n <= std::min(numtabs, kMaxTabs); ++n) {
        step([&] {
            const QString key = QStringLiteral("web") + num(n);
            if (!TabStrip1(0).Tabs().find(key))
                TabStrip1(0).Tabs().Add(n, key, QStringLiteral("Web") + num(n));
        });
        step([&] {
            forms::Tab& t = TabStrip1(0).Tabs(n);
            t.setImage(kTabPicture);
            t.setToolTipText(t.Caption());
            t.setTag(t.Caption());
            controls::McToolBar& bar = WebTabBar();
            bar.SetButtonValue(n, 3, mainWindow().ImageList1->imageFor(kTabPicture));
            bar.SetButtonValue(n, 1, t.Caption());
            bar.SetButtonValue(n, 6, t.ToolTipText());
            // The picture left of the caption, as on the buttons an add makes: a button the
            // bar has just grown draws it centred over the caption otherwise.
            bar.SetButtonValue(n, 4, 2);
        });
        tabmap[std::size_t(n)] = n;
    }

    if (numtabs < websw) {
        SwitchWebTab(websw, 1);
    } else {
        step([&] { TabStrip1(0).Tabs(remembered).setSelected(true); });
        step([&] { WebTabBar().SetButtonValue(remembered, 5, true); });
    }
}

void frmBrowse::RekeyTabsByPosition()
{
    // Tabs inserted next to the current one keep the key of the browser they got, so keys can
    // stand out of order. The rebuild goes by position: a tab whose key does not name its
    // position is made again under the right key, keeping its caption, so the strip never ends
    // with more tabs than numtabs.
    const int last = std::min(numtabs, kMaxTabs);
    bool inOrder = true;
    step([&] {
        forms::TabCollection& tabs = TabStrip1(0).Tabs();
        for (int n = 2; n <= std::min(last, tabs.Count()); ++n)
            if (tabs(n).Key() != QStringLiteral("web") + num(n))
                inOrder = false;
    });
    if (inOrder)
        return;
    const QString keepTabsw = tabsw;
    tabsw = QStringLiteral("z"); // selections made here are not clicks
    QStringList captions;
    step([&] {
        forms::TabCollection& tabs = TabStrip1(0).Tabs();
        for (int n = 2; n <= std::min(last, tabs.Count()); ++n)
            captions << tabs(n).Caption();
        while (tabs.Count() >= 2)
            tabs.Remove(tabs.Count());
        for (int n = 2; n <= last; ++n) {
            const QString caption =
                n - 2 < captions.size() ? captions[n - 2] : QStringLiteral("Web") + num(n);
            tabs.Add(n, QStringLiteral("web") + num(n), caption);
        }
    });
    tabsw = keepTabsw;
}

void frmBrowse::FreeTabBrowser(int n)
{
    browser::WebBrowser* b = TabBrowser(n);
    if (!b)
        return;
    // The number leaves its tab: nothing of that tab may follow it into the next one.
    bool hasHistory = false;
    step([&] {
        if (b->engine())
            hasHistory = b->engine()->canGoBack() || b->engine()->canGoForward();
    });
    ClearBrowserState(n);
    if (hasHistory) {
        double top = 0, width = 0, height = 0;
        step([&] {
            top = b->Top();
            width = b->Width();
            height = b->Height();
        });
        RecreateTabBrowser(n, top, width, height);
        return;
    }
    step([&] { b->Navigate2(StartPagePath(core().DataFolder)); });
    step([&] {
        if (browser::Document d = b->Document(); !d.isNull())
            d.parentWindow().scrollTo(0, 0);
    });
}

void frmBrowse::SwitchWebTab(int from, int to)
{
    CoreState& c = core();
    if (WindowState() == 1)
        return;

    // Redraw lock.
    bool lock = false;
    if (locksw.isEmpty() && !redrawLockSuppressed(*this)) {
        lock = true;
        step([&] {
            if (mnuaswitch->Checked()) {
                const win::HWND fg = win::GetForegroundWindow();
                bool ours = fg == hWnd();
                for (int i = 0; i < 5; ++i)
                    ours = ours || (fg != 0 && fg == c.TopmostHwnds[std::size_t(i)]);
                lock = ours;
            }
        });
    }
    RedrawLock redraw(*this, "ws", {.when = lock, .order = RedrawLock::Order::ClearDoEventsThaw});

    // The tab bar's buttons change in several steps below (pressed, picture): drawn once.
    std::optional<TabBarRedrawHold> heldBar;
    heldBar.emplace(WebTabBar());

    step([&] { Image1->setVisible(false); });
    step([&] { ProgressBar1(0).setVisible(false); });
    if (AutoIndicatorTimerRuns(*this))
        ResetAddressLabel(*this);

    // Positions to browser numbers.
    int fromBrowser = from;
    int target = 1, targetPos = 1;
    bool targetFound = false;
    for (int k = 1; k <= kMaxTabs; ++k) {
        if (k == from)
            fromBrowser = tabmap[std::size_t(k)];
        if (k > numtabs)
            break;
        if (k == to) {
            target = tabmap[std::size_t(k)];
            targetPos = k;
            targetFound = true;
        }
    }
    if (!targetFound) {
        target = 1;
        targetPos = 1;
    }

    // The browser to hide: the one named, or else the one actually on screen.
    const double screenWidth = forms::Screen().Width();
    double fromLeft = 0;
    bool readable = false;
    if (browser::WebBrowser* b = TabBrowser(fromBrowser)) {
        fromLeft = b->Left();
        readable = true;
    }
    if (!readable || fromLeft > screenWidth) {
        for (int n = 1; n <= kMaxTabs; ++n) {
            browser::WebBrowser* b = TabBrowser(n);
            if (b && b->Left() < screenWidth) {
                fromBrowser = n;
                fromLeft = b->Left();
                readable = true;
            }
        }
    }
    browser::WebBrowser* shown = TabBrowser(target);
    if (verthorz.isEmpty() && shown && readable)
        shown->setLeft(fromLeft);
    HideTabBrowser(num(fromBrowser), num(target));

    websw = target;
    // The tab strip, the address box, the location line and the rest change in this same turn
    // as the page's view: the window draws them in one pass with the page, so the whole window
    // shows the new tab at once, as a person expects of a tab switch.
    FinishWebTabSwitch(target, targetPos, [&] {
        heldBar.reset();
        redraw.release();
    });
}

void frmBrowse::FinishWebTabSwitch(int target, int targetPos, const std::function<void()>& letGo)
{
    browser::WebBrowser* shown = TabBrowser(target);

    // Address box and location line.
    step([&] {
        if (!shown)
            return;
        const QString url = shown->LocationURL();
        Combo1->setText(url);
        const QString title = target == 1 ? GetBrowserTitle(1) : GetTabTitle(target);
        const QString location =
            QStringLiteral("Location: ") + title + QStringLiteral("  --  ") + url;
        Label2->setCaption(location);
        Label2->setToolTipText(location);
    });

    // Tab-number picture of the right-hand toolbar (button 1 of both its forms). A button that
    // already shows it is left alone: setting a picture lays the bar out again.
    browsingVars(*this).TabNumberPicture = TabNumberPictureKey(targetPos);
    for (forms::Toolbar* bar : {&*Toolbar3, &*Toolbar4})
        step([&] {
            forms::ToolbarButton& b = bar->Buttons(1);
            if (b.Image().toString() != browsingVars(*this).TabNumberPicture)
                b.setImage(browsingVars(*this).TabNumberPicture);
        });

    // Progress of the target tab.
    for (int i = 0; i <= 2; ++i) {
        step([&] {
            forms::ProgressBar& bar = ProgressBar1(i);
            bar.setMax(browsingVars(*this).tabpmax(target));
            bar.setValue(browsingVars(*this).tabprog(target));
        });
    }

    ShowCurrentWebTab();
    RebuildBackForwardMenus(websw);
    letGo();
    FocusCurrentBrowser();

    // AutoRefresh button of the current tab.
    step([&] {
        if (!mnutflat->Checked())
            return;
        controls::ucButton* button = XPButton(33);
        if (!button)
            return;
        // The toolbar's Refresh follows too: the loop presses the XP button from it.
        auto toolbarRefresh = [&](int style, int value) {
            step([&] {
                forms::ToolbarButton& b = Toolbar2->Buttons(QStringLiteral("refresh"));
                b.setStyle(style);
                b.setValue(value);
            });
        };
        if (refnext(websw) > 0 && mnubprs->Checked() && !button->Checked()) {
            button->setChecked(true);
            button->setButtonStyle(1);
            toolbarRefresh(forms::tbrCheck, 1);
            mnuautoref->setChecked(true);
        } else if (button->Checked()) {
            button->setChecked(false);
            button->setButtonStyle(0);
            toolbarRefresh(forms::tbrDefault, 0);
            mnuautoref->setChecked(false);
        }
    });

    // The caption goes straight to the new tab's: the page's title before the program's name
    // and the tab's AutoRefresh schedule, as the loop keeps it. Shown alone, the schedule's
    // caption (the profile's title without the page's) stood in the title bar until the loop's
    // next turn put the page's title back, a change of the window's title and a redraw of the
    // window manager's frame twice on every switch.
    UpdateAutoRefreshCaption(*this, websw, false);
    UpdateWindowCaption(*this);
    step([&] { ArrangeStatusIndicators(*this); });
    SetBackForwardButtons(websw);

    // Zoom box: "100%" shows as "1 0 0 %".
    step([&] {
        byp = QStringLiteral("x");
        Combo2(2).setText(ZoomBoxText(tabzoom(websw)));
    });
    byp.clear();
}

void frmBrowse::ShowCurrentWebTab()
{
    FindTabPosition(websw);
    const int p = websw1;

    const QString tip = QStringLiteral("Currently Viewing WEB ") + num(p) +
                        QStringLiteral(" - Click To Alternate Between Web Browsers");
    step([&] { ProgressBar1(0).setToolTipText(tip); });
    step([&] { ProgressBar1(1).setToolTipText(tip); });
    step([&] {
        ProgressBar1(2).setToolTipText(
            tip + QStringLiteral("(Shift=Turn Clock On/Off at Bottom Right or Top Right)"));
    });

    // Picture-button mode without texts: the address row is placed again.
    step([&] {
        if (is(nobutsw, "x") && mnuitxt->Checked() && fullscr.isEmpty())
            PlaceAddressBarImageMode(*this, buttonModeState(*this).lft1.toDouble());
    });

    tabsw = QStringLiteral("z");
    const browsing::TabPictureLookups lookups;
    const bool blinking = AutoIndicatorTimerRuns(*this);
    if (!blinking && isPlainTabPicture(TabPicture(1)))
        SetTabPicture(1, kTabPicture);

    // Every other button up and the current one down. The current button is not released on
    // the way (as a reset of all buttons would), so it is not drawn up and then down again.
    auto selectCurrent = [&] {
        // While the strip is built again (a profile switch) the tab may not be there yet.
        if (p >= 1 && p <= TabStrip1(0).Tabs().Count())
            step([&] { TabStrip1(0).Tabs(p).setSelected(true); });
        for (int i = 1; i <= kMaxTabs; ++i) {
            step([&] {
                controls::McToolBar& bar = WebTabBar();
                if (i > bar.Button_Count())
                    return;
                if (i != p)
                    SetTabButtonValue(bar, i, 5, false);
                SetTabButtonValue(bar, i, 4, 2);
            });
        }
        step([&] { SetTabButtonValue(WebTabBar(), p, 5, true); });
    };
    selectCurrent();

    bool allTabsRefresh = false;
    step([&] { allTabsRefresh = mnuautoref1->Checked(); });
    if (!allTabsRefresh) {
        int count = 0;
        step([&] { count = TabStrip1(0).Tabs().Count(); });
        for (int q = 2; q <= std::min(count, kMaxTabs); ++q)
            if (isPlainTabPicture(TabPicture(q)))
                SetTabPicture(q, kTabPicture);
        selectCurrent();
        if (!(blinking && websw == 1) && isPlainTabPicture(TabPicture(p)))
            SetTabPicture(p, kCurrentTabPicture);
    }

    bool barShown = false;
    step([&] { barShown = mnutbars(3).Checked(); });
    tabsw = barShown ? QStringLiteral("x") : QString();
}

void frmBrowse::HideTabBrowser(const QString& from, const QString& to)
{
    if (!verthorz.isEmpty() || from == to || from.isEmpty())
        return;
    const int n = from.toInt();
    if (n == 0)
        return;
    ParkTabBrowser(n);
}

void frmBrowse::ResetTabButtons()
{
    for (int i = 1; i <= kMaxTabs; ++i) {
        step([&] {
            controls::McToolBar& bar = WebTabBar();
            if (i > bar.Button_Count())
                return;
            SetTabButtonValue(bar, i, 5, false);
            SetTabButtonValue(bar, i, 4, 2);
        });
    }
}

void frmBrowse::WebTabStrip_Click()
{
    if (is(tabsw, "z") || is(loadsw, "x"))
        return;
    const int selected = SelectedTabPosition();
    int t = selected;
    if (is(wbsw1, "x")) {
        t = selected == 1 ? numtabs : selected - 1;
    } else {
        // A user's click clicks; switches made by the start, the layout-cycling tool button, a
        // home navigation or a caller that already sounded stay quiet.
        const CoreState& c = core();
        const bool quiet = is(c.StartupState, "x") || is(c.StartupState, "z") ||
                           is(toolbarState(*this).toolsw1, "x") ||
                           is(browsingState().SuppressHomeNavigation, "x") || is(skipsound, "x");
        if (!quiet)
            step([&] { PlayClickSound(); });
    }

    int current = 0;
    for (int k = 1; k <= kMaxTabs; ++k)
        if (tabmap[std::size_t(k)] == websw)
            current = k;
    if (t == current)
        return;

    RedrawLock lock(*this, "tbs", {.take = RedrawLock::Take::WhenFreeAndAllowed});
    tabsw = QStringLiteral("z");
    SwitchWebTab(current, t);
    bool barShown = false;
    step([&] { barShown = mnutbars(3).Checked(); });
    if (barShown)
        tabsw = QStringLiteral("x");
}

} // namespace tavrin

namespace tavrin {

void frmBrowse::WebTabBar_Click(int ButtonIndex)
{
    // A click on a tab button selects the matching tab; the strip's Click does the switch.
    step([&] { TabStrip1(0).Tabs(ButtonIndex).setSelected(true); });
}

} // namespace tavrin
