#include "platform/forms/drawing_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/forms/colors.h"
#include "platform/forms/units.h"
#include "platform/gdi/dc.h"

namespace forms {

DrawingSurface::DrawingSurface() = default;
DrawingSurface::~DrawingSurface() = default;

gdi::HDC DrawingSurface::hDC()
{
    ensureBacking();
    if (!dc_) {
        dc_ = std::make_unique<gdi::DC>(&backing_);
        dc_->setChangedCallback([this](const QRect&) { surfaceChanged(); });
    }
    return dc_->hdc();
}

// ---- scale -----------------------------------------------------------------------------------

void DrawingSurface::setScaleMode(int mode)
{
    if (mode == scaleMode_)
        return;
    if (mode != vbUser) {
        scaleLeft_ = 0;
        scaleTop_ = 0;
    } else {
        userWidth_ = ScaleWidth();
        userHeight_ = ScaleHeight();
    }
    scaleMode_ = mode;
}

double DrawingSurface::ScaleWidth() const
{
    if (scaleMode_ == vbUser)
        return userWidth_;
    return surfacePixelsToW(surfaceClientWidthPixels());
}

double DrawingSurface::ScaleHeight() const
{
    if (scaleMode_ == vbUser)
        return userHeight_;
    return surfacePixelsToH(surfaceClientPixels().height());
}

void DrawingSurface::setScaleLeft(double v)
{
    setScaleMode(vbUser);
    scaleLeft_ = v;
}

void DrawingSurface::setScaleTop(double v)
{
    setScaleMode(vbUser);
    scaleTop_ = v;
}

void DrawingSurface::setScaleWidth(double v)
{
    if (v == 0)
        return;
    setScaleMode(vbUser);
    userWidth_ = v;
}

void DrawingSurface::setScaleHeight(double v)
{
    if (v == 0)
        return;
    setScaleMode(vbUser);
    userHeight_ = v;
}

void DrawingSurface::Scale()
{
    setScaleMode(vbTwips);
}

void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    if (x1 == x2 || y1 == y2)
        return;
    scaleMode_ = vbUser;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    userWidth_ = x2 - x1;
    userHeight_ = y2 - y1;
}

double DrawingSurface::surfaceWToPixels(double w) const
{
    if (scaleMode_ == vbUser) {
        return userWidth_ == 0 ? 0 : w * surfaceClientWidthPixels() / userWidth_;
    }
    return w * twipsPerUnit(scaleMode_) / kTwipsPerPixel;
}

double DrawingSurface::surfaceHToPixels(double h) const
{
    if (scaleMode_ == vbUser) {
        return userHeight_ == 0 ? 0 : h * surfaceClientPixels().height() / userHeight_;
    }
    const double unit = scaleMode_ == vbCharacters ? 240.0 : twipsPerUnit(scaleMode_);
    return h * unit / kTwipsPerPixel;
}

double DrawingSurface::surfacePixelsToW(double px) const
{
    if (scaleMode_ == vbUser) {
        const int cw = surfaceClientWidthPixels();
        return cw == 0 ? 0 : px * userWidth_ / cw;
    }
    return px * kTwipsPerPixel / twipsPerUnit(scaleMode_);
}

double DrawingSurface::surfacePixelsToH(double py) const
{
    if (scaleMode_ == vbUser) {
        const int ch = surfaceClientPixels().height();
        return ch == 0 ? 0 : py * userHeight_ / ch;
    }
    const double unit = scaleMode_ == vbCharacters ? 240.0 : twipsPerUnit(scaleMode_);
    return py * kTwipsPerPixel / unit;
}

double DrawingSurface::surfaceXToPixels(double x) const
{
    return surfaceWToPixels(x - scaleLeft_);
}
double DrawingSurface::surfaceYToPixels(double y) const
{
    return surfaceHToPixels(y - scaleTop_);
}
double DrawingSurface::surfacePixelsToX(double px) const
{
    return surfacePixelsToW(px) + scaleLeft_;
}
double DrawingSurface::surfacePixelsToY(double py) const
{
    return surfacePixelsToH(py) + scaleTop_;
}

double DrawingSurface::ScaleX(double width, int fromScale, int toScale) const
{
    const double px =
        fromScale < 0 ? surfaceWToPixels(width) : width * twipsPerUnit(fromScale) / kTwipsPerPixel;
    return toScale < 0 ? surfacePixelsToW(px) : px * kTwipsPerPixel / twipsPerUnit(toScale);
}

