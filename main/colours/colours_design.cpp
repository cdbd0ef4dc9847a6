// The Colors menu of a browser window: captions, order and the commands behind them.

#include "main/colours/colours_design.h"

#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/element_colours.h"
#include "main/colours/fonts.h"
#include "main/colours/frm_browse13.h"
#include "main/colours/wallpaper_clock.h"
#include "main/colours/xp_look.h"
#include "main/core/frm_browse.h"
#include "main/core/window_idioms.h"
#include "main/toolbars/square_panel.h"

namespace tavrin {

// Sets up the items first and then connects their Click handlers. The handlers hold the window by
// reference, so it must outlive them. Call this once for a window, since each call connects the
// handlers again.
void DesignColours(frmBrowse& f)
{
    forms::Menu& colors = *f.mnucolor;
    menuItem(*f.colours().mnurands, colors, "Save Current Windows System Colors");
    menuItem(*f.mnurandr, colors, "Restore A Saved Windows System Color");
    menuItem(*f.colours().mnuranda, colors, "Adjust Windows System Colors");
    menuItem(*f.colours().mnurandst, colors, "Load/Unload Windows System Color On Startup");
    // A caption of "-" makes a separator line.
    menuItemAt(f.mnurand1, 1, colors, "-");
    // Random colours start off.
    f.mnurand1(0).setChecked(true);

    // mnurand gets just its handler here, no caption.
    f.mnurand->Click.connect([&f] { RandomSystemColors(f); });
    f.mnurand1.Click.connect([&f](int index) {
        // Index 1 is the separator made above; only the first item turns the colours off.
        if (index == 0)
            SystemColorsOff(f);
    });
    f.colours().mnurands->Click.connect([&f] { SaveCurrentSystemColors(f); });
    f.mnurandr->Click.connect([&f] { RestoreSavedSystemColors(f); });
    f.colours().mnuranda->Click.connect([&f] { ShowColorAdjustDialog(f); });
    f.colours().mnurandst->Click.connect([&f] { ChooseStartupColorScheme(f); });

    // The element colours, in menu order; a group's default item closes it.
    menuItemAt(f.mnuchange, 0, colors,
               "Change Browser &Background Color (Image-Square-ToolbarXP Mode only)");
    menuItemAt(f.mnuchange, 1, colors, "Change Gradient Color(ToolbarXP Mode only)");
    menuItem(*f.colours().mnutchange, colors,
             "Change Browser &Text Color (Image-Square-ToolbarXP Mode only)");
    // The position in this list is the index Click passes, and the items table in the mnutchange1
    // handler below is read with it: index 2, "Change Frame Color", picks PageFrame. A new entry
    // must go at the same place in both, and the count 9 must change in both arrays, the loop and
    // the range check.
    const char* const location[9] = {"Change Bottom Location Text Color (Toolbar Mode only)",
                                     "Cha&nge Bottom Location Background Color (Toolbar Mode only)",
                                     "Change Frame Color",
                                     "Change Web Tabstrip Background Color",
                                     "Change Web Tabstrip Gradient Color",
                                     "Change Web Tab Buttons Background Color",
                                     "Change Web Tab Buttons Gradient Color",
                                     "Change Web Tab Buttons Hover Color",
                                     "Change Web Tab Buttons Text Color"};
    for (int i = 0; i < 9; ++i) {
        // An element of the menu array has to be loaded before its parent and caption can be set.
        f.mnutchange1.Load(i);
        f.mnutchange1(i).setParentMenu(&colors);
        f.mnutchange1(i).setCaption(QString::fromUtf8(location[i]));
    }
    menuItem(*f.colours().mnuabld2, colors, "Turn &Web Tabs Text Bold On/Off");
    menuItem(*f.mnuabld, colors, "Turn Browser Te&xt Bold On/Off (Image-Square Mode only)");
    // The caption says "For Above", so a new colour of this group belongs before this line. The
    // same holds for the other default items.
    menuItem(*f.colours().mnudef1, colors, "Use &Default Colors For Above");
    menuItem(*f.colours().mnuflb, colors, "Change Favorites &List Background Color");
    const char* const favorites[4] = {"Change Favorites Tab Buttons Background Color",
                                      "Change Favorites Tab Buttons Gradient Color",
                                      "Change Favorites Tab Buttons Hover Color",
                                      "Change Favorites Tab Buttons Text Color"};
    menuItemAt(f.mnuflf, 0, colors, "Change Favorites L&ist Text Color");
    // Item 0 has its caption from the line before, so the list is read one behind: item 1 takes
    // favorites[0], the background colour, and its click picks items[1], FavButtonsBack.
    for (int i = 1; i <= 4; ++i)
        menuItemAt(f.mnuflf, i, colors, favorites[i - 1]);
    menuItem(*f.colours().mnudef2, colors, "Use Default C&olors For Above");
    menuItem(*f.colours().mnucadd, colors, "Change Addr&ess/Search Bar Background Color");
    menuItem(*f.colours().mnutadd, colors, "Change Addre&ss/Search Bar Text Color");
    menuItem(*f.colours().mnuabld1, colors, "Turn Address Ba&r Text Bold On/Off");
    menuItem(*f.colours().mnudef3, colors, "Use Defa&ult Colors For Above");
    menuItem(*f.colours().mnubclk, colors, "Change Cloc&k Background Color");
    menuItem(*f.colours().mnufclk, colors, "Change Clock Foreground Color");
    menuItem(*f.colours().mnudclk, colors, "Use Default Colors For Above");
    menuItem(*f.colours().mnucprg, colors, "Cha&nge Progressbar Background Color");
    menuItem(*f.colours().mnufprg, colors, "Chan&ge Progressbar Foreground Color");
    menuItem(*f.colours().mnudef4, colors, "Use Default Colors For Abo&ve");
    menuItem(*f.colours().mnutset, colors,
             "Save/Restore Browser Colors - Set XP ToolBar Style Colors");
    menuItem(*f.colours().mnudef, colors, "Use Default Colors &For ALL Above");
    // The default item of each of the five groups starts checked. mnudef, which covers all groups,
    // does not.
    for (forms::Menu* m : {&*f.colours().mnudef1, &*f.colours().mnudef2, &*f.colours().mnudef3,
                           &*f.colours().mnudef4, &*f.colours().mnudclk})
        m->setChecked(true);

    // pick is local to this function, so the handlers below take a copy of it; a reference would
    // dangle once the function returns. The copy still refers to the window itself.
    const auto pick = [&f](ColourItem item) { ChangeElementColour(f, item); };
    // This array has two items, so whatever is not index 0 is the gradient.
    f.mnuchange.Click.connect(
        [pick](int i) { pick(i == 0 ? ColourItem::BrowserBack : ColourItem::Gradient); });
    f.colours().mnutchange->Click.connect([pick] { pick(ColourItem::BrowserText); });
    f.mnutchange1.Click.connect([pick](int i) {
        static const ColourItem items[9] = {
            ColourItem::LocationText,   ColourItem::LocationBack,    ColourItem::PageFrame,
            ColourItem::TabStripBack,   ColourItem::TabStripGrad,    ColourItem::TabButtonsBack,
            ColourItem::TabButtonsGrad, ColourItem::TabButtonsHover, ColourItem::TabButtonsText};
        // Keeps an index without an entry from reading past the table.
        if (i >= 0 && i < 9)
            pick(items[i]);
    });
    f.colours().mnuflb->Click.connect([pick] { pick(ColourItem::FavListBack); });
    f.mnuflf.Click.connect([pick](int i) {
        static const ColourItem items[5] = {ColourItem::FavListText, ColourItem::FavButtonsBack,
                                            ColourItem::FavButtonsGrad, ColourItem::FavButtonsHover,
                                            ColourItem::FavButtonsText};
        if (i >= 0 && i < 5)
            pick(items[i]);
    });
    f.colours().mnucadd->Click.connect([pick] { pick(ColourItem::AddressBack); });
    f.colours().mnutadd->Click.connect([pick] { pick(ColourItem::AddressText); });
    f.colours().mnubclk->Click.connect([pick] { pick(ColourItem::ClockBack); });
    f.colours().mnufclk->Click.connect([pick] { pick(ColourItem::ClockText); });
    f.colours().mnucprg->Click.connect([pick] { pick(ColourItem::ProgressBack); });
    f.colours().mnufprg->Click.connect([pick] { pick(ColourItem::ProgressBar); });

    // The second argument names the group: 1 browser and web tabs, 2 favorites, 3 address bar, 4
    // progress bar, 5 clock, and 0 for the item covering them all. It does not follow the menu
    // order, as the clock stands before the progress bar but has the higher number.
    f.colours().mnudef1->Click.connect([&f] { RestoreDefaultColors(f, 1); });
    f.colours().mnudef2->Click.connect([&f] { RestoreDefaultColors(f, 2); });
    f.colours().mnudef3->Click.connect([&f] { RestoreDefaultColors(f, 3); });
    f.colours().mnudef4->Click.connect([&f] { RestoreDefaultColors(f, 4); });
    f.colours().mnudclk->Click.connect([&f] { RestoreDefaultColors(f, 5); });
    f.colours().mnudef->Click.connect([&f] {
        // The check is on just while RestoreDefaultColors runs, so the item shows no tick
        // afterwards.
        f.colours().mnudef->setChecked(true);
        RestoreDefaultColors(f, 0);
        f.colours().mnudef->setChecked(false);
    });

    // The Address label lies beside the Square-mode buttons: the pointer moving onto it leaves
    // a highlighted button behind.
    f.Label1->MouseMove.connect([&f](int, int, double, double) {
        // MouseMove comes again and again while the pointer is over the label; the test keeps the
        // clearing to the times when colorh is "x".
        if (f.colorh == QLatin1String("x"))
            ClearButtonHighlights(f);
    });

    // Takes the session rather than this window, unlike the commands around it.
    f.colours().mnutset->Click.connect([&f] { OpenToolbarColorSets(f.session); });
    f.colours().mnuabld2->Click.connect([&f] { ToggleWebTabsBold(f); });
    f.colours().mnuabld1->Click.connect([&f] { ToggleAddressBarBold(f); });
    f.mnuabld->Click.connect([&f] { ToggleBrowserTextBold(f); });

    // From here on the items belong to other menus: mnuback and mnuwinxp go under mnuview,
    // mnuimoff under mnubuttons.
    menuItem(*f.colours().mnuback, *f.mnuview,
             "Change Back&ground Wallpaper (Image-Square-ToolbarFrame button mode only)");
    menuItem(*f.colours().mnuimoff, *f.mnubuttons,
             "Turn Off/On &Pictures/Clock On Right (Image-Square button mode only)");
    menuItem(*f.colours().mnuwinxp, *f.mnuview, "Turn On/Off Windows XP Style (Requires Restart)");
    // The index goes straight to SetWindowsXPScheme, so the order of these captions decides which
    // look a click asks for.
    const char* const looks[5] = {"XP-Blue", "XP-OliveGreen", "XP-Silver", "XP-System",
                                  "Vista Default Color grayer"};
    for (int i = 0; i <= 4; ++i) {
        f.mnuwinxp1.Load(i);
        // The looks hang below mnuwinxp as its submenu, so the choice is made on them and mnuwinxp
        // gets no handler here.
        f.mnuwinxp1(i).setParentMenu(&*f.colours().mnuwinxp);
        f.mnuwinxp1(i).setCaption(QString::fromUtf8(looks[i]));
    }
    f.mnuwinxp1.Click.connect([&f](int i) { SetWindowsXPScheme(f, i); });
    f.mnuclock->Click.connect([&f] { ToggleClock(f); });
    f.colours().mnuback->Click.connect([&f] { ChangeWallpaper(f); });
    // SystemColorsOff reads the check of mnubclr when it decides whether to tile the wallpaper
    // again.
    f.mnubclr->Click.connect([&f] { ToggleWallpaperFrame(f); });
}

} // namespace tavrin
