#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/forms/screen.h"

class QImage;

namespace forms {
class Control;
class DrawingSurface;
} // namespace forms

namespace shell {
enum class TrayClick;
}

namespace tavrin {

class frmBrowse;

// The main-window layout: every bar, pane and browser of a browser window for each button mode,
// full screen, split screen, tiling, the favorites area and the popup-browser window. Lengths
// are twips.

// ---- the layout pass

// The Resize event of frmBrowse, also called after anything that moves a bar. Returns at once
// while skipresize1 is "x"; only keeps its bookkeeping while skipresize is "b" or nores is "x".
// The first full pass after start-up restores the saved window size.
void LayoutMainWindow(frmBrowse& f);

// The height of the zoom box and the status boxes in the location bar's row (twips): they fit
// that row at the window's foot.
constexpr double kStatusBoxHeight = 300;

// ---- window size (QvSize.txt, QvSizePopup.txt)

// The first-start size of the main window, used on screens wider than kNarrowScreenWidth.
constexpr double kDefaultWindowWidth = 12280;
constexpr double kDefaultWindowHeight = 8860;
constexpr double kNarrowScreenWidth = 12120;
// The smallest window a size file can give; anything smaller gives the first-start size.
constexpr double kMinRestoredWidth = 4500;
constexpr double kMinRestoredHeight = 3000;

// Gives the window its saved size and position from QvSize.txt (QvSizePopup.txt first for a
// popup whose size the program keeps, popwin "x"); without a readable file, during start-up on
// screens wider than 12120 twips, the window becomes 12280 x 8860 twips, centred. The rectangle
// always ends on the visible work area with a usable size. Afterwards holdtp, holdlt, holdht
// and holdwd (outer Width) hold the window's geometry.
void RestoreWindowSize(frmBrowse& f);
// The rectangle RestoreWindowSize would give f now, were f a further, non-popup window in the
// normal state (as a new window is before its set-up); none where it would keep f's own.
std::optional<forms::ScreenRect> RestoredWindowRect(frmBrowse& f);
// Writes QvSize.txt from a normal main window that is neither split nor a further window.
void SaveWindowSize(frmBrowse& f);
// Writes the window's rectangle (brought onto the work area) to QvSize.txt or QvSizePopup.txt;
// the unload uses it too.
void WriteWindowSize(frmBrowse& f, bool popup);
// A window rectangle moved and shrunk onto the work area; a size below the smallest usable
// window becomes the first-start size.
forms::ScreenRect OnScreenWindowRect(forms::ScreenRect r);
// <data>/QvSize.txt (main windows) or <data>/QvSizePopup.txt (popup windows).
QString WindowSizeFile(const QString& dataFolder, bool popup);

// ---- Kids-mode panel

// Puts the Kids-mode panel back to its design positions (nothing in Toolbar mode).
void ResetKidsButtonPositions(frmBrowse& f);
// Stretches the Square-mode panel by the window's inner width over 12120.
void ScaleKidsButtons(frmBrowse& f);

// ---- page frame and wallpaper

void PlacePageFrame(frmBrowse& f, double TOP, double LEFT, double HEIGHT, double WIDTH);
// The thin page frame: places Frame1(0) and writes the rectangle inside it to wbtop1..wbwidth1.
void FramePageArea(frmBrowse& f, double TOP, double LEFT, double HEIGHT, double WIDTH);
void TileFormWallpaper(frmBrowse& f);
// Paints a picture over a surface from (0, 0) in steps of its tile size (twips); false, and
// nothing painted, for no picture or a tile without width or height.
bool TilePicture(forms::DrawingSurface& s, const QImage& picture, double tileW, double tileH,
                 double width, double height);
void TileMenuBarWallpaper(frmBrowse& f);
// Click of mnuframe "Thin Frame On/Off".
void ToggleThinFrame(frmBrowse& f);

// ---- tiling

struct TileRect {
    double top, left, width, height;
};
// The places of tabs 1..tabs in the grid and in the two columns.
std::vector<TileRect> GridTiles(int tabs, double TOP, double LEFT, double HEIGHT, double WIDTH);
std::vector<TileRect> ColumnTiles(int tabs, double TOP, double LEFT, double HEIGHT, double WIDTH);
void TileBrowsersVertically(frmBrowse& f, double TOP, double LEFT, double HEIGHT, double WIDTH);
void TileBrowsersHorizontally(frmBrowse& f, double TOP, double LEFT, double HEIGHT, double WIDTH);
void TileNormal(frmBrowse& f);
// Sets those of Top, Left, Width, Height that are not 0 on the browser of a tab position.
void SetTabBrowserRect(frmBrowse& f, int position, double top, double left, double width,
                       double height);

// ---- full screen

// Full screen of the window on or off.
void ToggleFullScreen(frmBrowse& f);
// The Click of Command12 "Full Screen" (and F11).
void PressFullScreenButton(frmBrowse& f);
// Flips fullscr and moves the Kids-mode panel between its full-screen and normal places; leaving
// brings back what total full screen hid.
void SetFullScreen(frmBrowse& f);
// The title-bar and menu-bar treatment of full screen: entering takes them off by the menu's
// setting, leaving puts back what the entry saved.
void SetFullScreenBars(frmBrowse& f, bool entering);
// Makes the coming entry a total full screen (web tabs, right toolbar, favorites list hidden).
void HideBarsForFullScreen(frmBrowse& f);
// Click of mnuhide.
void ToggleAutoHideToolbar(frmBrowse& f);
// Click of mnufull2: only flips the check; the next entry into full screen reads it.
void ToggleFullScreenBarsOff(frmBrowse& f);
// Compact full-screen bar: Toolbar2 with the address box and progress bar on the window.
void UseFullScreenToolbar(frmBrowse& f);
// Moves a control out of the band bar onto the window; a band that showed it lets it go.
void TakeOutOfBand(frmBrowse& f, forms::Control& c);
// Shows as many buttons of the compact bar as fit beside the progress bar's place.
void FitFullScreenToolbar(frmBrowse& f);

// ---- split screen (top and bottom)

// Click of mnu2b: splits the window into a top and a bottom window, or asks the split to end.
void ToggleSplitScreen(frmBrowse& f);
// Click of Command11 "SplScreen".
void PressSplitScreenButton(frmBrowse& f);
// The top window after its partner closed: one maximised window with its earlier bars.
void EndSplitScreen(frmBrowse& f);
// One loop tick of a split window: follows the partner's minimise, restore and height, closes
// the bottom window when asked and restores the top one. True ends the tick.
bool FollowSplitPartner(frmBrowse& f);

// ---- favorites area

// The favorites area's width at first start, and the smallest width a drag or the file gives.
constexpr double kDefaultFavoritesWidth = 3045;
constexpr double kMinFavoritesWidth = 600;

// Shows or hides the favorites area; with passsw "x" only re-lays out a shown area. Leaves the
// browsers' Left and Width in wbleft1 and wbwidth1.
void ToggleFavoritesArea(frmBrowse& f);
// The second browser in the favorites area on or off (Ctrl+F12, the area browser buttons); the
// index is always 0.
void ToggleFavoritesAreaBrowser(frmBrowse& f, int index = 0);
// <data>/QvFavWidth.txt: the favorites area's width, the same for every profile.
QString FavoritesWidthFile(const QString& dataFolder);
// newwidth and holdpos from QvFavWidth.txt (3045 and 241 without a usable file).
void LoadFavoritesWidth(frmBrowse& f);
// The splitter's mouse: press, move (the grip follows) and release (the new width is applied
// and, with the favorites list shown, saved). X in twips inside the splitter; the release also
// takes the pointer's X in the window in pixels.
void FavoritesSplitterDown(frmBrowse& f, double X);
void FavoritesSplitterMove(frmBrowse& f, double X);
void FavoritesSplitterUp(frmBrowse& f, double X, double cursorClientPixelX);

// ---- the favorites area's toolbars

// The add bar, tree-tools bar and area-tools bar as designed (the form's design step).
void DesignAreaToolbars(frmBrowse& f);
// The list pages' captions by the add bar's width ("Add Favorite", "Add Fav", "Add").
void FitFavoritesToolbarCaptions(frmBrowse& f);
// The captions and tooltips of the Groups page.
void SetGroupsPageCaptions(frmBrowse& f);
// The add bar of the list pages: only its first button.
void SetAreaToolbarsForPages(frmBrowse& f);
// The add bar as the area browser's navigation bar, with its address box and progress bar, for
// an area W twips wide.
void SetAreaToolbarsForBrowser(frmBrowse& f, double W);
// The three entries of the drop-down menu of the area browser's stop button.
void RebuildAreaStopMenu(frmBrowse& f);
// The XP look's twin buttons on their holder panes in place of the three toolbars (xpsw "x").
void PlaceAreaTwinStrip(frmBrowse& f);
void HideAreaTwinStrip(frmBrowse& f);
// Which of the Favorites and area-browser buttons show pressed ("Stay Pressed" on); favb follows.
enum class AreaMark { Pages, Browser, None };
void MarkAreaButtons(frmBrowse& f, AreaMark mark);

// Selects a page (1 to 8) of the favorites area's page strip by code, which the strip's click
// handling ignores; tabnbr remembers it.
void SelectFavoritesAreaPage(frmBrowse& f, int page);
// The list content for the selected page: Groups, History, BIB's, Popup's and Programs show the
// second list (focused, nothing selected); the other pages show the favorites tree on page 1.
void ShowListOfSelectedPage(frmBrowse& f);
// Puts away the favorites area's controls: both lists, the three toolbars, the area browser's
// address box and progress bar, the XP holder panes, the frame, the page strip and its button
// bar; the area browser is parked off screen. The ways of hiding differ only in these points.
struct AreaHiding {
    bool keepSecondList = false; // the second list keeps its visibility
    bool parkLeft = false;       // the area browser goes left of the screen instead of right
    bool hideSplitter = true;    // the splitter goes too (the sliding bar never showed it)
};
void HideFavoritesAreaControls(frmBrowse& f, const AreaHiding& how);

// The favorites bar that slides in over the page from the left edge, and its hiding.
void ShowSlidingFavoritesBar(frmBrowse& f);
void HideSlidingFavoritesBar(frmBrowse& f);

// ---- the View menu

// The XP look's twin buttons take the pressed states of the Toolbar2 function buttons.
void SyncXPButtonStates(frmBrowse& f);

// Click of mnuatop(index): zoom (1, 2), the clock step (4), scroll bars (6, 7), toolbars at the
// bottom or top (9 to 11, Toolbar mode only), tiling (13 to 15), Always On Top (17) and the
// keyboard shortcuts (19).
void ViewMenuCommand(frmBrowse& f, int index);
// The loop's step in a second window: the Always On Top setting reads "TRUE" (written only when it
// changes) and the always-on-top windows are put above the others again, without activating them.
void ReassertTopmostWindows(frmBrowse& f);

// ---- the system tray

// The first step of every layout pass: records the window state of a window that is not
// minimised; a minimised window whose "to the tray" option is on (qvhide "x") hides, with its
// icon in the notification area.
void MinimizeToTray(frmBrowse& f);
// A click on the tray icon: the left button's release brings the window back in its earlier
// state and removes the icon.
void TrayIconClick(frmBrowse& f, shell::TrayClick click);

// ---- the window's mouse

// MouseMove of the form: location bar text, the sliding right-hand toolbar, the auto-hidden
// full-screen toolbar, the sliding favorites bar (x, y in twips).
void FormMouseMove(frmBrowse& f, int Button, double x, double y);
// MouseDown of the form: the left edge waits until the pointer has left it, and a popup's page
// fitting waits (handsized).
void FormMouseDown(frmBrowse& f);
// MouseUp of the form: the right button opens the full menu, or in a popup without title bar
// brings the title bar back; any other release holds a popup's page fitting back.
void FormMouseUp(frmBrowse& f, int Button);
// MouseUp of the menu-bar pane and the spacer-band panes: the right button opens the full menu.
void BarPaneMouseUp(frmBrowse& f, int Button);
// Click of the form: address editing ends, the page takes the focus, the drop-down list closes.
void FormClick(frmBrowse& f);
// A left-button drag on a bar pane moves a window in its normal state, as its title bar would.
void DragWindowByBody(frmBrowse& f, int Button);
// The title bar back on, with the caption it had.
void ShowTitleBar(frmBrowse& f);
// The mouse handlers of the form and of its menu-bar, band and frame panes.
void WireWindowMouse(frmBrowse& f);
// The user-interface loop's step for the sliding favorites bar: hides it once the pointer has
// left it (past holdpos pixels, 170 without one, or 400 twips left of the window), and lets the
// left edge trigger again once the pointer is more than 10 pixels inside the window.
void SlidingFavoritesBarTick(frmBrowse& f);

// ---- clock, popup windows, status indicators

// Colours the clock and, in Toolbar mode with the floating clock on, places it in its corner of
// the browser rectangle.
void PlaceTabBarClock(frmBrowse& f, double TOP, double HEIGHT, double WIDTH, double LEFT);
// Lays out a popup-browser window.
void LayoutPopupWindow(frmBrowse& f);
// The outer height of a popup built around its page's browser height (before the frame
// allowance): with or without the location bar and the toolbar, a sizing frame, the title bar.
double PopupFormHeight(double browser, double location, double toolbar, bool locationBar,
                       bool toolbarHidden, bool sizingFrame, bool titleOff);
// The location bar's height as the layout reckons with it: 310 twips, 315 in a maximised main
// window. The browsers, the page frame, the favorites area and a popup's status-bar allowance are
// worked out from it. A main window's pass draws the bar only down to the window's foot (or the
// bands docked there), which that height overshoots by up to 30 twips.
double LocationBarHeight(const frmBrowse& f);
// Sets the height reckoned with and draws the bar at it (the design's and a load's 310).
void SetLocationBarHeight(frmBrowse& f, double height);
// The room from `top` (twips on the form) down to the window's foot, or to the top of the bands
// docked there, in whole pixels as the controls are drawn: what the location bar is drawn in.
double RoomAtWindowFoot(frmBrowse& f, double top);
// Creates and styles the status badges ucButton1(113..123).
void SetupStatusIndicators(frmBrowse& f);
// Shows and places the badges of the functions that are on, the zoom box and the meter.
void ArrangeStatusIndicators(frmBrowse& f);

// ---- the window's own controls and menus of the layout (made by the form's design step)
void designLayoutControls(frmBrowse& f);

} // namespace tavrin
