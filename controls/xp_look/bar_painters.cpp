/*
 * Paints five controls straight onto their device contexts, reading the state held in each class
 * and changing none of it. Nothing is composed in layers: later strokes cover earlier ones, so the
 * order of the calls is part of the picture, with fills first, then edges, then single corner
 * pixels. The tab strip repaints just the tab being left and the current one, while the others
 * draw their parts afresh on each call. Sizes come from width() and height() or from rectangles
 * set beforehand.
 */
#include "controls/xp_look/bar_painters.h"

#include <QPainter>
#include <algorithm>
#include <functional>

#include "controls/xp_look/painter_colours.h"
#include "platform/gdi/dc.h"
#include "platform/win/sys_colors.h"

namespace controls::xp {

namespace {

// A horizontal line over the whole width of a client area of w pixels.
void across(HDC hdc, int w, int y, COLORREF c)
{
    DrawLine(0, y, w, y, hdc, c);
}

} // namespace

COLORREF ProgressBarColour(int scheme)
{
    switch (scheme) {
    case 1:
        return win::GetSysColor(win::COLOR_HIGHLIGHT);
    case 2:
        // A COLORREF holds blue in the high byte and red in the low one, so this is red 0x28,
        // green 0xD2, blue 0x2B. The constants below are written the same way.
        return 0x2BD228;
    case 3:
        return 0x4A86E4;
    case 4:
        return 0x76AE83;
    default:
        return 0;
    }
}

void cProgressBarXP::DrawProgressBar()
{
    const int L = 0, T = 0, R = width(), B = height();
    if (R <= 0 || B <= 0)
        return;
    double f = 0;
    // Equal limits would divide by zero, so the bar then stays at 0. Limits in reverse order still
    // work: Min 100, Max 0 and Value 25 give -75 / -100 = 0.75.
    if (Max != Min)
        f = std::clamp(double(Value - Min) / double(Max - Min), 0.0, 1.0);
    const COLORREF bar = ProgressBarColour(ColorScheme);
    const COLORREF light = BlendToWhite(bar, 150);

    if (Orientation == 0) {
        int X = RoundHalfEven(L + (R - L) * f);
        // The filled length is cut down to whole steps of ten pixels. A bar 200 wide at 37 percent
        // gives 74, then 70.
        X -= (X - L) % 10;
        X = std::max(X, L);
        GradientColours(hdc, 2, 3, X - 2, 6, light, bar, 1);
        if (X > 2)
            FillRectColor(RECT{2, 8, X, B - 6}, bar, hdc);
        // This strip reverses the colours of the first and must follow the solid fill, which it
        // overlaps. At height 20 the first strip has rows 3 to 8, the fill rows 8 to 13 and this
        // one rows 12 to 17.
        GradientColours(hdc, 2, B - 8, X - 2, 6, bar, light, 1);
        // White lines split the fill into blocks, at columns 10 and 11, 20 and 21 and so on. They
        // run the full height, so the frames have to be drawn after them.
        if (Scrolling == 0)
            for (int x = L + 8; x <= X; x += 10) {
                DrawLine(x + 2, 0, x + 2, B, hdc, kWhite);
                DrawLine(x + 3, 0, x + 3, B, hdc, kWhite);
            }
    } else {
        // Filled from the bottom, a little ahead of the value.
        const double fv = 1.0 - f - 0.03;
        int Y = RoundHalfEven(T + (B - T) * fv);
        const int rest = (B - Y) % 10;
        // Moves the top edge down until the filled height is a multiple of ten. At height 100 and
        // half the range, Y is 47, the height 53 and the rest 3, so the fill starts at 50.
        Y += rest < 0 ? rest + 10 : rest;
        Y = std::min(Y, B);
        GradientColours(hdc, 2, Y, 6, B - Y, light, bar, 0);
        if (Y < B)
            FillRectColor(RECT{7, Y, R - 8, B}, bar, hdc);
        GradientColours(hdc, R - 8, Y, 6, B - Y, bar, light, 0);
        if (Scrolling == 0)
            for (int y = B; y >= Y + 8; y -= 10) {
                DrawLine(0, y - 2, R, y - 2, hdc, kWhite);
                DrawLine(0, y - 1, R, y - 1, hdc, kWhite);
            }
    }

    FrameRectColor(RECT{L + 1, T + 1, R, B}, 0xBEBEBE, hdc);
    FrameRectColor(RECT{L + 1, T + 2, R - 1, B - 1}, 0xEFEFEF, hdc);
    FrameRectColor(RECT{0, 0, R, B}, 0x686868, hdc);
    RoundWindowCorners(RECT{0, 0, R, B}, hwnd);
    // These four pixels lie on the two lighter frames above, which would cover them if drawn
    // later.
    SetPixelColor(hdc, 1, 1, 0x686868);
    SetPixelColor(hdc, R - 2, 1, 0x686868);
    SetPixelColor(hdc, 1, B - 2, 0x686868);
    SetPixelColor(hdc, R - 2, B - 2, 0x686868);
}

void cSliderXP::DrawSlider()
{
    const bool vertical = Orientation != 0;
    // ChannelRect is kept along the slider's own axis: left and right are its ends and top its
    // position across, so a vertical slider uses left and right as y values. ThumbRect holds real
    // x and y in both cases. Mixing the two up puts ticks or thumb in the wrong place.
    const int cl = ChannelRect.left, cr = ChannelRect.right, ct = ChannelRect.top;
    const COLORREF channel[4] = {0x999C9D, 0xE9F1F2, 0xE0EDF0, kWhite};
    if (!vertical) {
        for (int k = 0; k < 4; ++k)
            DrawLine(cl, ct + k, cr, ct + k, hdc, channel[k]);
        SetPixelColor(hdc, cl, ct, 0xD5DCDD);
        SetPixelColor(hdc, cl + 1, ct, 0xBCC0C0);
        SetPixelColor(hdc, cl, ct + 1, 0xADB1B2);
        SetPixelColor(hdc, cl + 1, ct + 1, 0xC7CDCE);
        SetPixelColor(hdc, cl, ct + 2, 0x999C9C);
        SetPixelColor(hdc, cl + 1, ct + 2, 0xD5D6D6);
        SetPixelColor(hdc, cl, ct + 3, 0xCFD3D4);
        SetPixelColor(hdc, cl + 1, ct + 3, 0xBDC2C3);
    } else {
        for (int k = 0; k < 4; ++k)
            DrawLine(ct + k, cl, ct + k, cr, hdc, channel[k]);
        SetPixelColor(hdc, ct, cl, 0xD5DCDD);
        SetPixelColor(hdc, ct + 1, cl, 0xBCC0C0);
        SetPixelColor(hdc, ct, cl + 1, 0xADB1B2);
        SetPixelColor(hdc, ct + 1, cl + 1, 0xC7CDCE);
        SetPixelColor(hdc, ct, cr - 1, 0xD5DCDD);
        SetPixelColor(hdc, ct + 1, cr - 1, 0xBCC0C0);
        SetPixelColor(hdc, ct, cr - 2, 0xADB1B2);
        SetPixelColor(hdc, ct + 1, cr - 2, 0xC7CDCE);
    }

    const RECT th = ThumbRect;
    constexpr COLORREF tick = 0x92A1A1;
    if (TickCount != 0) {
        // Style 0 has ticks below or to the right, 1 above or to the left, and 2 on both sides.
        // Style 3 draws none but still gets a pointed thumb, aimed as for style 0.
        const bool after = TickStyle == 0 || TickStyle == 2;
        const bool before = TickStyle == 1 || TickStyle == 2;
        auto tickAt = [&](int p, int length) {
            if (vertical) {
                if (after)
                    DrawLine(th.right + 1, p, th.right + 1 + length, p, hdc, tick);
                if (before)
                    DrawLine(th.left - length - 1, p, th.left - 1, p, hdc, tick);
            } else {
                if (after)
                    DrawLine(p, th.bottom + 1, p, th.bottom + 1 + length, hdc, tick);
                if (before)
                    DrawLine(p, th.top - length - 1, p, th.top - 1, hdc, tick);
            }
        };
        // TickPositions supplies the inner ticks, and the two longer end ticks come from the
        // channel. A TickCount of 11 draws nine inner ticks and two ends; a list shorter than that
        // ends the loop early.
        for (int i = 0; i <= TickCount - 3 && i < int(TickPositions.size()); ++i)
            tickAt(TickPositions[size_t(i)], 3);
        tickAt(cl + 5, 4);
        tickAt(cr - 6, 4);
    }

    // Both thumb shapes take their colours from this table by index. States 0 to 3 share entries 1
    // to 6 and differ in 7 to 13, while state 4 sets its own for all of them. Any other state
    // leaves the entries at 0, which is black.
    COLORREF C[14] = {};
    switch (State) {
    case 0:
        C[7] = 0x76AC63, C[8] = 0x1FB621, C[9] = 0x18911A, C[10] = 0x59824B, C[11] = 0x64CE66,
        C[12] = 0x46C447, C[13] = 0x23B925;
        break;
    case 1:
    case 2:
        C[7] = 0x7EABBA, C[8] = 0x35B4F9, C[9] = 0x2A8EC4, C[10] = 0x60828E, C[11] = 0x74CBFB,
        C[12] = 0x55C0FA, C[13] = 0x39B5F9;
        break;
    case 3:
        C[7] = 0x709E63, C[8] = 0x129522, C[9] = 0x0E751B, C[10] = 0x55784B, C[11] = 0x5BB666,
        C[12] = 0x3BA748, C[13] = 0x129522;
        break;
    case 4:
        C[1] = 0xC6D4D6, C[2] = 0xBAC9CC, C[3] = 0xADBCBF, C[4] = 0xD9E2E3, C[5] = 0xE2EBEC,
        C[6] = 0xA9B8BB, C[7] = 0xBAC7CA, C[8] = kWhite, C[9] = 0xD7E0E1, C[10] = 0xA9B6B9,
        C[11] = 0xC6D0D2, C[12] = 0xC1CCCE, C[13] = kWhite;
        break;
    default:
        break;
    }
    if (State >= 0 && State <= 3) {
        C[1] = 0xCDC4B5, C[2] = 0xB2A691, C[3] = 0x928877, C[4] = 0xC0C3C3, C[5] = 0xD9DCDC;
        C[6] = 0x887E6E;
    }
    FillRectColor(th, kWhite, hdc);
    const COLORREF face = face3D();
    const int l = th.left, t = th.top, r = th.right, b = th.bottom;

    if (TickStyle == 2) {
        DrawLine(l, t, r, t, hdc, C[1]);
        DrawLine(l, t, l, b, hdc, C[1]);
        if (vertical) {
            DrawLine(l, b - 1, r, b - 1, hdc, C[3]);
            DrawLine(l, b - 2, r, b - 2, hdc, C[4]);
            DrawLine(l, b - 3, r, b - 3, hdc, C[5]);
            DrawLine(r - 1, t, r - 1, b, hdc, C[6]);
            DrawLine(l + 1, t + 1, l + 1, b - 1, hdc, C[11]);
            DrawLine(l + 2, t + 1, l + 2, b - 1, hdc, C[12]);
            DrawLine(r - 3, t + 1, r - 3, b - 1, hdc, C[11]);
            DrawLine(r - 2, t + 1, r - 2, b - 1, hdc, C[12]);
        } else {
            DrawLine(r - 1, t, r - 1, b, hdc, C[3]);
            DrawLine(r - 2, t, r - 2, b, hdc, C[4]);
            DrawLine(r - 3, t, r - 3, b, hdc, C[5]);
            DrawLine(l, b - 1, r, b - 1, hdc, C[6]);
            DrawLine(l + 1, t + 1, r - 1, t + 1, hdc, C[11]);
            DrawLine(l + 1, t + 2, r - 1, t + 2, hdc, C[12]);
            DrawLine(l + 1, b - 3, r - 1, b - 3, hdc, C[11]);
            DrawLine(l + 1, b - 2, r - 1, b - 2, hdc, C[12]);
        }
        // The corner pixels come last, because the edge lines above run through them.
        SetPixelColor(hdc, l, t, face);
        SetPixelColor(hdc, r - 1, t, face);
        SetPixelColor(hdc, l, b - 1, face);
        SetPixelColor(hdc, r - 1, b - 1, face);
        return;
    }
    if (TickStyle < 0 || TickStyle > 3)
        return; // no thumb for a style the slider does not know

    // The pointed thumb is drawn as the right-pointing thumb of a vertical slider; the other
    // three directions map its points: mirrored for the left, turned for down and up.
    const bool towardsStart = TickStyle == 1; // left or up
    RECT v = th;
    // Swapping x with y here lets a horizontal slider use the vertical drawing; map() swaps each
    // point back.
    if (!vertical)
        v = RECT{th.top, th.left, th.bottom, th.right};
    auto map = [&](int x, int y) {
        if (towardsStart)
            x = v.left + v.right - 1 - x;
        return vertical ? std::pair{x, y} : std::pair{y, x};
    };
    auto line = [&](int x1, int y1, int x2, int y2, COLORREF c) {
        const auto a = map(x1, y1);
        const auto e = map(x2, y2);
        DrawLine(a.first, a.second, e.first, e.second, hdc, c);
    };
    auto dot = [&](int x, int y, COLORREF c) {
        const auto a = map(x, y);
        SetPixelColor(hdc, a.first, a.second, c);
    };
    const int vl = v.left, vt = v.top, vr = v.right, vb = v.bottom;
    // The straight sides end at c and the point begins there, half the thumb's height before the
    // tip. With vt = 0, vb = 10 and vr = 21, c is 15 and the middle row m is 5.
    const int c = RoundHalfEven(vr - 1 - (vb - vt) / 2.0);
    // The 0.1 keeps an odd sum off the exact half, so it goes down each time: 11 gives 5.4 and row
    // 5, 13 gives 6.4 and row 6.
    const int m = RoundHalfEven((vt + vb) / 2.0 - 0.1);
    line(vl + 1, vt, c - 1, vt, C[1]);
    line(vl, vt + 1, vl, vb - 1, C[2]);
    line(vl + 1, vb - 1, c - 1, vb - 1, C[3]);
    line(vl + 1, vb - 2, c - 1, vb - 2, C[4]);
    line(vl + 1, vb - 3, c - 1, vb - 3, C[5]);
    line(c - 1, vb - 1, vr - 1, m - 1, C[6]);
    line(c - 1, vt, vr - 1, m + 1, C[2]);
    line(c - 2, vb - 4, vr - 5, m - 1, C[5]);
    line(c - 2, vb - 3, vr - 4, m - 1, C[4]);
    line(c - 1, vt + 1, vr - 2, m + 1, C[7]);
    line(c - 2, vt + 1, vr - 3, m + 1, C[8]);
    line(c - 1, vb - 2, vr - 3, m, C[10]);
    line(c - 2, vb - 2, vr - 4, m, C[9]);
    line(vl + 1, vt + 1, vl + 1, vb - 1, C[11]);
    line(vl + 2, vt + 1, vl + 2, vb - 1, C[12]);
    line(vl + 3, vt + 1, vl + 3, vb - 1, C[13]);
    const int half = RoundHalfEven((vb - vt) / 2.0);
    // The whole rectangle was filled white, so the two triangles beside the point are painted back
    // in the face colour. With the numbers above, the upper one starts at column 15 in row 0 and
    // at column 20 in row 5.
    for (int i = 0; i <= half; ++i) {
        line(c + i, vt + i, vr, vt + i, face);
        line(vr - i, m - 1 + i, vr, m - 1 + i, face);
    }
    dot(vl, vt, face);
    dot(vl, vb - 1, face);
}

void cStatusBarXP::DrawBar()
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return; // a bar without height has nothing to shade
    FillRectColor(RECT{W - 15, 0, W, H}, face3D(), hdc);
    const COLORREF base = ShiftColor(face3D(), -2);
    const int topShade[4] = {0, -22, -44, -66};
    // Row 0 gets the shift of -66 and row 3 the plain base, so the shade fades away from the top
    // edge.
    for (int k = 0; k < 4; ++k)
        across(hdc, W, 3 - k, ShiftColor(base, topShade[k]));
    // The factor falls as the bar grows, to balance the H in the shift below. At H = 24 it is 1,
    // and the last row inside the bar, i = 5, is shifted by -20.
    const int s = RoundHalfEven(25.0 / H);
    for (int i = 0; i <= 6; ++i)
        across(hdc, W, H + i - 6, ShiftColor(base, RoundHalfEven(-s * i * H / 6.0)));
    for (int n = 3; n >= 1; --n) {
        // Gives 10, 7 and 3, so the rows hold three, two and one dots from the bottom up and form
        // a corner triangle. Each white square goes first, and the darker one, a pixel up and to
        // the left, covers part of it.
        const int last = RoundHalfEven(3.3 * n);
        for (int o = 2; o <= last; o += 4) {
            const int y = H - (3 - n) * 4;
            FillRectColor(RECT{W - o - 1, y - 3, W - o + 1, y - 1}, kWhite, hdc);
            FillRectColor(RECT{W - o - 2, y - 4, W - o, y - 2}, 0xA3B4B8, hdc);
        }
    }
}

