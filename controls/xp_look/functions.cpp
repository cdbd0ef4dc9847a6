/*
 * Gives the painters their colour arithmetic, GDI drawing and window queries as free functions
 * that keep no state between calls. Drawing helpers take a device context from the caller and
 * leave it as they found it, except SelectItemFont, whose change lasts until RestoreFont is
 * called. Most of them resolve a system colour through OleToRgb just before making a pen, brush or
 * vertex, while the channel arithmetic works on the bits it is given. Window queries turn the
 * handle into a Qt widget first and answer with a neutral value when there is none.
 */
#include "controls/xp_look/functions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/gdi/dc.h"
#include "platform/gdi/twips.h"
#include "platform/win/sys_colors.h"
#include "platform/win/window_calls.h"
#include "platform/win/window_handles.h"

namespace controls::xp {

// 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
int RoundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode takes halves to even
}

// The cast to 16 bits makes a low word of 0x8000 or more negative, and rounding the high word up
// makes up for it: 0x0001FFFF gives low -1 and high 2. An exact half goes to the even side, so
// 0x00008000 gives low -32768 and high 0.
void SplitWords(std::int32_t value, int& highWord, int& lowWord)
{
    lowWord = int(std::int16_t(std::uint32_t(value) & 0xFFFFu));
    highWord = RoundHalfEven(double(value) / 65536.0);
}

COLORREF OleToRgb(COLORREF colour)
{
    // The top bit is only a marker and the rest is the index: 0x8000000F asks for system colour
    // 15.
    if (colour & 0x80000000u)
        return win::GetSysColor(int(colour & 0x7FFFFFFFu));
    return colour;
}

// A full channel becomes 0xFF00, not 0xFFFF. The position fields are left unset here; GradientRect
// fills them in on its own copies.
void RgbToTriVertex(TRIVERTEX& out, COLORREF colour)
{
    out.Red = std::uint16_t((colour & 0xFF) << 8);
    out.Green = std::uint16_t(((colour >> 8) & 0xFF) << 8);
    out.Blue = std::uint16_t(((colour >> 16) & 0xFF) << 8);
    out.Alpha = 0;
}

// Expects a resolved colour: a system colour would have its index shifted as if it were red, and
// lose its top bit.
COLORREF ShiftColor(COLORREF colour, int amount)
{
    if (amount == 0)
        return colour;
    int r = int(colour & 0xFF);
    int g = int((colour >> 8) & 0xFF);
    int b = int((colour >> 16) & 0xFF);
    r += amount;
    g += amount;
    // Blue moves in proportion to its own value: with b = 100 and amount = -50 the step is -5000 /
    // 192 = -26, leaving 74, while red and green drop by the full 50.
    b += amount * b / 192; // integer division drops the fraction
    // All three steps share the sign of the amount, so only one end of the range can be passed.
    if (amount > 0) {
        r = std::min(r, 255);
        g = std::min(g, 255);
        b = std::min(b, 255);
    } else {
        r = std::max(r, 0);
        g = std::max(g, 0);
        b = std::max(b, 0);
    }
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}

COLORREF BlendToWhite(COLORREF colour, int amount)
{
    // For amount 128 a channel of 100 becomes 128 + 100 * 127 / 255 = 128 + 49 = 177. The cap
    // matters only for amounts above 255.
    auto ch = [amount](int c) { return std::min(255, amount + c * (255 - amount) / 255); };
    const int r = ch(int(colour & 0xFF));
    const int g = ch(int((colour >> 8) & 0xFF));
    const int b = ch(int((colour >> 16) & 0xFF));
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}

void DrawLine(int x1, int y1, int x2, int y2, HDC hdc, COLORREF colour)
{
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, OleToRgb(colour));
    const gdi::HGDIOBJ old = gdi::SelectObject(hdc, pen);
    gdi::MoveToEx(hdc, x1, y1, nullptr);
    gdi::LineTo(hdc, x2, y2);
    // The old pen goes back first, because GDI does not delete an object that is still selected
    // into a device context.
    gdi::SelectObject(hdc, old);
    gdi::DeleteObject(pen);
}

void GradientRect(HDC hdc, int x, int y, int width, int height, const TRIVERTEX& first,
                  const TRIVERTEX& second, int mode)
{
    if (width <= 0 || height <= 0)
        return;
    // Works on copies, so callers can reuse their vertices for several rectangles. The second
    // vertex sits on the exclusive right and bottom edge.
    TRIVERTEX v[2] = {first, second};
    v[0].x = x;
    v[0].y = y;
    v[1].x = x + width;
    v[1].y = y + height;
    gdi::GRADIENT_RECT g;
    gdi::GradientFill(hdc, v, 2, &g, 1,
                      mode == 1 ? gdi::GRADIENT_FILL_RECT_V : gdi::GRADIENT_FILL_RECT_H);
}

void GradientColours(HDC hdc, int x, int y, int width, int height, COLORREF first, COLORREF second,
                     int mode)
{
    TRIVERTEX a, b;
    RgbToTriVertex(a, OleToRgb(first));
    RgbToTriVertex(b, OleToRgb(second));
    GradientRect(hdc, x, y, width, height, a, b, mode);
}

// Uses the colour as given, unlike FillRectColor, so callers resolve a system colour beforehand.
void FrameRectColor(const RECT& r, COLORREF colour, HDC hdc)
{
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(colour);
    gdi::FrameRect(hdc, &r, brush);
    gdi::DeleteObject(brush);
}

