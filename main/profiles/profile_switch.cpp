#include "main/profiles/profile_switch.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/frm_browse1.h"
#include "main/profiles/frm_browse7.h"
#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_password.h"
#include "main/profiles/history_tree.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

bool is(const QString& v, const char* s)
{
    return v == QLatin1String(s);
}

} // namespace

void ResetBrowserState(frmBrowse& f, const QString& mode)
{
    TavrinSession& s = f.session;
    ProfileState& p = s.profiles;
    const bool partial = is(mode, "x");
    if (partial)
        f.navsw1 = QStringLiteral("x");
    // Options that a profile load only ever switches on.
    p.FavoritesSiteIcons.clear();
    p.CompactSplitScreen.clear();
    p.ScriptDebuggerFix.clear();
    p.NewWindowMaximized.clear();
    p.ForcePopupResizable.clear();
    p.TabsPressedIsHover.clear();
    p.PopupResizeDetectOff.clear();
    p.FavoritesUser.clear();
    p.WallpaperOn.clear();
    p.WallpaperFile.clear();
    p.EmailTarget.clear();
    f.holdfav3.clear();
    f.cleansw.clear();
    f.opentab.clear();
    f.barsw.clear();
    f.fullstart.clear();
    f.iconcolr.clear();
    f.temp10.clear();
    s.browsing.NoAddressCompletion.clear();
    s.browsing.SilentBrowsers.clear();
    s.browsing.TabNavButtons.clear();
    if (!partial) {
        f.favsw.clear();
        f.iefavsw.clear();
        s.core.StopPopupsAlways.clear();
        f.mnus1->setChecked(false);
    }
    // (The toolbars, colours and panels of the window go back to their defaults with their own
    // subsystems' resets.)
}

void SwitchUserProfile(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (!is(s.core.StartupDone, "x") || is(f.window2, "x"))
        return;
    s.core.RequestedProfile.clear();
    frmbrowse2& dialog = s.selectionDialog();
    s.core.SelectionDialogMode.clear();
    dialog.switching = true;
    const QString held = s.browsing.SuppressHomeNavigation;
    f.navsw.clear();
    dialog.Show(forms::vbModal);
    dialog.switching = false;
    if (is(s.browsing.SuppressHomeNavigation, "x"))
        f.navsw = QStringLiteral("x");
    s.browsing.SuppressHomeNavigation = held;

    if (!s.core.RequestedProfile.isEmpty()) {
        if (s.core.RequestedProfile == s.core.CurrentUser) {
            s.core.RequestedProfile.clear();
            f.navsw.clear();
            return;
        }
        f.locksw = QStringLiteral("s");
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
        }
        ResetBrowserState(f, QStringLiteral(" "));
        vb::resumeNext([&] { f.Form_Load(); });
    }
    LayoutMainWindow(f);
    f.locksw.clear();
    f.navsw.clear();
}

void EditUserProfiles(frmBrowse& f)
{
    TavrinSession& s = f.session;
    if (!is(s.core.StartupDone, "x"))
        return;
    const bool stopped = f.mnusthist->Checked();
    const bool popups = f.mnus1->Checked();
    const QString holdfav1 = f.holdfav1;
    s.core.RequestedProfile.clear();
    frmBrowse1& setup = s.profileSetup();
    forms::Load(setup);
    setup.SelectProfile(s.core.CurrentUser);
    setup.Show(forms::vbModal);
    if (setup.isLoaded())
        forms::Unload(setup);

    f.locksw = QStringLiteral("s");
    if (!s.core.RequestedProfile.isEmpty()) {
        f.navsw = QStringLiteral("x");
        ResetBrowserState(f, QStringLiteral("x"));
        const QString highsw = f.highsw;
        f.highsw = QStringLiteral("DONT");
        f.skipsound = QStringLiteral("x");
        f.holdfav1 = holdfav1;
        vb::resumeNext([&] { f.Form_Load(); });
        f.highsw = highsw;
        f.navsw.clear();
    }
    LayoutMainWindow(f);
    f.mnusthist->setChecked(stopped);
    f.mnus1->setChecked(popups);
    f.locksw.clear();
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
    // Choosing the History or "Popup's" page of the favorites area builds its tree.
    vb::resumeNext([&] {
        f.TabStrip1(1).Click.connect([&f] {
            forms::Tab* t = f.TabStrip1(1).SelectedItem();
            if (t && (t->Index() == kHistoryPage || t->Index() == kStoppedPopupsPage))
                ShowHistoryPage(f);
        });
    });
}

} // namespace tavrin
