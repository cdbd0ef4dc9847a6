#pragma once

#include <QImage>
#include <QPointer>

#include "platform/forms/surface_control.h"
#include "platform/gdi/picture.h"

namespace forms {

// The PictureBox: a container (controls can be put in it) with a drawing surface (Cls, Line,
// PSet, Circle, Print, PaintPicture, TextWidth/Height, ScaleMode, AutoRedraw). Resize is raised
// when its size changes, by code too, before the setter returns.
class PictureBox : public SurfaceControl {
public:
    explicit PictureBox(ControlHost& host);
    ~PictureBox() override;

    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool v);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    // 0 flat, 1 3-D.
    int Appearance() const { return appearance_; }
    void setAppearance(int v);
    // 0 none, 1 top, 2 bottom, 3 left, 4 right: docked to the form's client area.
    int Align() const { return align_; }
    void setAlign(int v);
    bool ClipControls() const { return true; }

    Event<> Change{this, "Change"};

    // ---- host
    void ensureLoaded() override;

    double mouseX(double px) const override { return surfacePixelsToX(px - borderWidth()); }
    double mouseY(double py) const override { return surfacePixelsToY(py - borderWidth()); }

    void copyDesignFrom(const ControlBase& other) override;
    void retire() override;

    void paintClient(QPainter& p) override;

protected:
    QSize surfaceClientPixels() const override;
    void sizeChanged() override;
    void applyColors() override;
    Qt::FocusPolicy defaultFocusPolicy() const override { return Qt::StrongFocus; }

private:
    int borderWidth() const;
    void layoutClient();
    void dock();

    bool autoSize_ = false;
    int borderStyle_ = 1;
    int appearance_ = 1;
    int align_ = 0;
    // Goes with the container's widget when that goes first.
    QPointer<QObject> dockWatcher_;
};

} // namespace forms

#include "platform/forms/control_array.h"

namespace forms {
// A picture box without AutoRedraw clears its drawing before each repaint only when its Paint
// has a handler.
template <> struct ForwardedAtLoad<&PictureBox::Paint> : std::true_type {
};
template <> struct ArrayEvents<PictureBox, void> : ControlArrayEvents<PictureBox> {
    FORMS_INDEXED_EVENT(PictureBox, Paint);
    FORMS_INDEXED_EVENT(PictureBox, Resize);
    FORMS_INDEXED_EVENT(PictureBox, Change);
};
} // namespace forms