double DrawingSurface::ScaleY(double height, int fromScale, int toScale) const
{
    auto unit = [](int m) { return m == vbCharacters ? 240.0 : twipsPerUnit(m); };
    const double px =
        fromScale < 0 ? surfaceHToPixels(height) : height * unit(fromScale) / kTwipsPerPixel;
    return toScale < 0 ? surfacePixelsToH(px) : px * kTwipsPerPixel / unit(toScale);
}

// ---- backing image ---------------------------------------------------------------------------
//
// The image is made at the first drawing and given up again when the drawing is cleared: most
// surfaces never draw, and a client-sized image to allocate, clear and blend at every paint costs
// a window's first show tens of milliseconds. No image means nothing drawn. A surface that has
// handed out its device context keeps its image, since the context may draw on it at any time.

void DrawingSurface::ensureBacking() const
{
    const QSize want = surfaceClientPixels().expandedTo(QSize(1, 1));
    if (!backing_.isNull() && backing_.width() >= want.width() &&
        backing_.height() >= want.height())
        return;
    QImage grown(want.expandedTo(backing_.size()), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!backing_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, backing_);
    }
    backing_ = grown;
}

QImage& DrawingSurface::backingImage()
{
    ensureBacking();
    return backing_;
}

void DrawingSurface::clearBacking()
{
    if (backing_.isNull())
        return;
    if (dc_)
        backing_.fill(Qt::transparent);
    else
        backing_ = QImage();
}

