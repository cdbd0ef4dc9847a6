#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include "platform/forms/control.h"
#include "platform/forms/drawing_surface.h"
#include "platform/gdi/picture.h"

namespace forms {

// The saved properties of a user control: keys compared without regard to case; a read gives
// the default when the key is missing or its value does not convert; a write of the default
// value stores nothing.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    void WriteProperty(const QString& name, const QVariant& value,
                       const QVariant& defaultValue = QVariant());
    bool contains(const QString& name) const { return values_.contains(name.toLower()); }
    QStringList keys() const { return values_.keys(); }
    void clear() { values_.clear(); }

private:
    QMap<QString, QVariant> values_; // keys lower-cased
};

// The base of a reusable control that paints itself: it draws on a backing image (the drawing
// surface, the same methods as a picture box) and gets Paint, Resize, mouse and key events, and
// keeps its settings in a property bag. It can hold child controls (add<T>() or Ctl<T> members
// with `this` as host). A derived control connects its handlers in its constructor:
//
//   class ucButton : public forms::UserControl {
//   public:
//       explicit ucButton(forms::ControlHost& host) : UserControl(host) {
//           Paint.connect([this] { Cls(); Line(0, 0, ScaleWidth() - 1, ScaleHeight() - 1,
//                                              forms::vbBlack, forms::LineBox::B); });
//           MouseUp.connect([this](int b, int, double, double) { if (b == 1) Click.raise(); });
//       }
//   };
//
// With AutoRedraw off (the default) the image is cleared before each Paint, so Paint draws the
// whole control; Refresh() repaints at once.
class UserControl : public Control, public ControlHost, public DrawingSurface {
public:
    explicit UserControl(ControlHost& host);
    ~UserControl() override;

    // ---- life cycle (raised by the program or the form that hosts it)
    Event<> InitProperties;
    Event<PropertyBag&> ReadProperties;
    Event<PropertyBag&> WriteProperties;
    Event<> Paint;
    Event<> Resize;
    Event<> Show;
    Event<> Hide;
    Event<> Terminate;
    Event<> EnterFocus;
    Event<> ExitFocus;

    // Reads the settings (ReadProperties) from a bag, or starts fresh (InitProperties) when
    // the bag is null; then repaints.
    void loadProperties(const PropertyBag* bag);
    // Writes the settings to a bag (WriteProperties).
    PropertyBag saveProperties();
    // Raised by a property setter so that the host knows the settings changed.
    void PropertyChanged(const QString& name = QString());
    Event<const QString&> propertyChanged;

    // Ambient.UserMode: true in the running program (there is no designer).
    bool AmbientUserMode() const { return true; }

    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int v);
    bool CanGetFocus() const { return canGetFocus_; }
    void setCanGetFocus(bool v);
    QImage Picture() const { return picture_; }
    void setPicture(const QImage& p);
    void setPicture(const gdi::Picture& p) { setPicture(p.image()); }
    // A mask colour made transparent when BackStyle is 0.
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int v);

    // ---- host
    QWidget* hostWidget() override;
    Form* hostForm() override { return Parent(); }
    void ensureLoaded() override;
    double xToPixels(double x) const override { return surfaceXToPixels(x); }
    double yToPixels(double y) const override { return surfaceYToPixels(y); }
    double widthToPixels(double w) const override { return surfaceWToPixels(w); }
    double heightToPixels(double h) const override { return surfaceHToPixels(h); }
    double pixelsToX(double px) const override { return surfacePixelsToX(px); }
    double pixelsToY(double py) const override { return surfacePixelsToY(py); }
    double pixelsToWidth(double px) const override { return surfacePixelsToW(px); }
    double pixelsToHeight(double py) const override { return surfacePixelsToH(py); }
    double mouseX(double px) const override { return surfacePixelsToX(px); }
    double mouseY(double py) const override { return surfacePixelsToY(py); }

    void retire() override;
    // For the platform layers: paints the control (its widget's paint event).
    void paintClient(QPainter& p);

protected:
    QSize surfaceClientPixels() const override;
    win::ColorValue surfaceForeColor() const override { return ForeColor(); }
    win::ColorValue surfaceBackColor() const override { return BackColor(); }
    FontSpec surfaceFont() const override { return Font(); }
    const QImage& surfacePicture() const override { return picture_; }
    void surfaceChanged() override;
    void sizeChanged() override;
    void applyColors() override { surfaceChanged(); }
    bool clicksOnMouseUp() const override { return false; }

private:
    QImage picture_;
    int borderStyle_ = 0;
    int backStyle_ = 1;
    bool canGetFocus_ = true;
    bool painting_ = false;
    bool slotsCreated_ = false;
    QWidget* surface_ = nullptr;
};

} // namespace forms
