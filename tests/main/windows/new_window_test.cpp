#include "main/colours/colours_members.h"
#include "main/core/core_state.h"
#include "main/core/start_page.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/button_mode_state.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_layout_file.h"
#include "main/toolbars/toolbar_state.h"
#include "main/windows/new_window_state.h"
#include "main/windows/popup_window_vars.h"
#include "platform/vb/text_file.h"
#include "tests/main/windows/windows_fixture.h"

#include <QEvent>
#include <QWidget>

namespace {

using windows_test::WindowsHarness;

TEST(NewWindow, PopupBrowserFromTheMenuShowsTheStartPageAtItsPopupSize)
{
    WindowsHarness h;
    // No saved window size to take over the popup's own.
    vb::Kill(h.data() + QStringLiteral("/QvSize.txt"));
    vb::Kill(h.data() + QStringLiteral("/QvSizePopup.txt"));
    h.main().mnuopen1->Click.raise();
    EXPECT_TRUE(h.main().shft.isEmpty());
    h.clock->advance(2000);
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& w = h.last();
    EXPECT_EQ(w.offsw, "x");
    EXPECT_EQ(w.popsw1, "x");
    EXPECT_TRUE(w.resbl);
    EXPECT_EQ(w.Width(), 8600);
    EXPECT_EQ(w.Height(), 6560);
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.WebBrowser1->LocationURL().contains(QStringLiteral("Browsehtm.htm")));
    EXPECT_EQ(h.session->core.OpenWindowCount, 2);
}

TEST(NewWindow, APopupGetsItsTwelveToolbarCommandsOnceAtItsFirstNavigation)
{
    WindowsHarness h;
    h.main().mnus2(5).setChecked(true);
    h.openFrom(h.main());
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& w = h.last();
    forms::ButtonMenuCollection& menu = w.Toolbar5->Buttons(4).ButtonMenus();
    ASSERT_EQ(menu.Count(), 12);
    EXPECT_EQ(menu.Item(1).Key(), "a1");
    EXPECT_EQ(menu.Item(1).Text(), "AutoRefresh On/Off");
    EXPECT_EQ(menu.Item(12).Key(), "a12");
    EXPECT_EQ(menu.Item(12).Text(), "Save as BrowserInBrowser (BIB)");
    w.WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    EXPECT_EQ(menu.Count(), 12);
    // Timers a popup window does not use are stopped; its layout starts the fitter again.
    EXPECT_EQ(w.Timer7->Interval(), 150);
    EXPECT_TRUE(w.Timer7->Enabled());
    EXPECT_EQ(w.Timer1->Interval(), 0);
}

// The popup's first show gives it the maximise button its page asked for, at once: its timer,
// which would turn the button off too, stands still while the popup is set up.
TEST(NewWindow, APopupsFirstShowGivesItTheMaximiseButtonItsPageAskedFor)
{
    WindowsHarness h;
    h.main().mnus2(5).setChecked(true);
    h.openFrom(h.main());
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& w = h.last();
    for (const bool resizable : {false, true}) {
        w.offsw = "s";
        w.resbl = resizable;
        w.setMaxButton(!resizable);
        w.NewWindowFirstShow();
        EXPECT_EQ(w.MaxButton(), resizable) << resizable;
        EXPECT_EQ(w.offsw, "x");
    }
}

TEST(NewWindow, MenuChecksFollowTheOpenerAndColoursTheFirstMainWindow)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    // Square mode: the colours below are the Kids modes' own, which further windows copy.
    tavrin::SetSquareButtonMode(m);
    m.Label2->setBackColor(0x00336699);
    m.Label2->setForeColor(0x00112233);
    m.setBackColor(0x00445566);
    // A second window becomes the opener of a third.
    m.mnuopen->Click.raise();
    h.clock->advance(2000);
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& second = h.last();
    second.mnuhide->setChecked(true);
    second.mnus1->setChecked(false);
    second.mnuframe->setChecked(true);
    second.mnubprs->setChecked(false);
    second.mnuopen->Click.raise();
    h.clock->advance(2000);
    ASSERT_EQ(h.windows().size(), 3u);
    tavrin::frmBrowse& third = h.last();
    EXPECT_EQ(third.offsw, "");
    EXPECT_TRUE(third.mnuhide->Checked());
    EXPECT_TRUE(third.mnuframe->Checked());
    EXPECT_FALSE(third.mnubprs->Checked());
    EXPECT_EQ(third.Label2->BackColor(), 0x00336699u);
    EXPECT_EQ(third.Label1->ForeColor(), 0x00112233u);
    EXPECT_EQ(third.BackColor(), 0x00445566u);
    // The first main window's colours, whichever window opens.
    EXPECT_EQ(third.Label5(4).ForeColor(), 0x00112233u);
    // A full window opens on the opener's current page.
    EXPECT_EQ(third.WebBrowser1->LocationURL(), second.WebBrowser1->LocationURL());
}

