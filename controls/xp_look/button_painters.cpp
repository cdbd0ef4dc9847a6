/*
 * Draws push buttons, check boxes and option buttons on the caller's device context, and supplies
 * the size and box-position helpers. A push button takes two calls: with PreDraw set only the face
 * gradient is painted, and without it only the edges, so the caller has to switch the flag between
 * them. Check boxes and option buttons are finished in one call and share a 13 by 13 pixel box
 * placed by the same two helpers. Disabled takes precedence over pressed, and pressed over hot,
 * when edges and boxes are coloured.
 */
#include "controls/xp_look/button_painters.h"

#include <vector>

#include "controls/xp_look/painter_colours.h"

namespace controls::xp {

namespace {

// Filled by position in buttonColours, so the field order must match its lists: the border, five
// hot shades, then five focus shades. The zero defaults make an empty list black.
struct ButtonColours {
    COLORREF border = 0, hotFrame = 0, hotBottom = 0, hotTop = 0, hotSecond = 0, hotSides = 0,
             focusFrame = 0, focusBottom = 0, focusTop = 0, focusSecond = 0, focusSides = 0;
};

ButtonColours buttonColours(int scheme)
{
    // These schemes share one set of edge colours; scheme 4 differs only in its face gradient.
    if (scheme == 1 || scheme == 2 || scheme == 4)
        return {0x733C00, 0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF,
                0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5};
    if (scheme == 3)
        return {0x066237, 0x4F91E3, 0x2572CF, 0x95C5FC, 0x96BEED, 0x8BB8EB,
                0x80CBB1, 0x66A7A8, 0x8FD1C2, 0x80CBB1, 0x6DC9A6};
    return {}; // a scheme the painter does not know draws in black
}

// The rim shared by the focused and the hot look, in that look's colours.
void drawRim(HDC dc, int W, int H, COLORREF frame, COLORREF bottom, COLORREF top, COLORREF second,
             COLORREF sides)
{
    // The frame goes first because the lines below cover part of it: its top edge in row 2 is
    // replaced by the second shade, while columns 1 and W - 2 and row H - 3 keep the frame colour.
    FrameRectColor(RECT{1, 2, W - 1, H - 2}, frame, dc);
    DrawLine(2, H - 2, W - 2, H - 2, dc, bottom);
    DrawLine(2, 1, W - 2, 1, dc, top);
    DrawLine(1, 2, W - 1, 2, dc, second);
    DrawLine(2, 3, 2, H - 3, dc, sides);
    DrawLine(W - 3, 3, W - 3, H - 3, dc, sides);
}

void innerCorners(HDC dc, int W, int H, COLORREF c)
{
    SetPixelColor(dc, 1, 1, c);
    SetPixelColor(dc, 1, H - 2, c);
    SetPixelColor(dc, W - 2, 1, c);
    SetPixelColor(dc, W - 2, H - 2, c);
}

} // namespace

int PaintTarget::width() const
{
    // A positive ClientWidth overrides the window's size. Otherwise the client rectangle's right
    // edge is the width, as its left is 0.
    return ClientWidth > 0 ? ClientWidth : ClientRectOf(hwnd).right;
}

int PaintTarget::height() const
{
    return ClientHeight > 0 ? ClientHeight : ClientRectOf(hwnd).bottom;
}

int ButtonBoxLeft(int clientWidth, int alignment)
{
    // Alignment 1 puts the box flush right: a width of 100 gives 87. Any other value puts it at
    // the left edge.
    return alignment == 1 ? clientWidth - 13 : 0;
}

int ButtonBoxTop(int clientHeight)
{
    // Centres the box vertically: a height of 17 gives 2. Below 13 the result can be negative, and
    // the box then overhangs both ends.
    return RoundHalfEven((clientHeight - 13) / 2.0);
}

void cButtonXP::DrawButtonXP()
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    const COLORREF face = face3D();
    // F is the base shade for a released button and P, 32 steps lower, for a pressed one.
    const COLORREF F = ShiftColor(face, 48);
    const COLORREF P = ShiftColor(F, -32);
    const ButtonColours c = buttonColours(ColorScheme);

