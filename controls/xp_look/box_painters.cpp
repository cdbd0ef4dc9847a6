/*
 * Draws combo boxes, one-pixel borders, group frames and list-view headers straight onto the
 * caller's device context. Each painter reads its fields, which the caller sets beforehand, and
 * stores nothing back. A scheme number selects a base colour, from which the combo box and border
 * painters blend their shades for the current state. Pixels are layered, so later calls
 * deliberately cover parts of earlier ones and their order matters. Two painters also act on
 * windows: the combo box may move its edit field, and the frame rounds its window's corners.
 */
#include "controls/xp_look/box_painters.h"

#include "controls/xp_look/painter_colours.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/twips.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"

namespace controls::xp {

COLORREF ComboBase(int scheme)
{
    switch (scheme) {
    case 1:
        return win::GetSysColor(win::COLOR_HIGHLIGHT);
    case 2:
        return 0xC56A31;
    case 3:
        return 0x70A093;
    default:
        return 0; // Silver, and any scheme not known, start from black
    }
}

// Differs from ComboBase only for scheme 4, which has a colour of its own here; DrawComboBox sets
// that same value for its outer border.
COLORREF BorderBase(int scheme)
{
    switch (scheme) {
    case 1:
        return win::GetSysColor(win::COLOR_HIGHLIGHT);
    case 2:
        return 0xC56A31;
    case 3:
        return 0x70A093;
    case 4:
        return 0xB99D7F;
    default:
        return 0;
    }
}

COLORREF DisabledBase(int scheme)
{
    if (scheme == 1)
        return win::GetSysColor(win::COLOR_GRAYTEXT);
    if (scheme >= 2 && scheme <= 4)
        return 0x99A8AC;
    return 0;
}

void cComboBoxXP::DrawComboBox()
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;

    if (EditWindow) {
        win::RECT r;
        win::GetWindowRect(EditWindow, &r);
        win::POINT at{r.left, r.top};
        win::ScreenToClient(hwnd, &at);
        // GetWindowRect reports screen coordinates, hence the conversion before comparing. The
        // field is moved only when it is out of place, so repeated painting leaves it alone. With
        // W = 100 it spans x = 2 to 83, ending where the button begins at W - 17.
        if (at.x != 2 || at.y != 2 || r.right - r.left != W - 19 || r.bottom - r.top != H - 4)
            win::SetWindowPos(EditWindow, 0, 2, 2, W - 19, H - 4,
                              win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_NOREDRAW);
    } else {
        DrawLine(W - 19, 1, W - 19, H - 2, hdc, kWhite);
        DrawLine(W - 18, 1, W - 18, H - 2, hdc, kWhite);
    }

    const COLORREF B = ComboBase(ColorScheme);
    const COLORREF G = DisabledBase(ColorScheme);
    COLORREF G1 = 0, G2 = 0, BF = 0, BD = 0, AR = 0;
    const COLORREF arrow = ColorScheme == 3 ? kWhite : ColorScheme == 4 ? 0 : 0x85614D;
    // States 0, 2 and 5 share one look, 1 is hot, 3 pressed and 4 disabled. Any other state leaves
    // these colours black, apart from the fixed ones set below for schemes 3 and 4.
    switch (State) {
    case 0:
    case 2:
    case 5:
        G1 = BlendToWhite(B, 195), G2 = BlendToWhite(B, 165), BF = BlendToWhite(B, 150);
        BD = BlendToWhite(B, 80), AR = arrow;
        break;
    case 1:
        G1 = BlendToWhite(B, 225), G2 = BlendToWhite(B, 195), BF = BlendToWhite(B, 120);
        BD = BlendToWhite(B, 80), AR = arrow;
        break;
    case 3:
        G1 = BlendToWhite(B, 100), G2 = BlendToWhite(B, 190), BF = BlendToWhite(B, 170);
        BD = BlendToWhite(B, 80), AR = arrow;
        break;
    case 4:
        G1 = 0xECF1F1, G2 = 0xDEE7E7, BF = BlendToWhite(G, 176), BD = BlendToWhite(G, 80);
        AR = 0xC2C9C9;
        break;
    default:
        break;
    }
    if (ColorScheme == 4)
        BD = 0xB99D7F;