TEST(NewWindow, TheOpenersOptionsReachTheNewWindowAfterItsProfile)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    tavrin::buttonModeState(m).mnuisw->setChecked(true);
    tavrin::buttonModeState(m).mnuladd->setChecked(true);
    m.colours().mnuimoff->setChecked(true);
    m.mnufarw->setChecked(true);
    m.mnuicon->setChecked(false);
    m.mnulfav->setChecked(true);
    m.Label5(0).setFontBold(true);
    m.Label5(4).setFontBold(true);
    m.McToolBar1(0).setFontBold(true);
    m.mnuopen->Click.raise();
    h.clock->advance(2000);
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& w = h.last();
    EXPECT_TRUE(tavrin::buttonModeState(w).mnuisw->Checked());
    EXPECT_TRUE(tavrin::buttonModeState(w).mnuladd->Checked());
    EXPECT_TRUE(w.colours().mnuimoff->Checked());
    EXPECT_EQ(w.imoffsw, "x");
    EXPECT_TRUE(w.mnufarw->Checked());
    EXPECT_EQ(w.MousePointer(), 99);
    EXPECT_FALSE(w.mnuicon->Checked());
    EXPECT_TRUE(w.Label5(2).FontBold());
    EXPECT_TRUE(w.Label5(4).FontBold());
    EXPECT_TRUE(w.McToolBar1(0).FontBold());
    // Every flag is used up by the window that took it; the panel-rebuild request of the
    // toolbars was never set by the hand-over.
    const tavrin::NewWindowState& left = h.session->newWindows;
    EXPECT_TRUE(left.OpenerImagesSwitch.isEmpty());
    EXPECT_TRUE(left.OpenerPicturesOff.isEmpty());
    EXPECT_TRUE(left.OpenerAlternatePointer.isEmpty());
    EXPECT_TRUE(left.ImagePanelRebuild.isEmpty());
    EXPECT_EQ(h.session->favorites.OpenerLargeFavoriteIcons, "x")
        << "taken by the favorites list of the window that shows it";
}

TEST(NewWindow, WhatBelongsToTheFirstMainWindowIsDisabledInFurtherWindows)
{
    WindowsHarness h;
    h.main().mnuopen->Click.raise();
    h.clock->advance(2000);
    tavrin::frmBrowse& w = h.last();
    tavrin::frmBrowse& m = h.main();
    auto owned = [](tavrin::frmBrowse& f) {
        return std::vector<forms::Menu*>{tavrin::toolbarState(f).mnupopup,
                                         &*f.colours().mnutset,
                                         &f.mnuchange(0),
                                         &f.mnuchange(1),
                                         &*f.colours().mnutchange,
                                         &*f.colours().mnucprg,
                                         &*f.colours().mnufprg,
                                         &*f.colours().mnucadd,
                                         &*f.colours().mnutadd,
                                         &f.mnusnd(0),
                                         &*f.colours().mnuflb,
                                         &f.mnuflf(0),
                                         &f.mnuflf(4),
                                         &*f.colours().mnudef,
                                         &*f.colours().mnudef1,
                                         &*f.colours().mnudef4,
                                         &*f.mnuprofiles,
                                         &*f.mnuswitch,
                                         &f.mnutchange1(0),
                                         &f.mnutchange1(8),
                                         &f.mnuwoff(3),
                                         &*f.mnuabld,
                                         &*f.colours().mnuabld2,
                                         &*f.colours().mnuabld1,
                                         &*f.colours().mnubclk,
                                         &*f.colours().mnufclk,
                                         &*f.colours().mnudclk,
                                         &*f.colours().mnurands,
                                         &*f.mnurandr,
                                         &*f.colours().mnuranda,
                                         &*f.colours().mnurandst,
                                         &*f.mnuscrsav,
                                         &*f.colours().mnuwinxp};
    };
    const auto inMain = owned(m);
    const auto inFurther = owned(w);
    for (std::size_t i = 0; i < inFurther.size(); ++i) {
        ASSERT_NE(inFurther[i], nullptr) << i;
        EXPECT_FALSE(inFurther[i]->Enabled()) << inFurther[i]->Name().toStdString();
        EXPECT_TRUE(inMain[i]->Enabled()) << inMain[i]->Name().toStdString();
    }
    EXPECT_FALSE(w.imgdef(11).Enabled());
    EXPECT_EQ(w.window2, "x");
    // The caption keeps the program part that the window was opened with, after the page title.
    EXPECT_TRUE(w.capt.endsWith(QStringLiteral(" - ") + h.session->profiles.ProfileTitle))
        << w.capt.toStdString();
}

