// The main window's initialisation and load: the data folder, the tab browsers, defaults, the
// first-load steps of the instance, the start page, the address lists and blocking settings,
// the user profile, the web tabs and toolbars, the instance count (first window of the process
// only), the start-up hand-over, and the session, home pages and command line.

#include <QDir>

#include "controls/common/theme_state.h"
#include "controls/xp_look/windows_xpc.h"
#include "main/colours/system_colours.h"
#include "main/colours/xp_look.h"
#include "main/core/core_window_vars.h"
#include "main/core/data_folder.h"
#include "main/core/desktop_settings.h"
#include "main/core/frm_browse.h"
#include "main/core/instance_count.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/start_page.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_loader.h"
#include "main/profiles/web_blocking.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "main/toolbars/button_modes.h"
#include "platform/forms/screen.h"
#include "platform/forms/start_marks.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"

namespace tavrin {

namespace {

// Tab j's browser: 1 = WebBrowser1, 2..20 = WebBrowser9(j).
browser::WebBrowser* tabBrowserAt(frmBrowse& f, int j)
{
    if (j == 1)
        return &*f.WebBrowser1;
    return f.WebBrowser9.find(j);
}

void navigateQuietly(frmBrowse& f, browser::WebBrowser* b, const QString& url)
{
    if (!b || url.isEmpty())
        return;
    f.skipsound = QStringLiteral("x");
    b->Navigate2(url);
}

// Where the address bar's Go and the search bar's button open what was typed: the drop-down
// menus of button 2 of the address and search toolbars, keys "a1".. in menu order.
void FillOpenInMenus(frmBrowse& f)
{
    static const char* const goChoices[] = {
        "Open In Current Web Tab",    "Open In Current Web Tab (No Auto Add www. + .com)",
        "Open In New Web Tab",        "Open In New Popup Browser",
        "Open In New Browser Window", "Maintain Address Bar Dropdown List",
    };
    static const char* const searchChoices[] = {
        "Open Search In Current Web Tab",
        "Open Search In New Web Tab",
        "Open Search in Favorites Area Browser",
        "Turn On/Off Highlight Search Words in Current Web Tab",
        "Change Search Engine",
    };
    auto fill = [&f](int bar, const auto& texts) {
        vb::resumeNext([&] {
            forms::ToolbarButton& b = f.Toolbar8(bar).Buttons(2);
            b.ButtonMenus().Clear();
            if (bar == 1)
                b.setStyle(forms::tbrDropdown);
            int n = 0;
            for (const char* text : texts) {
                const QString key = QStringLiteral("a%1").arg(++n);
                vb::resumeNext([&] { b.ButtonMenus().Add(0, key, QString::fromLatin1(text)); });
            }
        });
    };
    fill(0, goChoices);
    fill(1, searchChoices);
}

} // namespace

void frmBrowse::Form_Initialize()
{
    // The shell library and the common controls are part of the platform layer here; the flag
    // keeps the pairing with the final shutdown pass visible.
    coreVars(*this).hshell = true;
}

void frmBrowse::Form_Load()
{
    CoreState& core = session.core;
    browsing::BrowsingState& bs = session.browsing;

    // The data folder.
    ApplyDataFolderRule(core);

    forms::startMark("main window load");
    // The tab browsers.
    if (core.NewInstanceUnload != QLatin1String("x"))
        LoadTabBrowsers();

    // The button face of the newer desktop look, once per instance.
    if (coreVars(*this).vistasw.isEmpty()) {
        const bool grayer = vb::FileExists(core.DataFolder + QStringLiteral("/VistaDefault.txt"));
        if (grayer)
            mnuwinxp1(4).setChecked(true);
        const int index = win::COLOR_BTNFACE;
        const win::ColorValue face = grayer ? 0xCFCFCF : 0xDFDFDF;
        // Each further window comes here too: setting the face it already has would write the
        // shared colour table and repaint every window for nothing.
        if (win::GetSysColor(index) != face)
            win::SetSysColors(1, &index, &face);
        coreVars(*this).vistasw = QStringLiteral("x");
    }

    // The tab buttons drawn afresh, the location line long enough for any screen, the thin frame
    // on.
    bs.TabButtonsChanged = QStringLiteral("x");
    Label2->setWidth(5 * forms::Screen().Width());
    SetLocationBarHeight(*this, 310);
    mnuthfrm->setChecked(true);
    mnuthin->setChecked(true);
    thinsw = QStringLiteral("x");

    // Site icons.
    core.SiteIconFolder = SiteIconFolderFor(core.DataFolder);

    // A window made at start-up or as a new window stays unpainted until it is laid out; one that
    // replaces an ending instance unloads it.
    if (!core.StartupState.isEmpty() || core.NewWindowPending == QLatin1String("x"))
        RedrawLock::hold(*this, "xxx", {.take = RedrawLock::Take::Seize, .freeze = false});
    if (core.NewInstanceUnload == QLatin1String("x")) {
        unl1 = QStringLiteral("x");
        core.NewInstanceUnload.clear();
    }

    // The stopped-popup sink, tab stops, the web tabs' images.
    WebBrowser8->Navigate2(QStringLiteral("about:blank"));
    TabStrip1(0).setTabStop(false);
    TreeView1(0).setTabStop(false);
    Combo1->setTabStop(false);
    Combo2(0).setTabStop(false);
    TabStrip1(0).setImageList(&*mainWindow().ImageList1);

    // A new window starts from empty pictures.
    if (core.NewWindowPending == QLatin1String("x")) {
        ImageList1->ListImages().Clear();
        for (int i = 1; i <= 3; ++i)
            ImageList2(i).ListImages().Clear();
        for (int i = 0; i <= 22; ++i)
            img1(i).setPicture(QImage());
        for (int i = 0; i <= 9; ++i)
            ipic1(i).setPicture(QImage());
        Picture6(6).setPicture(QImage());
        core.NewWindowPending.clear();
        loadsw = QStringLiteral("x");
        // A new window's message boxes are left to the window that is already themed.
        WindowsXPC1(*this).MsgBox_InputBox = false;
        controls::xp::StartXpLookOnLoad(WindowsXPC1(*this), controls::themeState().XpColorScheme);
    }

    // Starting values of the layout's switches.
    flicksw = QStringLiteral("x");
    if (navsw1.isEmpty()) {
        newwidth = 3045;
        holdpos = 0;
    }
    if (navsw != QLatin1String("x")) {
        dirsw = QStringLiteral("2");
        vb::resumeNext([this] { Toolbar7->Buttons(2).setImage(QStringLiteral("rright")); });
    }
    if (numtabs == 0)
        TakeProfileTabCount(6);

    // Tab 1 current, with the default page pictures.
    if (navsw.isEmpty()) {
        MakeBrowserCurrent(1);
        const QString held = tabsw;
        tabsw = QStringLiteral("z");
        vb::resumeNext([this] { TabStrip1(0).Tabs(1).setSelected(true); });
        tabsw = held;
        for (int i = 1; i <= TabStrip1(0).Tabs().Count() && i <= browsing::kMaxTabs; ++i)
            vb::resumeNext([this, i] {
                TabStrip1(0).Tabs(i).setImage(i == 1 ? QStringLiteral("a6")
                                                     : QStringLiteral("a24"));
            });
    }

    // The main set-up.
    if (unl1 != QLatin1String("x")) {
        if (loadsw.isEmpty()) {
            ProgressBackColor = QStringLiteral("12632256");
            ProgressBarColor = QStringLiteral("255");
            TreeBackColor = 0x80000005;
            TreeBackColorSetting = 0x80000005;
            TreeForeColor = 0x80000008;
        }
        if (offsw != QLatin1String("x") && offsw != QLatin1String("s")) {
            for (int i = 0; i <= 3; ++i) {
                SetProgressBarColor(ProgressBar1(i), ProgressBarColor.toUInt());
                SetProgressBarBackColor(ProgressBar1(i), ProgressBackColor.toUInt());
            }
        } else {
            SetProgressBarColor(ProgressBar1(3), 255);
            SetProgressBarBackColor(ProgressBar1(3), 12632256);
        }
        if (TreeBackColorSetting == 0x80000005) {
            settvback(*this, 0xFFFFFF);
            settvback(*this, win::TranslateColor(0x80000005));
        } else {
            settvback(*this, TreeBackColor);
            TreeBackColorSetting = TreeBackColor;
        }
        settvfore(*this, TreeForeColor);
        if (butsw == QLatin1String("t") || Toolbar2->Visible()) {
            butsw = QStringLiteral("i");
            LeaveToolbarMode(*this);
        }
        Toolbar1->setVisible(false);
        Toolbar2->setVisible(false);
        Picture6(15).setContainer(*CoolBar1);
        if (loadsw == QLatin1String("x") || core.FirstStartDone.isEmpty())
            resbl = true;

        // First-load steps of a full window.
        if (coreVars(*this).colorgot != QLatin1String("x") && offsw.isEmpty()) {
            const QString d = core.DataFolder;
            vb::MkPath(d + QStringLiteral("/WebSiteIcons"));
            const QString hist = d + QStringLiteral("/BrowseHist.txt");
            if (!vb::FileExists(hist))
                vb::writeText(hist, QString());
            vb::SetAttr(hist, vb::vbHidden);
            const QString stopPop = d + QStringLiteral("/StopPop.txt");
            if (!vb::FileExists(stopPop))
                vb::writeText(stopPop, QString());
            if (!vb::FileExists(d + QStringLiteral("/comboaddr.txt")) &&
                vb::FileExists(d + QStringLiteral("/Qvaddr.txt")))
                vb::FileCopy(d + QStringLiteral("/Qvaddr.txt"),
                             d + QStringLiteral("/comboaddr.txt"));
            SetErrorReporting(session, QString());
            RestoreHeldDesktopSettings(session);
            lngFormWidth = ScaleWidth();
            Move((forms::Screen().Width() - Width()) / 2,
                 (forms::Screen().Height() - Height()) / 2);
            lngFormHeight = ScaleHeight();
            holdtp = Top();
            holdwd = ScaleWidth();
            holdht = Height();
            holdlt = Left();
            const forms::CommandButton* saved[] = {&*Command1,  &*Command2,  &*Command3, &*Command4,
                                                   &*Command5,  &*Command6,  &*Command7, &*Command8,
                                                   &*Command11, &*Command12, &*Command13};
            for (int i = 0; i < 11; ++i)
                SavedButtonBackColor[std::size_t(i + 1)] = QString::number(saved[i]->BackColor());
            // Held as the profile holds a colour: signed, so a system colour is negative.
            fcolr = QString::number(qint32(Label1->ForeColor()));
            StatusBarBackColor = 0x8000000F;
            PageFrameColor = 0x8000000F;
            coreVars(*this).colorgot = QStringLiteral("x");
            FillOpenInMenus(*this);
            SetupTabBarButtons();
            SetupStatusIndicators(*this);
        }

        PictureCount = 1;
        AnimationFrameCount = 7;
        Timer1->setInterval(100);
        Timer7->setInterval(150);

        if (loadsw != QLatin1String("x"))
            for (auto& h : bs.HomePages)
                h = StartPageFile(core.DataFolder);
        colr = QString::number(qint32(win::GetSysColor(4)));
        xpfirst = QStringLiteral("x");
        xpsw1 = QStringLiteral("x");

        if (loadsw != QLatin1String("x")) {
            if (navsw != QLatin1String("x")) {
                WriteStartPage(core.DataFolder);
                LoadAddressLists(QString());
                LoadWebBlocking(session);
                navigateQuietly(*this, &*WebBrowser1, bs.HomePages[0]);
                navigateQuietly(*this, &*WebBrowser2, StartPageFile(core.DataFolder));
                for (int n = 2; n <= browsing::kMaxTabs; ++n)
                    navigateQuietly(*this, WebBrowser9.find(n), bs.HomePages[std::size_t(n - 1)]);
            }
            forms::startMark("main window navigated");
            skipresize = QStringLiteral("b");
            LoadUserProfile(*this);
            if (navsw.isEmpty())
                RebuildWebTabs();
            if (first3sw == QLatin1String("x") || first3sw == QLatin1String("z"))
                ApplyToolbarIcons(*this);
            if (fullscr == QLatin1String("x")) {
                PressFullScreenButton(*this);
                BuildToolbarBands(*this);
                PressFullScreenButton(*this);
                Toolbar1->setVisible(false);
            }
            AssignToolbarIcons(*this, QString());
            UpdateClockOrPictures(*this, 0);
            if (first3sw == QLatin1String("x") || first3sw == QLatin1String("z") ||
                (favsw == QLatin1String("x") && core.FirstStartDone.isEmpty())) {
                LoadFavoritesTree();
                first3sw = QStringLiteral("z");
            }
            skipresize.clear();
        }
    } else {
        Timer1->setInterval(100);
        Timer7->setInterval(150);
    }

    // Not a new window.
    if (loadsw != QLatin1String("x")) {
        if (core.FirstStartDone.isEmpty()) {
            // The count's disk waits are no part of the start: its step goes behind.
            CountInstanceAndLoadColors(session, CountWrite::Behind);
            core.StartCommandLine = shell::commandLine().remove(QLatin1Char('"'));
            core.FirstStartDone = QStringLiteral("x");
        }
        skipsound = QStringLiteral("x");
        coreVars(*this).holdst = QString::number(WindowState());
        addr = Combo1->Text();
        if (core.StartupState.isEmpty() && !core.StartupColorScheme.isEmpty()) {
            core.StartupColorScheme = QStringLiteral("LOAD_LOAD") + core.StartupColorScheme;
            RestoreSavedSystemColors(*this);
        }
        if (navsw == QLatin1String("x"))
            return;

        const double offScreen = forms::Screen().Width() + browsing::kOffScreenLeft;
        for (int n = 2; n <= browsing::kMaxTabs; ++n)
            if (auto* b = WebBrowser9.find(n))
                b->setLeft(offScreen);

        // The start-up hand-over: hidden, laid out, shown.
        if (core.StartupState == QLatin1String("z")) {
            core.StartupState = QStringLiteral("x");
            Hide();
            core.OpenWindowCount = 1;
            LayoutMainWindow(*this);
            RedrawLock::dropFlag(*this);
            if (first3sw != QLatin1String("z"))
                first3sw = QStringLiteral("x");
            xpsw1 = QStringLiteral("x");
            xpfirst = QStringLiteral("zz");
            ApplyToolbarIcons(*this);
            Show();
            forms::startMark("main window shown");
            if (fullstart == QLatin1String("x"))
                ToggleFullScreen(*this);
        }
        Refresh();

        // Session or home pages.
        if (!sessurl(1).isEmpty()) {
            for (int j = 1; j <= numtabs; ++j)
                navigateQuietly(*this, tabBrowserAt(*this, j), sessurl(j));
        } else {
            for (int j = 2; j <= numtabs; ++j)
                navigateQuietly(*this, tabBrowserAt(*this, j), bs.HomePages[std::size_t(j - 1)]);
        }

        // The command line replaces tab 1; otherwise tab 1 goes to its home page unless that is
        // the start page it already shows.
        if (!core.StartCommandLine.isEmpty()) {
            navigateQuietly(*this, &*WebBrowser1, core.StartCommandLine);
            core.StartCommandLine.clear();
        } else if (sessurl(1).isEmpty() &&
                   !bs.HomePages[0].toUpper().contains(QLatin1String("BROWSEHTM.HTM"))) {
            navigateQuietly(*this, &*WebBrowser1, bs.HomePages[0]);
        }

        Refresh();
        core.StartupDone = QStringLiteral("x");
        setKeyPreview(true);
        cbosw.clear();
        xpfirst.clear();
        xpsw1.clear();
        vb::DoEvents();
        if (Visible())
            WebBrowser1->SetFocus();
    } else {
        // A new window: its opener shows and navigates it.
        skipresize = QStringLiteral("b");
        if (unl1 != QLatin1String("x"))
            ++core.OpenWindowCount;
        window2 = QStringLiteral("x");
        LoadAddressLists(QStringLiteral("x"));
    }
}

} // namespace tavrin
