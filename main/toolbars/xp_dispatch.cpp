// The XP-style buttons, the Kids picture buttons and the XP panes: which command each runs.
// Most XP buttons are twins of classic toolbar buttons and run that button's command through
// the classic dispatchers, so a command is written once; the rest are listed here.

#include "main/toolbars/xp_dispatch.h"
#include "main/toolbars/picture_panel.h"

#include "main/autobrowse/auto_browse.h"
#include "main/colours/colour_schemes.h"
#include "main/colours/colours_members.h"
#include "main/colours/frm_browse13.h"
#include "main/core/frm_browse.h"
#include "main/core/redraw_lock.h"
#include "main/core/session.h"
#include "main/core/window_idioms.h"
#include "main/desktop/options.h"
#include "main/desktop/page_commands.h"
#include "main/desktop/status_flags.h"
#include "main/favorites/favorites_pages.h"
#include "main/layout/main_window_layout.h"
#include "main/profiles/profile_switch.h"
#include "main/toolbars/bar_visibility.h"
#include "main/toolbars/toolbar_commands.h"
#include "main/toolbars/toolbar_mouse.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/constants.h"
#include "platform/win/window_calls.h"

#include <cmath>

namespace tavrin {

namespace {

// The classic bar whose dispatcher runs an XP twin's command.
enum class Bar { Navigation, User, Style };

// One row of the table below: a ucButton1 index, the classic bar whose dispatcher takes over, and
// the key handed to it. Several buttons may share a key (28 and 108 both run "back"), but an index
// stands in the table once. RunXPButtonCommand tests the ranges 49 to 68, the history buttons and
// the arrows first, so a row with one of those indexes would never be reached.
struct Twin {
    int index;
    Bar bar;
    const char* key;
};

// XP buttons that run exactly the command of a classic toolbar key.
constexpr Twin kTwins[] = {
    {28, Bar::Navigation, "back"},
    {108, Bar::Navigation, "back"},
    {30, Bar::Navigation, "forward"},
    {109, Bar::Navigation, "forward"},
    {33, Bar::Navigation, "refresh"},
    {106, Bar::Navigation, "refresh"},
    {111, Bar::Navigation, "refresh"},
    {35, Bar::Navigation, "fullscreen"},
    {7, Bar::Navigation, "fullscreen"},
    {36, Bar::Navigation, "print"},
    {8, Bar::Navigation, "print"},
    {37, Bar::Navigation, "favorites"},
    {9, Bar::Navigation, "favorites"},
    {38, Bar::Navigation, "size"},
    {10, Bar::Navigation, "size"},
    {39, Bar::Navigation, "split"},
    {11, Bar::Navigation, "split"},
    {40, Bar::Navigation, "email"},
    {12, Bar::Navigation, "email"},
    {41, Bar::Navigation, "search"},
    {13, Bar::Navigation, "search"},
    {42, Bar::Navigation, "history"},
    {14, Bar::Navigation, "history"},
    {43, Bar::Navigation, "find"},
    {0, Bar::Navigation, "find"},
    {44, Bar::Navigation, "webtb"},
    {1, Bar::Navigation, "webtb"},
    {45, Bar::Navigation, "websw"},
    {3, Bar::Navigation, "websw"},
    {46, Bar::Navigation, "webfav"},
    {4, Bar::Navigation, "webfav"},
    {2, Bar::Navigation, "newtab"},
    {73, Bar::Navigation, "newtab"},
    {88, Bar::Navigation, "newtab"},
    {21, Bar::User, "newuser"},
    {22, Bar::User, "spop"},
    {23, Bar::User, "menu"},
    {24, Bar::User, "autor"},
    {25, Bar::User, "autob"},
    {26, Bar::User, "autow"},
    {15, Bar::Style, "style"},
    {16, Bar::Style, "borders"},
    {17, Bar::Style, "frame"},
    {18, Bar::Style, "toolrgt"},
    {19, Bar::Style, "scrnsave"},
    {20, Bar::Style, "prtprev"},
};

// Searches the table from the top and returns a pointer into it, so nothing is to be freed. Null
// means the button has no classic twin, and RunXPButtonCommand then hands it to runOwnCommand.
const Twin* twinOf(int index)
{
    for (const Twin& t : kTwins)
        if (t.index == index)
            return &t;
    return nullptr;
}

// Passes the key to the dispatcher of the twin's bar while shft still holds the modifier from the
// mouse-up; RunXPButtonCommand clears it only after this returns.
void runTwin(frmBrowse& f, const Twin& t)
{
    const QString key = QString::fromLatin1(t.key);
    switch (t.bar) {
    case Bar::Navigation:
        RunNavigationBarCommand(f, key);
        break;
    case Bar::User:
        RunUserBarCommand(f, key);
        break;
    case Bar::Style:
        // The style bar takes Shift or Ctrl only; an XP button takes Alt for the same.
        if (is(f.shft, "xx"))
            f.shft = QStringLiteral("x");
        RunStyleBarCommand(f, key);
        break;
    }
}

// The request code of a drop-down arrow; "" for a button that is no arrow.
QString requestOf(int index)
{
    // RunXPButtonCommand stores the code in ddown. An empty result is how it tells that a button
    // is no arrow, so a new arrow needs a code that is not empty.
    switch (index) {
    case 74:
        return QStringLiteral("gg");
    case 75:
        return QStringLiteral("ar");
    case 76:
        return QStringLiteral("ab");
    case 77:
        return QStringLiteral("lb");
    case 78:
        return QStringLiteral("fs");
    case 80:
        return QStringLiteral("fs1");
    case 79:
        return QStringLiteral("fv");
    case 81:
        return QStringLiteral("fv1");
    case 82:
        return QStringLiteral("rs");
    case 83:
        return QStringLiteral("ff");
    case 85:
        return QStringLiteral("ss");
    default:
        return {};
    }
}

// The tiling buttons: a second press of the same tiling goes back to normal.
void tileBrowsers(frmBrowse& f, const char* mode)
{
    // With verthorz at "h", button 84 passes "v": the modes differ, so "v" is stored first and the
    // layout pass runs after it. Pressing 84 again finds "v" already there and calls TileNormal
    // instead.
    if (!is(f.verthorz, mode)) {
        f.verthorz = QString::fromLatin1(mode);
        step([&] { LayoutMainWindow(f); });
    } else {
        step([&] { TileNormal(f); });
    }
    // Both branches come through here, so the button states are brought up to date after tiling
    // and after going back to normal alike.
    step([&] { SyncXPButtonStates(f); });
    // The tile buttons sit on the tab bar and show which tiling is on.
    step([&] { f.ArrangeTabBarButtons(); });
}

// Picks one of four colour commands by the code TakeXPButtonModifiers left for button 27: Ctrl
// gives "xxx", Alt "xx", Shift "x". With no modifier, or with several held together, shft is empty
// and the random system colours run.
void colourButton(frmBrowse& f)
{
    PlayCommandClick(f);
    if (is(f.shft, "xxx")) {
        step([&] { f.colours().mnudef->Click.raise(); });
    } else if (is(f.shft, "xx")) {
        // Random XP toolbar colours: the colour-set form makes them and closes again.
        step([&] { OpenToolbarColorSets(f.session, true); });
    } else if (is(f.shft, "x")) {
        step([&] { SystemColorsOff(f); });
    } else {
        step([&] { RandomSystemColors(f); });
    }
}

// Opens the address behind a Links bar button. The index must be 90 to 104, which the caller
// checks, because the subtraction below goes straight into a 16-element array.
void openLink(frmBrowse& f, int index)
{
    // Button 90 gives slot 1 and button 104 gives slot 15; slot 0 of LinkUrls is not used.
    const int n = index - 89;
    const QString url = toolbarState(f).LinkUrls[std::size_t(n)];
    // An empty slot (or the "No Links Defined" placeholder) has nowhere to go.
    if (url.trimmed().isEmpty())
        return;
    PlayCommandClick(f);
    // With this menu item checked, a tab command runs before the link is opened. It has to come
    // before the reads of websw below, so that the link goes to whichever tab is current once the
    // command is done.
    if (checked(f.mnus2, 3)) {
        f.opensw = QStringLiteral("x");
        step([&] { f.AddRemoveWebTab(0); });
    }
    // The link starts the tab afresh: its first page of this navigation is the link's.
    f.tabnavurl(f.websw).clear();
    // Tab 1 has its own control, WebBrowser1; the other tabs are reached through the WebBrowser9
    // array by their tab number.
    step([&] {
        browser::WebBrowser* b = f.websw == 1 ? &*f.WebBrowser1 : &f.WebBrowser9(f.websw);
        b->Navigate(url);
    });
}

// Turns the modifier into the flags GoToAddress runs with: Alt ("xx" from an XP button) sets
// checksw to "z", while Shift or Ctrl changes shft from "x" to "a". Both flags are cleared by the
// end steps of RunXPButtonCommand, after the address has been opened.
void goButton(frmBrowse& f)
{
    if (is(f.shft, "r") || is(f.shft, "xx"))
        f.checksw = QStringLiteral("z");
    else if (is(f.shft, "x"))
        f.shft = QStringLiteral("a");
    if (is(f.cbosw, "x"))
        f.setfocsw = QStringLiteral("setit");
    step([&] { f.GoToAddress(); });
}

// Runs the command of a button that is no twin and no request; false when the command ends
// the dispatch itself (the end steps are skipped).
bool runOwnCommand(frmBrowse& f, int index)
{
    // Buttons that share a command are grouped, such as the three stop buttons 32, 105 and 110.
    // The order of the cases does not matter, but the ranges after the switch are reached only by
    // an index that has no case here.
    switch (index) {
    case 32:
    case 105:
    case 110:
        // Alt makes the stop button switch the redraw-lock suppression instead of stopping the
        // page. As false skips the end steps, shft has to be cleared here, or the Alt would still
        // be in force for a later command.
        if (is(f.shft, "xx")) {
            toggleRedrawLockSuppression(f);
            f.shft.clear();
            return false;
        }
        step([&] { f.StopCurrentTab(); });
        return true;
    case 34:
    case 107:
    case 112:
        if (ClickModified(f))
            step([&] { f.ToggleScrollBars(QString()); });
        else
            step([&] { f.GoHome(); });
        return true;
    case 47:
    case 72:
        // False keeps RunXPButtonCommand from writing to the window's flags after the exit command
        // has run.
        step([&] { f.ExitBrowser(); });
        return false;
    case 89:
        // The tab command is given "x" here whatever key was held, so this button acts the same
        // with and without a modifier.
        f.shft = QStringLiteral("x");
        step([&] { f.AddRemoveWebTab(0); });
        f.shft.clear();
        return true;
    case 87:
        step([&] { f.HighlightSearchWords(); });
        return true;
    case 5:
        // Button 5 raises one of two menu commands, and a modified click takes mnucoolr. Button 6
        // below runs mnucoolr with or without a modifier.
        PlayCommandClick(f);
        step([&] {
            (ClickModified(f) ? toolbarState(f).mnucoolr : toolbarState(f).mnucools)->Click.raise();
        });
        return true;
    case 6:
        PlayCommandClick(f);
        step([&] { toolbarState(f).mnucoolr->Click.raise(); });
        return true;
    case 27:
        colourButton(f);
        return true;
    case 48:
        goButton(f);
        return true;
    case 71:
        if (is(f.shft, "x"))
            f.launchsw = QStringLiteral("z");
        step([&] { f.DoWebSearch(); });
        return true;
    case 84:
        tileBrowsers(f, "v");
        return true;
    case 86:
        tileBrowsers(f, "h");
        return true;
    default:
        break;
    }
    // Link buttons are a range and not cases because the slot is worked out from the index; this
    // test also keeps openLink inside its array.
    if (index >= 90 && index <= 104) {
        openLink(f, index);
        return true;
    }
    if (index >= 113 && index <= 123)
        step([&] { ClickStatusFlag(f, StatusFlagOfBadge(index)); });
    // An index that matches nothing ends here too: no command runs, but the caller still clears
    // shft and checksw.
    return true;
}

// Gives the command key for the buttons 64 to 68. The caller sends the first three keys to
// FavoritesSliderCommand and the last two to FavoritesToolbarCommand, so a new button needs a
// place on the right side of that split as well as a key here.
QString sliderKey(int index)
{
    switch (index) {
    case 64:
        return QStringLiteral("switch");
    case 65:
        return QStringLiteral("direction");
    case 66:
        return QStringLiteral("favo");
    case 67:
        return QStringLiteral("expf");
    case 68:
        return QStringLiteral("favsrch");
    default:
        return {};
    }
}

// The list is shown over everything, coloured as the window's lists are, without a tooltip.
void showList(frmBrowse& f, forms::ListBox& list)
{
    // Each step stands alone, so a failure to show the list does not keep the tooltip from being
    // cleared.
    f.ColorDropDownList();
    step([&] { list.setVisible(true); });
    step([&] { list.setToolTipText(QString()); });
}

// Gives the mouse position in pixels, measured from the top left corner of the window's client
// area. Callers that place controls have to convert it to twips first.
win::POINT pointerInWindow(frmBrowse& f)
{
    win::POINT pt{};
    win::GetCursorPos(&pt);
    win::ScreenToClient(f.hWnd(), &pt);
    return pt;
}

// The second set of picture buttons, by the first set's number.
constexpr int kSecondSet[] = {10, 11, 12, 13, 14, 8, 9, 2, 3, 5, 15};

} // namespace

// Fills the shared list List1(0) with the popup window's commands and opens it at the pointer.
// RunXPButtonCommand calls it for button 74 when offsw is "x"; the "y" left in ddown tells this
// use of the list from the history list, which leaves "x".
void OpenPopupWindowMenuList(frmBrowse& f)
{
    static const char* const entries[] = {"   AutoRefresh On/Off",
                                          "   AutoBrowse On/Off",
                                          "   Select/Start AutoBrowse List",
                                          "   TitleBar On/Off",
                                          "   ToolBar On/Off",
                                          "   StatusBar On/Off",
                                          "   All Bars On/Off",
                                          "   ScrollBars On/Off",
                                          "   Resizable On/Off",
                                          "   Save as BrowserInBrowser (BIB)",
                                          "   Find (On This Web Page)",
                                          "   Print Web Page",
                                          "   Turn On/Off Stop Popup's"};
    forms::ListBox& list = f.List1(0);
    // holdsw is "x" while the list is refilled and then gets its earlier value back. It is not
    // simply cleared, so a caller that had set it finds it unchanged, and as the filling runs
    // inside a step, the value is put back even when that fails.
    const QString keep = f.holdsw;
    f.holdsw = QStringLiteral("x");
    step([&] {
        list.Clear();
        for (int i = 0; i < 13; ++i) {
            list.AddItem(QString::fromLatin1(entries[i]));
            list.setItemData(list.NewIndex(), i);
        }
    });
    f.holdsw = keep;
    constexpr double size = 2800;
    // Pixels become twips at 15 each. With the pointer at 400 pixels, left is 6000; in a window
    // 8000 wide, 6000 + 2800 passes the right edge, so the list moves to 0. A pointer at 100
    // pixels down gives a top of 1500 + 150 = 1650, just below it.
    const win::POINT pt = pointerInWindow(f);
    double left = pt.x * 15.0;
    if (left + size > f.Width())
        left = 0;
    const double top = pt.y * 15.0 + 150;
    step([&] { list.Move(left, top, size, size); });
    showList(f, list);
    step([&] { list.SetFocus(); });
    f.ddown = QStringLiteral("y");
    step([&] { list.ZOrder(0); });
}

// Shows the back or forward history in List1(0), the list the popup window's menu also uses. The
// texts come from the drop-down menus of the classic toolbar's buttons 1 and 2, so the XP buttons
// keep no history of their own. Index 29 means back; any other index counts as forward.
void OpenHistoryList(frmBrowse& f, int index)
{
    const int which = index == 29 ? 1 : 2;
    forms::ListBox& list = f.List1(0);
    const QString keep = f.holdsw;
    f.holdsw = QStringLiteral("x");
    // The outer step covers the list and the classic button, the inner one a single row: a menu
    // entry that fails leaves out its own row, and the loop goes on with the next.
    step([&] {
        list.Clear();
        forms::ToolbarButton& button = f.Toolbar2->Buttons(which);
        for (int i = 1; i <= 9; ++i)
            step([&] { list.AddItem(QStringLiteral("   ") + button.ButtonMenus(i).Text()); });
    });
    f.holdsw = keep;
    constexpr double width = 5350, height = 1985;
    // Position and size are set by one Move at the end of this step. If a measurement before it
    // fails, the list stays where it was but is still shown below.
    step([&] {
        forms::PictureBox& pane = f.Picture6(4);
        const double buttonLeft = f.ucButton1(index).Left();
        const double buttonHeight = f.ucButton1(index).Height();
        // The pane lies inside the cool bar, so both tops are added. With barTop 7000, a button
        // 400 high and a window 9000 high, 7000 + 400 + 1985 + 300 = 9685 does not fit, and the
        // list opens at 7000 - 1985 = 5015. In a window 10000 high it opens at 7435. Full screen
        // ignores the bar and uses the address box.
        const double barTop = pane.Top() + f.CoolBar1->Top();
        double top = 0;
        if (is(f.fullscr, "x"))
            top = f.Combo1->Top() + f.Combo1->Height() + 10;
        else if (barTop + buttonHeight + height + 300 > f.Height())
            top = barTop - height; // no room below the bar: the list opens above it
        else
            top = barTop + buttonHeight + 35;
        list.Move(pane.Left() + buttonLeft, top, width, height);
    });
    showList(f, list);
    f.ddown = QStringLiteral("x");
    // ddown says that a history list is open, and ddmenu says which one; the two have to be set
    // together.
    toolbarState(f).ddmenu = which;
    step([&] { list.ZOrder(0); });
}

// Runs a click on an XP button. The tests go from special to general: the suppressed click, the
// two fixed ranges, the history buttons, the arrows, the classic twins, then the button's own
// command. The modifier comes from TakeXPButtonModifiers in shft and must last until the command
// has read it.
void RunXPButtonCommand(frmBrowse& f, int index)
{
    // Open edits are ended and the focus goes to the page before the click is looked at, so this
    // happens for a suppressed click too.
    step([&] { f.EndAddressBoxEdit(); });
    step([&] { f.EndCombo2Edit(0); });
    step([&] { f.FocusCurrentBrowser(); });
    ToolbarState& s = toolbarState(f);
    // The flag holds for one click: it is cleared as it is used, so the next click runs its
    // command again.
    if (is(s.bypasssw, "x")) {
        s.bypasssw.clear();
        return;
    }
    if (index >= 49 && index <= 63) {
        step([&] { f.PopupToolbarButton(index); });
        f.shft.clear();
        return;
    }
    if (index >= 64 && index <= 68) {
        const QString key = sliderKey(index);
        if (index <= 66)
            step([&] { FavoritesSliderCommand(f, key); });
        else
            step([&] { FavoritesToolbarCommand(f, key); });
        f.shft.clear();
        return;
    }
    // This has to come before requestOf, which would answer "gg" for 74 and leave the popup window
    // without its own command list.
    if (index == 74 && is(f.offsw, "x")) {
        OpenPopupWindowMenuList(f);
        return;
    }
    bool endSteps = true;
    if (index == 29 || index == 31) {
        OpenHistoryList(f, index);
    } else if (const QString request = requestOf(index); !request.isEmpty()) {
        // An arrow opens nothing here: its code is left in ddown and the dispatch ends, with shft
        // and checksw kept as they are.
        f.ddown = request;
        return;
    } else if (const Twin* t = twinOf(index)) {
        runTwin(f, *t);
        endSteps = !(is(t->key, "exit"));
    } else {
        endSteps = runOwnCommand(f, index);
    }
    // Modifier and check flag count for one click. They are cleared after the command and not
    // before, as goButton and the dispatchers work with them.
    if (endSteps) {
        f.shft.clear();
        f.checksw.clear();
    }
}

// Turns the mouse-up on an XP button into the shft code its click will read, or answers a right
// click with a menu. The modifier tests come first, so a right click with one modifier held sets
// shft and opens no menu. They compare the whole mask: Shift and Ctrl together equal neither mask
// and fall through.
void TakeXPButtonModifiers(frmBrowse& f, int index, int button, int shift)
{
    ToolbarState& s = toolbarState(f);
    f.shft.clear();
    // Button 27 tells Ctrl from Shift. The test must stay above the general one, which would turn
    // Ctrl into "x" and leave the "xxx" branch of colourButton out of reach.
    if (index == 27 && shift == forms::vbCtrlMask) {
        f.shft = QStringLiteral("xxx");
        return;
    }
    if (shift == forms::vbAltMask) {
        f.shft = QStringLiteral("xx");
        return;
    }
    if (shift == forms::vbShiftMask || shift == forms::vbCtrlMask) {
        f.shft = QStringLiteral("x");
        return;
    }
    // Two or more modifier keys together count as none.
    if (button != forms::vbRightButton)
        return;
    if (is(f.offsw, "x")) {
        s.bypasssw = QStringLiteral("x");
        if (is(f.toffsw, "x")) {
            step([&] { ToggleBar(f, 0); });
            return;
        }
        // The popup window's own toolbar goes or comes back, and the window with it.
        double barHeight = 0;
        // The height starts at 0, so if it cannot be read the window keeps its size. With a bar of
        // 400, a window of 6000 shrinks to 5600 when the bar goes and is back at 6000 when it
        // returns.
        step([&] { barHeight = f.Toolbar5->Height(); });
        if (is(f.t5hide, "x")) {
            f.t5hide.clear();
            step([&] { f.setHeight(f.Height() + barHeight); });
        } else {
            f.t5hide = QStringLiteral("x");
            step([&] { f.setHeight(f.Height() - barHeight); });
        }
        if (f.WindowState() == forms::vbMaximized)
            step([&] { LayoutMainWindow(f); });
        return;
    }
    // A link button asks for its own menu: ddown carries the request and LinkMenuButton names the
    // button. Without this branch the right click would open the full menu.
    if (index >= 90 && index <= 104) {
        s.bypasssw = QStringLiteral("x");
        f.ddown = QStringLiteral("link");
        s.LinkMenuButton = index;
        return;
    }
    PlayCommandClick(f);
    PopupFullMenu(f);
    s.bypasssw = QStringLiteral("x");
}

// ---- picture buttons --------------------------------------------------------------------------

void RunPictureButtonCommand(frmBrowse& f, int index)
{
    // The modifier is copied and shft emptied at once, so a command started without withShft does
    // not see it. Cases that choose between two commands test the copy.
    const QString shft = f.shft;
    f.shft.clear();
    // The commands read the modifier of the mouse-up; it is used up by this click.
    auto withShft = [&](auto&& command) {
        // The command runs as a step, so a failure in it still reaches the line that empties shft
        // again.
        f.shft = shft;
        step(command);
        f.shft.clear();
    };
    switch (index) {
    case 0:
        withShft([&] { f.GoBack(); });
        break;
    case 1:
        withShft([&] { f.GoForward(); });
        break;
    case 2:
        // "bypass" comes from PictureButtonMouseUp, which has already switched the scroll bars for
        // this press; going home as well would leave the page.
        if (!is(shft, "bypass"))
            withShft([&] { f.GoHome(); });
        break;
    case 3:
        withShft([&] { f.RefreshCurrentTab(); });
        break;
    case 4:
        withShft([&] { PressSplitScreenButton(f); });
        break;
    case 5:
        withShft([&] { f.StopCurrentTab(); });
        break;
    case 6:
        if (is(shft, "x"))
            step([&] { ToggleFavoritesAreaBrowser(f, 0); });
        else
            step([&] { PressFavoritesButton(f); });
        break;
    case 7:
        step([&] { f.ExitBrowser(); });
        break;
    case 8:
        // Alt on this button arrives as "xx" and sets checksw. Shift or Ctrl arrives as "a", which
        // withShft hands on unchanged.
        if (is(shft, "xx"))
            f.checksw = QStringLiteral("z");
        withShft([&] { f.GoToAddress(); });
        break;
    case 9:
        withShft([&] { PrintCurrentPage(f); });
        break;
    case 10:
        // A picture enlarged by hovering is put back to its size before the bars and the
        // full-screen state change.
        if (!f.imgsw.isEmpty()) {
            RestoreImageButton(f);
            f.imgsw.clear();
        }
        PlayCommandClick(f);
        f.hidesw2.clear();
        if (f.fullscr.isEmpty() && is(shft, "x"))
            step([&] { HideBarsForFullScreen(f); });
        step([&] { ToggleFullScreen(f); });
        break;
    case 11:
        PlayCommandClick(f);
        step([&] { SwitchUserProfile(f); });
        break;
    case 12:
        PlayCommandClick(f);
        PopupFullMenu(f);
        break;
    case 13:
        PlayCommandClick(f);
        f.skipsound = QStringLiteral("x");
        if (is(shft, "x"))
            step([&] { ToggleAutoRefreshAll(f); });
        else
            step([&] { ToggleAutoRefresh(f); });
        break;
    case 14:
        PlayCommandClick(f);
        f.skipsound = QStringLiteral("x");
        if (is(shft, "xx")) {
            f.session.autobrowse.AutoBrowseFromButton = QStringLiteral("x");
            // Inside withShft the saved modifier is replaced by "auto" before the new window is
            // opened; withShft still serves to empty shft afterwards.
            withShft([&] {
                f.shft = QStringLiteral("auto");
                f.OpenNewBrowserWindow();
            });
        } else if (is(shft, "x")) {
            withShft([&] {
                f.shft = QStringLiteral("auto");
                f.OpenNewBrowserWindow();
            });
        } else {
            step([&] { ToggleAutoBrowse(f); });
        }
        break;
    case 15:
        step([&] { SendEmail(f); });
        break;
    default:
        break;
    }
    f.shft.clear();
}

// Translates a button number of the second set into one of the first: 0 gives 10 (full screen), 4
// gives 14 and 7 gives 2 (home). Numbers outside 0 to 10 give -1, which
// RunSecondPictureButtonCommand ignores.
int SecondPictureButtonTarget(int index)
{
    if (index < 0 || index >= int(std::size(kSecondSet)))
        return -1;
    return kSecondSet[index];
}

void RunSecondPictureButtonCommand(frmBrowse& f, int index)
{
    const int target = SecondPictureButtonTarget(index);
    if (target >= 0)
        RunPictureButtonCommand(f, target);
}

// Prepares shft for RunPictureButtonCommand. One modifier alone gives "x"; buttons 8 and 14 then
// overwrite it, because their clicks treat Alt ("xx") differently from Shift or Ctrl ("a"). A
// combination of keys matches no mask and leaves shft as it was.
void PictureButtonMouseUp(frmBrowse& f, int index, int shift)
{
    const bool ctrlOrShift = shift == forms::vbShiftMask || shift == forms::vbCtrlMask;
    if (ctrlOrShift || shift == forms::vbAltMask)
        f.shft = QStringLiteral("x");
    if (index == 2 && is(f.shft, "x")) {
        // Shift on Home switches the scroll bars instead; the click that follows stays home.
        step([&] { f.ToggleScrollBars(QString()); });
        f.shft = QStringLiteral("bypass");
    } else if (index == 8 || index == 14) {
        if (ctrlOrShift)
            f.shft = QStringLiteral("a");
        else if (shift == forms::vbAltMask)
            f.shft = QStringLiteral("xx");
    }
}

// The same for the second set, whose buttons 4 and 5 stand for 14 and 8 of the first. The numbers
// tested here must follow kSecondSet when that table changes.
void SecondPictureButtonMouseUp(frmBrowse& f, int index, int shift)
{
    const bool ctrlOrShift = shift == forms::vbShiftMask || shift == forms::vbCtrlMask;
    if (ctrlOrShift || shift == forms::vbAltMask)
        f.shft = QStringLiteral("x");
    if (index == 4 || index == 5) {
        if (ctrlOrShift)
            f.shft = QStringLiteral("a");
        else if (shift == forms::vbAltMask)
            f.shft = QStringLiteral("xx");
    }
}

// Makes the picture button under the pointer larger, one at a time. imgsw holds the number of the
// enlarged button, or is empty.
void EnlargeHoveredPictureButton(frmBrowse& f, int index)
{
    if (is(f.favsw1, "x"))
        TrackToolbarHover(f);
    if (!is(f.nobutsw, "x"))
        return;
    if (is(f.fullscr, "x") && index >= 11 && index <= 14)
        return;
    // Mouse moves keep coming while the pointer rests on one button; without this test the picture
    // would grow by another 40 with each of them.
    if (f.imgsw == QString::number(index))
        return;
    if (!f.imgsw.isEmpty()) {
        RestoreImageButton(f);
        f.imgsw.clear();
    }
    // Growing by 40 and moving 20 left and up keeps a square picture centred. A height of 480
    // becomes 520, and a left of 1000 becomes 980. The width is set from the height, so the result
    // is square.
    step([&] {
        forms::Image& im = f.imgdef(index);
        const double height = roundEven(im.Height() + 40);
        im.Move(roundEven(im.Left()) - 20, roundEven(im.Top()) - 20, height, height);
    });
    f.imgsw = QString::number(index);
}

// ---- panes ------------------------------------------------------------------------------------

void XPPaneClick(frmBrowse& f, int index)
{
    // Pane 10 acts as a Go button and pane 11 changes the search engine; a click on another pane
    // does nothing. The "r" tested here is what XPPaneMouseUp stores for Alt on pane 10.
    if (index == 10) {
        if (is(f.shft, "r"))
            f.checksw = QStringLiteral("z");
        else if (is(f.shft, "x"))
            f.shft = QStringLiteral("a");
        if (is(f.cbosw, "x"))
            f.setfocsw = QStringLiteral("setit");
        step([&] { f.GoToAddress(); });
    } else if (index == 11) {
        step([&] { f.ChangeDefaultSearchEngine(); });
    }
}

void XPPaneMouseUp(frmBrowse& f, int index, int button, int shift)
{
    f.shft.clear();
    // Must stay ahead of the next test, which treats Alt like Shift and Ctrl and would store "x".
    if (index == 10 && shift == forms::vbAltMask) {
        f.shft = QStringLiteral("r");
        return;
    }
    if (shift == forms::vbShiftMask || shift == forms::vbCtrlMask || shift == forms::vbAltMask) {
        f.shft = QStringLiteral("x");
        return;
    }
    if (is(f.offsw, "x") || button != forms::vbRightButton)
        return;
    if (index == 15) {
        ToolbarState& s = toolbarState(f);
        // A click still marked to be skipped is let through again, so this right click on the pane
        // does not swallow the next click on an XP button. LinkMenuButton 0 then asks for the menu
        // of the bar itself, not of one link.
        s.bypasssw.clear();
        f.ddown = QStringLiteral("link");
        s.LinkMenuButton = 0;
        return;
    }
    PlayCommandClick(f);
    PopupFullMenu(f);
}

void XPPaneMouseMove(frmBrowse& f, int index, int button)
{
    // Panes 8 and 9 leave out the hover handling, but the window can still be dragged by them, as
    // the drag step runs for every pane.
    if (index != 8 && index != 9)
        TrackToolbarHover(f);
    step([&] { DragWindowByBody(f, button); });
}

// Connects the XP buttons, the first picture set and the panes to the handlers above. The handlers
// keep a reference to the window, so it has to outlive these connections. The mouse-up handlers
// must be connected along with the clicks, since the clicks take their modifier from shft.
void WireXPButtonEvents(frmBrowse& f)
{
    f.ucButton1.Click.connect([&f](int Index) { RunXPButtonCommand(f, Index); });
    f.ucButton1.MouseUp.connect([&f](int Index, int Button, int Shift, float, float) {
        TakeXPButtonModifiers(f, Index, Button, Shift);
    });
    f.imgdef.Click.connect([&f](int Index) { RunPictureButtonCommand(f, Index); });
    f.imgdef.MouseUp.connect(
        [&f](int Index, int, int Shift, double, double) { PictureButtonMouseUp(f, Index, Shift); });
    f.imgdef.MouseMove.connect(
        [&f](int Index, int, int, double, double) { EnlargeHoveredPictureButton(f, Index); });
    f.Picture6.Click.connect([&f](int Index) { XPPaneClick(f, Index); });
    f.Picture6.MouseUp.connect([&f](int Index, int Button, int Shift, double, double) {
        XPPaneMouseUp(f, Index, Button, Shift);
    });
    f.Picture6.MouseMove.connect(
        [&f](int Index, int Button, int, double, double) { XPPaneMouseMove(f, Index, Button); });
}

} // namespace tavrin
