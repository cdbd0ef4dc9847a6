// The favorites area: a pane at the left of the browsers with the page strip, the favorites tree
// or the second list, or the area's own browser WebBrowser2, with its toolbars across the top
// and a splitter at its right edge. The tab browsers and the web tab strip share the rest of the
// width. Its width is kept for all profiles in QvFavWidth.txt.

#include <algorithm>
#include <cmath>

#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/layout/favorites_width.h"
#include "main/layout/layout_util.h"
#include "main/layout/layout_window_vars.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"
#include "platform/media/sound.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using layout::currentBrowser;
using layout::LayoutState;

namespace {

// The menu entry is tested for existence before it is indexed. Callers subtract the result from
// the browsers' width, so 0 stands for no toolbar at the right.
double rightToolbar(frmBrowse& f)
{
    return f.mnutbars.Exists(2) && f.mnutbars(2).Checked() ? f.Toolbar4->Width() : 0;
}

// A wallpaper surrounds the page.
bool wallpaperFrame(frmBrowse& f)
{
    const bool wall = is(f.session.layout.WallpaperOn, "x");
    // In Toolbar mode the check on mnubclr alone decides and the WallpaperOn setting is not
    // consulted; in the other modes it is the reverse.
    return is(f.butsw, "t") ? f.mnubclr->Checked() : wall;
}

// The show path: places the area at its width and returns the browsers' rectangle beside it.
// The favorites tree in its text colour: the user's while "Change Favorites List Text Color" is
// on, else the system's. Favorites just added or moved (red, bold, not folders) keep their mark.
void recolourFavoritesTree(frmBrowse& f)
{
    const bool own = f.mnuflf.Exists(0) && f.mnuflf(0).Checked();
    const win::ColorValue colour = own ? f.TreeForeColor : win::ColorValue(0x80000008);
    forms::TreeView& tree = f.TreeView1(0);
    // Nodes are numbered from 1. Each node gets its own resumeNext, so an error on one node costs
    // that node its colour and the loop goes on.
    for (int n = 1; n <= tree.Nodes().Count(); ++n)
        vb::resumeNext([&] {
            forms::Node& node = tree.Nodes(n);
            // All three tests must hold to keep the mark: a red, bold node whose key contains
            // "Folder>" is recoloured like the rest.
            const bool marked = node.ForeColor() == 255 && node.Bold() &&
                                !node.Key().contains(QStringLiteral("Folder>"));
            if (!marked)
                node.setForeColor(colour);
        });
}

// B comes in as the rectangle the browsers have now. Only its left and width are changed here; its
// top and height are read to place the area. The caller goes on with the changed B for the tab
// strip, the browsers and the page frame.
void showArea(frmBrowse& f, layout::PageBox& B)
{
    // passsw is "x" while a splitter drag is being applied. Only the width changes then, so the
    // walk over the whole tree is skipped.
    if (!is(f.passsw, "x"))
        recolourFavoritesTree(f);
    const bool thinFrame = f.mnuframe->Checked();
    const bool titleOff = is(f.toffsw, "x");
    const bool thin = is(f.thinsw, "x");
    const bool frameColour = f.mnutchange1.Exists(2) && f.mnutchange1(2).Checked();
    const double R = rightToolbar(f);
    forms::Toolbar& add = *f.Toolbar5;
    forms::Toolbar& treeTools = *f.Toolbar6;
    forms::Toolbar& areaTools = *f.Toolbar7;
    forms::TreeView& tree = f.TreeView1(0);

    add.setTop(B.top + (is(f.tabsw, "x") ? 0 : 15) + (frameColour ? 15 : 0));
    const double W = thinFrame ? f.newwidth : f.newwidth + 25;
    add.setWidth(W);
    treeTools.setTop(add.Top() + add.Height());
    treeTools.setWidth(W);
    // The left margin depends on two switches: 20 or 25 with thin borders, 120 or 135 with the
    // regular ones, the larger of each pair when toffsw is "x". hideArea uses the same four values
    // for the browsers.
    const double left = thin ? (titleOff ? 25 : 20) : (titleOff ? 135 : 120);
    add.setLeft(left);
    treeTools.setLeft(left);
    tree.setLeft(left);
    // The tree gets what the two toolbars leave. With B.height 6000 and toolbars of 360 each, that
    // is 6000 - 720 - 15 = 5265. The lower bound of 0 matters in a very low window, where the
    // difference turns negative.
    tree.setHeight(
        std::max(0.0, B.height - (add.Height() + treeTools.Height()) - (frameColour ? 20 : 15)));
    tree.setTop(treeTools.Top() + treeTools.Height());
    areaTools.setTop(add.Top());
    areaTools.setLeft(add.Left() + add.Width() - 1050);
    // The bar on the add bar's right end looks like it.
    areaTools.setAppearance(add.Appearance());
    areaTools.setStyle(add.Style());
    // With xpsw "x" the three toolbars are placed but not shown here; ToggleFavoritesArea then
    // calls PlaceAreaTwinStrip.
    if (!is(f.xpsw, "x"))
        for (forms::Toolbar* t : {&add, &treeTools, &areaTools})
            t->setVisible(true);
    tree.setWidth(W);
    // T is read before the page strip takes its share of the tree further down, so it stands for
    // the width of the whole area. The browsers' left edge and the splitter are both reckoned from
    // it.
    const double T = tree.Width();
    if (!thin) {
        // With ScaleWidth 15000, T 3000, no right toolbar and toffsw not "x", the width is 15000 -
        // 3000 - 130 = 11870 and the left edge 3210.
        B.width = f.ScaleWidth() - T - (R + 130);
        B.left = T + (titleOff ? 225 : 210);
    } else {
        B.width = f.ScaleWidth() - T - (R + (titleOff ? 160 : 130));
        if (!thinFrame) {
            B.left = T + 75;
            B.width += 35;
        } else {
            B.left = T + 110;
        }
    }
    // This replaces the width from either branch above but leaves B.left as that branch set it.
    if (is(f.bclrsw, "x"))
        B.width = f.ScaleWidth() - T - (R + 130) - 215;
    // An empty srchsw means that a list page, not the area's own browser, is wanted. The answer is
    // taken now and used again below for the button marks.
    const bool list = f.srchsw.isEmpty();
    if (list && layout::selectedPage(f.TabStrip1(1)) == 1)
        tree.setVisible(true);
    // From here on the area counts as shown; the next ToggleFavoritesArea reads this and takes the
    // hide path, unless passsw asks for a new layout.
    f.favsw = QStringLiteral("x");
    areaTools.setTop(add.Top());
    FitFavoritesToolbarCaptions(f);
    if (layout::selectedPage(f.TabStrip1(1)) == 3)
        SetGroupsPageCaptions(f);

    // The splitter over the gap between the area and the browsers.
    forms::Label& splitter = *f.Label6;
    forms::Frame& frame = f.Frame1(0);
    // Top and height are relative to the container: inside the frame the splitter starts at 0 and
    // takes the frame's height, on the form it takes the browsers' top and height.
    if (frame.Visible()) {
        splitter.setContainer(frame);
        splitter.setTop(0);
        splitter.setHeight(frame.Height());
    } else {
        splitter.setContainer(f);
        splitter.setTop(B.top);
        splitter.setHeight(std::max(0.0, B.height));
    }
    splitter.setWidth(300);
    splitter.setLeft(T - 50);
    splitter.setVisible(true);
    f.Command16->setHeight(splitter.Height());
    // Command16 is the bar that follows the mouse during a drag. It needs the frame's own top when
    // the splitter sits in the frame, because the splitter's top is 0 there.
    f.Command16->setTop(frame.Visible() ? frame.Top() : splitter.Top());

    // The thin frame without a wallpaper corrects the positions set above, so this block must come
    // after them and before the page strip is cut out of the tree.
    if (thinFrame && !wallpaperFrame(f)) {
        if (titleOff)
            B.width += 25;
        B.width -= 50;
        const double A = f.Label2->Visible() ? LocationBarHeight(f) : 45;
        const bool maxOrSplit = f.WindowState() == forms::vbMaximized || f.mnu2b->Checked();
        // The tree's height is measured afresh from the window's bottom instead of from B. With
        // ScaleHeight 9000, tree top 1500, A 45 and a normal, unsplit window it is 9000 - 1500 -
        // 45 - 45 = 7410.
        double h = f.ScaleHeight() - tree.Top() - A - (maxOrSplit ? 60 : 45);
        const LayoutState& ls = f.session.layout;
        // Outside full screen CoolBar1 may need room at the bottom: its height less 25 in the
        // first case, its whole height in the second. The second case also applies outside Toolbar
        // mode when the status bar is off and botsw is "x".
        if (f.fullscr.isEmpty()) {
            const bool toolbar = is(f.butsw, "t");
            if (toolbar && is(f.botsw, "x") && ls.StatusBarHidden.isEmpty())
                h -= f.CoolBar1->Height() - 25;
            else if ((toolbar && is(f.botsw, "z")) ||
                     (is(ls.StatusBarHidden, "x") && is(f.botsw, "x")))
                h -= f.CoolBar1->Height();
        }
        tree.setHeight(std::max(0.0, h));
        tree.setLeft(tree.Left() + 50);
        tree.setWidth(std::max(0.0, tree.Width() - 25));
        for (forms::Toolbar* t : {&add, &treeTools}) {
            t->setLeft(t->Left() + 50);
            t->setWidth(std::max(0.0, t->Width() - 35));
        }
        // The add bar moved right by 50 and lost 35 of its width, so its right end moved by 15.
        // The bar sitting on that end moves by the same 15.
        areaTools.setLeft(areaTools.Left() + 15);
    }

    if (list && f.mnubprs->Checked())
        MarkAreaButtons(f, AreaMark::Pages);

    browser::WebBrowser& area = *f.WebBrowser2;
    // "x" asks for the area's browser and "b" says it is already showing. Both come here, and
    // srchsw is "b" afterwards.
    if (is(f.srchsw, "x") || is(f.srchsw, "b")) {
        // The area's own browser takes the tree's room under the add bar.
        SetAreaToolbarsForBrowser(f, W);
        MarkAreaButtons(f, AreaMark::Browser);
        RebuildAreaStopMenu(f);
        area.setVisible(true);
        // The start page is loaded only the first time; later layouts leave the browser on the
        // page it has.
        if (f.firstsrchsw.isEmpty()) {
            area.Navigate2(f.session.browsing.HomePages[20]);
            f.firstsrchsw = QStringLiteral("x");
        }
        f.srchsw = QStringLiteral("b");
        f.TreeView1(1).setVisible(false);
        tree.setVisible(false);
        // The browser shows under the Browser page unless the Search page is chosen.
        SelectFavoritesAreaPage(f, layout::selectedPage(f.TabStrip1(1)) == 7 ? 7 : 2);
    } else {
        // The browser is moved off the screen rather than hidden, so bringing it back takes a new
        // left position as well as setVisible.
        SetAreaToolbarsForPages(f);
        area.setLeft(forms::Screen().Width() + browsing::kOffScreenLeft);
    }

    // The page strip at the left of the content.
    forms::TabStrip& pages = f.TabStrip1(1);
    // Asked again here because the branch above may just have turned "x" into "b".
    const bool browserShown = is(f.srchsw, "b");
    // The strip takes the tree's left edge before the tree gives way to it. With the tree at 120
    // and 3000 wide and a strip of 330, the strip stands at 120 and the tree ends up at 450, 2670
    // wide.
    pages.setLeft(tree.Left());
    if (browserShown) {
        pages.setTop(area.Top());
        pages.setHeight(area.Height());
        area.setLeft(area.Left() + pages.Width());
        area.setWidth(std::max(0.0, area.Width() - pages.Width()));
    } else {
        pages.setTop(tree.Top());
        pages.setHeight(tree.Height());
    }
    tree.setLeft(tree.Left() + pages.Width());
    tree.setWidth(std::max(0.0, tree.Width() - pages.Width()));
    // The second list lies exactly over the tree, so changing pages only swaps which one is
    // visible. It copies the rectangle before the extra height below is added to the tree.
    f.TreeView1(1).Move(tree.Left(), tree.Top(), tree.Width(), tree.Height());
    // With the status bar off the browsers reach 10 twips further down; so does the tree.
    if (is(f.session.layout.StatusBarHidden, "x") && thinFrame)
        tree.setHeight(tree.Height() + 10);
    if (!browserShown)
        ShowListOfSelectedPage(f);
    pages.setVisible(true);
    if (!(f.mnubackr.Exists(5) && f.mnubackr(5).Checked()))
        f.McToolBar1(1).setVisible(true);
}

// The hide path: the browsers take the width back.
void hideArea(frmBrowse& f, layout::PageBox& B)
{
    const LayoutState& ls = f.session.layout;
    f.favsw.clear();
    HideFavoritesAreaControls(f, {});
    if (f.toffsw.isEmpty() && ls.StatusBarHidden.isEmpty())
        f.Label2->setVisible(true);
    f.Image19->setVisible(true);
    f.Combo2(2).setVisible(true);
    // The 215 for bclrsw goes into R here, so all the widths below include it, unless the thin
    // frame case at the end replaces them.
    const double R = rightToolbar(f) + (is(f.bclrsw, "x") ? 215 : 0);
    const bool titleOff = is(f.toffsw, "x");
    if (!is(f.thinsw, "x")) {
        B.width = f.ScaleWidth() - (R + 40);
        B.left = titleOff ? 135 : 120;
    } else if (!titleOff) {
        B.width = f.ScaleWidth() - (R + 40);
        B.left = 20;
    } else {
        B.width = f.ScaleWidth() - (R + 80);
        B.left = 25;
    }
    MarkAreaButtons(f, AreaMark::None);
    // A layout can run before the window is shown, and focus is requested only once it is visible.
    if (f.Visible())
        f.FocusCurrentBrowser();
    // Under the thin frame the browsers fit inside Frame1(0) with 75 on each side, replacing the
    // values above: a frame at 100 and 14000 wide gives left 175 and width 13850.
    if (f.mnuframe->Checked() && !wallpaperFrame(f)) {
        B.width = f.Frame1(0).Width() - 150;
        B.left = f.Frame1(0).Left() + 75;
    }
}

// The page frame around the area and the browsers beside it, from the page strip's left edge to
// the browsers' right edge. Only where the frame goes around the page at all: the regular frame,
// or the thin frame where a wallpaper takes its place.
void frameAroundArea(frmBrowse& f, const layout::PageBox& B)
{
    const LayoutState& ls = f.session.layout;
    const bool toolbar = is(f.butsw, "t");
    const bool wall = is(ls.WallpaperOn, "x");
    const bool wallAround = (!toolbar && wall) || (wall && toolbar && f.mnubclr->Checked());
    const bool wallInstead = (!toolbar && wall) || (!wall && toolbar && f.mnubclr->Checked());
    // With the thin frame checked, only wallInstead gets past this. Outside Toolbar mode
    // wallAround is then true as well and the frame is hidden below; in Toolbar mode with mnubclr
    // checked and no wallpaper it is placed.
    if (!f.mnuthfrm->Checked() || (f.mnuframe->Checked() && !wallInstead))
        return;
    forms::Frame& frame = f.Frame1(0);
    if (!f.Label2->Visible() || wallAround) {
        frame.setVisible(false);
        return;
    }
    const double X = is(f.xpsw, "x") ? 15 : 0;
    const double treeLeft = f.TreeView1(0).Left();
    const forms::TabStrip& pages = f.TabStrip1(1);
    // The width runs from the strip's left edge to the browsers' right edge. Strip at 120 and 330
    // wide, tree at 450, B.left 3210 and B.width 11870 give 2760 + 330 + 11870 = 14960, ending at
    // 15080 like B.
    if (!is(f.tabsw, "x")) {
        PlacePageFrame(f, B.top, pages.Left() - X, B.height,
                       (B.left - treeLeft) + pages.Width() + B.width - X);
    } else {
        const forms::TabStrip& tabs = f.TabStrip1(0);
        PlacePageFrame(f, tabs.Top(), pages.Left() - X, tabs.Height(),
                       (tabs.Left() - treeLeft) + pages.Width() + tabs.Width() - X);
    }
}

} // namespace

