#pragma once

#include <optional>

#include "platform/win/types.h"

namespace controls {

class Surface;

// The drawing of Quorrel's command bars, a revision of the toolbar's own: every gradient goes
// through PaintButtonGradient, which uses exactly the two colours it is given, and the rounded
// face of mode 5 fills its inside with the bar's two button colours.

// The properties that setting ButtonsMode presets (modes 0 to 6); a property left empty keeps
// its value. Modes 7 and above preset nothing (nullopt).
struct ButtonsModePreset {
    std::optional<win::ColorValue> backColor;
    std::optional<win::ColorValue> buttonsBackColor;
    std::optional<win::ColorValue> buttonsGradientCol;
    std::optional<int> buttonsGradient;
    std::optional<int> backGradient;
    std::optional<int> borderStyle;
    std::optional<win::ColorValue> hoverColor;
};
std::optional<ButtonsModePreset> CyclerButtonsModePreset(int mode);

// Type 0 paints nothing; equal colours a solid rectangle; otherwise (after the optional swap)
// type 1 left to right, 3 top to bottom, 5 and 6 diagonally, and 2 and 4 as two mirrored halves
// whose sizes and second edge are rounded halves to even.
void PaintButtonGradient(Surface& dc, int left, int top, int width, int height,
                         win::ColorValue first, win::ColorValue second, int type, bool swap);

// The positions of the two halves of a type 2 (or 4) gradient over `size` pixels from `start`.
struct GradientHalves {
    int firstSize = 0;
    int secondStart = 0;
    int secondSize = 0;
};
GradientHalves horizontalHalves(int left, int width);
GradientHalves verticalHalves(int top, int height);

// The bar colours that a rounded face uses.
struct RoundedFaceColours {
    win::ColorValue buttonsBackColor = 0xE1F2F2;
    win::ColorValue buttonsGradientCol = 0xFFFFFF;
    win::ColorValue hoverColor = 0x80C0FF;
    int buttonsGradient = 3;
};
// The mode-5 face: a 6 x 6 rounded frame in `colour` darkened by half, filled with the state's
// colour, and inside it a gradient of the bar's two button colours.
void DrawRoundedFace(Surface& dc, const RoundedFaceColours& bar, win::ColorValue colour, int left,
                     int top, int width, int height, bool hot, bool pressed);

} // namespace controls
