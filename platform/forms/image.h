#pragma once

#include <QImage>

#include "platform/forms/control.h"
#include "platform/gdi/picture.h"

namespace forms {

// The Image control: shows Picture at its own size (the control takes the picture's size) or,
// with Stretch, scaled to the control. BorderStyle 1 draws a sunken border.
class Image : public Control {
public:
    // A picture a person clicks is a button; any other is a graphic.
    int accessibleRole() const override;
    explicit Image(ControlHost& host);

    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    bool Stretch() const { return stretch_; }
    void setStretch(bool v);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);

    void copyDesignFrom(const ControlBase& other) override;
    // For the widget's paint event.
    void paint(QPainter& p);

protected:
    Qt::FocusPolicy defaultFocusPolicy() const override { return Qt::NoFocus; }
    void applyColors() override {}
    QWidget* makeWidget() override;

private:
    void fitToPicture();

    QImage picture_;
    bool stretch_ = false;
    int borderStyle_ = 0;
};

} // namespace forms