void FillRectColor(const RECT& r, COLORREF colour, HDC hdc)
{
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(OleToRgb(colour));
    gdi::FillRect(hdc, &r, brush);
    gdi::DeleteObject(brush);
}

void SetPixelColor(HDC hdc, int x, int y, COLORREF colour)
{
    gdi::SetPixel(hdc, x, y, OleToRgb(colour));
}

std::intptr_t SelectItemFont(HDC hdc, double sizePoints, bool italic, const QString& face,
                             bool underline)
{
    // A point is 20 twips. The negative sign asks GDI for character height instead of cell height;
    // at 15 twips per pixel, 8 points would give 160 / 15 = 10.67, so -11.
    const int height = -RoundHalfEven(sizePoints * 20.0 / gdi::kTwipsPerPixel);
    const gdi::HFONT font = gdi::CreateFont(height, 0, 0, 0, 400, italic, underline, false, 1, 0, 0,
                                            0, 0, face.left(32));
    return gdi::SelectObject(hdc, font);
}

void RestoreFont(HDC hdc, std::intptr_t previous)
{
    // Selecting the previous font hands back the one SelectItemFont made, which is how it gets
    // deleted without the caller keeping its handle. Each call must therefore pair with one
    // SelectItemFont, or a font owned elsewhere would be deleted.
    const gdi::HGDIOBJ font = gdi::SelectObject(hdc, previous);
    if (font)
        gdi::DeleteObject(font);
}

QString GetWindowCaption(HWND hwnd)
{
    return win::GetWindowText(hwnd);
}

QString GetWindowClass(HWND hwnd)
{
    // The standard controls of dialogs go by the desktop's class names; the forms' own controls
    // are named by the engine from their kind instead.
    QWidget* w = win::widgetOf(hwnd);
    if (!w)
        return QString();
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<QPushButton*>(w))
        return QStringLiteral("Button");
    if (qobject_cast<QComboBox*>(w))
        return QStringLiteral("ComboBox");
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QTextEdit*>(w))
        return QStringLiteral("Edit");
    if (qobject_cast<QTreeView*>(w) || qobject_cast<QListView*>(w))
        return QStringLiteral("SysListView32");
    // Tested after the control kinds, so a control that is itself a top-level window still gets
    // its control name.
    if (w->isWindow())
        return QStringLiteral("#32770");
    return QString::fromLatin1(w->metaObject()->className());
}

bool IsMouseOver(HWND hwnd)
{
    win::POINT p;
    if (!win::GetCursorPos(&p))
        return false;
    // The zero test keeps a null handle from matching when the pointer is over no window.
    return hwnd != 0 && win::WindowFromPoint(p) == hwnd;
}

int IsLeftText(HWND hwnd)
{
    // Right-to-left layout puts the indicator on the right and the caption on its left. A missing
    // widget or one that is no button gives 0.
    auto* b = qobject_cast<QAbstractButton*>(win::widgetOf(hwnd));
    return b && b->layoutDirection() == Qt::RightToLeft ? 1 : 0;
}

void RemoveBorder(HWND hwnd)
{
    // A framed control keeps a plain one-pixel ring free of its contents: the themed border is
    // painted there. A line edit drops its frame and the border goes over its outer pixels.
    QWidget* w = win::widgetOf(hwnd);
    if (auto* f = qobject_cast<QFrame*>(w)) {
        // Set only when something differs, so repeated calls cause no further layout or paint.
        if (f->frameStyle() != (QFrame::Box | QFrame::Plain) || f->lineWidth() != 1) {
            f->setFrameStyle(QFrame::Box | QFrame::Plain);
            f->setLineWidth(1);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->hasFrame())
            e->setFrame(false);
    }
}

QRegion RoundedCornersRegion(const RECT& r)
{
    // Only right and bottom count. A 10 x 10 rectangle keeps 100 - 12 = 88 pixels.
    QRegion region(0, 0, r.right, r.bottom);
    if (r.right <= 0 || r.bottom <= 0)
        return region;
    const int w = r.right;
    const int h = r.bottom;
    // Two pixels off the first and last rows, one off the second and second-last, per side.
    const QRect cut[] = {QRect(0, 0, 2, 1),     QRect(w - 2, 0, 2, 1),    QRect(0, 1, 1, 1),
                         QRect(w - 1, 1, 1, 1), QRect(0, h - 1, 2, 1),    QRect(w - 2, h - 1, 2, 1),
                         QRect(0, h - 2, 1, 1), QRect(w - 1, h - 2, 1, 1)};
    for (const QRect& c : cut)
        region -= c;
    return region;
}

void RoundWindowCorners(const RECT& r, HWND hwnd)
{
    QWidget* w = win::widgetOf(hwnd);
    if (!w)
        return;
    const QRegion region = RoundedCornersRegion(r);
    // Setting the same mask again would only ask for another paint.
    if (w->mask() != region)
        w->setMask(region);
}

RECT ClientRectOf(HWND hwnd)
{
    win::RECT r;
    RECT out;
    if (win::GetClientRect(hwnd, &r)) {
        out.left = r.left;
        out.top = r.top;
        out.right = r.right;
        out.bottom = r.bottom;
    }
    return out;
}

void RepaintOptionButtons(HWND parent)
{
    QWidget* p = win::widgetOf(parent);
    if (!p)
        return;
    // Buttons inside a nested container are not reached. update() only schedules the paint, so
    // this can be called while another paint is under way.
    for (QRadioButton* b : p->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        b->update();
}

} // namespace controls::xp
