// The dispatchers of the classic toolbars: which key runs which command, with which modifier.

#include "main/toolbars/toolbar_commands.h"

#include "main/autobrowse/auto_browse.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/wallpaper_clock.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/options.h"
#include "main/desktop/page_commands.h"
#include "main/desktop/session_options.h"
#include "main/desktop/text_size.h"
#include "main/favorites/favorites_pages.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/profile_switch.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/layout_presets.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"

namespace tavrin {

bool ClickModified(const frmBrowse& f)
{
    // Only "x" (Shift or Ctrl) and "xx" (Alt) count. The other values that shft takes in this
    // file, "a" and "auto", do not, so callers read the result into a local before a command can
    // overwrite shft.
    return is(f.shft, "x") || is(f.shft, "xx");
}

void PlayCommandClick(frmBrowse& f)
{
    step([&] { f.PlayClickSound(); });
}

namespace {

// Full-screen sequences of the navigation (fromRightBar false) and right bars.
void fullScreen(frmBrowse& f, bool fromRightBar)
{
    if (is(f.butsw, "t"))
        step([&] { f.CoolBar1->setVisible(true); });
    if (fromRightBar)
        PlayCommandClick(f);
    f.hidesw2.clear();
    // xpsw1 is a mark for the one ToggleFullScreen call below and is cleared right after it. The
    // navigation bar leaves it unset when the window is split and window2 is "x"; the right bar
    // sets it in every case.
    if (fromRightBar || !(f.mnu2b->Checked() && is(f.window2, "x")))
        f.xpsw1 = QStringLiteral("x");
    // The bars are hidden only on the way in, while fullscr is still empty, and only for a
    // modified click. This has to be tested before the toggle, and a modified click that leaves
    // full screen hides nothing.
    if (f.fullscr.isEmpty() && ClickModified(f))
        step([&] { HideBarsForFullScreen(f); });
    step([&] { ToggleFullScreen(f); });
    f.xpsw1.clear();
    // The right bar brings the address box back after the toggle. The navigation bar instead runs
    // one more layout pass, and only when xpsw is "x" and the window is split.
    if (fromRightBar)
        step([&] { f.Combo1->setVisible(true); });
    else if (is(f.xpsw, "x") && f.mnu2b->Checked())
        step([&] { LayoutMainWindow(f); });
}

// The switch to the next (or, back, the previous) web tab under the redraw lock.
void webSwitch(frmBrowse& f, bool back)
{
    // The lock lives until the function returns, so it covers the whole switch in either
    // direction.
    RedrawLock lock(f, "10", {.take = RedrawLock::Take::WhenFreeAndAllowed});
    if (!back) {
        step([&] {
            // The last tab wraps to the first: with numtabs at 5, tab 3 goes to 4 and tab 5 goes
            // to 1. Using >= also brings a position past the last tab back to 1.
            const int from = f.SelectedTabPosition();
            f.SwitchWebTab(from, from >= f.numtabs ? 1 : from + 1);
        });
    } else {
        // Going back runs through the tab strip's click handler, with wbsw1 set for that single
        // call. It must be cleared afterwards, or a later real click on the strip would still find
        // it set.
        f.wbsw1 = QStringLiteral("x");
        step([&] { f.WebTabStrip_Click(); });
        f.wbsw1.clear();
    }
}

void goSequence(frmBrowse& f, bool navigationBar)
{
    // The navigation bar translates the modifier before GoToAddress runs: Alt becomes checksw "z"
    // with shft left at "xx", while Shift or Ctrl turns shft into "a". The user bar passes shft on
    // untouched.
    if (navigationBar) {
        if (is(f.shft, "xx"))
            f.checksw = QStringLiteral("z");
        else if (is(f.shft, "x"))
            f.shft = QStringLiteral("a");
    }
    if (is(f.cbosw, "x"))
        f.setfocsw = QStringLiteral("setit");
    step([&] { f.GoToAddress(); });
    // The mark holds for one navigation only. The user bar did not set checksw and therefore
    // leaves it alone.
    if (navigationBar)
        f.checksw.clear();
}

void autoBrowsePopup(frmBrowse& f, bool special)
{
    // This must be set before the window is opened below. It is not reset here, so it outlasts the
    // call.
    if (special)
        f.session.autobrowse.AutoBrowseFromButton = QStringLiteral("x");
    // Overwrites the click's modifier, which is why callers test shft first. Each command that
    // ends up here clears shft when it finishes, so "auto" does not leak into the next click.
    f.shft = QStringLiteral("auto");
    step([&] { f.OpenNewBrowserWindow(); });
}

void pressed(frmBrowse& f, const char* bar, const char* key)
{
    // The last argument is always true: the stay-pressed functions below only press buttons and do
    // not release any.
    PressToolbarButton(f, bar, QString::fromLatin1(key), true);
}

// AutoBrowse with the click's modifier: Shift or Ctrl in a popup browser, Alt in the special
// popup at the bottom of the screen, none on or off in this window.
void autoBrowseCommand(frmBrowse& f)
{
    // shft is compared directly instead of through ClickModified, because the two modifiers lead
    // to different popups here.
    if (is(f.shft, "x"))
        autoBrowsePopup(f, false);
    else if (is(f.shft, "xx"))
        autoBrowsePopup(f, true);
    else
        step([&] { ToggleAutoBrowse(f); });
}

// AutoRefresh for the current tab, or for every tab with a modifier.
void autoRefreshCommand(frmBrowse& f, bool mod)
{
    if (mod)
        step([&] { ToggleAutoRefreshAll(f); });
    else
        step([&] { ToggleAutoRefresh(f); });
}

// Random system colours, or with a modifier the user's own colours back.
void systemColoursCommand(frmBrowse& f, bool mod)
{
    if (mod)
        step([&] { SystemColorsOff(f); });
    else
        step([&] { RandomSystemColors(f); });
}

// The buttons the navigation bar shares with the user bar, from "newuser" to "color"; nothing
// for any other key. On the user bar the AutoBrowse and AutoRefresh toggles leave the click
// sound to the bar (skipsound), and Go takes the user bar's modifiers.
void runStripCommand(frmBrowse& f, const QString& k, bool mod, bool navigationBar)
{
    auto key = [&](const char* s) { return is(k, s); };
    if (key("newuser")) {
        PlayCommandClick(f);
        step([&] { SwitchUserProfile(f); });
    } else if (key("menu")) {
        PlayCommandClick(f);
        PopupFullMenu(f);
    } else if (key("autob")) {
        PlayCommandClick(f);
        // skipsound has to be set before the toggle runs, since PlayCommandClick has already been
        // called for this click.
        if (!navigationBar)
            f.skipsound = QStringLiteral("x");
        autoBrowseCommand(f);
    } else if (key("autor")) {
        PlayCommandClick(f);
        if (!navigationBar)
            f.skipsound = QStringLiteral("x");
        autoRefreshCommand(f, mod);
    } else if (key("spop")) {
        PlayCommandClick(f);
        if (mod)
            step([&] { SetOpenOptions(f, 0); });
        else
            step([&] { f.ToggleStopPopups(); });
    } else if (key("go")) {
        // Unlike the other keys of this strip, Go plays no click here.
        goSequence(f, navigationBar);
    } else if (key("autow")) {
        PlayCommandClick(f);
        step([&] { ToggleAutoWebSwitch(f); });
    } else if (key("color")) {
        PlayCommandClick(f);
        systemColoursCommand(f, mod);
    }
}

void navigationStayPressed(frmBrowse& f)
{
    // Runs after the command, so the state flags below are those the command left behind. With the
    // option unchecked no button is pressed again.
    if (!f.mnubprs->Checked())
        return;
    // favb tells two states apart: "x" presses the favorites buttons, "b" the webfav ones. Both
    // need srchsw to be empty, so with srchsw set neither group is pressed.
    if (is(f.favb, "x") && f.srchsw.isEmpty()) {
        pressed(f, "Toolbar2", "favorites");
        pressed(f, "Toolbar11", "favorites");
    }
    if (is(f.favb, "b") && f.srchsw.isEmpty()) {
        pressed(f, "Toolbar2", "webfav");
        pressed(f, "Toolbar9", "webfav");
        pressed(f, "Toolbar7", "switch");
    }
    if (is(f.splb, "x")) {
        pressed(f, "Toolbar2", "split");
        pressed(f, "Toolbar11", "split");
    }
    // One state can have a button on several bars, and the key may differ between them, as with
    // "fullscreen" on Toolbar2 and "fullscr" on Toolbar3 and Toolbar4 below. A new bar with such a
    // button needs its own line.
    if (is(f.atbb, "x")) {
        pressed(f, "Toolbar1", "autob");
        pressed(f, "Toolbar2", "autob");
    }
    if (is(f.atrb, "x")) {
        pressed(f, "Toolbar1", "autor");
        pressed(f, "Toolbar2", "autor");
    }
    if (is(f.fulb, "x")) {
        pressed(f, "Toolbar2", "fullscreen");
        pressed(f, "Toolbar3", "fullscr");
        pressed(f, "Toolbar4", "fullscr");
    }
}

void userStayPressed(frmBrowse& f)
{
    if (!f.mnubprs->Checked())
        return;
    if (is(f.atbb, "x")) {
        pressed(f, "Toolbar1", "autob");
        pressed(f, "Toolbar2", "autob");
    }
    if (is(f.atrb, "x")) {
        pressed(f, "Toolbar1", "autor");
        pressed(f, "Toolbar2", "autor");
    }
}

void rightStayPressed(frmBrowse& f)
{
    if (!f.mnubprs->Checked())
        return;
    for (const char* bar : {"Toolbar3", "Toolbar4"}) {
        if (is(f.favb, "x"))
            pressed(f, bar, "favorites");
        if (is(f.atbb, "x"))
            pressed(f, bar, "autob");
        if (is(f.atrb, "x"))
            pressed(f, bar, "autor");
    }
    // Outside the loop because it also presses the button on Toolbar2, not just those on the two
    // right bars.
    if (is(f.fulb, "x")) {
        pressed(f, "Toolbar2", "fullscreen");
        pressed(f, "Toolbar3", "fullscr");
        pressed(f, "Toolbar4", "fullscr");
    }
}

// The full-screen commands' lock: taken whoever holds it, let go at the end whatever it holds.
constexpr RedrawLock::Options kSeizedUntilEnd{.take = RedrawLock::Take::Seize,
                                              .release = RedrawLock::Release::Whatever,
                                              .order = RedrawLock::Order::ThawClear};

// Moves the band bar to the bottom or top and lays the window out under the redraw lock.
void relayoutUnderLock(frmBrowse& f)
{
    // Held until the function returns, so the layout pass runs entirely under it. Callers set
    // botsw and the bar's alignment beforehand.
    RedrawLock lock(f, "ffs", kSeizedUntilEnd);
    step([&] { LayoutMainWindow(f); });
}

void totalFullScreenFromBar(frmBrowse& f, bool coverTaskbar)
{
    RedrawLock lock(f, "ffs", kSeizedUntilEnd);
    // A window in normal state is maximised first; one that is already maximised is left alone.
    if (f.WindowState() == forms::vbNormal)
        step([&] { f.setWindowState(forms::vbMaximized); });
    // fulltasksw is put back at the end, so whatever the toggle makes of it applies to this
    // command only and the user's setting survives.
    const QString saved = f.fulltasksw;
    if (coverTaskbar)
        f.fulltasksw1 = QStringLiteral("x");
    f.hidesw2.clear();
    if (!(f.mnu2b->Checked() && is(f.window2, "x")))
        f.xpsw1 = QStringLiteral("x");
    // On the way in the bars are hidden whether or not a modifier was held, unlike the plain
    // full-screen command, which asks for one.
    if (f.fullscr.isEmpty())
        step([&] { HideBarsForFullScreen(f); });
    step([&] { ToggleFullScreen(f); });
    f.xpsw1.clear();
    if (is(f.butsw, "t") && f.Toolbar1->Visible())
        step([&] { f.Combo1->setVisible(true); });
    // Released by hand instead of at the closing brace, so that the lock is let go before
    // fulltasksw gets its old value back.
    lock.release();
    f.fulltasksw = saved;
}

} // namespace

void PopupFullMenu(frmBrowse& f)
{
    // Without a popup menu the command does nothing, and no menu's visibility is changed.
    forms::Menu* popup = toolbarState(f).mnupopup;
    if (!popup)
        return;
    for (const char* name :
         {"mnubr", "mnufile", "mnuf", "mnucolor", "mnuview", "mnubuttons", "mnuoptions",
          "mnuAutoBrowse", "mnuautorefresh", "mnuhome", "mnuprofileshd", "mnuhist"}) {
        // A menu the custom menu bar or a profile hid shows in the full menu all the same.
        step([&] { f.ShowMenuByName(name); });
        // Runs after ShowMenuByName, so an empty menu that was just shown is hidden again. Empty
        // means that the menu has no action or its action has no submenu; the name picks out the
        // right control among all those of the window.
        for (forms::ControlBase* c : f.Controls())
            // A menu with no items yet would be an empty row.
            if (auto* m = dynamic_cast<forms::Menu*>(c);
                m && m->Name() == QLatin1String(name) && !(m->action() && m->action()->menu()))
                step([&] { m->setVisible(false); });
    }
    step([&] { f.PopupMenu(*popup); });
}

void RunNavigationBarCommand(frmBrowse& f, const QString& k)
{
    auto key = [&](const char* s) { return is(k, s); };
    // Read once at the start, because commands further down may change shft while they run.
    const bool mod = ClickModified(f);
    if (key("back")) {
        step([&] { f.GoBack(); });
    } else if (key("forward")) {
        step([&] { f.GoForward(); });
    } else if (key("stop")) {
        // Only Alt takes the early exit, which has to clear shft itself and skips the pressed
        // states. With Shift or Ctrl the tab is stopped as usual.
        if (is(f.shft, "xx")) {
            // Alt on Stop only switches the redraw lock of tab switches.
            toggleRedrawLockSuppression(f);
            f.shft.clear();
            return;
        }
        step([&] { f.StopCurrentTab(); });
    } else if (key("refresh")) {
        // Only Alt refreshes all tabs. With Shift or Ctrl shft is still "x" during
        // RefreshCurrentTab, the same value item 1 of the user bar menu sets before that call.
        if (is(f.shft, "xx"))
            step([&] { f.RefreshAllTabs(); });
        else
            step([&] { f.RefreshCurrentTab(); });
    } else if (key("home")) {
        if (is(f.shft, "x"))
            step([&] { f.ToggleScrollBars(QString()); });
        else
            step([&] { f.GoHome(); });
    } else if (key("favorites")) {
        if (mod)
            step([&] { ToggleFavoritesAreaBrowser(f, 0); });
        else
            step([&] { PressFavoritesButton(f); });
    } else if (key("webfav")) {
        step([&] { ToggleFavoritesAreaBrowser(f, 0); });
    } else if (key("fullscreen")) {
        PlayCommandClick(f);
        fullScreen(f, false);
    } else if (key("print")) {
        if (mod)
            step([&] { PrintPreview(f); });
        else
            step([&] { PrintCurrentPage(f); });
    } else if (key("split")) {
        step([&] { PressSplitScreenButton(f); });
    } else if (key("email")) {
        step([&] { SendEmail(f); });
    } else if (key("search")) {
        step([&] { f.SearchTheWeb(); });
    } else if (key("history")) {
        PlayCommandClick(f);
        step([&] { ShowHistoryDisplay(f); });
    } else if (key("exit") || key("exit1")) {
        step([&] { f.ExitBrowser(); });
        // Returns at once, so nothing more is done to the window after the exit command, neither
        // clearing the modifier nor pressing buttons.
        return;
    } else if (key("size")) {
        PlayCommandClick(f);
        // A modified click flips ImageViewSwapped between empty and "x", but only while one of the
        // two boxes contains the marker. The text size list opens in either case.
        if (mod) {
            const QString marker = QStringLiteral("JPGQvVIEW_");
            if (f.Combo1->Text().contains(marker) || f.Combo2(0).Text().contains(marker)) {
                QString& swapped = f.core().ImageViewSwapped;
                swapped = swapped.isEmpty() ? QStringLiteral("x") : QString();
            }
        }
        step([&] { ShowTextSizeList(f); });
    } else if (key("find")) {
        PlayCommandClick(f);
        step([&] { f.FindOnPage(); });
    } else if (key("websw")) {
        PlayCommandClick(f);
        webSwitch(f, mod);
    } else if (key("webtb")) {
        PlayCommandClick(f);
        if (mod)
            step([&] { f.CycleWebTabStyle(); });
        else
            step([&] { f.CycleWebTabsPlacement(); });
    } else if (key("newtab")) {
        step([&] { f.AddRemoveWebTab(0); });
    } else {
        // Keys not handled above are tried here. One that the strip does not know either runs no
        // command, yet the modifier is still cleared and the pressed states are still set.
        runStripCommand(f, k, mod, true);
    }
    // Cleared only after the command, since many commands read shft themselves. If it stayed set,
    // the next plain click would count as modified.
    f.shft.clear();
    navigationStayPressed(f);
}

void RunRightBarCommand(frmBrowse& f, const QString& k)
{
    auto key = [&](const char* s) { return is(k, s); };
    const bool mod = ClickModified(f);
    // These four end at once and leave the modifier for the next mouse-up.
    if (key("web")) {
        PlayCommandClick(f);
        // The right bar's switch only goes forward, with the same wrap from the last tab to the
        // first as webSwitch, and takes no redraw lock here.
        step([&] {
            const int from = f.SelectedTabPosition();
            f.SwitchWebTab(from, from >= f.numtabs ? 1 : from + 1);
        });
        return;
    }
    if (key("exit")) {
        step([&] { f.ExitBrowser(); });
        return;
    }
    if (key("color")) {
        PlayCommandClick(f);
        systemColoursCommand(f, mod);
        return;
    }
    if (key("size")) {
        PlayCommandClick(f);
        step([&] { ShowTextSizeList(f); });
        return;
    }
    // The commands below see no modifier from here on, except the few that read it first.
    if (key("back")) {
        step([&] { f.GoBack(); });
    } else if (key("forward")) {
        step([&] { f.GoForward(); });
    } else if (key("stop")) {
        step([&] { f.StopCurrentTab(); });
    } else if (key("refresh")) {
        if (is(f.shft, "xx"))
            step([&] { f.RefreshAllTabs(); });
        else
            step([&] { f.RefreshCurrentTab(); });
    } else if (key("home")) {
        step([&] { f.GoHome(); });
    } else if (key("favorites")) {
        if (mod)
            step([&] { ToggleFavoritesAreaBrowser(f, 0); });
        else
            step([&] { PressFavoritesButton(f); });
    } else if (key("fullscr")) {
        fullScreen(f, true);
    } else if (key("user")) {
        PlayCommandClick(f);
        step([&] { SwitchUserProfile(f); });
    } else if (key("menu")) {
        PlayCommandClick(f);
        PopupFullMenu(f);
    } else if (key("autob")) {
        PlayCommandClick(f);
        autoBrowseCommand(f);
    } else if (key("autor")) {
        PlayCommandClick(f);
        autoRefreshCommand(f, mod);
    } else if (key("max") || key("norm") || key("min")) {
        PlayCommandClick(f);
        const int state = key("max")   ? forms::vbMaximized
                          : key("min") ? forms::vbMinimized
                                       : forms::vbNormal;
        step([&] { f.setWindowState(state); });
    } else if (key("tool")) {
        PlayCommandClick(f);
        // toolsw1 marks the call as coming from this bar and is cleared straight after it, so that
        // other callers of CycleToolbarLayout do not find it set.
        toolbarState(f).toolsw1 = QStringLiteral("x");
        step([&] { CycleToolbarLayout(f); });
        toolbarState(f).toolsw1.clear();
    } else if (key("email") || key("search") || key("history") || key("print")) {
        // Cleared before the command instead of after it, so these four run as for a plain click.
        // Print therefore prints even with a modifier held, where the navigation bar would open
        // the preview.
        f.shft.clear();
        if (key("email"))
            step([&] { SendEmail(f); });
        else if (key("search"))
            step([&] { f.SearchTheWeb(); });
        else if (key("history")) {
            PlayCommandClick(f);
            step([&] { ShowHistoryDisplay(f); });
        } else
            step([&] { PrintCurrentPage(f); });
    }
    f.shft.clear();
    if (!checked(f.mnutbars, 2)) {
        // The sliding bar closes once it has been used.
        step([&] { f.Toolbar3->setVisible(false); });
        step([&] { f.Toolbar4->setVisible(false); });
    }
    // Comes last, after the command has changed the state flags and the sliding bars have been
    // closed.
    rightStayPressed(f);
}

void RunUserBarCommand(frmBrowse& f, const QString& k)
{
    // The modifier is taken first, before the edits are ended and the focus moves to the browser,
    // so none of these steps can affect which variant of the command runs.
    const bool mod = ClickModified(f);
    step([&] { f.EndAddressBoxEdit(); });
    step([&] { f.EndCombo2Edit(0); });
    step([&] { f.FocusCurrentBrowser(); });
    runStripCommand(f, k, mod, false);
    f.shft.clear();
    userStayPressed(f);
}

void RunUserBarMenuItem(frmBrowse& f, int index)
{
    // The items imitate modified clicks: they set shft to "x" or "xx" and call the function the
    // button would call. Indexes without a case, such as 7, 11, 14 and 18, only clear shft at the
    // end.
    switch (index) {
    case 1:
        f.shft = QStringLiteral("x");
        step([&] { f.RefreshCurrentTab(); });
        break;
    case 2:
        f.shft = QStringLiteral("xx");
        step([&] { f.RefreshAllTabs(); });
        break;
    case 3:
        f.shft = QStringLiteral("x");
        step([&] { ToggleAutoRefreshAll(f); });
        break;
    case 4:
        f.shft = QStringLiteral("x");
        step([&] { f.ToggleScrollBars(QString()); });
        break;
    case 5:
        f.shft = QStringLiteral("x");
        step([&] { f.ToggleScrollBars(QStringLiteral("x")); });
        break;
    case 6:
        f.shft = QStringLiteral("x");
        step([&] { f.ProgressBarCommand(2); });
        break;
    case 8:
        autoBrowsePopup(f, false);
        break;
    case 9:
        autoBrowsePopup(f, true);
        break;
    case 10:
        step([&] { SelectAndStartAutoBrowseList(f); });
        break;
    case 12:
        totalFullScreenFromBar(f, false);
        break;
    case 13:
        totalFullScreenFromBar(f, true);
        break;
    case 15:
        // botsw and the alignment change together, "x" with 0, "z" with 2 and empty with 1, and
        // both must be set before the layout pass runs.
        f.botsw = QStringLiteral("x");
        f.CoolBar1->setAlign(0);
        relayoutUnderLock(f);
        break;
    case 16:
        f.botsw = QStringLiteral("z");
        f.CoolBar1->setAlign(2);
        relayoutUnderLock(f);
        break;
    case 17:
        f.botsw.clear();
        f.CoolBar1->setAlign(1);
        relayoutUnderLock(f);
        break;
    case 19:
    case 20:
        f.verthorz = index == 19 ? QStringLiteral("v") : QStringLiteral("h");
        step([&] { LayoutMainWindow(f); });
        break;
    case 21: {
        f.verthorz.clear();
        // Lies 5000 beyond the screen's width, so a browser moved there is out of sight: with a
        // width of 19200 its left edge goes to 24200. The layout pass follows only after all of
        // them have been moved.
        const double off = forms::Screen().Width() + 5000;
        step([&] { f.WebBrowser1->setLeft(off); });
        // Browser 1 is a control of its own and is moved above; the array is searched from 2 to
        // 20, and numbers that have no browser are passed over.
        for (int i = 2; i <= 20; ++i)
            if (browser::WebBrowser* b = f.WebBrowser9.find(i))
                step([&] { b->setLeft(off); });
        step([&] { LayoutMainWindow(f); });
        break;
    }
    default:
        break;
    }
    f.shft.clear();
}

void RunFindBarCommand(frmBrowse& f, const QString& k)
{
    auto key = [&](const char* s) { return is(k, s); };
    // Only Shift or Ctrl counts on this bar. Alt ("xx") runs the plain command, unlike on the bars
    // that use ClickModified.
    const bool shift = is(f.shft, "x");
    if (key("find")) {
        PlayCommandClick(f);
        step([&] { f.FindOnPage(); });
    } else if (key("webtb")) {
        PlayCommandClick(f);
        if (shift)
            step([&] { f.CycleWebTabStyle(); });
        else
            step([&] { f.CycleWebTabsPlacement(); });
    } else if (key("newtab")) {
        step([&] { f.AddRemoveWebTab(0); });
        f.shft.clear();
        return;
    } else if (key("websw")) {
        PlayCommandClick(f);
        webSwitch(f, shift);
    } else if (key("webfav")) {
        step([&] { ToggleFavoritesAreaBrowser(f, 0); });
    } else if (key("save")) {
        PlayCommandClick(f);
        // With the modifier, Save does the same as the "rest" key. Without it the settings are
        // saved only while butsw is "t"; otherwise the click sound is all that happens.
        if (shift)
            step([&] { RestoreToolbarSettings(f, QString()); });
        else if (is(f.butsw, "t"))
            step([&] { SaveToolbarSettings(f); });
    } else if (key("rest")) {
        PlayCommandClick(f);
        step([&] { RestoreToolbarSettings(f, QString()); });
    } else if (key("exit")) {
        step([&] { f.ExitBrowser(); });
        return;
    }
    f.shft.clear();
}

void RunStyleBarCommand(frmBrowse& f, const QString& k)
{
    auto key = [&](const char* s) { return is(k, s); };
    // Played before the key is looked at, so every button of this bar clicks, even for a key that
    // is not handled below.
    PlayCommandClick(f);
    if (key("style")) {
        step([&] { ToggleToolbarsFlat(f); });
    } else if (key("borders")) {
        step([&] { ToggleToolbarBorders(f); });
    } else if (key("frame")) {
        // The modified click leaves the frame option alone and only flips WallpaperSuppressed.
        // shft is cleared before the layout pass so that the pass does not see the modifier.
        if (is(f.shft, "x")) {
            QString& suppressed = f.session.layout.WallpaperSuppressed;
            suppressed = suppressed.isEmpty() ? QStringLiteral("x") : QString();
            f.shft.clear();
            step([&] { LayoutMainWindow(f); });
            // The button's pressed look follows the frame option and not the suppression, so it is
            // pressed again while the option is checked.
            if (f.mnubclr->Checked())
                PressToolbarButton(f, "Toolbar10", QStringLiteral("frame"), true);
            return;
        }
        // Read before ToggleWallpaperFrame runs, so the thin setting follows the frame state from
        // before the click: checked sets thinsw to "x" and checks mnuthin, unchecked clears both.
        const bool frame = f.mnubclr->Checked();
        f.thinsw = frame ? QStringLiteral("x") : QString();
        f.mnuthin->setChecked(frame);
        step([&] { ToggleWallpaperFrame(f); });
    } else if (key("toolrgt")) {
        step([&] { ToggleBar(f, 2); });
    } else if (key("prtprev")) {
        step([&] { PrintPreview(f); });
    } else if (key("scrnsave")) {
        step([&] { ToggleScreenSaver(f); });
    }
    f.shft.clear();
}

} // namespace tavrin
