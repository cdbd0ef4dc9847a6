#include "main/profiles/profile_switch.h"

#include "controls/common/theme_state.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/colours/colours_members.h"
#include "main/colours/system_colours.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/core/window_idioms.h"
#include "main/desktop/options.h"
#include "main/desktop/session_options.h"
#include "main/favorites/favorites_tree.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_password.h"
#include "main/profiles/history_tree.h"
#include "main/profiles/profile_window_vars.h"
#include "main/toolbar_styles/favorites_tab_icons.h"
#include "main/toolbar_styles/icon_size_commands.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/picture_panel.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/colors.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

// A classic toolbar button back to a plain, unpressed one (the XP twins follow in one sync).
void releaseButton(forms::Toolbar& bar, const QString& key)
{
    vb::resumeNext([&] {
        forms::ToolbarButton& b = bar.Buttons(key);
        b.setStyle(forms::tbrDefault);
        b.setValue(forms::tbrUnpressed);
    });
}

void setCheckedAsStep(forms::Menu* m, bool on)
{
    if (m)
        vb::resumeNext([&] { m->setChecked(on); });
}

// The bars of the factory layout, by their index of "mnutbars"; 11 (the spacer bars) is not one.
constexpr struct {
    int index;
    bool on;
} kFactoryBars[] = {{0, true},  {1, true},  {2, false},  {3, true}, {4, true},
                    {5, true},  {6, true},  {7, true},   {8, true}, {9, true},
                    {10, true}, {12, true}, {13, false}, {14, true}};

// The old profile's bars are put back through their own command, which shows or hides what
// each one stands for; a mark alone would leave a hidden bar hidden under a ticked item.
void restoreFactoryBars(frmBrowse& f)
{
    const QString held = f.passsw;
    f.passsw = QStringLiteral("x");
    for (const auto& bar : kFactoryBars) {
        forms::Menu* item = f.mnutbars.find(bar.index);
        if (!item)
            continue;
        vb::resumeNext([&] {
            item->setChecked(!bar.on);
            ToggleBar(f, bar.index);
        });
    }
    f.passsw = held;
}

// No gradient direction but the default one, all items, no intensify.
void restoreFactoryGradients(frmBrowse& f)
{
    ToolbarState& t = toolbarState(f);
    XpStyleState& xp = xpStyleState(f);
    const QString held = f.passsw;
    f.passsw = QStringLiteral("x");
    for (int d : {0, 2, 3, 4})
        setCheckedAsStep(t.mnugrad[std::size_t(d)], false);
    setCheckedAsStep(t.mnugrad[1], true);
    for (int i = 0; i <= 13; ++i)
        setCheckedAsStep(xp.mnugrad1[std::size_t(i)], i == 0);
    // The command flips the checked Bottom Up off again and applies the default direction.
    vb::resumeNext([&] { SetGradientDirection(f, 1); });
    f.passsw = held;
}

} // namespace

