/*
 * Keeps icons as premultiplied ARGB images in the handle table and draws them, as well as bitmaps,
 * onto a device context. A whole picture goes through a painter session, while one-colour shapes
 * are written pixel by pixel to the raster surface. A single half of an icon is first split off by
 * GetIconInfo and then copied with StretchBlt. Pictures are looked up by handle and kind, so a
 * handle of the wrong kind makes the call fail.
 */
#include <QPainter>

#include "platform/gdi/dc.h"
#include "platform/gdi/detail.h"
#include "platform/gdi/painter.h"
#include "platform/gdi/raster.h"

namespace gdi {

HICON CreateIconFromImage(const QImage& image)
{
    if (image.isNull())
        return 0;
    auto o = std::make_shared<detail::IconObj>();
    // The row loops below read each pixel as one 32-bit word with alpha on top, which holds only
    // in this format.
    o->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    o->hotX = o->image.width() / 2;
    o->hotY = o->image.height() / 2;
    return detail::addObject(std::move(o));
}

bool DestroyIcon(HICON icon)
{
    // The lookup by kind comes first so that a bitmap or pen handle passed here is not removed
    // from the table.
    auto o = detail::find<detail::IconObj>(icon, detail::Kind::Icon);
    return o && detail::removeObject(icon);
}

bool GetIconInfo(HICON icon, ICONINFO* info)
{
    auto o = detail::find<detail::IconObj>(icon, detail::Kind::Icon);
    if (!o || !info)
        return false;
    const QImage& img = o->image;
    QImage color(img.size(), QImage::Format_ARGB32_Premultiplied);
    QImage mask(img.size(), QImage::Format_ARGB32_Premultiplied);
    // The colour bitmap is black where the icon is transparent and the mask white there, so
    // that "mask AND, then colour OR" puts the icon on any background.
    for (int y = 0; y < img.height(); ++y) {
        const auto* s = reinterpret_cast<const quint32*>(img.constScanLine(y));
        auto* c = reinterpret_cast<quint32*>(color.scanLine(y));
        auto* m = reinterpret_cast<quint32*>(mask.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Alpha is cut to on or off: 127 counts as transparent and 128 as opaque, so soft
            // edges turn hard in the two bitmaps.
            const bool opaque = (s[x] >> 24) >= 128;
            c[x] = opaque ? raster::opaqueOf(s[x]) : 0xFF000000u;
            m[x] = opaque ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
    info->fIcon = o->isIcon;
    info->xHotspot = DWORD(o->hotX);
    info->yHotspot = DWORD(o->hotY);
    // This handle and hbmMask are new table entries that belong to the caller, who deletes both,
    // as DrawIconEx does.
    info->hbmColor = CreateBitmapFromImage(color);
    auto maskObj = std::make_shared<detail::BitmapObj>();
    maskObj->image = std::move(mask);
    maskObj->mono = true;
    info->hbmMask = detail::addObject(std::move(maskObj));
    return true;
}

namespace {

QImage sized(const QImage& img, int w, int h)
{
    // A side of zero or less means the image's own. The sides are independent, so a 16 x 16 image
    // asked for as 32 by 0 becomes 32 x 16.
    if ((w <= 0 || w == img.width()) && (h <= 0 || h == img.height()))
        return img;
    return img.scaled(w > 0 ? w : img.width(), h > 0 ? h : img.height(), Qt::IgnoreAspectRatio,
                      Qt::SmoothTransformation);
}

// Paints the pixels of shape (opaque and not white) at (x, y) in one colour.
void paintShape(DC& dc, const QImage& img, int x, int y, COLORREF color)
{
    raster::Surface s = raster::surfaceOf(dc);
    if (!s.valid())
        return;
    const quint32 c = s.paint(color);
    for (int yy = 0; yy < img.height(); ++yy) {
        const auto* row = reinterpret_cast<const quint32*>(img.constScanLine(yy));
        for (int xx = 0; xx < img.width(); ++xx) {
            const quint32 px = row[xx];
            if ((px >> 24) < 128 || (raster::opaqueOf(px) & 0x00FFFFFFu) == 0x00FFFFFFu)
                continue;
            s.setPixel(x + xx, y + yy, c);
        }
    }
    raster::finish(dc, s);
}

void paintImage(DC& dc, const QImage& img, int x, int y, bool blend)
{
    painter::Session p(dc);
    if (!p.ok())
        return;
    // Source mode replaces the destination pixels, alpha included, instead of blending over them.
    if (!blend)
        p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(x, y, img);
    p.markDirty(QRect(x, y, img.width(), img.height()));
}

} // namespace

bool DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFreeBrush, UINT flags)
{
    (void)step;
    DC* dc = detail::dcFrom(hdc);
    auto o = detail::find<detail::IconObj>(icon, detail::Kind::Icon);
    if (!dc || !o)
        return false;
    // With this flag a zero side becomes 32; without it the zero passes on to sized(), which takes
    // the icon's own size.
    if (flags & DI_DEFAULTSIZE) {
        width = width ? width : 32;
        height = height ? height : 32;
    }
    const QImage img = sized(o->image, width, height);
    if (flickerFreeBrush) {
        // The area comes from the sized image because width and height may still be 0 here.
        const RECT r{x, y, x + img.width(), y + img.height()};
        FillRect(hdc, &r, flickerFreeBrush);
    }
    // Neither bit set is treated like both. Just one bit selects the mask or the colour bitmap
    // alone.
    const UINT what = flags & DI_NORMAL;
    if (what == DI_NORMAL || what == 0) {
        paintImage(*dc, img, x, y, true);
        return true;
    }
    ICONINFO info;
    if (!GetIconInfo(icon, &info))
        return false;
    const HDC mem = CreateCompatibleDC(hdc);
    const HBITMAP part = what == DI_MASK ? info.hbmMask : info.hbmColor;
    const HGDIOBJ old = SelectObject(mem, part);
    const int iw = o->image.width(), ih = o->image.height();
    // The source is the unscaled bitmap, so the stretch does the sizing. With SRCAND the white
    // parts of the mask leave the destination as it was and the black parts turn it black.
    const bool ok = StretchBlt(hdc, x, y, img.width(), img.height(), mem, 0, 0, iw, ih,
                               what == DI_MASK ? SRCAND : SRCCOPY);
    // The old bitmap goes back first, since DeleteObject refuses a bitmap that is still selected.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return ok;
}

bool DrawState(HDC hdc, HBRUSH brush, const void* outputFunc, HANDLE data, std::intptr_t wData,
               int x, int y, int width, int height, UINT flags)
{
    (void)wData;
    DC* dc = detail::dcFrom(hdc);
    if (!dc || outputFunc)
        return false;
    // The low four bits name the kind of picture; the DSS_ flags lie above them and are tested
    // separately.
    const UINT kind = flags & 0x0F;
    QImage img;
    if (kind == DST_ICON) {
        auto o = detail::find<detail::IconObj>(data, detail::Kind::Icon);
        if (!o)
            return false;
        img = o->image;
    } else if (kind == DST_BITMAP) {
        auto o = detail::find<detail::BitmapObj>(data, detail::Kind::Bitmap);
        if (!o)
            return false;
        img = o->image;
    } else {
        return false;
    }
    img = sized(img, width, height);
    // Tested before DSS_MONO, so a call with both flags gets the embossed look and the brush is
    // ignored.
    if (flags & DSS_DISABLED) {
        // Embossed: the shape in the button highlight colour one pixel down and right, then in
        // the button shadow colour in place.
        paintShape(*dc, img, x + 1, y + 1, sysColor(COLOR_BTNHIGHLIGHT));
        // Painted second so that the shadow covers the highlight where the two copies overlap; the
        // highlight shows only along the lower right edges.
        paintShape(*dc, img, x, y, sysColor(COLOR_BTNSHADOW));
        return true;
    }
    if (flags & DSS_MONO) {
        auto b = detail::find<detail::BrushObj>(brush, detail::Kind::Brush);
        // Without a valid brush handle the context's text colour is used.
        const COLORREF c = b ? b->color : dc->state().textColor;
        paintShape(*dc, img, x, y, c);
        return true;
    }
    // Icons blend by their alpha, whereas bitmaps overwrite the whole rectangle.
    paintImage(*dc, img, x, y, kind == DST_ICON);
    return true;
}

} // namespace gdi
