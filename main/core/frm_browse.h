#pragma once

// frmBrowse, Tavrin's browser window. Every browser window of the process is an instance: the
// main window (the one the splash starts), further browser windows, the bottom window of the
// split screen and popup-browser windows. The form holds its controls and window variables
// under their own names; the routines of each subsystem are member functions defined in that
// subsystem's folder (core here, browsing in main/browsing/*.cpp) or free functions taking the
// form (the neighbouring subsystems in main/layout, main/profiles, ...).

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"
#include "main/browsing/browsing_state.h"
#include "main/core/window_members.h"
#include "platform/browser/web_browser.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/cool_bar.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/image_list.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/shapes.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/tree_view.h"
#include "platform/vb/error.h"

namespace shell {
class TrayIcon;
}

namespace tavrin {

class TavrinSession;
struct CoreState;
struct ColoursMembers;

class frmBrowse : public forms::Form {
public:
    explicit frmBrowse(TavrinSession& session);
    ~frmBrowse() override;

    // The process this window belongs to (module-wide state of every subsystem).
    TavrinSession& session;
    CoreState& core();
    browsing::BrowsingState& browsingState();
    // The first main window of the process (this one when it is the main window).
    frmBrowse& mainWindow();

    // ===============================================================================
    // Controls (names as the window's code uses them)
    // ===============================================================================

    // ---- browsers
    // Tab 1; the only browser of popup and further windows.
    forms::Ctl<browser::WebBrowser> WebBrowser1{this, "WebBrowser1"};
    // The second browser (favorites area and split screen); browser number 0 in the tables.
    forms::Ctl<browser::WebBrowser> WebBrowser2{this, "WebBrowser2"};
    // Hidden sink of stopped popups.
    forms::Ctl<browser::WebBrowser> WebBrowser8{this, "WebBrowser8"};
    // Element 0 shows the busy picture; 1 is loaded and hidden; 2..20 are the tab browsers.
    forms::ControlArray<browser::WebBrowser> WebBrowser9{this, "WebBrowser9"};

    // ---- command buttons of the picture and square button modes
    forms::Ctl<forms::CommandButton> Command1{this, "Command1"};   // Back
    forms::Ctl<forms::CommandButton> Command2{this, "Command2"};   // Forward
    forms::Ctl<forms::CommandButton> Command3{this, "Command3"};   // Go
    forms::Ctl<forms::CommandButton> Command4{this, "Command4"};   // Exit
    forms::Ctl<forms::CommandButton> Command5{this, "Command5"};   // Home
    forms::Ctl<forms::CommandButton> Command6{this, "Command6"};   // Refresh
    forms::Ctl<forms::CommandButton> Command7{this, "Command7"};   // Stop
    forms::Ctl<forms::CommandButton> Command8{this, "Command8"};   // Favorites
    forms::Ctl<forms::CommandButton> Command11{this, "Command11"}; // SplScreen
    forms::Ctl<forms::CommandButton> Command12{this, "Command12"}; // Full Screen
    forms::Ctl<forms::CommandButton> Command13{this, "Command13"}; // Print
    forms::Ctl<forms::CommandButton> Command14{this, "Command14"}; // Print (second)

    // ---- address, search and zoom boxes; lists
    forms::Ctl<forms::ComboBox> Combo1{this, "Combo1"};
    // 0 second browser's address box, 1 search box, 2 zoom box.
    forms::ControlArray<forms::ComboBox> Combo2{this, "Combo2"};
    // 0 the shared drop-down list, 1 the hidden typed-address history, 2 the notification box.
    forms::ControlArray<forms::ListBox> List1{this, "List1"};
    // Hidden text box holding the address handed to Navigate2.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1"};

    // ---- status flags and meter box (0..11; 9 is the meter box)
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1"};

    // ---- labels
    forms::Ctl<forms::Label> Label1{this, "Label1"}; // "Address"
    forms::Ctl<forms::Label> Label2{this, "Label2"}; // bottom location / status line
    forms::ControlArray<forms::Label> Label3{this, "Label3"};
    forms::ControlArray<forms::Label> Label5{this, "Label5"};
    forms::Ctl<forms::Label> Label6{this, "Label6"};
    forms::ControlArray<forms::Label> Label7{this, "Label7"};

    // ---- picture boxes
    forms::ControlArray<forms::PictureBox> Picture1{this, "Picture1"};
    forms::ControlArray<forms::PictureBox> Picture3{this, "Picture3"};
    forms::Ctl<forms::PictureBox> Picture5{this, "Picture5"};
    forms::ControlArray<forms::PictureBox> Picture6{this, "Picture6"};
    forms::Ctl<forms::PictureBox> picClock{this, "picClock"};

