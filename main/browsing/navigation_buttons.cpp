// Back, Forward, Stop, Refresh and Home of the current tab, Refresh of every tab, the second
// browser's five commands, and the enabled state of the Back and Forward buttons.

#include "controls/button/uc_button.h"
#include "main/autobrowse/auto_browse.h"
#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "platform/dialogs/dialogs.h"
#include "platform/media/sound.h"

namespace tavrin {

using browsing::kMaxTabs;

// The path is read from the shared state at each call, so a sound set later takes effect at the
// next click; an empty path stays silent.
void frmBrowse::PlayClickSound()
{
    const QString& path = browsingState().ClickSoundPath;
    if (!path.isEmpty())
        media::playSound(path);
}

void frmBrowse::GoBack()
{
    PlayClickSound();
    skipsound = QStringLiteral("x");
    // Timer1_Timer compares the address box with addr once a load is over and puts in the page's
    // real address only if they still match, so this copy is what protects text typed meanwhile.
    step([&] { addr = Combo1->Text(); });
    backforsw = QStringLiteral("x");
    tabicon(websw).clear();
    tabnavurl(websw).clear();
    // Only a step the browser can take marks the next page as a Back step; a keyboard shortcut
    // that reaches here with no history must not turn the next navigation into one.
    if (browsingVars(*this).backen(websw))
        tabstep(websw) = QStringLiteral("b");
    step([&] { TabBrowser(websw)->GoBack(); });
}

// Takes the same path as GoBack with "f" as the step mark, but leaves tabicon and tabnavurl as
// they are.
void frmBrowse::GoForward()
{
    PlayClickSound();
    skipsound = QStringLiteral("x");
    step([&] { addr = Combo1->Text(); });
    backforsw = QStringLiteral("x");
    if (browsingVars(*this).fwden(websw))
        tabstep(websw) = QStringLiteral("f");
    step([&] { TabBrowser(websw)->GoForward(); });
}

// Ends the load in the window's own state as well as in the browser, without waiting for the
// events of a finished load.
void frmBrowse::StopCurrentTab()
{
    PlayClickSound();
    step([&] { TabBrowser(websw)->Stop(); });
    tabbusy(websw) = false;
    browsingVars(*this).tabnav(websw) = false;
    tabdown(websw) = false;
    // A non-empty tabdone makes Timer1_Timer count the tab as idle even if its browser still
    // reports loading, and makes CheckStalledTabLoads pass it over.
    tabdone(websw) = QStringLiteral("x");
    tabicon(websw).clear();
    tabnavurl(websw).clear();
    step([&] { Image1->setVisible(false); });
    step([&] { ProgressBar1(0).setVisible(false); });
    // The timer zeroes these bars only when the browser reports READYSTATE_COMPLETE, which a
    // stopped load may not do, so they are reset here. Bar 3 is the second browser's, see
    // StopSecondBrowser.
    for (int i = 0; i <= 2; ++i)
        step([&] { ProgressBar1(i).setValue(0); });
}

void frmBrowse::Command5_MouseDown(int, int Shift)
{
    // Shift or Ctrl alone: the current tab's scroll bars go on or off, and the click that
    // follows goes nowhere.
    if (Shift != 1 && Shift != 2)
        return;
    step([&] { ToggleScrollBars(QString()); });
    // GoHome empties this mark and returns before navigating, so one mark swallows one click.
    shft = QStringLiteral("bypass");
}

void frmBrowse::GoHome()
{
    PlayClickSound();
    if (is(shft, "bypass")) {
        shft.clear();
        return;
    }
    step([&] { addr = Combo1->Text(); });
    tabnavurl(websw).clear();
    // Home pages go by the tab's position, not by its browser number websw: position 3 opens entry
    // 2, the entry that SetHomePage writes for that position.
    websw1 = SelectedTabPosition() - 1;
    step([&] { TabBrowser(websw)->Navigate2(browsingState().HomePages.at(std::size_t(websw1))); });
    skipsound = QStringLiteral("x");
}

// A plain call reloads the current tab. With shft at "x" it also switches the tab's AutoRefresh,
// unless refresh of all tabs is checked or AutoBrowse runs in tab 1; those cases return before
// anything is reloaded.
void frmBrowse::RefreshCurrentTab()
{
    if (is(lbyp, "zz"))
        lbyp.clear();
    const bool shifted = is(shft, "x");
    bool allTabsRefresh = false, autoBrowse = false, stayPressed = false;
    step([&] { allTabsRefresh = mnuautoref1->Checked(); });
    step([&] { autoBrowse = mnuauto->Checked(); });
    step([&] { stayPressed = mnubprs->Checked(); });

    if (shifted && (allTabsRefresh || (websw == 1 && autoBrowse))) {
        // AutoBrowse in tab 1 without XP buttons: the toolbar button is put back to an unpressed
        // plain button and nothing else happens.
        if (websw == 1 && autoBrowse && !is(xpsw, "x")) {
            step([&] {
                forms::ToolbarButton& b = Toolbar2->Buttons(QStringLiteral("refresh"));
                b.setStyle(forms::tbrDefault);
                b.setValue(0);
            });
            return;
        }
        // Without XP buttons this is reached only through the refresh of all tabs, since the
        // AutoBrowse case has returned above; the button is shown pressed.
        if (!is(xpsw, "x") && stayPressed)
            step([&] {
                forms::ToolbarButton& b = Toolbar2->Buttons(QStringLiteral("refresh"));
                b.setStyle(forms::tbrCheck);
                b.setValue(1);
            });
        // For the same reason the message appears only when the XP buttons are in use.
        if (websw == 1 && autoBrowse)
            dialogs::MsgBox(QStringLiteral("Must turn off AutoBrowse first in Web1"),
                            dialogs::vbOKOnly, QStringLiteral("Tavrin"));
        return;
    }

    PlayClickSound();
    refsw = QStringLiteral("x");
    tabdone(1).clear();
    if (shifted)
        step([&] {
            Label1->setCaption(mnuabld->Checked() ? QStringLiteral("   Addr")
                                                  : QStringLiteral("Address"));
            Label1->setBackStyle(0);
            Label1->setBackColor(Label2->BackColor());
            Label1->setForeColor(Label2->ForeColor());
            Label1->setVisible(true);
        });

    const int n = websw;
    if (n < 1 || n > kMaxTabs)
        return;
    // Must run before Refresh2, while the old page still has its scroll position;
    // MarkScrollRestore follows the reload request.
    objWind_onscroll(n); // the position the page comes back to
    if (shifted) {
        ToggleTabAutoRefresh(*this, n);
        // shft held "x" on entry, so "exit" means it was changed on the way here; the page is then
        // not reloaded.
        if (is(shft, "exit"))
            return;
    }
    step([&] { TabBrowser(n)->Refresh2(); });
    browsingVars(*this).hilighturl(n).clear();
    MarkScrollRestore(*this, n);
    tabicon(n).clear();
    tabnavurl(n).clear();
    SetTabSiteIcon(n, QString());
    // refnext is read after the toggle above, so the button stays pressed only if the tab still
    // has a refresh pending.
    if (stayPressed && !is(xpsw, "x") && refnext(n) > 0)
        step([&] {
            forms::ToolbarButton& b = Toolbar2->Buttons(QStringLiteral("refresh"));
            b.setStyle(forms::tbrCheck);
            b.setValue(1);
        });
}

void frmBrowse::RefreshAllTabs()
{
    // Every browser reloads, the tabs beyond the tab count too; the second browser only while
    // it has no AutoRefresh of its own.
    objWind_onscroll(1);
    step([&] { WebBrowser1->Refresh2(); });
    MarkScrollRestore(*this, 1);
    if (!wb2rf) {
        objwind2a_onscroll();
        step([&] { WebBrowser2->Refresh2(); });
        MarkPopupScrollRestore(*this);
    }
    // Starts at 2 because browser 1 is WebBrowser1, handled above, and WebBrowser9(0) is the
    // hidden browser that shows the busy picture.
    for (int n = 2; n <= kMaxTabs; ++n) {
        objWind_onscroll(n);
        step([&] { WebBrowser9(n).Refresh2(); });
        MarkScrollRestore(*this, n);
    }
}

// Unlike GoBack, this sets no tabstep and does not consult backen(0), which here only drives the
// look of the buttons.
void frmBrowse::GoBackSecondBrowser()
{
    PlayClickSound();
    skipsound = QStringLiteral("x");
    step([&] { WebBrowser2->GoBack(); });
}

void frmBrowse::GoForwardSecondBrowser()
{
    PlayClickSound();
    skipsound = QStringLiteral("x");
    step([&] { WebBrowser2->GoForward(); });
}

void frmBrowse::StopSecondBrowser()
{
    PlayClickSound();
    step([&] { WebBrowser2->Stop(); });
    step([&] { ProgressBar1(3).setValue(0); });
    // Stays set until RefreshSecondBrowser empties it.
    stopsw5 = QStringLiteral("x");
}

void frmBrowse::RefreshSecondBrowser()
{
    PlayClickSound();
    refsw = QStringLiteral("x");
    stopsw5.clear();
    // As with the tabs, the scroll position is taken before the reload and marked for restoring
    // after it.
    objwind2a_onscroll();
    step([&] { WebBrowser2->Refresh2(); });
    MarkPopupScrollRestore(*this);
}

void frmBrowse::GoHomeSecondBrowser()
{
    PlayClickSound();
    // Entry 20 is fixed for this browser, so no tab position is involved; SetHomePage fills it
    // when the answer is "1".
    step([&] { WebBrowser2->Navigate2(browsingState().HomePages[20]); });
    skipsound = QStringLiteral("x");
}

// Stores the new Back or Forward state under the browser's number, then lets SetBackForwardButtons
// show it. The state is stored for background tabs too, although their buttons are not drawn.
void frmBrowse::TabCommandStateChange(int n, int Command, bool Enable)
{
    // n: 1..20 the tab browsers, 0 the second browser.
    int element = n;
    if (n == 1 && is(offsw, "x"))
        element = 0; // a popup window's only browser
    // Any other command changes no state and returns, except for a popup window's browser: there n
    // is 1 and element 0, so the buttons are still brought up to date. For n = 3 or n = 0 it
    // returns.
    if (Command == browser::CSC_NAVIGATEFORWARD)
        browsingVars(*this).fwden(element) = Enable;
    else if (Command == browser::CSC_NAVIGATEBACK)
        browsingVars(*this).backen(element) = Enable;
    else if (element != 0 || n != 1)
        return;
    SetBackForwardButtons(element);
}

// Shows the stored backen and fwden values on the buttons: n = 0 serves the second browser's set,
// any other n counts only while it is the current tab. A background tab's values wait until a call
// is made with that tab current.
void frmBrowse::SetBackForwardButtons(int n)
{
    bool flat = false;
    step([&] { flat = mnutflat->Checked(); });
    // XP buttons 28 to 31 are enabled here unless mnutflat is checked. This runs for every n, even
    // when the rest of the routine is skipped.
    auto enableXp = [&] {
        if (flat)
            return;
        for (int i = 28; i <= 31; ++i)
            if (controls::ucButton* b = XPButton(i))
                step([&] { b->setEnabled(true); });
    };
    enableXp();

    // Sets the state only when it differs, and skips a button that XPButton does not supply.
    auto setEnabled = [&](int i, bool v) {
        if (controls::ucButton* b = XPButton(i); b && b->Enabled() != v)
            step([&] { b->setEnabled(v); });
    };

    // Buttons 59 and 50 are Forward, 58 and 49 Back, each matched by a button of Toolbar5.
    if (n == 0) {
        setEnabled(59, browsingVars(*this).fwden(0));
        setEnabled(50, browsingVars(*this).fwden(0));
        step([&] {
            Toolbar5->Buttons(QStringLiteral("forw")).setEnabled(browsingVars(*this).fwden(0));
        });
        setEnabled(58, browsingVars(*this).backen(0));
        setEnabled(49, browsingVars(*this).backen(0));
        step([&] {
            Toolbar5->Buttons(QStringLiteral("back")).setEnabled(browsingVars(*this).backen(0));
        });
        return;
    }
    if (n != websw)
        return;

    // The icon set with pictures of its own for a disabled Back and Forward shows the state by
    // the picture: the XP button draws that picture plainly ("d"), and the toolbar button stays
    // enabled with it.
    bool pictureLook = false;
    step([&] { pictureLook = is(mainWindow().holdfav1, "d7") && is(xpsw, "x"); });
    auto showState = [&](int xp, const char* key, bool on) {
        // The disabled picture's key is the button's key plus "d": "back" becomes "backd",
        // "forward" becomes "forwardd".
        const QString picture = QLatin1String(key) + (on ? QString() : QStringLiteral("d"));
        if (pictureLook) {
            if (controls::ucButton* b = XPButton(xp)) {
                const QString mark = on ? QString() : QStringLiteral("d");
                // Enabled1 remembers which picture the button holds, empty or "d", so an icon is
                // extracted only when the state changes.
                if (b->Enabled1 != mark)
                    step([&] {
                        forms::ImageList& list = layout::largeToolbarIcons(*this)
                                                     ? mainWindow().ImageList2(2)
                                                     : mainWindow().ImageList2(3);
                        // Without its picture the button keeps the drawn disabled look.
                        if (const gdi::ListImage* li = list.ListImages().Item(picture)) {
                            // Marked only once the picture is found; otherwise the mark still
                            // differs and the next call tries again.
                            b->Enabled1 = mark;
                            b->setButtonPicture(li->ExtractIcon());
                        }
                    });
            }
            step([&] {
                forms::ToolbarButton& t = Toolbar2->Buttons(QLatin1String(key));
                t.setEnabled(true);
                if (t.Image().toString() != picture)
                    t.setImage(picture);
            });
        } else {
            step([&] { Toolbar2->Buttons(QLatin1String(key)).setEnabled(on); });
        }
    };

    step([&] { Command1->setEnabled(browsingVars(*this).backen(n)); });
    // Both 28 and 29 take the enabled state, but only 28 is passed to showState for a picture; 30
    // and 31 are split the same way for Forward.
    setEnabled(28, browsingVars(*this).backen(n));
    setEnabled(29, browsingVars(*this).backen(n));
    showState(28, "back", browsingVars(*this).backen(n));

    step([&] { Command2->setEnabled(browsingVars(*this).fwden(n)); });
    setEnabled(30, browsingVars(*this).fwden(n));
    setEnabled(31, browsingVars(*this).fwden(n));
    showState(30, "forward", browsingVars(*this).fwden(n));

    // Runs last on purpose of order: with mnutflat unchecked, 28 to 31 end up enabled whatever was
    // set above, so their disabled state lasts only when it is checked.
    enableXp();
}

} // namespace tavrin
