#include "main/core/frm_browse.h"
#include "main/core/loop_pacing.h"

#include "main/autobrowse/auto_browse.h"
#include "main/colours/colours_design.h"
#include "main/colours/colours_members.h"
#include "main/colours/xp_look.h"

#include "main/core/keyboard.h"
#include "main/core/session.h"
#include "main/desktop/status_flags.h"
#include "main/favorites/favorites_design.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_switch.h"
#include "main/toolbar_styles/design_pictures.h"
#include "main/toolbars/toolbar_design.h"

namespace tavrin {

frmBrowse::frmBrowse(TavrinSession& s)
    : session(s), colours_(std::make_unique<ColoursMembers>(this))
{
    Initialize.connect([this] { Form_Initialize(); });
    Load.connect([this] { Form_Load(); });
    QueryUnload.connect(
        [this](bool& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); });
    Unload.connect([this](bool& Cancel) { Form_Unload(Cancel); });
    Resize.connect([this] { LayoutMainWindow(*this); });
    MouseMove.connect([this](int b, int, double x, double y) { FormMouseMove(*this, b, x, y); });
    MouseDown.connect([this](int, int, double, double) { FormMouseDown(*this); });
    KeyDown.connect([this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); });
}

frmBrowse::~frmBrowse()
{
    ReleaseWindowsXPC1(*this);
}

CoreState& frmBrowse::core()
{
    return session.core;
}

browsing::BrowsingState& frmBrowse::browsingState()
{
    return session.browsing;
}

frmBrowse& frmBrowse::mainWindow()
{
    return session.mainWindow();
}

