/*
 * Reduces colour values to plain ones, looking flagged ones up in a replaceable source or else the
 * system table.
 */
#include "platform/gdi/colors.h"

#include "platform/win/sys_colors.h"

namespace gdi {

namespace {

SystemColorSource& source()
{
    // Built on first use, so static initialisers elsewhere can already reach it.
    static SystemColorSource s;
    return s;
}

} // namespace

void setSystemColorSource(SystemColorSource s)
{
    source() = std::move(s);
}

COLORREF defaultSystemColor(int index)
{
    return win::defaultSysColor(index);
}

COLORREF sysColor(int index)
{
    if (source())
        return source()(index) & 0xFFFFFFu;
    return win::GetSysColor(index);
}

COLORREF resolveColor(COLORREF c)
{
    // For example, 0x8000000F asks for index 15.
    if (c & win::kSystemColorFlag)
        return sysColor(int(c & 0xFFu));
    return c & 0xFFFFFFu;
}

} // namespace gdi
