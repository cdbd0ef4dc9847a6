#pragma once

#include <QString>
#include <cstdint>

#include "platform/win/types.h"

class QWidget;

namespace win {

// Window calls on the handles of window_handles.h, in pixels. A handle that names no living
// window makes a call fail (false / 0) without doing anything.

struct POINT {
    int x = 0;
    int y = 0;
    bool operator==(const POINT&) const = default;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const RECT&) const = default;
};

// ---- redraw lock ------------------------------------------------------------------------------
// Freezes the drawing of one window (and everything in it) until LockWindowUpdate(0). There is
// one lock per program: locking while a window is locked fails, even for the same window, and
// returns false. LockWindowUpdate(0) releases the lock (true; also when nothing was locked). A
// locked window that is destroyed releases the lock.
bool LockWindowUpdate(HWND hwnd);

// For a top-level window just shown again after new window flags took it off the screen: Qt
// clears the application's active window on the way and sets it again only when the window
// system moves its focus, which stays on a window that had it. A window active before
// (`wasActive`) is made Qt's active window again: without it the window shows no tool tips
// and Qt takes it for one in the background.
void restoreActiveWindow(QWidget* w, bool wasActive);
// The window under the lock, or 0.
HWND lockedWindow();
// For a top-level window about to be mapped again in a state other than minimised (shown after
// new window flags took it off the screen, or after it was hidden). Qt writes "start iconic"
// into the window-manager hints when it minimises a window and puts "start normal" back only
// when it is itself asked for another state, not when the window manager brings the window back
// (from a taskbar, by activation): the hint stays, and the window manager maps the window
// minimised the next time it is shown. Puts the hint back to "start normal"; does nothing where
// the window system has no such hint (Qt's offscreen platform) or before the window exists.
void clearStartIconic(QWidget* w);

// ---- position, z-order and state ------------------------------------------------------------
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = -1;
constexpr HWND HWND_NOTOPMOST = -2;

constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOZORDER = 0x0004;
constexpr unsigned SWP_NOREDRAW = 0x0008;
constexpr unsigned SWP_NOACTIVATE = 0x0010;
constexpr unsigned SWP_FRAMECHANGED = 0x0020;
constexpr unsigned SWP_SHOWWINDOW = 0x0040;
constexpr unsigned SWP_HIDEWINDOW = 0x0080;

// Moves, sizes and orders a window. insertAfter HWND_TOPMOST / HWND_NOTOPMOST puts a top-level
// window above all others or back among them (ignored for child windows), HWND_TOP / HWND_BOTTOM
// raise or lower it; x, y, cx, cy are pixels (screen for top-level windows, parent client area
// for children). SWP_NOMOVE / SWP_NOSIZE keep position / size, SWP_NOACTIVATE leaves the active
// window alone, SWP_SHOWWINDOW / SWP_HIDEWINDOW show or hide it.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags);
// True when the window's top-level window stays above all others.
bool IsTopmost(HWND hwnd);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
// Shows, hides, minimises, maximises or restores a window. Returns whether it was visible before.
bool ShowWindow(HWND hwnd, int cmdShow);
bool IsWindow(HWND hwnd);
// True when the window and every window it sits in are shown.
bool IsWindowVisible(HWND hwnd);
bool IsWindowEnabled(HWND hwnd);
bool EnableWindow(HWND hwnd, bool enable);
// The nearest window above this one that has a handle (for a top-level window, its owner), or 0.
HWND GetParent(HWND hwnd);

// The caption of a top-level window, or the text of a control (button, label, text box, group
// box...). SetWindowText returns false for an unknown handle.
bool SetWindowText(HWND hwnd, const QString& text);
QString GetWindowText(HWND hwnd);

// Outer rectangle in screen pixels (with the frame for a top-level window); client rectangle
// from (0, 0).
bool GetWindowRect(HWND hwnd, RECT* rect);
bool GetClientRect(HWND hwnd, RECT* rect);