void frmBrowse::design()
{
    setCaption(QStringLiteral("Tavrin"));
    // Placed by the load (centred) and then by the saved size of the layout.
    setStartUpPosition(0);
    Move(0, 0, 12280, 8860);

    // ---- browsers: element 0 of the array only shows the busy picture; the tab browsers
    // 1..20 are loaded by LoadTabBrowsers.
    WebBrowser1->setTabStop(false);
    // The start page loads before the first layout pass places the browser: at this size its
    // moving line is measured across a page of a window's width, not a sliver, and stays in
    // sight until the layout gives the page its own width.
    WebBrowser1->Move(0, 1200, 12000, 6000);
    WebBrowser2->setVisible(false);
    WebBrowser8->setVisible(false);
    WebBrowser9.Load(0);
    WebBrowser9(0).setVisible(false);

    // ---- buttons of the picture and square modes (placed by the layout)
    const struct {
        forms::CommandButton* b;
        const char* caption;
    } buttons[] = {
        {&*Command1, "Back"},         {&*Command2, "Forward"},   {&*Command3, "Go"},
        {&*Command4, "Exit"},         {&*Command5, "Home"},      {&*Command6, "Refresh"},
        {&*Command7, "Stop"},         {&*Command8, "Favorites"}, {&*Command11, "SplScreen"},
        {&*Command12, "Full Screen"}, {&*Command13, "Print"},    {&*Command14, "Print"},
    };
    for (const auto& b : buttons) {
        b.b->setCaption(QString::fromLatin1(b.caption));
        b.b->setVisible(false);
        b.b->setTabStop(false);
    }
    Command4->Click.connect([this] { ExitBrowser(); });

    // ---- boxes and lists
    Combo1->setTabStop(false);
    for (int i = 0; i <= 2; ++i) {
        Combo2.Load(i);
        Combo2(i).setTabStop(false);
        Combo2(i).setVisible(false);
        List1.Load(i);
        List1(i).setVisible(false);
    }
    List1(0).Move(0, 0, 5175, 1785);
    Text1.Load(0);
    Text1(0).setVisible(false);
    for (int i = 0; i <= 11; ++i) {
        Check1.Load(i);
        Check1(i).setVisible(false);
    }
    // The status boxes stand in the location bar's row, 310 twips high at the window's foot: at
    // the platform's default height of a box their foot was cut by the window's bottom edge.
    for (int i = 0; i <= 11; ++i)
        Check1(i).setHeight(kStatusBoxHeight);
    Check1(9).setWidth(3000);

    // ---- labels
    Label1->setCaption(QStringLiteral("Address"));
    Label1->setBackStyle(0);
    // The address box's caption, indented with blanks in bold ("   Addr"): one line, never
    // broken at its leading blanks onto a second line the box's height hides.
    Label1->setOneLine(true);
    Label2->setHeight(310);
    // The location line shows an address or a status on one line, cut at the zoom box: a long
    // text with blanks wrapped onto a second line the line's height hides.
    Label2->setOneLine(true);
    Label2->setVisible(false);
    for (int i = 0; i <= 10; ++i) {
        Label3.Load(i);
        Label3(i).setVisible(false);
    }
    for (int i = 0; i <= 4; ++i) {
        Label5.Load(i);
        Label5(i).setVisible(false);
    }
    Label6->setVisible(false);
    for (int i = 0; i <= 12; ++i) {
        Label7.Load(i);
        Label7(i).setVisible(false);
    }

    // ---- picture boxes and images (hidden until a button mode shows them)
    for (int i = 0; i <= 1; ++i) {
        Picture1.Load(i);
        Picture1(i).setVisible(false);
        Picture3.Load(i);
        Picture3(i).setVisible(false);
    }
    Picture5->setVisible(false);
    for (int i = 0; i <= 15; ++i) {
        Picture6.Load(i);
        Picture6(i).setVisible(false);
    }
    picClock->setVisible(false);
    for (forms::Image* im : {&*Image1, &*Image2, &*Image3, &*Image19})
        im->setVisible(false);
    auto loadImages = [](forms::ControlArray<forms::Image>& a, int last) {
        for (int i = 0; i <= last; ++i) {
            a.Load(i);
            a(i).setVisible(false);
        }
    };
    loadImages(imgdef, 23);
    loadImages(img1, 23);
    loadImages(ipic1, 10);
    loadImages(ipic2, 19);
    loadImages(ipic3, 2);

    // ---- timers
    Timer1->setInterval(300);
    Timer2.Load(0);
    Timer2.Load(1);
    Timer2(0).setInterval(5000);
    Timer2(1).setInterval(10);
    Timer2(1).setEnabled(false);
    Timer3->setInterval(0);
    Timer4->setInterval(75);
    Timer4->Tick.connect([this] { RunUiLoopTick(); });
    // With nothing pending and nothing going on the loop rests, and wakes at the next activity.
    PaceUiLoop(*this);
    Timer6->setInterval(0);
    Timer7->setInterval(0);
    Timer10->setInterval(0);

    // ---- tab strips, trees, image lists, progress bars, frames, lines
    for (int i = 0; i <= 1; ++i) {
        TabStrip1.Load(i);
        TabStrip1(i).setTabStop(false);
        TreeView1.Load(i);
        TreeView1(i).setTabStop(false);
        TreeView1(i).setVisible(false);
        Frame1.Load(i);
        Frame1(i).setVisible(false);
    }
    TabStrip1(1).setVisible(false);
    forms::PropertyBag defaults;
    for (int i = 0; i <= 1; ++i) {
        McToolBar1.Load(i);
        McToolBar1(i).loadProperties(&defaults);
        McToolBar1(i).setVisible(false);
    }
    // Every XP-style button of every bar exists from the start; the bars place and show them.
    for (int i = 0; i <= 123; ++i) {
        ucButton1.Load(i);
        ucButton1(i).loadProperties(&defaults);
        ucButton1(i).setVisible(false);
    }
    for (int i = 0; i <= 3; ++i) {
        ImageList2.Load(i);
        Line2.Load(i);
        Line2(i).setVisible(false);
    }
    for (int i = 0; i <= 5; ++i) {
        ProgressBar1.Load(i);
        ProgressBar1(i).setVisible(false);
    }

    designToolbars();

    // ---- menus
    auto top = [](forms::Menu& m, const char* caption) {
        m.setParentMenu(nullptr);
        m.setCaption(QString::fromUtf8(caption));
    };
    auto item = [](forms::Menu& m, forms::Menu& parent, const char* caption) {
        m.setParentMenu(&parent);
        m.setCaption(QString::fromUtf8(caption));
    };
    auto itemAt = [](forms::ControlArray<forms::Menu>& a, int i, forms::Menu& parent,
                     const char* caption) {
        a.Load(i);
        a(i).setParentMenu(&parent);
        a(i).setCaption(QString::fromUtf8(caption));
    };
    top(*mnufile, "&File");
    top(*mnuview, "&View");
    top(*mnubuttons, "&Buttons");
    top(*mnucolor, "&Colors");
    top(*mnuoptions, "&Options");
    top(*mnuAutoBrowse, "&AutoBrowse");
    top(*mnuautorefresh, "Auto&Refresh");
    top(*mnuhome, "&Home");
    top(*mnuprofileshd, "&Profiles");
    top(*mnuhist, "&History");

    item(*mnuopen, *mnufile, "Open &New Browser Window");
    itemAt(mnuopeu, 0, *mnufile, "Ope&n URL (Enter Web Address)");
    itemAt(mnuopeu, 1, *mnufile, "Open Link");
    mnuopeu(1).setVisible(false);
    // The Browser menu's items: the menu bar's design makes that menu and moves them into it.
    itemAt(mnuwoff, 0, *mnufile, "Work Offline");
    itemAt(mnuwoff, 1, *mnufile, "Browser To System Tray Always When Minimized");
    itemAt(mnuwoff, 2, *mnufile, "-");
    itemAt(mnuwoff, 3, *mnufile, "Close And Save Current Session(s) For Next Browser Startup");

    itemAt(mnuatop, 1, *mnuview, "Set Zoom");
    itemAt(mnuatop, 4, *mnuview, "Turn Clock On/Off (Toolbar mode only)");
    itemAt(mnuatop, 13, *mnuview, "Tile Web Browsers Vertically");
    itemAt(mnuatop, 14, *mnuview, "Tile Web Browsers Horizontally");
    itemAt(mnuatop, 15, *mnuview, "Tile Web Browsers Normal");
    itemAt(mnuatop, 17, *mnuview, "&Always On Top");
    itemAt(mnuatop, 19, *mnuview, "List Keyboard Shortcuts");
    itemAt(mnufind, 0, *mnuview, "&Find (On This Web Page)");
    itemAt(mnutbars, 0, *mnuview, "&Title Bar");
    itemAt(mnutbars, 1, *mnuview, "Menu Bar");
    itemAt(mnutbars, 2, *mnuview, "Toolbar on Right");
    itemAt(mnutbars, 3, *mnuview, "Web Tabs Bar");
    mnutbars(0).setChecked(true);
    mnutbars(1).setChecked(true);
    item(*mnutabs, *mnuview, "Turn On/Off &Web Tabs (This will alternate On,Top,Right,Bottom,Off)");
    item(*mnu2b, *mnuview, "2 Browsers On/Off - &Split Screen Mode(Top and Bottom)");
    itemAt(mnusearch, 0, *mnuview, "2 Browsers On/Off - S&plit Screen Mode(Uses Favorites Area)");
    item(*mnuhide, *mnuview, "Hide Toolbars When FullScreen");
    item(*mnufull2, *mnuview, "Title Bar/&Menubar Off When FullScreen On");
    item(*mnutbar, *mnuview, "Turn On/Off &Text On Sliding Toolbar On Right");
    item(*mnuframe, *mnuview, "Thin Frame On/Off");
    item(*mnuthfrm, *mnuview, "Thin Frame");
    item(*mnuthin, *mnuview, "Thin Bars");
    mnuthfrm->setVisible(false);
    mnuthin->setVisible(false);
    itemAt(mnubackr, 0, *mnuview, "Remove Background Wa&llpaper");
    itemAt(mnubackr, 1, *mnuview, "-");
    itemAt(mnubackr, 2, *mnuview, "Favorites Tabs Icons Only");
    itemAt(mnubackr, 3, *mnuview, "Favorites Tabs FlatButton Style");
    itemAt(mnubackr, 4, *mnuview, "Use Old Web Tabs Style");
    itemAt(mnubackr, 5, *mnuview, "Use Old Favorites Tabs Style");
    itemAt(mnubackr, 6, *mnuview, "Web Tabs Pressed Color is Hover Color");

    item(*mnubut, *mnubuttons, "&Image Buttons");
    item(*mnusquare, *mnubuttons, "S&quare Buttons");
    item(*mnutool1, *mnubuttons, "&Toolbars");
    item(*mnutflat, *mnubuttons, "Toolbars &Flat/Standard ");
    item(*mnubprs, *mnubuttons, "Toolbar Buttons Stay Pressed When Funct&ion On");
    item(*mnuxp2, *mnubuttons, "Turn On/Off XP Style-&2 Toolbars");

    item(*mnurand, *mnucolor,
         "Generate Random Windows System Colors (Temporary only while Browser active)");
    itemAt(mnurand1, 0, *mnucolor,
           "Turn Off Windows System Colors (Use Default Windows System Colors)");

    item(*mnus1, *mnuoptions, "Stop New or &Popup Windows Always");
    itemAt(mnus2, 0, *mnuoptions, "Stop &New or Popup Windows When AutoRefresh or AutoBrowse On");
    itemAt(mnus2, 1, *mnuoptions, "-");
    itemAt(mnus2, 2, *mnuoptions, "Always Open Favorites In A New Tab");
    itemAt(mnus2, 3, *mnuoptions, "Always Open AddressBar In A New Tab");
    itemAt(mnus2, 4, *mnuoptions, "Always Open Search In A New Tab");
    itemAt(mnus2, 5, *mnuoptions, "Web Sites Requesting New Window Opens Popup Browser(Faster)");
    itemAt(mnus2, 6, *mnuoptions, "Always Open Pop-up's and New Windows In A New Tab");
    itemAt(mnus2, 7, *mnuoptions, "Always Open New Tabs Next To Current Tab");
    itemAt(mnus2, 8, *mnuoptions,
           "If Open Pop-up's and New Windows In Tabs - Open Tab Next To Current Tab");
    itemAt(mnus2, 9, *mnuoptions, "-");
    itemAt(mnusnd, 0, *mnuoptions, "Turn Browser &Sounds Off/On");
    itemAt(mnusnd, 1, *mnuoptions, "Setting Zoom Applies To All Tabs");
    itemAt(mnusnd, 2, *mnuoptions, "Turn Off Popup Auto Resizing Detection");
    itemAt(mnusnd, 3, *mnuoptions, "Alternate Favorites Folder Icon");
    itemAt(mnusnd, 4, *mnuoptions, "Favorites Area Folder Names Bold Off/On");
    item(*mnuscrsav, *mnuoptions, "Disable/Enable S&ystem Screen Saver");

    item(*mnuauto, *mnuAutoBrowse, "&Turn On/Off Auto Browse (Web1 Only)");
    item(*mnuaswitch, *mnuAutoBrowse, "Turn On/Off Auto Web &Switch");
    item(*mnuautoref, *mnuautorefresh, "&Turn On/Off Auto Refresh For Current Web Tab");
    item(*mnuautoref1, *mnuautorefresh, "Turn On/Off Auto Refresh For &All Web Tabs");
    item(*mnuhom, *mnuhome, "Make Current Web Page Your &Home Page (For currently viewed Web Tab)");
    item(*mnuhom1, *mnuhome, "&Set Home Page Back To Nothing (For currently viewed Web Tab)");
    item(*mnuswitch, *mnuprofileshd, "&Switch User Profile");
    item(*mnuprofiles, *mnuprofileshd, "&Create or Update User Profiles");
    item(*mnushist, *mnuhist, "&Show History (Set WebSite Blocking)");
    item(*mnusthist, *mnuhist, "Stop &Logging To History/Stop WebSite Blocking");

    designLayoutControls(*this);
    DesignAutoBrowseControls(*this);
    wireCoreEvents();
    WireDesktopEvents(*this);
    wireBrowsingEvents();
    WireProfileMenus(*this);
    WireAutoBrowseEvents(*this);
    DesignFavorites(*this);
    DesignColours(*this);
    designWindowControls();
    wireWindowEvents();
    DesignToolbarMenus(*this);
    ShowMenuShortcutKeys(*this);
}