// Shows the area if it is hidden and hides it if it is shown, except when passsw is "x": then it
// is shown again at the current newwidth. The starting rectangle B is gathered first, showArea or
// hideArea adjusts it, and the tab strip, the frame and the browsers are placed from the result.
void ToggleFavoritesArea(frmBrowse& f)
{
    if (is(f.offsw, "x"))
        return;
    RedrawLock lock(f, "fav", {.order = RedrawLock::Order::ClearRefreshThaw});
    f.favsww.clear();
    layout::PageBox B{};
    if (browser::WebBrowser* b = currentBrowser(f))
        B = {b->Top(), b->Left(), b->Height(), b->Width()};
    forms::TabStrip& strip = f.TabStrip1(0);
    // The current browser's rectangle is only the fallback. With tabs the strip's outer rectangle
    // counts, and with tiled browsers the stored one for all tiles, since a single tile covers
    // just a part of it.
    if (is(f.tabsw, "x"))
        B = {strip.Top(), strip.Left(), strip.Height(), strip.Width()};
    else if (f.tabsw.isEmpty() && !f.verthorz.isEmpty())
        B = {layoutVars(f).topf, layoutVars(f).leftf, layoutVars(f).heightf, layoutVars(f).widthf};
    const bool relayout = is(f.passsw, "x");
    if (!relayout && !f.session.browsing.ClickSoundPath.isEmpty())
        media::playSound(f.session.browsing.ClickSoundPath);
    f.favsw1.clear();
    // This must come before showArea and hideArea, which read thinsw and mnubclr to choose their
    // margins.
    if (is(f.bclrsw, "x")) {
        f.thinsw.clear();
        f.mnuthin->setChecked(false);
        f.mnubclr->setChecked(true);
    }
    const LayoutState& ls = f.session.layout;
    // With the strip visible in full screen both steps apply: the top rises by 10 and the height
    // grows by 20, or 25 in a normal window. Full screen without the strip gets neither.
    if (is(ls.StatusBarHidden, "x")) {
        if (is(f.fullscr, "x") && strip.Visible()) {
            B.height += 10;
            B.top -= 10;
        }
        if (!(is(f.fullscr, "x") && !strip.Visible()))
            B.height += f.WindowState() == forms::vbNormal ? 15 : 10;
    }
    const bool show = relayout || !is(f.favsw, "x");
    if (show)
        showArea(f, B);
    else
        hideArea(f, B);

    // The web tab strip and the browsers beside the area.
    if (is(f.tabsw, "x")) {
        strip.setWidth(std::max(0.0, B.width + (is(f.thinsw, "x") && is(f.toffsw, "x") ? 10 : 0)));
        strip.setTop(B.top);
        strip.setLeft(B.left);
        // For a strip with a nonzero Style the page area is worked out from the strip's sizes,
        // with 330 taken off the width when the tabs stand at a side. With Style 0 the client
        // rectangle is used as it is.
        if (strip.Style() != 0) {
            if (strip.Placement() == forms::tabPlacementLeft ||
                strip.Placement() == forms::tabPlacementRight)
                B.width -= 330;
            B.height = strip.Placement() == forms::tabPlacementBottom ? strip.Height() - 313
                                                                      : strip.ClientHeight() + 125;
            B.top = strip.ClientTop() - 75;
        } else {
            B = {strip.ClientTop(), strip.ClientLeft(), strip.ClientHeight(), strip.ClientWidth()};
        }
        f.SizeWebTabs(B.width);
        for (int n = 1; n <= browsing::kMaxTabs; ++n)
            f.FitWebTabCaption(n);
        f.ArrangeTabBarButtons();
    }
    if (show && is(f.xpsw, "x"))
        PlaceAreaTwinStrip(f);
    else
        HideAreaTwinStrip(f);
    // Each ZOrder call brings its control to the front, so the last one, List1(0), ends up on top.
    f.Combo2(0).ZOrder();
    f.Command16->ZOrder();
    f.List1(0).ZOrder();
    frameAroundArea(f, B);
    if (browser::WebBrowser* b = currentBrowser(f))
        b->setLeft(B.left);
    // A window too narrow for the area gives a negative width; the browsers then keep the width
    // they had. WebBrowser1 is the first tab, and find skips the numbers that have no browser.
    if (B.width >= 0) {
        f.WebBrowser1->setWidth(B.width);
        for (int n = 2; n <= browsing::kMaxTabs; ++n)
            if (browser::WebBrowser* b = f.WebBrowser9.find(n))
                b->setWidth(B.width);
    }
    layoutVars(f).wbleft1 = B.left;
    layoutVars(f).wbwidth1 = B.width;
    // Tiled browsers were just given the full width like the others, so they are divided again
    // over the final rectangle.
    if (is(f.verthorz, "v"))
        TileBrowsersVertically(f, B.top, B.left, B.height, B.width);
    else if (is(f.verthorz, "h"))
        TileBrowsersHorizontally(f, B.top, B.left, B.height, B.width);
    f.McToolBar1(0).setWidth(strip.Width());
    f.McToolBar1(0).setLeft(strip.Left());
    // The page button bar over the page strip, styled for the strip's height, with the selected
    // page's button pressed.
    forms::TabStrip& pages = f.TabStrip1(1);
    controls::McToolBar& pageBar = f.McToolBar1(1);
    pageBar.Move(pages.Left(), pages.Top(), pageBar.Width(), pages.Height());
    f.StyleFavoritesTabButtons();
    // The selected page may have no button on the bar, so its number is checked against the button
    // count first.
    if (const int page = layout::selectedPage(pages); page >= 1 && page <= pageBar.Button_Count())
        pageBar.SetButtonValue(page, 5, true);
    if (!(f.mnubackr.Exists(5) && f.mnubackr(5).Checked()))
        pageBar.setVisible(pages.Visible());
}

