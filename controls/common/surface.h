#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win/types.h"

namespace gdi {
class DC;
}

namespace controls {

// The drawing calls the controls use, over the platform's device context (gdi::DC) on a
// control's kept image: lines leave out their end point, rectangles leave out their right and
// bottom edge, colours are plain blue-green-red values (translate system colours first). Lines,
// rectangles, pixels and round rectangles go through the device context; text, pictures and the
// gradient blocks through one painter kept open between them. Everything lands in the one image,
// so a test can read the pixels back.
class Surface {
public:
    explicit Surface(QImage* image);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Finishes what is drawn so far; reading the image's pixels directly needs it first.
    void flush();

    QImage& image()
    {
        flush();
        return *image_;
    }
    int width() const { return image_->width(); }
    int height() const { return image_->height(); }

    static QColor toQColor(win::ColorValue plain);
    static win::ColorValue fromQRgb(QRgb rgb);

    void setPixel(int x, int y, win::ColorValue colour);
    win::ColorValue pixel(int x, int y);
    void fill(win::ColorValue colour);
    // Fills (x1, y1)-(x2, y2), the right column and bottom row left out.
    void fillRect(int x1, int y1, int x2, int y2, win::ColorValue colour);
    // A one-pixel line from (x1, y1) towards (x2, y2); the end point itself is not drawn.
    void line(int x1, int y1, int x2, int y2, win::ColorValue colour);
    // Outline in `pen` and inside in `brush`, right and bottom edges left out.
    void rectangle(int x1, int y1, int x2, int y2, win::ColorValue pen, win::ColorValue brush);
    // Outline only.
    void frame(int x1, int y1, int x2, int y2, win::ColorValue pen);
    // Rectangle with rounded corners of cw x ch, pen and brush as above.
    void roundRect(int x1, int y1, int x2, int y2, int cw, int ch, win::ColorValue pen,
                   win::ColorValue brush);
    // Copies a block of 0x00RRGGBB pixels given top row first.
    void blitPixels(int x, int y, int w, int h, const std::vector<std::uint32_t>& topDown);
    // Draws a picture at (x, y) at its own size or stretched to w x h.
    void drawImage(int x, int y, const QImage& picture, int w = -1, int h = -1);
    // Text in `box` with Qt alignment flags, clipped to the box.
    void drawText(const QRect& box, int flags, const QString& text, win::ColorValue colour,
                  const QFont& font);

private:
    // One painter for all the drawing of this surface, begun on first use: beginning a painter
    // costs more than most of the single drawing calls.
    QPainter& painter();
    // The device context, with the painter finished first (one of the two draws at a time).
    std::intptr_t hdc();
    std::intptr_t pen(win::ColorValue c);
    std::intptr_t brush(win::ColorValue c);
    QImage* image_;
    QPainter painter_;
    std::unique_ptr<gdi::DC> dc_;
    std::unordered_map<win::ColorValue, std::intptr_t> pens_;
    std::unordered_map<win::ColorValue, std::intptr_t> brushes_;
};

} // namespace controls
