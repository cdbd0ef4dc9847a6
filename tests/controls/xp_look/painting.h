#pragma once

#include <QImage>
#include <memory>

#include "controls/xp_look/functions.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/dc.h"
#include "platform/win/sys_colors.h"

namespace xp_test {

// Sentinel background: a pixel that keeps it was not drawn.
constexpr gdi::COLORREF kUntouched = 0x123456;

// An offscreen image with a device context, for reading a painter's pixels back.
struct Canvas {
    QImage image;
    std::unique_ptr<gdi::DC> dc;
    Canvas(int w, int h) : image(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(gdi::qcolorOf(kUntouched));
        dc = std::make_unique<gdi::DC>(&image);
    }
    gdi::HDC hdc() const { return dc->hdc(); }
    gdi::COLORREF at(int x, int y) const { return gdi::GetPixel(dc->hdc(), x, y); }
};

inline gdi::COLORREF face()
{
    return win::GetSysColor(win::COLOR_BTNFACE);
}

} // namespace xp_test
