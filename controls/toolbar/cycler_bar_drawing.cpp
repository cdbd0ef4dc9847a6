/*
 * Holds the colour presets and the gradient and face painting of a command bar. DrawRoundedFace
 * picks colours from the button's state, paints the frame and its fill, then lays a gradient
 * inside through PaintButtonGradient. Colours keep red in the low byte, and system colours are
 * translated only just before they are drawn.
 */
#include "controls/toolbar/cycler_bar_drawing.h"

#include "controls/common/colour_helpers.h"
#include "controls/common/surface.h"
#include "platform/forms/colors.h"

namespace controls {

using win::ColorValue;

namespace {

int rounded(double v)
{
    // Ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return int(RoundHalfEven(v));
}

void block(Surface& dc, int x, int y, int w, int h, ColorValue a, ColorValue b, int direction)
{
    // Halving or insetting a small button can leave a size of zero or less, which is skipped here.
    if (w >= 1 && h >= 1)
        GradientFill(dc, x, y, w, h, a, b, direction);
}

} // namespace

std::optional<ButtonsModePreset> CyclerButtonsModePreset(int mode)
{
    ButtonsModePreset p;
    switch (mode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        p.backColor = forms::vbButtonFace;
        p.buttonsGradient = 0;
        p.backGradient = 0;
        p.borderStyle = (mode == 2 || mode == 3) ? 1 : 0;
        if (mode == 4)
            p.hoverColor = 0xFF8080;
        return p;
    case 5:
        // These values fill the struct by position, so reordering the fields of ButtonsModePreset
        // would silently reassign them.
        return ButtonsModePreset{forms::vbButtonFace, 0xE1F2F2, 0xFFFFFF, 3, 0, 0, 0x80C0FF};
    case 6:
        return ButtonsModePreset{
            forms::vbButtonFace, forms::vbMenuBar, forms::vbButtonFace, 3, 0, 1, 0x800000};
    default:
        return std::nullopt;
    }
}

GradientHalves horizontalHalves(int left, int width)
{
    // Left 10 and width 20 give 10, 19 and 10: the second half starts on the last column of the
    // first, leaving no gap between them.
    return {rounded(width / 2.0), rounded(left + width / 2.0 - 1), rounded(width / 2.0)};
}

GradientHalves verticalHalves(int top, int height)
{
    // Top 10 and height 20 give 10, 19 and 11; the extra row makes up for the overlap, so the
    // second half ends at 30.
    return {rounded(height / 2.0), rounded(top + height / 2.0 - 1), rounded(height / 2.0 + 1)};
}

void PaintButtonGradient(Surface& dc, int left, int top, int width, int height, ColorValue first,
                         ColorValue second, int type, bool swap)
{
    if (type == 0)
        return;
    // The raw values are compared, before translation, and equal ones paint solid for every type
    // but 0.
    if (first == second) {
        const ColorValue c = TranslateColor(first);
        dc.rectangle(left, top, left + width, top + height, c, c);
        return;
    }
    if (swap)
        std::swap(first, second);
    const ColorValue a = TranslateColor(first);
    const ColorValue b = TranslateColor(second);
    if (type == 2) {
        const GradientHalves h = horizontalHalves(left, width);
        block(dc, left, top, h.firstSize, height, a, b, 1);
        // The colours are reversed here so that both halves meet in the second colour.
        block(dc, h.secondStart, top, h.secondSize, height, b, a, 1);
    } else if (type == 4) {
        const GradientHalves v = verticalHalves(top, height);
        block(dc, left, top, width, v.firstSize, a, b, 3);
        block(dc, left, v.secondStart, width, v.secondSize, b, a, 3);
    } else if (type == 1 || type == 3 || type == 5 || type == 6) {
        block(dc, left, top, width, height, a, b, type);
    }
}

void DrawRoundedFace(Surface& dc, const RoundedFaceColours& bar, ColorValue colour, int left,
                     int top, int width, int height, bool hot, bool pressed)
{
    const ColorValue border = BlendColors(colour, 0x000000, 128);
    ColorValue fill = TranslateColor(bar.buttonsBackColor);
    if (hot && pressed)
        fill = BlendColors(0x0000FF, 0xFFFFFF, 128);
    else if (hot)
        fill = TranslateColor(bar.hoverColor);
    const int inset = hot ? 3 : 2;
    dc.roundRect(left, top, left + width, top + height, 6, 6, border, fill);
    const int x = left + inset;
    const int y = top + inset;
    const int w = width - 2 * inset;
    const int h = height - 2 * inset;
    // Pressed wins over hot. Passing the same colour twice gives a solid face, unless
    // buttonsGradient is 0, when the fill below stays visible.
    if (pressed) {
        const ColorValue face = BlendColors(forms::vbButtonFace, 0xFFFFFF, 50);
        PaintButtonGradient(dc, x, y, w, h, face, face, bar.buttonsGradient, true);
    } else if (hot) {
        // A hot face uses type 2 whatever the bar's own setting; after the swap the back colour is
        // at the sides and the gradient colour in the middle.
        PaintButtonGradient(dc, x, y, w, h, bar.buttonsGradientCol, bar.buttonsBackColor, 2, true);
    } else {
        // The swap puts the gradient colour first, so type 3 runs from it at the top to the back
        // colour at the bottom.
        PaintButtonGradient(dc, x, y, w, h, bar.buttonsBackColor, bar.buttonsGradientCol,
                            bar.buttonsGradient, true);
    }
}

} // namespace controls
