#pragma once

#include <QColor>

#include "platform/win/types.h"

namespace forms {

// The screen colour of a colour value: plain 0x00BBGGRR values directly, values with the top bit
// set through the system-colour table (the Qt palette).
QColor toQColor(win::ColorValue c);
// The colour value of a Qt colour (never a system colour).
win::ColorValue fromQColor(const QColor& c);

// System colour values used as control defaults.
constexpr win::ColorValue vbScrollBars = 0x80000000u;
constexpr win::ColorValue vbDesktop = 0x80000001u;
constexpr win::ColorValue vbActiveTitleBar = 0x80000002u;
constexpr win::ColorValue vbMenuBar = 0x80000004u;
constexpr win::ColorValue vbWindowBackground = 0x80000005u;
constexpr win::ColorValue vbWindowFrame = 0x80000006u;
constexpr win::ColorValue vbMenuText = 0x80000007u;
constexpr win::ColorValue vbWindowText = 0x80000008u;
constexpr win::ColorValue vbTitleBarText = 0x80000009u;
constexpr win::ColorValue vbHighlight = 0x8000000Du;
constexpr win::ColorValue vbHighlightText = 0x8000000Eu;
constexpr win::ColorValue vbButtonFace = 0x8000000Fu;
constexpr win::ColorValue vbButtonShadow = 0x80000010u;
constexpr win::ColorValue vbGrayText = 0x80000011u;
constexpr win::ColorValue vbButtonText = 0x80000012u;
constexpr win::ColorValue vb3DHighlight = 0x80000014u;
constexpr win::ColorValue vbInfoText = 0x80000017u;
constexpr win::ColorValue vbInfoBackground = 0x80000018u;

constexpr win::ColorValue vbBlack = 0x000000u;
constexpr win::ColorValue vbWhite = 0xFFFFFFu;
constexpr win::ColorValue vbRed = 0x0000FFu;
constexpr win::ColorValue vbGreen = 0x00FF00u;
constexpr win::ColorValue vbBlue = 0xFF0000u;
constexpr win::ColorValue vbYellow = 0x00FFFFu;
constexpr win::ColorValue vbMagenta = 0xFF00FFu;
constexpr win::ColorValue vbCyan = 0xFFFF00u;

} // namespace forms
