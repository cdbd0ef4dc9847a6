#pragma once

#include <cstdint>

namespace win {

// A window handle: a stable number for a form or control that other code can keep and pass
// around, as the programs do with window handles. 0 is "no window".
using HWND = std::intptr_t;

// A colour value: 32 bits in blue-green-red byte order (0x00BBGGRR). A value with the top bit
// set (0x800000nn) names system colour nn and is translated before use.
using ColorValue = std::uint32_t;

constexpr ColorValue kSystemColorFlag = 0x80000000u;

constexpr ColorValue RGB(int r, int g, int b)
{
    return (ColorValue(r) & 0xFF) | ((ColorValue(g) & 0xFF) << 8) | ((ColorValue(b) & 0xFF) << 16);
}
constexpr int RedOf(ColorValue c)
{
    return int(c & 0xFF);
}
constexpr int GreenOf(ColorValue c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorValue c)
{
    return int((c >> 16) & 0xFF);
}

} // namespace win