    // ---- images
    forms::Ctl<forms::Image> Image1{this, "Image1"};
    forms::Ctl<forms::Image> Image2{this, "Image2"};
    forms::Ctl<forms::Image> Image3{this, "Image3"};
    forms::Ctl<forms::Image> Image19{this, "Image19"};
    forms::ControlArray<forms::Image> imgdef{this, "imgdef"};
    forms::ControlArray<forms::Image> img1{this, "img1"};
    forms::ControlArray<forms::Image> ipic1{this, "ipic1"};
    forms::ControlArray<forms::Image> ipic2{this, "ipic2"};
    forms::ControlArray<forms::Image> ipic3{this, "ipic3"};

    // ---- timers
    forms::Ctl<forms::Timer> Timer1{this, "Timer1"}; // busy animation, progress, load watchdog
    forms::ControlArray<forms::Timer> Timer2{this, "Timer2"}; // 0 clock/pictures, 1 notice slide
    forms::Ctl<forms::Timer> Timer3{this, "Timer3"};          // AutoBrowse step
    forms::Ctl<forms::Timer> Timer4{this, "Timer4"};          // the 75 ms user-interface loop
    forms::Ctl<forms::Timer> Timer6{this, "Timer6"};   // AutoBrowse/AutoRefresh indicator blink
    forms::Ctl<forms::Timer> Timer7{this, "Timer7"};   // popup-window upkeep
    forms::Ctl<forms::Timer> Timer10{this, "Timer10"}; // AutoBrowse auto-scroll

    // ---- tab strips, trees, image lists, progress bars, frames, lines
    // 0 the web tabs, 1 the favorites-area tabs.
    forms::ControlArray<forms::TabStrip> TabStrip1{this, "TabStrip1"};
    forms::ControlArray<forms::TreeView> TreeView1{this, "TreeView1"};
    forms::Ctl<forms::ImageList> ImageList1{this, "ImageList1"};
    forms::ControlArray<forms::ImageList> ImageList2{this, "ImageList2"};
    // 0 current tab, 1 and 2 status area, 3 second browser/popup, 4 CPU, 5 memory.
    forms::ControlArray<forms::ProgressBar> ProgressBar1{this, "ProgressBar1"};
    forms::ControlArray<forms::Frame> Frame1{this, "Frame1"};
    forms::ControlArray<forms::Line> Line2{this, "Line2"};
    forms::Ctl<forms::CommonDialog> CommonDialog1{this, "CommonDialog1"};

    // ---- toolbars and the band bar of toolbar mode (all hidden until a button mode shows them)
    // Navigation toolbars; Toolbar2 holds "back" and "forward" with the tab's history menus.
    forms::Ctl<forms::Toolbar> Toolbar1{this, "Toolbar1"};
    forms::Ctl<forms::Toolbar> Toolbar2{this, "Toolbar2"};
    // The sliding right-hand toolbar (button 1 shows the current tab's number).
    forms::Ctl<forms::Toolbar> Toolbar3{this, "Toolbar3"};
    forms::Ctl<forms::Toolbar> Toolbar4{this, "Toolbar4"};
    // The toolbar of a popup window, and of the second browser in a main window.
    forms::Ctl<forms::Toolbar> Toolbar5{this, "Toolbar5"};
    // Favorites-area toolbars.
    forms::Ctl<forms::Toolbar> Toolbar6{this, "Toolbar6"};
    forms::Ctl<forms::Toolbar> Toolbar7{this, "Toolbar7"};
    // 0 the address toolbar ("go" with its open-in menu), 1 the search toolbar.
    forms::ControlArray<forms::Toolbar> Toolbar8{this, "Toolbar8"};
    forms::Ctl<forms::Toolbar> Toolbar9{this, "Toolbar9"};
    forms::Ctl<forms::Toolbar> Toolbar10{this, "Toolbar10"};
    forms::Ctl<forms::Toolbar> Toolbar11{this, "Toolbar11"};
    // The band bar; its bands are reached through the band index variables below.
    forms::Ctl<forms::CoolBar> CoolBar1{this, "CoolBar1"};
    // The window's XP-look control is kept beside it, not as a member: WindowsXPC1(f) in
    // main/colours/xp_look.h.

    // ---- reusable controls
    // 0 the web-tab bar, 1 the favorites-tab bar.
    forms::ControlArray<controls::McToolBar> McToolBar1{this, "McToolBar1"};
    // XP-style buttons: print 8/36, history 14/42, screen saver 19, stop popups 22, random colour
    // 27, Back/Forward 28-31, AutoRefresh 33, split 39, style source 48, popup strip 49-57,
    // second browser 57-63, drop-down arrows 74-83 and 85, tiling 84/86, new/remove tab 88/89,
    // tab-bar navigation 108-112, status badges 113-123 (hidden until a mode shows them).
    forms::ControlArray<controls::ucButton> ucButton1{this, "ucButton1"};