TEST(NewWindow, ShiftOnGoOpensThePopupBrowserOnTheTypedAddress)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.WebBrowser1->Navigate2(QStringLiteral("http://plain.test/"));
    h.clock->advance(2000);
    m.Combo1->setText(QStringLiteral("pop.test"));
    m.Command3->MouseDown.raise(1, 1, 0.0, 0.0);
    EXPECT_EQ(m.shft, "a");
    m.Command3->Click.raise();
    EXPECT_TRUE(m.shft.isEmpty());
    h.clock->advance(2000);
    ASSERT_EQ(h.windows().size(), 2u);
    tavrin::frmBrowse& w = h.last();
    EXPECT_EQ(w.offsw, "x");
    EXPECT_TRUE(w.WebBrowser1->LocationURL().startsWith(QStringLiteral("http://pop.test")));
    EXPECT_TRUE(m.WebBrowser1->LocationURL().startsWith(QStringLiteral("http://plain.test")));
}

// A further window on an address, asked for as the "New Window" command asks with one.
tavrin::frmBrowse& openWindowOn(WindowsHarness& h, const QString& address)
{
    tavrin::frmBrowse& m = h.main();
    m.favneww = address;
    m.shft = QStringLiteral("o");
    m.OpenNewBrowserWindow();
    m.shft.clear();
    return h.last();
}

bool holdsStartPage(browser::WebBrowser& b)
{
    return b.LocationURL().contains(QStringLiteral("Browsehtm.htm"));
}

TEST(NewWindow, TheParkedTabBrowsersGetTheStartPageOnceTheFirstPageIsComplete)
{
    WindowsHarness h;
    tavrin::frmBrowse& w = openWindowOn(h, QStringLiteral("http://plain.test/"));
    ASSERT_EQ(h.windows().size(), 2u);
    // No parked browser has asked for anything while the window's own page loads.
    int startedBeforeComplete = -1;
    w.WebBrowser1->DocumentComplete.connect([&](browser::Dispatch, QString) {
        if (startedBeforeComplete >= 0)
            return;
        startedBeforeComplete = 0;
        for (int n = 2; n <= tavrin::browsing::kMaxTabs; ++n)
            if (!w.WebBrowser9(n).LocationURL().isEmpty() || w.WebBrowser9(n).Busy())
                ++startedBeforeComplete;
    });
    // A tab browser the program sends somewhere before its start page keeps its own page.
    w.WebBrowser9(3).Navigate2(QStringLiteral("http://pop.test/"));
    h.clock->advance(2000);
    EXPECT_EQ(startedBeforeComplete, 1); // only the one sent elsewhere
    EXPECT_EQ(w.WebBrowser1->LocationURL(), QStringLiteral("http://plain.test/"));
    EXPECT_TRUE(w.WebBrowser9(3).LocationURL().startsWith(QStringLiteral("http://pop.test")));
    for (int n = 2; n <= tavrin::browsing::kMaxTabs; ++n) {
        browser::WebBrowser& b = w.WebBrowser9(n);
        if (n != 3) {
            EXPECT_TRUE(holdsStartPage(b)) << n << " " << b.LocationURL().toStdString();
        }
        EXPECT_EQ(b.ReadyState(), 4) << n;
        EXPECT_FALSE(b.Busy()) << n;
        EXPECT_FALSE(w.IsTabOnScreen(n)) << n;
    }
    EXPECT_TRUE(popupVars(w).StartPagesToFill.empty());
    // What the tab strip says of them is what it says of any tab on the start page.
    for (int p = 2; p <= w.numtabs; ++p)
        if (w.tabmap[std::size_t(p)] != 3) {
            EXPECT_EQ(w.TabStrip1(0).Tabs(p).Tag(), QStringLiteral("Web") + QString::number(p))
                << p;
        }
}

