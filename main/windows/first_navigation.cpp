// A further window is made, loaded and filled by its opener, but stays hidden until its first
// navigation. Tab 1's navigation events then set it up (taking the profile, then the opener's
// hand-over, which wins), show it, bring it to the front at its first completion and give the
// page the focus.

#include "controls/common/theme_state.h"
#include "main/autobrowse/auto_browse.h"
#include "main/browsing/browsing_util.h"
#include "main/colours/colours_members.h"
#include "main/core/core_state.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/layout/laid_out.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_loader.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/toolbar_state.h"
#include "main/windows/new_window_state.h"
#include "main/windows/popup_window_vars.h"
#include "platform/browser/page_shown_ahead.h"
#include "platform/forms/screen.h"
#include "platform/vb/clock.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using browsing::kMaxTabs;
using browsing::kOffScreenLeft;
using browsing::num;

namespace {

void click(forms::Menu& m)
{
    step([&] { m.Click.raise(); });
}

// The twelve commands of the popup toolbar's drop-down button.
const char* const kPopupMenu[] = {
    "AutoRefresh On/Off",      "AutoBrowse On/Off", "Select/Start AutoBrowse List",
    "TitleBarOn/Off",          "ToolBar On/Off",    "StatusBar On/Off",
    "All Bars On/Off",         "ScrollBars On/Off", "Resizable On/Off",
    "Find (On This Web Page)", "Print Web Page",    "Save as BrowserInBrowser (BIB)"};

} // namespace

