/*
 * Switches the favorites area between its pages when a tab is chosen. A click on the button bar
 * does no page work itself: it selects the tab of the same number, and the strip's handler then
 * sets or clears the window's search switches, calls the routines that show the page, and last
 * records the number in tabnbr and marks the matching button. tabnbr is the shared memory of which
 * page is up and decides whether a click has anything to do. WireAreaPageStrip must have run
 * before a click on either control reaches these handlers.
 */
#include "main/favorites/area_page_strip.h"

#include "controls/toolbar/mc_toolbar.h"
#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/favorites/favorites_pages.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/history_tree.h"

namespace tavrin {

namespace {

// Tab indexes count from 1, the caption arrays from 0: kSearchPage 7 is entry 6, "Search".
enum AreaPage {
    kListPage = 1,
    kBrowserPage = 2,
    kGroupsPage = 3,
    kBibPage = 5,
    kSearchPage = 7,
    kProgramsPage = 8,
};

int selectedAreaPage(frmBrowse& f)
{
    forms::Tab* t = f.TabStrip1(1).SelectedItem();
    return t ? t->Index() : 0;
}

} // namespace

void AreaPageStrip_Click(frmBrowse& f)
{
    if (is(f.tabsw, "z") || is(f.loadsw, "x"))
        return;
    // 0 stands for no selected tab and ends the handler below.
    int p = 0;
    step([&] { p = selectedAreaPage(f); });
    if (p == 0 || p == f.tabnbr)
        return;
    f.exp1.clear();
    step([&] { f.TabStrip1(1).Refresh(); });

    switch (p) {
    case kListPage:
        f.favsw.clear();
        f.srchsw = QStringLiteral("b");
        step([&] { FavoritesSliderCommand(f, QStringLiteral("switch")); });
        step([&] { f.TreeView1(0).SetFocus(); });
        step([&] { f.TreeView1(0).setSelectedItem(nullptr); });
        break;
    case kBrowserPage:
        if (f.tabnbr == kSearchPage)
            f.srchsw.clear();
        if (is(f.firstsrchsw, "z"))
            f.firstsrchsw.clear();
        step([&] { FitFavoritesToolbarCaptions(f); });
        f.srchsw.clear();
        step([&] { FavoritesSliderCommand(f, QStringLiteral("switch")); });
        break;
    case kGroupsPage:
    case kProgramsPage:
        step([&] { f.PlayClickSound(); });
        step([&] { ShowGroupsPage(f, p); });
        break;
    case kHistoryPage:
    case kStoppedPopupsPage:
        step([&] { f.PlayClickSound(); });
        step([&] { ShowHistoryPage(f); });
        step([&] { FitFavoritesToolbarCaptions(f); });
        break;
    case kBibPage:
        step([&] { f.PlayClickSound(); });
        step([&] { FitFavoritesToolbarCaptions(f); });
        step([&] { ShowBrowserInBrowserPage(f); });
        break;
    case kSearchPage:
        step([&] { f.PlayClickSound(); });
        // "x" sends the search to the area's browser.
        f.shft = QStringLiteral("x");
        step([&] { FitFavoritesToolbarCaptions(f); });
        step([&] { f.DoWebSearch(); });
        f.shft.clear();
        f.firstsrchsw = QStringLiteral("z");
        break;
    default:
        break;
    }

    // Set only after the switch: the code above still needs the number of the page being left, as
    // the browser page does when it tests for the search page.
    f.tabnbr = p;
    step([&] { StyleFavoritesTabButtons(f); });
    step([&] { f.McToolBar1(1).SetButtonValue(p, 5, true); });
}

void AreaPageBar_Click(frmBrowse& f, int button)
{
    step([&] { f.TabStrip1(1).Tabs(button).setSelected(true); });
}

void WireAreaPageStrip(frmBrowse& f)
{
    step([&] { f.TabStrip1(1).Click.connect([&f] { AreaPageStrip_Click(f); }); });
    step([&] {
        controls::McToolBar& bar = f.McToolBar1(1);
        // Buttons are added only when some are missing, so a bar that already has its eight keeps
        // them.
        if (bar.Button_Count() < kAreaPageCount) {
            bar.setButton_Count(kAreaPageCount);
            for (int b = 1; b <= kAreaPageCount; ++b)
                bar.SetButtonValue(b, 1, QString::fromLatin1(kAreaPageButtonCaptions[b - 1]));
        }
        bar.Click.connect([&f](int button) { AreaPageBar_Click(f, button); });
    });
}

} // namespace tavrin
