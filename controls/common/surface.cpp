#include "controls/common/surface.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace controls {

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

void Surface::setPixel(int x, int y, win::ColorValue colour)
{
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
        return;
    painter().fillRect(QRect(x, y, 1, 1), toQColor(colour));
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
    painter().fillRect(image_->rect(), toQColor(colour));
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
    painter().fillRect(r, toQColor(colour));
}

void Surface::line(int x1, int y1, int x2, int y2, win::ColorValue colour)
{
    if (y1 == y2) {
        if (x1 != x2)
            fillRect(x1 < x2 ? x1 : x2 + 1, y1, x1 < x2 ? x2 : x1 + 1, y1 + 1, colour);
        return;
    }
    if (x1 == x2) {
        fillRect(x1, y1 < y2 ? y1 : y2 + 1, x1 + 1, y1 < y2 ? y2 : y1 + 1, colour);
        return;
    }
    // Bresenham, stopping one step short of the end point.
    std::vector<QPoint> points;
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        points.emplace_back(x, y);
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
    QPainter& p = painter();
    p.setPen(QPen(toQColor(colour), 1));
    p.drawPoints(points.data(), int(points.size()));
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
    QPainter& p = painter();
    p.setPen(toQColor(pen));
    p.setBrush(toQColor(brush));
    p.drawRoundedRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), cw / 2.0, ch / 2.0);
    p.setBrush(Qt::NoBrush);
}

void Surface::blitPixels(int x, int y, int w, int h, const std::vector<std::uint32_t>& topDown)
{
    if (w < 1 || h < 1 || topDown.size() < std::size_t(w) * std::size_t(h))
        return;
    // The buffer's pixels are 0x00RRGGBB: the same layout as an opaque 32-bit image.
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
