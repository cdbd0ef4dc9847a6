#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "platform/gdi/colors.h"
#include "platform/gdi/dc.h"
#include "tests/platform/gdi/surface.h"

using namespace gdi;
using gdi_test::kBlack;
using gdi_test::kWhite;
using gdi_test::Surface;

namespace {

// A memory context holding a new colour bitmap of w x h (black), and its cleanup.
struct Memory {
    Memory(HDC like, int w, int h)
    {
        dc = CreateCompatibleDC(like);
        bmp = CreateCompatibleBitmap(like, w, h);
        old = SelectObject(dc, bmp);
    }
    ~Memory()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
};

} // namespace

TEST(BitBlt, RasterOperationsOnKnownPixels)
{
    // Source and destination pixels chosen so that each operation gives a different answer.
    const COLORREF src = RGB(0xF0, 0x0F, 0xAA);
    const COLORREF dst = RGB(0xCC, 0x33, 0x55);
    struct Case {
        DWORD rop;
        COLORREF expected;
    };
    const Case cases[] = {
        {SRCCOPY, src},
        {SRCAND, RGB(0xF0 & 0xCC, 0x0F & 0x33, 0xAA & 0x55)},
        {SRCPAINT, RGB(0xF0 | 0xCC, 0x0F | 0x33, 0xAA | 0x55)},
        {SRCINVERT, RGB(0xF0 ^ 0xCC, 0x0F ^ 0x33, 0xAA ^ 0x55)},
        {MERGEPAINT, RGB(0x0F | 0xCC, 0xF0 | 0x33, 0x55 | 0x55)},
        {NOTSRCCOPY, RGB(0x0F, 0xF0, 0x55)},
        {DSTINVERT, RGB(0x33, 0xCC, 0xAA)},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
    };
    for (const Case& c : cases) {
        Surface from(4, 4), to(4, 4);
        SetPixel(from.hdc(), 1, 1, src);
        SetPixel(to.hdc(), 2, 3, dst);
        EXPECT_TRUE(BitBlt(to.hdc(), 2, 3, 1, 1, from.hdc(), 1, 1, c.rop));
        EXPECT_EQ(to.at(2, 3), c.expected) << std::hex << c.rop;
        EXPECT_EQ(to.at(0, 0), kWhite) << "only the target pixel changes";
    }
}

