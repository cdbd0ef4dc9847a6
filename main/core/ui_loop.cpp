// The 75 ms user-interface loop of every browser window (the Timer event of Timer4). Much of
// the program only sets a flag or a request code and leaves the visible effect to the next tick
// of this loop. Steps compare before they write, so that an idle tick changes nothing on
// screen; a step that fails is skipped and the tick goes on.

#include "controls/common/colour_helpers.h"
#include "main/colours/system_colours.h"
#include "main/core/core_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_duties.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/desktop/meter.h"
#include "main/desktop/notices.h"
#include "main/desktop/sliding_bars.h"
#include "main/favorites/favorites_pages.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/favorites_tab_icons.h"
#include "main/toolbar_styles/toolbar_icons.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"

namespace tavrin {

namespace {

browser::WebBrowser* browserNumber(frmBrowse& f, int n)
{
    if (n == 1)
        return &*f.WebBrowser1;
    if (n >= 2 && n <= browsing::kMaxTabs)
        return f.WebBrowser9.find(n);
    return nullptr;
}

// The site-icon file name of a host: "." -> "_", cut before the host's last ".", ".ico"
// appended, "http://" removed (a.b.c gives a_b.ico).
QString searchIconFileName(const QString& host)
{
    const int lastDot = int(host.lastIndexOf(QLatin1Char('.')));
    QString name = host;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    if (lastDot >= 0)
        name = name.left(lastDot);
    name += QStringLiteral(".ico");
    name.remove(QStringLiteral("http://"));
    return name;
}

void showListPicture(frmBrowse& f, forms::PictureBox& pane, const QString& key)
{
    frmBrowse& first = f.mainWindow();
    if (gdi::ListImage* im = first.ImageList1->ListImages().Item(key))
        pane.setPicture(im->picture());
}

} // namespace

void frmBrowse::RunUiLoopTick()
{
    CoreState& core = session.core;
    browsing::BrowsingState& bs = session.browsing;

    // Drop-down lists: one closed by a click elsewhere, one opened on request.
    if (CloseDropDownListByMouse(*this))
        return;
    if (OpenRequestedDropDownList(*this))
        return;
    if (ddown == QLatin1String("jj"))
        ++coreVars(*this).LinksListTicks;

    // A list click counts for one tick only.
    listclicksw.clear();

    // Deferred tab switch, on the sixth tick after a click into another tiled browser.
    if (wsw1 != 0) {
        ++coreVars(*this).TabSwitchDelay;
        if (coreVars(*this).TabSwitchDelay > 5) {
            vb::resumeNext([this] {
                FindTabPosition(wsw1);
                const RedrawLockSuppressed noLock(*this);
                forms::Tab* selected = TabStrip1(0).SelectedItem();
                vb::resumeNext([&] { SwitchWebTab(selected ? selected->Index() : websw, websw1); });
            });
            wsw1 = 0;
            coreVars(*this).TabSwitchDelay = 0;
        }
    }

    // Icon set after a system-colour change.
    if (holdfav1 == QLatin1String("d8") && core.SysColorsApplied == QLatin1String("x") &&
        core.IconSetRefresh == QLatin1String("x")) {
        // The own set's masked pictures are made again against the new colours.
        forms::ImageList& small = mainWindow().ImageList2(0);
        for (bool mask : {true, false, true})
            vb::resumeNext([&] { small.setUseMaskColor(mask); });
        vb::resumeNext([this] { SetFavoritesTabIcons(*this); });
        vb::resumeNext([this] { AssignToolbarIcons(*this, QStringLiteral("x")); });
    }
    core.SysColorsApplied.clear();

    // First filling of the favorites tree.
    if (TreeView1.Exists(0) && TreeView1(0).Visible() &&
        ((offsw.isEmpty() && window2 == QLatin1String("x") &&
          (first2sw.isEmpty() || first2sw == QLatin1String("x"))) ||
         (window2.isEmpty() && first3sw == QLatin1String("x")))) {
        first2sw = QStringLiteral("z");
        first3sw = QStringLiteral("z");
        vb::resumeNext([this] {
            LoadFavoritesTree();
            TreeView1(0).SetFocus();
            // The tree opens with no entry picked: a first click picks what it hits.
            forms::TreeView& tree = TreeView1(0);
            if (forms::Node* picked = tree.SelectedItem())
                picked->setSelected(false);
            tree.setSelectedItem(nullptr);
        });
    }

    // The deferred unload of the shutdown.
    if (loadsw == QLatin1String("end")) {
        loadsw = QStringLiteral("endd");
        coreVars(*this).ShutdownTicks = 0;
    }
    if (loadsw == QLatin1String("endd")) {
        if (Visible())
            Hide();
        ++coreVars(*this).ShutdownTicks;
        if (coreVars(*this).ShutdownTicks >= 27)
            forms::Unload(*this);
        return;
    }

    // Settings re-applied at another window's request.
    if (byp == QLatin1String("x13") || byp == QLatin1String("x14"))
        ApplySettingsRequest(*this);

    // A full-screen entry that asked for auto-hidden toolbars gets them.
    if (fulltool == QLatin1String("x")) {
        if (!mnuhide->Checked())
            mnuhide->setChecked(true);
        hidesw = QStringLiteral("x");
    }

    // Caption and activation.
    UpdateWindowCaption(*this);
    ReturnActivation(*this);

    // Pending scroll restores of idle tabs are dropped.
    for (int n = 1; n <= numtabs && n <= browsing::kMaxTabs; ++n) {
        browser::WebBrowser* b = browserNumber(*this, n);
        if (!b || !(b->Busy() && b->ReadyState() != 4))
            if (!scrollpend(n).isEmpty())
                scrollpend(n).clear();
    }

    // Opener to the front, the topmost hand-over, and always-on-top kept.
    BringOpenerToFrontDuty(*this);
    TopmostHandOver(*this);
    if (window2 == QLatin1String("x")) {
        ReassertAlwaysOnTop(*this);
        if (offsw == QLatin1String("x"))
            return;
    }

    // The search box hint.
    vb::resumeNext([this] {
        forms::ComboBox& box = Combo2(1);
        const QString hint = QStringLiteral("Enter Search Here");
        if (txtsw.isEmpty() && box.Text().isEmpty())
            box.setText(hint);
        const QString tip = box.Text() == hint
                                ? hint + QStringLiteral(", or drag and drop text onto search box.")
                                : box.Text();
        if (box.ToolTipText() != tip)
            box.setToolTipText(tip);
    });

    // The search box in the address box's colours.
    SyncSearchBoxColours(*this);

    // Address icon pane: the current tab's picture.
    vb::resumeNext([this] {
        forms::Tab* tab = TabStrip1(0).Tabs().find(QStringLiteral("web") + QString::number(websw));
        const QString key = tab ? tab->Image().toString() : QString();
        if (key == coreVars(*this).LastTabImage)
            return;
        coreVars(*this).LastTabImage = key;
        showListPicture(
            *this, Picture6(10),
            key == QLatin1String("a6") || key == QLatin1String("a24") ? QStringLiteral("a1") : key);
    });

    // Search engine pane.
    if (core.SearchEngineHost != coreVars(*this).LastSearchHost ||
        core.SearchEngineHost.isEmpty()) {
        vb::resumeNext([this, &core] {
            if (core.SearchEngineHost.isEmpty()) {
                core.SearchEngineHost = QString::fromLatin1(kFixedSearchHost);
                core.SearchEngineName = QString::fromLatin1(kFixedSearchName);
            }
            shft = QStringLiteral("zzz");
            ReadDefaultSearchEngine(*this);
            shft.clear();
            const QString tip = QStringLiteral("Current Search Engine = ") + core.SearchEngineName +
                                QStringLiteral(" -- Click to change Search Engine");
            if (Picture6(11).ToolTipText() != tip)
                Picture6(11).setToolTipText(tip);
            const QString iconName = searchIconFileName(core.SearchEngineHost);
            const QString iconPath = core.SiteIconFolder + iconName;
            if (vb::FileExists(iconPath)) {
                gdi::ImageList& images = mainWindow().ImageList1->ListImages();
                if (!images.Exists(iconName))
                    images.Add(iconName, controls::GetFileIconPicture(iconPath, 1));
                showListPicture(*this, Picture6(11), iconName);
            } else {
                showListPicture(*this, Picture6(11), QStringLiteral("a34"));
            }
            coreVars(*this).LastSearchHost = core.SearchEngineHost;
        });
    }

    // Pane colours and the notices.
    SyncPaneColours(*this);
    UpdateNotices(*this);

    // Site-icon results meant for this window.
    for (int slot = 0; slot < numtabs && slot < 20; ++slot) {
        if (core.IconReadyTab[std::size_t(slot)] == 0 ||
            core.IconReadyHwnd[std::size_t(slot)] != hWnd())
            continue;
        const int tab = core.IconReadyTab[std::size_t(slot)];
        const QString file = core.IconReadyFile[std::size_t(slot)];
        vb::resumeNext([this, tab, file, &core] {
            gdi::ImageList& list = mainWindow().ImageList1->ListImages();
            if (!list.Exists(file))
                list.Add(file, controls::GetFileIconPicture(core.SiteIconFolder + file, 1));
            // The strip's tab and the tab bar's button show the icon alike.
            SetTabPicture(TabStrip1(0).Tabs(QStringLiteral("web") + QString::number(tab)).Index(),
                          file);
        });
        core.IconReadyTab[std::size_t(slot)] = 0;
    }

    // Back and forward lists of navigations that completed before their page had a title.
    for (int n = 1; n <= numtabs && n <= browsing::kMaxTabs; ++n) {
        if (tabstep(n) != QLatin1String("g"))
            continue;
        vb::resumeNext([this, n] {
            browser::WebBrowser* b = browserNumber(*this, n);
            if (!b)
                return;
            const QString title = n == 1 ? GetBrowserTitle(1) : GetTabTitle(n);
            if ((!title.startsWith(QLatin1String("http:")) &&
                 !title.startsWith(QLatin1String("https:"))) ||
                (b->ReadyState() == 4 && !tabdown(n))) {
                RecordTabHistory(title, b->LocationURL(), n);
                tabstep(n).clear();
            }
        });
    }

    // The current browser's width, for the re-layout check at the end.
    vb::resumeNext([this] {
        if (tabsw == QLatin1String("x")) {
            currentBrowserWidth = TabStrip1(0).Width();
        } else if (browser::WebBrowser* b = browserNumber(*this, std::max(1, websw))) {
            currentBrowserWidth = b->Width();
        }
    });

    // A window going off does nothing more.
    if (offsw == QLatin1String("x"))
        return;

    // A choice in History Display.
    if (!bs.HistoryGoUrl.isEmpty() &&
        (core.HistoryOpenerHwnd == hWnd() || core.HistoryOpenerHwnd == 0)) {
        checksw = QStringLiteral("x");
        vb::resumeNext([this] { GoToAddress(); });
        bs.HistoryGoUrl.clear();
    }

    // A close-box request deferred in split mode.
    if (unldsw == QLatin1String("z")) {
        ExitBrowser();
        return;
    }

    // Split screen kept in step, the sliding bars, full-screen auto-hide and hover resets.
    if (mnu2b->Checked() && SyncSplitScreen(*this))
        return;
    SlidingToolbarDuty(*this);
    if (WindowState() == forms::vbMaximized || mnu2b->Checked()) {
        FullScreenAutoHide(*this);
        HoverHighlightReset(*this);
    }
    SlidingFavoritesBarTick(*this);

    // A favorites-area toolbar squeezed below a usable height gets its icons again.
    if (Toolbar7->Height() < 200)
        AssignToolbarIcons(*this, QString());

    // Menus and colours kept in step, the meter read, the tab bars' colours.
    SyncMenuStates(*this);
    SyncWindowColours(*this);
    ReadMeter(*this);
    ApplyMcToolBarColors(*this, QString());

    // A drag that ended elsewhere is forgotten.
    if (dragsw == QLatin1String("x")) {
        dragsw.clear();
        dragitem.clear();
    }

    // XP buttons recoloured after a colour change.
    RecolorXPButtonsDuty(*this);

    // The favorites list reloaded on request.
    if (byp == QLatin1String("loadfav")) {
        byp.clear();
        vb::resumeNext([this] { LoadFavoritesTree(); });
        // The Browser In Browser page lists the files again when it is the page on show.
        vb::resumeNext([this] {
            if (TabStrip1(1).SelectedItem() && TabStrip1(1).SelectedItem()->Index() == 5) {
                ShowBrowserInBrowserPage(*this);
                if (favsw1.isEmpty() && favsw.isEmpty())
                    TreeView1(1).setVisible(false);
            }
        });
    }

    // The print buttons stay pressed for 81 ticks after a print.
    if (printsw == QLatin1String("x")) {
        ++coreVars(*this).PrintPressTicks;
        if (coreVars(*this).PrintPressTicks > 80) {
            coreVars(*this).PrintPressTicks = 0;
            printsw.clear();
            for (int i : {8, 36})
                if (controls::ucButton* b = ucButton1.find(i)) {
                    b->setChecked(false);
                    b->setButtonStyle(0);
                }
        }
    }

    // The badges follow the blocking and logging state.
    const bool stopLogging = mnusthist->Checked();
    if (core.WebBlockingOn != coreVars(*this).LastBlockingOn ||
        stopLogging != coreVars(*this).LastStopLogging) {
        ArrangeStatusIndicators(*this);
        coreVars(*this).LastBlockingOn = core.WebBlockingOn;
        coreVars(*this).LastStopLogging = stopLogging;
    }

    // The page frame over the tab strip (behind it, as a drop target).
    vb::resumeNext([this] {
        forms::Frame& frame = Frame1(0);
        forms::TabStrip& strip = TabStrip1(0);
        if (frame.Visible() || !strip.Visible())
            return;
        const bool raised = fullscr == QLatin1String("x") && butsw != QLatin1String("t") &&
                            strip.Style() == 0 && session.layout.WallpaperOn.isEmpty();
        frame.Move(strip.Left(), raised ? strip.Top() - 35 : strip.Top(), strip.Width(),
                   std::max(0.0, strip.Height() - 25));
        frame.setVisible(true);
        frame.ZOrder(forms::vbSendToBack);
    });

    // The menu bar's gradients repainted on request.
    if (core.MenuBarRepaintRequest == QLatin1String("x"))
        RepaintMenuBarGradients(*this);

    // Re-layout when the browser does not fill the window.
    if (favsw != QLatin1String("x") && verthorz.isEmpty() && WindowState() != forms::vbMinimized) {
        const double d = ScaleWidth() - currentBrowserWidth;
        bool relayout;
        if (mnutbars.Exists(2) && mnutbars(2).Checked())
            relayout = (thinsw.isEmpty() && d > 800) || (thinsw == QLatin1String("x") && d > 630);
        else
            relayout = d > 730;
        if (relayout)
            LayoutMainWindow(*this);
    }
}

} // namespace tavrin
