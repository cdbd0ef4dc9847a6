#include "platform/forms/colors.h"

#include <QApplication>
#include <QPalette>

namespace forms {

namespace {

// Until the shared system-colour table is in place, system colours come from the Qt palette.
QColor systemColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 0: // scroll bars
        return pal.color(QPalette::Button);
    case 1: // desktop
        return QColor(0x3A, 0x6E, 0xA5);
    case 2:  // active caption
    case 13: // highlight
        return pal.color(QPalette::Highlight);
    case 3: // inactive caption
        return pal.color(QPalette::Inactive, QPalette::Highlight);
    case 4: // menu
        return pal.color(QPalette::Window);
    case 5: // window background
        return pal.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return pal.color(QPalette::Shadow);
    case 7: // menu text
    case 8: // window text
        return pal.color(QPalette::Text);
    case 9:  // caption text
    case 14: // highlight text
        return pal.color(QPalette::HighlightedText);
    case 10:
    case 11:
    case 15: // button face
        return pal.color(QPalette::Button);
    case 12: // application workspace
        return pal.color(QPalette::Dark);
    case 16: // button shadow
        return pal.color(QPalette::Mid);
    case 17: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return pal.color(QPalette::ButtonText);
    case 19:
        return pal.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: // button highlight
        return pal.color(QPalette::Light);
    case 22: // 3D light
        return pal.color(QPalette::Midlight);
    case 23: // tooltip text
        return pal.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return pal.color(QPalette::ToolTipBase);
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

QColor toQColor(win::ColorValue c)
{
    if (c & win::kSystemColorFlag)
        return systemColor(int(c & 0xFF));
    return QColor(win::RedOf(c), win::GreenOf(c), win::BlueOf(c));
}

win::ColorValue fromQColor(const QColor& c)
{
    return win::RGB(c.red(), c.green(), c.blue());
}

} // namespace forms
