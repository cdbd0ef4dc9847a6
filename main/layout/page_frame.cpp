// The page frame Frame1(0) drawn behind the browsers, and the wallpaper. The regular frame goes
// around the browser rectangle the pass worked out; the thin frame fills the window below the
// bars and the rectangle is worked out inside it. With a wallpaper in the Kids modes (or with the
// wallpaper frame in Toolbar mode) the wallpaper itself frames the page and the frame is hidden.

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"

#include "main/layout/layout_window_vars.h"
namespace tavrin {

namespace {

bool kidsMode(frmBrowse& f)
{
    return !is(f.butsw, "t");
}

// Keeps the frame under every browser of the window. Its inside is see-through (or, with a colour
// of its own, filled): stacked above a browser it would be drawn again over the whole page with
// every frame the page paints, and a filled one would hide the page. It goes directly under the
// lowest browser, so the bars and panes keep their places relative to it.
void keepBehindBrowsers(frmBrowse& f, forms::Frame& frame)
{
    QWidget* box = frame.widget();
    QWidget* parent = box ? box->parentWidget() : nullptr;
    if (!parent)
        return;
    std::vector<const QWidget*> browsers = {f.WebBrowser1->widget(), f.WebBrowser2->widget()};
    for (int n : f.WebBrowser9.indexes())
        browsers.push_back(f.WebBrowser9(n).widget());
    for (QObject* child : parent->children()) {
        if (child == box)
            return; // already under all of them
        auto* w = qobject_cast<QWidget*>(child);
        if (w && std::find(browsers.begin(), browsers.end(), w) != browsers.end()) {
            box->stackUnder(w);
            return;
        }
    }
}

} // namespace

void PlacePageFrame(frmBrowse& f, double TOP, double LEFT, double HEIGHT, double WIDTH)
{
    const layout::LayoutState& ls = f.session.layout;
    forms::Frame& frame = f.Frame1(0);
    const bool kids = kidsMode(f);
    const bool tabs = is(f.tabsw, "x");
    const bool wallFrame = f.mnubclr->Checked();
    if (is(ls.WallpaperOn, "x") && (kids || wallFrame)) {
        frame.setHeight(f.WebBrowser1->Height() + 300);
        frame.setVisible(false);
    } else {
        frame.setVisible(true);
    }
    double top = TOP - (tabs ? 50 : 30);
    double left = LEFT - 20, width = WIDTH + 50;
    if (f.thinsw.isEmpty() || (f.WindowState() == forms::vbNormal && !f.Toolbar4->Visible())) {
        left = LEFT - 50;
        width = WIDTH + 100;
    }
    const bool maximised = f.WindowState() == forms::vbMaximized;
    double E = 75;
    if (wallFrame && maximised && tabs)
        E = kids ? 80 : 75;
    else if (kids && f.tabsw.isEmpty() && f.Label2->Visible())
        E = 70;
    else if (!kids && tabs && f.WindowState() == forms::vbNormal && wallFrame)
        E = 80;
    else if (!f.mnuframe->Checked() && !f.mnutfb->Checked() && !wallFrame)
        E = 80;
    else if (wallFrame && !f.mnuframe->Checked() && !f.mnutfb->Checked())
        E = 65;
    double height = HEIGHT + E;
    top -= 15;
    width += 10;
    height += kids ? 40 : 30;
    if (!kids && is(f.botsw, "x") && !is(f.fullscr, "x") && !wallFrame &&
        ls.StatusBarHidden.isEmpty())
        height += 100;
    frame.Move(left, top, std::max(0.0, width), std::max(0.0, height));
    keepBehindBrowsers(f, frame);
}

void FramePageArea(frmBrowse& f, double TOP, double /*LEFT*/, double /*HEIGHT*/, double /*WIDTH*/)
{
    const layout::LayoutState& ls = f.session.layout;
    forms::Frame& frame = f.Frame1(0);
    frame.setVisible(true);
    const bool kids = kidsMode(f);
    const bool full = is(f.fullscr, "x");
    const bool tabsX = is(f.tabsw, "x");
    const bool tabs = !f.tabsw.isEmpty();
    const bool normal = f.WindowState() == forms::vbNormal;
    const bool maxOrSplit = f.WindowState() == forms::vbMaximized || f.mnu2b->Checked();
    const bool titleOff = is(f.toffsw, "x");
    const bool borders = f.mnutfb->Checked();
    const bool loc = f.Label2->Visible();
    double top = 0;
    if (kids) {
        if (!full)
            top = TOP - 40;
        else
            top = TOP - 10 - (normal && tabsX && titleOff ? 20 : 0);
    } else if (!full) {
        top = TOP - 60;
    } else {
        top = titleOff && maxOrSplit && !loc && (is(f.hidesw, "x") || is(f.hidesw2, "x"))
                  ? TOP - 35
                  : TOP - 45;
        if (!borders && normal) {
            if (tabsX)
                top += 10;
            else if (f.tabsw.isEmpty() && titleOff)
                top += 20;
        }
    }
    if (!kids && !f.botsw.isEmpty() && !full && ls.StatusBarHidden.isEmpty())
        top += 15;
    const double left = f.thinsw.isEmpty() ? 75 : 0;
    const double SH = f.ScaleHeight(), SW = f.ScaleWidth();
    double height = loc ? SH - top - LocationBarHeight(f) + (normal ? 25 : 15) : SH - top;
    double width = f.thinsw.isEmpty() ? SW - left - 75 : SW - left;
    if (f.mnutbars.Exists(2) && f.mnutbars(2).Checked())
        width -= f.Toolbar4->Width();

    double innerTop = top + 90;
    if (!kids && loc)
        innerTop = top + (full && f.tabsw.isEmpty() ? 95 : 100);
    if ((!kids && tabsX && !borders && !full) || (!borders && full && normal && tabsX) ||
        (borders && full && tabsX && titleOff))
        innerTop += 10;
    const double innerLeft = left + 70;
    double innerHeight = 0;
    if (loc) {
        double C = 40;
        if (maxOrSplit)
            C = tabs ? 45 : 60;
        else if ((kids && tabsX) || (!kids && tabsX && !borders) ||
                 (!kids && tabsX && is(f.favsw, "x") && borders))
            C = 35;
        innerHeight = SH - innerTop - LocationBarHeight(f) - C;
    } else if (maxOrSplit) {
        if (!kids || !tabsX) {
            innerHeight = SH - innerTop - 85;
            height -= 20;
        } else {
            innerHeight = SH - innerTop - 60;
        }
    } else {
        innerHeight = (!kids || !tabsX) ? SH - innerTop - (tabs ? 65 : 75) : SH - innerTop - 30;
    }
    const double innerWidth = width - 150;
    if (!kids && !full) {
        const double coolH = f.CoolBar1->Height();
        // Bands above the location bar: the browsers end just above them, level with the
        // favorites tree beside them.
        if (is(f.botsw, "x") && ls.StatusBarHidden.isEmpty()) {
            innerHeight -= coolH - 25;
            height -= coolH - 25;
        } else if (is(f.botsw, "z") || (is(f.botsw, "x") && is(ls.StatusBarHidden, "x"))) {
            innerHeight -= coolH;
            height -= coolH;
        }
    }
    frame.Move(left, top, std::max(0.0, width), std::max(0.0, height));
    keepBehindBrowsers(f, frame);
    layoutVars(f).wbtop1 = innerTop;
    layoutVars(f).wbleft1 = innerLeft;
    layoutVars(f).wbheight1 = innerHeight;
    layoutVars(f).wbwidth1 = innerWidth;
}

bool TilePicture(forms::DrawingSurface& s, const QImage& picture, double tileW, double tileH,
                 double width, double height)
{
    // A tile without width or height would never advance.
    if (picture.isNull() || !(tileW > 0) || !(tileH > 0))
        return false;
    for (double x = 0; x <= width; x += tileW)
        for (double y = 0; y <= height; y += tileH)
            s.PaintPicture(picture, x, y);
    return true;
}

void TileFormWallpaper(frmBrowse& f)
{
    if (!is(f.session.layout.WallpaperOn, "x") || is(f.offsw, "s") || is(f.offsw, "x"))
        return;
    TilePicture(f, f.Image17->Picture(), f.Image17->Width(), f.Image17->Height(),
                std::round(f.Width()), std::round(f.Height()));
    f.setAutoRedraw(true);
}

void TileMenuBarWallpaper(frmBrowse& f)
{
    if (!is(f.session.layout.WallpaperOn, "x"))
        return;
    forms::PictureBox& pane = *f.Picture5;
    pane.setWidth(f.ScaleWidth());
    pane.setAutoRedraw(true);
    pane.setPicture(f.Image17->Picture());
    TilePicture(pane, f.Image17->Picture(), f.Image17->Width(), f.Image17->Height(), pane.Width(),
                pane.Height());
}

void ToggleThinFrame(frmBrowse& f)
{
    f.mnuframe->setChecked(!f.mnuframe->Checked());
    f.Frame1(0).setVisible(false);
    f.Label6->setContainer(f);
    LayoutMainWindow(f);
}

} // namespace tavrin
