#include "controls/common/surface.h"

#include <algorithm>

#include "platform/gdi/dc.h"

namespace controls {

Surface::Surface(QImage* image) : image_(image) {}

Surface::~Surface()
{
    flush();
    if (dc_) {
        const gdi::HDC h = dc_->hdc();
        gdi::SelectObject(h, gdi::GetStockObject(gdi::BLACK_PEN));
        gdi::SelectObject(h, gdi::GetStockObject(gdi::WHITE_BRUSH));
    }
    for (auto& [c, h] : pens_)
        gdi::DeleteObject(h);
    for (auto& [c, h] : brushes_)
        gdi::DeleteObject(h);
    dc_.reset();
}

QColor Surface::toQColor(win::ColorValue plain)
{
    return QColor(win::RedOf(plain), win::GreenOf(plain), win::BlueOf(plain));
}

win::ColorValue Surface::fromQRgb(QRgb rgb)
{
    return win::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QPainter& Surface::painter()
{
    if (!painter_.isActive()) {
        painter_.begin(image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    return painter_;
}

void Surface::flush()
{
    if (painter_.isActive())
        painter_.end();
}

std::intptr_t Surface::hdc()
{
    flush();
    if (!dc_)
        dc_ = std::make_unique<gdi::DC>(image_);
    return dc_->hdc();
}

std::intptr_t Surface::pen(win::ColorValue c)
{
    auto it = pens_.find(c);
    if (it != pens_.end())
        return it->second;
    const gdi::HPEN h = gdi::CreatePen(gdi::PS_SOLID, 1, c);
    pens_[c] = h;
    return h;
}

std::intptr_t Surface::brush(win::ColorValue c)
{
    auto it = brushes_.find(c);
    if (it != brushes_.end())
        return it->second;
    const gdi::HBRUSH h = gdi::CreateSolidBrush(c);
    brushes_[c] = h;
    return h;
}

void Surface::setPixel(int x, int y, win::ColorValue colour)
{
    gdi::SetPixel(hdc(), x, y, colour & 0xFFFFFF);
}

win::ColorValue Surface::pixel(int x, int y)
{
    flush();
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return 0;
    return fromQRgb(image_->pixel(x, y));
}

void Surface::fill(win::ColorValue colour)
{
    fillRect(0, 0, width(), height(), colour);
}

void Surface::fillRect(int x1, int y1, int x2, int y2, win::ColorValue colour)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 == x1 || y2 == y1)
        return;
    const gdi::RECT r{x1, y1, x2, y2};
    gdi::FillRect(hdc(), &r, brush(colour & 0xFFFFFF));
}

void Surface::line(int x1, int y1, int x2, int y2, win::ColorValue colour)
{
    const gdi::HDC h = hdc();
    gdi::SelectObject(h, pen(colour & 0xFFFFFF));
    gdi::MoveToEx(h, x1, y1, nullptr);
    gdi::LineTo(h, x2, y2);
}

void Surface::rectangle(int x1, int y1, int x2, int y2, win::ColorValue pen_,
                        win::ColorValue brush_)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    const gdi::HDC h = hdc();
    gdi::SelectObject(h, pen(pen_ & 0xFFFFFF));
    gdi::SelectObject(h, brush(brush_ & 0xFFFFFF));
    gdi::Rectangle(h, x1, y1, x2, y2);
}

void Surface::frame(int x1, int y1, int x2, int y2, win::ColorValue pen_)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    const gdi::RECT r{x1, y1, x2, y2};
    gdi::FrameRect(hdc(), &r, brush(pen_ & 0xFFFFFF));
}

void Surface::roundRect(int x1, int y1, int x2, int y2, int cw, int ch, win::ColorValue pen_,
                        win::ColorValue brush_)
{
    if (x2 - x1 < 2 || y2 - y1 < 2)
        return;
    const gdi::HDC h = hdc();
    gdi::SelectObject(h, pen(pen_ & 0xFFFFFF));
    gdi::SelectObject(h, brush(brush_ & 0xFFFFFF));
    gdi::RoundRect(h, x1, y1, x2, y2, cw, ch);
}

void Surface::blitPixels(int x, int y, int w, int h, const std::vector<std::uint32_t>& topDown)
{
    if (w < 1 || h < 1 || topDown.size() < std::size_t(w) * std::size_t(h))
        return;
    // One block transfer of the 32-bit rows, top row first (0x00RRGGBB, the layout of an opaque
    // 32-bit image), through the painter: the device context's general blit path converts and
    // patches pixel by pixel, far slower for the bar-wide gradients repainted on every relayout.
    const QImage block(reinterpret_cast<const uchar*>(topDown.data()), w, h, w * 4,
                       QImage::Format_RGB32);
    painter().drawImage(QPoint(x, y), block);
}

void Surface::drawImage(int x, int y, const QImage& picture, int w, int h)
{
    if (picture.isNull())
        return;
    if (w < 0 || h < 0)
        painter().drawImage(QPoint(x, y), picture);
    else
        painter().drawImage(QRect(x, y, w, h), picture);
}

void Surface::drawText(const QRect& box, int flags, const QString& text, win::ColorValue colour,
                       const QFont& font)
{
    if (text.isEmpty() || box.isEmpty())
        return;
    QPainter& p = painter();
    p.setFont(font);
    p.setPen(toQColor(colour));
    p.setClipRect(box);
    p.drawText(box, flags, text);
    p.setClipping(false);
}

} // namespace controls