void ResetBrowserState(frmBrowse& f, const QString& mode)
{
    TavrinSession& s = f.session;
    ProfileState& p = s.profiles;
    layout::LayoutState& ls = s.layout;
    const bool partial = is(mode, "x");
    // Each step on its own: one that fails leaves its part as it was and the reset goes on.
    if (!partial) {
        // Automatic functions stop through their own commands, which release their buttons.
        // AutoBrowse goes first: while it runs, the AutoRefresh command refuses to act from
        // tab 1 with a message, and AutoRefresh would be left on.
        step([&] {
            if (f.mnuauto->Checked())
                f.mnuauto->Click.raise();
        });
        step([&] {
            if (f.mnuautoref->Checked())
                f.mnuautoref->Click.raise();
        });
        step([&] {
            if (f.wb2rf)
                f.ToggleSplitBrowserAutoRefresh();
        });
        f.rpress = 0;
        step([&] { f.Timer3->setInterval(0); });
        step([&] {
            f.Timer8->setEnabled(false);
            f.Timer8->setInterval(0);
        });
        step([&] { f.Timer9->setInterval(0); });
        step([&] { f.Timer10->setInterval(0); });
        step([&] { f.mnuaswitch->setChecked(false); });
        // Buttons that stood for the old profile's functions and looks are released.
        for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2, &*f.Toolbar3, &*f.Toolbar4}) {
            releaseButton(*bar, QStringLiteral("autob"));
            releaseButton(*bar, QStringLiteral("autor"));
        }
        for (forms::Toolbar* bar : {&*f.Toolbar1, &*f.Toolbar2})
            releaseButton(*bar, QStringLiteral("autow"));
        step([&] {
            forms::ToolbarButton& refresh = f.Toolbar5->Buttons(5);
            refresh.setStyle(forms::tbrDefault);
            refresh.setValue(forms::tbrUnpressed);
        });
        for (const char* key : {"borders", "frame", "style", "toolrgt"})
            releaseButton(*f.Toolbar10, QString::fromLatin1(key));
        step([&] { SyncXPButtonStates(f); });
        // The right-hand toolbars go, Toolbar4 docked at the right again.
        step([&] { f.Toolbar4->setAlign(4); });
        step([&] {
            f.Toolbar3->setVisible(false);
            f.Toolbar4->setVisible(false);
            f.mnutbars(2).setChecked(false);
        });
        ls.WallpaperSuppressed.clear();
        f.atbb.clear();
        f.atrb.clear();
        s.colours.MenuBarLikeToolbars.clear();
        s.colours.FavAddressColorsDiffer.clear();
        s.colours.KeepWindowColors.clear();
        f.autonbr = 0;
        ls.ClockOnTabBar.clear();
        ls.ClockCorner.clear();
        s.browsing.NoRedrawLock.clear();
        f.fulltasksw.clear();
        p.NewWindowMaximized.clear();
        // The menu captions lose a colour the old profile gave them.
        for (int i = 0; i <= 11; ++i)
            if (forms::Label* caption = f.Label7.find(i))
                step([&] { caption->setForeColor(forms::vbMenuText); });
        f.ForgetTabCount();
        s.browsing.ProfileTabCount = 0;
        step([&] { f.Combo2(1).setText(QString()); });
        // No browser keeps an AutoRefresh schedule (the commands above stop only the running
        // ones they know of).
        for (int n = 0; n <= browsing::kMaxTabs; ++n) {
            f.refnext(n) = 0;
            f.refint(n).clear();
        }
        // With no schedule left the AutoRefresh items are off too (the command above acts on
        // the visible tab, which need not be the one that was refreshing).
        step([&] {
            f.mnuautoref->setChecked(false);
            f.mnuautoref1->setChecked(false);
        });
        step([&] {
            for (forms::Menu* m : toolbarState(f).mnuielook)
                if (m)
                    m->setChecked(false);
        });
        // The favorites area opens on its first page again, its first tab button pressed.
        step([&] { SelectFavoritesAreaPage(f, 1); });
        step([&] { f.McToolBar1(1).SetButtonValue(1, 5, true); });
        f.tabnbr = 1;
        f.botsw.clear();
        f.verthorz.clear();
        f.cleansw.clear();
        // Every tab shows its scroll bars again.
        for (int n = 1; n <= browsing::kMaxTabs; ++n) {
            f.tabscrollbars(n) = QStringLiteral("yes");
            if (browser::WebBrowser* b = f.TabBrowser(n))
                step([&] {
                    if (browser::Document d = b->Document(); !d.isNull())
                        d.setBodyScroll(QStringLiteral("yes"));
                });
        }
        f.scrbarsw.clear();
        f.fulltool.clear();
        f.holdfulltool.clear();
        // Off for the next profile unless its own marker says otherwise; the marker stays.
        const QString heldByp = f.byp;
        f.byp = QStringLiteral("x");
        // The favorites tab styles go off through their own command, which restyles the tabs.
        for (int index : {2, 3})
            step([&] {
                f.mnubackr(index).setChecked(true);
                f.SetTabStyleOptions(index);
            });
        for (int index : {4, 5, 6})
            step([&] { f.mnubackr(index).setChecked(false); });
        step([&] {
            f.mnuwoff(1).setChecked(true);
            SetSessionOptions(f, 1);
        });
        f.byp = heldByp;
        p.PopupStopSoundPath = s.core.DataFolder + QStringLiteral("/spop.wav");
        // The opening options start unticked; the profile's OpenOption file ticks them again.
        for (int i = 2; i <= 8; ++i)
            step([&] { f.mnus2(i).setChecked(false); });
        step([&] {
            if (forms::Menu* thinner = toolbarState(f).mnuthinner)
                thinner->setChecked(false);
        });
        restoreFactoryBars(f);
        restoreFactoryGradients(f);
        f.mnuframe->setChecked(false);
        xpStyleState(f).graddir.clear();
        xpStyleState(f).gradint.clear();
        profileVars(f).profilethin.clear();
        toolbarState(f).ProfileThinFrameFlag.clear();
        toolbarState(f).ThinFrameFlag.clear();
    } else {
        f.navsw1 = QStringLiteral("x");
    }

    f.favsw2.clear();
    if (!is(f.navsw, "x")) {
        // The web tabs and the search state start over too.
        f.srchsw.clear();
        f.firstsrchsw.clear();
        f.dirsw = QStringLiteral("2");
        f.tabsw.clear();
        step([&] {
            f.mnutbars(3).setChecked(false);
            f.mnutabs->setChecked(false);
            f.TabStrip1(0).setVisible(false);
            f.McToolBar1(0).setVisible(false);
            f.TabStrip1(0).setStyle(0);
        });
    }
    if (f.navsw1.isEmpty()) {
        if (is(f.favsw, "x"))
            step([&] { ToggleFavoritesArea(f); });
        f.favsw.clear();
        f.favsw1.clear();
        f.xpsw.clear();
        // The XP style of the old profile goes; the new one's button line sets its own, and its
        // colour file its own colours.
        xpStyleState(f).xpst.clear();
        xpStyleState(f).xpsth.clear();
        XpStyleState& xp = xpStyleState(f);
        for (forms::Menu* m : {xp.mnuxp, &*f.mnuxp2, xp.mnuxp3, xp.mnuxp4})
            setCheckedAsStep(m, false);
        for (forms::Menu* m : toolbarState(f).mnuxp5)
            setCheckedAsStep(m, false);
        controls::ThemeState& theme = controls::themeState();
        for (QString& colour : theme.XpColor)
            colour.clear();
        theme.XpColorsLoaded.clear();
    }
    f.loadsw.clear();
    s.browsing.SuppressHomeNavigation.clear();
    f.barsw.clear();
    f.highsw.clear();
    f.nobutsw.clear();
    s.core.NewInstanceUnload.clear();
    f.unl1.clear();
    // A toolbar that hid itself in full screen comes back before full screen ends.
    if (is(f.butsw, "t") && (is(f.hidesw, "x") || is(f.hidesw2, "x")) && is(f.fullscr, "x") &&
        (f.WindowState() == forms::vbMaximized || f.mnu2b->Checked())) {
        if (is(f.xpsw, "x") && f.mnutbars.Exists(4) && f.mnutbars(4).Checked())
            step([&] { f.Picture6(4).setVisible(true); });
        step([&] { f.Toolbar2->setVisible(true); });
        step([&] { f.Combo1->setVisible(true); });
        step([&] { f.ProgressBar1(2).setVisible(true); });
        step([&] { f.Picture1(0).setVisible(true); });
    }
    if (!f.butsw.isEmpty() && !is(f.butsw, "t"))
        f.butsw.clear();
    // A window in full screen leaves it, without a layout of its own.
    if (is(f.fullscr, "x")) {
        f.skipresize = QStringLiteral("b");
        step([&] { ToggleFullScreen(f); });
        f.skipresize.clear();
    }
    f.hidesw.clear();
    f.hidesw2.clear();
    f.stlsw.clear();
    f.favsww.clear();
    f.tabsww.clear();
    f.fullsw.clear();
    p.FavoritesSiteIcons.clear();
    // The button mode items start unticked, so that the mode of the profile applies in full.
    step([&] {
        f.mnufav->setChecked(true);
        if (forms::Menu* bar = toolbarState(f).mnubar)
            bar->setChecked(true);
        f.mnubut->setChecked(false);
        f.mnusquare->setChecked(false);
        f.mnutool1->setChecked(false);
        f.mnuhide->setChecked(false);
        f.mnufull2->setChecked(false);
        f.mnutbar->setChecked(true);
    });
    for (int i : {6, 16})
        step([&] { f.Toolbar2->Buttons(i).setVisible(true); });
    for (int i : {21, 23})
        step([&] { f.Toolbar2->Buttons(i).setVisible(false); });
    if (f.navsw1.isEmpty()) {
        s.core.StopPopupsAlways.clear();
        step([&] { f.mnus2(0).setChecked(true); });
        step([&] { f.mnus1->setChecked(false); });
        step([&] { f.mnuicon->setChecked(true); });
        // The icon sizes a profile's mode line names start unticked.
        step([&] {
            f.mnularge->setChecked(false);
            f.mnularge1->setChecked(false);
            f.mnusmall->setChecked(false);
        });
    }
    // The picture panel's refinements start off; the profile's lines 8 and 9 set them again.
    step([&] {
        if (forms::Menu* images = buttonModeState(f).mnuisw)
            images->setChecked(false);
    });
    step([&] {
        if (f.mnubins->Checked())
            ToggleImagesInset(f);
    });
    step([&] {
        f.mnuitxt->setChecked(false);
        f.colours().mnuimoff->setChecked(false);
        f.mnulfav->setChecked(false);
        if (forms::Menu* texts = buttonModeState(f).mnuladd)
            texts->setChecked(false);
    });
    f.imoffsw.clear();
    f.fullscr.clear();
    if (is(f.toffsw, "x") || !f.mnutbars(0).Checked())
        step([&] { ShowTitleBar(f); });
    f.toffsw.clear();
    step([&] { f.mnutbars(0).setChecked(true); });
    for (int i = 0; i <= 3; ++i)
        step([&] { f.ProgressBar1(i).setValue(0); });
    // Sounds, zoom for all tabs, popup resize detection and bold folder names start off; the
    // profile's options set them again. Its "Sound Off" option flips the sounds item, so the item
    // must start unchecked or a reload of a silent profile would turn its sounds back on.
    for (int i : {0, 1, 2, 4})
        step([&] { f.mnusnd(i).setChecked(false); });
    p.SoundsOff.clear();
    p.PopupResizeDetectOff.clear();
    p.FavoritesUser.clear();
    f.holdfav1.clear();
    f.holdfav2.clear();
    f.holdfav3.clear();
    // The clock gives way to the pictures again.
    step([&] {
        f.mnuclock->setChecked(false);
        f.picClock->setVisible(false);
        f.Timer2(0).setInterval(5000);
    });
    p.ClockBackColor.clear();
    p.ClockForeColor.clear();
    // The window and web-tab colours go back to the defaults; the profile's colour file sets
    // them again.
    step([&] {
        f.mnuchange(0).setChecked(false);
        f.mnuchange(1).setChecked(false);
        f.colours().mnutchange->setChecked(false);
    });
    for (int i = 0; i <= 8; ++i)
        if (forms::Menu* m = f.mnutchange1.find(i))
            setCheckedAsStep(m, false);
    f.colours().gradcolr = 0;
    f.colours().mcbutcol.clear();
    f.colours().mcbutgrd.clear();
    f.colours().mcstrip.clear();
    f.colours().mcstripgrd.clear();
    f.colours().mcbuthvr.clear();
    f.colours().mcbuttxt.clear();
    // Both tab bars take their factory colours.
    for (int bar : {0, 1})
        if (controls::McToolBar* tabs = f.McToolBar1.find(bar))
            step([&] {
                tabs->setButtonsBackColor(0xE1F2F2);
                tabs->setButtonsGradientCol(0xFFFFFF);
                tabs->setHoverColor(0x80C0FF);
                tabs->setForecolor(0);
            });
    for (forms::Menu* m : {&*f.colours().mnucprg, &*f.colours().mnufprg, &*f.colours().mnucadd,
                           &*f.colours().mnutadd, &*f.colours().mnubclk, &*f.colours().mnufclk,
                           &*f.colours().mnuflb})
        setCheckedAsStep(m, false);
    for (int i = 0; i <= 4; ++i)
        if (forms::Menu* m = f.mnuflf.find(i))
            setCheckedAsStep(m, false);
    step([&] {
        f.colours().mnudef1->setChecked(true);
        f.colours().mnudef2->setChecked(true);
        f.colours().mnudef3->setChecked(true);
        f.colours().mnudef4->setChecked(true);
        f.colours().mnudclk->setChecked(true);
    });
    step([&] {
        f.mnuthfrm->setChecked(false);
        f.Frame1(0).setVisible(false);
    });
    // The profile's window line brings its pointer back.
    step([&] { f.mnufarw->setChecked(false); });
    f.iconcolr = QStringLiteral("1");
    if (s.core.OfficeFlagsChanged == QLatin1String("x"))
        SetOfficeDocsInBrowser(s, QStringLiteral("Old"));
    // The old profile's pictures on the right and its busy animation go. The window's load
    // that follows sets only the counts back to one picture and seven frames, so the factory
    // picture and the built-in frames are put back here; a profile that names its own loads
    // them over these, and one that names none no longer shows a blank panel or animation.
    if (f.byp.isEmpty()) {
        frmBrowse& main = f.mainWindow();
        for (int i = 0; i <= 9; ++i)
            if (forms::Image* pic = main.ipic1.find(i))
                step([&] { pic->setPicture(QImage()); });
        for (int i = 0; i <= 19; ++i)
            if (forms::Image* frame = f.ipic2.find(i))
                step([&] { frame->setPicture(QImage()); });
        if (forms::Image* first = main.ipic1.find(0); first && main.Picture6.Exists(6))
            step([&] { first->setPicture(main.Picture6(6).Picture()); });
        step([&] { f.LoadBuiltInBusyFrames(); });
    }
    p.CompactSplitScreen.clear();
    p.ButtonFaceColors.clear();
    ls.CompactSplitScreen.clear();
    s.core.FirstStartDone = QStringLiteral("x");
    step([&] { f.Picture1(0).setVisible(true); });

    // Options that a profile load only ever switches on.
    p.ScriptDebuggerFix.clear();
    p.ForcePopupResizable.clear();
    p.TabsPressedIsHover.clear();
    p.WallpaperOn.clear();
    p.WallpaperFile.clear();
    p.EmailTarget.clear();
    f.opentab.clear();
    f.fullstart.clear();
    f.temp10.clear();
    s.browsing.NoAddressCompletion.clear();
    s.browsing.SilentBrowsers.clear();
    s.browsing.TabNavButtons.clear();
    vb::resumeNext([&] { ResetIconSizeOptions(f); });
    vb::resumeNext([&] { SetFavoritesTabIcons(f); });
    if (!partial)
        f.iefavsw.clear();
}

