#pragma once

#include <QImage>
#include <memory>

#include "platform/gdi/dc.h"

namespace gdi_test {

// Colour values (0x00BBGGRR) the tests draw with and read back.
constexpr gdi::COLORREF kWhite = 0xFFFFFF;
constexpr gdi::COLORREF kBlack = 0x000000;
constexpr gdi::COLORREF kRed = 0x0000FF;
constexpr gdi::COLORREF kBlue = 0xFF0000;

// A white image of w x h pixels with a context drawing on it.
struct Surface {
    Surface(int w, int h) : image(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(0xFFFFFFFFu);
        dc = std::make_unique<gdi::DC>(&image);
    }
    gdi::HDC hdc() const { return dc->hdc(); }
    // The colour value (0x00BBGGRR) at (x, y).
    gdi::COLORREF at(int x, int y) const { return gdi::GetPixel(dc->hdc(), x, y); }
    int red(int x, int y) const { return int(at(x, y) & 0xFF); }
    // Pixels of colour c in the image.
    int count(gdi::COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += at(x, y) == c;
        return n;
    }
    // The smallest box holding every pixel that is not white: {left, top, right, bottom},
    // right and bottom outside; all 0 when the image is white.
    gdi::RECT inked() const
    {
        gdi::RECT r{image.width(), image.height(), 0, 0};
        bool any = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (at(x, y) != 0xFFFFFF) {
                    any = true;
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return any ? r : gdi::RECT{};
    }

    QImage image;
    std::unique_ptr<gdi::DC> dc;
};

} // namespace gdi_test
