#pragma once

#include <cstdint>

#include "platform/win/sys_colors.h"
#include "platform/win/types.h"

// Handles, records and constants of the drawing layer. The programs call the drawing functions
// under their desktop names with these values, so the numbers are the desktop's own.
namespace gdi {

using COLORREF = win::ColorValue;
using win::BlueOf;
using win::GreenOf;
using win::RedOf;
using win::RGB;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using BOOL = bool;

// Every handle is a number from one table; 0 is "none". A handle that was deleted (or never
// existed) is refused by every call instead of being followed.
using HANDLE = std::intptr_t;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HRGN = HANDLE;
using HICON = HANDLE;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;
constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;

struct POINT {
    int x = 0;
    int y = 0;
    bool operator==(const POINT&) const = default;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
    bool operator==(const SIZE&) const = default;
};

// Right and bottom are outside the rectangle, as everywhere in this layer.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const RECT&) const = default;
};

// ---- objects ----
enum StockObject {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14,
    SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17,
};

enum PenStyle {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};

enum BrushStyle { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_PATTERN = 3, BS_DIBPATTERN = 5 };

enum ObjectType {
    OBJ_PEN = 1,
    OBJ_BRUSH = 2,
    OBJ_DC = 3,
    OBJ_FONT = 6,
    OBJ_BITMAP = 7,
    OBJ_REGION = 8,
    OBJ_MEMDC = 10,
};

enum BkMode { TRANSPARENT = 1, OPAQUE = 2 };

enum PolyFillMode { ALTERNATE = 1, WINDING = 2 };

// Text alignment for TextOut.
enum TextAlign : UINT {
    TA_NOUPDATECP = 0,
    TA_UPDATECP = 1,
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// ---- DrawText ----
enum DrawTextFormat : UINT {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_EXTERNALLEADING = 0x200,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000,
    DT_WORD_ELLIPSIS = 0x40000,
    DT_HIDEPREFIX = 0x100000,
    DT_PREFIXONLY = 0x200000,
};

// ---- raster operations (ternary: pattern, source, destination) ----
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// ---- regions ----
enum RegionMode { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum RegionKind { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

// ---- gradients ----
// One corner of a gradient: 16-bit channels with the colour in the high byte (channel x 256).
struct TRIVERTEX {
    int x = 0;
    int y = 0;
    std::uint16_t Red = 0;
    std::uint16_t Green = 0;
    std::uint16_t Blue = 0;
    std::uint16_t Alpha = 0;
};
struct GRADIENT_RECT {
    UINT UpperLeft = 0;
    UINT LowerRight = 1;
};
enum GradientMode : UINT { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1 };

// ---- device-independent bitmaps ----
constexpr UINT BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// A positive height means the rows are stored bottom row first.
struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 32;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the header is 40 bytes, as callers fill it");

struct RGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct BITMAP {
    std::int32_t bmType = 0;
    std::int32_t bmWidth = 0;
    std::int32_t bmHeight = 0;
    std::int32_t bmWidthBytes = 0;
    std::uint16_t bmPlanes = 1;
    std::uint16_t bmBitsPixel = 32;
    void* bmBits = nullptr;
};

// ---- icons ----
// The two bitmaps that GetIconInfo makes; the caller deletes both.
struct ICONINFO {
    bool fIcon = true;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = 0;
    HBITMAP hbmColor = 0;
};

enum DrawIconFlags : UINT { DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3, DI_DEFAULTSIZE = 8 };

// State drawing: picture kind in the low bits, state in the high bits.
enum DrawStateFlags : UINT {
    DST_COMPLEX = 0x0,
    DST_TEXT = 0x1,
    DST_PREFIXTEXT = 0x2,
    DST_ICON = 0x3,
    DST_BITMAP = 0x4,
    DSS_NORMAL = 0x0,
    DSS_UNION = 0x10,
    DSS_DISABLED = 0x20,
    DSS_MONO = 0x80,
};

// ---- fonts ----
enum FontWeight {
    FW_DONTCARE = 0,
    FW_THIN = 100,
    FW_LIGHT = 300,
    FW_NORMAL = 400,
    FW_MEDIUM = 500,
    FW_SEMIBOLD = 600,
    FW_BOLD = 700,
    FW_HEAVY = 900,
};
enum FontQuality { DEFAULT_QUALITY = 0, NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4 };
constexpr int DEFAULT_CHARSET = 1;

// Height < 0: the character height in pixels (the em); > 0: the cell height (ascent + descent);
// 0: the default size.
struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_NORMAL;
    bool lfItalic = false;
    bool lfUnderline = false;
    bool lfStrikeOut = false;
    int lfCharSet = DEFAULT_CHARSET;
    int lfOutPrecision = 0;
    int lfClipPrecision = 0;
    int lfQuality = DEFAULT_QUALITY;
    int lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    bool tmItalic = false;
    bool tmUnderlined = false;
};

// System colour indexes (win::SysColorIndex); FillRect also takes (HBRUSH)(COLOR_xxx + 1).
using win::COLOR_3DDKSHADOW;
using win::COLOR_3DFACE;
using win::COLOR_BTNFACE;
using win::COLOR_BTNHIGHLIGHT;
using win::COLOR_BTNSHADOW;
using win::COLOR_BTNTEXT;
using win::COLOR_GRAYTEXT;
using win::COLOR_HIGHLIGHT;
using win::COLOR_HIGHLIGHTTEXT;
using win::COLOR_WINDOW;
using win::COLOR_WINDOWTEXT;

} // namespace gdi