// The start pages the parked tabs get after the window's own page leave the location line to
// that page: it names the page shown, not the start page loaded out of sight.
TEST(NewWindow, TheLocationLineNamesThePageShownNotTheParkedTabsStartPage)
{
    WindowsHarness h;
    tavrin::frmBrowse& w = openWindowOn(h, QStringLiteral("http://plain.test/"));
    h.clock->advance(4000);
    for (int n = 2; n <= tavrin::browsing::kMaxTabs; ++n)
        ASSERT_TRUE(holdsStartPage(w.WebBrowser9(n))) << n;
    const QString line = w.Label2->Caption();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Location: Plain  --  http://plain.test")))
        << line.toStdString();
    // A parked tab brought up speaks for itself again: its later loads show on the line.
    w.WebBrowser9(2).Navigate2(QStringLiteral("http://pop.test/"));
    h.clock->advance(2000);
    EXPECT_TRUE(w.Label2->Caption().contains(QStringLiteral("http://pop.test")))
        << w.Label2->Caption().toStdString();
}

// The size a widget has when it is first shown.
struct SizeAtShow : QObject {
    QSize size;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && size.isEmpty())
            size = static_cast<QWidget*>(o)->size();
        return false;
    }
};

TEST(NewWindow, TheWindowIsLaidOutWhileHiddenSoItsPageViewIsShownAtItsPlace)
{
    // A view on a page draws itself anew at each resize: shown at its designed size, it was
    // drawn again at each step of the layout that the show started, while its page waited.
    WindowsHarness h;
    tavrin::frmBrowse& w = openWindowOn(h, QStringLiteral("http://plain.test/"));
    ASSERT_EQ(h.windows().size(), 2u);
    EXPECT_FALSE(w.Visible()); // shown on the event loop's next turn
    QWidget* view = w.WebBrowser1->widget();
    ASSERT_NE(view, nullptr);
    const QSize designed = view->size();
    SizeAtShow seen;
    view->installEventFilter(&seen);
    h.clock->advance(2000);
    view->removeEventFilter(&seen);
    ASSERT_TRUE(w.Visible());
    EXPECT_EQ(w.WebBrowser1->ReadyState(), 4);
    ASSERT_FALSE(seen.size.isEmpty());
    EXPECT_NE(seen.size, designed);
    // Only the window frame, known once the window is on screen, takes a little off it.
    EXPECT_LE(seen.size.width() - view->width(), 8);
    EXPECT_LE(seen.size.height() - view->height(), 8);
}

TEST(NewWindow, TheParkedTabBrowsersGetTheStartPageEvenWhenTheFirstPageNeverCompletes)
{
    WindowsHarness h;
    tavrin::frmBrowse& w = openWindowOn(h, QStringLiteral("http://plain.test/"));
    w.WebBrowser1->Stop();
    h.clock->advance(tavrin::kStartPageFillFallbackMs - 100);
    EXPECT_FALSE(holdsStartPage(w.WebBrowser9(2)));
    h.clock->advance(2000);
    for (int n = 2; n <= tavrin::browsing::kMaxTabs; ++n)
        EXPECT_TRUE(holdsStartPage(w.WebBrowser9(n))) << n;
}