    if (PreDraw) {
        if (Down) {
            // The pressed gradient runs from the bottom up, the reverse of the released one. For H
            // = 20 the shift is -5 at i = 4 (row 16) and reaches -25 in row 0.
            if (ColorScheme == 4)
                GradientColours(hdc, 0, 0, W, H, 0xD7C3C6, kWhite, 1);
            else
                for (int i = 1; i <= H; ++i)
                    DrawLine(0, H - i, W, H - i, hdc, ShiftColor(P, RoundHalfEven(-25.0 * i / H)));
        } else {
            // Here the lines start at row 1; row 0 is covered by the border in the second pass.
            if (ColorScheme == 4)
                GradientColours(hdc, 0, 0, W, H, kWhite, 0xD7C3C6, 1);
            else
                for (int i = 1; i <= H; ++i)
                    DrawLine(0, i, W, i, hdc, ShiftColor(F, RoundHalfEven(-25.0 * i / H)));
        }
        // The edge pass leaves the middle alone, so content drawn there between the two calls
        // survives.
        return;
    }

    if (Enabled) {
        if (Down) {
            DrawLine(2, H - 2, W - 2, H - 2, hdc, ShiftColor(P, 16));
            DrawLine(1, H - 3, W - 2, H - 3, hdc, ShiftColor(P, 10));
            DrawLine(W - 2, 2, W - 2, H - 2, hdc, ShiftColor(P, 5));
            DrawLine(W - 3, 3, W - 3, H - 3, hdc, F);
            DrawLine(2, 1, W - 2, 1, hdc, ShiftColor(P, -32));
            DrawLine(1, 2, W - 2, 2, hdc, ShiftColor(P, -24));
            DrawLine(1, 2, 1, H - 2, hdc, ShiftColor(P, -32));
            DrawLine(2, 2, 2, H - 2, hdc, ShiftColor(P, -22));
        } else if (Focused && !Over) {
            // Hot wins over focused: a button that is both gets the hot rim below.
            drawRim(hdc, W, H, c.focusFrame, c.focusBottom, c.focusTop, c.focusSecond,
                    c.focusSides);
        } else if (Over) {
            drawRim(hdc, W, H, c.hotFrame, c.hotBottom, c.hotTop, c.hotSecond, c.hotSides);
        } else {
            DrawLine(2, H - 2, W - 2, H - 2, hdc, ShiftColor(F, -48));
            DrawLine(1, H - 3, W - 2, H - 3, hdc, ShiftColor(F, -32));
            DrawLine(W - 2, 2, W - 2, H - 2, hdc, ShiftColor(F, -36));
            DrawLine(W - 3, 3, W - 3, H - 3, hdc, ShiftColor(F, -24));
            DrawLine(2, 1, W - 2, 1, hdc, ShiftColor(F, 16));
            DrawLine(1, 2, W - 2, 2, hdc, ShiftColor(F, 10));
            DrawLine(1, 2, 1, H - 2, hdc, ShiftColor(F, -5));
            DrawLine(2, 3, 2, H - 3, hdc, ShiftColor(F, -10));
        }
        FrameRectColor(RECT{0, 0, W, H}, c.border, hdc);
        innerCorners(hdc, W, H, c.border);
    } else {
        // The second frame covers all of this one except its right edge, so the face colour
        // remains only in column W - 2.
        FrameRectColor(RECT{0, 0, W - 1, H}, face, hdc);
        FrameRectColor(RECT{0, 0, W, H}, ShiftColor(F, -84), hdc);
        innerCorners(hdc, W, H, ShiftColor(F, -72));
    }

