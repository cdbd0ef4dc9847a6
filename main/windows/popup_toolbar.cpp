// Toolbar5: the only toolbar of a popup window, and the second browser's toolbar in a main
// window. One dispatcher runs every command, from a button key, an XP button number or a
// drop-down item; the modifier keys (shft) pick the window's further functions.

#include "main/autobrowse/auto_browse.h"
#include "main/browsing/browsing_util.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/windows/window_chrome.h"
#include "platform/dialogs/dialogs.h"
#include "platform/win/window_calls.h"

#include <cmath>
#include <map>

namespace tavrin {

namespace {

// The key an XP button stands for: popup windows and main windows number their strips apart.
QString keyOfXPButton(int button, bool popup)
{
    // Button numbers mean something only together with the window kind: 57 is print in a popup but
    // Add Favorite in a main window. A number outside the window's own range gives an empty key,
    // which PopupToolbarButton drops.
    if (popup) {
        switch (button) {
        case 49:
            return QStringLiteral("back");
        case 50:
            return QStringLiteral("forw");
        case 51:
            return QStringLiteral("stop");
        case 52:
            return QStringLiteral("ref");
        case 53:
            return QStringLiteral("home");
        case 54:
            return QStringLiteral("go");
        case 55:
            return QStringLiteral("fopen");
        case 56:
            return QStringLiteral("t5off");
        case 57:
            return QStringLiteral("print");
        default:
            return {};
        }
    }
    switch (button) {
    case 57:
        return QStringLiteral("addf");
    case 58:
        return QStringLiteral("back");
    case 59:
        return QStringLiteral("forw");
    case 60:
        return QStringLiteral("stop");
    case 61:
        return QStringLiteral("ref");
    case 62:
        return QStringLiteral("home");
    case 63:
        return QStringLiteral("go");
    default:
        return {};
    }
}

// Shows a lasting state on a toolbar button. The style is changed before the value because a check
// button can stay pressed, while a default button springs back.
void showPressed(forms::Toolbar& bar, int index, bool pressed)
{
    step([&] {
        forms::ToolbarButton& b = bar.Buttons(index);
        if (pressed) {
            b.setStyle(forms::tbrCheck);
            b.setValue(forms::tbrPressed);
        } else {
            b.setStyle(forms::tbrDefault);
            b.setValue(forms::tbrUnpressed);
        }
    });
}

} // namespace

// Per-window state kept outside the window class, keyed by the window's address. The first call
// for a window makes an entry with default values, and a returned reference stays valid when other
// windows are added, as std::map does not move its elements.
WindowChrome& chromeOf(const frmBrowse& f)
{
    static std::map<const frmBrowse*, WindowChrome> all;
    return all[&f];
}

// Puts the defaults back but keeps the map entry, so references from chromeOf stay good. Without
// it, a window object built at an address used before would find the earlier window's values.
void ResetChrome(const frmBrowse& f)
{
    chromeOf(f) = WindowChrome{};
}

// Entry for the XP strip. Shift goes in as 0, so a modifier already recorded in shft still applies
// to the command.
void PopupToolbarButton(frmBrowse& f, int XPButton)
{
    const QString key = keyOfXPButton(XPButton, is(f.offsw, "x"));
    if (!key.isEmpty())
        f.PopupToolbarCommand(key, 0);
}

// Runs one command by key. shft holds the modifier: "x" for Shift or Ctrl, "xx" for Alt, empty for
// none. The tests run from top to bottom and each branch returns, so a key with a
// modifier-specific branch must meet that branch before its plain one. Every path empties shft, or
// the next command would inherit the modifier.
void frmBrowse::PopupToolbarCommand(const QString& key, int Shift)
{
    // A modifier given here wins; 0 keeps the one the toolbar's MouseUp or the caller recorded.
    if (Shift == 1 || Shift == 2)
        shft = QStringLiteral("x");
    else if (Shift == 4)
        shft = QStringLiteral("xx");
    const bool popup = is(offsw, "x");
    // The end of every command: the XP strip follows the toolbar, the modifier is used up.
    auto finish = [this] {
        step([&] { SyncXPButtonStates(*this); });
        shft.clear();
    };

    // Add favorite.
    if (key == QLatin1String("addf") && !popup) {
        // On this favorites page the command becomes a click on mnufold, and the usual closing
        // sync of the XP strip is left out.
        if (FavoritesPage() == 3) {
            PlayClickSound();
            step([&] { mnufold->Click.raise(); });
            shft.clear();
            return;
        }
        // With both browsers showing, srchsw is "b" and names no side. The answer "1" or "2"
        // stands in srchsw while AddFavorite runs and is turned back to "b" afterwards. Any other
        // answer, an empty one included, ends the command with nothing added.
        if (is(srchsw, "b") && (is(favsw, "x") || is(favsw1, "x"))) {
            const QString side = dialogs::InputBox(
                QStringLiteral("Add Favorite from Browser on Left or Right??\n\nEnter 1 for left, "
                               "2 for right."),
                QStringLiteral("Tavrin"));
            if (side != QLatin1String("1") && side != QLatin1String("2")) {
                shft.clear();
                return;
            }
            srchsw = side;
        }
        // In this dialog mode the modifier is dropped before AddFavorite, so the mnumcopy click
        // below does not follow.
        if (core().SelectionDialogMode == QLatin1String("l"))
            shft.clear();
        step([&] { AddFavorite(); });
        if (is(shft, "x"))
            step([&] { mnumcopy->Click.raise(); });
        if (is(srchsw, "1") || is(srchsw, "2"))
            srchsw = QStringLiteral("b");
        byp.clear();
        finish();
        return;
    }

    // Back.
    if (key == QLatin1String("back")) {
        if (!popup) {
            step([&] { Combo2(0).setText(QString()); });
            GoBackSecondBrowser();
        } else if (is(shft, "xx")) {
            // The modifier is cleared by hand because this path leaves without finish.
            shft.clear();
            BrowserInBrowser();
            return;
        } else if (is(shft, "x")) {
            ToggleAllPopupBars(*this);
        } else {
            GoBack();
        }
        finish();
        return;
    }

    // Forward.
    if (key == QLatin1String("forw")) {
        if (popup && is(shft, "xx")) {
            shft.clear();
            BrowserInBrowser();
            return;
        }
        if (!popup) {
            step([&] { Combo2(0).setText(QString()); });
            GoForwardSecondBrowser();
        } else if (is(shft, "x")) {
            step([&] { mnutbars(0).Click.raise(); });
        } else {
            GoForward();
        }
        finish();
        return;
    }

    // Stop.
    if (key == QLatin1String("stop")) {
        if (!popup)
            StopSecondBrowser();
        else if (is(shft, "x"))
            TogglePopupResizable(*this);
        else
            StopCurrentTab();
        finish();
        return;
    }

    // Refresh.
    if (key == QLatin1String("ref")) {
        if (!popup) {
            if (is(shft, "x"))
                step([&] { ToggleSplitBrowserAutoRefresh(); });
            else
                RefreshSecondBrowser();
            // Read after the toggle, so button 5 shows the new auto-refresh state of the second
            // browser.
            showPressed(*Toolbar5, 5, wb2rf);
        } else {
            // Either modifier may end up switching the other mode. Example: AutoBrowse runs and
            // Shift is held, so shft goes from "x" to "xx" and AutoBrowse is switched off instead
            // of AutoRefresh being started on top of it.
            if (is(shft, "x") || is(shft, "xx")) {
                // A running mode is the one switched off: AutoRefresh before AutoBrowse.
                if (mnuauto->Checked())
                    shft = QStringLiteral("xx");
                // Tested second so that it wins: with both menus checked shft ends as "x" and
                // AutoRefresh goes first.
                if (mnuautoref->Checked())
                    shft = QStringLiteral("x");
                if (is(shft, "xx"))
                    step([&] { ToggleAutoBrowse(*this); });
                else
                    step([&] { ToggleAutoRefresh(*this); });
            } else {
                RefreshCurrentTab();
            }
            // Button 5 stays pressed while either mode runs, also after a plain refresh.
            showPressed(*Toolbar5, 5, mnuautoref->Checked() || mnuauto->Checked());
        }
        finish();
        return;
    }

    // Go.
    if (key == QLatin1String("go")) {
        // checksw carries the Alt variant into the navigation call and is cleared right after it,
        // so it covers this one command.
        if (is(shft, "xx"))
            checksw = QStringLiteral("z");
        if (!popup) {
            // The second browser's Go takes Shift as "b" rather than "x"; finish clears it like
            // any other modifier.
            if (is(shft, "x"))
                shft = QStringLiteral("b");
            if (is(cbosw2, "x"))
                setfocsw = QStringLiteral("setit");
            GoSecondBrowser();
        } else {
            GoToAddress();
        }
        checksw.clear();
        finish();
        return;
    }

    // Home with Shift: the page's scroll bars.
    if (key == QLatin1String("home") && is(shft, "x")) {
        // This branch has to stand before the plain Home branch, which matches the same key and
        // would otherwise take the Shift click.
        browser::WebBrowser& b = popup ? *WebBrowser1 : *WebBrowser2;
        step([&] {
            browser::Document d = b.Document();
            // Without a document neither the page nor scrlsw changes.
            if (d.isNull())
                return;
            // An unset value counts as "yes", so the first toggle on such a page gives "no" and
            // the next gives "yes". A value other than these, such as "auto", also turns into
            // "yes".
            const QString now = d.bodyScroll();
            const QString value = (now == QLatin1String("yes") || now.isEmpty())
                                      ? QStringLiteral("no")
                                      : QStringLiteral("yes");
            d.setBodyScroll(value);
            scrlsw = value;
        });
        // Button 6 stands for Always On Top, not for the scroll bars, so its look is set again
        // from that menu's check mark.
        if (popup)
            showPressed(*Toolbar5, 6, mnuatop(17).Checked());
        shft.clear();
        return;
    }

    // Home: the second browser's home page, or Always On Top in a popup.
    if (key == QLatin1String("home")) {
        if (!popup) {
            step([&] { Combo2(0).setText(QString()); });
            GoHomeSecondBrowser();
        } else {
            PlayClickSound();
            showPressed(*Toolbar5, 6, mnuatop(17).Checked());
            step([&] { ViewMenuCommand(*this, 17); });
            showPressed(*Toolbar5, 6, mnuatop(17).Checked());
        }
        finish();
        return;
    }

    // Find on the page.
    if (key == QLatin1String("fopen") && popup && is(shft, "x")) {
        // Cleared before the call, so ProgressBarCommand runs without a modifier. In a main window
        // Shift does not lead here and the key opens a file.
        shft.clear();
        ProgressBarCommand(3);
        step([&] { SyncXPButtonStates(*this); });
        return;
    }

    // Print.
    if (key == QLatin1String("print") && popup) {
        const int command = is(shft, "x") ? 7 : 6;
        step([&] { WebBrowser1->ExecWB(command, 0); });
        finish();
        return;
    }

    // File open.
    if (key == QLatin1String("fopen")) {
        step([&] { OpenFile(); });
        finish();
        return;
    }

    // Hide the toolbar, or with Shift the status bar.
    if (key == QLatin1String("t5off")) {
        PlayClickSound();
        if (is(shft, "x"))
            ToggleStatusBar(*this);
        else
            TogglePopupToolbar(*this);
        // A maximised window is laid out directly here, as the height change made by the toggles
        // is meant for a window of free size.
        if (WindowState() == forms::vbMaximized)
            step([&] { LayoutMainWindow(*this); });
        finish();
        return;
    }
    // Reached by keys without a branch for this kind of window, such as "print" in a main window
    // or an empty key. The strip is still synced and the modifier used up.
    finish();
}

// Switches the status bar and changes the window height by the same amount, so the page keeps its
// room. With a LocationBarHeight of 375 the window grows by 300 twips on showing and shrinks by
// 300 on hiding.
void ToggleStatusBar(frmBrowse& f)
{
    double bar = 0;
    step([&] { bar = LocationBarHeight(f) - 75; });
    if (!is(f.stbr, "x")) {
        f.stbr = QStringLiteral("x");
        step([&] { f.Label2->setVisible(true); });
        step([&] { f.Image19->setVisible(true); });
        step([&] { f.Combo2(2).setVisible(true); });
        step([&] { f.setHeight(f.Height() + bar); });
    } else {
        f.stbr.clear();
        step([&] { f.Label2->setVisible(false); });
        step([&] { f.Image19->setVisible(false); });
        step([&] { f.Combo2(2).setVisible(false); });
        step([&] { f.setHeight(f.Height() - bar); });
    }
}

// Switches the toolbar between fixed and auto-hiding; t5hide "x" means auto-hiding. The height
// changes by the toolbar's height less edge: a toolbar of 400 twips gives 375 with the title bar
// on and 335 with it off.
void TogglePopupToolbar(frmBrowse& f)
{
    // With the title bar off the window gives the toolbar 65 twips more.
    const double edge = is(f.toffsw, "x") ? 65 : 25;
    if (is(f.t5hide, "x")) {
        f.t5hide.clear();
        step([&] { f.setHeight(f.Height() - edge + f.Toolbar5->Height()); });
        step([&] { f.Combo1->setVisible(true); });
        if (f.xpsw.isEmpty())
            step([&] { f.Toolbar5->setVisible(true); });
        else
            step([&] { f.Picture6(7).setVisible(true); });
    } else {
        // Only the flag and the height change here. The bars themselves are hidden by
        // AutoHidePopupToolbar on a later timer tick, once the mouse is away from them, and the
        // same function brings them back at the top edge.
        f.t5hide = QStringLiteral("x");
        step([&] { f.setHeight(f.Height() + edge - f.Toolbar5->Height()); });
    }
}

// Switches status bar, toolbar, title bar and page scroll bars together, with alloff remembering
// the direction. Each bar is touched only if it is not yet in the wanted state, which keeps the
// height from being changed twice for one bar.
void ToggleAllPopupBars(frmBrowse& f)
{
    auto setScroll = [&f](const QString& value) {
        step([&] {
            if (browser::Document d = f.WebBrowser1->Document(); !d.isNull())
                d.setBodyScroll(value);
        });
        // Recorded even when there is no document to set, unlike in the Shift and Home command.
        f.scrlsw = value;
    };
    double bar = 0;
    step([&] { bar = LocationBarHeight(f) - 75; });
    // The way back shows every bar, also one that was already off before all were hidden, since no
    // earlier state is kept.
    if (is(chromeOf(f).alloff, "x")) {
        chromeOf(f).alloff.clear();
        // The starting value is the one that leads to no action: if the label cannot be read, the
        // status bar and the height stay as they are. The hiding half starts from false for the
        // same reason.
        bool statusShown = true;
        step([&] { statusShown = f.Label2->Visible(); });
        if (!statusShown) {
            f.stbr = QStringLiteral("x");
            step([&] { f.Label2->setVisible(true); });
            step([&] { f.Image19->setVisible(true); });
            step([&] { f.Combo2(2).setVisible(true); });
            step([&] { f.setHeight(f.Height() + bar); });
        }
        if (is(f.t5hide, "x")) {
            f.t5hide.clear();
            step([&] { f.Combo1->setVisible(true); });
            // Uses 25 whatever the title bar's state, matching the hiding half, so the two height
            // changes cancel out.
            step([&] { f.setHeight(f.Height() - 25 + f.Toolbar5->Height()); });
        }
        if (is(f.toffsw, "x")) {
            // The check mark is set before the click is raised, so the menu's handler finds the
            // same state on each run in this direction.
            step([&] { f.mnutbars(0).setChecked(false); });
            step([&] { f.mnutbars(0).Click.raise(); });
        }
        setScroll(QStringLiteral("yes"));
        if (f.xpsw.isEmpty())
            step([&] { f.Toolbar5->setVisible(true); });
        else
            step([&] { f.Picture6(7).setVisible(true); });
        return;
    }
    chromeOf(f).alloff = QStringLiteral("x");
    bool statusShown = false;
    step([&] { statusShown = f.Label2->Visible(); });
    if (statusShown) {
        f.stbr.clear();
        step([&] { f.Label2->setVisible(false); });
        step([&] { f.Image19->setVisible(false); });
        step([&] { f.Combo2(2).setVisible(false); });
        step([&] { f.setHeight(f.Height() - bar); });
    }
    if (f.t5hide.isEmpty()) {
        f.t5hide = QStringLiteral("x");
        step([&] { f.setHeight(f.Height() + 25 - f.Toolbar5->Height()); });
    }
    if (f.toffsw.isEmpty()) {
        step([&] { f.mnutbars(0).setChecked(true); });
        step([&] { f.mnutbars(0).Click.raise(); });
    }
    setScroll(QStringLiteral("no"));
}

// Switches between a sizable and a fixed frame while keeping the page's size: the window is
// rebuilt around WebBrowser1 after the frame has changed.
void TogglePopupResizable(frmBrowse& f)
{
    // A window without its title bar that can be sized keeps its frame: there is no other way
    // left to size it.
    if (f.resbl && is(f.toffsw, "x"))
        return;
    // Stays "b" through the frame and size changes and is emptied before LayoutMainWindow, so the
    // layout runs once the window has its final size.
    f.skipresize = QStringLiteral("b");
    double bar = 0;
    bool toolbarCounted = false;
    step([&] {
        if (f.Label2->Visible())
            bar = std::round(LocationBarHeight(f) - 75);
    });
    if (f.t5hide.isEmpty()) {
        step([&] { bar += std::round(f.Toolbar5->Height()); });
        toolbarCounted = true;
    }
    // Room for the bars besides the page. With a visible status bar of 300 twips and a toolbar of
    // 400, extra is 700 + 45 = 745; with the toolbar auto-hiding it is 300 + 70 = 370.
    const double extra = bar + (toolbarCounted ? 45 : 70);
    // Must be read before the border style changes. The size is worked out again only when the
    // window really comes from the other kind of frame.
    const bool wasSizable = f.BorderStyle() == forms::vbSizable;
    if (f.resbl) {
        f.resbl = false;
        if (f.toffsw.isEmpty())
            step([&] { f.setBorderStyle(forms::vbFixedSingle); });
        step([&] { f.setMaxButton(false); });
        if (wasSizable) {
            step([&] {
                // Outer height less client height, measured after the change, so it is the new
                // frame's share.
                const double frameH = f.Height() - f.ScaleHeight();
                f.setWidth(f.WebBrowser1->Width() + 180);
                f.setHeight(f.WebBrowser1->Height() + frameH + extra);
            });
        }
        f.skipresize.clear();
        step([&] { LayoutMainWindow(f); });
    } else {
        f.resbl = true;
        // Without its title bar the window keeps its bare frame.
        if (f.toffsw.isEmpty())
            step([&] { f.setBorderStyle(forms::vbSizable); });
        step([&] { f.setMaxButton(true); });
        if (!wasSizable) {
            step([&] {
                const double frameW = f.Width() - f.ScaleWidth();
                const double frameH = f.Height() - f.ScaleHeight();
                f.setWidth(f.WebBrowser1->Width() + frameW + 95);
                f.setHeight(f.WebBrowser1->Height() + frameH + extra);
            });
        }
    }
    f.skipresize.clear();
    step([&] { LayoutMainWindow(f); });
}

void frmBrowse::Toolbar5_ButtonMenuClick(const QString& key)
{
    // Item keys are "a" and a number, so "a12" gives 12. Any other key gives 0 and matches no
    // case.
    const int item = key.startsWith(QLatin1Char('a')) ? key.mid(1).toInt() : 0;
    // Sets the modifier directly and passes Shift as 0, so the dispatcher keeps it. The items
    // therefore act like a button click with that key held.
    auto with = [this](const char* modifier, const char* command) {
        shft = QString::fromLatin1(modifier);
        PopupToolbarCommand(QString::fromLatin1(command), 0);
    };
    if (!is(offsw, "x")) {
        // The second browser's three items.
        switch (item) {
        case 1:
            with("x", "ref");
            break;
        case 2:
            with("x", "home");
            break;
        case 3:
            with("x", "go");
            break;
        default:
            break;
        }
        shft.clear();
        return;
    }
    switch (item) {
    case 1:
        // AutoBrowse is ended first. Otherwise the refresh command would see it running, switch
        // that off and never reach AutoRefresh. Item 2 does the same the other way round.
        if (mnuauto->Checked())
            step([&] { ToggleAutoBrowse(*this); });
        with("x", "ref");
        break;
    case 2:
        if (mnuautoref->Checked())
            step([&] { ToggleAutoRefresh(*this); });
        with("xx", "ref");
        break;
    case 3:
        step([&] { SelectAndStartAutoBrowseList(*this); });
        break;
    case 4:
        with("x", "forw");
        break;
    case 5:
        with("", "t5off");
        break;
    case 6:
        with("x", "t5off");
        break;
    case 7:
        with("x", "back");
        break;
    case 8:
        with("x", "home");
        break;
    case 9:
        with("x", "stop");
        break;
    case 10:
        ProgressBarCommand(3);
        break;
    case 11:
        with("", "print");
        break;
    case 12:
        with("xx", "forw");
        break;
    default:
        break;
    }
    // Items that bypass the dispatcher do not use up the modifier, so it is cleared here for all
    // of them.
    shft.clear();
}

namespace {

// The modifier keys held now, as a mouse event gives them: 1 Shift, 2 Ctrl, 4 Alt, added.
int heldModifiers()
{
    // The high bit of GetAsyncKeyState tells that the key is down at this moment; the other bits
    // do not count.
    int shift = 0;
    if (win::GetAsyncKeyState(win::VK_SHIFT) & 0x8000)
        shift |= forms::vbShiftMask;
    if (win::GetAsyncKeyState(win::VK_CONTROL) & 0x8000)
        shift |= forms::vbCtrlMask;
    if (win::GetAsyncKeyState(win::VK_MENU) & 0x8000)
        shift |= forms::vbAltMask;
    return shift;
}

} // namespace

// Records the modifier for the command that follows. In a popup, a right click first brings back a
// missing title bar and stops there, or else switches the toolbar's auto-hiding.
void Toolbar5_MouseUp(frmBrowse& f, int Button, int Shift)
{
    if (Button == forms::vbRightButton && is(f.offsw, "x")) {
        if (is(f.toffsw, "x")) {
            step([&] { f.mnutbars(0).Click.raise(); });
            return;
        }
        if (f.t5hide.isEmpty()) {
            f.t5hide = QStringLiteral("x");
            // Here the whole toolbar height is taken off and later added, without the edge
            // allowance of TogglePopupToolbar.
            step([&] { f.setHeight(f.Height() - f.Toolbar5->Height()); });
        } else {
            f.t5hide.clear();
            step([&] { f.setHeight(f.Height() + f.Toolbar5->Height()); });
        }
        if (f.WindowState() == forms::vbMaximized)
            step([&] { LayoutMainWindow(f); });
    }
    // Only single modifiers count: Shift with Ctrl arrives as 3 and clears shft like no key at
    // all.
    if (Shift == 1 || Shift == 2)
        f.shft = QStringLiteral("x");
    else if (Shift == 4)
        f.shft = QStringLiteral("xx");
    else
        f.shft.clear();
}

// Both handlers hold the window by reference, so they must not run after it is gone.
void WirePopupToolbar(frmBrowse& f)
{
    f.Toolbar5->ButtonClick.connect([&f](forms::ToolbarButton& b) {
        QString key;
        step([&] { key = b.Key(); });
        // A button takes its click itself: the bar's MouseUp, which records the modifier keys
        // for its commands, does not see it. The keys held at the click count instead (Shift
        // on "Add Favorite" asks for a folder).
        Toolbar5_MouseUp(f, forms::vbLeftButton, heldModifiers());
        f.PopupToolbarCommand(key, 0);
    });
    f.Toolbar5->MouseUp.connect(
        [&f](int Button, int Shift, double, double) { Toolbar5_MouseUp(f, Button, Shift); });
}

void frmBrowse::PopupToolbarButton(int XPButton)
{
    // The namespace is needed: inside the class the plain name finds this method and hides the
    // free function.
    tavrin::PopupToolbarButton(*this, XPButton);
}

} // namespace tavrin
