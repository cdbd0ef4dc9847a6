#include "controls/common/system_colours.h"

#include <array>

namespace controls {

namespace {

using win::RGB;

constexpr int kCount = 31;

constexpr std::array<win::ColorValue, kCount> kDefaults = {
    RGB(212, 208, 200), // 0 scroll bar
    RGB(0, 78, 152),    // 1 desktop
    RGB(0, 84, 227),    // 2 active caption
    RGB(122, 150, 223), // 3 inactive caption
    RGB(255, 255, 255), // 4 menu
    RGB(255, 255, 255), // 5 window
    RGB(0, 0, 0),       // 6 window frame
    RGB(0, 0, 0),       // 7 menu text
    RGB(0, 0, 0),       // 8 window text
    RGB(255, 255, 255), // 9 caption text
    RGB(212, 208, 200), // 10 active border
    RGB(212, 208, 200), // 11 inactive border
    RGB(128, 128, 128), // 12 application workspace
    RGB(49, 106, 197),  // 13 highlight
    RGB(255, 255, 255), // 14 highlight text
    RGB(236, 233, 216), // 15 button face
    RGB(172, 168, 153), // 16 button shadow
    RGB(172, 168, 153), // 17 grey text
    RGB(0, 0, 0),       // 18 button text
    RGB(216, 228, 248), // 19 inactive caption text
    RGB(255, 255, 255), // 20 button highlight
    RGB(113, 111, 100), // 21 dark 3D shadow
    RGB(241, 239, 226), // 22 3D light
    RGB(0, 0, 0),       // 23 tooltip text
    RGB(255, 255, 225), // 24 tooltip back
    RGB(181, 181, 181), // 25 (unused)
    RGB(0, 0, 128),     // 26 hot-tracked item
    RGB(61, 149, 255),  // 27 active caption gradient
    RGB(157, 185, 235), // 28 inactive caption gradient
    RGB(49, 106, 197),  // 29 menu highlight
    RGB(236, 233, 216), // 30 menu bar
};

std::array<win::ColorValue, kCount>& table()
{
    static std::array<win::ColorValue, kCount> colours = kDefaults;
    return colours;
}

} // namespace

bool IsSystemColourIndex(int index)
{
    return index >= 0 && index < kCount;
}

win::ColorValue SystemColour(int index)
{
    return IsSystemColourIndex(index) ? table()[std::size_t(index)] : 0;
}

void SetSystemColour(int index, win::ColorValue colour)
{
    if (IsSystemColourIndex(index))
        table()[std::size_t(index)] = colour & 0xFFFFFF;
}

void ResetSystemColours()
{
    table() = kDefaults;
}

} // namespace controls