// ---- the splitter

void FavoritesSplitterDown(frmBrowse& f, double X)
{
    // mdwn carries the drag: "b" from the press, "x" while the release is worked out, empty
    // afterwards. FavoritesSplitterMove and FavoritesSplitterUp act only on "b".
    layoutVars(f).mdwn = QStringLiteral("b");
    layoutVars(f).holdx = vb::roundHalfEven(X);
}

void FavoritesSplitterMove(frmBrowse& f, double X)
{
    if (!is(layoutVars(f).mdwn, "b"))
        return;
    const bool toolbarFrame = is(f.butsw, "t") && f.mnubclr->Checked();
    const bool wall = is(f.session.layout.WallpaperOn, "x");
    const bool thin = is(f.thinsw, "x");
    double offset = 50;
    if (!toolbarFrame) {
        if (thin)
            offset = is(f.butsw, "t") ? -60 : (wall ? -20 : -50);
        else
            offset = !is(f.butsw, "t") && wall ? -20 : 50;
    } else {
        offset = thin ? (wall ? -30 : -50) : (wall ? -20 : 40);
    }
    f.Command16->setBackColor(f.Label6->BackColor());
    // X is relative to the splitter, so its left edge is added. With the splitter at 2950, X 100
    // and offset 50 the bar stands at 3100. Only the bar moves; the area keeps its width until the
    // release.
    f.Command16->setLeft(f.Label6->Left() + X + offset);
    f.Command16->setWidth(75);
    f.Command16->setVisible(true);
}

