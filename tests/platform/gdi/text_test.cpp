#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "tests/platform/gdi/surface.h"

using namespace gdi;
using gdi_test::kWhite;
using gdi_test::Surface;

namespace {

SIZE extent(HDC hdc, const QString& s)
{
    SIZE sz;
    GetTextExtentPoint32(hdc, s, -1, &sz);
    return sz;
}

// Draws text with DrawText into a fresh 200 x 60 surface (transparent background).
QImage drawn(const QString& text, RECT r, UINT format)
{
    Surface s(200, 60);
    SetBkMode(s.hdc(), TRANSPARENT);
    DrawText(s.hdc(), text, -1, &r, format);
    return s.image;
}

} // namespace

TEST(DrawText, EndEllipsisCutsTheTextToFitWithThreeDots)
{
    Surface probe(1, 1);
    const QString text = QStringLiteral("A rather long caption that cannot fit");
    const RECT box{10, 5, 10 + extent(probe.hdc(), text).cx / 2, 30};
    const UINT flags = DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX;
    const QImage withEllipsis = drawn(text, box, flags | DT_END_ELLIPSIS);

    // The drawing is exactly that of the longest start of the text that fits with "...".
    int matches = 0, matchedLength = -1;
    for (int n = 0; n <= text.size(); ++n) {
        if (drawn(text.left(n) + "...", box, flags) == withEllipsis) {
            ++matches;
            matchedLength = n;
        }
    }
    ASSERT_EQ(matches, 1);
    const int width = box.right - box.left;
    EXPECT_LE(extent(probe.hdc(), text.left(matchedLength) + "...").cx, width);
    EXPECT_GT(extent(probe.hdc(), text.left(matchedLength + 1) + "...").cx, width);

    // Nothing is drawn past the rectangle.
    Surface s(200, 60);
    RECT r = box;
    DrawText(s.hdc(), text, -1, &r, flags | DT_END_ELLIPSIS);
    EXPECT_LE(s.inked().right, box.right);

    // Text that fits is left whole.
    const QString shortText = QStringLiteral("Hi");
    EXPECT_EQ(drawn(shortText, box, flags | DT_END_ELLIPSIS), drawn(shortText, box, flags));
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing)
{
    Surface s(100, 100);
    const SIZE one = extent(s.hdc(), QStringLiteral("Update User"));
    RECT r{5, 7, 5, 7};
    const int h =
        DrawText(s.hdc(), QStringLiteral("Update User"), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h, one.cy);
    EXPECT_EQ(r, (RECT{5, 7, 5 + one.cx, 7 + one.cy}));
    EXPECT_EQ(s.inked(), RECT{}); // nothing drawn

    // Several lines: the height of all lines and the widest line.
    RECT m{0, 0, 0, 0};
    EXPECT_EQ(DrawText(s.hdc(), QStringLiteral("ab\r\nabcdef\nx"), -1, &m, DT_CALCRECT),
              3 * one.cy);
    EXPECT_EQ(m.right, extent(s.hdc(), QStringLiteral("abcdef")).cx);
    EXPECT_EQ(m.bottom, 3 * one.cy);

    // The '&' prefix is not measured; "&&" counts as one '&'.
    RECT p{0, 0, 0, 0};
    DrawText(s.hdc(), QStringLiteral("&File"), -1, &p, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(p.right, extent(s.hdc(), QStringLiteral("File")).cx);
    DrawText(s.hdc(), QStringLiteral("&File"), -1, &p, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(p.right, extent(s.hdc(), QStringLiteral("&File")).cx);
}

TEST(DrawText, WordBreakWrapsAtBlanks)
{
    Surface probe(1, 1);
    const int lineH = extent(probe.hdc(), QStringLiteral("U")).cy;
    const int narrow = std::max(extent(probe.hdc(), QStringLiteral("Update")).cx,
                                extent(probe.hdc(), QStringLiteral("User")).cx) +
                       2;
    RECT calc{0, 0, narrow, 0};
    EXPECT_EQ(
        DrawText(probe.hdc(), QStringLiteral("Update User"), -1, &calc, DT_CALCRECT | DT_WORDBREAK),
        2 * lineH);
    EXPECT_EQ(calc.bottom, 2 * lineH);

    // The two lines read "Update" and "User", pixel for pixel.
    const RECT box{4, 2, 4 + narrow, 50};
    const QImage wrapped = drawn(QStringLiteral("Update User"), box, DT_WORDBREAK);
    Surface expected(200, 60);
    SetBkMode(expected.hdc(), TRANSPARENT);
    RECT first = box;
    DrawText(expected.hdc(), QStringLiteral("Update"), -1, &first, 0);
    RECT second{box.left, box.top + lineH, box.right, box.bottom};
    DrawText(expected.hdc(), QStringLiteral("User"), -1, &second, 0);
    EXPECT_EQ(wrapped, expected.image);

    // Wide enough: one line.
    RECT wide{0, 0, 190, 0};
    EXPECT_EQ(
        DrawText(probe.hdc(), QStringLiteral("Update User"), -1, &wide, DT_CALCRECT | DT_WORDBREAK),
        lineH);
    // A word wider than the box stands on its own line.
    RECT tiny{0, 0, 3, 0};
    EXPECT_EQ(DrawText(probe.hdc(), QStringLiteral("Update User Now"), -1, &tiny,
                       DT_CALCRECT | DT_WORDBREAK),
              3 * lineH);
}

TEST(DrawText, AlignmentInTheBox)
{
    const RECT box{0, 0, 200, 60};
    const QString t = QStringLiteral("Mid");
    Surface s(200, 60);
    RECT r = box;
    const int h = DrawText(s.hdc(), t, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const RECT ink = s.inked();
    ASSERT_NE(ink, RECT{});
    // The text cell is centred; its ink lies well inside it on both sides.
    EXPECT_NEAR(ink.left, 200 - ink.right, 6);
    EXPECT_GT(ink.top, 15);
    EXPECT_LT(ink.bottom, 45);
    const int lineH = extent(s.hdc(), t).cy;
    EXPECT_EQ(h, (60 - lineH) / 2 + lineH); // from the box top to the text's bottom

    Surface right(200, 60);
    RECT rr = box;
    DrawText(right.hdc(), t, -1, &rr, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    EXPECT_GT(right.inked().left, 150);
    EXPECT_GT(right.inked().top, 30);

    // Without DT_SINGLELINE the vertical flags do nothing: the text stays at the top.
    Surface top(200, 60);
    RECT tr = box;
    DrawText(top.hdc(), t, -1, &tr, DT_VCENTER);
    EXPECT_LT(top.inked().top, lineH);
}

TEST(DrawText, PrefixUnderlinesOpaqueBackgroundAndClipping)
{
    const RECT box{0, 0, 200, 30};
    const UINT flags = DT_SINGLELINE;
    // "&File" draws "File" plus an underline below it; "&&" draws one '&'.
    const QImage prefixed = drawn(QStringLiteral("&File"), box, flags);
    const QImage plain = drawn(QStringLiteral("File"), box, flags | DT_NOPREFIX);
    EXPECT_NE(prefixed, plain);
    EXPECT_EQ(drawn(QStringLiteral("&File"), box, flags | DT_HIDEPREFIX), plain);
    EXPECT_EQ(drawn(QStringLiteral("a&&b"), box, flags),
              drawn(QStringLiteral("a&b"), box, flags | DT_NOPREFIX));

    // Opaque mode paints the text cell in the background colour.
    Surface s(200, 30);
    SetBkColor(s.hdc(), RGB(0, 255, 0));
    RECT r = box;
    DrawText(s.hdc(), QStringLiteral("File"), -1, &r, flags);
    const SIZE ext = extent(s.hdc(), QStringLiteral("File"));
    EXPECT_EQ(s.at(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(s.at(ext.cx - 1, ext.cy - 1), RGB(0, 255, 0));
    EXPECT_EQ(s.at(ext.cx + 1, 0), kWhite);

    // Clipped to the box unless DT_NOCLIP.
    Surface c(200, 30);
    RECT small{0, 0, 8, 30};
    DrawText(c.hdc(), QStringLiteral("Wide text"), -1, &small, flags);
    EXPECT_LE(c.inked().right, 8);
    Surface n(200, 30);
    small = {0, 0, 8, 30};
    DrawText(n.hdc(), QStringLiteral("Wide text"), -1, &small, flags | DT_NOCLIP);
    EXPECT_GT(n.inked().right, 8);
}

TEST(Text, TextOutFontsAndColours)
{
    Surface s(200, 40);
    SetBkMode(s.hdc(), TRANSPARENT);
    SetTextColor(s.hdc(), RGB(255, 0, 0));
    EXPECT_TRUE(TextOut(s.hdc(), 10, 5, QStringLiteral("Hello")));
    const RECT ink = s.inked();
    const SIZE ext = extent(s.hdc(), QStringLiteral("Hello"));
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.right, 10 + ext.cx + 1);
    EXPECT_LE(ink.bottom, 5 + ext.cy);
    // Text in red: the ink is red (smoothed edges blend it with the white background).
    int strong = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const COLORREF c = s.at(x, y);
            EXPECT_EQ(GreenOf(c), BlueOf(c));
            EXPECT_GE(RedOf(c), GreenOf(c));
            strong += RedOf(c) > 200 && GreenOf(c) < 100;
        }
    EXPECT_GT(strong, 0);

    // A larger font measures larger; selecting it returns the previous font.
    const HFONT big = CreateFont(-30, 0, 0, 0, FW_BOLD, false, false, false, DEFAULT_CHARSET, 0, 0,
                                 0, 0, QStringLiteral("DejaVu Sans"));
    const HGDIOBJ old = SelectObject(s.hdc(), big);
    EXPECT_EQ(GetObjectType(old), OBJ_FONT);
    const SIZE bigExt = extent(s.hdc(), QStringLiteral("Hello"));
    EXPECT_GT(bigExt.cy, ext.cy);
    EXPECT_GT(bigExt.cx, ext.cx);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(s.hdc(), &tm));
    EXPECT_EQ(tm.tmHeight, bigExt.cy);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    LOGFONT lf;
    ASSERT_EQ(GetObject(big, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -30);
    EXPECT_EQ(QString::fromUtf16(lf.lfFaceName), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(SelectObject(s.hdc(), old), big);
    DeleteObject(big);
}