TEST(BitBlt, PatternOperationsUseTheSelectedBrush)
{
    Surface s(4, 1);
    const HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    SelectObject(s.hdc(), brush);
    EXPECT_TRUE(PatBlt(s.hdc(), 0, 0, 2, 1, PATCOPY));
    EXPECT_EQ(s.at(0, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(s.at(2, 0), kWhite);
    EXPECT_TRUE(PatBlt(s.hdc(), 0, 0, 1, 1, PATINVERT));
    EXPECT_EQ(s.at(0, 0), kBlack);
    // MERGECOPY: source AND pattern.
    Surface src(1, 1);
    SetPixel(src.hdc(), 0, 0, RGB(0xF0, 0xF0, 0xF0));
    BitBlt(s.hdc(), 3, 0, 1, 1, src.hdc(), 0, 0, MERGECOPY);
    EXPECT_EQ(s.at(3, 0), RGB(0x10, 0x30, 0x50));
    EXPECT_FALSE(PatBlt(s.hdc(), 0, 0, 1, 1, SRCCOPY)); // needs a source
    SelectObject(s.hdc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

TEST(BitBlt, MemoryContextRoundTripAndSourceEdges)
{
    Surface win(8, 8);
    Memory mem(win.hdc(), 4, 4);
    const RECT all{0, 0, 4, 4};
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(mem.dc, &all, red);
    SetPixel(mem.dc, 3, 3, RGB(0, 255, 0));
    EXPECT_TRUE(BitBlt(win.hdc(), 2, 2, 4, 4, mem.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(win.inked(), (RECT{2, 2, 6, 6}));
    EXPECT_EQ(win.at(5, 5), RGB(0, 255, 0));
    // A source rectangle partly outside the bitmap transfers only the part it has.
    Surface other(8, 8);
    BitBlt(other.hdc(), 0, 0, 8, 8, mem.dc, 2, 2, SRCCOPY);
    EXPECT_EQ(other.inked(), (RECT{0, 0, 2, 2}));
    // Copy within one context (overlapping) reads the source before writing.
    Surface self(4, 1);
    SetPixel(self.hdc(), 0, 0, RGB(1, 1, 1));
    SetPixel(self.hdc(), 1, 0, RGB(2, 2, 2));
    BitBlt(self.hdc(), 1, 0, 3, 1, self.hdc(), 0, 0, SRCCOPY);
    EXPECT_EQ(self.at(1, 0), RGB(1, 1, 1));
    EXPECT_EQ(self.at(2, 0), RGB(2, 2, 2));
    DeleteObject(red);
    // A selected bitmap cannot be deleted or selected into a second context.
    EXPECT_FALSE(DeleteObject(mem.bmp));
    const HDC second = CreateCompatibleDC(win.hdc());
    EXPECT_EQ(SelectObject(second, mem.bmp), 0);
    DeleteDC(second);
}

TEST(BitBlt, ColourToMonochromeAndBackUseTheContextColours)
{
    // The button compositing sequence: white in the mask where the image has the 3D-face
    // colour, then the image put over the window through the mask.
    const COLORREF face = sysColor(COLOR_BTNFACE);
    const COLORREF ink = RGB(200, 0, 0);
    Surface window(3, 1);
    SetPixel(window.hdc(), 0, 0, RGB(0, 0, 255));
    SetPixel(window.hdc(), 1, 0, RGB(0, 0, 255));
    SetPixel(window.hdc(), 2, 0, RGB(0, 0, 255));

    const HDC image = CreateCompatibleDC(window.hdc());
    const HBITMAP imageBmp = CreateCompatibleBitmap(window.hdc(), 3, 1);
    SelectObject(image, imageBmp);
    SetPixel(image, 0, 0, face);
    SetPixel(image, 1, 0, ink);
    SetPixel(image, 2, 0, face);

    const HDC mask = CreateCompatibleDC(window.hdc());
    const HBITMAP maskBmp = CreateBitmap(3, 1, 1, 1, nullptr);
    SelectObject(mask, maskBmp);
    SetBkColor(image, face);
    BitBlt(mask, 0, 0, 3, 1, image, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mask, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(mask, 1, 0), kBlack);

    // One-bit to colour: black takes the text colour, white the background colour.
    const HDC content = CreateCompatibleDC(window.hdc());
    const HBITMAP contentBmp = CreateCompatibleBitmap(window.hdc(), 3, 1);
    SelectObject(content, contentBmp);
    BitBlt(content, 0, 0, 3, 1, mask, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(content, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(content, 1, 0), kBlack);
    BitBlt(content, 0, 0, 3, 1, image, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(content, 1, 0), ink);

    // Composite: the window where the mask is white, the image where it is black.
    const HDC composite = CreateCompatibleDC(window.hdc());
    const HBITMAP compositeBmp = CreateCompatibleBitmap(window.hdc(), 3, 1);
    SelectObject(composite, compositeBmp);
    BitBlt(composite, 0, 0, 3, 1, window.hdc(), 0, 0, SRCCOPY);
    BitBlt(composite, 0, 0, 3, 1, mask, 0, 0, MERGEPAINT);
    BitBlt(composite, 0, 0, 3, 1, content, 0, 0, SRCAND);
    BitBlt(window.hdc(), 0, 0, 3, 1, composite, 0, 0, SRCCOPY);
    EXPECT_EQ(window.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(window.at(1, 0), ink);
    EXPECT_EQ(window.at(2, 0), RGB(0, 0, 255));

    for (HDC d : {image, mask, content, composite})
        EXPECT_TRUE(DeleteDC(d));
    for (HBITMAP b : {imageBmp, maskBmp, contentBmp, compositeBmp})
        EXPECT_TRUE(DeleteObject(b));
    // A bitmap compatible with a fresh memory context is one-bit, as on the desktop.
    const HDC fresh = CreateCompatibleDC(0);
    const HBITMAP mono = CreateCompatibleBitmap(fresh, 2, 2);
    BITMAP bm;
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(mono);
    DeleteDC(fresh);
    EXPECT_FALSE(DeleteDC(window.hdc())); // only memory contexts
}

TEST(StretchBlt, ScalesByNearestPixelAndMirrors)
{
    Surface from(2, 1);
    SetPixel(from.hdc(), 0, 0, RGB(255, 0, 0));
    SetPixel(from.hdc(), 1, 0, RGB(0, 0, 255));
    Surface to(4, 2);
    EXPECT_TRUE(StretchBlt(to.hdc(), 0, 0, 4, 2, from.hdc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(to.at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(to.at(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(to.at(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(to.at(3, 1), RGB(0, 0, 255));
    Surface mirrored(2, 1);
    StretchBlt(mirrored.hdc(), 1, 0, -2, 1, from.hdc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(mirrored.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(mirrored.at(1, 0), RGB(255, 0, 0));
}

TEST(StretchBlt, AHugeDestinationWorksOutOnlyItsVisiblePart)
{
    // Red | blue stretched over two thousand million pixels: the red half ends far left of
    // x = 0, so the surface shows blue only; mirrored from x = 7 backwards it shows red only.
    constexpr int widest = std::numeric_limits<int>::max();
    Surface from(2, 1);
    SetPixel(from.hdc(), 0, 0, RGB(255, 0, 0));
    SetPixel(from.hdc(), 1, 0, RGB(0, 0, 255));
    Surface to(8, 4);
    EXPECT_TRUE(
        StretchBlt(to.hdc(), -2000000000, -5, widest, 100, from.hdc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(to.count(RGB(0, 0, 255)), 8 * 4);
    Surface mirrored(8, 4);
    EXPECT_TRUE(StretchBlt(mirrored.hdc(), 7, 0, -widest, 4, from.hdc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(mirrored.count(RGB(255, 0, 0)), 8 * 4);
    // BitBlt to a far-away place transfers nothing and leaves the surface alone.
    Surface untouched(8, 4);
    EXPECT_TRUE(BitBlt(untouched.hdc(), std::numeric_limits<int>::max() - 1, 0, 2, 1, from.hdc(), 0,
                       0, SRCCOPY));
    EXPECT_EQ(untouched.count(kWhite), 8 * 4);
}

TEST(Dib, ThirtyTwoBitBottomUpRowsWriteAndReadBack)
{
    // Two rows, bottom row first: bottom = red, blue; top = green, white.
    const std::array<quint32, 4> bits = {0x00FF0000u, 0x000000FFu, 0x0000FF00u, 0x00FFFFFFu};
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 32;
    Surface s(4, 4);
    EXPECT_EQ(
        StretchDIBits(s.hdc(), 1, 1, 2, 2, 0, 0, 2, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY),
        2);
    EXPECT_EQ(s.at(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(s.at(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(s.at(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(s.at(2, 1), kWhite);

    // Through a bitmap: SetDIBits then GetDIBits as 24-bit rows padded to four bytes.
    Memory mem(s.hdc(), 2, 2);
    EXPECT_EQ(SetDIBits(s.hdc(), mem.bmp, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(GetPixel(mem.dc, 0, 1), RGB(255, 0, 0));
    BITMAPINFO q{};
    q.bmiHeader.biBitCount = 24;
    EXPECT_EQ(GetDIBits(s.hdc(), mem.bmp, 0, 2, nullptr, &q, DIB_RGB_COLORS), 2);
    EXPECT_EQ(q.bmiHeader.biWidth, 2);
    EXPECT_EQ(q.bmiHeader.biHeight, 2);
    EXPECT_EQ(q.bmiHeader.biSizeImage, 16u); // 2 rows of 6 bytes padded to 8
    std::vector<unsigned char> rows(16, 0xEE);
    EXPECT_EQ(GetDIBits(s.hdc(), mem.bmp, 0, 2, rows.data(), &q, DIB_RGB_COLORS), 2);
    const std::vector<unsigned char> expected = {
        0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xEE, 0xEE,  // bottom: red, blue; padding kept
        0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xEE, 0xEE}; // top: green, white
    EXPECT_EQ(rows, expected);

    // SetDIBitsToDevice puts the buffer at its own size.
    Surface t(2, 2);
    EXPECT_EQ(
        SetDIBitsToDevice(t.hdc(), 0, 0, 2, 2, 0, 0, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(t.at(0, 1), RGB(255, 0, 0));
    // Unsupported formats are refused.
    info.bmiHeader.biBitCount = 8;
    EXPECT_EQ(
        StretchDIBits(s.hdc(), 0, 0, 2, 2, 0, 0, 2, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY),
        0);
}

TEST(Brushes, PatternBrushTilesFromTheBrushOrigin)
{
    // A 2 x 1 packed 24-bit image: black, white.
    struct {
        BITMAPINFOHEADER h;
        unsigned char px[8];
    } dib{};
    dib.h.biWidth = 2;
    dib.h.biHeight = 1;
    dib.h.biBitCount = 24;
    const unsigned char row[8] = {0, 0, 0, 255, 255, 255, 0, 0};
    std::copy(row, row + 8, dib.px);
    const HBRUSH brush = CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
    ASSERT_NE(brush, 0);
    Surface s(5, 1);
    SetBrushOrgEx(s.hdc(), 1, 0, nullptr);
    const RECT r{0, 0, 5, 1};
    FillRect(s.hdc(), &r, brush);
    EXPECT_EQ(s.at(0, 0), kWhite);
    EXPECT_EQ(s.at(1, 0), kBlack);
    EXPECT_EQ(s.at(2, 0), kWhite);
    EXPECT_EQ(s.at(3, 0), kBlack);
    DeleteObject(brush);
}

TEST(Icons, DrawIconExBlendsAndStateDrawingGreysOrFlattens)
{
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    for (int i = 0; i < 4; ++i)
        img.setPixel(i, i, 0xFF0000FFu); // a blue diagonal
    const HICON icon = CreateIconFromImage(img);
    EXPECT_EQ(GetObjectType(icon), 0); // icons are not drawing objects

    Surface s(6, 6);
    EXPECT_TRUE(DrawIconEx(s.hdc(), 1, 1, icon, 0, 0, 0, 0, DI_NORMAL));
    EXPECT_EQ(s.at(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(s.at(2, 1), kWhite); // transparent parts leave the background

    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    const HDC mem = CreateCompatibleDC(s.hdc());
    SelectObject(mem, info.hbmMask);
    EXPECT_EQ(GetPixel(mem, 0, 0), kBlack); // opaque
    EXPECT_EQ(GetPixel(mem, 1, 0), kWhite); // transparent
    SelectObject(mem, info.hbmColor);
    EXPECT_EQ(GetPixel(mem, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(mem, 2, 2), RGB(0, 0, 255));
    DeleteDC(mem);
    EXPECT_TRUE(DeleteObject(info.hbmMask));
    EXPECT_TRUE(DeleteObject(info.hbmColor));

    // A distinct highlight colour, so that the embossed copy shows.
    setSystemColorSource(
        [](int i) { return i == COLOR_BTNHIGHLIGHT ? RGB(1, 2, 3) : defaultSystemColor(i); });
    Surface d(6, 6);
    EXPECT_TRUE(DrawState(d.hdc(), 0, nullptr, icon, 0, 0, 0, 0, 0, DST_ICON | DSS_DISABLED));
    EXPECT_EQ(d.at(0, 0), sysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(d.at(4, 4), RGB(1, 2, 3)); // the highlight one pixel down-right
    EXPECT_EQ(d.at(1, 0), kWhite);
    setSystemColorSource(nullptr);

    Surface m(6, 6);
    const HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    EXPECT_TRUE(DrawState(m.hdc(), grey, nullptr, icon, 0, 2, 2, 0, 0, DST_ICON | DSS_MONO));
    EXPECT_EQ(m.at(2, 2), RGB(128, 128, 128));
    EXPECT_EQ(m.count(RGB(128, 128, 128)), 4);
    EXPECT_FALSE(DrawState(m.hdc(), grey, nullptr, icon, 0, 0, 0, 0, 0, DST_COMPLEX));
    DeleteObject(grey);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(s.hdc(), 0, 0, icon, 0, 0, 0, 0, DI_NORMAL));
}
