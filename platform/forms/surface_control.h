#pragma once

#include <QImage>
#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/surface_host.h"

class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace forms {

class SurfaceControl;

namespace detail {

// The widget a surface control paints on and keeps its child controls in. The control raised
// the mouse events already (through its event filter); they stop here.
class SurfaceClientWidget : public QWidget {
public:
    SurfaceClientWidget(SurfaceControl* owner, QWidget* parent);
    // Cleared when the control goes first, so that a late paint event finds nothing to call.
    SurfaceControl* owner_;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

} // namespace detail

// What a picture box and a user control share: a control that holds controls on its client
// widget and paints itself from its drawing surface, in its own colours, font and picture.
// Paint is raised before a repaint when the surface keeps no drawing (AutoRedraw off); Resize
// when the size changes.
class SurfaceControl : public Control, public SurfaceHost {
public:
    QImage Picture() const { return picture_; }

    Event<> Paint{this, "Paint"};
    Event<> Resize{this, "Resize"};

    // ---- host
    QWidget* hostWidget() override { return client_; }
    Form* hostForm() override { return Parent(); }

    // For the platform layers: paints the control (its client widget's paint event).
    virtual void paintClient(QPainter& p) = 0;

protected:
    explicit SurfaceControl(ControlHost& host) : Control(host) {}

    // Called first by the destructor and by retire of the derived control: the client widget
    // may outlive it.
    void detachClient();
    // For paintClient: with AutoRedraw off, clears the drawing and lets Paint draw it again.
    void raisePaint();

    win::ColorValue surfaceForeColor() const override { return ForeColor(); }
    win::ColorValue surfaceBackColor() const override { return BackColor(); }
    FontSpec surfaceFont() const override { return Font(); }
    const QImage& surfacePicture() const override { return picture_; }
    // Repaints the client soon, unless it is painting now (Paint draws into the repaint under
    // way) or hidden.
    void surfaceChanged() override;

    QImage picture_;
    detail::SurfaceClientWidget* client_ = nullptr; // set by the derived constructor

private:
    bool painting_ = false;
};

} // namespace forms
