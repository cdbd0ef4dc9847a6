// The window's design as the layout reads it: sizes of the Kids-mode panel, the separator
// lines, the splitter, the location-bar parts, and the menu items whose check marks choose the
// arrangement. Runs in the form's design step, on every load.

#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/screen.h"

namespace tavrin {

void designLayoutControls(frmBrowse& f)
{
    // ---- the Kids-mode panel (design widths; the layout gives the places)
    const struct {
        forms::CommandButton* b;
        double top, width;
    } buttons[] = {
        {&*f.Command1, 120, 1080},  {&*f.Command2, 120, 1080}, {&*f.Command3, 120, 600},
        {&*f.Command12, 120, 1335}, {&*f.Command4, 840, 1080}, {&*f.Command5, 840, 1080},
        {&*f.Command6, 840, 1080},  {&*f.Command7, 840, 1080}, {&*f.Command14, 840, 600},
        {&*f.Command13, 480, 600},  {&*f.Command8, 480, 1335}, {&*f.Command11, 480, 1335}};
    for (const auto& b : buttons) {
        b.b->setTop(b.top);
        b.b->setWidth(b.width);
        b.b->setHeight(360);
    }
    f.Label1->Move(3960, 120, 600, 255);
    f.Combo1->setWidth(2895);
    f.ProgressBar1(1).Move(4680, 480, 2655, 195);
    f.Image2->Move(8640, 120, 1575, 1275);
    f.picClock->Move(8640, 120, 1575, 1275);

    // ---- the favorites area's pages (the lists themselves are filled by their own routines)
    const struct {
        const char *key, *caption, *tip;
    } pages[] = {{"favorites", "Favorites", "Show Favorites List"},
                 {"browser", "Browser", "Favorites Area Browser"},
                 {"groups", "Groups", "Launch/Maintain Groups"},
                 {"history", "History", "Last 10 Days History"},
                 {"bib", "BIB's", "Browser In Browser Windows"},
                 {"popups", "Popup's", "Stopped Popup URL's"},
                 {"search", "Search", "Search The Web"},
                 {"programs", "Programs", "Programs List"}};
    forms::TabStrip& strip = f.TabStrip1(1);
    for (const auto& pg : pages) {
        const QString key = QString::fromLatin1(pg.key);
        if (strip.Tabs().find(key))
            continue;
        forms::Tab& t = strip.Tabs().Add(0, key, QString::fromLatin1(pg.caption));
        t.setToolTipText(QString::fromLatin1(pg.tip));
    }
    // The web-tab button bar holds every tab in one row: the browsers end above that one row.
    f.McToolBar1(0).setButtonsPerRow(browsing::kMaxTabs);
    // The page button bar drawn over the strip: one button a row, each as wide as the strip, so
    // the captions have the strip's width and no column hides under the list beside it.
    controls::McToolBar& pageBar = f.McToolBar1(1);
    pageBar.setButtonsPerRow(1);
    pageBar.setButtonsWidth(int(strip.Width() / forms::Screen().TwipsPerPixelX()));
    pageBar.setWidth(strip.Width());

    // ---- location bar parts
    f.Image19->Move(150, 0, 240, 240);
    // As high as the status boxes beside it, which fits the location bar's row: at the
    // platform's default height its foot and its drop arrow were cut by the window's bottom edge.
    f.Combo2(2).Move(f.Combo2(2).Left(), f.Combo2(2).Top(), 1095, kStatusBoxHeight);
    f.ProgressBar1(0).Move(0, 0, 1500, 195);
    for (int i : {4, 5})
        f.ProgressBar1(i).Move(0, 0, 1000, 120);

    // ---- separator lines, splitter, wallpaper tile
    for (int i = 0; i <= 1; ++i) {
        f.Line1.Load(i);
        f.Line1(i).setVisible(false);
    }
    f.Command16->setVisible(false);
    f.Command16->setWidth(75);
    f.Command16->setTabStop(false);
    f.Label6->setWidth(300);
    f.Label6->setMousePointer(9);
    f.Label6->MouseDown.connect([&f](int, int, double x, double) { FavoritesSplitterDown(f, x); });
    f.Command16->MouseDown.connect(
        [&f](int, int, double x, double) { FavoritesSplitterDown(f, x); });
    f.Label6->MouseMove.connect([&f](int, int, double x, double) { FavoritesSplitterMove(f, x); });
    auto release = [&f](double x) {
        FavoritesSplitterUp(f, x, (f.Label6->Left() + x) / forms::Screen().TwipsPerPixelX());
    };
    f.Label6->MouseUp.connect([release](int, int, double x, double) { release(x); });
    f.Command16->MouseUp.connect([release](int, int, double x, double) { release(x); });
    f.Image17->setVisible(false);
    DesignAreaToolbars(f);

    // ---- menus
    menuItem(*f.mnubclr, *f.mnuview, "&Wallpaper Frame Around Web Page On/Off");
    menuItem(*f.mnuitxt, *f.mnubuttons, "Tu&rn Off/On Text");
    menuItem(*f.mnubins, *f.mnubuttons, "Images I&nset");
    menuItem(*f.mnuclock, *f.mnubuttons,
             "&Clock Instead Of Pictures On Right (Image-Square button mode only)");
    menuItem(*f.mnularge, *f.mnubuttons, "Toolbars - Large Icons &No Text (Unchecked = Normal)");
    menuItem(*f.mnularge1, *f.mnubuttons, "Toolbars - Lar&ge Icons With Text (Unchecked = Normal)");
    menuItem(*f.mnusmall, *f.mnubuttons, "Toolbars - S&mall Icons No Text (Unchecked = Normal)");
    menuItemAt(f.mnutrgt, 0, *f.mnubuttons, "Toolbars - Text On &Right (All Toolbars)");
    menuItemAt(f.mnuboff, 2, *f.mnubuttons, "Toolbars - Text Off/On (F&ind Toolbar)");
    menuItem(*f.mnutfb, *f.mnubuttons, "Toolbars &Borders On/Off");
    f.mnutfb->setChecked(true);
    menuItem(*f.mnubtop, *f.mnubuttons, "Toolbars - Buttons All Across Back/Fo&ward Toolbar");
    f.mnubtop->setChecked(true);
    menuItemAt(f.mnulnav, 0, *f.mnubuttons, "Large Navigation Image");
    menuItemAt(f.mnuchange, 0, *f.mnucolor,
               "Change Browser &Background Color (Image-Square-ToolbarXP Mode only)");
    menuItemAt(f.mnutchange1, 1, *f.mnucolor,
               "Cha&nge Bottom Location Background Color (Toolbar Mode only)");
    menuItemAt(f.mnutchange1, 2, *f.mnucolor, "Change Frame Color");
    const char* const bars[] = {"Navigation Bar", "FullScreen Bar",
                                "Find Bar",       "User Bar",
                                "BStyle Bar",     "Address Bar",
                                "Search Bar",     "Add/Remove Spacer Bars",
                                "Links Bar",      "Combine Address and Search Bars",
                                "Status Bar"};
    for (int i = 4; i <= 14; ++i)
        menuItemAt(f.mnutbars, i, *f.mnuview, bars[i - 4]);
    // Every band's bar shows at first, as after a reset to the factory bands; the toolbar on
    // the right and the combined address and search bars start off.
    for (int i : {4, 5, 6, 7, 8, 9, 10, 12, 14})
        f.mnutbars(i).setChecked(true);
    // Without a profile the web tabs show.
    f.mnutbars(3).setChecked(true);
    menuItemAt(f.mnuatop, 9, *f.mnuview, "Toolbars At Bottom Of Screen (Above StatusBar)");
    menuItemAt(f.mnuatop, 10, *f.mnuview, "Toolbars At Bottom Of Screen (Below StatusBar)");
    menuItemAt(f.mnuatop, 11, *f.mnuview, "Toolbars At Top Of Screen");
    f.mnuatop(15).setCaption(QStringLiteral("Tile Normal (or DBLClick a Tiled Web Browser)"));
    menuItemAt(f.mnuatop, 1, *f.mnuview,
               "Set Zoom                             Ctrl++  or  Ctrl +-");
    menuItemAt(f.mnuatop, 2, *f.mnuview, "Set Zoom To Normal            Ctrl+0");
    menuItemAt(f.mnuatop, 6, *f.mnuview, "ScrollBar On/Off (For Current Web Tab)");
    menuItemAt(f.mnuatop, 7, *f.mnuview, "ScrollBar On/Off (For All Web Tabs)");
    for (int i : {0, 3, 5, 8, 12, 16, 18})
        menuItemAt(f.mnuatop, i, *f.mnuview, "-");
    // The items of the View menu's lower half come from several designs, each putting its own
    // at the end of the menu: put them all in the order of their indexes, so that the groups
    // stand together and the separators between them, rather than all at the end, show.
    for (int i = 0; i <= 19; ++i)
        if (f.mnuatop.Exists(i))
            f.mnuatop(i).setParentMenu(&*f.mnuview);
    for (int i : {1, 2, 4, 6, 7, 9, 10, 11, 13, 14, 15, 17, 19})
        f.mnuatop(i).Click.connect([&f, i] { ViewMenuCommand(f, i); });
    // The second browser in the favorites area (also Ctrl+F12).
    f.mnusearch(0).Click.connect([&f] { ToggleFavoritesAreaBrowser(f, 0); });
    // The View menu's split, full-screen and frame switches (Shift+F12 raises mnu2b's Click).
    f.mnu2b->Click.connect([&f] { ToggleSplitScreen(f); });
    f.mnuhide->Click.connect([&f] { ToggleAutoHideToolbar(f); });
    f.mnufull2->Click.connect([&f] { ToggleFullScreenBarsOff(f); });
    f.mnuframe->Click.connect([&f] { ToggleThinFrame(f); });
    WireWindowMouse(f);
}

} // namespace tavrin