    // The white frame goes first: its right and bottom edges coincide with the border's and are
    // covered, leaving white only along the inner top and left.
    FrameRectColor(RECT{1, 1, W, H}, kWhite, hdc);
    FrameRectColor(RECT{0, 0, W, H}, BD, hdc);

    // A disabled button takes the plain gradient in every scheme; the two branches below therefore
    // never see state 4.
    if (State == 4 || (ColorScheme != 3 && ColorScheme != 4)) {
        GradientColours(hdc, W - 17, 2, 15, H - 4, G1, G2, 0);
    } else if (ColorScheme == 3) {
        struct E {
            COLORREF e1, e2, e3, e4, e5, e6;
        };
        E e{0xBAD7CB, 0xA2C7B6, 0x99BBAB, 0xA1C4B6, 0x8DB3A2, 0x7CAD9B};
        if (State == 1)
            e = {0xB9E8DA, 0xB9E8DA, 0xAEE0D1, 0xAAD5C8, 0xAAD5C8, 0x9BD3C6};
        else if (State == 3)
            e = {0x80AA98, 0x80AA98, 0x80AA98, 0x80AA98, 0x82AD9B, 0x72AA95};
        else if (State != 0 && State != 2 && State != 5)
            e = {};
        // These split the side lines into three shades. For H = 20, y0 is 4 and ym is 12, so the
        // segments run from 4 to 8, 8 to 12 and 12 to 17.
        const int y0 = RoundHalfEven((H - 12) / 2.0);
        const int ym = RoundHalfEven(y0 + 6 + y0 / 2.0);
        DrawLine(W - 17, 3, W - 2, 3, hdc, e.e1);
        for (int x : {W - 16, W - 4}) {
            DrawLine(x, 4, x, y0 + 4, hdc, e.e1);
            DrawLine(x, y0 + 4, x, ym, hdc, e.e2);
            DrawLine(x, ym, x, H - 3, hdc, e.e3);
        }
        DrawLine(W - 15, 4, W - 4, 4, hdc, e.e4);
        GradientColours(hdc, W - 15, 5, 11, H - 7, e.e5, e.e6, 1);
        BF = 0x7D998E;
    } else {
        COLORREF S1 = kWhite, S2 = 0xDBCDCC, S3 = 0xDACCCB, S4 = 0xE4DAD9;
        if (State == 1)
            S2 = kWhite;
        else if (State == 3)
            S1 = 0xDBC2BF, S2 = kWhite, S3 = kWhite, S4 = 0xCDB5A0;
        else if (State != 0 && State != 2 && State != 5)
            S1 = S2 = S3 = S4 = 0;
        // The face is a gradient above a flat fill. For H = 21, y0 is 9: the gradient covers rows
        // 2 to 10, the fill rows 11 to 16, and the S4 line row 17. The test skips the fill when a
        // low control leaves it no height.
        const int y0 = RoundHalfEven((H - 3) / 2.0);
        GradientColours(hdc, W - 17, 2, 15, y0, S1, S2, 1);
        if (y0 - 3 > 0)
            FillRectColor(RECT{W - 17, y0 + 2, W - 2, y0 + 2 + y0 - 3}, S3, hdc);
        DrawLine(W - 17, 3, W - 2, 3, hdc, kWhite);
        DrawLine(W - 16, 4, W - 16, H - 4, hdc, kWhite);
        DrawLine(W - 4, 4, W - 4, H - 4, hdc, kWhite);
        DrawLine(W - 17, H - 4, W - 3, H - 4, hdc, S4);
    }

    FrameRectColor(RECT{W - 17, 2, W - 2, H - 2}, BF, hdc);
    // Whitening the four corner pixels makes the button look rounded, so it must follow the frame.
    SetPixelColor(hdc, W - 3, 2, kWhite);
    SetPixelColor(hdc, W - 3, H - 3, kWhite);
    SetPixelColor(hdc, W - 17, 2, kWhite);
    SetPixelColor(hdc, W - 17, H - 3, kWhite);