    // ---- menus (top level, then items)
    forms::Ctl<forms::Menu> mnufile{this, "mnufile"};
    forms::Ctl<forms::Menu> mnuview{this, "mnuview"};
    forms::Ctl<forms::Menu> mnubuttons{this, "mnubuttons"};
    forms::Ctl<forms::Menu> mnucolor{this, "mnucolor"};
    forms::Ctl<forms::Menu> mnuoptions{this, "mnuoptions"};
    forms::Ctl<forms::Menu> mnuAutoBrowse{this, "mnuAutoBrowse"};
    forms::Ctl<forms::Menu> mnuautorefresh{this, "mnuautorefresh"};
    forms::Ctl<forms::Menu> mnuhome{this, "mnuhome"};
    forms::Ctl<forms::Menu> mnuprofileshd{this, "mnuprofileshd"};
    forms::Ctl<forms::Menu> mnuhist{this, "mnuhist"};

    forms::Ctl<forms::Menu> mnuopen{this, "mnuopen"};
    forms::ControlArray<forms::Menu> mnuopeu{this, "mnuopeu"};
    forms::ControlArray<forms::Menu> mnuwoff{this, "mnuwoff"};
    forms::Ctl<forms::Menu> mnuexit{this, "mnuexit"};
    forms::ControlArray<forms::Menu> mnuatop{this, "mnuatop"};
    forms::ControlArray<forms::Menu> mnutbars{this, "mnutbars"};
    forms::ControlArray<forms::Menu> mnubackr{this, "mnubackr"};
    forms::Ctl<forms::Menu> mnu2b{this, "mnu2b"};
    forms::ControlArray<forms::Menu> mnusearch{this, "mnusearch"};
    forms::Ctl<forms::Menu> mnutabs{this, "mnutabs"};
    forms::Ctl<forms::Menu> mnuhide{this, "mnuhide"};
    forms::Ctl<forms::Menu> mnufull2{this, "mnufull2"};
    forms::Ctl<forms::Menu> mnutbar{this, "mnutbar"};
    forms::Ctl<forms::Menu> mnuframe{this, "mnuframe"};
    forms::Ctl<forms::Menu> mnuthfrm{this, "mnuthfrm"};
    forms::Ctl<forms::Menu> mnuthin{this, "mnuthin"};
    forms::Ctl<forms::Menu> mnubut{this, "mnubut"};
    forms::Ctl<forms::Menu> mnusquare{this, "mnusquare"};
    forms::Ctl<forms::Menu> mnutool1{this, "mnutool1"};
    forms::Ctl<forms::Menu> mnutflat{this, "mnutflat"};
    forms::Ctl<forms::Menu> mnubprs{this, "mnubprs"};
    forms::Ctl<forms::Menu> mnuxp2{this, "mnuxp2"};
    forms::Ctl<forms::Menu> mnurand{this, "mnurand"};
    forms::ControlArray<forms::Menu> mnurand1{this, "mnurand1"};
    forms::Ctl<forms::Menu> mnurandr{this, "mnurandr"};
    forms::ControlArray<forms::Menu> mnuwinxp1{this, "mnuwinxp1"};
    forms::Ctl<forms::Menu> mnus1{this, "mnus1"};
    forms::ControlArray<forms::Menu> mnus2{this, "mnus2"};
    forms::ControlArray<forms::Menu> mnusnd{this, "mnusnd"};
    forms::Ctl<forms::Menu> mnuscrsav{this, "mnuscrsav"};
    forms::Ctl<forms::Menu> mnuauto{this, "mnuauto"};
    forms::Ctl<forms::Menu> mnuautoref{this, "mnuautoref"};
    forms::Ctl<forms::Menu> mnuautoref1{this, "mnuautoref1"};
    forms::Ctl<forms::Menu> mnuaswitch{this, "mnuaswitch"};
    forms::Ctl<forms::Menu> mnuhom{this, "mnuhom"};
    forms::Ctl<forms::Menu> mnuhom1{this, "mnuhom1"};
    forms::ControlArray<forms::Menu> mnufind{this, "mnufind"};
    forms::Ctl<forms::Menu> mnuswitch{this, "mnuswitch"};
    forms::Ctl<forms::Menu> mnuprofiles{this, "mnuprofiles"};
    forms::Ctl<forms::Menu> mnushist{this, "mnushist"};
    forms::Ctl<forms::Menu> mnusthist{this, "mnusthist"};
    forms::Ctl<forms::Menu> mnuabout{this, "mnuabout"};

    // ===============================================================================
    // Window variables of the core (start-up, shutdown, user-interface loop)
    // ===============================================================================

    // ---- public members other windows and dialogs set
    // Mailbox of the dialogs (first main window only): "x13", "x14", "loadfav"; "x" while code
    // applies settings.
    QString byp;
    // "" normal window, "s" popup browser being set up, "x" popup browser window.
    QString offsw;
    QString stbr;
    bool resbl = false;
    QString popsw1;
    QString oldway;
    QString temp10;
    QString holdfav1;

