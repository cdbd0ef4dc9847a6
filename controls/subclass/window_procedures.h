#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/win/types.h"

class QEvent;

namespace controls {

using win::HWND;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Window messages the controls listen to, with the numbers the controls were written against.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MOUSELEAVE = 0x02A3;

// Key-state bits of a mouse message's wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Packs a point the way mouse messages carry it: x in the low 16 bits, y in the high ones.
constexpr LPARAM MakeMouseLParam(int x, int y)
{
    return LPARAM((std::uint32_t(y & 0xFFFF) << 16) | std::uint32_t(x & 0xFFFF));
}
constexpr int LoWord(LPARAM v)
{
    return int(std::uint32_t(v) & 0xFFFF);
}
constexpr int HiWord(LPARAM v)
{
    return int((std::uint32_t(v) >> 16) & 0xFFFF);
}

// A window procedure. Procedures are shared objects so that one can be told from another (the
// subclassing service puts back exactly the procedure it replaced).
using WindowProcFn = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using WNDPROC = std::shared_ptr<const WindowProcFn>;

WNDPROC MakeWindowProc(WindowProcFn fn);

// Every registered widget has a window procedure. At first it is the widget's own handling: the
// Qt event that the message came from goes on to the widget (a message with no event behind it,
// such as one sent by code, is answered 0). Qt events on the widget become messages: mouse moves,
// left and right presses and releases, double clicks, paint, size, move (each preceded by
// WM_WINDOWPOSCHANGING), enable, focus, keys; WM_MOUSELEAVE after TrackMouseLeave; WM_TIMER from
// SetTimer; WM_DESTROY when the widget goes.
bool IsWindow(HWND hwnd);
// The current procedure of a window (its own handling when none was set); null for no window.
WNDPROC GetWindowProc(HWND hwnd);
// Replaces the procedure and returns the previous one; null (and nothing changed) for no window.
WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc);
// Calls the window's current procedure.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls a given procedure (the previous one of a subclassed window); 0 for a null one.
LRESULT CallWindowProc(const WNDPROC& proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Asks for one WM_MOUSELEAVE when the pointer next leaves the window.
bool TrackMouseLeave(HWND hwnd);
// Window timers on the runtime clock: WM_TIMER with wParam = id every `ms` milliseconds.
bool SetTimer(HWND hwnd, WPARAM id, int ms);
bool KillTimer(HWND hwnd, WPARAM id);

} // namespace controls
