/*
 * Keeps the process-wide table of drawing objects and the calls that create, select, inspect and
 * delete them. Each create call builds a shared object and stores it with addObject, which returns
 * the number callers use; later calls turn that number back into the object with findObject. A
 * context that selects an object holds its own shared reference beside the handle, so removing the
 * table entry frees the object only when nothing else holds it. Stock objects are made on first
 * request and stay in the table through DeleteObject.
 */
#include "platform/gdi/font_names.h"
#include <QFontMetrics>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/dc.h"
#include "platform/gdi/detail.h"
#include "platform/gdi/raster.h"

namespace gdi::detail {

namespace {

struct Table {
    std::unordered_map<HANDLE, std::shared_ptr<Object>> objects;
    // Handles start high and step by 4 so that small numbers stay free for the system colour
    // brushes (COLOR_xxx + 1) and a handle is never reused in one process.
    HANDLE next = 0x10000;
};

// Never destroyed: pictures held in static objects may release their handles at exit.
Table& table()
{
    static Table* t = new Table;
    return *t;
}

} // namespace

// Takes over the caller's reference and stores it under a fresh number; the first number given out
// is 0x10000, the next 0x10004.
HANDLE addObject(std::shared_ptr<Object> obj)
{
    Table& t = table();
    const HANDLE h = t.next;
    t.next += 4;
    t.objects.emplace(h, std::move(obj));
    return h;
}

// Takes a number from the same counter without storing an object, so it cannot collide with an
// object's handle, and findObject gives null for it.
HANDLE reserveHandle()
{
    Table& t = table();
    const HANDLE h = t.next;
    t.next += 4;
    return h;
}

// The shared reference keeps the object alive for the caller even if its handle is removed
// meanwhile. Zero and unknown handles give null.
std::shared_ptr<Object> findObject(HANDLE h)
{
    Table& t = table();
    auto it = t.objects.find(h);
    return it == t.objects.end() ? nullptr : it->second;
}

// Drops the table's reference whatever the object's stock flag or selection count; DeleteObject
// makes those checks first.
bool removeObject(HANDLE h)
{
    return table().objects.erase(h) > 0;
}

namespace {

// Indexed by stock object number; 0 marks an object not made yet or a number without one.
HANDLE stockHandles[18] = {};

// Builds and registers the object for one stock number. An unsupported number gives 0, which
// leaves the slot in stockHandles empty, so the next request simply tries again.
HANDLE makeStock(int which)
{
    std::shared_ptr<Object> o;
    auto pen = [](int style, COLORREF c) {
        auto p = std::make_shared<PenObj>();
        p->style = style;
        p->color = c;
        return p;
    };
    auto brush = [](int style, COLORREF c) {
        auto b = std::make_shared<BrushObj>();
        b->style = style;
        b->color = c;
        return b;
    };
    auto font = [](const char* face, int height, int weight) {
        auto f = std::make_shared<FontObj>();
        f->lf.lfHeight = height;
        f->lf.lfWeight = weight;
        const QString name = QString::fromLatin1(face);
        for (int i = 0; i < name.size() && i < 31; ++i)
            f->lf.lfFaceName[i] = name.at(i).unicode();
        f->font = fontOfLogFont(f->lf);
        return f;
    };
    switch (which) {
    case WHITE_BRUSH:
        o = brush(BS_SOLID, 0xFFFFFF);
        break;
    case LTGRAY_BRUSH:
        o = brush(BS_SOLID, 0xC0C0C0);
        break;
    case GRAY_BRUSH:
        o = brush(BS_SOLID, 0x808080);
        break;
    case DKGRAY_BRUSH:
        o = brush(BS_SOLID, 0x404040);
        break;
    case BLACK_BRUSH:
        o = brush(BS_SOLID, 0x000000);
        break;
    case NULL_BRUSH:
        o = brush(BS_NULL, 0);
        break;
    case WHITE_PEN:
        o = pen(PS_SOLID, 0xFFFFFF);
        break;
    case BLACK_PEN:
        o = pen(PS_SOLID, 0x000000);
        break;
    case NULL_PEN:
        o = pen(PS_NULL, 0);
        break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
        o = font("Monospace", -13, FW_NORMAL);
        break;
    case SYSTEM_FONT:
        o = font("Sans Serif", -13, FW_BOLD);
        break;
    case ANSI_VAR_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT:
        o = font("MS Sans Serif", -11, FW_NORMAL);
        break;
    default:
        return 0;
    }
    // Must be set for DeleteObject to leave the object in place; otherwise one caller could delete
    // a handle that all the others share.
    o->stock = true;
    return addObject(std::move(o));
}

} // namespace

// One opaque black pixel marked one-bit, shared by all callers. The stock flag lets SelectObject
// put it into several memory contexts at once, and the mono flag is what CreateCompatibleBitmap
// picks up from a context that still holds it.
std::shared_ptr<BitmapObj> stockMonoBitmap()
{
    static std::shared_ptr<BitmapObj> bmp = [] {
        auto b = std::make_shared<BitmapObj>();
        b->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        b->image.fill(0xFF000000u);
        b->mono = true;
        b->stock = true;
        return b;
    }();
    return bmp;
}

// The static registers the bitmap once, so repeated calls return the same handle.
HANDLE stockMonoBitmapHandle()
{
    static HANDLE h = addObject(stockMonoBitmap());
    return h;
}

// An empty face name falls back to MS Sans Serif, and a weight of 0 or less means normal. The sign
// of lfHeight picks its meaning: negative gives the em size directly (-13 is 13 pixels), positive
// gives the whole cell, and 0 gives 11 pixels.
QFont fontOfLogFont(const LOGFONT& lf)
{
    QString face;
    for (int i = 0; i < 32 && lf.lfFaceName[i]; ++i)
        face.append(QChar(lf.lfFaceName[i]));
    QFont f;
    f.setFamilies(fontFamiliesFor(face.isEmpty() ? QStringLiteral("MS Sans Serif") : face));
    f.setStyleHint(QFont::SansSerif);
    f.setWeight(lf.lfWeight <= 0 ? QFont::Normal : QFont::Weight(qBound(1, lf.lfWeight / 1, 1000)));
    f.setItalic(lf.lfItalic);
    f.setUnderline(lf.lfUnderline);
    f.setStrikeOut(lf.lfStrikeOut);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::NoAntialias);
    if (lf.lfHeight < 0) {
        f.setPixelSize(-lf.lfHeight);
    } else if (lf.lfHeight > 0) {
        // A positive height is the whole cell (ascent + descent): scale the em to fit it.
        f.setPixelSize(lf.lfHeight);
        // Measured with the em set to the wanted cell height, then scaled by the ratio. With
        // lfHeight 16 and a measured cell of 20, the em becomes 16 * 16 / 20 = 12.8, cut to 12. It
        // is held at 1 or more because Qt rejects a pixel size of 0.
        const int cell = QFontMetrics(f).height();
        if (cell > 0)
            f.setPixelSize(qMax(1, int(double(lf.lfHeight) * lf.lfHeight / cell)));
    } else {
        f.setPixelSize(11);
    }
    return f;
}

} // namespace gdi::detail

