#include "controls/common/surface.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace controls {

QColor Surface::toQColor(win::ColorValue plain)
{
    return QColor(win::RedOf(plain), win::GreenOf(plain), win::BlueOf(plain));
}

win::ColorValue Surface::fromQRgb(QRgb rgb)
{
    return win::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void Surface::setPixel(int x, int y, win::ColorValue colour)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    image_->setPixel(x, y, qRgb(win::RedOf(colour), win::GreenOf(colour), win::BlueOf(colour)));
}

win::ColorValue Surface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return 0;
    return fromQRgb(image_->pixel(x, y));
}

void Surface::fill(win::ColorValue colour)
{
    image_->fill(toQColor(colour));
}

void Surface::fillRect(int x1, int y1, int x2, int y2, win::ColorValue colour)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    const QRect r = QRect(x1, y1, x2 - x1, y2 - y1).intersected(image_->rect());
    if (r.isEmpty())
        return;
    const QRgb value = qRgb(win::RedOf(colour), win::GreenOf(colour), win::BlueOf(colour));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_->scanLine(y));
        std::fill(row + r.left(), row + r.right() + 1, value);
    }
}

void Surface::line(int x1, int y1, int x2, int y2, win::ColorValue colour)
{
    // Bresenham, stopping one step short of the end point.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        setPixel(x, y, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Surface::rectangle(int x1, int y1, int x2, int y2, win::ColorValue pen, win::ColorValue brush)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    fillRect(x1, y1, x2, y2, brush);
    frame(x1, y1, x2, y2, pen);
}

void Surface::frame(int x1, int y1, int x2, int y2, win::ColorValue pen)
{
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return;
    fillRect(x1, y1, x2, y1 + 1, pen);
    fillRect(x1, y2 - 1, x2, y2, pen);
    fillRect(x1, y1, x1 + 1, y2, pen);
    fillRect(x2 - 1, y1, x2, y2, pen);
}

void Surface::roundRect(int x1, int y1, int x2, int y2, int cw, int ch, win::ColorValue pen,
                        win::ColorValue brush)
{
    if (x2 - x1 < 2 || y2 - y1 < 2)
        return;
    QPainter p(image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(toQColor(pen));
    p.setBrush(toQColor(brush));
    p.drawRoundedRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), cw / 2.0, ch / 2.0);
}

void Surface::blitPixels(int x, int y, int w, int h, const std::vector<std::uint32_t>& topDown)
{
    if (w < 1 || h < 1 || topDown.size() < std::size_t(w) * std::size_t(h))
        return;
    for (int r = 0; r < h; ++r) {
        const int ty = y + r;
        if (ty < 0 || ty >= height())
            continue;
        auto* row = reinterpret_cast<QRgb*>(image_->scanLine(ty));
        const std::uint32_t* src = topDown.data() + std::size_t(r) * std::size_t(w);
        for (int c = 0; c < w; ++c) {
            const int tx = x + c;
            if (tx >= 0 && tx < width())
                row[tx] = 0xFF000000u | (src[c] & 0xFFFFFFu);
        }
    }
}

void Surface::drawImage(int x, int y, const QImage& picture, int w, int h)
{
    if (picture.isNull())
        return;
    QPainter p(image_);
    if (w < 0 || h < 0)
        p.drawImage(QPoint(x, y), picture);
    else
        p.drawImage(QRect(x, y, w, h), picture);
}

void Surface::drawText(const QRect& box, int flags, const QString& text, win::ColorValue colour,
                       const QFont& font)
{
    if (text.isEmpty() || box.isEmpty())
        return;
    QPainter p(image_);
    p.setFont(font);
    p.setPen(toQColor(colour));
    p.setClipRect(box);
    p.drawText(box, flags, text);
}

} // namespace controls