// ---- activation -----------------------------------------------------------------------------
// The active top-level window of this program, or 0.
HWND GetActiveWindow();
// Activates the window's top-level window; returns the window that was active before.
HWND SetActiveWindow(HWND hwnd);
// The window the user works in: our active window while this program is in front, 0 while
// another program is.
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND hwnd);

// ---- pointer and keys ---------------------------------------------------------------------
bool GetCursorPos(POINT* pt);
bool SetCursorPos(int x, int y);
bool ScreenToClient(HWND hwnd, POINT* pt);
bool ClientToScreen(HWND hwnd, POINT* pt);
// The window with a handle under a screen point (the innermost one), or 0.
HWND WindowFromPoint(POINT pt);

// Virtual key codes.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F24 = 0x87;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;

// The virtual key code of a Qt key (Qt::Key), or 0 when there is none; and back.
int virtualKeyFromQtKey(int qtKey);
int qtKeyFromVirtualKey(int vk);

// 0x8000 (as a negative short) while the mouse button or key is down, else 0. Mouse buttons and
// Shift/Ctrl/Alt come from the platform's state; other keys from the key events this program
// received (a key pressed while another program was in front reads as up).
std::int16_t GetAsyncKeyState(int vk);
std::int16_t GetKeyState(int vk);
// How many times the mouse button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) was pressed in this
// program's windows since it started; 0 for any other code. A routine that looks at the buttons
// now and then compares it with the count it saw last: a quick click, pressed and released
// between two looks, never shows in GetAsyncKeyState.
int MouseButtonPresses(int vk);

// ---- system metrics and parameters ---------------------------------------------------------
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CMOUSEBUTTONS = 43;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXMENUSIZE = 54;
constexpr int SM_CYMENUSIZE = 55;
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_CMONITORS = 80;

// Pixel sizes. Screen and work-area figures come from the primary screen; the frame figures
// (caption 19, menu button 18, dialog frame 3...) are the classic ones our layouts are drawn
// for, because the desktop's own decorations lie outside the areas we lay out. 0 for an unknown
// index.
int GetSystemMetrics(int index);
// Replaces one metric for tests (value < 0 removes the replacement).
void overrideSystemMetricForTests(int index, int value);

constexpr unsigned SPI_GETSCREENSAVEACTIVE = 0x0010;
constexpr unsigned SPI_SETSCREENSAVEACTIVE = 0x0011;
constexpr unsigned SPI_GETWORKAREA = 0x0030;
constexpr unsigned SPI_GETGRADIENTCAPTIONS = 0x1008;
constexpr unsigned SPI_SETGRADIENTCAPTIONS = 0x1009;
constexpr unsigned SPIF_UPDATEINIFILE = 0x01;
constexpr unsigned SPIF_SENDCHANGE = 0x02;

// SPI_GETSCREENSAVEACTIVE: *(int*)pv = 1/0. SPI_SETSCREENSAVEACTIVE: uiParam 0 holds the screen
// saver off, nonzero lets it run again. SPI_GETWORKAREA: *(RECT*)pv = the work area in screen
// pixels. SPI_GETGRADIENTCAPTIONS / SPI_SETGRADIENTCAPTIONS: a flag kept for the programs (pv is
// the new value as a pointer-sized number, as the callers pass it). Returns false for other
// actions or a missing pv.
bool SystemParametersInfo(unsigned action, unsigned uiParam, void* pv, unsigned winIni);

// The screen saver's "active" flag. Turning it off asks the desktop's screen-saver service (over
// the session bus) to hold the screen saver back for as long as this program runs or until it is
// turned on again; without such a service only the flag is kept.
bool screenSaverActive();
void setScreenSaverActive(bool active);
// True while the desktop's service holds the screen saver back for us.
bool screenSaverInhibitedByService();
// Asks the desktop's screen-saver service to start the screen saver now (WM_SYSCOMMAND with
// SC_SCREENSAVE). Returns at once; false when no service could be asked.
bool startScreenSaver();
// Talks to the screen-saver service over the named connection instead of the session bus (tests;
// empty = the session bus again).
void useScreenSaverBusForTests(const QString& connectionName);

RECT workArea();

} // namespace win