namespace {

// One button of a toolbar as designed: key, style, image key and tooltip (all optional).
struct ButtonDesign {
    const char* key = "";
    int style = forms::tbrDefault;
    const char* image = "";
    const char* tip = "";
};

void designToolbar(forms::Toolbar& bar, std::initializer_list<ButtonDesign> buttons)
{
    bar.setVisible(false);
    bar.setTabStop(false);
    bar.Move(0, 0, 12000, 390);
    for (const ButtonDesign& d : buttons) {
        const QString image = QString::fromLatin1(d.image);
        forms::ToolbarButton& b =
            bar.Buttons().Add(0, QString::fromLatin1(d.key), QString(), d.style,
                              image.isEmpty() ? QVariant() : QVariant(image));
        if (*d.tip)
            b.setToolTipText(QString::fromLatin1(d.tip));
    }
}

} // namespace

void frmBrowse::designToolbars()
{
    using forms::tbrCheck;
    using forms::tbrDropdown;
    using forms::tbrPlaceholder;
    using forms::tbrSeparator;

    // The second browser's toolbar (and a popup window's only one). Button 4 drops down the
    // window's functions, 5 and 6 stay pressed while their function is on, 7 is the place of the
    // address box; a popup window's layout appends print, file open and hide-toolbar as 10-12.
    designToolbar(*Toolbar5,
                  {{"addf"},
                   {"back", forms::tbrDefault, "", "GoBack"},
                   {"forw", forms::tbrDefault, "", "GoFoward"},
                   {"stop", tbrDropdown, "", "Stop Loading Current Page(Shift=Resizable On/Off)"},
                   {"ref", tbrCheck, "", "Reload Web Page(Shift=AutoRef,Alt=AutoBrs)"},
                   {"home", tbrCheck, "", "Always On Top On/Off(Shift=ScrollBars On/Off)"},
                   {"", tbrPlaceholder},
                   {"go", forms::tbrDefault, "", "Go To Address(Alt=NoAlterAddress)"},
                   {"", tbrSeparator}});
    designToolbar(*Toolbar6, {});
    designToolbar(*Toolbar7, {{}, {}});
    // The address toolbar (the box sits over button 1, Go drops down where to open) and the
    // search toolbar (its button 2 becomes a drop-down at the window's first load).
    for (int i = 0; i <= 1; ++i)
        Toolbar8.Load(i);
    designToolbar(Toolbar8(0), {{"", tbrPlaceholder}, {"go", tbrDropdown}, {"search"}});
    designToolbar(Toolbar8(1), {{"", tbrPlaceholder}, {"search"}});
    // The bars of toolbar mode and the band bar that holds them.
    DesignToolbarBands(*this);
    // Their pictures and the icon-size menu items.
    DesignToolbarIcons(*this);
}

void frmBrowse::wireCoreEvents()
{
    KeyPress.connect([](int&) {});
    // The address and search toolbars run the address bar's commands.
    for (int i = 0; i <= 1; ++i) {
        Toolbar8(i).ButtonClick.connect(
            [this, i](forms::ToolbarButton& b) { Toolbar8_ButtonClick(i, b.Key()); });
        Toolbar8(i).ButtonMenuClick.connect(
            [this, i](forms::ButtonMenu& m) { Toolbar8_ButtonMenuClick(i, m.Index()); });
    }
}

} // namespace tavrin
