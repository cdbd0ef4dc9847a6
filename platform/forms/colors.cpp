#include "platform/forms/colors.h"

#include "platform/win/sys_colors.h"

namespace forms {

QColor toQColor(win::ColorValue c)
{
    // System colours come from the session's shared table, so a change there shows here.
    const win::ColorValue rgb = (c & win::kSystemColorFlag) ? win::TranslateColor(c) : c;
    return QColor(win::RedOf(rgb), win::GreenOf(rgb), win::BlueOf(rgb));
}

win::ColorValue fromQColor(const QColor& c)
{
    return win::RGB(c.red(), c.green(), c.blue());
}

} // namespace forms