namespace {

// The buttons that stand for the profile switch: "newuser" on the two classic bars, "user" on
// the two right-hand bars.
void pressSwitchButtons(frmBrowse& f, bool pressed)
{
    vb::resumeNext([&] { PressToolbarButton(f, "Toolbar1", QStringLiteral("newuser"), pressed); });
    vb::resumeNext([&] { PressToolbarButton(f, "Toolbar2", QStringLiteral("newuser"), pressed); });
    vb::resumeNext([&] { PressToolbarButton(f, "Toolbar3", QStringLiteral("user"), pressed); });
    vb::resumeNext([&] { PressToolbarButton(f, "Toolbar4", QStringLiteral("user"), pressed); });
    vb::resumeNext([&] { SyncXPButtonStates(f); });
}

// The selection dialog in the window's colours, with the "do not navigate" box shown.
void dressSwitchDialog(frmBrowse& f, frmbrowse2& d)
{
    vb::resumeNext([&] {
        const win::ColorValue back = f.BackColor();
        const win::ColorValue barBack = f.Label2->BackColor();
        const win::ColorValue barText = f.Label2->ForeColor();
        d.Frame1->setBackColor(back);
        for (forms::Label* l : {&*d.Label1, &*d.Label2, &*d.Label3})
            l->setBackColor(barBack);
        d.Label2->setForeColor(barText);
        d.Label3->setForeColor(barText);
        d.Check1->setBackColor(back);
        d.Check1->setForeColor(barText);
    });
}

bool anySelectiveText(frmBrowse& f)
{
    for (forms::Menu* m : toolbarState(f).mnuielook)
        if (m && m->Checked())
            return true;
    return false;
}

} // namespace