    const int x0 = W - 1;
    const int yc = RoundHalfEven(H / 2.0);
    // Each arm of the arrow is three parallel diagonals one row apart. The arms meet around column
    // W - 10, the middle of the 15-pixel button.
    DrawLine(x0 - 13, yc - 1, x0 - 8, yc + 4, hdc, AR);
    DrawLine(x0 - 5, yc - 1, x0 - 10, yc + 4, hdc, AR);
    DrawLine(x0 - 12, yc - 1, x0 - 8, yc + 3, hdc, AR);
    DrawLine(x0 - 12, yc - 2, x0 - 8, yc + 2, hdc, AR);
    DrawLine(x0 - 6, yc - 1, x0 - 9, yc + 2, hdc, AR);
    DrawLine(x0 - 6, yc - 2, x0 - 9, yc + 1, hdc, AR);
}

void cTextBoxXP::DrawTextBoxXP()
{
    const RECT r{ILeft, ITop, IRight, IBottom};
    if (State >= 0 && State <= 3)
        FrameRectColor(r, BlendToWhite(BorderBase(ColorScheme), 95), hdc);
    else if (State == 4)
        FrameRectColor(r, BlendToWhite(DisabledBase(ColorScheme), 80), hdc);
    // Any other state (released) leaves the border drawn last time.
}

void cFrameXP::DrawFrame()
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    // Converts points to twips to pixels: 8.25 points is 165 twips, or 11 pixels if kTwipsPerPixel
    // is 15. The border's top edge then runs at half this height, through the middle of the
    // caption.
    const int T = RoundHalfEven(FontSize * 20.0 / gdi::kTwipsPerPixel);
    const COLORREF back = OleToRgb(Backcolor);
    const COLORREF border = win::GetSysColor(win::COLOR_ACTIVEBORDER);

    // Clears the strips that hold the border and caption, leaving the interior untouched.
    DrawLine(0, 6, 0, H, hdc, back);
    DrawLine(1, 6, 1, H, hdc, back);
    DrawLine(W - 1, 6, W - 1, H, hdc, back);
    DrawLine(W - 2, 6, W - 2, H, hdc, back);
    DrawLine(0, H - 1, W - 1, H - 1, hdc, back);
    DrawLine(0, H - 2, W - 1, H - 2, hdc, back);
    FillRectColor(RECT{0, 0, W, FrameCaption.isEmpty() ? 8 : T}, back, hdc);

    RoundWindowCorners(RECT{0, 0, W, H}, hwnd);

    const int top = RoundHalfEven(T / 2.0);
    FrameRectColor(RECT{0, top, W, H}, border, hdc);
    // Rounds the top corners by giving three border pixels at each back to the background; the
    // next table adds border pixels one step inside all four corners.
    const int backAt[6][2] = {{0, top},     {1, top},     {0, top + 1},
                              {W - 1, top}, {W - 2, top}, {W - 1, top + 1}};
    for (const auto& p : backAt)
        SetPixelColor(hdc, p[0], p[1], back);
    const int borderAt[12][2] = {{1, top + 1},     {2, top + 1},     {1, top + 2},
                                 {1, H - 3},       {1, H - 2},       {2, H - 2},
                                 {W - 3, top + 1}, {W - 2, top + 1}, {W - 2, top + 2},
                                 {W - 2, H - 3},   {W - 2, H - 2},   {W - 3, H - 2}};
    for (const auto& p : borderAt)
        SetPixelColor(hdc, p[0], p[1], border);

    if (!FrameCaption.isEmpty()) {
        const std::intptr_t old =
            SelectItemFont(hdc, FontSize, FontItalic, FrameFont, FontUnderline);
        const COLORREF oldText = gdi::SetTextColor(hdc, OleToRgb(Forecolor));
        // Opaque text fills its own background, which breaks the border line behind the caption.
        // The caption must therefore come after the border.
        const int oldMode = gdi::SetBkMode(hdc, gdi::OPAQUE);
        const COLORREF oldBack = gdi::SetBkColor(hdc, back);
        RECT box{9, 0, W, T};
        gdi::DrawText(hdc, FrameCaption, -1, &box, gdi::DT_LEFT | gdi::DT_TOP);
        gdi::SetBkColor(hdc, oldBack);
        gdi::SetBkMode(hdc, oldMode);
        gdi::SetTextColor(hdc, oldText);
        RestoreFont(hdc, old);
    }
}