// Call this after DrawBar, whose full-width lines from row H - 6 down would cut through the
// separator. It starts at row 5, below the shaded top rows.
void cStatusBarXP::DrawPanel(int x)
{
    const int H = height();
    DrawLine(x, 5, x, H - 3, hdc, win::GetSysColor(win::COLOR_GRAYTEXT));
    DrawLine(x + 1, 5, x + 1, H - 3, hdc, kWhite);
}

void cTabStripXP::face(const RECT& r)
{
    if (ColorScheme == 4) {
        GradientColours(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, kWhite, 0xD7C3C6,
                        1);
        return;
    }
    // The bottom edge is the divisor of the shading below.
    if (r.bottom <= 0)
        return;
    const COLORREF F = ShiftColor(face3D(), 48);
    // The shade depends on y itself, not on the distance from the tab's top: with bottom 20, i = 4
    // is shifted by -5 and i = 20 by -25. The last line lands one row below r.bottom, where
    // bodyBorder() draws later.
    for (int i = r.top; i <= r.bottom; ++i)
        DrawLine(r.left, i + 1, r.right + 1, i + 1, hdc,
                 ShiftColor(F, RoundHalfEven(-25.0 * i / r.bottom)));
}

void cTabStripXP::outline(const RECT& rc, bool hot, bool selected)
{
    // A selected tab is drawn two pixels wider on each side and two higher. The calls in
    // DrawTabStrip pass selected only together with hot, and only the hot branch raises the top
    // edge.
    const int d = selected ? 2 : 0;
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    const bool olive = ColorScheme == 3;
    const COLORREF K = olive ? 0x9CAC9B : 0xB4A791;
    COLORREF Q1, Q2, Q3;
    if (hot) {
        const COLORREF second = olive ? 0x5896E3 : 0x3CC7FF;
        DrawLine(l + 1, t - d, r + d - 1, t - d, hdc, 0x288BE6);
        DrawLine(l + 1, t - d + 1, r + d - 1, t - d + 1, hdc, second);
        DrawLine(RoundHalfEven(l + 1 - d / 3.0), t - d + 2, RoundHalfEven(r - 1 + d / 3.0 + d),
                 t - d + 2, hdc, second);
        Q1 = 0x8DC2DD, Q2 = 0x3C97E4, Q3 = 0x53A1DD;
    } else {
        DrawLine(l + 1, t, r - 1, t, hdc, K);
        Q1 = olive ? 0xC4DBD7 : 0xD0D6D0;
        Q2 = olive ? 0xB2B7B9 : 0xBFB9A9;
        Q3 = olive ? 0xC1C3C5 : 0xCDC4B6;
    }
    DrawLine(l - d + 1, t + 1, l - d + 1, b + 1, hdc, K);
    DrawLine(r + d - 1, t + 1, r + d - 1, b + 1, hdc, K);
    const COLORREF face = face3D();
    // The corner pixels must follow the lines they soften. Each side has the face colour in the
    // corner itself, Q1 and then Q2 outwards along both edges, and Q3 on the inner diagonal.
    SetPixelColor(hdc, l - d + 1, t - d, face);
    SetPixelColor(hdc, r + d - 1, t - d, face);
    SetPixelColor(hdc, l - d + 2, t - d, Q1);
    SetPixelColor(hdc, l - d + 3, t - d, Q2);
    SetPixelColor(hdc, l - d + 1, t - d + 1, Q1);
    SetPixelColor(hdc, l - d + 2, t - d + 1, Q3);
    SetPixelColor(hdc, l - d + 1, t - d + 2, Q2);
    SetPixelColor(hdc, r + d - 2, t - d, Q1);
    SetPixelColor(hdc, r + d - 3, t - d, Q2);
    SetPixelColor(hdc, r + d - 1, t - d + 1, Q1);
    SetPixelColor(hdc, r + d - 2, t - d + 1, Q3);
    SetPixelColor(hdc, r + d - 1, t - d + 2, Q2);
}