// A further window opened by the program with shft set as its callers set it.
tavrin::frmBrowse& openWith(WindowsHarness& h, const QString& shft, const QString& address = {})
{
    tavrin::frmBrowse& m = h.main();
    m.favneww = address;
    m.shft = shft;
    m.OpenNewBrowserWindow();
    m.shft.clear();
    return h.last();
}

TEST(FirstNavigation, AWindowForAutoBrowseIsNotShownWhenItsFirstNavigationSetsItUp)
{
    WindowsHarness h;
    tavrin::frmBrowse& plain = openWith(h, QStringLiteral("l"));
    EXPECT_EQ(plain.unloadsw, "x"); // set up
    EXPECT_TRUE(plain.Visible());
    tavrin::frmBrowse& automatic = openWith(h, QStringLiteral("auto"));
    EXPECT_EQ(automatic.unloadsw, "x");
    EXPECT_EQ(automatic.fixsw, "x");
    EXPECT_FALSE(automatic.Visible());
}

TEST(FirstNavigation, AnAlwaysOnTopPopupKeepsItsLoopRunningAtItsFirstCompletion)
{
    WindowsHarness h;
    for (bool onTop : {false, true}) {
        tavrin::frmBrowse& w =
            openWith(h, QStringLiteral("l"), QStringLiteral("http://plain.test/"));
        ASSERT_EQ(w.offsw, "x");
        w.mnuatop(17).setChecked(onTop);
        w.Timer4->setInterval(75);
        w.fixsw = QStringLiteral("x");
        h.clock->advance(1000);
        ASSERT_EQ(w.WebBrowser1->ReadyState(), 4);
        if (onTop) {
            EXPECT_EQ(w.Timer4->Interval(), 75);
            EXPECT_FALSE(w.fixsw.isEmpty());
        } else {
            EXPECT_EQ(w.Timer4->Interval(), 0);
            EXPECT_TRUE(w.fixsw.isEmpty());
        }
    }
}

TEST(FirstNavigation, AWindowInItsDeferredCloseComesBackOnANavigationUnlessPopupsAreStopped)
{
    WindowsHarness h;
    tavrin::frmBrowse& w = openWith(h, QStringLiteral("l"), QStringLiteral("http://plain.test/"));
    h.clock->advance(1000);
    tavrin::CoreState& c = h.session->core;
    const int open = c.OpenWindowCount;
    // The window waits in its deferred close, hidden.
    w.Hide();
    w.loadsw = QStringLiteral("endd");
    c.ClosingHwnd = w.hWnd();
    c.StopPopupsAlways = QStringLiteral("x");
    w.WebBrowser1->Navigate2(QStringLiteral("http://pop.test/"));
    EXPECT_EQ(w.loadsw, "endd");
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(c.OpenWindowCount, open);

    c.StopPopupsAlways.clear();
    w.WebBrowser1->Navigate2(QStringLiteral("http://plain.test/?again"));
    EXPECT_TRUE(w.loadsw.isEmpty());
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(c.OpenWindowCount, open + 1);
}

TEST(NewWindow, FromFullScreenWithHiddenTabsTheNewWindowHasItsTabs)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    m.mnutbars(3).setChecked(false);
    // Without full screen the opener's unchecked Web Tabs Bar is handed over as it is.
    for (const char* hidden : {"", "x"}) {
        m.tabsww = QString::fromLatin1(hidden); // "x": full screen has hidden the web tabs
        tavrin::frmBrowse& w =
            openWith(h, QStringLiteral("o"), QStringLiteral("http://plain.test/"));
        EXPECT_EQ(w.mnutbars(3).Checked(), *hidden != 0) << hidden;
        EXPECT_EQ(w.mnutabs->Checked(), *hidden != 0) << hidden;
    }
}

TEST(NewWindow, InSplitScreenTheTitleBarOffIsNotHandedOverAndTheMenuBarComesOn)
{
    WindowsHarness h;
    tavrin::frmBrowse& m = h.main();
    for (bool split : {false, true}) {
        m.mnu2b->setChecked(split);
        m.toffsw = QStringLiteral("x");
        m.mnutbars(1).setChecked(false);
        tavrin::frmBrowse& w =
            openWith(h, QStringLiteral("o"), QStringLiteral("http://plain.test/"));
        m.mnu2b->setChecked(false);
        m.toffsw.clear();
        EXPECT_EQ(w.toffsw, split ? "" : "x") << split;
        if (split) {
            EXPECT_TRUE(w.mnutbars(1).Checked());
        }
        EXPECT_FALSE(w.mnu2b->Checked());
    }
}

