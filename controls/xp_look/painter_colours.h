#pragma once

#include "controls/xp_look/functions.h"
#include "platform/win/sys_colors.h"

// Colours the button, box and bar painters share. Only the painters' own sources include this.
namespace controls::xp {

inline constexpr COLORREF kWhite = 0xFFFFFF;

// The 3-D face colour, read at each paint: the system colours may have changed since the last.
inline COLORREF face3D()
{
    return win::GetSysColor(win::COLOR_BTNFACE);
}

} // namespace controls::xp