void FavoritesSplitterUp(frmBrowse& f, double X, double cursorClientPixelX)
{
    RedrawLock lock(f, "dd", {.order = RedrawLock::Order::ThawClear});
    if (is(layoutVars(f).mdwn, "b")) {
        f.holdpos = int(vb::roundHalfEven(cursorClientPixelX + 30));
        layoutVars(f).mdwn = QStringLiteral("x");
        // This makes ToggleFavoritesArea lay the area out again instead of hiding it, without the
        // click sound or the recolouring of the tree.
        f.passsw = QStringLiteral("x");
        const bool toolbarFrame = is(f.butsw, "t") && f.mnubclr->Checked();
        const bool wall = is(f.session.layout.WallpaperOn, "x");
        const bool thin = is(f.thinsw, "x");
        double K = 300;
        if (!toolbarFrame) {
            if (thin)
                K = 250;
            else if (!is(f.butsw, "t"))
                K = wall ? 400 : 250;
        } else {
            K = thin ? (wall ? 200 : 300) : (wall ? 400 : 300);
        }
        // holdx held the press position and now becomes the change in width. With K 300, a press
        // at 150 released at 650 gives 150 + 650 - 300 = 500, and one released where it began
        // gives 0.
        layoutVars(f).holdx = vb::roundHalfEven(layoutVars(f).holdx + X - K);
        // showArea cut the page strip out of the tree, so its width is added back to get the whole
        // area: 2670 + 500 + 330 = 3500.
        double w = vb::roundHalfEven(f.TreeView1(0).Width() + layoutVars(f).holdx +
                                     f.TabStrip1(1).Width());
        const bool thinBars = f.mnuthin->Checked();
        // The area must end short of the right toolbar, and in any case short of the window's
        // right edge.
        if (f.mnutbars.Exists(2) && f.mnutbars(2).Checked() && w > f.Toolbar4->Left())
            w = f.Toolbar4->Left() - (thinBars ? 125 : 200);
        if (w > f.Width() - 300)
            w = f.ScaleWidth() - (thinBars ? 200 : 300);
        // A drag far to the left would leave no area at all: it keeps its smallest width.
        w = std::max(w, kMinFavoritesWidth);
        // The smallest width is applied after both upper limits, so it wins in a very narrow
        // window. newwidth has to be stored before the call below, since showArea takes the width
        // from it.
        f.newwidth = w;
        f.Label6->setEnabled(false);
        f.Label6->setEnabled(true);
        f.Command16->setVisible(false);
        ToggleFavoritesArea(f);
        // The width is saved only while a list page shows; a drag made with the area's own browser
        // open lasts for this session alone. The file gets a whole number.
        if (is(f.favsw, "x") && f.srchsw.isEmpty())
            vb::writeText(FavoritesWidthFile(f.core().DataFolder),
                          vb::joinLines({vb::PrintNumber(static_cast<long long>(f.newwidth))}));
        // The flags are cleared after the layout. If passsw stayed "x", the next toggle would show
        // the area again instead of hiding it.
        layoutVars(f).mdwn.clear();
        f.passsw.clear();
        f.skipresize.clear();
    }
    // frameAroundArea runs after showArea has chosen the splitter's container and may hide the
    // frame, so the container is chosen once more.
    if (f.Frame1(0).Visible())
        f.Label6->setContainer(f.Frame1(0));
    else
        f.Label6->setContainer(f);
}

