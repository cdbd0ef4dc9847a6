#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "platform/forms/font_info.h"
#include "platform/forms/units.h"
#include "platform/gdi/picture.h"
#include "platform/gdi/types.h"
#include "platform/win/types.h"

class QPainter;

namespace gdi {
class DC;
}

namespace forms {

// Box forms of the Line method: Line (x1,y1)-(x2,y2), c, B / BF.
enum class LineBox { None, B, BF };

// The drawing methods and scale of forms, picture boxes and user controls. Everything is drawn
// on a backing image the size of the client area, which the widget shows under its child
// controls; with AutoRedraw off and a Paint handler connected the image is cleared before each
// Paint, as a window without a persistent image would be.
class DrawingSurface {
public:
    DrawingSurface();
    virtual ~DrawingSurface();

    // ---- scale
    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // Scale(x1,y1)-(x2,y2): a user scale; with no arguments back to twips.
    void Scale();
    void Scale(double x1, double y1, double x2, double y2);
    // Converts a width/height between scale modes (fromScale/toScale: ScaleMode values; -1 = this
    // surface's mode).
    double ScaleX(double width, int fromScale = -1, int toScale = -1) const;
    double ScaleY(double height, int fromScale = -1, int toScale = -1) const;

    // ---- drawing state
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double v) { currentX_ = v; }
    void setCurrentY(double v) { currentY_ = v; }
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int v) { drawWidth_ = v < 1 ? 1 : v; }
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent, 6 inside solid
    int DrawStyle() const { return drawStyle_; }
    void setDrawStyle(int v) { drawStyle_ = v; }
    // 0 solid, 1 transparent (the default), 2.. hatches
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int v) { fillStyle_ = v; }
    win::ColorValue FillColor() const { return fillColor_; }
    void setFillColor(win::ColorValue c) { fillColor_ = c; }
    bool FontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool v) { fontTransparent_ = v; }
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool v) { autoRedraw_ = v; }

    // ---- drawing methods (coordinates in the surface's scale)
    void Cls();
    void PSet(double x, double y, std::optional<win::ColorValue> color = std::nullopt);
    // The colour of a point, or -1 outside.
    long long Point(double x, double y) const;
    void Line(double x1, double y1, double x2, double y2,
              std::optional<win::ColorValue> color = std::nullopt, LineBox box = LineBox::None);
    // Line -(x2,y2): from CurrentX/CurrentY.
    void LineTo(double x2, double y2, std::optional<win::ColorValue> color = std::nullopt);
    void Circle(double x, double y, double radius,
                std::optional<win::ColorValue> color = std::nullopt);
    // Print text at CurrentX/CurrentY; with newline, the next Print starts on the next line at
    // ScaleLeft (Print "x"), without it on the same line (Print "x";).
    void Print(const QString& text, bool newline = true);
    void PaintPicture(const QImage& picture, double x, double y,
                      std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt, double srcX = 0, double srcY = 0,
                      std::optional<double> srcWidth = std::nullopt,
                      std::optional<double> srcHeight = std::nullopt);
    void PaintPicture(const gdi::Picture& picture, double x, double y,
                      std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt, double srcX = 0, double srcY = 0,
                      std::optional<double> srcWidth = std::nullopt,
                      std::optional<double> srcHeight = std::nullopt)
    {
        PaintPicture(picture.image(), x, y, width, height, srcX, srcY, srcWidth, srcHeight);
    }
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // The persistent drawing with background and picture (the Image property).
    QImage Image() const;
    // The backing image itself, for the device context of the drawing layer.
    QImage& backingImage();
    // Tell the surface that someone drew on the backing image directly.
    void backingChanged() { surfaceChanged(); }
    // The device context of the drawing layer on the backing image (valid while the surface
    // lives); what it draws shows at the next repaint.
    gdi::HDC hDC();

    // Pixel conversions of this surface's scale.
    double surfaceXToPixels(double x) const;
    double surfaceYToPixels(double y) const;
    double surfaceWToPixels(double w) const;
    double surfaceHToPixels(double h) const;
    double surfacePixelsToX(double px) const;
    double surfacePixelsToY(double py) const;
    double surfacePixelsToW(double px) const;
    double surfacePixelsToH(double py) const;

protected:
    virtual QSize surfaceClientPixels() const = 0;
    // The client width alone; a surface whose height is dearer to find than its width (a form
    // asks its menu bar for its height) answers it without the height.
    virtual int surfaceClientWidthPixels() const { return surfaceClientPixels().width(); }
    virtual win::ColorValue surfaceForeColor() const = 0;
    virtual win::ColorValue surfaceBackColor() const = 0;
    virtual FontSpec surfaceFont() const = 0;
    virtual const QImage& surfacePicture() const = 0;
    // Someone drew: schedule a repaint.
    virtual void surfaceChanged() = 0;

    // Paints background, picture and drawing (call from the widget's paint event).
    void paintSurface(QPainter& p);
    // Clears the drawing (before a Paint event when AutoRedraw is off).
    void clearBacking();
    // Grows the backing image to the client size (content kept).
    void ensureBacking() const;
    void setupPainter(QPainter& p, std::optional<win::ColorValue> color) const;

private:
    int scaleMode_ = 1;
    double scaleLeft_ = 0, scaleTop_ = 0;
    double userWidth_ = 0, userHeight_ = 0;
    double currentX_ = 0, currentY_ = 0;
    int drawWidth_ = 1;
    int drawStyle_ = 0;
    int fillStyle_ = 1;
    win::ColorValue fillColor_ = 0;
    bool fontTransparent_ = true;
    bool autoRedraw_ = false;
    mutable QImage backing_;
    std::unique_ptr<gdi::DC> dc_;
};

} // namespace forms
