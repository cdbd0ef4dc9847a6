#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "platform/gdi/colors.h"
#include "platform/gdi/dc.h"
#include "tests/platform/gdi/surface.h"

using namespace gdi;
using gdi_test::kBlack;
using gdi_test::kBlue;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::Surface;

TEST(Lines, LineToLeavesOutItsEndPointInEveryDirection)
{
    Surface s(20, 20);
    const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    const HGDIOBJ old = SelectObject(s.hdc(), pen);
    EXPECT_EQ(GetObjectType(old), OBJ_PEN);

    MoveToEx(s.hdc(), 2, 5, nullptr);
    EXPECT_TRUE(LineTo(s.hdc(), 10, 5)); // horizontal: 2..9
    EXPECT_EQ(s.at(2, 5), kRed);
    EXPECT_EQ(s.at(9, 5), kRed);
    EXPECT_EQ(s.at(10, 5), kWhite);
    EXPECT_EQ(s.at(1, 5), kWhite);

    // The current position moved to the end point; the next line starts there.
    POINT pos;
    GetCurrentPositionEx(s.hdc(), &pos);
    EXPECT_EQ(pos, (POINT{10, 5}));
    LineTo(s.hdc(), 10, 15); // vertical: 5..14
    EXPECT_EQ(s.at(10, 5), kRed);
    EXPECT_EQ(s.at(10, 14), kRed);
    EXPECT_EQ(s.at(10, 15), kWhite);

    MoveToEx(s.hdc(), 15, 15, nullptr);
    LineTo(s.hdc(), 12, 12); // diagonal up-left: 15,14,13
    EXPECT_EQ(s.at(15, 15), kRed);
    EXPECT_EQ(s.at(13, 13), kRed);
    EXPECT_EQ(s.at(12, 12), kWhite);

    // A line to its own start draws nothing.
    MoveToEx(s.hdc(), 0, 0, nullptr);
    LineTo(s.hdc(), 0, 0);
    EXPECT_EQ(s.at(0, 0), kWhite);

    SelectObject(s.hdc(), old);
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(Lines, FarAwayEndsAreCutToTheSurface)
{
    Surface s(10, 10);
    // A line across the whole surface from far outside draws its visible part at once.
    MoveToEx(s.hdc(), -1000000000, 4, nullptr);
    EXPECT_TRUE(LineTo(s.hdc(), 1000000000, 4));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(s.at(x, 4), kBlack) << x;
    EXPECT_EQ(s.count(kBlack), 10);
    // A line that passes by the surface draws nothing.
    MoveToEx(s.hdc(), -1000000000, -50, nullptr);
    LineTo(s.hdc(), 1000000000, -50);
    EXPECT_EQ(s.count(kBlack), 10);
    // The end point is still left out when it lies inside.
    MoveToEx(s.hdc(), 2000000000, 7, nullptr);
    LineTo(s.hdc(), 5, 7);
    EXPECT_EQ(s.at(6, 7), kBlack);
    EXPECT_EQ(s.at(5, 7), kWhite);
}

TEST(Lines, ACutLineKeepsThePixelsAndDashesOfTheWholeLine)
{
    // Each line runs through a small window far from both of its ends. Drawn on a small
    // surface that shows only the window, it must give the very pixels (and dash phase) that
    // the whole line gives on a surface large enough to hold it.
    struct Case {
        int vx, vy; // direction
        int before; // steps of the direction before the window point
        int after;  // and after it
        int style;
    };
    const Case cases[] = {
        {7, 3, 40, 25, PS_SOLID},   {3, 7, 40, 25, PS_SOLID},   {-7, 3, 33, 41, PS_SOLID},
        {5, -11, 27, 19, PS_SOLID}, {1, 1, 290, 170, PS_SOLID}, {-1, -1, 290, 3, PS_SOLID},
        {13, 1, 22, 13, PS_SOLID},  {97, 41, 3, 2, PS_SOLID},   {1, 0, 300, 200, PS_DASH},
        {0, 1, 300, 200, PS_DOT},   {7, 3, 41, 23, PS_DASHDOT}, {-3, 8, 37, 29, PS_DASHDOTDOT},
        {11, -4, 25, 1, PS_DASH},   {2, 9, 33, 0, PS_SOLID},
    };
    const int ox = 500, oy = 400, ww = 16, wh = 12;
    const int px = 507, py = 405; // a point inside the window
    for (const Case& c : cases) {
        const int x0 = px - c.before * c.vx, y0 = py - c.before * c.vy;
        const int x1 = px + c.after * c.vx, y1 = py + c.after * c.vy;
        SCOPED_TRACE(testing::Message() << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1
                                        << ") style " << c.style);
        Surface whole(1100, 900), window(ww, wh);
        for (Surface* s : {&whole, &window}) {
            const HPEN pen = CreatePen(c.style, 1, kRed);
            const HGDIOBJ old = SelectObject(s->hdc(), pen);
            SetBkMode(s->hdc(), OPAQUE);
            SetBkColor(s->hdc(), kBlue);
            const int dx = s == &whole ? 0 : -ox, dy = s == &whole ? 0 : -oy;
            MoveToEx(s->hdc(), x0 + dx, y0 + dy, nullptr);
            EXPECT_TRUE(LineTo(s->hdc(), x1 + dx, y1 + dy));
            SelectObject(s->hdc(), old);
            DeleteObject(pen);
        }
        int inked = 0;
        for (int y = 0; y < wh; ++y)
            for (int x = 0; x < ww; ++x) {
                EXPECT_EQ(window.at(x, y), whole.at(ox + x, oy + y)) << x << "," << y;
                inked += window.at(x, y) != kWhite;
            }
        EXPECT_GT(inked, 0);
    }
}

TEST(Lines, ExtremeEndsDrawTheirVisiblePart)
{
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The main diagonal of the whole coordinate range passes through (i, i).
    Surface s(10, 10);
    MoveToEx(s.hdc(), lo, lo, nullptr);
    EXPECT_TRUE(LineTo(s.hdc(), hi, hi));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.at(i, i), kBlack) << i;
    EXPECT_EQ(s.count(kBlack), 10);

    // Across the whole range, either way round, and steep.
    Surface t(10, 10);
    MoveToEx(t.hdc(), hi, 3, nullptr);
    LineTo(t.hdc(), lo, 3);
    MoveToEx(t.hdc(), 6, lo, nullptr);
    LineTo(t.hdc(), 6, hi);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t.at(i, 3), kBlack) << i;
        EXPECT_EQ(t.at(6, i), kBlack) << i;
    }
    EXPECT_EQ(t.count(kBlack), 19);

    // A wide pen: the visible part equals that of a short line through the same place.
    Surface wide(12, 12), shortLine(12, 12);
    const HPEN pen = CreatePen(PS_SOLID, 3, kRed);
    SelectObject(wide.hdc(), pen);
    SelectObject(shortLine.hdc(), pen);
    MoveToEx(wide.hdc(), lo, 5, nullptr);
    LineTo(wide.hdc(), hi, 5);
    MoveToEx(shortLine.hdc(), -30, 5, nullptr);
    LineTo(shortLine.hdc(), 40, 5);
    EXPECT_EQ(wide.image, shortLine.image);
    EXPECT_GT(wide.count(kRed), 12);
    SelectObject(wide.hdc(), GetStockObject(BLACK_PEN));
    SelectObject(shortLine.hdc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(Lines, NullPenDrawsNothingAndDottedPenLeavesGaps)
{
    Surface s(30, 4);
    SelectObject(s.hdc(), GetStockObject(NULL_PEN));
    MoveToEx(s.hdc(), 0, 1, nullptr);
    LineTo(s.hdc(), 30, 1);
    EXPECT_EQ(s.count(kWhite), 30 * 4);

    const HPEN dot = CreatePen(PS_DOT, 1, kBlack);
    SelectObject(s.hdc(), dot);
    SetBkMode(s.hdc(), TRANSPARENT);
    MoveToEx(s.hdc(), 0, 2, nullptr);
    LineTo(s.hdc(), 30, 2);
    int black = 0;
    for (int x = 0; x < 30; ++x)
        black += s.at(x, 2) == kBlack;
    EXPECT_GT(black, 5);
    EXPECT_LT(black, 25);
    SelectObject(s.hdc(), GetStockObject(BLACK_PEN));
    DeleteObject(dot);
}

TEST(Shapes, RectangleOutlinesInsideTheRightAndBottomEdges)
{
    Surface s(20, 20);
    const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    const HBRUSH brush = CreateSolidBrush(kBlue);
    SelectObject(s.hdc(), pen);
    SelectObject(s.hdc(), brush);
    EXPECT_TRUE(Rectangle(s.hdc(), 2, 3, 8, 10));
    EXPECT_EQ(s.inked(), (RECT{2, 3, 8, 10}));
    EXPECT_EQ(s.at(2, 3), kRed);
    EXPECT_EQ(s.at(7, 9), kRed); // right - 1, bottom - 1 carry the outline
    EXPECT_EQ(s.at(7, 5), kRed);
    EXPECT_EQ(s.at(3, 4), kBlue);
    EXPECT_EQ(s.at(6, 8), kBlue);
    EXPECT_EQ(s.count(kBlue), 4 * 5);

    // Without a pen the filled box is one pixel smaller on the right and at the bottom.
    Surface t(20, 20);
    SelectObject(t.hdc(), GetStockObject(NULL_PEN));
    SelectObject(t.hdc(), brush);
    Rectangle(t.hdc(), 2, 3, 8, 10);
    EXPECT_EQ(t.inked(), (RECT{2, 3, 7, 9}));

    // A null brush leaves the inside alone.
    Surface u(20, 20);
    SelectObject(u.hdc(), pen);
    SelectObject(u.hdc(), GetStockObject(NULL_BRUSH));
    Rectangle(u.hdc(), 0, 0, 5, 5);
    EXPECT_EQ(u.count(kRed), 16);
    EXPECT_EQ(u.at(2, 2), kWhite);

    SelectObject(s.hdc(), GetStockObject(BLACK_PEN));
    SelectObject(s.hdc(), GetStockObject(WHITE_BRUSH));
    SelectObject(t.hdc(), GetStockObject(WHITE_BRUSH));
    SelectObject(u.hdc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(Shapes, FillRectFrameRectAndSystemColourBrushes)
{
    Surface s(12, 12);
    const HBRUSH red = CreateSolidBrush(kRed);
    const RECT r{1, 1, 5, 4};
    EXPECT_EQ(FillRect(s.hdc(), &r, red), 1);
    EXPECT_EQ(s.inked(), r);
    EXPECT_EQ(s.count(kRed), 12);

    const RECT f{6, 6, 11, 10};
    FrameRect(s.hdc(), &f, red);
    EXPECT_EQ(s.count(kRed), 12 + 14);
    EXPECT_EQ(s.at(8, 8), kWhite);
    EXPECT_EQ(s.at(10, 9), kRed);

    // A system colour index + 1 stands for a brush of that colour.
    const RECT g{0, 11, 12, 12};
    FillRect(s.hdc(), &g, HBRUSH(COLOR_BTNFACE + 1));
    EXPECT_EQ(s.at(0, 11), sysColor(COLOR_BTNFACE));
    DeleteObject(red);
}

TEST(Shapes, FarReachingBoxesDrawWhatAModestBoxDrawsThere)
{
    // Each box reaches far beyond the 12 x 12 surface (up to the ends of the coordinate range);
    // the surface must look as it does with a box whose outside edges lie just off it.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    struct Case {
        RECT far, near;
        int penWidth;
    };
    const Case cases[] = {
        {{lo, lo, hi, hi}, {-20, -20, 40, 40}, 1},
        {{-1000000000, 2, 1000000000, 9}, {-20, 2, 40, 9}, 3},
        {{3, lo, 9, hi}, {3, -20, 9, 40}, 1},
        {{hi, 8, lo, 1}, {40, 8, -20, 1}, 2}, // corners given the other way round
        {{4, 4, hi, hi}, {4, 4, 40, 40}, 5},
        {{lo, lo, 6, 7}, {-20, -20, 6, 7}, 1000000000}, // a pen wider than anything
    };
    const HBRUSH blue = CreateSolidBrush(kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.far.left << "," << c.far.top << "," << c.far.right
                                        << "," << c.far.bottom << " pen " << c.penWidth);
        const HPEN pen = CreatePen(PS_SOLID, c.penWidth, kRed);
        Surface farBox(12, 12), nearBox(12, 12);
        for (auto [s, r] : {std::pair{&farBox, c.far}, std::pair{&nearBox, c.near}}) {
            const HGDIOBJ oldPen = SelectObject(s->hdc(), pen);
            const HGDIOBJ oldBrush = SelectObject(s->hdc(), blue);
            EXPECT_TRUE(Rectangle(s->hdc(), r.left, r.top, r.right, r.bottom));
            SelectObject(s->hdc(), oldPen);
            SelectObject(s->hdc(), oldBrush);
        }
        EXPECT_EQ(farBox.image, nearBox.image);
        EXPECT_LT(farBox.count(kWhite), 12 * 12);
        DeleteObject(pen);
    }

    // FillRect, FrameRect and PatBlt likewise.
    const HBRUSH red = CreateSolidBrush(kRed);
    Surface s(12, 12);
    const RECT fill{lo, 3, hi, 5};
    EXPECT_EQ(FillRect(s.hdc(), &fill, red), 1);
    EXPECT_EQ(s.inked(), (RECT{0, 3, 12, 5}));
    EXPECT_EQ(s.count(kRed), 24);
    Surface f(12, 12);
    const RECT frame{-5, 2, hi, 8};
    EXPECT_EQ(FrameRect(f.hdc(), &frame, red), 1);
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(f.at(x, 2), kRed) << x;
        EXPECT_EQ(f.at(x, 7), kRed) << x;
    }
    EXPECT_EQ(f.count(kRed), 24);
    Surface p(12, 12);
    EXPECT_TRUE(PatBlt(p.hdc(), hi, 0, lo, 12, BLACKNESS)); // runs back over the whole surface
    EXPECT_EQ(p.count(kBlack), 12 * 12);
    Surface q(12, 12);
    EXPECT_TRUE(PatBlt(q.hdc(), lo, 4, hi, 2, BLACKNESS)); // ends at -1: off the surface
    EXPECT_EQ(q.count(kBlack), 0);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST(Shapes, HugeAndFarAwayShapesDrawOnlyTheirVisiblePart)
{
    const HBRUSH blue = CreateSolidBrush(kBlue);
    Surface s(12, 12);
    SelectObject(s.hdc(), blue);
    // Far off the surface: nothing.
    EXPECT_TRUE(Ellipse(s.hdc(), 2000000000, 2000000000, 2100000000, 2100000000));
    EXPECT_TRUE(RoundRect(s.hdc(), -2100000000, 0, -2000000000, 10, 8, 8));
    EXPECT_EQ(s.count(kWhite), 12 * 12);
    // The surface lies deep inside a huge ellipse: all of it is the ellipse's inside.
    EXPECT_TRUE(Ellipse(s.hdc(), -1000000000, -1000000000, 1000000000, 1000000000));
    EXPECT_EQ(s.count(kBlue), 12 * 12);
    SelectObject(s.hdc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(blue);
}

TEST(Shapes, EllipseRoundRectAndPolygonStayInsideTheirBoxes)
{
    Surface s(40, 40);
    const HBRUSH brush = CreateSolidBrush(kBlue);
    SelectObject(s.hdc(), brush);
    Ellipse(s.hdc(), 5, 5, 25, 15);
    EXPECT_EQ(s.inked(), (RECT{5, 5, 25, 15}));
    EXPECT_EQ(s.at(15, 10), kBlue);
    EXPECT_EQ(s.at(5, 5), kWhite); // corner outside the ellipse

    Surface t(40, 40);
    SelectObject(t.hdc(), brush);
    RoundRect(t.hdc(), 2, 2, 30, 20, 6, 6);
    EXPECT_EQ(t.inked(), (RECT{2, 2, 30, 20}));
    EXPECT_EQ(t.at(2, 2), kWhite); // the rounded corner
    EXPECT_EQ(t.at(16, 2), kBlack);

    Surface u(40, 40);
    SelectObject(u.hdc(), brush);
    const POINT tri[] = {{5, 5}, {30, 5}, {5, 30}};
    EXPECT_TRUE(Polygon(u.hdc(), tri, 3));
    EXPECT_EQ(u.at(8, 8), kBlue);
    EXPECT_EQ(u.at(28, 28), kWhite);
    EXPECT_FALSE(Polygon(u.hdc(), tri, 1));

    for (Surface* x : {&s, &t, &u})
        SelectObject(x->hdc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(Pixels, SetAndGetPixelInsideAndOutside)
{
    Surface s(4, 4);
    EXPECT_EQ(SetPixel(s.hdc(), 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(s.hdc(), 1, 2), RGB(10, 20, 30));
    EXPECT_EQ(SetPixel(s.hdc(), 4, 0, kRed), CLR_INVALID);
    EXPECT_EQ(GetPixel(s.hdc(), -1, 0), CLR_INVALID);
    // A system colour value is drawn as that colour.
    SetPixel(s.hdc(), 0, 0, 0x80000010u);
    EXPECT_EQ(GetPixel(s.hdc(), 0, 0), sysColor(COLOR_BTNSHADOW));
    // A handle that is not a context is refused.
    EXPECT_EQ(GetPixel(12345, 0, 0), CLR_INVALID);
}

TEST(Gradient, HorizontalRampIsExactToTheLastPixel)
{
    Surface s(5, 2);
    TRIVERTEX v[2];
    v[0] = {0, 0, 0, 0, 0, 0};
    v[1] = {5, 2, 0xFF00, 0, 0, 0};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(s.hdc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    const int expected[] = {0, 63, 127, 191, 255};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(s.red(x, 0), expected[x]) << x;
        EXPECT_EQ(s.red(x, 1), expected[x]) << x;
        EXPECT_EQ(s.at(x, 0) & 0xFFFF00, 0u); // no green or blue
    }
}

TEST(Gradient, AHugeRectanglePaintsItsVisiblePartOfTheRamp)
{
    Surface s(4, 1);
    TRIVERTEX v[2];
    v[0] = {-1000000, 0, 0, 0, 0, 0};
    v[1] = {1000001, 1, 0xFF00, 0, 0, 0};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(s.hdc(), v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    // The middle of a ramp over 2,000,001 pixels, step 1,000,000 of 2,000,000: half of 0xFF00.
    EXPECT_EQ(s.red(0, 0), 0x7F);
}

TEST(Gradient, VerticalRampCornersGivenEitherWayAndClipping)
{
    Surface s(3, 4);
    TRIVERTEX v[2];
    // Lower-right first: the colours stay with their corners.
    v[0] = {3, 4, 0, 0, 0xFF00, 0};
    v[1] = {0, 0, 0, 0, 0, 0};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(s.hdc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V));
    EXPECT_EQ(s.at(1, 0), kBlack);
    EXPECT_EQ(s.at(1, 1), RGB(0, 0, 85));
    EXPECT_EQ(s.at(1, 2), RGB(0, 0, 170));
    EXPECT_EQ(s.at(2, 3), kBlue);

    // Only the clipping region is painted; a bad vertex index is refused.
    Surface t(4, 1);
    const HRGN clip = CreateRectRgn(1, 0, 3, 1);
    SelectClipRgn(t.hdc(), clip);
    DeleteObject(clip);
    v[0] = {0, 0, 0xFF00, 0xFF00, 0xFF00, 0};
    v[1] = {4, 1, 0xFF00, 0xFF00, 0xFF00, 0};
    TRIVERTEX black[2] = {{0, 0, 0, 0, 0, 0}, {4, 1, 0, 0, 0, 0}};
    GradientFill(t.hdc(), black, 2, &r, 1, GRADIENT_FILL_RECT_H);
    // Outside the clipping GetPixel reads nothing; read the image without it.
    EXPECT_EQ(t.at(0, 0), CLR_INVALID);
    SelectClipRgn(t.hdc(), 0);
    EXPECT_EQ(t.at(0, 0), kWhite);
    EXPECT_EQ(t.at(1, 0), kBlack);
    EXPECT_EQ(t.at(2, 0), kBlack);
    EXPECT_EQ(t.at(3, 0), kWhite);
    GRADIENT_RECT bad{0, 7};
    EXPECT_FALSE(GradientFill(t.hdc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}

TEST(Regions, CombineClipAndQuery)
{
    const HRGN a = CreateRectRgn(0, 0, 10, 10);
    const HRGN b = CreateRectRgn(5, 5, 15, 15);
    const HRGN d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    RECT box;
    GetRgnBox(d, &box);
    EXPECT_EQ(box, (RECT{5, 5, 10, 10}));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(d, 14, 14));
    EXPECT_FALSE(PtInRegion(d, 14, 0));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(d, 7, 7));
    EXPECT_EQ(CombineRgn(d, a, a, RGN_XOR), NULLREGION);
    EXPECT_EQ(CombineRgn(d, a, 0, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(d, a));
    EXPECT_EQ(CombineRgn(d, a, 999, RGN_AND), RGN_ERROR);

    // A 10 x 10 box less three pixels at each corner keeps 88 pixels.
    const HRGN win = CreateRectRgn(0, 0, 10, 10);
    for (auto [l, t, r, bt] :
         {std::array{0, 0, 2, 1}, std::array{0, 1, 1, 2}, std::array{8, 0, 10, 1},
          std::array{9, 1, 10, 2}, std::array{0, 9, 2, 10}, std::array{0, 8, 1, 9},
          std::array{8, 9, 10, 10}, std::array{9, 8, 10, 9}}) {
        const HRGN c = CreateRectRgn(l, t, r, bt);
        CombineRgn(win, win, c, RGN_DIFF);
        DeleteObject(c);
    }
    int inside = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            inside += PtInRegion(win, x, y);
    EXPECT_EQ(inside, 88);

    // Clipping a context to the region: a fill reaches only its pixels.
    Surface s(10, 10);
    SelectClipRgn(s.hdc(), win);
    const RECT all{0, 0, 10, 10};
    FillRect(s.hdc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.count(kBlack), 88);
    RECT clipBox;
    EXPECT_EQ(GetClipBox(s.hdc(), &clipBox), COMPLEXREGION);
    EXPECT_EQ(clipBox, (RECT{0, 0, 10, 10}));
    SelectClipRgn(s.hdc(), 0);
    FillRect(s.hdc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.count(kBlack), 100);
    EXPECT_EQ(regionOf(win).boundingRect(), QRect(0, 0, 10, 10));

    // The rounded region has its corners cut and keeps its middle rows whole.
    const HRGN round = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
    EXPECT_FALSE(PtInRegion(round, 0, 0));
    EXPECT_TRUE(PtInRegion(round, 0, 10));
    EXPECT_TRUE(PtInRegion(round, 10, 0));
    EXPECT_FALSE(PtInRegion(round, 20, 10));

    for (HRGN h : {a, b, d, win, round})
        EXPECT_TRUE(DeleteObject(h));
}

TEST(Objects, SelectReturnsThePreviousAndStaleHandlesAreRefused)
{
    Surface s(4, 4);
    const HBRUSH b1 = CreateSolidBrush(kRed);
    const HBRUSH b2 = CreateSolidBrush(kBlue);
    const HGDIOBJ orig = SelectObject(s.hdc(), b1);
    EXPECT_EQ(orig, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(s.hdc(), b2), b1);
    EXPECT_EQ(GetCurrentObject(s.hdc(), OBJ_BRUSH), b2);
    EXPECT_EQ(SelectObject(s.hdc(), orig), b2);
    EXPECT_TRUE(DeleteObject(b1));
    EXPECT_FALSE(DeleteObject(b1)); // already gone
    EXPECT_EQ(SelectObject(s.hdc(), b1), 0);
    EXPECT_EQ(GetObjectType(b1), 0);
    EXPECT_TRUE(DeleteObject(b2));
    // Stock objects survive deletion.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
    EXPECT_EQ(GetObjectType(s.hdc()), OBJ_DC);
    EXPECT_EQ(GetStockObject(99), 0);

    // Text and background colours and the background mode return their previous values.
    EXPECT_EQ(SetTextColor(s.hdc(), kRed), kBlack);
    EXPECT_EQ(SetTextColor(s.hdc(), kBlue), kRed);
    EXPECT_EQ(SetBkColor(s.hdc(), kBlack), kWhite);
    EXPECT_EQ(SetBkMode(s.hdc(), TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(s.hdc(), 7), 0);
    EXPECT_EQ(GetBkMode(s.hdc()), TRANSPARENT);

    // A context that is gone is refused.
    HDC gone;
    {
        QImage img(2, 2, QImage::Format_ARGB32_Premultiplied);
        DC dc(&img);
        gone = dc.hdc();
        EXPECT_EQ(dcFromHandle(gone), &dc);
    }
    EXPECT_EQ(dcFromHandle(gone), nullptr);
    EXPECT_FALSE(LineTo(gone, 1, 1));
}

TEST(Objects, ChangedCallbackReportsTheDrawnArea)
{
    Surface s(20, 20);
    QRect changed;
    s.dc->setChangedCallback([&](const QRect& r) { changed |= r; });
    const RECT r{3, 4, 8, 6};
    FillRect(s.hdc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(changed, QRect(3, 4, 5, 2));
}
