// The pointer-driven housekeeping of a browser window: the location bar follows the current
// page, the right-hand toolbar slides in at the right edge, the auto-hidden full-screen toolbar
// drops down at the top, and the favorites bar slides in from the left edge over the page.

#include <cmath>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/picture_panel.h"
#include "main/toolbars/square_panel.h"
#include "main/toolbars/toolbar_commands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/media/sound.h"
#include "platform/win/window_calls.h"
#include "platform/win/window_drag.h"

namespace tavrin {

using layout::currentBrowser;

namespace {

// The sliding bar goes away; in the Kids modes' top band the area browser leaves to the left and
// the second list stays as it is.
void hideBar(frmBrowse& f, bool kidsList)
{
    HideFavoritesAreaControls(
        f, {.keepSecondList = kidsList, .parkLeft = kidsList, .hideSplitter = false});
    f.favsw1.clear();
}

} // namespace

void HideSlidingFavoritesBar(frmBrowse& f)
{
    hideBar(f, false);
}

void ShowSlidingFavoritesBar(frmBrowse& f)
{
    const layout::LayoutState& ls = f.session.layout;
    layout::PageBox B{};
    if (browser::WebBrowser* b = currentBrowser(f))
        B = {b->Top(), b->Left(), b->Height(), b->Width()};
    forms::TabStrip& strip = f.TabStrip1(0);
    if (strip.Visible())
        B = {strip.Top(), strip.Left(), strip.Height(), strip.Width()};
    else if (!f.verthorz.isEmpty())
        B = {layoutVars(f).topf, layoutVars(f).leftf, layoutVars(f).heightf, layoutVars(f).widthf};
    if (is(ls.StatusBarHidden, "x") && !(is(f.fullscr, "x") && !strip.Visible()))
        B.height += f.WindowState() == forms::vbNormal ? 15 : 10;
    const bool oldPageStyle = f.mnubackr.Exists(5) && f.mnubackr(5).Checked();
    f.Frame1(1).ZOrder();
    f.TabStrip1(1).ZOrder();
    if (!oldPageStyle)
        f.McToolBar1(1).ZOrder();
    f.TreeView1(0).ZOrder();
    f.TreeView1(1).ZOrder();
    f.WebBrowser2->ZOrder();
    f.favsw1 = QStringLiteral("x");
    forms::Toolbar& add = *f.Toolbar5;
    forms::Toolbar& treeTools = *f.Toolbar6;
    forms::Toolbar& areaTools = *f.Toolbar7;
    forms::TreeView& tree = f.TreeView1(0);
    add.setTop(is(f.tabsw, "x") ? B.top : B.top + 15);
    const bool wp = is(f.butsw, "t") ? f.mnubclr->Checked() : is(ls.WallpaperOn, "x");
    const double E = f.mnuframe->Checked() && !wp ? 50 : 0;
    const double W = f.mnuframe->Checked() ? f.newwidth : f.newwidth + 25;
    const double left = is(f.thinsw, "x") ? 20 : 120;
    add.Move(left, add.Top(), W);
    treeTools.Move(left, add.Top() + add.Height(), W);
    tree.setLeft(E + left);
    tree.setHeight(std::max(0.0, B.height - (add.Height() + treeTools.Height()) - 15));
    tree.setTop(treeTools.Top() + treeTools.Height());
    areaTools.setTop(add.Top());
    areaTools.setLeft(add.Left() + add.Width() - 1050);
    areaTools.setAppearance(add.Appearance());
    areaTools.setStyle(add.Style());
    if (!is(f.xpsw, "x"))
        for (forms::Toolbar* t : {&add, &treeTools, &areaTools})
            t->setVisible(true);
    tree.setWidth(W);
    // The bar comes in with nothing picked in either list.
    f.TreeView1(0).setSelectedItem(nullptr);
    f.TreeView1(1).setSelectedItem(nullptr);
    FitFavoritesToolbarCaptions(f);
    if (layout::selectedPage(f.TabStrip1(1)) == 3)
        SetGroupsPageCaptions(f);
    if (!ls.SlideSoundPath.isEmpty())
        media::playSound(ls.SlideSoundPath);
    browser::WebBrowser& area = *f.WebBrowser2;
    // In the thin page frame the bar stands inside the frame's edge.
    if (f.mnuframe->Checked() && !wp) {
        if (!f.mnubclr->Checked())
            tree.setLeft(f.Frame1(0).Left() + 75);
        tree.setWidth(std::max(0.0, tree.Width() - 25));
        area.setLeft(area.Left() + 50);
        area.setWidth(std::max(0.0, area.Width() - 25));
        for (forms::Toolbar* t : {&add, &treeTools}) {
            t->setLeft(t->Left() + 50);
            t->setWidth(std::max(0.0, t->Width() - 35));
        }
        areaTools.setLeft(areaTools.Left() + 15);
    }
    const bool browserContent = is(f.srchsw, "x") || is(f.srchsw, "b");
    forms::TabStrip& pages = f.TabStrip1(1);
    if (browserContent) {
        SetAreaToolbarsForBrowser(f, W);
        MarkAreaButtons(f, AreaMark::None);
        f.srchsw = QStringLiteral("b");
        pages.Move(tree.Left(), area.Top(), pages.Width(), area.Height());
        area.setLeft(pages.Left() + pages.Width());
        area.setWidth(std::max(0.0, area.Width() - pages.Width()));
        tree.setVisible(false);
        f.TreeView1(1).setVisible(false);
        area.setVisible(true);
        if (f.firstsrchsw.isEmpty()) {
            area.Navigate2(f.session.browsing.HomePages[20]);
            f.firstsrchsw = QStringLiteral("x");
        }
        SelectFavoritesAreaPage(f, layout::selectedPage(pages) == 7 ? 7 : 2);
    } else {
        SetAreaToolbarsForPages(f);
        pages.Move(tree.Left(), tree.Top(), pages.Width(), tree.Height());
        tree.setLeft(tree.Left() + pages.Width());
        tree.setWidth(std::max(0.0, tree.Width() - pages.Width()));
        f.TreeView1(1).Move(tree.Left(), tree.Top(), tree.Width(), tree.Height());
        ShowListOfSelectedPage(f);
        area.setLeft(forms::Screen().Width() + browsing::kOffScreenLeft);
    }
    if (is(f.xpsw, "x"))
        PlaceAreaTwinStrip(f);
    else
        HideAreaTwinStrip(f);
    pages.setVisible(true);
    if (!oldPageStyle)
        f.McToolBar1(1).setVisible(true);
    f.TreeView1(1).Move(tree.Left(), tree.Top(), tree.Width(), tree.Height());
    if (is(ls.StatusBarHidden, "x") && f.mnuframe->Checked())
        tree.setHeight(tree.Height() + 10);
    // The page buttons over the strip, styled for its height, the shown page's pressed.
    controls::McToolBar& pageBar = f.McToolBar1(1);
    pageBar.Move(pages.Left(), pages.Top(), pageBar.Width(), pages.Height());
    f.StyleFavoritesTabButtons();
    if (const int page = layout::selectedPage(pages); page >= 1 && page <= pageBar.Button_Count())
        pageBar.SetButtonValue(page, 5, true);
    PaintToolbarGradients(f, QStringLiteral("z"));
}

void FormMouseMove(frmBrowse& f, int Button, double x, double y)
{
    const layout::LayoutState& ls = f.session.layout;
    double L = 0, W = 0;
    if (browser::WebBrowser* b = currentBrowser(f)) {
        L = b->Left();
        W = b->Width();
    }
    forms::TabStrip& strip = f.TabStrip1(0);
    if (strip.Visible()) {
        L = strip.Left();
        W = strip.Width();
    } else if (!f.verthorz.isEmpty()) {
        L = layoutVars(f).leftf;
        W = layoutVars(f).widthf;
    }
    if (is(f.offsw, "x")) {
        // A popup moves by its body with the left button held.
        if (Button == forms::vbLeftButton)
            win::DragWindowByCaption(f.hWnd());
        return;
    }
    for (int i = 0; i <= 3; ++i)
        layout::showElement(f.Line2, i, false);
    // The Kids modes move the window by its free area, maximised or not.
    if (!is(f.butsw, "t") && Button == forms::vbLeftButton)
        win::DragWindowByCaption(f.hWnd());
    // Back on the window the user's alternate pointer returns, unless the window is busy.
    if (f.mnufarw->Checked() && f.MousePointer() != 11) {
        forms::Screen().setMousePointer(99);
        f.Label6->setMousePointer(99);
    }
    const bool rightBar = checkedLoadingForm(f.mnutbars, 2);
    // The sliding right-hand toolbar goes away when the pointer comes back.
    if (!rightBar) {
        f.Toolbar3->setVisible(false);
        f.Toolbar4->setVisible(false);
    }
    // ... and slides in at the right edge of the page.
    const double edge = L + W + (is(f.thinsw, "x") ? 3 : 60);
    if (f.barsw.isEmpty() && !is(f.session.browsing.SuppressHomeNavigation, "x") && x > edge &&
        !rightBar) {
        if (!ls.SlideSoundPath.isEmpty())
            media::playSound(ls.SlideSoundPath);
        forms::Toolbar& bar = f.mnutbar->Checked() ? *f.Toolbar3 : *f.Toolbar4;
        // The loop hides the bar again once the pointer moves back left of here.
        f.session.desktop.MouseMovePos = {int(std::lround(x / 15)), int(std::lround(y / 15))};
        bar.setAlign(4);
        bar.setVisible(true);
        bar.ZOrder();
    }
    // The auto-hidden full-screen toolbar drops down at the top.
    if (is(f.butsw, "t") && is(f.fullscr, "x") && f.fulltool.isEmpty() &&
        (is(f.hidesw, "x") || is(f.hidesw2, "x")) && x > L && x < L + W && y < 885) {
        if (is(f.xpsw, "x")) {
            if (checkedLoadingForm(f.mnutbars, 4))
                f.Picture6(4).setVisible(true);
            const bool flush =
                !f.mnutfb->Checked() || (f.WindowState() == forms::vbNormal && is(f.toffsw, "x"));
            f.Picture6(4).setTop(f.Toolbar2->Top() + (flush ? 0 : 25));
        }
        f.Toolbar2->setVisible(true);
        f.Combo1->setVisible(true);
        f.ProgressBar1(2).setVisible(true);
        f.Picture1(0).setVisible(true);
    }
    // The location bar shows the current page unless it is still loading.
    if (!f.tabbusy(f.websw)) {
        browser::WebBrowser* b = currentBrowser(f);
        const QString title = f.PageTitle(f.websw);
        const QString address = b ? b->LocationURL() : QString();
        f.SetStatusLine(QStringLiteral("Location: ") + title + QStringLiteral("  --  ") + address);
    }
    // The pointer has left the Kids pictures and the buttons: their hover looks end.
    if (!f.imgsw.isEmpty()) {
        RestoreImageButton(f);
        f.imgsw.clear();
    }
    if (is(f.colorh, "x"))
        ClearButtonHighlights(f);
    // The sliding favorites bar at the left edge.
    if (is(f.favsw2, "x"))
        return;
    if (is(f.msedwn, "x") || is(f.msedwn, "z")) {
        f.msedwn = QStringLiteral("z");
        return;
    }
    const double X = std::round(x), Y = std::round(y);
    const bool toolbar = is(f.butsw, "t");
    const double band = toolbar ? 700 : 1300;
    const bool full = is(f.fullscr, "x");
    if (is(f.favsw1, "x")) {
        if (f.WindowState() == forms::vbNormal && Y > 7050 && X > 100)
            hideBar(f, false);
        if (!full && Y < band)
            hideBar(f, !toolbar);
    } else if ((full || Y >= band) && X < 51 && !is(f.favsw, "x")) {
        ShowSlidingFavoritesBar(f);
    }
    (void)Button;
}

void SlidingFavoritesBarTick(frmBrowse& f)
{
    // Only a bar that is out, or a press near the edge to be forgotten, needs the pointer; asking
    // the display server for it on every tick would cost the idle window its quiet.
    if (!is(f.favsw1, "x") && !is(f.msedwn, "z"))
        return;
    win::POINT screen{};
    if (!win::GetCursorPos(&screen))
        return;
    win::POINT client = screen;
    if (!win::ScreenToClient(f.hWnd(), &client))
        return;
    if (is(f.favsw1, "x")) {
        // Past the bar's right edge, or well left of the window: the bar has been left.
        const double tpp = forms::Screen().TwipsPerPixelX();
        const bool left = f.holdpos != 0 ? client.x > f.holdpos || screen.x < (f.Left() - 400) / tpp
                                         : client.x > 170;
        if (left) {
            HideSlidingFavoritesBar(f);
            f.FocusCurrentBrowser();
        }
    }
    // A press near the left edge stops the bar from sliding in until the pointer has moved away.
    if (client.x > 10 && is(f.msedwn, "z"))
        f.msedwn.clear();
}

void FormMouseDown(frmBrowse& f)
{
    f.msedwn = QStringLiteral("x");
    // A press on the window holds a popup's page-driven fitting back for a while.
    f.handsized = QStringLiteral("x");
}

void ShowTitleBar(frmBrowse& f)
{
    f.setBorderStyle(forms::vbSizable);
    if (!f.capt.isEmpty())
        f.setCaption(f.capt);
    f.toffsw.clear();
    if (f.mnutbars.Exists(0))
        f.mnutbars(0).setChecked(true);
}

void FormMouseUp(frmBrowse& f, int Button)
{
    if (Button == forms::vbRightButton) {
        if (!is(f.offsw, "x")) {
            PopupFullMenu(f);
        } else if (is(f.toffsw, "x")) {
            // A popup without a title bar gets it back on a right click, and nothing else.
            ShowTitleBar(f);
            LayoutMainWindow(f);
            return;
        }
    }
    f.handsized = QStringLiteral("x");
}

void BarPaneMouseUp(frmBrowse& f, int Button)
{
    if (Button != forms::vbRightButton)
        return;
    if (!f.session.browsing.ClickSoundPath.isEmpty())
        media::playSound(f.session.browsing.ClickSoundPath);
    PopupFullMenu(f);
}

void FormClick(frmBrowse& f)
{
    f.EndAddressBoxEdit();
    f.EndCombo2Edit(0);
    f.FocusCurrentBrowser();
    if (f.List1.Exists(0))
        f.List1(0).setVisible(false);
}

void DragWindowByBody(frmBrowse& f, int Button)
{
    // Over a Go bar the pointer is the bar's own (its buttons move with the band), not a handle.
    if (is(toolbarState(f).movesw, "8"))
        return;
    if (Button == forms::vbLeftButton && f.WindowState() == forms::vbNormal)
        win::DragWindowByCaption(f.hWnd());
}

void WireWindowMouse(frmBrowse& f)
{
    f.MouseUp.connect([&f](int Button, int, double, double) { FormMouseUp(f, Button); });
    f.Click.connect([&f] { FormClick(f); });
    f.Picture5->MouseMove.connect([&f](int Button, int, double, double) {
        for (int i = 0; i <= 3; ++i)
            layout::showElement(f.Line2, i, false);
        DragWindowByBody(f, Button);
    });
    // The panes of the menu bar and of the spacer bands open the full menu on a right click; the
    // panes of the first two bands are the bands' own.
    f.Picture5->MouseUp.connect(
        [&f](int Button, int, double, double) { BarPaneMouseUp(f, Button); });
    f.Picture3.MouseUp.connect([&f](int Index, int Button, int, double, double) {
        if (Index >= 2 && Index <= 7)
            BarPaneMouseUp(f, Button);
    });
    f.Frame1.MouseUp.connect([&f](int Index, int Button, int, double, double) {
        if (Index == 0 && Button == forms::vbRightButton)
            f.AskTabCount();
        f.handsized = QStringLiteral("x");
    });
    // With thin bars the frame covers the form's top band: its moves count as the form's, lower.
    // Otherwise the page frame's own left edge, where it reaches the window's, counts as the
    // form's edge: the pointer brought there slides the favorites bar in.
    f.Frame1.MouseMove.connect([&f](int Index, int Button, int, double x, double y) {
        if (f.mnuthin->Checked()) {
            FormMouseMove(f, Button, x, y + 1000);
            return;
        }
        if (Index != 0)
            return;
        double left = 0, top = 0;
        step([&] {
            left = f.Frame1(0).Left();
            top = f.Frame1(0).Top();
        });
        if (left + x < 51)
            FormMouseMove(f, Button, left + x, top + y);
    });
}

} // namespace tavrin