namespace gdi {

// Makes a stock object on first use and returns the same handle from then on. Numbers outside the
// array give 0.
HGDIOBJ GetStockObject(int which)
{
    if (which < 0 || which >= int(std::size(detail::stockHandles)))
        return 0;
    if (!detail::stockHandles[which])
        detail::stockHandles[which] = detail::makeStock(which);
    return detail::stockHandles[which];
}

// A style outside PS_SOLID to PS_INSIDEFRAME gives 0. Widths of 0 or less are stored as 1.
HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return 0;
    auto p = std::make_shared<detail::PenObj>();
    p->style = style;
    p->width = qMax(1, width);
    p->color = color;
    return detail::addObject(std::move(p));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto b = std::make_shared<detail::BrushObj>();
    b->style = BS_SOLID;
    b->color = color;
    return detail::addObject(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    auto bmp = detail::find<detail::BitmapObj>(bitmap, detail::Kind::Bitmap);
    if (!bmp || bmp->image.isNull())
        return 0;
    auto b = std::make_shared<detail::BrushObj>();
    b->style = BS_PATTERN;
    // A deep copy, so later drawing on the bitmap, or deleting it, does not change the brush.
    b->pattern = bmp->image.copy();
    return detail::addObject(std::move(b));
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage)
{
    if (!packedDib || usage != DIB_RGB_COLORS)
        return 0;
    const auto* info = static_cast<const BITMAPINFO*>(packedDib);
    // In a packed DIB everything else follows the header in the same block, so bits starts biSize
    // bytes in.
    const auto* bits = static_cast<const unsigned char*>(packedDib) + info->bmiHeader.biSize;
    QImage img = raster::imageFromDib(info->bmiHeader, bits);
    if (img.isNull())
        return 0;
    auto b = std::make_shared<detail::BrushObj>();
    b->style = BS_DIBPATTERN;
    b->pattern = std::move(img);
    return detail::addObject(std::move(b));
}

HFONT CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return 0;
    auto f = std::make_shared<detail::FontObj>();
    f->lf = *lf;
    // The caller's name may fill all 32 elements; this guarantees a terminator in the stored
    // LOGFONT, which GetObject copies back out.
    f->lf.lfFaceName[31] = 0;
    f->font = detail::fontOfLogFont(f->lf);
    return detail::addObject(std::move(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                 bool underline, bool strikeOut, int charSet, int outPrecision, int clipPrecision,
                 int quality, int pitchAndFamily, const QString& face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // The face name field holds 31 characters and a terminator; a longer name is cut.
    for (int i = 0; i < face.size() && i < 31; ++i)
        lf.lfFaceName[i] = face.at(i).unicode();
    return CreateFontIndirect(&lf);
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return 0;
    auto b = std::make_shared<detail::BitmapObj>();
    b->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return detail::addObject(std::move(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc || width <= 0 || height <= 0)
        return 0;
    auto b = std::make_shared<detail::BitmapObj>();
    b->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (b->image.isNull())
        return 0; // too large to allocate
    // A new QImage has undefined pixels, so it is given a known start of opaque black.
    b->image.fill(0xFF000000u);
    // As on the desktop, a bitmap compatible with a memory context takes the format of the
    // bitmap selected there: one-bit while the context still holds its initial bitmap.
    b->mono = dc->isMemoryDC() && detail::stateOf(*dc).bitmap && detail::stateOf(*dc).bitmap->mono;
    return detail::addObject(std::move(b));
}

// Accepts one plane of 1 or 32 bits per pixel; other layouts give 0. Without bits the bitmap stays
// opaque black. The call is not told the length of bits, so the caller must supply height full
// rows, top row first.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return 0;
    auto b = std::make_shared<detail::BitmapObj>();
    b->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (b->image.isNull())
        return 0;
    b->image.fill(0xFF000000u);
    b->mono = bitsPerPixel == 1;
    if (bits) {
        const auto* src = static_cast<const unsigned char*>(bits);
        if (b->mono) {
            // One-bit rows are padded to whole 16-bit words: a width of 17 gives ((17 + 15) / 16)
            // * 2 = 4 bytes.
            const int stride = ((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<quint32*>(b->image.scanLine(y));
                const unsigned char* s = src + y * stride;
                // The leftmost pixel is the highest bit: x = 9 reads byte 1 with mask 0x40. Set
                // bits become white, clear bits black.
                for (int x = 0; x < width; ++x)
                    row[x] = (s[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
            }
        } else {
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<quint32*>(b->image.scanLine(y));
                std::memcpy(row, src + size_t(y) * width * 4, size_t(width) * 4);
                // Forces full alpha; a source with 0 in its fourth byte would otherwise come out
                // transparent.
                for (int x = 0; x < width; ++x)
                    row[x] |= 0xFF000000u;
            }
        }
    }
    return detail::addObject(std::move(b));
}

// Stores both the shared object and its handle in the context and returns the handle it replaced,
// so that the caller can restore it. The shared reference keeps a pen, brush or font usable after
// its handle is deleted. An unknown context or object gives 0.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    DC* dc = detail::dcFrom(hdc);
    auto o = detail::findObject(obj);
    if (!dc || !o)
        return 0;
    detail::DcState& st = detail::stateOf(*dc);
    switch (o->kind) {
    case detail::Kind::Pen: {
        const HGDIOBJ prev = st.penHandle;
        st.pen = std::static_pointer_cast<detail::PenObj>(o);
        st.penHandle = obj;
        return prev;
    }
    case detail::Kind::Brush: {
        const HGDIOBJ prev = st.brushHandle;
        st.brush = std::static_pointer_cast<detail::BrushObj>(o);
        st.brushHandle = obj;
        return prev;
    }
    case detail::Kind::Font: {
        const HGDIOBJ prev = st.fontHandle;
        st.font = std::static_pointer_cast<detail::FontObj>(o);
        st.fontHandle = obj;
        return prev;
    }
    case detail::Kind::Bitmap: {
        if (!dc->isMemoryDC())
            return 0;
        auto bmp = std::static_pointer_cast<detail::BitmapObj>(o);
        // This test must come before the selectedIn check, which would refuse the bitmap because
        // this context already counts as a use.
        if (bmp == st.bitmap)
            return obj;
        // A bitmap can be selected into one memory context at a time.
        if (bmp->selectedIn > 0 && !bmp->stock)
            return 0;
        const HGDIOBJ prev = st.bitmapHandle;
        // The counts must follow the selection exactly: a missed decrement would leave an ordinary
        // bitmap that can be neither deleted nor selected elsewhere.
        if (st.bitmap)
            --st.bitmap->selectedIn;
        st.bitmap = std::move(bmp);
        st.bitmapHandle = obj;
        ++st.bitmap->selectedIn;
        return prev;
    }
    case detail::Kind::Region:
        // A region becomes the clip area, so the result is SelectClipRgn's own return value and
        // not a previous handle.
        return HGDIOBJ(SelectClipRgn(hdc, obj));
    case detail::Kind::Icon:
        return 0;
    }
    return 0;
}

// A stock object reports success and stays. A bitmap still selected in a context is refused, while
// pens, brushes and fonts are not checked, since the context's own reference keeps them alive.
// Icons are refused here although they share the table.
bool DeleteObject(HGDIOBJ obj)
{
    auto o = detail::findObject(obj);
    if (!o || o->kind == detail::Kind::Icon)
        return false;
    if (o->stock)
        return true;
    if (o->kind == detail::Kind::Bitmap &&
        std::static_pointer_cast<detail::BitmapObj>(o)->selectedIn > 0)
        return false;
    return detail::removeObject(obj);
}

int GetObjectType(HGDIOBJ obj)
{
    // Contexts are tried first, since none of the object kinds below stands for one.
    if (DC* dc = detail::dcFrom(obj))
        return dc->isMemoryDC() ? OBJ_MEMDC : OBJ_DC;
    auto o = detail::findObject(obj);
    if (!o)
        return 0;
    switch (o->kind) {
    case detail::Kind::Pen:
        return OBJ_PEN;
    case detail::Kind::Brush:
        return OBJ_BRUSH;
    case detail::Kind::Font:
        return OBJ_FONT;
    case detail::Kind::Bitmap:
        return OBJ_BITMAP;
    case detail::Kind::Region:
        return OBJ_REGION;
    case detail::Kind::Icon:
        return 0;
    }
    return 0;
}

// Describes bitmaps and fonts; other kinds give 0. A null out asks for the size needed, and a
// buffer smaller than the structure is left untouched and gives 0.
int GetObject(HGDIOBJ obj, int size, void* out)
{
    auto o = detail::findObject(obj);
    if (!o)
        return 0;
    if (o->kind == detail::Kind::Bitmap) {
        if (!out)
            return int(sizeof(BITMAP));
        if (size < int(sizeof(BITMAP)))
            return 0;
        auto bmp = std::static_pointer_cast<detail::BitmapObj>(o);
        BITMAP bm;
        bm.bmWidth = bmp->image.width();
        bm.bmHeight = bmp->image.height();
        bm.bmBitsPixel = bmp->mono ? 1 : 32;
        // Matches the row layout CreateBitmap reads: 17 pixels take 4 bytes at one bit and 68 at
        // 32 bits.
        bm.bmWidthBytes = bmp->mono ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
        std::memcpy(out, &bm, sizeof bm);
        return int(sizeof bm);
    }
    if (o->kind == detail::Kind::Font) {
        if (!out)
            return int(sizeof(LOGFONT));
        if (size < int(sizeof(LOGFONT)))
            return 0;
        std::memcpy(out, &std::static_pointer_cast<detail::FontObj>(o)->lf, sizeof(LOGFONT));
        return int(sizeof(LOGFONT));
    }
    return 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType)
{
    DC* dc = detail::dcFrom(hdc);
    if (!dc)
        return 0;
    detail::DcState& st = detail::stateOf(*dc);
    switch (objectType) {
    case OBJ_PEN:
        return st.penHandle;
    case OBJ_BRUSH:
        return st.brushHandle;
    case OBJ_FONT:
        return st.fontHandle;
    case OBJ_BITMAP:
        return st.bitmapHandle;
    default:
        return 0;
    }
}

// The returned QImage shares its pixels with the object until one side is written to, when Qt
// makes the copy.
QImage imageOfHandle(HANDLE h)
{
    auto o = detail::findObject(h);
    if (!o)
        return {};
    if (o->kind == detail::Kind::Bitmap)
        return std::static_pointer_cast<detail::BitmapObj>(o)->image;
    if (o->kind == detail::Kind::Icon)
        return std::static_pointer_cast<detail::IconObj>(o)->image;
    return {};
}

bool isIconHandle(HANDLE h)
{
    auto o = detail::findObject(h);
    return o && o->kind == detail::Kind::Icon;
}

bool isBitmapHandle(HANDLE h)
{
    auto o = detail::findObject(h);
    return o && o->kind == detail::Kind::Bitmap;
}

} // namespace gdi
