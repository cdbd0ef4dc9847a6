// Tiling shows the pages of every open tab at once inside the browser rectangle: a grid, or two
// stacked columns. The layout pass gives all browsers the rectangle first and then, while tiling
// is on (verthorz "v" or "h"), tiles them, so tiling follows every resize and tab change.

#include <cmath>

#include "main/core/frm_browse.h"
#include "main/layout/layout_util.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"

namespace tavrin {

namespace {

// Tile sizes are rounded to whole units with halves going to the even neighbour, so 2.5 becomes 2
// and 3.5 becomes 4.
double whole(double v)
{
    return vb::roundHalfEven(v);
}

// The tiling commands check their own arrangement and park every tab browser off screen.
void beginTiling(frmBrowse& f, int checkedItem)
{
    // Items 13 to 15 act as one group: the item passed in is checked and the other two lose their
    // mark. Entries that do not exist are skipped.
    for (int i = 13; i <= 15; ++i)
        if (f.mnuatop.Exists(i))
            f.mnuatop(i).setChecked(i == checkedItem);
    // Parking comes before the tiles are placed, so a browser that gets no tile stays out of
    // sight. Browser 1 is a control of its own; the others sit in an array that may have gaps,
    // hence the null test.
    const double parked = forms::Screen().Width() + browsing::kOffScreenLeft;
    f.WebBrowser1->setLeft(parked);
    for (int n = 2; n <= browsing::kMaxTabs; ++n)
        if (browser::WebBrowser* b = f.WebBrowser9.find(n))
            b->setLeft(parked);
}

// A negative width or height leaves that side of the browsers as it is.
void sizeAll(frmBrowse& f, double width, double height)
{
    auto set = [&](browser::WebBrowser& b) {
        if (height >= 0)
            b.setHeight(height);
        if (width >= 0)
            b.setWidth(width);
    };
    set(*f.WebBrowser1);
    for (int n = 2; n <= browsing::kMaxTabs; ++n)
        if (browser::WebBrowser* b = f.WebBrowser9.find(n))
            set(*b);
}

int tabCount(frmBrowse& f)
{
    // At least one tab is reported even when numtabs is 0, so the tile functions have something to
    // divide by.
    return std::clamp(f.numtabs, 1, browsing::kMaxTabs);
}

} // namespace

// Works out one rectangle per tab, filled row by row. Five tabs give 2 rows of 3 columns: tabs 1
// to 3 share the first row, the last row starts at tab 4, and tabs 4 and 5 each get half the
// width.
std::vector<TileRect> GridTiles(int tabs, double TOP, double LEFT, double HEIGHT, double WIDTH)
{
    tabs = std::clamp(tabs, 1, browsing::kMaxTabs);
    const int rows = tabs <= 2    ? 1
                     : tabs <= 6  ? 2
                     : tabs <= 10 ? 3
                     : tabs <= 13 ? 4
                     : tabs <= 16 ? 5
                     : tabs <= 19 ? 6
                                  : 7;
    const int columns = tabs == 1 ? 1 : tabs <= 4 ? 2 : 3;
    const double rowH = whole(HEIGHT / rows);
    const double colW = whole(WIDTH / columns);
    // The last row shares its width among the tabs left over: 10, 13, 16 and 19 tabs put the
    // last tab as a fourth into it.
    const int lastRowStart = (rows - 1) * columns + 1;
    const int inLastRow = tabs - lastRowStart + 1;
    std::vector<TileRect> r;
    for (int t = 1; t <= tabs; ++t) {
        // The cap keeps a fourth tab in the last row. With 10 tabs, tab 10 would come out as row
        // 3, but there are only rows 0 to 2.
        const int row = std::min((t - 1) / columns, rows - 1);
        if (t >= lastRowStart) {
            const double w = whole(WIDTH / inLastRow);
            r.push_back({TOP + row * rowH, LEFT + (t - lastRowStart) * w, w, rowH});
        } else {
            r.push_back({TOP + row * rowH, LEFT + ((t - 1) % columns) * colW, colW, rowH});
        }
    }
    return r;
}

// One or two tabs are stacked at full width. From three on there are two columns, the left one
// taking the odd tab: 5 tabs give 3 on the left at a third of the height and 2 on the right at
// half of it.
std::vector<TileRect> ColumnTiles(int tabs, double TOP, double LEFT, double HEIGHT, double WIDTH)
{
    tabs = std::clamp(tabs, 1, browsing::kMaxTabs);
    const double colW = tabs <= 2 ? WIDTH : whole(WIDTH / 2);
    const int L = tabs <= 2 ? tabs : (tabs + 1) / 2;
    const int right = tabs - L;
    std::vector<TileRect> r;
    const double leftH = whole(HEIGHT / L);
    for (int t = 1; t <= L; ++t)
        r.push_back({TOP + (t - 1) * leftH, LEFT, colW, leftH});
    if (right > 0) {
        const double rightH = whole(HEIGHT / right);
        for (int t = 1; t <= right; ++t)
            r.push_back({TOP + (t - 1) * rightH, LEFT + colW, colW, rightH});
    }
    return r;
}

// The position is a tab's place in the strip, which tabmap turns into a browser number. A zero top
// or left, or a width or height that is not positive, leaves that value unchanged.
void SetTabBrowserRect(frmBrowse& f, int position, double top, double left, double width,
                       double height)
{
    if (position < 1 || position > browsing::kMaxTabs)
        return;
    browser::WebBrowser* b = f.TabBrowser(f.tabmap[std::size_t(position)]);
    if (!b)
        return;
    if (top != 0)
        b->setTop(top);
    if (left != 0)
        b->setLeft(left);
    if (width > 0)
        b->setWidth(width);
    if (height > 0)
        b->setHeight(height);
}

void TileBrowsersVertically(frmBrowse& f, double TOP, double LEFT, double HEIGHT, double WIDTH)
{
    beginTiling(f, 13);
    const auto tiles = GridTiles(tabCount(f), TOP, LEFT, HEIGHT, WIDTH);
    if (!tiles.empty())
        sizeAll(f, tiles.front().width, tiles.front().height);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        SetTabBrowserRect(f, int(i) + 1, tiles[i].top, tiles[i].left, tiles[i].width,
                          tiles[i].height);
}

void TileBrowsersHorizontally(frmBrowse& f, double TOP, double LEFT, double HEIGHT, double WIDTH)
{
    beginTiling(f, 14);
    const auto tiles = ColumnTiles(tabCount(f), TOP, LEFT, HEIGHT, WIDTH);
    // Only the width is common to all tiles here. The two columns can differ in tile height, so -1
    // leaves the heights to the loop below.
    if (!tiles.empty())
        sizeAll(f, tiles.front().width, -1);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        SetTabBrowserRect(f, int(i) + 1, tiles[i].top, tiles[i].left, tiles[i].width,
                          tiles[i].height);
}

void TileNormal(frmBrowse& f)
{
    // The mark must be cleared before LayoutMainWindow runs, because the layout pass tiles again
    // for as long as it is set. That pass also brings the current page back from its parked place.
    f.verthorz.clear();
    const double parked = forms::Screen().Width() + browsing::kOffScreenLeft;
    f.WebBrowser1->setLeft(parked);
    for (int n = 2; n <= browsing::kMaxTabs; ++n)
        if (browser::WebBrowser* b = f.WebBrowser9.find(n))
            b->setLeft(parked);
    for (int i : {13, 14})
        if (f.mnuatop.Exists(i))
            f.mnuatop(i).setChecked(false);
    if (f.mnuatop.Exists(15))
        f.mnuatop(15).setChecked(true);
    LayoutMainWindow(f);
}

} // namespace tavrin
