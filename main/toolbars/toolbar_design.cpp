/*
 * Fills the form's classic toolbars from tables of button texts, seats them in a band bar and
 * builds the menus that switch them. DesignToolbarBands does the bars: addButtons turns each table
 * into buttons, then widths, images and menu lists are set by button position, so the order of a
 * table matters. It ends by adding the bands and storing their indexes in the form and its
 * ToolbarState. DesignToolbarMenus creates the remaining menu items, keeps pointers to them in the
 * same ToolbarState, and only then connects clicks to the toggle functions and calls the other
 * wiring functions.
 */
#include "main/toolbars/toolbar_design.h"

#include <initializer_list>

#include "main/core/frm_browse.h"
#include "main/toolbar_styles/text_position.h"
#include "main/toolbar_styles/toolbar_captions.h"
#include "main/toolbar_styles/xp_style_state.h"
#include "main/toolbars/band_drag.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/button_modes.h"
#include "main/toolbars/layout_presets.h"
#include "main/toolbars/toolbar_commands.h"
#include "main/toolbars/toolbar_mouse.h"
#include "main/toolbars/toolbar_state.h"

namespace tavrin {

namespace {

// One row of a button table. The defaults let a row stop early: {"", Sep} is a separator with no
// key, caption or tip, and {"combo", Place} is a keyed gap. The texts are plain pointers, so rows
// must be given string literals or other text that outlives the addButtons call.
struct ButtonText {
    const char* key = "";
    int style = forms::tbrDefault;
    const char* caption = "";
    const char* tip = "";
};

// Appends the rows to the bar in table order and does not clear what is already there, so a second
// call extends the bar. Each call also hides the bar, takes it out of the tab order and resets its
// rectangle; visibility or placement of its own must therefore be set after the last call for that
// bar.
void addButtons(forms::Toolbar& bar, std::initializer_list<ButtonText> buttons)
{
    bar.setVisible(false);
    bar.setTabStop(false);
    bar.Move(0, 0, 12000, 390);
    for (const ButtonText& d : buttons) {
        // The code below counts positions from 1 in table order, separators and placeholders
        // included.
        forms::ToolbarButton& b = bar.Buttons().Add(0, QString::fromLatin1(d.key),
                                                    QString::fromLatin1(d.caption), d.style);
        // The tip defaults to an empty string, not null, so reading its first character is valid
        // for a row without one. A row must not pass a null tip.
        if (*d.tip)
            b.setToolTipText(QString::fromLatin1(d.tip));
    }
}

constexpr int Plain = forms::tbrDefault;
constexpr int Drop = forms::tbrDropdown;
constexpr int Sep = forms::tbrSeparator;
// A placeholder takes up room without being a button to click; the address box and the progress
// bar get theirs this way, with widths set by position after the table is loaded.
constexpr int Place = forms::tbrPlaceholder;

void designNavigationBar(forms::Toolbar& bar)
{
    // The positions in this table are used as numbers below: combo is 24, progressbar 34 and the
    // closing placeholder 35. One more row near the top would push combo to 25; the loop would
    // then hide the separator at 24 and leave the last placeholder, now 36, visible. The second
    // exit button has its own key, exit1, because exit is already taken at 22.
    addButtons(
        bar,
        {{"back", Drop, "Back", "Go To Previous Web Page"},
         {"forward", Drop, "Forward", "Go To Next Web Page"},
         {"stop", Plain, "Stop", "Stop Current Web Page Loading(Alt=FlickerStop)"},
         {"refresh", Plain, "Refresh", "Reload Current Web Page(Shft=AutoRefresh,Alt=All)"},
         {"home", Plain, "Home", "Go To Your Home Web Page(Shift=ScrollBars On/Off)"},
         {"", Sep},
         {"fullscreen", Plain, "FullScreen", "Click To Turn On/Off Full Screen Mode(Shift=Full)"},
         {"print", Plain, "Print", "Click To Print Current Web Page(Shift=Preview)"},
         {"favorites", Plain, "Favorites", "Click To Turn On/Off Favorites List(Shift=Browser)"},
         {"size", Plain, "Size", "Click To Change Browser Text Size"},
         {"", Sep},
         {"split", Plain, "SplitScr", "Click To Turn On/Off Split Screen Mode(Shift=Title)"},
         {"email", Plain, "Email", "Click For Email Program "},
         {"search", Plain, "Search", "Click To Search The Web(Shift=Left Browser)"},
         {"history", Plain, "History", "Display History List (Set Web Blocking)"},
         {"", Sep},
         {"find", Plain, "Find", "Find (On This Web Page)(Shift=Zentrope)"},
         {"webtb", Plain, "Webmv", "Move Web Tabs Around Screen(Shift=Tabs/Buttons)"},
         {"newtab", Plain, "NewTab", "Create New Web Tab(Shift=Remove Tab)"},
         {"websw", Plain, "Websw", "Switch Between The Web Browsers(Shift=Back 1)"},
         {"webfav", Plain, "WebFav", "Click To Turn On/Off Browser in Favorites Area"},
         {"exit", Plain, "Exit", "Click To Exit The Browser"},
         {"", Sep},
         {"combo", Place},
         {"go", Plain, "", "Go To Address (Shift=Popup/Alt=NoAlterAddress)"},
         {"newuser", Plain, "", "Click To Select New User Profile"},
         {"spop", Plain, "", "Turn On/Off Stop Popups(Shift=StopPop AB/AR)"},
         {"menu", Plain, "", "Click For Menu"},
         {"autor", Plain, "", "Turn On/Off Auto Refresh(Shift=All)"},
         {"autob", Plain, "", "AutoBrowse On/Off (Shift=ABPopup, Alt=ABSpecial)"},
         {"autow", Plain, "", "Click To Turn On/Off Auto Web Switch"},
         {"color", Plain, "", "Click To Generate Random Windows System Colors"},
         {"exit1", Plain, "", "Click To Exit The Browser"},
         {"progressbar", Place},
         {"", Place}});
    // The compact strip (24 to 35) belongs to full screen without the full-screen toolbar.
    for (int i = 24; i <= 35; ++i)
        bar.Buttons(i).setVisible(false);
    // 24 is the combo placeholder and 34, below, the progressbar one. With a row inserted ahead of
    // them these widths would land on the separator and on exit1.
    bar.Buttons(24).setWidth(3000);
    bar.Buttons(34).setWidth(1500);
}

// Builds both variants of the right-hand bar from one table, so their shared keys cannot drift
// apart. With captions the bar gets 19 buttons with text; without, the same 19 with empty captions
// plus four more, 23 in all.
void designRightBar(forms::Toolbar& bar, bool captions)
{
    // Yields an empty string rather than null when captions are off, since the result goes
    // straight into a ButtonText. The tooltip is then the button's sole text.
    const auto c = [captions](const char* text) { return captions ? text : ""; };
    const bool t4 = !captions;
    // The web button has to stay first: the tab number image set at the end goes to button 1, not
    // to a key.
    addButtons(
        bar,
        {{"web", Plain, c("Web"), "Click To Alternate Between Web Browsers"},
         {"max", Plain, c("Max"), "Click To Maximize Window"},
         {"norm", Plain, c("Norm"), "Click For Normal Window"},
         {"min", Plain, c("Min"), "Click To Minimize Window"},
         {"exit", Plain, c("Exit"), "Click To Exit Browser"},
         {"fullscr", Plain, c("FullScr"), "Click To Turn On/Off Full Screen Mode(Shift=Full)"},
         {"tool", Plain, c("Tool"), "Switch to Next Toolbar Positions and Settings"},
         {"menu", Plain, c("Menu"), "Click For Menu"},
         {"back", Plain, c("Back"), "Click To Go To Previous Web Page"},
         {"forward", Plain, c("Forw"), "Click To Go To Next Web Page"},
         {"stop", Plain, c("Stop"), "Click To Stop Current Web Page From Loading"},
         {"refresh", Plain, c("Refr"), "Click To Reload The Current Web Page"},
         {"favorites", Plain, c("Fav"), "Click To Turn On/Off Favorites List(Shift=Browser)"},
         {"color", Plain, c("Colr"), "Generate Random Windows System Colors(Shift=Off)"},
         {"size", Plain, c("Size"), "Click To Change Browser Text Size"},
         {"autor", Plain, c("AutoR"), "Turn On/Off Auto Refresh(Shift=All)"},
         {"autob", Plain, c("AutoB"), "AutoBrowse On/Off (Shift=ABPopup, Alt=ABSpecial)"},
         {"user", Plain, c("User"),
          t4 ? "Click To Change User Profile" : "Click to Change User Profile"},
         {"email", Plain, c("Email"), t4 ? "Click For Email Progam" : "Click For Email Program"}});
    // This second call continues the numbering, home at 20 to print at 23. It repeats the hiding
    // and placing of the bar, which changes nothing here because the bar has not been shown or
    // moved in between.
    if (t4) {
        addButtons(bar, {{"home", Plain, "", "Click To Go To Your Home Web Page"},
                         {"search", Plain, "", "Click To Search The Web"},
                         {"history", Plain, "", "Click To Display History List"},
                         {"print", Plain, "", "Click To Print Current Web Page"}});
    }
    // Button 1 shows the number of the current tab.
    bar.Buttons(1).setImage(QStringLiteral("onen"));
}

} // namespace

// Meant to run once per form, because buttons and bands are appended without a check for earlier
// ones. The bars must be filled before the steps that address buttons by position, and the bands
// added before the steps that use their stored indexes.
void DesignToolbarBands(frmBrowse& f)
{
    designNavigationBar(*f.Toolbar2);
    // All eight keys also occur in Toolbar2's table, and both bars go through
    // RunNavigationBarCommand, so a key renamed in one table must be renamed in the other and in
    // the dispatcher.
    addButtons(
        *f.Toolbar11,
        {{"fullscreen", Plain, "FullScrn", "Click To Turn On/Off Full Screen Mode(Shift=Full)"},
         {"print", Plain, "Print", "Click To Print Current Web Page(Shift=Preview)"},
         {"favorites", Plain, "Favorites", "Click To Turn On/Off Favorites List(Shift=Browser)"},
         {"size", Plain, "Size", "Click To Change Browser Text Size"},
         {"split", Plain, "SplitScr", "Click To Turn On/Off Split Screen Mode(Shift=Title)"},
         {"email", Plain, "Email", "Click For Email Program "},
         {"search", Plain, "Search", "Click To Search The Web(Shift=Left Browser)"},
         {"history", Plain, "History", "Display History List (Set Web Blocking)"}});
    // The User bar; 7 is the place of the address box in full screen, 13 carries the
    // AutoBrowse/AutoRefresh indicator.
    addButtons(*f.Toolbar1,
               {{"newuser", Plain, "NewUser", "Click To Select New User Profile"},
                {"spop", Plain, "Spop", "Turn On/Off Stop Popups(Shift=StopPop AB/AR)"},
                {"menu", Drop, "Menu", "Click For Menu"},
                {"autor", Plain, "AutoRefrs", "Turn On/Off Auto Refresh(Shift=All)"},
                {"autob", Plain, "AutoBrws", "AutoBrowse On/Off (Shift=ABPopup, Alt=ABSpecial)"},
                {"", Sep},
                {"combo", Place},
                {"go", Plain, "Go", "Click To Go To Specified Web Address"},
                {"", Sep},
                {"autow", Plain, "Aws", "Click To Turn On/Off Auto Web Switch"},
                {"", Sep},
                {"color", Plain, "Color",
                 "Generate Random Windows System Colors(Shift=Off/Alt=XP/Ctrl=DefaultALL)"},
                {"", Place}});
    // Counting the separator at 6, the combo placeholder is the seventh row.
    f.Toolbar1->Buttons(7).setWidth(3000);
    // Button 3 is menu, the one dropdown in this table; it must exist before its list can be
    // filled, and a row added ahead of it would send the list to another button.
    FillUserMenuList(f.Toolbar1->Buttons(3));
    addButtons(*f.Toolbar9,
               {{"find", Plain, "Find", "Find (On This Web Page)(Shift=Zentrope)"},
                {"webtb", Plain, "Tabs", "Move Web Tabs Around Screen(Shift=TabButtonType)"},
                {"newtab", Plain, "NTab", "Create a New Web Tab(Shift=Remove Tab)"},
                {"websw", Plain, "Webs", "Switch Between The Web Browsers(Shift=Back 1)"},
                {"webfav", Plain, "Webf", "Click To Turn On/Off Browser in Favorites Area"},
                {"save", Plain, "Save", "Save Toolbar Positions and Settings"},
                {"rest", Plain, "Rest", "Restore Toolbar Positions and Settings"},
                {"exit", Plain, "Exit", "Exit The Browser"}});
    addButtons(*f.Toolbar10,
               {{"style", Plain, "Style", "Switches Toolbar Buttons Flat/Standard"},
                {"borders", Plain, "Borders", "Turns On/Off Toolbar Borders"},
                {"frame", Plain, "Frame", "Turns On/Off Frame Wallpaper(Shift=MenuBar)"},
                {"toolrgt", Plain, "ToolRgt", "Turns On/Off Tool Bar on Right"},
                {"scrnsave", Plain, "ScrnSave", "Disable System Screen Saver"},
                {"prtprev", Plain, "PrtPrev", "Click to Preview Print Layout"}});
    designRightBar(*f.Toolbar3, true);
    designRightBar(*f.Toolbar4, false);
    // Both slide in at the right edge of the window, a column of buttons as tall as the window,
    // in front of the bands and the page.
    for (forms::Toolbar* bar : {&*f.Toolbar3, &*f.Toolbar4}) {
        bar->setAlign(4);
        bar->ZOrder(0);
    }

    // The Links bar: fifteen XP-style buttons on its pane.
    forms::PropertyBag defaults;
    // Indexes 90 to 104 may be partly present already. Missing buttons are loaded and given the
    // properties of an empty bag; present ones keep theirs. Either way the button is moved to the
    // pane and hidden.
    for (int i = 90; i <= 104; ++i) {
        if (!f.ucButton1.find(i)) {
            f.ucButton1.Load(i);
            f.ucButton1(i).loadProperties(&defaults);
        }
        f.ucButton1(i).setContainer(f.Picture6(15));
        f.ucButton1(i).setVisible(false);
    }

    // The favorites area's XP buttons stand on its two panes, hidden with them while the area
    // is closed: the navigation and area-tools buttons on the first, the tree's two on the
    // second. (A popup window takes Add Favorite onto its own strip when it styles it.)
    for (int i = 57; i <= 68; ++i)
        f.ucButton1(i).setContainer(f.Picture6(i <= 66 ? 8 : 9));

    // Spacer panes: they fill the spacer bands only while a gradient direction is on.
    for (int i = 2; i <= 7; ++i) {
        // Panes 0 and 1 are left out because they hold the address and search bars; these six are
        // new and start hidden.
        f.Picture3.Load(i);
        f.Picture3(i).setVisible(false);
        f.Picture3(i).Move(0, 0, 300, 325);
    }

    // The band bar with the ten standing bands in the standard order; the navigation and the
    // address bands start rows of their own.
    forms::CoolBar& cool = *f.CoolBar1;
    cool.setVisible(false);
    cool.setTabStop(false);
    cool.Move(0, 0, 12000, 390);
    // The address and search bands' panes have no border of their own: the band draws its
    // edges, and the pane's inside is as large as the pane, so the bar it holds fits it whole.
    for (int i : {0, 1})
        f.Picture3(i).setBorderStyle(0);
    // The bar sits in its pane here, and the pane becomes the band's child further down, once the
    // band exists.
    f.Toolbar8(0).setContainer(f.Picture3(0));
    f.Toolbar8(1).setContainer(f.Picture3(1));
    struct StandingBand {
        const char* key;
        // Where the new band's index is written. Most targets are members of the form, but fixdbar
        // lives in ToolbarState, so the pointer lets one loop serve both.
        int* index;
        bool newRow;
    } const bands[] = {{"menu", &f.menubar, false}, {"find", &f.findbar, false},
                       {"tool", &f.ToolBar, false}, {"fixd", &toolbarState(f).fixdbar, false},
                       {"back", &f.backbar, true},  {"full", &f.fullbar, false},
                       {"addr", &f.addrbar, true},  {"user", &f.userbar, false},
                       {"srch", &f.srchbar, false}, {"link", &f.linkbar, false}};
    // Adds the bands in table order and records each index. The two newRow flags give three rows:
    // menu, find, tool, fixd; then back, full; then addr, user, srch, link.
    for (const StandingBand& b : bands)
        *b.index = cool.Bands()
                       .Add(0, QString::fromLatin1(b.key), QString(), QVariant(), b.newRow)
                       .Index();
    // Uses the index the loop has just stored; before the loop addrbar and srchbar would not yet
    // refer to these bands.
    cool.Bands(f.addrbar).setChild(&f.Picture3(0));
    cool.Bands(f.srchbar).setChild(&f.Picture3(1));
    // The Links band is added like the others, so linkbar holds a valid index even while the band
    // is hidden.
    cool.Bands(f.linkbar).setVisible(false);
}

// Expects the form's own menus, such as mnuoptions, mnubuttons and mnutflat, to exist, since they
// are dereferenced without a check. Items are created first and events connected last, because the
// click handlers attach through pointers set in the first half.
void DesignToolbarMenus(frmBrowse& f)
{
    // Loads element i of a menu array and hangs it under the parent. Callers test with find first,
    // so an element made elsewhere is not loaded again and keeps its caption.
    auto itemAt = [](forms::ControlArray<forms::Menu>& a, int i, forms::Menu& parent,
                     const char* caption) {
        a.Load(i);
        a(i).setParentMenu(&parent);
        a(i).setCaption(QString::fromUtf8(caption));
    };
    ToolbarState& s = toolbarState(f);
    // Creates a named menu on the form and returns its address for ToolbarState to keep. A null
    // parent makes it a top-level menu, as with mnupopup.
    auto menu = [&f](const char* name, forms::Menu* parent, const char* caption) {
        forms::Menu& m = f.add<forms::Menu>(QString::fromLatin1(name));
        m.setParentMenu(parent);
        m.setCaption(QString::fromUtf8(caption));
        return &m;
    };
    // The full menu of a right click; a hidden top-level menu.
    s.mnupopup = menu("mnupopup", nullptr, "popup");
    s.mnupopup->setVisible(false);
    s.mnubar = menu("mnubar", &*f.mnuoptions, "Turn On/Off &Sliding Toolbar On Right");
    s.mnubar->setChecked(true);
    s.mnuthinner = menu("mnuthinner", &*f.mnubuttons, "Thinner Toolbars");
    s.mnufullword = menu("mnufullword", &*f.mnubuttons, "Full Words On Toolbars");
    // The loop variable is a reference to the pointer, so each new menu is stored in the array
    // itself; a plain copy would leave the array unfilled.
    for (forms::Menu*& m : s.mnuielook)
        m = menu("mnuielook", &*f.mnubuttons, "IE Look");
    s.mnutname = menu("mnutname", &*f.mnubuttons, "Turn On/Off Toolbar Names");
    s.mnutname1 = menu("mnutname1", &*f.mnubuttons, "Turn On/Off Address/Search Toolbar Name");
    // The XP styles, gradients and button options.
    DesignXPStyleMenus(f);
    s.mnucools = menu("mnucools", &*f.mnubuttons, "Save Toolbar &Positions and Settings");
    s.mnucoolr = menu("mnucoolr", &*f.mnubuttons, "R&estore Toolbar Positions and Settings");
    // Fills gaps only: if 1 and 2 exist, 3 to 5 are loaded with this shared caption. The array
    // below works the same way but starts at 0, giving seven elements to this one's five.
    for (int i = 1; i <= 5; ++i)
        if (!f.mnutrgt.find(i))
            itemAt(f.mnutrgt, i, *f.mnubuttons, "Toolbars - Text On Right");
    for (int i = 0; i <= 6; ++i)
        if (!f.mnuboff.find(i))
            itemAt(f.mnuboff, i, *f.mnubuttons, "Toolbars - Text Off/On");
    f.mnutflat->setChecked(true);

    // ---- events
    for (int i = 0; i <= 14; ++i)
        if (forms::Menu* m = f.mnutbars.find(i))
            m->Click.connect([&f, i] { ToggleBar(f, i); });
    // The handlers hold the form by reference, so it must outlive these connections. The bar items
    // above also capture their index by value, as the loop variable is gone by the time of a
    // click.
    f.mnutflat->Click.connect([&f] { ToggleToolbarsFlat(f); });
    f.mnutfb->Click.connect([&f] { ToggleToolbarBorders(f); });
    f.mnubprs->Click.connect([&f] { ToggleButtonsStayPressed(f); });
    // Needs the pointer assigned earlier in this function, so the menu has to be created before
    // this line.
    s.mnubar->Click.connect([&f] { ToggleSlidingToolbar(f); });
    f.mnutbar->Click.connect([&f] { ToggleSlidingToolbarText(f); });
    DesignTextPositionMenus(f);
    WireToolbarEvents(f);
    WireBandDragEvents(f);
    WireLayoutPresetEvents(f);
    DesignButtonModes(f);
}

} // namespace tavrin