QString FavoritesWidthFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/QvFavWidth.txt");
}

void LoadFavoritesWidth(frmBrowse& f)
{
    // A width the area cannot take is a damaged file: the defaults stay.
    const FavoritesWidth w =
        FavoritesWidthFrom(vb::readLines(FavoritesWidthFile(f.core().DataFolder)));
    f.newwidth = w.newwidth;
    f.holdpos = w.holdpos;
}

void HideFavoritesAreaControls(frmBrowse& f, const AreaHiding& how)
{
    f.TreeView1(0).setVisible(false);
    if (!how.keepSecondList)
        f.TreeView1(1).setVisible(false);
    // parkLeft uses the same distance with the opposite sign.
    const double parked = forms::Screen().Width() + browsing::kOffScreenLeft;
    f.WebBrowser2->setLeft(how.parkLeft ? -parked : parked);
    f.Combo2(0).setVisible(false);
    f.ProgressBar1(3).setVisible(false);
    for (forms::Toolbar* t : {&*f.Toolbar5, &*f.Toolbar6, &*f.Toolbar7})
        t->setVisible(false);
    f.Picture6(8).setVisible(false);
    f.Picture6(9).setVisible(false);
    f.Frame1(1).setVisible(false);
    f.TabStrip1(1).setVisible(false);
    f.McToolBar1(1).setVisible(false);
    if (how.hideSplitter)
        f.Label6->setVisible(false);
}

