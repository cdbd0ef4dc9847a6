#include "controls/common/system_colours.h"

#include "platform/win/sys_colors.h"

namespace controls {

bool IsSystemColourIndex(int index)
{
    return index >= 0 && index < win::kSysColorCount;
}

win::ColorValue SystemColour(int index)
{
    return IsSystemColourIndex(index) ? win::GetSysColor(index) : 0;
}

} // namespace controls
