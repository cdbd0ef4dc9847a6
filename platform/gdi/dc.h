#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <memory>

#include "platform/gdi/colors.h"
#include "platform/gdi/types.h"

// The device context: drawing calls under their desktop names, painting into a QImage (the
// backing image of a control, or a memory bitmap). Coordinates are pixels; right and bottom
// edges are outside every rectangle; a line leaves out its end point. Drawing runs on the GUI
// thread only.
namespace gdi {

namespace detail {
struct DcState;
}

class DC {
public:
    // A context that draws on an image owned elsewhere (a control's backing image). The image
    // must outlive the context or be detached with setTarget(nullptr); it is converted to
    // ARGB32 premultiplied when it has another format.
    explicit DC(QImage* target);
    ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // The handle code passes around; valid while this object lives.
    HDC hdc() const { return handle_; }
    QImage* target() const;
    void setTarget(QImage* image);

    // Called after each call that changed pixels, with the changed area (for a repaint).
    void setChangedCallback(std::function<void(const QRect&)> fn);
    void notifyChanged(const QRect& r);

    bool isMemoryDC() const { return memory_; }

    detail::DcState& state() { return *state_; }

private:
    friend HDC CreateCompatibleDC(HDC);
    struct MemoryTag {};
    explicit DC(MemoryTag);

    HDC handle_ = 0;
    QImage* external_ = nullptr;
    bool memory_ = false;
    std::unique_ptr<detail::DcState> state_;
    std::function<void(const QRect&)> changed_;
};

// The context of a handle, or nullptr.
DC* dcFromHandle(HDC hdc);

// ---- contexts and objects ----
HDC CreateCompatibleDC(HDC hdc); // a memory context holding a 1 x 1 one-bit bitmap
bool DeleteDC(HDC hdc);          // memory contexts only
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height); // black
// A bitmap from packed rows; bits per pixel 1 (rows padded to 2 bytes) or 32; bits may be null.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj); // returns the previous object of that kind, or 0
bool DeleteObject(HGDIOBJ obj); // refused while a bitmap is selected; stock objects stay
HGDIOBJ GetStockObject(int which);
int GetObjectType(HGDIOBJ obj);                  // OBJ_*; 0 for an icon or an unknown handle
int GetObject(HGDIOBJ obj, int size, void* out); // BITMAP or LOGFONT records
HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType);

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A packed device-independent bitmap: the header, then the rows (24 or 32 bits per pixel).
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
bool SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous);
HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                 bool underline, bool strikeOut, int charSet, int outPrecision, int clipPrecision,
                 int quality, int pitchAndFamily, const QString& face);

// ---- state ----
COLORREF SetTextColor(HDC hdc, COLORREF c);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF c);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
UINT SetTextAlign(HDC hdc, UINT align);
bool MoveToEx(HDC hdc, int x, int y, POINT* previous);
bool GetCurrentPositionEx(HDC hdc, POINT* pos);

// ---- lines and shapes (current pen outlines, current brush fills) ----
bool LineTo(HDC hdc, int x, int y);
bool Polyline(HDC hdc, const POINT* points, int count);
bool Rectangle(HDC hdc, int left, int top, int right, int bottom);
bool RoundRect(HDC hdc, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight);
bool Ellipse(HDC hdc, int left, int top, int right, int bottom);
bool Polygon(HDC hdc, const POINT* points, int count);
// A brush may be a handle or a system colour index + 1 (COLOR_BTNFACE + 1).
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c); // CLR_INVALID outside the surface
COLORREF GetPixel(HDC hdc, int x, int y);             // CLR_INVALID outside the surface

// ---- text (current font, text colour; background by SetBkMode/SetBkColor) ----
// count < 0 takes the whole text. Returns the height of the text (with DT_VCENTER or DT_BOTTOM,
// from the rectangle's top to the bottom of the text); 0 on failure. DT_CALCRECT measures
// only: it sets the rectangle's right and bottom to the text's extent.
int DrawText(HDC hdc, const QString& text, int count, RECT* rect, UINT format);
bool TextOut(HDC hdc, int x, int y, const QString& text, int count = -1);
bool GetTextExtentPoint32(HDC hdc, const QString& text, int count, SIZE* size);
bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm);

// ---- block transfers ----
bool PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
bool BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
bool StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);
// Two-colour gradients over rectangles: RECT_H runs left to right, RECT_V top to bottom; each
// channel steps linearly from the first to the last pixel with the fraction dropped, so a
// 5-pixel black-to-red ramp reads red 0, 63, 127, 191, 255.
bool GradientFill(HDC hdc, const TRIVERTEX* vertices, UINT vertexCount, const void* mesh,
                  UINT meshCount, UINT mode);

// Rows of a bitmap as 24- or 32-bit BI_RGB pixels (blue, green, red[, unused]); rows padded to
// 4 bytes; a positive height means bottom row first. With bits null only the header is filled.
// Returns the number of rows copied.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage);

// ---- regions and clipping ----
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth,
                        int cornerHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
bool PtInRegion(HRGN rgn, int x, int y);
int GetRgnBox(HRGN rgn, RECT* box);
bool EqualRgn(HRGN a, HRGN b);
// Copies the region as the clipping region; 0 removes the clipping.
int SelectClipRgn(HDC hdc, HRGN rgn);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, RECT* box);
// The region of a handle, for the window side (SetWindowRgn); empty for an unknown handle.
QRegion regionOf(HRGN rgn);

// ---- icons and state drawing ----
HICON CreateIconFromImage(const QImage& image); // a copy; transparency from the alpha channel
bool DestroyIcon(HICON icon);
bool GetIconInfo(HICON icon, ICONINFO* info);
bool DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFreeBrush, UINT flags);
// Icons and bitmaps only (DST_ICON, DST_BITMAP; data = the handle); width/height 0 = own size.
// DSS_DISABLED embosses the shape in the button highlight and shadow colours; DSS_MONO paints
// the shape in the brush's colour. Anything else returns false.
bool DrawState(HDC hdc, HBRUSH brush, const void* outputFunc, HANDLE data, std::intptr_t wData,
               int x, int y, int width, int height, UINT flags);

// ---- for the rest of this layer (not desktop calls) ----
HBITMAP CreateBitmapFromImage(const QImage& image); // a copy
// The pixels of a bitmap or icon (ARGB32 premultiplied); null image for an unknown handle.
QImage imageOfHandle(HANDLE h);
bool isIconHandle(HANDLE h);
bool isBitmapHandle(HANDLE h);

} // namespace gdi