// Wipes the full header width down to TBottom, so call it before the other header painters.
void cListViewXP::CleanHeaders(int TBottom)
{
    FillRectColor(RECT{0, 0, Width, TBottom}, face3D(), hdc);
}

void cListViewXP::DrawDownBorder(int TBottom)
{
    // A header without height has no rows to shade (and the step would divide by zero).
    if (TBottom <= 0)
        return;
    const COLORREF base = ShiftColor(face3D(), -2);
    // The shift grows over five rows, from TBottom - 4 to TBottom. For TBottom = 20, s is 3 and
    // the shifts are 0, -15, -30, -45 and -60. Above 110, s rounds to 0 and the rows stay uniform.
    const int s = RoundHalfEven(55.0 / TBottom);
    for (int i = 0; i <= 4; ++i) {
        const int y = TBottom + i - 4;
        DrawLine(0, y, Width, y, hdc, ShiftColor(base, RoundHalfEven(-s * i * TBottom / 4.0)));
    }
}

void cListViewXP::DrawListView()
{
    // The item is widened by one pixel on each side. Only states 1 and 3 paint; their fill covers
    // the whole item, so SetTextParams has to run afterwards.
    const int L = ILeft - 1;
    const int R = IRight + 1;
    const int B = IBottom;
    const RECT item{L, ITop, R, B};
    if (State == 1) {
        FillRectColor(item, kWhite, hdc);
        DrawLine(L, B - 3, R, B - 3, hdc, 0x00A9F8);
        DrawLine(L, B - 2, R, B - 2, hdc, 0x47C2FC);
        DrawLine(L, B - 1, R, B - 1, hdc, 0x1FB3F8);
        const struct {
            int x, y;
            COLORREF c;
        } px[] = {{L, B - 3, 0x68CCF0},     {L + 1, B - 3, 0x87D5FA}, {L + 2, B - 3, 0x9DDFFC},
                  {L + 3, B - 3, 0x70CFFB}, {L, B - 2, 0xB5E0F2},     {L + 1, B - 2, 0x2FBAFB},
                  {L + 2, B - 2, 0xA6E0FC}, {L + 3, B - 2, 0xB2E4FA}, {L + 4, B - 2, 0x9CDCFA},
                  {L + 5, B - 2, 0x85D6FC}, {L, B - 1, 0x9CDCFA},     {L + 1, B - 1, 0xC4E2EF},
                  {R, B - 2, 0xC4E2EF},     {R - 1, B - 1, 0xC4E2EF}, {R - 2, B - 1, 0xC4E2EF}};
        for (const auto& p : px)
            SetPixelColor(hdc, p.x, p.y, p.c);
    } else if (State == 3) {
        FillRectColor(item, 0xD8DFDE, hdc);
        FrameRectColor(item, 0x97A5A5, hdc);
    }
}

void cListViewXP::SetTextParams()
{
    const std::intptr_t old = SelectItemFont(hdc, ItemSize, ItemItalic, ItemFont, ItemUnderline);
    // Transparent mode keeps the hot or pressed fill visible behind the caption. The text colour
    // is not chosen here.
    const int oldMode = gdi::SetBkMode(hdc, gdi::TRANSPARENT);
    RECT box{ILeft, ITop, IRight, IBottom};
    gdi::DrawText(hdc, ItemCaption, -1, &box, gdi::DT_CENTER | gdi::DT_TOP);
    gdi::SetBkMode(hdc, oldMode);
    RestoreFont(hdc, old);
    DrawLine(IRight - 3, 3, IRight - 3, IBottom - 5, hdc, win::GetSysColor(win::COLOR_GRAYTEXT));
    DrawLine(IRight - 2, 3, IRight - 2, IBottom - 5, hdc, kWhite);
}

} // namespace controls::xp