// The lock of a profile switch: taken whoever holds it; the switch's end empties the flag in
// any case and thaws the window when the switch froze it.
constexpr RedrawLock::Options kSwitchLock{.take = RedrawLock::Take::Seize,
                                          .release = RedrawLock::Release::Whatever,
                                          .order = RedrawLock::Order::ThawClear};

void SwitchUserProfile(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (!is(s.core.StartupDone, "x") || is(f.window2, "x"))
        return;
    // A split screen ends with the switch: the bottom window closes on its next tick, and the
    // top window, rebuilt for the new profile, takes the whole screen again.
    if (f.mnu2b->Checked())
        s.core.SplitCloseRequest = QStringLiteral("x");
    if (f.mnubprs->Checked())
        pressSwitchButtons(f, true);
    s.core.RequestedProfile.clear();
    frmbrowse2& dialog = s.selectionDialog();
    s.core.SelectionDialogMode.clear();
    dialog.switching = true;
    forms::Load(dialog);
    dressSwitchDialog(f, dialog);
    const QString held = s.browsing.SuppressHomeNavigation;
    f.navsw.clear();
    dialog.Show(forms::vbModal);
    dialog.switching = false;
    if (is(s.browsing.SuppressHomeNavigation, "x"))
        f.navsw = QStringLiteral("x");
    s.browsing.SuppressHomeNavigation = held;
    vb::resumeNext([&] { f.Refresh(); });
    // Released whatever the "stay pressed" option says: the switch is over.
    pressSwitchButtons(f, false);

    bool locked = false;
    if (!s.core.RequestedProfile.isEmpty()) {
        if (s.core.RequestedProfile == s.core.CurrentUser) {
            s.core.RequestedProfile.clear();
            f.navsw.clear();
            return;
        }
        locked = RedrawLock::hold(f, "s", kSwitchLock);
        if (f.navsw.isEmpty()) {
            WriteStartPage(s.core.DataFolder);
            vb::resumeNext([&] { f.WebBrowser1->Navigate2(QStringLiteral("about:blank")); });
            const double offScreen = forms::Screen().Width() + browsing::kOffScreenLeft;
            for (int n = 2; n <= browsing::kMaxTabs; ++n)
                if (auto* b = f.WebBrowser9.find(n))
                    vb::resumeNext([&] {
                        b->Navigate2(StartPageFile(s.core.DataFolder));
                        b->setLeft(offScreen);
                    });
            // The tab number buttons of the side bars show the first tab again.
            for (forms::Toolbar* bar : {&*f.Toolbar3, &*f.Toolbar4})
                vb::resumeNext([&] { bar->Buttons(1).setImage(QStringLiteral("onen")); });
        }
        f.skipresize = QStringLiteral("b");
        vb::resumeNext([&] { SetBusyPointer(f); });
        f.skipresize.clear();
        // Random system colours belong to the session, not the profile: the saved Windows
        // colours come back before the new profile loads its own.
        if (f.mnurand->Checked())
            vb::resumeNext([&] { RestoreSystemColors(s); });
        // The bands are rebuilt for the new profile: the next band build is a first build
        // again, from the default layout.
        toolbarState(f).firstsw2 = QStringLiteral("x");
        ResetBrowserState(f, QStringLiteral(" "));
        vb::resumeNext([&] { ApplyDefaultBands(f, QStringLiteral(" ")); });
        vb::resumeNext([&] { f.Form_Load(); });
        if (is(f.xpsw, "x") && anySelectiveText(f)) {
            f.xpsw1.clear();
            vb::resumeNext([&] { ApplyXPToolbarStyle(f); });
        }
    }
    vb::resumeNext([&] { LayoutMainWindow(f); });
    vb::resumeNext([&] { f.Refresh(); });
    RedrawLock::letGo(f, "s", kSwitchLock, locked);
    f.navsw.clear();
    vb::resumeNext([&] { RestoreMousePointer(f); });
    f.xpsw1.clear();
}