    // Three pixels at each corner return to the face colour, cutting the square border into a
    // rounded one. This has to follow the border.
    const int corners[12][2] = {{0, 0},     {1, 0},         {0, 1},         {W - 1, 0},
                                {W - 2, 0}, {W - 1, 1},     {0, H - 2},     {1, H - 1},
                                {0, H - 1}, {W - 1, H - 2}, {W - 2, H - 1}, {W - 1, H - 1}};
    for (const auto& p : corners)
        SetPixelColor(hdc, p[0], p[1], face);
    RoundWindowCorners(RECT{0, 0, W, H}, hwnd);
}

void cCheckBoxXP::DrawCheckBox()
{
    const int W = width();
    const int H = height();
    const int left = ButtonBoxLeft(W, Alignment);
    const int top = ButtonBoxTop(H);
    const RECT box{left, top, left + 13, top + 13};
    const RECT inner{left + 3, top + 3, left + 10, top + 10};

    COLORREF frame = 0x80511C;
    COLORREF mark = 0x21A121;
    COLORREF grayed = 0x72C173;
    bool showMark = true;
    if (!Enabled) {
        GradientColours(hdc, box.left, box.top, 13, 13, kWhite, kWhite, 0);
        frame = 0xBBC8CA;
        grayed = 0xBBC8CA;
        showMark = false;
    } else if (Down) {
        GradientColours(hdc, box.left, box.top, 13, 13, 0xA7B0B0, 0xDFEFF1, 0);
        mark = grayed = 0x1A8A1C;
    } else if (Over) {
        GradientColours(hdc, box.left, box.top, 13, 13, 0x84D6FD, 0x30B3F8, 0);
        // Filling the inner 7 by 7 square leaves the hot gradient as a ring three pixels wide,
        // whose outermost pixel the frame then covers.
        FillRectColor(inner, 0xE3E7E7, hdc);
        grayed = 0x21A121;
    } else {
        GradientColours(hdc, box.left, box.top, 13, 13, 0xD7DCDC, kWhite, 0);
    }
    FrameRectColor(box, frame, hdc);
    if (Value == 2) {
        FillRectColor(inner, grayed, hdc);
    } else if (Value == 1 && showMark) {
        const int X = inner.left;
        const int Y = inner.top;
        // The tick is seven short vertical strokes, one per column, and these are their top rows.
        // It descends to column 2, then climbs to the right.
        const int starts[7] = {2, 3, 4, 3, 2, 1, 0};
        for (int k = 0; k < 7; ++k)
            DrawLine(X + k, Y + starts[k], X + k, Y + starts[k] + 3, hdc, mark);
    }
}