void SelectFavoritesAreaPage(frmBrowse& f, int page)
{
    forms::TabStrip& pages = f.TabStrip1(1);
    if (page < 1 || page > pages.Tabs().Count())
        return;
    // tabsw is "z" while the page is selected, so code run by the selection can tell it from a
    // normal tab state. resumeNext keeps a failed selection from skipping the line that restores
    // the old value.
    const QString held = f.tabsw;
    f.tabsw = QStringLiteral("z");
    vb::resumeNext([&] { pages.Tabs(page).setSelected(true); });
    f.tabsw = held;
    f.tabnbr = page;
}

void ShowListOfSelectedPage(frmBrowse& f)
{
    forms::TreeView& tree = f.TreeView1(0);
    forms::TreeView& second = f.TreeView1(1);
    const int page = layout::selectedPage(f.TabStrip1(1));
    // These five pages share the second list. Any other page, including 2 and 7 when the area's
    // browser is not showing, falls back to the tree and page 1.
    if (page == 3 || page == 4 || page == 5 || page == 6 || page == 8) {
        tree.setVisible(false);
        second.setVisible(true);
        if (f.Visible())
            vb::resumeNext([&] { second.SetFocus(); });
        second.setSelectedItem(nullptr);
    } else {
        second.setVisible(false);
        tree.setVisible(true);
        SelectFavoritesAreaPage(f, 1);
    }
}

} // namespace tavrin