// Draws the tab's picture and returns the space left for its caption, which caption() takes as its
// box. A picture 16 wide fills columns left + 6 to left + 21, and the text box starts at left +
// 23. Without a picture the box is the whole tab.
RECT cTabStripXP::image(const TabItem& tab, bool selected)
{
    RECT box = tab.rect;
    if (tab.image.isNull())
        return box;
    const RECT& r = tab.rect;
    const int y = selected ? r.top + (r.bottom - r.top - tab.image.height()) / 2 : r.top + 3;
    if (gdi::DC* dc = gdi::dcFromHandle(hdc); dc && dc->target()) {
        QPainter p(dc->target());
        p.drawImage(r.left + 6, y, tab.image);
    }
    box.left = r.left + tab.image.width() + 7;
    return box;
}

void cTabStripXP::caption(const TabItem& tab, RECT box)
{
    if (tab.caption.trimmed().isEmpty())
        return;
    const std::intptr_t old = SelectItemFont(hdc, ItemSize, ItemItalic, ItemFont, ItemUnderline);
    // Transparent mode keeps the tab's face visible behind the letters. The old mode and font are
    // put back so that later drawing on the same context is not affected.
    const int oldMode = gdi::SetBkMode(hdc, gdi::TRANSPARENT);
    gdi::DrawText(hdc, tab.caption.left(255), -1, &box,
                  gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    gdi::SetBkMode(hdc, oldMode);
    RestoreFont(hdc, old);
}

void cTabStripXP::bodyBorder()
{
    const int W = width();
    const int H = height();
    const int tb = Tabs.empty() ? 0 : Tabs.front().rect.bottom;
    DrawLine(0, 0, 0, H, hdc, face3D());
    DrawLine(1, tb + 1, 1, H - 3, hdc, 0x9C9B91);
    DrawLine(1, H - 3, W, H - 3, hdc, 0x9C9B91);
    DrawLine(1, H - 2, W, H - 2, hdc, 0xBFCED0);
    DrawLine(1, H - 1, W, H - 1, hdc, 0xD0E0E3);
    DrawLine(W - 3, tb + 1, W - 3, H - 3, hdc, 0x9C9B91);
    DrawLine(W - 2, tb, W - 2, H - 1, hdc, 0xBFCED0);
    DrawLine(W - 1, tb, W - 1, H - 1, hdc, 0xD0E0E3);
    DrawLine(1, tb + 1, W - 3, tb + 1, hdc, 0x9C9B91);
    if (Selected >= 0 && Selected < int(Tabs.size())) {
        const RECT& s = Tabs[size_t(Selected)].rect;
        // Opens the border under the selected tab so that it joins the body; this has to come
        // after the border line at tb + 1.
        DrawLine(s.left, s.bottom, s.right + 1, s.bottom, hdc, kWhite);
        DrawLine(s.left, s.bottom + 1, s.right + 1, s.bottom + 1, hdc, kWhite);
    }
    if (!Tabs.empty()) {
        const RECT& last = Tabs.back().rect;
        DrawLine(last.right, last.bottom, W, last.bottom, hdc, face3D());
    }
}

// Returns false, with nothing drawn, when either index names no tab. Otherwise LastItem goes back
// to its plain look unless it is selected, and CurrentItem is drawn after it, since a selected
// outline reaches into its neighbours.
bool cTabStripXP::DrawTabStrip()
{
    const int count = int(Tabs.size());
    // Items run from 0 to count - 1: an index equal to the count names no tab.
    if (CurrentItem < 0 || LastItem < 0 || CurrentItem >= count || LastItem >= count)
        return false;
    if (Selected != LastItem) {
        const TabItem& tab = Tabs[size_t(LastItem)];
        face(tab.rect);
        outline(tab.rect, false, false);
        caption(tab, image(tab, false));
    }
    const TabItem& cur = Tabs[size_t(CurrentItem)];
    if (Selected == CurrentItem) {
        FillRectColor(RECT{cur.rect.left, cur.rect.top, cur.rect.right + 1, cur.rect.bottom},
                      kWhite, hdc);
        outline(cur.rect, true, true);
        caption(cur, image(cur, true));
    } else {
        face(cur.rect);
        outline(cur.rect, CleanItem == 0, false);
        caption(cur, image(cur, false));
    }
    // The body comes last because face() paints one row below the tab, over the border line.
    if (DrawBody)
        bodyBorder();
    return true;
}

void cAdodc::DrawAdodc()
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    const COLORREF face = face3D();
    FillRectColor(RECT{0, 0, 40, H}, face, hdc);
    FillRectColor(RECT{W - 41, 0, W, H}, face, hdc);
    COLORREF A = 0;
    if (ColorScheme == 1)
        A = win::GetSysColor(win::COLOR_HIGHLIGHT);
    else if (ColorScheme == 2)
        A = 0xC56A31;
    else if (ColorScheme == 3)
        A = 0x70A093;
    const RECT buttons[4] = {{2, 2, 20, H - 2},
                             {21, 2, 40, H - 2},
                             {W - 41, 2, W - 22, H - 2},
                             {W - 21, 2, W - 2, H - 2}};
    // An index outside 0 to 3 means no button is highlighted. The rectangles keep two pixels clear
    // of the top and bottom, so the frames drawn at the end do not touch them.
    if (cButton >= 0 && cButton <= 3) {
        FillRectColor(buttons[cButton], BlendToWhite(A, Down ? 100 : 200), hdc);
        FrameRectColor(buttons[cButton], BlendToWhite(A, Down ? 35 : 95), hdc);
    }
    const int yc = RoundHalfEven(H / 2.0 - 1);
    auto colourOf = [&](int button) -> COLORREF {
        // Tested first, so a disabled control shows grey arrows even while Down is set.
        if (!Enabled)
            return 0x99A8AC;
        return Down && cButton == button ? kWhite : 0;
    };
    auto leftArrow = [&](int x, COLORREF c, bool bar) {
        // Each pass draws one row above and one below the middle, seven pixels long at i = 0 and
        // one at i = 6, which gives a triangle 13 rows high with its tip at x. In rightArrow the
        // flat side is at x and the tip at x + 6.
        for (int i = 0; i <= 6; ++i) {
            DrawLine(x + i, yc - i, x + 7, yc - i, hdc, c);
            DrawLine(x + i, yc + i, x + 7, yc + i, hdc, c);
        }
        if (bar) {
            DrawLine(x - 3, yc - 4, x - 3, yc + 5, hdc, c);
            DrawLine(x - 2, yc - 4, x - 2, yc + 5, hdc, c);
        }
    };
    auto rightArrow = [&](int x, COLORREF c, bool bar) {
        for (int i = 0; i <= 6; ++i) {
            DrawLine(x, yc - i, x + 7 - i, yc - i, hdc, c);
            DrawLine(x, yc + i, x + 7 - i, yc + i, hdc, c);
        }
        if (bar) {
            DrawLine(x + 8, yc - 4, x + 8, yc + 5, hdc, c);
            DrawLine(x + 7, yc - 4, x + 7, yc + 5, hdc, c);
        }
    };
    leftArrow(10, colourOf(0), true);
    leftArrow(27, colourOf(1), false);
    rightArrow(W - 34, colourOf(2), false);
    rightArrow(W - 17, colourOf(3), true);
    FrameRectColor(RECT{0, 0, W, H}, win::GetSysColor(win::COLOR_ACTIVEBORDER), hdc);
    FrameRectColor(RECT{1, 1, W - 1, H - 1}, kWhite, hdc);
}

} // namespace controls::xp