void frmBrowse::InitNewBrowserWindow()
{
    TavrinSession& s = session;
    NewWindowState& h = s.newWindows;
    if (!is(loadsw, "x"))
        return;
    skipresize = QStringLiteral("b");
    const bool splitPending = is(s.layout.SplitSecondPending, "x");
    if (splitPending) {
        step([&] { Hide(); });
        nores = QStringLiteral("x");
    }
    step([&] {
        setWindowState(is(s.profiles.NewWindowMaximized, "x") && !mnu2b->Checked() &&
                               offsw.isEmpty()
                           ? forms::vbMaximized
                           : forms::vbNormal);
    });
    window2 = QStringLiteral("x");

    // The opener's menu checks.
    if (is(h.OpenerTextOnRight, "x"))
        step([&] { mnutrgt(3).setChecked(true); });
    h.OpenerTextOnRight.clear();
    if (is(h.OpenerImagesSwitch, "x"))
        step([&] {
            if (forms::Menu* m = buttonModeState(*this).mnuisw)
                m->setChecked(true);
        });
    h.OpenerImagesSwitch.clear();
    if (is(h.OpenerPicturesOff, "x")) {
        imoffsw = QStringLiteral("x");
        step([&] { colours().mnuimoff->setChecked(true); });
    }
    h.OpenerPicturesOff.clear();
    if (is(h.OpenerMenuBar, "x")) {
        step([&] { mnutbars(1).setChecked(false); });
        step([&] { mnutbars(1).Click.raise(); });
    }
    h.OpenerMenuBar.clear();
    if (is(h.OpenerImagesInset, "x")) {
        step([&] { mnubins->setChecked(false); });
        step([&] { mnubins->Click.raise(); });
    }
    h.OpenerImagesInset.clear();
    if (is(h.OpenerToolbarOnRight, "x")) {
        step([&] { mnutbars(2).setChecked(false); });
        step([&] { mnutbars(2).Click.raise(); });
    }
    h.OpenerToolbarOnRight.clear();
    if (is(h.OpenerTextOff, "x"))
        step([&] { mnuitxt->setChecked(true); });
    h.OpenerTextOff.clear();
    if (!is(h.OpenerButtonsStayPressed, "x"))
        mnubprs->setChecked(false);
    h.OpenerButtonsStayPressed.clear();
    if (is(h.OpenerClock, "x")) {
        step([&] { mnuclock->setChecked(false); });
        step([&] { mnuclock->Click.raise(); });
    }
    h.OpenerClock.clear();

    nobutsw = h.OpenerNobutsw;
    thinsw = h.OpenerThinsw;
    butsw = h.OpenerButsw;
    toffsw = h.OpenerToffsw;
    hidesw = h.OpenerHidesw;
    favsw2 = h.OpenerFavsw;
    barsw = h.OpenerBarsw;
    highsw = h.OpenerHighsw;
    capt = h.OpenerTitle;

    if (!mnutbars(2).Checked()) {
        step([&] { Toolbar3->setVisible(false); });
        step([&] { Toolbar4->setVisible(false); });
    }

    // What belongs to the first main window only.
    step([&] {
        if (forms::Menu* m = toolbarState(*this).mnupopup)
            m->setEnabled(false);
    });
    ColoursMembers& c = colours();
    for (forms::Menu* m :
         {&*c.mnutset,   &*c.mnutchange, &*c.mnucprg,  &*c.mnufprg,  &*c.mnucadd,  &*c.mnutadd,
          &*c.mnuflb,    &*c.mnudef,     &*c.mnudef1,  &*c.mnudef2,  &*c.mnudef3,  &*c.mnudef4,
          &*mnuprofiles, &*mnuswitch,    &*mnuabld,    &*c.mnuabld2, &*c.mnuabld1, &*c.mnubclk,
          &*c.mnufclk,   &*c.mnudclk,    &*c.mnurands, &*mnurandr,   &*c.mnuranda, &*c.mnurandst,
          &*mnuscrsav,   &*c.mnuwinxp})
        step([&] { m->setEnabled(false); });
    auto disableItems = [](forms::ControlArray<forms::Menu>& a, std::initializer_list<int> items) {
        for (int i : items)
            step([&] {
                if (a.Exists(i))
                    a(i).setEnabled(false);
            });
    };
    disableItems(mnuchange, {0, 1});
    disableItems(mnusnd, {0});
    disableItems(mnuflf, {0, 1, 2, 3, 4});
    disableItems(mnutchange1, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    disableItems(mnuwoff, {3});
    step([&] { imgdef(11).setEnabled(false); });

    // Button mode.
    loadsw.clear();
    if (is(nobutsw, "x")) {
        nobutsw.clear();
        mnubut->setChecked(false);
        click(*mnubut);
        butsw.clear();
    } else if (is(butsw, "s")) {
        mnubut->setChecked(false);
        click(*mnubut);
        click(*mnusquare);
    } else if (is(butsw, "t")) {
        click(*mnutool1);
    }

    step([&] { mnutbars(0).setChecked(true); });
    if (is(toffsw, "x") && !is(offsw, "s") && !is(offsw, "x")) {
        loadsw = QStringLiteral("e");
        step([&] { mnutbars(0).Click.raise(); });
    }

    if (is(h.OpenerAlternatePointer, "x")) {
        step([&] { mnufarw->setChecked(false); });
        step([&] { mnufarw->Click.raise(); });
    }
    h.OpenerAlternatePointer.clear();

    loadsw.clear();
    unloadsw = QStringLiteral("x");
    if (is(s.profiles.WallpaperOn, "x"))
        step([&] { LayoutMainWindow(*this); });

    if (splitPending) {
        mnu2b->setChecked(false);
        step([&] { ToggleSplitScreen(*this); });
        s.layout.SplitSecondPending.clear();
    }

    skipresize.clear();
    if (mnurand->Checked()) {
        for (forms::Toolbar* t : {&*Toolbar1, &*Toolbar2, &*Toolbar3, &*Toolbar4})
            step([&] {
                forms::ToolbarButton& b = t->Buttons(QStringLiteral("color"));
                b.setStyle(forms::tbrCheck);
                b.setValue(forms::tbrPressed);
            });
    }

    // Hidden until its first page is under way; the set-up shows it.
    step([&] { Hide(); });

    step([&] { WriteStartPage(core().DataFolder); });
    MakeBrowserCurrent(1);
    if (is(offsw, "s")) {
        step([&] { WebBrowser2->setVisible(false); });
        for (int n = 2; n <= kMaxTabs; ++n)
            if (browser::WebBrowser* b = WebBrowser9.find(n))
                step([&] { b->setVisible(false); });
    } else {
        // Parked now; the start page follows the window's first page (start_page_fill.cpp).
        const double offScreen = forms::Screen().Width() + kOffScreenLeft;
        popupVars(*this).StartPagesToFill.clear();
        for (int n = 2; n <= kMaxTabs; ++n)
            if (browser::WebBrowser* b = WebBrowser9.find(n)) {
                step([&] { b->setLeft(offScreen); });
                popupVars(*this).StartPagesToFill.push_back(n);
            }
        vb::callLater(kStartPageFillFallbackMs, hostWidget(), [this] { FillParkedStartPages(); });
    }
}

bool frmBrowse::ReviveClosingWindow()
{
    CoreState& c = core();
    // Only a further window waits in a deferred close that a navigation can call off; the main
    // window's deferred close is the end of the process.
    if (!is(window2, "x") || c.ClosingHwnd == 0 || hWnd() != c.ClosingHwnd || !is(loadsw, "endd") ||
        !c.StopPopupsAlways.isEmpty())
        return false;
    loadsw.clear();
    step([&] { Show(); });
    ++c.OpenWindowCount;
    return true;
}

void frmBrowse::NewWindowFirstShow()
{
    TavrinSession& s = session;
    skipresize.clear();

    // The popup first show.
    if (is(offsw, "s")) {
        skipresize = QStringLiteral("b");
        skipresize1 = QStringLiteral("x");
        step([&] { LoadUserProfile(*this); });
        skipresize1.clear();
        step([&] { InitNewBrowserWindow(); });
        unloadsw.clear();
        skipresize.clear();
        for (forms::Timer* t : {&*Timer1, &Timer2(0), &*Timer3, &*Timer6, &*Timer7})
            step([&] { t->setInterval(0); });
        // A page that asked for a fixed window gets no maximise button from its first show on.
        step([&] { setMaxButton(resbl); });
        offsw = QStringLiteral("x");
        step([&] {
            forms::ButtonMenuCollection& menu = Toolbar5->Buttons(4).ButtonMenus();
            menu.Clear();
            int i = 0;
            for (const char* text : kPopupMenu) {
                ++i;
                menu.Add(0, QStringLiteral("a") + num(i), QString::fromLatin1(text));
            }
        });
        step([&] { LayoutMainWindow(*this); });
    }

    // The new-window set-up, once per window.
    if (!is(window2, "x") || !is(s.browsing.SuppressHomeNavigation, "x") || !unloadsw.isEmpty())
        return;
    unloadsw = QStringLiteral("x");
    const bool full = !is(offsw, "x");
    if (full) {
        skipresize = QStringLiteral("b");
        step([&] { RestoreWindowSize(*this); });
        xpsw1 = QStringLiteral("x");
        xpfirst = QStringLiteral("x");
        skipresize1 = QStringLiteral("x");
        step([&] { LoadUserProfile(*this); });
        step([&] { RebuildWebTabs(); });
        skipresize1.clear();
        skipresize.clear();
        if (is(s.layout.SplitSecondPending, "x"))
            step([&] { BuildToolbarBands(*this); });
        step([&] { AssignToolbarIcons(*this, QString()); });
        step([&] { UpdateClockOrPictures(*this, 0); });
        skipresize1 = QStringLiteral("z");
        loadsw = QStringLiteral("x");
        step([&] { InitNewBrowserWindow(); });
        vb::DoEvents();
    }
    if (!is(oldway, "auto") && !is(oldway, "bib")) {
        RedrawLock::dropFlag(*this);
        if (full) {
            first2sw = QStringLiteral("x");
            skipresize1.clear();
            // The bars' pictures, like the layout and the show, wait until the page's navigation
            // is on its way: the page's load needs none of them, and every ms before it delays the
            // page one for one. They are given under the restyle hold the set-up has now (the
            // navigation's end lifts it meanwhile), so that the XP bars restyle once, as before.
            const QString heldRestyle = xpsw1;
            const QString heldFirstRestyle = xpfirst;
            // Shown as soon as its page's navigation is on its way: showing a full window lays
            // out and creates every bar and view (tens of ms) that the page's load does not need.
            // A window closed meanwhile stays hidden, as it would have been after its close.
            vb::callLater(0, hostWidget(), [this, heldRestyle, heldFirstRestyle] {
                if (is(loadsw, "end") || is(loadsw, "endd") || !isLoaded())
                    return;
                const QString restyle = xpsw1;
                const QString firstRestyle = xpfirst;
                xpsw1 = heldRestyle;
                xpfirst = heldFirstRestyle;
                step([&] { ApplyToolbarIcons(*this); });
                xpsw1 = restyle;
                xpfirst = firstRestyle;
                // Laid out while still hidden, every bar and view takes its place without being
                // drawn, and the show draws each once. Laid out by the show's own resize, the
                // page's view (made for the page by now) was drawn anew at each step of the pass,
                // 10-30 ms a time, while the page waited for the main thread.
                step([&] { LayoutMainWindow(*this); });
                step([&] { ShowLaidOutWindow(*this); });
            });
            // The page asked for now is told it is shown from its start, as the page of a window
            // already on screen is: the engine holds a hidden page's navigation back until the
            // page is shown. Nothing of it is drawn before the window's show.
            step([&] { browser::showPageAhead(*WebBrowser1); });
        } else {
            step([&] { Show(); });
        }
    } else if (is(oldway, "bib")) {
        oldway = QStringLiteral("bibx");
        step([&] { BrowserInBrowser(); });
    }
    fixsw = QStringLiteral("x");
    setKeyPreview(true);
    cbosw.clear();
    ParkFocusUntilFirstPage();
}

void frmBrowse::ParkFocusUntilFirstPage()
{
    // Until its first page is there the window's keys stay out of the browser, on a bar of the
    // window; the page takes them at its first completion. Without a control of its own to go
    // to, an activated window gave them to the first control that takes focus, the meter's
    // check box.
    step([&] { Check1(9).SetFocus(); });
    if (!is(tabsw, "x")) {
        step([&] { Command1->SetFocus(); });
        step([&] { picClock->SetFocus(); });
    } else {
        step([&] {
            if (forms::TabStrip* t = TabStrip1.find(0))
                t->SetFocus();
        });
        step([&] {
            if (controls::McToolBar* b = McToolBar1.find(0))
                b->SetFocus();
        });
    }
}

void frmBrowse::FirstPageFocus()
{
    if (websw != 1 || !is(window2, "x"))
        return;
    bool autoBrowse = false;
    step([&] { autoBrowse = mnuauto->Checked(); });
    if (autoBrowse)
        return;
    CheckOfficeDocShown(1);
    if (!setfocsw.isEmpty())
        return;
    // The page's view becomes the control that has the window's keys. A window that is not
    // active only notes it, for when the user comes to it: the window the user is in keeps its
    // keyboard. The document itself is focused only in the active window: focusing it runs the
    // page's focus(), which belongs to the window the user is in.
    step([&] { WebBrowser1->SetFocus(); });
    if (win::GetForegroundWindow() == hWnd())
        step([&] { WebBrowser1->Document().focus(); });
}

void frmBrowse::NewWindowDocumentComplete(bool topLevel)
{
    CoreState& c = core();
    if (topLevel && is(window2, "x") && is(offsw, "x") && (is(fixsw, "x") || is(fixsw, "z"))) {
        bool onTop = false;
        step([&] { onTop = mnuatop(17).Checked(); });
        if (!onTop) {
            if (!is(loadsw, "end") && !is(loadsw, "endd")) {
                Timer4->setInterval(0);
                if (Visible())
                    step([&] { ZOrder(forms::vbBringToFront); });
            }
            fixsw.clear();
        }
    }
    if (topLevel)
        FirstPageFocus();
    if (topLevel && is(oldway, "bibz")) {
        oldway = QStringLiteral("biby");
        step([&] { BrowserInBrowser(); });
        if (is(scrollsw, "x") && (rpress > 0 || tpress > 0))
            step([&] { WebBrowser1->Document().parentWindow().scrollTo(rpress, tpress); });
        scrollsw.clear();
        oldway.clear();
        if (!byp.isEmpty()) {
            // AutoRefresh comes back at the saved interval without asking for it.
            step([&] { ToggleAutoRefresh(*this); });
            step([&] { SyncXPButtonStates(*this); });
            byp.clear();
        }
    }
    if (topLevel && !popupVars(*this).StartPagesToFill.empty())
        FillParkedStartPages();
    if (is(window2, "x")) {
        if (topLevel)
            popupVars(*this).fitrequest = QStringLiteral("x");
        if (is(c.NewWindowFrontState, "z"))
            c.NewWindowFrontState.clear();
    }
}

void frmBrowse::PopupScrollRestore()
{
    // A reload of a popup's page (AutoRefresh, Refresh) asked for the page to come back where
    // it was scrolled to; the request stays until the page is complete.
    if (!is(scrollsw, "x"))
        return;
    if (rpress > 0 || tpress > 0) {
        step([&] { WebBrowser1->Document().parentWindow().scrollTo(rpress, tpress); });
        vb::DoEvents();
    }
    int readyState = 4; // a state that cannot be read counts as complete
    step([&] { readyState = WebBrowser1->ReadyState(); });
    if (readyState == 4)
        scrollsw.clear();
}

void frmBrowse::StartActivationReturn()
{
    // An automatic reload or step of this popup took the activation from the window the user
    // was in: it goes back there, and the loop keeps giving it back while it is taken again.
    if (!is(offsw, "x") || ahwnd == 0)
        return;
    if (win::GetActiveWindow() != ahwnd)
        step([&] { win::SetActiveWindow(ahwnd); });
    if (Timer4->Interval() < 1)
        ahwnd = 0;
    else
        actsw = QStringLiteral("x");
}

} // namespace tavrin