// The bars' pictures come after the page has been asked for, with the layout and the show. In the
// XP look they come with the one restyle of the window's set-up, under the hold the set-up had:
// the window is shown restyled, with its pictures, and holds no restyle back afterwards.
TEST(FirstNavigation, TheBarsGetTheirPicturesAndTheirOneRestyleBeforeTheShow)
{
    for (bool xp : {false, true})
        for (bool spare : {false, true}) {
            SCOPED_TRACE(testing::Message() << (xp ? "XP" : "classic") << (spare ? " spare" : ""));
            WindowsHarness h;
            tavrin::frmBrowse& m = h.main();
            if (xp) {
                tavrin::ToggleXPStyle1(m);
                ASSERT_EQ(m.xpsw, "x");
                // What a further window takes its bars from.
                ASSERT_TRUE(vb::writeLines(tavrin::ToolbarLayoutFile(m.session.core.DataFolder,
                                                                     m.session.core.CurrentUser),
                                           tavrin::ComposeToolbarLayout(m)));
            }
            h.session->setSpareWindows(spare);
            h.session->planSpareWindow();
            h.clock->advance(2000);
            ASSERT_EQ(h.session->hasSpareWindow(), spare);
            tavrin::frmBrowse& w = openWindowOn(h, QStringLiteral("http://plain.test/"));
            ASSERT_EQ(h.windows().size(), 2u);
            ASSERT_FALSE(w.Visible());
            EXPECT_TRUE(w.WebBrowser1->Busy());          // the page is asked for
            EXPECT_EQ(w.Toolbar2->imageList(), nullptr); // and the pictures not given yet
            controls::ucButton* back = w.ucButton1.find(28);
            if (xp) {
                ASSERT_NE(back, nullptr);
                back->xp5 = QStringLiteral("unstyled"); // a value no restyle leaves
            }
            h.clock->advance(2000);
            ASSERT_TRUE(w.Visible());
            EXPECT_EQ(w.WebBrowser1->ReadyState(), 4);
            EXPECT_NE(w.Toolbar2->imageList(), nullptr);
            EXPECT_FALSE(w.Toolbar2->Buttons(QStringLiteral("back")).Image().toString().isEmpty());
            EXPECT_TRUE(w.xpsw1.isEmpty());
            EXPECT_TRUE(w.xpfirst.isEmpty());
            EXPECT_EQ(w.Toolbar2->Visible(), !xp);
            if (xp) {
                EXPECT_EQ(w.xpsw, "x");
                EXPECT_TRUE(w.Picture6(4).Visible());
                EXPECT_NE(back->xp5, "unstyled");
                EXPECT_FALSE(back->ButtonPicture().isNothing());
            }
            h.session->setSpareWindows(false);
        }
}

// The layout and the show come on the loop's next turn, after the page is asked for. A window
// closed before that turn stays hidden, as it is after its close, and leaves the program's count
// of open windows as the close left it; one left open is shown on that turn, its page loading.
TEST(FirstNavigation, AWindowClosedBeforeItsFirstShowStaysHidden)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed at once" : "left open");
        WindowsHarness h;
        tavrin::frmBrowse& w = openWindowOn(h, QStringLiteral("http://plain.test/"));
        ASSERT_EQ(h.windows().size(), 2u);
        ASSERT_FALSE(w.Visible());
        ASSERT_TRUE(w.WebBrowser1->Busy());
        const int open = h.session->core.OpenWindowCount;
        if (closed)
            forms::Unload(w);
        h.clock->advance(5);
        EXPECT_EQ(w.Visible(), !closed);
        h.clock->advance(3000);
        EXPECT_EQ(w.Visible(), !closed);
        EXPECT_EQ(h.session->core.OpenWindowCount, closed ? open - 1 : open);
    }
}

} // namespace