QImage DrawingSurface::Image() const
{
    const QSize sz = surfaceClientPixels().expandedTo(QSize(1, 1));
    QImage out(sz, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.fillRect(out.rect(), toQColor(surfaceBackColor()));
    if (!surfacePicture().isNull())
        p.drawImage(0, 0, surfacePicture());
    if (!backing_.isNull())
        p.drawImage(0, 0, backing_);
    return out;
}

void DrawingSurface::paintSurface(QPainter& p)
{
    const QSize sz = surfaceClientPixels();
    p.fillRect(QRect(QPoint(0, 0), sz), toQColor(surfaceBackColor()));
    if (!surfacePicture().isNull())
        p.drawImage(0, 0, surfacePicture());
    if (!backing_.isNull())
        p.drawImage(0, 0, backing_);
}

void DrawingSurface::setupPainter(QPainter& p, std::optional<win::ColorValue> color) const
{
    const QColor c = toQColor(color.value_or(surfaceForeColor()));
    Qt::PenStyle style = Qt::SolidLine;
    switch (drawStyle_) {
    case 1:
        style = Qt::DashLine;
        break;
    case 2:
        style = Qt::DotLine;
        break;
    case 3:
        style = Qt::DashDotLine;
        break;
    case 4:
        style = Qt::DashDotDotLine;
        break;
    case 5:
        style = Qt::NoPen;
        break;
    default:
        break;
    }
    QPen pen(c, drawWidth_, style, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

// ---- drawing ---------------------------------------------------------------------------------

void DrawingSurface::Cls()
{
    clearBacking();
    currentX_ = scaleLeft_;
    currentY_ = scaleTop_;
    surfaceChanged();
}

void DrawingSurface::PSet(double x, double y, std::optional<win::ColorValue> color)
{
    ensureBacking();
    const QColor c = toQColor(color.value_or(surfaceForeColor()));
    const int px = int(std::floor(surfaceXToPixels(x)));
    const int py = int(std::floor(surfaceYToPixels(y)));
    if (drawWidth_ <= 1) {
        if (backing_.rect().contains(px, py))
            backing_.setPixelColor(px, py, c);
    } else {
        QPainter p(&backing_);
        p.fillRect(QRect(px - drawWidth_ / 2, py - drawWidth_ / 2, drawWidth_, drawWidth_), c);
    }
    currentX_ = x;
    currentY_ = y;
    surfaceChanged();
}

long long DrawingSurface::Point(double x, double y) const
{
    const int px = int(std::floor(surfaceXToPixels(x)));
    const int py = int(std::floor(surfaceYToPixels(y)));
    const QImage img = Image();
    if (!img.rect().contains(px, py))
        return -1;
    return fromQColor(img.pixelColor(px, py));
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2,
                          std::optional<win::ColorValue> color, LineBox box)
{
    ensureBacking();
    const double px1 = std::floor(surfaceXToPixels(x1)), py1 = std::floor(surfaceYToPixels(y1));
    const double px2 = std::floor(surfaceXToPixels(x2)), py2 = std::floor(surfaceYToPixels(y2));
    QPainter p(&backing_);
    setupPainter(p, color);
    if (box == LineBox::None) {
        // A line leaves out its last point, as the system's line drawing does.
        if (px1 == px2 && py1 == py2) {
        } else if (drawWidth_ <= 1 && p.pen().style() == Qt::SolidLine) {
            const QLineF l(px1, py1, px2, py2);
            const double len = l.length();
            const QPointF end = QPointF(px2, py2) - QPointF((px2 - px1) / len, (py2 - py1) / len);
            p.drawLine(QPointF(px1, py1), end);
        } else {
            p.drawLine(QPointF(px1, py1), QPointF(px2, py2));
        }
    } else {
        const QRectF r = QRectF(QPointF(std::min(px1, px2), std::min(py1, py2)),
                                QPointF(std::max(px1, px2), std::max(py1, py2)));
        if (box == LineBox::BF) {
            p.fillRect(QRectF(r.topLeft(), QSizeF(r.width() + 1, r.height() + 1)),
                       toQColor(color.value_or(surfaceForeColor())));
        } else {
            if (fillStyle_ == 0)
                p.fillRect(r, toQColor(fillColor_));
            p.setRenderHint(QPainter::Antialiasing, false);
            p.drawRect(r);
        }
    }
    currentX_ = x2;
    currentY_ = y2;
    surfaceChanged();
}

void DrawingSurface::LineTo(double x2, double y2, std::optional<win::ColorValue> color)
{
    Line(currentX_, currentY_, x2, y2, color);
}

void DrawingSurface::Circle(double x, double y, double radius, std::optional<win::ColorValue> color)
{
    ensureBacking();
    const double cx = surfaceXToPixels(x), cy = surfaceYToPixels(y);
    const double r = std::fabs(surfaceWToPixels(radius));
    QPainter p(&backing_);
    setupPainter(p, color);
    if (fillStyle_ == 0)
        p.setBrush(toQColor(fillColor_));
    p.drawEllipse(QPointF(cx, cy), r, r);
    currentX_ = x;
    currentY_ = y;
    surfaceChanged();
}

void DrawingSurface::Print(const QString& text, bool newline)
{
    ensureBacking();
    const QFont font = surfaceFont().toQFont();
    const QFontMetricsF fm(font);
    const double px = surfaceXToPixels(currentX_), py = surfaceYToPixels(currentY_);
    {
        QPainter p(&backing_);
        p.setFont(font);
        if (!fontTransparent_) {
            p.fillRect(QRectF(px, py, fm.horizontalAdvance(text), fm.height()),
                       toQColor(surfaceBackColor()));
        }
        p.setPen(toQColor(surfaceForeColor()));
        p.drawText(QPointF(px, py + fm.ascent()), text);
    }
    // Whole pixels, as TextWidth and TextHeight measure.
    if (newline) {
        currentX_ = scaleLeft_;
        currentY_ = currentY_ + surfacePixelsToH(std::ceil(fm.height()));
    } else {
        currentX_ = currentX_ + surfacePixelsToW(std::ceil(fm.horizontalAdvance(text)));
    }
    surfaceChanged();
}

void DrawingSurface::PaintPicture(const QImage& picture, double x, double y,
                                  std::optional<double> width, std::optional<double> height,
                                  double srcX, double srcY, std::optional<double> srcWidth,
                                  std::optional<double> srcHeight)
{
    if (picture.isNull())
        return;
    ensureBacking();
    // Source values are in this surface's scale too; the picture's own size counts in pixels.
    const double pw = picture.width(), ph = picture.height();
    const QRectF src(surfaceWToPixels(srcX), surfaceHToPixels(srcY),
                     srcWidth ? surfaceWToPixels(*srcWidth) : pw - surfaceWToPixels(srcX),
                     srcHeight ? surfaceHToPixels(*srcHeight) : ph - surfaceHToPixels(srcY));
    const QRectF dst(surfaceXToPixels(x), surfaceYToPixels(y),
                     width ? surfaceWToPixels(*width) : src.width(),
                     height ? surfaceHToPixels(*height) : src.height());
    QPainter p(&backing_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(dst, picture, src);
    surfaceChanged();
}

double DrawingSurface::TextWidth(const QString& text) const
{
    const QFontMetricsF fm(surfaceFont().toQFont());
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    return surfacePixelsToW(std::ceil(widest));
}

double DrawingSurface::TextHeight(const QString& text) const
{
    const QFontMetricsF fm(surfaceFont().toQFont());
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    return surfacePixelsToH(std::ceil(fm.height()) * lines);
}

} // namespace forms