void cOptionButtonXP::DrawOptionButton()
{
    const int W = width();
    const int H = height();
    const int left = ButtonBoxLeft(W, Alignment);
    const int top = ButtonBoxTop(H);

    if (Enabled && Down)
        GradientColours(hdc, left, top, 13, 13, 0xA7B0B0, 0xDFEFF1, 0);
    else if (Enabled && Over)
        GradientColours(hdc, left, top, 13, 13, 0x84D6FD, 0x30B3F8, 0);
    else
        GradientColours(hdc, left, top, 13, 13, 0xD7DCDC, kWhite, 0);

    // The ring: rows 0 to 6 given, rows 7 to 12 mirror rows 5 to 0.
    const COLORREF D = Enabled ? 0x825623 : 0xBBC9CB;
    const COLORREF M = Enabled ? 0x987C57 : 0xC2D0D3;
    const COLORREF L = Enabled ? 0xB6B09E : 0xCCDCDF;
    const COLORREF Pl = Enabled ? 0xCED9D5 : 0xD4E5E7;
    struct Cell {
        int col;
        char tone;
    };
    // Cells name a tone rather than a colour, so one table serves both the enabled and the
    // disabled palette.
    static const std::vector<Cell> rows[7] = {
        {{3, 'P'}, {4, 'L'}, {5, 'M'}, {6, 'D'}, {7, 'M'}, {8, 'L'}, {9, 'P'}},
        {{2, 'L'}, {3, 'D'}, {4, 'M'}, {5, 'L'}, {6, 'P'}, {7, 'L'}, {8, 'D'}, {9, 'M'}, {10, 'L'}},
        {{1, 'L'}, {2, 'M'}, {3, 'L'}, {9, 'L'}, {10, 'M'}, {11, 'L'}},
        {{0, 'P'}, {1, 'D'}, {2, 'L'}, {10, 'L'}, {11, 'D'}, {12, 'P'}},
        {{0, 'L'}, {1, 'M'}, {11, 'M'}, {12, 'L'}},
        {{0, 'M'}, {1, 'L'}, {11, 'L'}, {12, 'M'}},
        {{0, 'D'}, {12, 'D'}},
    };
    auto tone = [&](char t) { return t == 'D' ? D : t == 'M' ? M : t == 'L' ? L : Pl; };
    for (int r = 0; r < 7; ++r) {
        for (const Cell& cell : rows[r]) {
            SetPixelColor(hdc, left + cell.col, top + r, tone(cell.tone));
            // Row 6 is its own mirror image, as 12 - 6 = 6, so it is drawn once.
            if (r < 6)
                SetPixelColor(hdc, left + cell.col, top + 12 - r, tone(cell.tone));
        }
    }

    // The centre is 5 by 5 pixels, with four on each side inside the 13-pixel box.
    const int X = left + 4;
    const int Y = top + 4;
    if (Enabled && Over && !Down)
        FillRectColor(RECT{X, Y, X + 5, Y + 5}, kWhite, hdc);
    if (!Down) {
        const COLORREF glow = Enabled ? 0xB3E3F7 : kWhite;
        // Offsets -1 and 5 lie just outside the centre. Each side gets two glow pixels, at 1 and
        // 3, with a white one between them at 2.
        const int glowAt[8][2] = {{1, -1}, {3, -1}, {-1, 1}, {-1, 3},
                                  {1, 5},  {3, 5},  {5, 1},  {5, 3}};
        for (const auto& p : glowAt)
            SetPixelColor(hdc, X + p[0], Y + p[1], glow);
        const int whiteAt[4][2] = {{2, -1}, {-1, 2}, {2, 5}, {5, 2}};
        for (const auto& p : whiteAt)
            SetPixelColor(hdc, X + p[0], Y + p[1], kWhite);
    }
    if (Value) {
        // A 0 means leave the pixel as it is, so black cannot be used as a colour here. The
        // disabled dot ignores the table and fills all 25 pixels.
        static const COLORREF dot[5][5] = {
            {0, 0xA0DEAC, 0x48BF4D, 0x94D1A0, 0},
            {0xA0DEAC, 0x51D555, 0x3FC343, 0x26A829, 0x82C898},
            {0x48BF4D, 0x3FC342, 0x35B938, 0x21A121, 0x209525},
            {0x94D1A0, 0x27A82A, 0x20A222, 0x109213, 0x88C293},
            {0, 0x8CC998, 0x219523, 0x88C393, 0},
        };
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                if (!Enabled)
                    SetPixelColor(hdc, X + c, Y + r, 0xB6C0C1);
                else if (dot[r][c] != 0)
                    SetPixelColor(hdc, X + c, Y + r, dot[r][c]);
            }
    }

    // The corners outside the ring take the face colour, so no square edge shows.
    const COLORREF face = face3D();
    auto run = [&](int row, int x0) {
        for (int x = x0; x < x0 + 3; ++x)
            SetPixelColor(hdc, left + x, top + row, face);
    };
    // Rows 0, 1 and 2 clear columns up to 2, 1 and 0, just short of the ring, which starts at 3, 2
    // and 1. The other corners mirror this. Runs reach up to two pixels beyond the box. This must
    // come last, since the gradient filled the whole square.
    run(0, 0), run(1, -1), run(2, -2);
    run(0, 10), run(1, 11), run(2, 12);
    run(12, 0), run(11, -1), run(10, -2);
    run(12, 10), run(11, 11), run(10, 12);
}

} // namespace controls::xp
