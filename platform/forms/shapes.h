#pragma once

#include <QPen>

#include "platform/forms/control.h"

namespace forms {

// What Line and Shape share: the outline's colour, width in pixels (at least 1) and style
// (0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid).
// Neither takes the focus.
class OutlinedControl : public Control {
public:
    win::ColorValue BorderColor() const { return borderColor_; }
    void setBorderColor(win::ColorValue c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

protected:
    explicit OutlinedControl(ControlHost& host) : Control(host) {}
    Qt::FocusPolicy defaultFocusPolicy() const override { return Qt::NoFocus; }
    // Shows a changed outline; a new pen width may need more than a repaint.
    virtual void showOutline(bool widthChanged) = 0;
    // The pen the outline is drawn with.
    QPen outlinePen() const;

    win::ColorValue borderColor_ = vbWindowText;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
};

// The Line control: from (X1, Y1) to (X2, Y2) in the container's scale. It takes no mouse input.
class Line : public OutlinedControl {
public:
    explicit Line(ControlHost& host);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);

    void copyDesignFrom(const ControlBase& other) override;
    void paint(QPainter& p);

protected:
    void applyColors() override {}
    void showOutline(bool widthChanged) override;

private:
    void place();

    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// The Shape control: 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle,
// 5 rounded square; border and fill as the drawing methods have them.
class Shape : public OutlinedControl {
public:
    explicit Shape(ControlHost& host);

    int ShapeKind() const { return shape_; }
    void setShape(int v);
    win::ColorValue FillColor() const { return fillColor_; }
    void setFillColor(win::ColorValue c);
    // 0 solid, 1 transparent.
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int v);
    // 0 transparent, 1 opaque (BackColor).
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int v);

    void copyDesignFrom(const ControlBase& other) override;
    void paint(QPainter& p);

protected:
    void applyColors() override;
    void showOutline(bool) override { repaint(); }

private:
    void repaint();

    int shape_ = 0;
    win::ColorValue fillColor_ = vbBlack;
    int fillStyle_ = 1;
    int backStyle_ = 0;
};

} // namespace forms