void OfferProfileCreation(frmBrowse& f, const QString& what, bool clearHighlights)
{
    if (clearHighlights)
        vb::resumeNext([&] { ClearButtonHighlights(f); });
    if (dialogs::MsgBox(QStringLiteral("Cannot ") + what +
                            QStringLiteral(" until user profile created. Do you want to create a "
                                           "user profile now?"),
                        dialogs::vbYesNo, QStringLiteral("Tavrin")) != dialogs::vbYes)
        return;
    toolbarState(f).firstsw2.clear();
    vb::resumeNext([&] { EditUserProfiles(f); });
}

void EditUserProfiles(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (!is(s.core.StartupDone, "x"))
        return;
    const bool stopped = f.mnusthist->Checked();
    const bool popups = f.mnus1->Checked();
    bool largeIcons = false;
    vb::resumeNext([&] { largeIcons = f.mnulfav->Checked(); });
    const QString siteIcons = s.profiles.FavoritesSiteIcons;
    const QString holdfav1 = f.holdfav1;
    s.core.RequestedProfile.clear();
    frmBrowse1& setup = s.profileSetup();
    forms::Load(setup);
    vb::resumeNext([&] { setup.SSTab1->Tabs(1).setSelected(true); });
    setup.SelectProfile(s.core.CurrentUser);
    setup.Show(forms::vbModal);
    if (setup.isLoaded())
        forms::Unload(setup);

    vb::resumeNext([&] { SetBusyPointer(f); });
    vb::resumeNext([&] { f.Refresh(); });
    RedrawLock lock(f, "s",
                    {.take = RedrawLock::Take::Seize, .release = RedrawLock::Release::Whatever});
    if (!s.core.RequestedProfile.isEmpty()) {
        f.navsw = QStringLiteral("x");
        ResetBrowserState(f, QStringLiteral("x"));
        const QString highsw = f.highsw;
        f.highsw = QStringLiteral("DONT");
        f.skipsound = QStringLiteral("x");
        f.xpfirst.clear();
        f.holdfav1 = holdfav1;
        vb::resumeNext([&] { f.Form_Load(); });
        f.highsw = highsw;
        f.navsw.clear();
        if (!f.mnutfb->Checked()) {
            vb::resumeNext(
                [&] { PressToolbarButton(f, "Toolbar10", QStringLiteral("borders"), false); });
            vb::resumeNext([&] { SyncXPButtonStates(f); });
        }
        // Another icon set: the XP toolbars are styled anew with it.
        if (f.holdfav1 != holdfav1) {
            f.xpfirst = QStringLiteral("x");
            vb::resumeNext([&] { ApplyXPToolbarStyle(f); });
        }
    }
    // A changed Favorites button picture or favorites icon option shows in the favorites list
    // at once, also when the profile itself was not reloaded.
    bool largeIconsNow = largeIcons;
    vb::resumeNext([&] { largeIconsNow = f.mnulfav->Checked(); });
    if (is(s.profiles.FavoriteIconsChanged, "x") || s.profiles.FavoritesSiteIcons != siteIcons ||
        largeIconsNow != largeIcons) {
        s.profiles.FavoriteIconsChanged.clear();
        vb::resumeNext([&] { LoadFavoritesTree(f); });
    }
    vb::resumeNext([&] { LayoutMainWindow(f); });
    f.mnusthist->setChecked(stopped);
    f.mnus1->setChecked(popups);
    vb::resumeNext([&] { f.Refresh(); });
    lock.release();
    vb::resumeNext([&] { RestoreMousePointer(f); });
    vb::resumeNext([&] { f.CheckOfficeDocShown(f.websw); });
    if (f.setfocsw.isEmpty())
        f.cbosw.clear();
    f.setKeyPreview(true);
    vb::resumeNext([&] { f.FocusCurrentBrowser(); });
    f.xpsw1.clear();
    f.xpfirst.clear();
}

void ToggleHistoryLogging(frmBrowse& f)
{
    if (!f.mnusthist->Checked()) {
        switch (AskHistoryPassword(f.session)) {
        case PasswordGate::Open:
            break;
        case PasswordGate::NotTyped:
        case PasswordGate::Damaged:
            return;
        case PasswordGate::Wrong:
            dialogs::MsgBox(QString::fromLatin1(kWrongPasswordMessage));
            return;
        }
    }
    f.mnusthist->setChecked(!f.mnusthist->Checked());
    ArrangeStatusIndicators(f);
}

void WireProfileMenus(frmBrowse& f)
{
    f.mnuswitch->Click.connect([&f] { SwitchUserProfile(f); });
    f.mnuprofiles->Click.connect([&f] { EditUserProfiles(f); });
    f.mnushist->Click.connect([&f] { ShowHistoryDisplay(f); });
    f.mnusthist->Click.connect([&f] { ToggleHistoryLogging(f); });
}

} // namespace tavrin
