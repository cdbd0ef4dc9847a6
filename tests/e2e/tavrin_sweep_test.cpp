// A sweep of everything a person can reach in Tavrin's main window, on one running Tavrin and by
// real input only: every item of every menu of the menu bar, every key of the keyboard list with
// the keyboard in the page and in the address box, the tool bar, tab bar and status area buttons,
// and the pointer's hovers and edges. Each row of the table is an input, the handler it must
// reach (read from the program's handler trace), the effect a person sees where one is named,
// and the way back to where the row started. Rows that cannot be run yet are listed with their
// reason at the end, as are the swallowed programming errors the program met (none allowed).
#include "tests/e2e/tavrin_sweep_base.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/handler_trace.h"
#include "tests/e2e/support/sweep_table.h"

namespace e2e {
namespace {

enum class Kind {
    MenuItem,
    KeyInPage,
    KeyInAddressBox,
    Button,
    TabBar,
    StatusArea,
    Pointer,
    RightClick
};

const char* kindName(Kind k)
{
    switch (k) {
    case Kind::MenuItem:
        return "menu item";
    case Kind::KeyInPage:
        return "key, page";
    case Kind::KeyInAddressBox:
        return "key, address box";
    case Kind::Button:
        return "tool bar button";
    case Kind::TabBar:
        return "tab bar";
    case Kind::StatusArea:
        return "status area";
    case Kind::Pointer:
        return "pointer";
    case Kind::RightClick:
        return "right-click menu";
    }
    return "?";
}

// How a row's change is undone once it has been checked.
enum class Back {
    Close, // whatever it opened is closed: Escape, else the window manager's close
    Again, // the same input once more (an on/off item, a key that toggles)
    None,  // nothing to undo
    Other, // another item of the same table undoes it
};

// An item of the menu bar's menus: where it stands among the items a person can select (the
// arrow keys skip separators and hidden items), its name in the handler trace, its caption.
struct MenuItemRow {
    const char* title; // the menu's title on the menu bar
    int at;            // its place among the menu's selectable items (of the submenu's parent)
    int sub;           // its place in that submenu, -1 when it is not in one
    const char* name;  // "mnuatop(19)"
    const char* caption;
    Back back;
    const char* backTo; // for Back::Other: the item that undoes it ("home": the home page)
    const char* gap;    // non-empty: a known gap, not run
};

const MenuItemRow kMenuItems[] = {
    {"Browser", 0, -1, "mnuwoff(0)", "Work Offline", Back::Again, "", ""},
    {"Browser", 1, -1, "mnuwoff(1)", "Browser To System Tray Always When Minimized", Back::Again,
     "", ""},
    {"Browser", 2, -1, "mnuwoff(3)", "Close And Save Current Session(s) For Next Browser Startup",
     Back::Close, "", ""}, // it ends Tavrin: taken last, on its own
    {"File", 0, -1, "mnuopen", "Open &New Browser Window", Back::Close, "", ""},
    {"File", 1, -1, "mnuopeu(0)", "Ope&n URL (Enter Web Address)", Back::Close, "", ""},
    {"File", 2, -1, "mnuope", "&Open", Back::Close, "", ""},
    {"File", 3, -1, "mnuprint(0)", "&Print", Back::Close, "", ""},
    {"File", 4, -1, "mnuprint(2)", "Save As...", Back::Close, "", ""},
    {"File", 5, -1, "mnuprint(4)", "Speak Page", Back::None, "", ""},
    {"File", 6, -1, "mnuprint(5)", "Speak Selection", Back::None, "", ""},
    {"File", 7, -1, "mnuprint(6)", "Speak Clipboard", Back::None, "", ""},
    {"File", 8, -1, "mnuprint(7)", "Speak Pause", Back::None, "", ""},
    {"File", 9, -1, "mnuprint(8)", "Speak Stop", Back::None, "", ""},
    {"File", 10, -1, "mnuprintpre", "Print Pre&view", Back::Close, "", ""},
    {"File", 11, -1, "mnuprintset(1)", "Page &Setup", Back::Close, "", ""},
    {"File", 12, -1, "mnuopen1", "Open New Popup &Browser", Back::Close, "", ""},
    {"Search", 0, -1, "mnusearch1", "&Search The Web", Back::Other, "home", ""},
    {"Search", 1, -1, "mnusearch2", "&Change Default Search Engine", Back::Close, "", ""},
    {"Search", 2, -1, "mnusearch3", "Add New Search Engine(Web Site) To List", Back::Close, "", ""},
    {"Colors", 0, -1, "mnurand",
     "Generate Random Windows System Colors (Temporary only while Browser active)", Back::Other,
     "mnurand1(0)", ""},
    {"Colors", 1, -1, "mnurand1(0)",
     "Turn Off Windows System Colors (Use Default Windows System Colors)", Back::None, "", ""},
    {"Colors", 2, -1, "mnurands", "Save Current Windows System Colors", Back::Close, "", ""},
    {"Colors", 3, -1, "mnurandr", "Restore A Saved Windows System Color", Back::Close, "", ""},
    {"Colors", 4, -1, "mnuranda", "Adjust Windows System Colors", Back::Close, "", ""},
    {"Colors", 5, -1, "mnurandst", "Load/Unload Windows System Color On Startup", Back::Again, "",
     ""},
    {"Colors", 6, -1, "mnuchange(0)",
     "Change Browser &Background Color (Image-Square-ToolbarXP Mode only)", Back::Close, "", ""},
    {"Colors", 7, -1, "mnuchange(1)", "Change Gradient Color(ToolbarXP Mode only)", Back::Close, "",
     ""},
    {"Colors", 8, -1, "mnutchange", "Change Browser &Text Color (Image-Square-ToolbarXP Mode only)",
     Back::Close, "", ""},
    {"Colors", 9, -1, "mnutchange1(0)", "Change Bottom Location Text Color (Toolbar Mode only)",
     Back::Close, "", ""},
    {"Colors", 10, -1, "mnutchange1(1)",
     "Cha&nge Bottom Location Background Color (Toolbar Mode only)", Back::Close, "", ""},
    {"Colors", 11, -1, "mnutchange1(2)", "Change Frame Color", Back::Close, "", ""},
    {"Colors", 12, -1, "mnutchange1(3)", "Change Web Tabstrip Background Color", Back::Close, "",
     ""},
    {"Colors", 13, -1, "mnutchange1(4)", "Change Web Tabstrip Gradient Color", Back::Close, "", ""},
    {"Colors", 14, -1, "mnutchange1(5)", "Change Web Tab Buttons Background Color", Back::Close, "",
     ""},
    {"Colors", 15, -1, "mnutchange1(6)", "Change Web Tab Buttons Gradient Color", Back::Close, "",
     ""},
    {"Colors", 16, -1, "mnutchange1(7)", "Change Web Tab Buttons Hover Color", Back::Close, "", ""},
    {"Colors", 17, -1, "mnutchange1(8)", "Change Web Tab Buttons Text Color", Back::Close, "", ""},
    {"Colors", 18, -1, "mnuabld2", "Turn &Web Tabs Text Bold On/Off", Back::Again, "", ""},
    {"Colors", 19, -1, "mnuabld", "Turn Browser Te&xt Bold On/Off (Image-Square Mode only)",
     Back::Again, "", ""},
    {"Colors", 20, -1, "mnudef1", "Use &Default Colors For Above", Back::None, "", ""},
    {"Colors", 21, -1, "mnuflb", "Change Favorites &List Background Color", Back::Close, "", ""},
    {"Colors", 22, -1, "mnuflf(0)", "Change Favorites L&ist Text Color", Back::Close, "", ""},
    {"Colors", 23, -1, "mnuflf(1)", "Change Favorites Tab Buttons Background Color", Back::Close,
     "", ""},
    {"Colors", 24, -1, "mnuflf(2)", "Change Favorites Tab Buttons Gradient Color", Back::Close, "",
     ""},
    {"Colors", 25, -1, "mnuflf(3)", "Change Favorites Tab Buttons Hover Color", Back::Close, "",
     ""},
    {"Colors", 26, -1, "mnuflf(4)", "Change Favorites Tab Buttons Text Color", Back::Close, "", ""},
    {"Colors", 27, -1, "mnudef2", "Use Default C&olors For Above", Back::None, "", ""},
    {"Colors", 28, -1, "mnucadd", "Change Addr&ess/Search Bar Background Color", Back::Close, "",
     ""},
    {"Colors", 29, -1, "mnutadd", "Change Addre&ss/Search Bar Text Color", Back::Close, "", ""},
    {"Colors", 30, -1, "mnuabld1", "Turn Address Ba&r Text Bold On/Off", Back::Again, "", ""},
    {"Colors", 31, -1, "mnudef3", "Use Defa&ult Colors For Above", Back::None, "", ""},
    {"Colors", 32, -1, "mnubclk", "Change Cloc&k Background Color", Back::Close, "", ""},
    {"Colors", 33, -1, "mnufclk", "Change Clock Foreground Color", Back::Close, "", ""},
    {"Colors", 34, -1, "mnudclk", "Use Default Colors For Above", Back::None, "", ""},
    {"Colors", 35, -1, "mnucprg", "Cha&nge Progressbar Background Color", Back::Close, "", ""},
    {"Colors", 36, -1, "mnufprg", "Chan&ge Progressbar Foreground Color", Back::Close, "", ""},
    {"Colors", 37, -1, "mnudef4", "Use Default Colors For Abo&ve", Back::None, "", ""},
    {"Colors", 38, -1, "mnutset", "Save/Restore Browser Colors - Set XP ToolBar Style Colors",
     Back::Close, "", ""},
    {"Colors", 39, -1, "mnudef", "Use Default Colors &For ALL Above", Back::None, "", ""},
    {"View", 0, -1, "mnufind(0)", "&Find (On This Web Page)", Back::Close, "", ""},
    {"View", 1, -1, "mnutbars(0)", "&Title Bar", Back::Again, "", ""},
    {"View", 2, -1, "mnutbars(1)", "Menu Bar", Back::Again, "",
     "it takes the menu bar away, and with it the way back: the right-click part takes it "
     "from the full menu, and brings the bar back there"},
    {"View", 3, -1, "mnutbars(2)", "Toolbar on Right", Back::Again, "", ""},
    {"View", 4, -1, "mnutbars(3)", "Web Tabs Bar", Back::Again, "", ""},
    {"View", 5, -1, "mnutabs",
     "Turn On/Off &Web Tabs (This will alternate On,Top,Right,Bottom,Off)", Back::Again, "", ""},
    {"View", 6, -1, "mnu2b", "2 Browsers On/Off - &Split Screen Mode(Top and Bottom)", Back::Again,
     "", ""},
    {"View", 7, -1, "mnusearch(0)", "2 Browsers On/Off - S&plit Screen Mode(Uses Favorites Area)",
     Back::Again, "", ""},
    {"View", 8, -1, "mnuhide", "Hide Toolbars When FullScreen", Back::Again, "", ""},
    {"View", 9, -1, "mnufull2", "Title Bar/&Menubar Off When FullScreen On", Back::Again, "", ""},
    {"View", 10, -1, "mnutbar", "Turn On/Off &Text On Sliding Toolbar On Right", Back::Again, "",
     ""},
    {"View", 11, -1, "mnuframe", "Thin Frame On/Off", Back::Again, "", ""},
    {"View", 12, -1, "mnubackr(0)", "Remove Background Wa&llpaper", Back::Again, "", ""},
    {"View", 13, -1, "mnubackr(2)", "Favorites Tabs Icons Only", Back::Again, "", ""},
    {"View", 14, -1, "mnubackr(3)", "Favorites Tabs FlatButton Style", Back::Again, "", ""},
    {"View", 15, -1, "mnubackr(4)", "Use Old Web Tabs Style", Back::Again, "", ""},
    {"View", 16, -1, "mnubackr(5)", "Use Old Favorites Tabs Style", Back::Again, "", ""},
    {"View", 17, -1, "mnubackr(6)", "Web Tabs Pressed Color is Hover Color", Back::Again, "", ""},
    {"View", 18, -1, "mnutbars(4)", "Navigation Bar", Back::Again, "", ""},
    {"View", 19, -1, "mnutbars(5)", "FullScreen Bar", Back::Again, "", ""},
    {"View", 20, -1, "mnutbars(6)", "Find Bar", Back::Again, "", ""},
    {"View", 21, -1, "mnutbars(7)", "User Bar", Back::Again, "", ""},
    {"View", 22, -1, "mnutbars(8)", "BStyle Bar", Back::Again, "", ""},
    {"View", 23, -1, "mnutbars(9)", "Address Bar", Back::Again, "", ""},
    {"View", 24, -1, "mnutbars(10)", "Search Bar", Back::Again, "", ""},
    {"View", 25, -1, "mnutbars(11)", "Add/Remove Spacer Bars", Back::Again, "", ""},
    {"View", 26, -1, "mnutbars(12)", "Links Bar", Back::Again, "", ""},
    {"View", 27, -1, "mnutbars(13)", "Combine Address and Search Bars", Back::Again, "", ""},
    {"View", 28, -1, "mnutbars(14)", "Status Bar", Back::Again, "", ""},
    {"View", 29, -1, "mnuatop(1)", "Set Zoom                             Ctrl++  or  Ctrl +-",
     Back::Close, "", ""},
    {"View", 30, -1, "mnuatop(2)", "Set Zoom To Normal            Ctrl+0", Back::None, "", ""},
    {"View", 31, -1, "mnuatop(4)", "Turn Clock On/Off (Toolbar mode only)", Back::Again, "", ""},
    {"View", 32, -1, "mnuatop(6)", "ScrollBar On/Off (For Current Web Tab)", Back::Again, "", ""},
    {"View", 33, -1, "mnuatop(7)", "ScrollBar On/Off (For All Web Tabs)", Back::Again, "", ""},
    {"View", 34, -1, "mnuatop(9)", "Toolbars At Bottom Of Screen (Above StatusBar)", Back::Other,
     "mnuatop(11)", ""},
    {"View", 35, -1, "mnuatop(10)", "Toolbars At Bottom Of Screen (Below StatusBar)", Back::Other,
     "mnuatop(11)", ""},
    {"View", 36, -1, "mnuatop(11)", "Toolbars At Top Of Screen", Back::Again, "", ""},
    {"View", 37, -1, "mnuatop(13)", "Tile Web Browsers Vertically", Back::Other, "mnuatop(15)", ""},
    {"View", 38, -1, "mnuatop(14)", "Tile Web Browsers Horizontally", Back::Other, "mnuatop(15)",
     ""},
    {"View", 39, -1, "mnuatop(15)", "Tile Normal (or DBLClick a Tiled Web Browser)", Back::None, "",
     ""},
    {"View", 40, -1, "mnuatop(17)", "&Always On Top", Back::Again, "", ""},
    {"View", 41, -1, "mnuatop(19)", "List Keyboard Shortcuts", Back::Close, "", ""},
    {"View", 42, -1, "mnuback",
     "Change Back&ground Wallpaper (Image-Square-ToolbarFrame button mode only)", Back::Close, "",
     ""},
    {"View", 43, 0, "mnuwinxp1(0)", "XP-Blue", Back::Close, "", ""},
    {"View", 43, 1, "mnuwinxp1(1)", "XP-OliveGreen", Back::Close, "", ""},
    {"View", 43, 2, "mnuwinxp1(2)", "XP-Silver", Back::Close, "", ""},
    {"View", 43, 3, "mnuwinxp1(3)", "XP-System", Back::Close, "", ""},
    {"View", 43, 4, "mnuwinxp1(4)", "Vista Default Color grayer", Back::Close, "", ""},
    {"Buttons", 0, -1, "mnuiconsz", "Set Large (Size 32) Toolbar Icons Smaller (Size 24)",
     Back::Again, "", ""},
    {"Buttons", 1, -1, "mnuiconsz", "Fullscreen Toolbar Icons Small when Large Icons", Back::Again,
     "", ""},
    {"Buttons", 2, -1, "mnubut", "&Image Buttons (Kids mode)", Back::Other, "mnutool1", ""},
    {"Buttons", 3, -1, "mnusquare", "&Square Buttons (Kids mode)", Back::Other, "mnutool1", ""},
    {"Buttons", 4, -1, "mnutool1", "&Toolbar Buttons", Back::None, "", ""},
    {"Buttons", 5, -1, "mnutflat", "Toolbars &Flat/Standard ", Back::Again, "", ""},
    {"Buttons", 6, -1, "mnubprs", "Toolbar Buttons Stay Pressed When Funct&ion On", Back::Again, "",
     ""},
    {"Buttons", 7, -1, "mnuxp2", "Turn On/Off XP Style-&2 Toolbars", Back::Again, "", ""},
    {"Buttons", 8, -1, "mnuitxt", "Tu&rn Off/On Text", Back::Again, "", ""},
    {"Buttons", 9, -1, "mnubins", "Images I&nset", Back::Again, "", ""},
    {"Buttons", 10, -1, "mnuclock",
     "&Clock Instead Of Pictures On Right (Image-Square button mode only)", Back::Again, "", ""},
    {"Buttons", 11, -1, "mnularge", "Toolbars - Large Icons &No Text (Unchecked = Normal)",
     Back::Again, "", ""},
    {"Buttons", 12, -1, "mnularge1", "Toolbars - Lar&ge Icons With Text (Unchecked = Normal)",
     Back::Again, "", ""},
    {"Buttons", 13, -1, "mnusmall", "Toolbars - S&mall Icons No Text (Unchecked = Normal)",
     Back::Again, "", ""},
    {"Buttons", 14, -1, "mnutrgt(0)", "Toolbars - Text On &Right (All Toolbars)", Back::Again, "",
     ""},
    {"Buttons", 15, -1, "mnuboff(2)", "Toolbars - Text Off/On (F&ind Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 16, -1, "mnutfb", "Toolbars &Borders On/Off", Back::Again, "", ""},
    {"Buttons", 17, -1, "mnubtop", "Toolbars - Buttons All Across Back/Fo&ward Toolbar",
     Back::Again, "", ""},
    {"Buttons", 18, -1, "mnulnav(0)", "Large Navigation Image", Back::Again, "", ""},
    {"Buttons", 19, -1, "mnuimoff",
     "Turn Off/On &Pictures/Clock On Right (Image-Square button mode only)", Back::Again, "", ""},
    {"Buttons", 20, -1, "mnuthinner", "Make XP Style Buttons Thinner", Back::Again, "", ""},
    {"Buttons", 21, -1, "mnufullword", "Turn Button Fullword On/Off (XP Style Only)", Back::Again,
     "", ""},
    {"Buttons", 22, -1, "mnuielook", "Turn On/Off Selective Text(TextRight - All Toolbars)",
     Back::Again, "", ""},
    {"Buttons", 23, -1, "mnuielook", "Turn On/Off Selective Text(TextRight - Back Toolbar)",
     Back::Again, "", ""},
    {"Buttons", 24, -1, "mnuielook", "Turn On/Off Selective Text(TextRight - Fullscreen Toolbar)",
     Back::Again, "", ""},
    {"Buttons", 25, -1, "mnuielook", "Turn On/Off Selective Text(TextRight - Find Toolbar)",
     Back::Again, "", ""},
    {"Buttons", 26, -1, "mnuielook", "Turn On/Off Selective Text(TextRight - User Toolbar)",
     Back::Again, "", ""},
    {"Buttons", 27, -1, "mnuielook", "Turn On/Off Selective Text(TextRight - BStyle Toolbar)",
     Back::Again, "", ""},
    {"Buttons", 28, -1, "mnutname", "Turn On/Off Toolbar Names", Back::Again, "", ""},
    {"Buttons", 29, -1, "mnutname1", "Turn On/Off Address/Search Toolbar Name", Back::Again, "",
     ""},
    {"Buttons", 30, -1, "mnuxp", "Turn On/Off XP Style-&1 Toolbars", Back::Again, "", ""},
    {"Buttons", 31, -1, "mnuxp3", "Turn On/Off XP Style-&3 Toolbars", Back::Again, "", ""},
    {"Buttons", 32, -1, "mnuxp4", "Turn On/Off XP Style-&4 Toolbars", Back::Again, "", ""},
    {"Buttons", 33, -1, "mnuxp5", "Turn On/Off XP Style-&5 Toolbars", Back::Again, "", ""},
    {"Buttons", 34, -1, "mnuxp5", "Turn On/Off XP Style-&6 Toolbars", Back::Again, "", ""},
    {"Buttons", 35, -1, "mnuxp5", "Turn On/Off XP Style-&7 Toolbars", Back::Again, "", ""},
    {"Buttons", 36, -1, "mnuxp5", "Turn On/Off XP Style-&8 Toolbars", Back::Again, "", ""},
    {"Buttons", 37, -1, "mnugrad", "Gradient XP Toolbars (Top Down)", Back::Again, "", ""},
    {"Buttons", 38, -1, "mnugrad", "Gradient XP Toolbars (Bottom Up)", Back::Again, "", ""},
    {"Buttons", 39, -1, "mnugrad", "Gradient XP Toolbars (Out To Middle)", Back::Again, "", ""},
    {"Buttons", 40, -1, "mnugrad", "Gradient XP Toolbars (Middle To Out)", Back::Again, "", ""},
    {"Buttons", 41, -1, "mnugrad", "Gradient Intensify", Back::Again, "", ""},
    {"Buttons", 42, 0, "mnugrad1", "Gradient On/Off All Items", Back::Again, "", ""},
    {"Buttons", 42, 1, "mnugrad1", "Gradient On/Off Back Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 2, "mnugrad1", "Gradient On/Off Fullscreen Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 3, "mnugrad1", "Gradient On/Off Find Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 4, "mnugrad1", "Gradient On/Off User Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 5, "mnugrad1", "Gradient On/Off Bstyle Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 6, "mnugrad1", "Gradient On/Off Links Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 7, "mnugrad1", "Gradient On/Off Menu Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 8, "mnugrad1", "Gradient On/Off Navigation Image", Back::Again, "", ""},
    {"Buttons", 42, 9, "mnugrad1", "Gradient On/Off Address/Search Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 10, "mnugrad1", "Gradient On/Off Favorites Toolbar", Back::Again, "", ""},
    {"Buttons", 42, 11, "mnugrad1", "Gradient On/Off Clock", Back::Again, "", ""},
    {"Buttons", 42, 12, "mnugrad1", "Gradient On/Off Bottom Location Text Bar", Back::Again, "",
     ""},
    {"Buttons", 42, 13, "mnugrad1", "Gradient On/Off Spacer Bars", Back::Again, "", ""},
    {"Buttons", 43, -1, "mnucools", "Save Toolbar &Positions and Settings", Back::Again, "", ""},
    {"Buttons", 44, -1, "mnucoolr", "R&estore Toolbar Positions and Settings", Back::None, "", ""},
    {"Buttons", 45, -1, "mnutrgt(1)", "Toolbars - Text On Right (&Back Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 46, -1, "mnutrgt(2)", "Toolbars - Text On Right (Fu&llscreen Toolbar)", Back::Again,
     "", ""},
    {"Buttons", 47, -1, "mnutrgt(3)", "Toolbars - Te&xt On Right (F&ind Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 48, -1, "mnutrgt(4)", "Toolbars - Text On Right (&User Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 49, -1, "mnutrgt(5)", "Toolbars - Text On Right (B&Style Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 50, -1, "mnuboff(0)", "Toolbars - Text Off/On (B&ack Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 51, -1, "mnuboff(1)", "Toolbars - Text Off/On (Fulls&creen Toolbar)", Back::Again,
     "", ""},
    {"Buttons", 52, -1, "mnuboff(3)", "Toolbars - Text Off/On (&User Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 53, -1, "mnuboff(4)", "Toolbars - Text Off/On (BSt&yle Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 54, -1, "mnuboff(5)", "Toolbars - Text Off/On (Address Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 55, -1, "mnuboff(6)", "Toolbars - Text Off/On (Search Toolbar)", Back::Again, "",
     ""},
    {"Buttons", 56, -1, "mnuisw", "Im&ages Switch", Back::Again, "", ""},
    {"Buttons", 57, -1, "mnuladd", "A&ddress Bar Text Off/On", Back::Again, "", ""},
    {"Options", 0, -1, "mnus1", "Stop New or &Popup Windows Always", Back::Again, "", ""},
    {"Options", 1, -1, "mnus2(0)", "Stop &New or Popup Windows When AutoRefresh or AutoBrowse On",
     Back::Again, "", ""},
    {"Options", 2, -1, "mnus2(2)", "Always Open Favorites In A New Tab", Back::Again, "", ""},
    {"Options", 3, -1, "mnus2(3)", "Always Open AddressBar In A New Tab", Back::Again, "", ""},
    {"Options", 4, -1, "mnus2(4)", "Always Open Search In A New Tab", Back::Again, "", ""},
    {"Options", 5, -1, "mnus2(5)", "Web Sites Requesting New Window Opens Popup Browser(Faster)",
     Back::Again, "", ""},
    {"Options", 6, -1, "mnus2(6)", "Always Open Pop-up's and New Windows In A New Tab", Back::Again,
     "", ""},
    {"Options", 7, -1, "mnus2(7)", "Always Open New Tabs Next To Current Tab", Back::Again, "", ""},
    {"Options", 8, -1, "mnus2(8)",
     "If Open Pop-up's and New Windows In Tabs - Open Tab Next To Current Tab", Back::Again, "",
     ""},
    {"Options", 9, -1, "mnusnd(0)", "Turn Browser &Sounds Off/On", Back::Again, "", ""},
    {"Options", 10, -1, "mnusnd(1)", "Setting Zoom Applies To All Tabs", Back::Again, "", ""},
    {"Options", 11, -1, "mnusnd(2)", "Turn Off Popup Auto Resizing Detection", Back::Again, "", ""},
    {"Options", 12, -1, "mnusnd(3)", "Alternate Favorites Folder Icon", Back::Again, "", ""},
    {"Options", 13, -1, "mnusnd(4)", "Favorites Area Folder Names Bold Off/On", Back::Again, "",
     ""},
    {"Options", 14, -1, "mnuscrsav", "Disable/Enable S&ystem Screen Saver", Back::Again, "", ""},
    {"Options", 15, -1, "mnufarw", "Use &Alternate Mouse Pointer", Back::Again, "", ""},
    {"Options", 16, -1, "mnuiopt(0)", "&Internet Options", Back::Close, "", ""},
    {"Options", 17, -1, "mnuicon", "&Get Website's Official Icon", Back::Again, "", ""},
    {"Options", 18, -1, "mnulfav", "Large I&cons On/Off In Favorites List", Back::Again, "", ""},
    {"Options", 19, -1, "mnufav", "Turn On/Off Sliding &Favorite Bar", Back::Again, "", ""},
    {"Options", 20, -1, "mnubar", "Turn On/Off &Sliding Toolbar On Right", Back::Again, "", ""},
    {"AutoBrowse", 0, -1, "mnuauto", "&Turn On/Off Auto Browse (Web1 Only)", Back::Again, "", ""},
    {"AutoBrowse", 1, -1, "mnuaswitch", "Turn On/Off Auto Web &Switch", Back::Again, "", ""},
    {"AutoBrowse", 2, -1, "mnunext", "&Next Auto Browse Web Site                          PageDown",
     Back::None, "", ""},
    {"AutoBrowse", 3, -1, "mnuprev", "&Prev Auto Browse Web Site                          PageUP",
     Back::None, "", ""},
    {"AutoBrowse", 4, -1, "mnupause",
     "P&ause Auto Browse                                       Pause", Back::None, "", ""},
    {"AutoBrowse", 5, -1, "mnusauto(0)", "&Setup Auto Browse Web Address's List", Back::Close, "",
     ""},
    {"AutoRefresh", 0, -1, "mnuautoref", "&Turn On/Off Auto Refresh For Current Web Tab",
     Back::Again, "", ""},
    {"AutoRefresh", 1, -1, "mnuautoref1", "Turn On/Off Auto Refresh For &All Web Tabs", Back::Again,
     "", ""},
    {"Home", 0, -1, "mnuhom",
     "Make Current Web Page Your &Home Page (For currently viewed Web Tab)", Back::None, "", ""},
    {"Home", 1, -1, "mnuhom1", "&Set Home Page Back To Nothing (For currently viewed Web Tab)",
     Back::None, "", ""},
    {"Profiles", 0, -1, "mnuswitch", "&Switch User Profile", Back::Close, "", ""},
    {"Profiles", 1, -1, "mnuprofiles", "&Create or Update User Profiles", Back::Close, "", ""},
    {"History", 0, -1, "mnushist", "&Show History (Set WebSite Blocking)", Back::Close, "", ""},
    {"History", 1, -1, "mnusthist", "Stop &Logging To History/Stop WebSite Blocking", Back::Again,
     "", ""},
};

// A key of the keyboard list: the keys pressed (as xdotool names them), the handler the key
// reaches besides the window's own KeyDown, what a person then sees, and the way back.
enum class Seen { Nothing, Window, Minimised, Menu, Geometry, ZoomLarger, ZoomSmaller, NoCommand };
struct KeyRow {
    const char* keys;
    const char* handler; // "" when the window's KeyDown does the work itself
    Seen seen;
    Back back;
    const char* backKeys; // Back::Other: the keys that undo it
    const char* gap;
    bool inAddressBox = true; // also tried with the keyboard in the address box
};

const KeyRow kKeys[] = {
    {"Escape", "Command7_Click", Seen::Nothing, Back::None, "", ""},
    {"Pause", "", Seen::Minimised, Back::Other, "", ""},
    {"F1", "", Seen::Window, Back::Close, "", ""},
    {"shift+F1", "", Seen::Window, Back::Close, "", ""},
    {"ctrl+F1", "", Seen::Window, Back::Close, "", ""},
    {"F2", "mnubut_Click", Seen::Nothing, Back::Other, "F4", ""},
    {"F3", "mnusquare_Click", Seen::Nothing, Back::Other, "F4", ""},
    {"F4", "mnutool1_Click", Seen::Nothing, Back::None, "", ""},
    {"F5", "Command6_Click", Seen::Nothing, Back::None, "", ""},
    {"F6", "mnutflat_Click", Seen::Nothing, Back::Again, "", ""},
    {"shift+F6", "", Seen::NoCommand, Back::None, "", ""},
    {"F7", "mnutfb_Click", Seen::Nothing, Back::Again, "", ""},
    {"shift+F7", "mnubclr_Click", Seen::Nothing, Back::Again, "", ""},
    {"F8", "mnusmall_Click", Seen::Nothing, Back::Again, "", ""},
    {"shift+F8", "mnularge1_Click", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+F8", "mnularge_Click", Seen::Nothing, Back::Again, "", ""},
    {"F9", "mnutrgt(0)_Click", Seen::Nothing, Back::Again, "", ""},
    {"F10", "", Seen::Nothing, Back::Other, "shift+F10", ""},
    {"shift+F10", "", Seen::Nothing, Back::Other, "F10", ""},
    {"alt+F10", "", Seen::Nothing, Back::Other, "F10", ""},
    {"ctrl+F10", "", Seen::Nothing, Back::Other, "F10", ""},
    {"alt+w", "", Seen::Nothing, Back::Other, "shift+F10", ""},
    {"F11", "", Seen::Geometry, Back::Again, "", ""},
    {"shift+F11", "", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+F11", "", Seen::Nothing, Back::Again, "", ""},
    {"alt+F11", "", Seen::Nothing, Back::Again, "", ""},
    {"F12", "", Seen::Nothing, Back::Again, "", ""},
    {"shift+F12", "mnu2b_Click", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+F12", "mnusearch(0)_Click", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+f", "mnufind(0)_Click", Seen::Nothing, Back::Close, "", ""},
    {"ctrl+s", "", Seen::Nothing, Back::Other, "alt+Home", ""},
    {"ctrl+m", "", Seen::Menu, Back::Close, "", ""},
    {"alt+k", "mnuope_Click", Seen::Window, Back::Close, "", ""},
    {"ctrl+u", "", Seen::Window, Back::Close, "", ""},
    {"ctrl+n", "mnuopen_Click", Seen::Window, Back::Close, "", ""},
    {"ctrl+p", "Command13_Click", Seen::Nothing, Back::Close, "", ""},
    {"ctrl+e", "mnuemail_Click", Seen::Nothing, Back::Close, "", ""},
    {"ctrl+h", "mnushist_Click", Seen::Window, Back::Close, "", ""},
    {"ctrl+i", "Command8_Click", Seen::Nothing, Back::Again, "", ""},
    {"alt+Home", "Command5_Click", Seen::Nothing, Back::None, "", ""},
    {"alt+Left", "Command1_Click", Seen::Nothing, Back::None, "", ""},
    {"alt+Right", "Command2_Click", Seen::Nothing, Back::None, "", ""},
    {"ctrl+y", "mnurand_Click", Seen::Nothing, Back::Other, "ctrl+t", ""},
    {"ctrl+t", "mnurand1(0)_Click", Seen::Nothing, Back::None, "", ""},
    {"ctrl+q", "", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+z", "mnuswitch_Click", Seen::Nothing, Back::Close, "", ""},
    {"ctrl+w", "", Seen::Nothing, Back::Other, "tab bar", ""},
    {"alt+q", "", Seen::Nothing, Back::Other, "alt+q alt+q", ""},
    {"ctrl+b", "mnuauto_Click", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+r", "mnuautoref_Click", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+j", "mnuautoref1_Click", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+k", "", Seen::Window, Back::Close, "", ""},
    {"ctrl+l", "mnuaswitch_Click", Seen::Nothing, Back::Again, "", ""},
    {"ctrl+d", "mnuscrsav_Click", Seen::Nothing, Back::Again, "", ""},
    {"alt+d", "mnurunscr_Click", Seen::Nothing, Back::None, "", ""},
    {"ctrl+equal", "Combo2(2)_Change", Seen::Nothing, Back::Other, "ctrl+0", ""},
    {"ctrl+minus", "Combo2(2)_Change", Seen::Nothing, Back::Other, "ctrl+0", ""},
    {"ctrl+0", "", Seen::Nothing, Back::None, "", ""},
    {"ctrl+shift+x", "", Seen::NoCommand, Back::None, "", ""},
};

// The AutoBrowse keys work while AutoBrowse runs: turned on first (Ctrl+B), off again after.
// It runs the list of three pages the sweep gives its home (kAutoBrowsePages), from the first.
struct AutoBrowseKey {
    const char* keys;
    const char* handler;
    const char* shows; // the page whose title then shows; "" for none
};
const AutoBrowseKey kAutoBrowseKeys[] = {
    {"Next", "mnunext_Click", "AutoBrowse Two"},
    {"Prior", "mnuprev_Click", "AutoBrowse One"}, // from the second page, where Next took it
    {"Pause", "mnupause_Click", ""},
};
const char* const kAutoBrowsePages[] = {"AutoBrowse One", "AutoBrowse Two", "AutoBrowse Three"};

class TavrinSweep : public TavrinSweepBase {
protected:
    struct Row {
        Kind kind;
        QString input;
        std::function<void()> act;
        QStringList handlers; // each must come
        QString effect;       // what a person sees, in words; empty when none is named
        std::function<bool()> seen;
        std::function<void()> back;
        QString gap;
        // The trace must show no command besides the window's KeyDown (a key that does nothing).
        bool noCommand = false;
        // The input may open a window of its own (closed again by the way back).
        bool waitForWindow = false;
    };

    // A point in the current page, away from its text, wherever the page stands now.
    QPoint pagePoint() const
    {
        for (const QString& name :
             {QStringLiteral("WebBrowser1"), QStringLiteral("WebBrowser9(2)")}) {
            const QRect page = desktop.findNow(QStringLiteral("filler"), name, tavrin->pid());
            if (!page.isNull() && page.width() > 200 && page.height() > 200 && page.left() < 1280)
                return page.topLeft() + QPoint(page.width() * 3 / 4, page.height() * 3 / 4);
        }
        return inPage(900, 600);
    }
    // The address box, in the address bar of the tool bar mode or alone in the other modes (a
    // box is named by the address it holds).
    QPoint addressBoxPoint() const
    {
        QRect box = desktop.findNow(QStringLiteral("combo box"), QStringLiteral("*"), tavrin->pid(),
                                    QStringLiteral("Toolbar8(0)"));
        if (box.isNull())
            for (const Accessible& a :
                 findAccessible(QStringLiteral("combo box"), QStringLiteral("*"), tavrin->pid()))
                if (a.name.contains(QStringLiteral("://")) && box.isNull())
                    box = a.rect;
        return box.isNull() ? pagePoint() : box.center();
    }
    // The window's zoom list, open at the current zoom (its rows are the steps, "   1 2 5 %").
    bool zoomListShows() const
    {
        const QRect inside = client();
        for (const Accessible& a :
             findAccessible(QStringLiteral("list item"), QStringLiteral("*"), tavrin->pid()))
            if (a.name.trimmed() == QStringLiteral("1 0 0 %") && inside.contains(a.rect.center()))
                return true;
        return false;
    }
    // What a menu item asks before it acts (the words of its question; empty for a window of
    // its own), or nothing. Without a profile the colour items cannot keep their change and
    // offer to make one.
    static std::optional<QString> questionOf(const QString& item)
    {
        static const QString profileOffer = QStringLiteral("until user profile created");
        static const QMap<QString, QString> questions{
            {QStringLiteral("mnurandst"), QString()},
            {QStringLiteral("mnuabld2"), profileOffer},
            {QStringLiteral("mnuabld"), profileOffer},
            {QStringLiteral("mnudef1"), profileOffer},
            {QStringLiteral("mnudef2"), profileOffer},
            {QStringLiteral("mnuabld1"), profileOffer},
            {QStringLiteral("mnudef3"), profileOffer},
            {QStringLiteral("mnudclk"), profileOffer},
            {QStringLiteral("mnudef4"), profileOffer},
            {QStringLiteral("mnudef"), profileOffer},
            {QStringLiteral("mnuaswitch"), QStringLiteral("Enter AutoSwitch Interval")},
        };
        if (const auto it = questions.find(item); it != questions.end())
            return *it;
        return std::nullopt;
    }
    bool questionShows(const QString& says) const
    {
        if (furtherWindows().isEmpty())
            return false;
        if (says.isEmpty())
            return true;
        for (const Accessible& a :
             findAccessible(QStringLiteral("label"), QStringLiteral("*"), tavrin->pid()))
            if (a.name.contains(says))
                return true;
        return false;
    }
    bool minimised() const { return desktop.states(window).contains(QStringLiteral("HIDDEN")); }

    // The meter's detail notice (its rows of figures) while it shows.
    bool meterDetailShows() const
    {
        for (const Accessible& a :
             findAccessible(QStringLiteral("list item"), QStringLiteral("*"), tavrin->pid()))
            if (a.name.contains(QStringLiteral("CPU Usage:")))
                return true;
        return false;
    }
    // Clicks the meter box at `at`. The pointer that comes to rest on the box asks for its detail
    // notice, which rises over the box at the meter's next reading, up to a second later: a click
    // in that moment lands on the notice, which takes no command. As a person does, the box is
    // clicked again once the notice has slid away (the pointer, left where it is, asks for no
    // further notice: only a move onto the box asks).
    void clickMeter(QPoint at)
    {
        const QString meter = QStringLiteral("frmBrowse.Check1(9)_Click");
        const QString notice = QStringLiteral("frmBrowse.List1(2)_Click");
        auto clicks = [&](const QString& of) { return trace.linesSince().count(of); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            const qsizetype onMeter = clicks(meter);
            const qsizetype onNotice = clicks(notice);
            desktop.click(at);
            waitUntil([&] { return clicks(meter) > onMeter || clicks(notice) > onNotice; }, 5s);
            if (clicks(meter) > onMeter || clicks(notice) == onNotice)
                return;
            noteTime("meter clicks that its detail notice took", 0);
            waitUntil([&] { return !meterDetailShows(); }, 10s);
        }
    }

    // Back where every row starts: no menu open, no further window, the main window shown
    // whole and active.
    void settle()
    {
        if (const QStringList left = closeLeftovers(); !left.isEmpty()) {
            ADD_FAILURE()
                << "windows left open: " << left.join(", ").toStdString() << " ("
                << desktop.keep(desktop.grab(), QStringLiteral("sweep-left-open")).toStdString()
                << ")\n"
                << leftoverControls().toStdString() << mainThreadStack().toStdString();
            if (qEnvironmentVariableIsSet("E2E_HOLD")) {
                std::printf("HOLD display %s pid %lld\n", qgetenv("DISPLAY").constData(),
                            tavrin->pid());
                std::fflush(stdout);
                waitUntil([] { return QFile::exists(QStringLiteral("/tmp/e2e_release")); }, 900s);
            }
        }
        if (minimised())
            desktop.activate(window);
        if (desktop.activeWindow() != window) {
            desktop.activate(window);
            waitUntil([&] { return desktop.activeWindow() == window; }, 5s);
        }
        // A way back that leaves full screen or the title bar off returns the window to its
        // place while the next row begins: the next row's click would land on the way. The
        // window is given back its place first; where a row moved it for good, it is given time
        // to come to rest, and its new place is the one the next rows wait for.
        if (!restingGeometry.isNull() && desktop.clientGeometry(window) != restingGeometry) {
            if (waitUntil([&] { return desktop.clientGeometry(window) == restingGeometry; }, 2s))
                desktop.settledGeometry(window, 300ms, 5s); // and lays itself out there
            else
                restingGeometry = desktop.settledGeometry(window, 300ms, 5s);
            if (desktop.activeWindow() != window) {
                desktop.activate(window);
                waitUntil([&] { return desktop.activeWindow() == window; }, 5s);
            }
        }
    }

    void run(const Row& r)
    {
        ++counts[r.kind];
        if (!r.gap.isEmpty()) {
            gaps << QStringLiteral("%1 | %2 | %3").arg(kindName(r.kind), r.input, r.gap);
            return;
        }
        SCOPED_TRACE(r.input.toStdString());
        trace.mark();
        r.act();
        for (const QString& h : r.handlers) {
            if (h == QLatin1String("?")) {
                trace.waitForMatch(
                    [](const QString& l) { return !l.endsWith(QLatin1String("_Tick")); }, 3s);
                waitUntil([] { return false; }, 500ms);
                QStringList all;
                for (const QString& l : trace.linesSince(HandlerTrace::Moves::Kept))
                    if (!l.endsWith(QLatin1String("_Tick")) && !all.contains(l))
                        all << l;
                std::printf("DISCOVER %s | %s\n", r.input.toUtf8().constData(),
                            all.mid(0, 10).join(", ").toUtf8().constData());
                continue;
            }
            const QString line = QStringLiteral("frmBrowse.") + h;
            if (!trace.waitFor(line, 5s))
                ADD_FAILURE() << kindName(r.kind) << " \"" << r.input.toStdString()
                              << "\" did not reach " << line.toStdString()
                              << "; it reached: " << reached().toStdString();
        }
        QString effect = r.effect;
        if (r.seen && !waitUntil(r.seen, 20s)) {
            ADD_FAILURE() << kindName(r.kind) << " \"" << r.input.toStdString()
                          << "\": not seen: " << r.effect.toStdString()
                          << "; it reached: " << reached().toStdString();
            effect += QStringLiteral(" (NOT SEEN)");
        }
        if (r.noCommand) {
            // The key has had its time to do something (the window's KeyDown came).
            const QStringList lines = handledSince();
            for (const QString& l : lines)
                EXPECT_TRUE(l.endsWith(QStringLiteral("_KeyDown")) ||
                            l.endsWith(QStringLiteral("_KeyUp")) ||
                            l.endsWith(QStringLiteral("_KeyPress")))
                    << "\"" << r.input.toStdString() << "\" ran " << l.toStdString();
        }
        // A dialog may come a moment after its handler ran: it is given that moment.
        if (r.waitForWindow && !waitUntil([&] { return !furtherWindows().isEmpty(); }, 1500ms))
            noteTime("rows whose way back closes a window that did not come", 0);
        const QString got = reached();
        if (r.back)
            r.back();
        settle();
        table << QStringLiteral("%1 | %2 | %3 | %4").arg(kindName(r.kind), r.input, got, effect);
    }

    // The handlers a step reached: the trace's lines since the mark, without the timers, the
    // paints and the pointer moves that come along anyway.
    QStringList handledSince() const
    {
        QStringList out;
        for (const QString& l : trace.linesSince())
            if (!l.endsWith(QStringLiteral("_Tick")) && !l.endsWith(QStringLiteral("_Paint")) &&
                !l.contains(QStringLiteral("ProgressChange")) &&
                !l.contains(QStringLiteral("StatusTextChange")) && !out.contains(l))
                out << l;
        return out;
    }
    QString reached() const { return handledSince().mid(0, 8).join(QStringLiteral(", ")); }

    // Opens the menu of the menu bar titled `title` (a Qt menu that takes the keys).
    bool openMenuTitled(const QString& title)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The titles' places are kept from the window's corner, which moves when the title
            // bar comes and goes. A place kept from before may be stale (a row moved the bar):
            // it is given a short time, then looked up afresh.
            const bool kept = titles.contains(title);
            if (!kept)
                titles[title] = menuTitle(title) - client().topLeft();
            desktop.click(client().topLeft() + titles[title]);
            QList<WindowId> menus;
            if (waitUntil([&] { return !(menus = desktop.popupWindows(tavrin->pid())).isEmpty(); },
                          kept && attempt == 0 ? 1500ms : 3s)) {
                desktop.settledGeometry(menus.first(), 150ms, 3s);
                return true;
            }
            noteTime(kept && attempt == 0 ? "menu titles clicked at a stale place"
                                          : "menu titles that opened no menu",
                     0);
            titles.remove(title); // looked up again: the bar may have moved
            settle();             // a dialog that came late may hold the window
        }
        return false;
    }
    // Selects the item at `at` (and in its submenu, `sub`) with the arrow keys and takes it.
    void takeMenuItem(const QString& title, int at, int sub)
    {
        // A menu mapped on a loaded machine may not have the keyboard yet: its keys then go to
        // the window beneath and the menu stays open. It is closed and opened again for them.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!openMenuTitled(title)) {
                ADD_FAILURE() << "the menu " << title.toStdString() << " did not open: "
                              << desktop.keep(desktop.grab(), QStringLiteral("sweep-menu-") + title)
                                     .toStdString();
                return;
            }
            // The open menu takes each key in turn as it comes: no pause is needed between
            // them. A submenu is waited for once Right has asked for it: keys that come while
            // it opens may still move in the menu above it, and another item is taken.
            QString path = QStringLiteral("Down ").repeated(at + 1);
            if (sub >= 0) {
                keys(path + QStringLiteral("Right"), 4);
                QList<WindowId> menus;
                if (waitUntil(
                        [&] { return (menus = desktop.popupWindows(tavrin->pid())).size() >= 2; },
                        3s))
                    desktop.settledGeometry(menus.last(), 150ms, 3s);
                path = QStringLiteral("Down ").repeated(sub);
            }
            keys(path + QStringLiteral("Return"), 4);
            // The menu is gone before anything else happens: a click while it is still closing
            // may open it again as a window of its own.
            if (waitUntil([&] { return !popupShows(); }, 3s))
                return;
            noteTime("menus whose keys went to the window beneath", 0);
            for (int i = 0; i < 3 && popupShows(); ++i) {
                keys(QStringLiteral("Escape"));
                waitUntil([&] { return !popupShows(); }, 2s);
            }
        }
    }

    // Runs the rows of these kinds on one Tavrin, started for them.
    void sweep(const QList<Kind>& part);

    // The list of sites AutoBrowse runs, as the list editor saves it for a person without a
    // profile: a header (a second's pause at the start and end, five minutes a page) and the
    // three pages, which the sweep writes beside it.
    void giveAutoBrowseList()
    {
        QStringList lines{QStringLiteral("Delay1^0^^10^100^5^^^")};
        int n = 0;
        for (const char* page : kAutoBrowsePages) {
            const QString path = home.path(QStringLiteral("autobrowse-%1.html").arg(++n));
            QFile html(path);
            ASSERT_TRUE(html.open(QIODevice::WriteOnly));
            html.write(QStringLiteral("<html><head><title>%1</title></head><body><h1>%1</h1>"
                                      "</body></html>")
                           .arg(QLatin1String(page))
                           .toUtf8());
            lines << QUrl::fromLocalFile(path).toString() + QStringLiteral("^5^^^^");
        }
        QFile list(home.dataFolder() + QStringLiteral("/BrowseAuto.txt"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    HandlerTrace trace{QString()};
    QMap<QString, QPoint> titles; // from the client area's corner
    QRect restingGeometry;        // the main window's client area between rows
    QMap<Kind, int> counts;
    QStringList table;
    QStringList gaps;
};

void TavrinSweep::sweep(const QList<Kind>& part)
{
    trace = HandlerTrace(home.path(QStringLiteral("handlers.txt")));
    trace.enable();
    const QString swallowed = home.path(QStringLiteral("swallowed.txt"));
    qputenv("SUITE_TRACE_SWALLOWED", swallowed.toLocal8Bit());
    ASSERT_NO_FATAL_FAILURE(startTavrin());
    if (part.contains(Kind::KeyInPage) || part.contains(Kind::KeyInAddressBox)) {
        ASSERT_NO_FATAL_FAILURE(giveAutoBrowseList());
    }
    const QRect start = desktop.settledGeometry(window);
    restingGeometry = start;
    const QRect tabBar =
        desktop.find(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"), tavrin->pid());
    auto tabBarBack = [&](const std::function<void()>& press) {
        for (int i = 0; i < 6; ++i) {
            if (desktop.findNow(QStringLiteral("tool bar"), QStringLiteral("McToolBar1(0)"),
                                tavrin->pid()) == tabBar)
                return;
            press();
            waitUntil([&] { return false; }, 300ms);
        }
        const QRect now = desktop.findNow(QStringLiteral("tool bar"),
                                          QStringLiteral("McToolBar1(0)"), tavrin->pid());
        ADD_FAILURE() << "the web tabs did not come back to their place: " << now.x() << ","
                      << now.y() << " " << now.width() << "x" << now.height() << " for "
                      << tabBar.x() << "," << tabBar.y() << " " << tabBar.width() << "x"
                      << tabBar.height();
    };
    auto geometryBack = [&] {
        if (!waitUntil([&] { return desktop.clientGeometry(window) == start; }, 10s)) {
            const QRect now = desktop.clientGeometry(window);
            ADD_FAILURE() << "the window did not come back to its place and size: " << now.x()
                          << "," << now.y() << " " << now.width() << "x" << now.height() << " for "
                          << start.x() << "," << start.y() << " " << start.width() << "x"
                          << start.height();
        }
    };

    // ---- the menus of the menu bar
    std::vector<Row> rows;
    QMap<QString, const MenuItemRow*> byName;
    for (const MenuItemRow& m : kMenuItems)
        byName[QString::fromLatin1(m.name)] = &m;
    for (const MenuItemRow& m : kMenuItems) {
        Row r;
        r.kind = Kind::MenuItem;
        r.input = QStringLiteral("%1 > %2").arg(QLatin1String(m.title),
                                                QString::fromUtf8(m.caption).remove('&'));
        r.gap = QString::fromUtf8(m.gap);
        r.act = [this, &m] { takeMenuItem(QLatin1String(m.title), m.at, m.sub); };
        r.handlers = {QLatin1String(m.name) + QStringLiteral("_Click")};
        const QString name = QLatin1String(m.name);
        if (name == QLatin1String("mnuwoff(3)"))
            continue; // it ends Tavrin: the menu part's last row, below
        if (name == QLatin1String("mnuatop(19)")) {
            r.effect = QStringLiteral("the window \"Keyboard Controls - Tavrin\"");
            r.seen = [this] {
                for (WindowId w : furtherWindows())
                    if (desktop.title(w) == QStringLiteral("Keyboard Controls - Tavrin"))
                        return true;
                return false;
            };
        } else if (name == QLatin1String("mnuprintpre")) {
            // The preview draws the pages before it shows; a person waits for it, so it comes
            // within seconds (it once took over 20).
            r.effect = QStringLiteral("the window \"Print Preview\" within 8 s");
            auto asked = std::make_shared<QElapsedTimer>();
            r.act = [this, &m, asked] {
                asked->start();
                takeMenuItem(QLatin1String(m.title), m.at, m.sub);
            };
            r.seen = [this, asked] {
                for (WindowId w : furtherWindows())
                    if (desktop.title(w) == QStringLiteral("Print Preview"))
                        return asked->elapsed() <= 8000;
                return false;
            };
        } else if (name == QLatin1String("mnuopen") || name == QLatin1String("mnuopen1") ||
                   name == QLatin1String("mnushist") || name == QLatin1String("mnuprofiles")) {
            r.effect = QStringLiteral("a window of its own");
            r.seen = [this] { return !furtherWindows().isEmpty(); };
        }
        r.waitForWindow = m.back == Back::Close;
        switch (m.back) {
        case Back::Again:
            r.back = [this, &m] {
                trace.mark();
                takeMenuItem(QLatin1String(m.title), m.at, m.sub);
                if (!trace.waitFor(QStringLiteral("frmBrowse.") + QLatin1String(m.name) +
                                       QStringLiteral("_Click"),
                                   5s))
                    ADD_FAILURE() << "the way back through " << m.name << " failed";
            };
            break;
        case Back::Other:
            if (QLatin1String(m.backTo) == QLatin1String("home"))
                r.back = [this] { keys(QStringLiteral("alt+Home")); };
            else if (const MenuItemRow* to = byName.value(QLatin1String(m.backTo)))
                r.back = [this, to] {
                    trace.mark();
                    takeMenuItem(QLatin1String(to->title), to->at, to->sub);
                    trace.waitFor(QStringLiteral("frmBrowse.") + QLatin1String(to->name) +
                                      QStringLiteral("_Click"),
                                  5s);
                };
            break;
        default:
            break;
        }
        if (name == QLatin1String("mnuatop(1)")) {
            // The zoom list opens in the window, by the pointer; a click in the page closes it.
            r.effect = QStringLiteral("the zoom list, closed by a click in the page");
            r.seen = [this] { return zoomListShows(); };
            r.back = [this] {
                desktop.click(pagePoint());
                if (!waitUntil([&] { return !zoomListShows(); }, 5s))
                    ADD_FAILURE() << "a click in the page left the zoom list open: "
                                  << desktop.keep(desktop.grab(), QStringLiteral("sweep-zoom-list"))
                                         .toStdString();
            };
        }
        if (const std::optional<QString> says = questionOf(name)) {
            // The question comes a moment after the menu closes: it is waited for and refused
            // before the way back, which asks it once more (refused by the settling).
            r.effect = says->isEmpty()
                           ? QStringLiteral("a window of its own, closed")
                           : QStringLiteral("the question \"…%1…\", refused").arg(*says);
            r.seen = [this, says = *says] { return questionShows(says); };
            const std::function<void()> back = r.back;
            r.back = [this, back, says = *says] {
                closeLeftovers();
                if (back) {
                    back();
                    waitUntil([&] { return questionShows(says); }, 20s);
                }
            };
        }
        if (name == QLatin1String("mnutabs"))
            r.back = [&, m] {
                tabBarBack([&] { takeMenuItem(QLatin1String(m.title), m.at, m.sub); });
            };
        rows.push_back(r);
    }

    // ---- the keyboard list, with the keyboard in the page and in the address box
    for (bool addressBox : {false, true}) {
        auto focus = [this, addressBox] {
            if (addressBox)
                desktop.click(addressBoxPoint());
            else
                desktop.click(pagePoint());
        };
        for (const KeyRow& k : kKeys) {
            Row r;
            r.kind = addressBox ? Kind::KeyInAddressBox : Kind::KeyInPage;
            r.input = QLatin1String(k.keys);
            r.gap = QString::fromUtf8(k.gap);
            r.act = [this, focus, &k] {
                focus();
                // What the focusing click raised is not the key's.
                waitUntil([] { return false; }, 100ms);
                trace.mark();
                keys(QLatin1String(k.keys));
            };
            r.handlers = {QStringLiteral("Form_KeyDown")};
            if (*k.handler)
                r.handlers << QLatin1String(k.handler);
            switch (k.seen) {
            case Seen::Window:
                r.effect = QStringLiteral("a window of its own");
                r.seen = [this] { return !furtherWindows().isEmpty(); };
                break;
            case Seen::Minimised:
                r.effect = QStringLiteral("the window minimised");
                r.seen = [this] { return minimised(); };
                break;
            case Seen::Menu:
                r.effect = QStringLiteral("the whole menu at the pointer");
                r.seen = [this] { return popupShows(); };
                break;
            case Seen::Geometry:
                r.effect = QStringLiteral("the window takes another place or size");
                r.seen = [this, start] { return desktop.clientGeometry(window) != start; };
                break;
            case Seen::ZoomLarger:
                r.effect = QStringLiteral("the zoom box leaves 1 0 0 %");
                r.seen = [this] {
                    return !desktop
                                .findNow(QStringLiteral("combo box"), QStringLiteral("1 0 0 %"),
                                         tavrin->pid())
                                .isNull();
                };
                break;
            case Seen::ZoomSmaller:
                r.effect = QStringLiteral("the zoom box leaves 1 0 0 %");
                r.seen = [this] {
                    return !desktop
                                .findNow(QStringLiteral("combo box"), QStringLiteral("1 0 0 %"),
                                         tavrin->pid())
                                .isNull();
                };
                break;
            case Seen::NoCommand:
                r.effect = QStringLiteral("nothing");
                r.noCommand = true;
                break;
            default:
                break;
            }
            r.waitForWindow = k.back == Back::Close;
            switch (k.back) {
            case Back::Again:
                r.back = [this, focus, &k] {
                    focus();
                    keys(QLatin1String(k.keys));
                };
                break;
            case Back::Other:
                if (QLatin1String(k.backKeys) == QLatin1String("tab bar"))
                    r.back = [&, focus, k] {
                        tabBarBack([&] {
                            focus();
                            keys(QLatin1String(k.keys));
                        });
                    };
                else if (*k.backKeys)
                    r.back = [this, focus, &k] {
                        focus();
                        keys(QLatin1String(k.backKeys));
                    };
                break;
            default:
                break;
            }
            if (k.seen == Seen::Minimised)
                r.back = [this] {
                    // On a desktop without a tray the minimised window leaves a note of its own,
                    // which a person reads and closes with its OK before bringing the window back.
                    WindowId note = 0;
                    if (waitUntil(
                            [&] {
                                const QList<WindowId> more = furtherWindows();
                                note = more.isEmpty() ? 0 : more.first();
                                return note != 0;
                            },
                            3s)) {
                        desktop.activate(note);
                        waitUntil([&] { return desktop.activeWindow() == note; }, 3s);
                        keys(QStringLiteral("Return"));
                        if (!waitUntil([&] { return !furtherWindows().contains(note); }, 5s))
                            desktop.requestClose(note);
                        waitUntil([&] { return !furtherWindows().contains(note); }, 5s);
                    }
                    trace.mark();
                    // An activation that comes while Tavrin is still minimising itself may be
                    // undone: it is asked for again every two seconds until it holds.
                    QElapsedTimer asked;
                    asked.start();
                    desktop.activate(window);
                    waitUntil(
                        [&] {
                            if (!minimised() && desktop.activeWindow() == window)
                                return true;
                            if (asked.elapsed() > 2000) {
                                desktop.activate(window);
                                asked.restart();
                            }
                            return false;
                        },
                        10s);
                    // Restored: the window lays itself out again before it takes keys (its
                    // Resize, when the restore raises one; else its place at rest).
                    if (!trace.waitFor(QStringLiteral("frmBrowse.Form_Resize"), 3s))
                        desktop.settledGeometry(window, 300ms);
                    waitUntil([&] { return !minimised() && desktop.activeWindow() == window; },
                              10s);
                };
            if (k.seen == Seen::Geometry) {
                auto again = r.back;
                r.back = [again, geometryBack] {
                    again();
                    geometryBack();
                };
            }
            rows.push_back(r);
        }
        if (!addressBox) {
            Row r;
            r.kind = Kind::KeyInPage;
            r.input = QStringLiteral("the first key in the page after Pause minimised the window "
                                     "and it was restored");
            r.act = [this, focus] {
                focus();
                keys(QStringLiteral("Pause"));
                if (!waitUntil([&] { return minimised(); }, 10s))
                    ADD_FAILURE() << "Pause did not minimise the window";
                trace.mark();
                desktop.activate(window);
                trace.waitFor(QStringLiteral("frmBrowse.Form_Resize"), 10s);
                waitUntil([&] { return !minimised() && desktop.activeWindow() == window; }, 10s);
                desktop.click(pagePoint());
                waitUntil([] { return false; }, 100ms);
                trace.mark();
                keys(QStringLiteral("F1"));
            };
            r.handlers = {QStringLiteral("Form_KeyDown")};
            r.effect = QStringLiteral("a window of its own");
            r.seen = [this] { return !furtherWindows().isEmpty(); };
            r.waitForWindow = true;
            rows.push_back(r);
        }
        for (const AutoBrowseKey& a : kAutoBrowseKeys) {
            Row r;
            r.kind = addressBox ? Kind::KeyInAddressBox : Kind::KeyInPage;
            r.input = QStringLiteral("%1 while AutoBrowse runs").arg(QLatin1String(a.keys));
            const bool prior = QLatin1String(a.keys) == QLatin1String("Prior");
            const bool pause = QLatin1String(a.keys) == QLatin1String("Pause");
            auto showing = [this](const char* page) {
                return waitUntil(
                    [&] { return title().startsWith(QLatin1String(page) + QStringLiteral(" - ")); },
                    20s);
            };
            r.act = [this, focus, &a, prior, showing] {
                focus();
                keys(QStringLiteral("ctrl+b"));
                trace.waitFor(QStringLiteral("frmBrowse.mnuauto_Click"), 8s);
                if (!showing(kAutoBrowsePages[0]))
                    ADD_FAILURE() << "AutoBrowse did not show its first page; " << why();
                if (prior) {
                    focus();
                    keys(QStringLiteral("Next"));
                    if (!showing(kAutoBrowsePages[1]))
                        ADD_FAILURE() << "Next did not show the second page; " << why();
                }
                focus();
                keys(QLatin1String(a.keys));
            };
            r.handlers = {QStringLiteral("mnuauto_Click"), QLatin1String(a.handler)};
            if (*a.shows) {
                r.effect = QStringLiteral("the page \"%1\"").arg(QLatin1String(a.shows));
                r.seen = [this, &a] {
                    return title().startsWith(QLatin1String(a.shows) + QStringLiteral(" - "));
                };
            }
            r.back = [this, focus, pause] {
                if (pause) {
                    focus();
                    keys(QStringLiteral("Pause"));
                }
                focus();
                keys(QStringLiteral("ctrl+b"));
            };
            rows.push_back(r);
        }
    }

    // ---- the buttons of the tool bars, the tab bar and the status area, by their names
    struct ButtonRow {
        Kind kind;
        const char* role;
        const char* name;
        const char* inside;
        const char* handler;
        Back back;
        const char* backName; // Back::Other: the button that undoes it; "page": a click in the page
    };
    static const ButtonRow kButtons[] = {
        {Kind::StatusArea, "combo box", "1 0 0 %", "", "Combo2(2)_GotFocus", Back::Other, "page"},
        {Kind::StatusArea, "check box", "Check1(9)", "", "Check1(9)_Click", Back::Again, ""},
        {Kind::Button, "push button", "Back", "Toolbar2", "none", Back::None, ""},
        {Kind::Button, "push button", "Forward", "Toolbar2", "none", Back::None, ""},
        {Kind::Button, "push button", "Stop", "Toolbar2", "Toolbar2_ButtonClick", Back::None, ""},
        {Kind::Button, "push button", "Refresh", "Toolbar2", "Toolbar2_ButtonClick", Back::None,
         ""},
        {Kind::Button, "push button", "Home", "Toolbar2", "Toolbar2_ButtonClick", Back::None, ""},
        {Kind::Button, "push button", "FullScrn", "Toolbar11", "Toolbar11_ButtonClick", Back::Other,
         "key:F11"},
        {Kind::Button, "push button", "Print", "Toolbar11", "Toolbar11_ButtonClick", Back::Close,
         ""},
        {Kind::Button, "push button", "Favorites", "Toolbar11", "Toolbar11_ButtonClick",
         Back::Other, "key:ctrl+i"},
        {Kind::Button, "push button", "Size", "Toolbar11", "Toolbar11_ButtonClick", Back::Other,
         "page"},
        {Kind::Button, "push button", "SplScrn", "Toolbar11", "Toolbar11_ButtonClick", Back::Close,
         ""},
        {Kind::Button, "push button", "Email", "Toolbar11", "Toolbar11_ButtonClick", Back::Close,
         ""},
        {Kind::Button, "push button", "Search", "Toolbar11", "Toolbar11_ButtonClick", Back::Again,
         ""},
        {Kind::Button, "push button", "History", "Toolbar11", "Toolbar11_ButtonClick", Back::Close,
         ""},
        {Kind::Button, "push button", "Go", "Toolbar8(0)", "Toolbar8(0)_ButtonClick", Back::None,
         ""},
        {Kind::TabBar, "push button", "Web2", "McToolBar1(0)", "McToolBar1(0)_Click", Back::Other,
         "tab 1"},
        {Kind::TabBar, "push button", "Create a New Web Tab", "", "ucButton1(88)_Click",
         Back::Other, "Remove Selected Web Tab"},
        {Kind::TabBar, "push button", "Turn On/Off Tile Web Browsers Vertically", "",
         "ucButton1(84)_Click", Back::Again, ""},
        {Kind::TabBar, "push button", "Turn On/Off Tile Web Browsers Horizontally", "",
         "ucButton1(86)_Click", Back::Again, ""},
    };
    for (const ButtonRow& b : kButtons) {
        Row r;
        r.kind = b.kind;
        r.input = QStringLiteral("%1 \"%2\"").arg(QLatin1String(b.role), QLatin1String(b.name));
        auto press = [this](const char* role, const char* name, const char* inside) {
            desktop.click(control(QLatin1String(role), QLatin1String(name), QLatin1String(inside)));
        };
        // The row's own control; the meter box is clicked past its detail notice (clickMeter).
        const bool meter = QLatin1String(b.name) == QLatin1String("Check1(9)");
        auto pressRow = [this, press, meter, &b] {
            if (meter)
                clickMeter(
                    control(QLatin1String(b.role), QLatin1String(b.name), QLatin1String(b.inside)));
            else
                press(b.role, b.name, b.inside);
        };
        r.act = pressRow;
        if (QLatin1String(b.handler) == QLatin1String("none")) {
            // Disabled while there is no page to go to: a click does nothing.
            r.noCommand = true;
            r.effect = QStringLiteral("nothing (disabled)");
        } else {
            r.handlers = {QLatin1String(b.handler)};
        }
        r.waitForWindow = b.back == Back::Close;
        if (QLatin1String(b.name) == QLatin1String("FullScrn")) {
            // Its way back is a key, which the window takes once it is full screen.
            r.effect = QStringLiteral("the window fills the screen");
            r.seen = [this] {
                return desktop.clientGeometry(window).size() == desktop.screenSize();
            };
        }
        if (b.back == Back::Again)
            r.back = [this, pressRow, &b] {
                // The second press is done once its handler ran: what it sets off belongs to
                // this row, not to the next.
                trace.mark();
                pressRow();
                if (QLatin1String(b.handler) != QLatin1String("none"))
                    trace.waitFor(QStringLiteral("frmBrowse.") + QLatin1String(b.handler), 5s);
            };
        else if (b.back == Back::Other && QLatin1String(b.backName) == QLatin1String("page"))
            r.back = [this] {
                desktop.click(inPage(900, 600));
                // A drop-down list the row opened (the zoom list) is gone before the next row
                // clicks: on a loaded machine it can still cover the status area's next box.
                waitUntil([&] { return !zoomListShows(); }, 5s);
            };
        else if (b.back == Back::Other && QLatin1String(b.backName) == QLatin1String("tab 1"))
            r.back = [this] { clickTab(1); };
        else if (b.back == Back::Other &&
                 QLatin1String(b.backName).startsWith(QLatin1String("key:")))
            r.back = [this, &b] {
                // A key goes to the window that has the keyboard: a window that a row mapped
                // again (full screen changes its frame) gets it back a moment later. A key
                // that went elsewhere in that moment never reached the window's KeyDown: it
                // is pressed again (never twice: it toggles).
                for (int attempt = 0; attempt < 3; ++attempt) {
                    if (desktop.activeWindow() != window) {
                        desktop.activate(window);
                        waitUntil([&] { return desktop.activeWindow() == window; }, 5s);
                    }
                    trace.mark();
                    keys(QLatin1String(b.backName + 4));
                    if (trace.waitFor(QStringLiteral("frmBrowse.Form_KeyDown"), 3s))
                        return;
                }
                ADD_FAILURE() << "the way back " << (b.backName + 4)
                              << " did not reach the window's KeyDown";
            };
        else if (b.back == Back::Other)
            r.back = [press, &b] { press("push button", b.backName, b.inside); };
        rows.push_back(r);
    }

    // ---- the pointer: the window's edges and hovers
    {
        Row r;
        r.kind = Kind::Pointer;
        r.input = QStringLiteral("to the left edge beside the page");
        r.act = [this] {
            for (int x : {60, 30, 10, 4, 1, 0})
                desktop.moveTo(at(x, 500));
        };
        // The frame around the page watches the pointer: at an edge it slides the bar in.
        r.handlers = {QStringLiteral("Frame1(0)_MouseMove")};
        r.effect = QStringLiteral("the sliding favorites bar");
        r.back = [this] { desktop.moveTo(inPage(900, 600)); };
        rows.push_back(r);
        r.effect = QStringLiteral("the sliding tool bar on the right");
        r.input = QStringLiteral("to the right edge beside the page");
        r.act = [this] {
            const int w = client().width();
            for (int x : {w - 60, w - 30, w - 10, w - 4, w - 1})
                desktop.moveTo(at(x, 500));
        };
        rows.push_back(r);
        // The tool bar lights its button up itself: no handler of the window's.
        r.handlers = {};
        r.noCommand = true;
        r.effect = QStringLiteral("the button's own highlight");
        r.input = QStringLiteral("over the tool bar button Back");
        r.act = [this] {
            desktop.moveTo(control(QStringLiteral("push button"), QStringLiteral("Back"),
                                   QStringLiteral("Toolbar2")));
        };
        rows.push_back(r);
        r.noCommand = false;
        r.handlers = {QStringLiteral("McToolBar1(0)_MouseMove")};
        r.effect = QStringLiteral("the tab's hover colour");
        r.input = QStringLiteral("over the web tab Web2");
        r.act = [this] {
            desktop.moveTo(control(QStringLiteral("push button"), QStringLiteral("Web2"),
                                   QStringLiteral("McToolBar1(0)")));
        };
        rows.push_back(r);
        r.handlers = {};
        r.noCommand = true;
        r.effect = QStringLiteral("the button's own highlight");
        r.input = QStringLiteral("over the tab bar button Create a New Web Tab");
        r.act = [this] {
            desktop.moveTo(
                control(QStringLiteral("push button"), QStringLiteral("Create a New Web Tab")));
        };
        rows.push_back(r);
    }

    // E2E_SWEEP_ONLY=<words> runs only the rows whose kind or input holds them (while mending).
    const QStringList only =
        qEnvironmentVariable("E2E_SWEEP_ONLY").split(QLatin1Char('|'), Qt::SkipEmptyParts);
    auto chosen = [&](const Row& r) {
        if (only.isEmpty())
            return true;
        for (const QString& o : only)
            if (r.input.contains(o) || QLatin1String(kindName(r.kind)).contains(o))
                return true;
        return false;
    };
    for (const Row& r : rows) {
        if (!part.contains(r.kind) || !chosen(r))
            continue;
        run(r);
        // A Tavrin that ended leaves every later row to fail on an empty screen: the row that
        // ended it is named, with what Tavrin said last.
        if (!tavrin->running()) {
            ADD_FAILURE() << kindName(r.kind) << " \"" << r.input.toStdString()
                          << "\": Tavrin ended (" << tavrin->ending().toStdString()
                          << "); its last output:\n"
                          << tavrin->output().toStdString();
            break;
        }
    }

    // ---- Browser > Close And Save Current Session(s), last: Tavrin ends, its tabs' addresses
    // kept for the next start.
    if (part.contains(Kind::MenuItem) &&
        chosen(Row{.kind = Kind::MenuItem, .input = QStringLiteral("Close And Save")})) {
        ++counts[Kind::MenuItem];
        const QString kept = home.dataFolder() + QStringLiteral("/Session.txt");
        QFile::remove(kept);
        trace.mark();
        takeMenuItem(QStringLiteral("Browser"), 2, -1);
        const bool reached = trace.waitFor(QStringLiteral("frmBrowse.mnuwoff(3)_Click"), 10s);
        const bool ended = tavrin->waitForExit(30s);
        QStringList lines;
        QFile file(kept);
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        // A line for each web tab, each an address.
        const bool whole =
            !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const QString& l) {
                return l.contains(QStringLiteral("://"));
            });
        EXPECT_TRUE(reached) << "Browser > Close And Save reached no mnuwoff(3)_Click";
        EXPECT_TRUE(ended) << "Browser > Close And Save did not end Tavrin";
        EXPECT_TRUE(whole) << kept.toStdString() << " does not hold the tabs' addresses: "
                           << lines.join(" | ").toStdString();
        table << QStringLiteral("menu item | Browser > Close And Save Current Session(s) For Next "
                                "Browser Startup | frmBrowse.mnuwoff(3)_Click | Tavrin ends; "
                                "Session.txt holds the tabs' addresses | %1")
                     .arg(reached && ended && whole ? QStringLiteral("ok")
                                                    : QStringLiteral("FAILED"));
    }

    // ---- Ctrl+X, last: Tavrin ends
    if (part.contains(Kind::KeyInPage)) {
        Row r;
        r.kind = Kind::KeyInPage;
        r.input = QStringLiteral("ctrl+x");
        ++counts[r.kind];
        desktop.click(inPage(900, 600));
        keys(QStringLiteral("ctrl+x"));
        EXPECT_TRUE(tavrin->waitForExit(30s)) << "Ctrl+X did not end Tavrin";
        table << QStringLiteral("key, page | ctrl+x | (Tavrin ended) | Tavrin ends");
    }

    std::printf(
        "\nThe sweep's table (kind | input | handlers reached | effect seen): %s\n",
        qPrintable(keepTable(
            QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            table.join('\n'))));
    std::printf("\nRows per kind:\n");
    for (auto it = counts.begin(); it != counts.end(); ++it)
        std::printf("  %-18s %d\n", kindName(it.key()), it.value());
    std::printf("\nKnown gaps (%d):\n%s\n", int(gaps.size()), qPrintable(gaps.join('\n')));

    // No programming error was swallowed on the way.
    QFile file(swallowed);
    QStringList programming;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("swallowed programming error"))
                programming << QString::fromUtf8(line);
    EXPECT_TRUE(programming.isEmpty()) << "swallowed programming errors:\n"
                                       << programming.join('\n').toStdString();
}

// Each part runs on a Tavrin of its own: a row whose way back fails leaves the others their
// start.
TEST_F(TavrinSweep, EveryMenuItem)
{
    sweep({Kind::MenuItem});
}

TEST_F(TavrinSweep, EveryKeyOfTheKeyboardListInThePage)
{
    sweep({Kind::KeyInPage});
}

TEST_F(TavrinSweep, EveryKeyOfTheKeyboardListInTheAddressBox)
{
    sweep({Kind::KeyInAddressBox});
}

TEST_F(TavrinSweep, EveryButtonAndThePointersEdgesAndHovers)
{
    sweep({Kind::Button, Kind::TabBar, Kind::StatusArea, Kind::Pointer});
}

} // namespace
} // namespace e2e