    // ---- load and shutdown
    QString loadsw;   // "", "x" new window; "end" / "endd" during shutdown
    QString unloadsw; // "" the process's main window, "x" further windows, "n" unloaded at once
    QString unldsw;   // "x"/"z" split-mode close request seen
    QString window2;  // "x" = a further main-window instance
    QString wind2;    // "x" = bottom window of a top-and-bottom split
    QString navsw;    // "x" = the profile change asked not to navigate to the home pages
    QString navsw1;
    QString unl1;
    QString first2sw;
    QString first3sw;
    QString flicksw;
    QString dirsw;
    QString cleansw; // "x" = the profile asks to clean the history on exit
    QString popwin;
    QString resizesw;
    QString bibwin;
    QString skipresize;
    QString skipresize1;
    QString nores;
    QString fullstart;
    QString fullscr;
    QString favsw;
    QString favsw1;
    QString srchsw;
    QString butsw;
    QString thinsw;
    QString hidesw;
    QString fulltool;
    QString xpfirst;
    QString xpsw1;
    QString colr;
    QString fcolr;
    QString ProgressBackColor;
    QString ProgressBarColor;
    win::ColorValue TreeBackColor = 0;
    win::ColorValue TreeBackColorSetting = 0;
    win::ColorValue TreeForeColor = 0;
    win::ColorValue StatusBarBackColor = 0;
    win::ColorValue PageFrameColor = 0;
    std::array<QString, 12> SavedButtonBackColor; // 1..11
    double newwidth = 0;
    int holdpos = 0;
    double lngFormWidth = 0, lngFormHeight = 0;
    double holdtp = 0, holdwd = 0, holdht = 0, holdlt = 0;
    int PictureCount = 0;
    int AnimationFrameCount = 0;
    // Band indices of CoolBar1 (1-based): back, full screen, find, user, button style, address,
    // search, links and menu bar.
    int backbar = 0, fullbar = 0, findbar = 0, userbar = 0, ToolBar = 0, addrbar = 0, srchbar = 0,
        linkbar = 0, menubar = 0;

    // ---- user-interface loop requests and memories
    QString ddown;
    QString listclicksw;
    QString txtsw;
    QString actsw;
    win::HWND ahwnd = 0;
    QString fixsw;
    QString printsw;
    QString dragsw;
    QString dragitem;
    QString favsw2;
    // The current browser's width taken by the loop for its re-layout check.
    double currentBrowserWidth = 0;

    // ===============================================================================
    // Routines of the core
    // ===============================================================================

    // Initialisation (runs once when the window object is made, before its first load).
    void Form_Initialize();
    // The Load event; also run directly by the profile switch and profile editor.
    void Form_Load();
    void Form_QueryUnload(bool& Cancel, int UnloadMode);
    void Form_Unload(bool& Cancel);
    // Click of Command4 "Exit": click sound, then this window asks to unload.
    void ExitBrowser();
    // Quiets fault reports while the process ends.
    void UnloadApp();
    // One tick of the 75 ms user-interface loop (the Timer event of Timer4).
    void RunUiLoopTick();
    // F1: the splash shown as the About box.
    void ShowSplashForm();
    // Keeps the command line as the first load read it (for tests and the hand-over).
    bool isMainWindow() const { return unloadsw.isEmpty(); }

    // ---- browsing members (declared by the browsing subsystem)
#include "main/browsing/browsing_members.inc"

    // ---- profile, history and blocking members (declared by the profile subsystem)
#include "main/profiles/profile_members.inc"

    // ---- layout members (declared by the layout subsystem)
#include "main/layout/layout_members.inc"

    // ---- status area, notices, meter and clock members (declared by the desktop tools)
#include "main/desktop/desktop_members.inc"

    // ---- AutoBrowse, AutoRefresh and auto web switch members
#include "main/autobrowse/autobrowse_members.inc"

    // ---- favorites, groups, programs and links members (declared by the favorites subsystem)
#include "main/favorites/favorites_members.inc"
    // ---- further windows, popups and the stopped-popup sink (declared by main/windows)
#include "main/windows/windows_members.inc"
    // ---- colours, fonts and wallpaper (main/colours/colours_members.h)
    ColoursMembers& colours()
    {
        return *colours_;
    }
    // ---- the variables only one subsystem uses (main/<folder>/<folder>_window_vars.h)
    WindowVariables windowVars;

protected:
    void design() override;

private:
    void designToolbars();
    void wireCoreEvents();
    void finalShutdownPass();

    // Made last, after every member above, as its menus always were.
    std::unique_ptr<ColoursMembers> colours_;
};

} // namespace tavrin
